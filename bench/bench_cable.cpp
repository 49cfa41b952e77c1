// The cable engine on a big schedule: 1000 stored rows recomputed in memory (automatic sizing,
// as the fault-current search does), and the same schedule through the recalculation driver
// end to end (program start, library and project load, reading "_40", printing every row).
// Target: the in-memory recomputation of 1000 rows under 20 ms.
#include "benchcheck.h"
#include "benchpaths.h"
#include "benchproject.h"
#include "../tests/cable/cablefixture.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 1000;

// A varied schedule: feeders, motors, single-phase branches and fed panels of growing size,
// on the four makers and the four installation methods.
CableRow MakeRow(int r)
{
    CableRow row = BenchCableRowBase(r);
    switch (r % 4) {
    case 0:  // three-phase feeder
        row[4] = QStringLiteral("L3P");
        row[6] = QString::number(10 + 3.7 * (r % 100), 'f', 2);
        row[8] = QStringLiteral("3");
        row[9] = QStringLiteral("4");
        row[10] = QStringLiteral("0.38");
        break;
    case 1:  // motor
        row[4] = QStringLiteral("M");
        row[5] = (r % 3) ? QStringLiteral("37") : QStringLiteral("55");
        row[14] = (r % 3) ? QStringLiteral("DOL") : QStringLiteral("Y-D");
        row[8] = QStringLiteral("3");
        row[9] = QStringLiteral("3");
        row[10] = QStringLiteral("0.38");
        break;
    case 2:  // single-phase branch
        row[4] = QStringLiteral("L1");
        row[6] = QString::number(1 + 0.13 * (r % 60), 'f', 2);
        row[8] = QStringLiteral("1");
        row[9] = QStringLiteral("2");
        row[10] = QStringLiteral("0.22");
        break;
    default:  // fed panel
        row[4] = QStringLiteral("L3P");
        row[6] = QString::number(100 + 2.5 * (r % 120), 'f', 2);
        row[8] = QStringLiteral("3");
        row[9] = QStringLiteral("4");
        row[10] = QStringLiteral("0.38");
        row[25] = QString::number(50 + r % 90);
        row[26] = QString::number(30 + r % 40);
        row[27] = QStringLiteral("10");
        row[28] = QStringLiteral("Y-D");
        break;
    }
    return row;
}

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = dir.filePath("root");
    QDir().mkpath(root + "/LIB");
    QDir().mkpath(root + "/FORM");
    if (!cablefixture::WriteLibrary(root + "/LIB/lib_v3p4.xlsx") ||
        !cablefixture::WriteBreakers(root + "/LIB/breaker_v3p4.xlsx") ||
        !QFile::copy(BenchProgramDir() + QStringLiteral("/FORM/form.pro"), root + "/FORM/form.pro"))
        return 1;

    auto app = std::make_unique<CSevrinApp>();
    CSevrinApp& a = *app;
    cablefixture::UseLibrary(a, root + "/LIB");
    cablefixture::SetConditions(a);
    const CableConditions cond = CableConditionsFromApp(a);

    std::vector<CableRow> stored;
    stored.reserve(kRows);
    for (int r = 0; r < kRows; ++r)
        stored.push_back(MakeRow(r));

    // In memory: each pass takes the stored rows afresh with a new lookup adapter, as one
    // search or one driver run does.
    std::vector<double> passes;
    for (int pass = 0; pass < 7; ++pass) {
        std::vector<CableRow> rows = stored;
        QElapsedTimer t;
        t.start();
        AppCableLookup lookup(a);
        for (CableRow& row : rows)
            RecalcStoredCableRow(row, cond, lookup);
        passes.push_back(Ms(t));
    }
    std::sort(passes.begin(), passes.end());
    std::printf("%-56s %8.2f ms  (median of 7; best %.2f, worst %.2f; target < 20 ms)%s\n",
                "recompute 1000 stored rows in memory", passes[3], passes.front(), passes.back(),
                passes[3] < 20.0 ? "" : "  OVER");

    // The engine alone: every lookup already answered by a warm adapter.
    {
        AppCableLookup lookup(a);
        std::vector<CableRow> rows = stored;
        for (CableRow& row : rows)
            RecalcStoredCableRow(row, cond, lookup);
        rows = stored;
        QElapsedTimer t;
        t.start();
        for (CableRow& row : rows)
            RecalcStoredCableRow(row, cond, lookup);
        std::printf("%-56s %8.2f ms\n", "the same with every lookup already answered", Ms(t));
    }

    // Each row on its own, as the screen computes one row per "추가" (a fresh adapter each).
    {
        std::vector<CableRow> rows = stored;
        QElapsedTimer t;
        t.start();
        for (CableRow& row : rows) {
            AppCableLookup lookup(a);
            CalcCableAndBreaker(row, false, false, cond, CableFormExtras{}, lookup);
        }
        std::printf("%-56s %8.3f ms per row\n", "one row from the screen (fresh adapter)",
                    Ms(t) / kRows);
    }

    // Through the driver: the project with its 1000 rows in "_40".
    const QString project = dir.filePath("P1.pro");
    QFile::copy(root + "/FORM/form.pro", project);
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    a.ProjectPathTable.CurrentProjectPath = project;
    Require(a.SaveMotorControlCenterSection(project), "SaveMotorControlCenterSection");
    Require(a.SaveCabinetSizingSection(project), "SaveCabinetSizingSection");
    {
        CompanionBatch batch;
        for (int r = 0; r < kRows; ++r) {
            a.CableScheduleBlock.CableRow = stored[std::size_t(r)];
            Require(a.WriteCableRow(r, false), "WriteCableRow");
        }
        if (!batch.finish())
            return 1;
    }
    const QString exe = BenchCalcExe();
    std::vector<double> runs;
    int lines = 0;
    for (int run = 0; run < 3; ++run) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(exe, {"--root", root, "--project", project, "cables"});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::printf("driver failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        runs.push_back(Ms(t));
        lines = int(p.readAllStandardOutput().count('\n'));
    }
    std::sort(runs.begin(), runs.end());
    std::printf("%-56s %8.1f ms  (median of 3, %d lines)\n",
                "sevrin-calc cables, 1000 rows, end to end", runs[1], lines);

    // The same project on the program folder's own reference workbooks, when they are built.
    const QString realRoot = BenchProgramDir();
    if (QFile::exists(realRoot + "/LIB/lib_v3p4.xlsx")) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start(exe, {"--root", realRoot, "--project", project, "cables"});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::printf("driver failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        const double ms = Ms(t);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const bool clean = !out.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
                           !out.contains(QLatin1String("inf"), Qt::CaseInsensitive);
        std::printf("%-56s %8.1f ms  (%lld lines%s)\n",
                    "the same on the shipped library workbooks", ms,
                    static_cast<long long>(out.count('\n')), clean ? "" : ", NAN/INF IN OUTPUT");
    }
    return 0;
}
