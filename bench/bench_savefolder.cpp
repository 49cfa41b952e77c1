// The driver in a crowded project folder: `sevrin-calc` on a small project (5 panels of ten
// loads) whose folder also holds 0, 5,000, 20,000 and 50,000 other files, as PRO/ does when
// every new project is made in it. A run puts back what a stopped save of this user left and,
// after a save, removes what stopped saves left: the two together read the project folder at
// most once per run, and a command that only prints never (the journals of stopped batches are
// kept in this user's own folder). Target: at 50,000 other files a run costs no more than 1.05
// times the same run with none.
//
// Median of 15 runs each of `mcc` (stores the panels and the project file), `fault` and `cables`
// (stores, or refuses, what the project lacks) and `conditions` (prints only).
// "--keep DIR" leaves the project and its 50,000 files in DIR for a look with strace.
#include "benchchild.h"
#include "benchpaths.h"
#include "benchproject.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 15;
constexpr double kTarget = 1.05;

// Copies of the project's files as written, put back before each run so that every run starts
// from the same project.
struct Pristine
{
    QStringList files;
    bool keep(const QString& dir)
    {
        for (const QString& name : QDir(dir).entryList({QStringLiteral("P1*")}, QDir::Files)) {
            files << QDir(dir).filePath(name);
            if (!QFile::copy(files.back(), files.back() + QStringLiteral(".orig")))
                return false;
        }
        return true;
    }
    void restore(const QString& dir) const
    {
        for (const QString& name : QDir(dir).entryList({QStringLiteral("P1*")}, QDir::Files))
            if (!name.endsWith(QLatin1String(".orig")) && !files.contains(QDir(dir).filePath(name)))
                QFile::remove(QDir(dir).filePath(name));
        for (const QString& file : files) {
            QFile::remove(file);
            QFile::copy(file + QStringLiteral(".orig"), file);
        }
    }
};

// Median wall time of `sevrin-calc COMMAND`, or a negative number when a run failed.
double Median(const QString& project, const char* command, const Pristine& pristine, const QString& dir)
{
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        pristine.restore(dir);
        const ChildRun r = RunChild(BenchCalcExe(), {QStringLiteral("--root"), BenchProgramDir(), QStringLiteral("--project"),
                                                     project, QLatin1String(command)});
        if (!r.started || !r.exitedNormally || r.exitCode > 1)
            return -1;
        ms.push_back(r.wallMs);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

bool AddOtherFiles(const QString& dir, int from, int to)
{
    for (int n = from; n < to; ++n) {
        QFile f(QDir(dir).filePath(QStringLiteral("other-%1.xlsx").arg(n, 5, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int measured = MeasureChildIfAsked(argc, argv); measured >= 0)
        return measured;
    const QString keep = argc >= 3 && std::strcmp(argv[1], "--keep") == 0 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const QString dir = keep.isEmpty() ? temp.filePath(QStringLiteral("PRO")) : keep;
    if (!QDir().mkpath(dir))
        return 1;

    auto app = std::make_unique<CSevrinApp>();
    CSevrinApp& a = *app;
    a.ProjectPathTable.LibWorkbookPath = BenchProgramDir() + "/LIB/lib_v3p4.xlsx";
    a.ProjectPathTable.BreakerWorkbookPath = BenchProgramDir() + "/LIB/breaker_v3p4.xlsx";
    a.ProjectPathTable.CompanionSuffixTable = BenchCompanionSuffixes();
    a.LoadLibraryWorkbook();
    a.MotorControlCenterBlock.MccConditionIndex = {6, 0, 0, 1, 1, 3, 2, 2, 2, 4};
    a.MotorControlCenterBlock.MccConditionText = {"0.65", "1.5"};
    ApplyMccDesignConditions(a);
    const QString project = QDir(dir).filePath(QStringLiteral("P1.pro"));
    if (!QFile::copy(BenchProgramDir() + "/FORM/form.pro", project))
        return 1;
    QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    a.ProjectPathTable.CurrentProjectPath = project;
    if (!WriteBenchMccPanels(a, 5, 10))
        return 1;
    companion::DropCache();
    Pristine pristine;
    if (!pristine.keep(dir))
        return 1;

    const char* commands[] = {"mcc", "fault", "cables", "conditions"};
    std::vector<double> none(std::size(commands), -1);
    std::printf("%-12s %12s %12s %12s %12s\n", "other files", "mcc ms", "fault ms", "cables ms", "conditions ms");
    int have = 0;
    for (const int others : {0, 5000, 20000, 50000}) {
        if (!AddOtherFiles(dir, have, others))
            return 1;
        have = others;
        std::printf("%-12d", others);
        for (std::size_t c = 0; c < std::size(commands); ++c) {
            const double ms = Median(project, commands[c], pristine, dir);
            if (others == 0)
                none[c] = ms;
            if (ms < 0)
                std::printf(" %12s", "failed");
            else if (others == 0 || none[c] <= 0)
                std::printf(" %12.1f", ms);
            else
                std::printf(" %6.1f %4.2fx%s", ms, ms / none[c], ms / none[c] <= kTarget ? "" : "!");
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("(target: at most %.2fx the run with no other files; ! marks one over)\n", kTarget);
    if (!keep.isEmpty())
        std::printf("kept: %s --root %s --project %s mcc\n", qPrintable(BenchCalcExe()), qPrintable(BenchProgramDir()),
                    qPrintable(project));
    return 0;
}
