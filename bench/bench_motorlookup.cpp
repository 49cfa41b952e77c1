// What the motor lookup and the table readers cost a whole run: `sevrin-calc mcc` on a project
// of 10 panels of 100 motors (1,000 loads: the library's three-phase motors, every rated output
// with every starting method, in turn) and `sevrin-calc cables` on a schedule of 1,000 rows
// (half of them those motors), on the shipped library.
//
// Shown: the wall time of each run (median of 5), and when valgrind is installed the
// instructions each run executes (cachegrind, the same on every run of one build), which is
// how two builds are compared on a busy machine. "--calc EXE" (repeatable) measures another
// build's driver over the same project, e.g. that of an older commit built in its own folder;
// "--write-project DIR" only writes the project there for a run by hand (callgrind).
#include "benchchild.h"
#include "benchpaths.h"
#include "benchproject.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kPanels = 10;
constexpr int kLoads = 100;
constexpr int kCableRows = 1000;

bool WriteProject(CSevrinApp& a, const QString& dir, QString& project)
{
    project = QDir(dir).filePath(QStringLiteral("M1000.pro"));
    QFile::remove(project);
    return WriteBenchMccProject(a, project, 0, 0) && WriteBenchMotorPanels(a, kPanels, kLoads) &&
           WriteBenchCables(a, kCableRows);
}

QStringList DriverArgs(const QString& project, const char* command)
{
    return {QStringLiteral("--root"), BenchProgramDir(), QStringLiteral("--project"), project,
            QLatin1String(command)};
}

// The instructions of one run of `exe` under cachegrind; negative when it failed.
double Instructions(const QString& valgrind, const QString& exe, const QString& project, const char* command)
{
    QProcess p;
    p.start(valgrind, QStringList{QStringLiteral("--tool=cachegrind"), QStringLiteral("--cache-sim=no"),
                                  QStringLiteral("--cachegrind-out-file=/dev/null"), exe} +
                          DriverArgs(project, command));
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("I\\s+refs:\\s+([0-9,]+)")).match(err);
    if (!m.hasMatch())
        return -1;
    return m.captured(1).remove(QLatin1Char(',')).toDouble();
}

bool Measure(const QString& exe, const QString& project, const Pristine& mcc, const Pristine& cables,
             const QString& valgrind)
{
    std::printf("\n%s\n", qPrintable(exe));
    const struct
    {
        const char* command;
        const Pristine& workbook;
        int lines;
    } runs[] = {{"mcc", mcc, kPanels * (kLoads + 1)}, {"cables", cables, kCableRows}};
    for (const auto& r : runs) {
        std::vector<double> times;
        for (int run = 0; run < 5; ++run) {
            if (!r.workbook.restore())
                return false;
            const ChildRun usage = RunChild(exe, DriverArgs(project, r.command));
            const int lines = int(usage.out.count('\n'));
            if (!usage.succeeded() || lines != r.lines) {
                std::printf("sevrin-calc %s failed (%d lines, expected %d): %s\n", r.command, lines, r.lines,
                            usage.err.constData());
                return false;
            }
            times.push_back(usage.userMs + usage.systemMs);
        }
        std::printf("  %-7s processor %8.1f ms median of 5", r.command, Median(times));
        if (!valgrind.isEmpty()) {
            if (!r.workbook.restore())
                return false;
            const double instructions = Instructions(valgrind, exe, project, r.command);
            if (instructions < 0)
                std::printf(", cachegrind failed");
            else
                std::printf(", %8.1f M instructions", instructions / 1e6);
        }
        std::printf("\n");
    }
    return mcc.restore() && cables.restore();
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int measured = MeasureChildIfAsked(argc, argv); measured >= 0)
        return measured;
    QStringList drivers{BenchCalcExe()};
    QString keepDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--calc") == 0 && i + 1 < argc) {
            drivers << QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--write-project") == 0 && i + 1 < argc) {
            keepDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::printf("usage: bench_motorlookup [--calc EXE]... [--write-project DIR]\n");
            return 1;
        }
    }
    QTemporaryDir tmp;
    if (!tmp.isValid() || (!keepDir.isEmpty() && !QDir().mkpath(keepDir)))
        return 1;
    const QString dir = keepDir.isEmpty() ? tmp.path() : keepDir;
    auto app = std::make_unique<CSevrinApp>();
    CSevrinApp& a = *app;
    SetUpBenchMcc(a);
    QString project;
    if (!WriteProject(a, dir, project)) {
        std::printf("could not write the project\n");
        return 1;
    }
    companion::DropCache();
    if (!keepDir.isEmpty()) {
        std::printf("%s\n%s\n", qPrintable(project), qPrintable(DriverArgs(project, "mcc").join(QLatin1Char(' '))));
        return 0;
    }
    const Pristine mcc(a.CompanionPath(CSevrinApp::MccWorkbook));
    const Pristine cables(a.CompanionPath(CSevrinApp::CableWorkbook));
    if (!mcc.ok() || !cables.ok())
        return 1;
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    std::printf("%d panels of %d motors (mcc), %d cable rows (cables)%s\n", kPanels, kLoads, kCableRows,
                valgrind.isEmpty() ? ", no valgrind: no instruction counts" : "");
    for (const QString& exe : drivers) {
        if (!Measure(exe, project, mcc, cables, valgrind))
            return 1;
    }
    return 0;
}
