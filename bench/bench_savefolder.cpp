// The driver in a crowded project folder: `sevrin-calc` on a small project (5 panels of ten
// loads) whose folder also holds 0, 5,000, 20,000 and 50,000 other files, as PRO/ does when
// every new project is made in it. A run puts back what a stopped save of this user left and,
// after a save, removes what stopped saves left: the two together list the project folder at
// most once per run (the journals of stopped batches are kept in the folder, and the open's
// listing serves the clean-up after the save).
//
// Median of 15 runs each of `mcc` (stores the panels and the project file), `fault` (stores the
// bus pages as one batch), `cables` and `conditions` (print only), with the time against the
// same command in a folder of no other files. "--before PATH" also runs the sevrin-calc of
// another build (e.g. the build before a change) in turn with this one's, and shows this
// build's time against it. Target: at 50,000 other files within 1.05 times the build before.
// "--keep DIR" makes the project and its files in DIR and leaves them there (for strace).
#include "benchchild.h"
#include "benchpaths.h"
#include "benchproject.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"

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
struct PristineFolder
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

// Median wall times of `sevrin-calc COMMAND` of each driver, runs taken in turn; negative
// when a run failed.
std::vector<double> Medians(const QStringList& drivers, const QString& project, const char* command,
                            const PristineFolder& pristine, const QString& dir)
{
    std::vector<std::vector<double>> ms(drivers.size());
    for (int run = 0; run < kRuns; ++run)
        for (qsizetype d = 0; d < drivers.size(); ++d) {
            pristine.restore(dir);
            const ChildRun r = RunChild(drivers[d], {QStringLiteral("--root"), BenchProgramDir(), QStringLiteral("--project"),
                                                    project, QLatin1String(command)});
            if (!r.started || !r.exitedNormally || r.exitCode != 0)
                return std::vector<double>(drivers.size(), -1);
            ms[d].push_back(r.wallMs);
        }
    std::vector<double> medians;
    for (auto& m : ms) {
        std::sort(m.begin(), m.end());
        medians.push_back(m[m.size() / 2]);
    }
    return medians;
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
    QString keep;
    QStringList drivers{BenchCalcExe()};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--before") == 0)
            drivers << QString::fromLocal8Bit(argv[i + 1]);
    }
    QTemporaryDir temp;
    if (!temp.isValid())
        return 1;
    const QString dir = keep.isEmpty() ? temp.filePath(QStringLiteral("PRO")) : keep;
    if (!QDir().mkpath(dir))
        return 1;

    auto app = std::make_unique<CSevrinApp>();
    CSevrinApp& a = *app;
    SetUpBenchMcc(a);
    const QString project = QDir(dir).filePath(QStringLiteral("P1.pro"));
    if (!WriteBenchMccProject(a, project, 5, 10))
        return 1;
    companion::DropCache();
    PristineFolder pristine;
    if (!pristine.keep(dir))
        return 1;

    const bool compare = drivers.size() > 1;
    std::printf("median of %d runs, ms; (x) against no other files%s\n", kRuns,
                compare ? "; [x] against the build before, in turn with it" : "");
    std::printf("%-12s %-10s %10s %8s%s\n", "other files", "command", "ms", "(x)", compare ? "  before ms      [x]" : "");
    const char* commands[] = {"mcc", "fault", "cables", "conditions"};
    std::vector<double> none(std::size(commands), -1);
    int have = 0;
    for (const int others : {0, 5000, 20000, 50000}) {
        if (!AddOtherFiles(dir, have, others))
            return 1;
        have = others;
        for (std::size_t c = 0; c < std::size(commands); ++c) {
            const std::vector<double> ms = Medians(drivers, project, commands[c], pristine, dir);
            if (others == 0)
                none[c] = ms[0];
            std::printf("%-12d %-10s", others, commands[c]);
            if (ms[0] < 0) {
                std::printf(" %10s\n", "failed");
                continue;
            }
            std::printf(" %10.1f %7.2fx", ms[0], none[c] > 0 ? ms[0] / none[c] : 0.0);
            if (compare)
                std::printf("  %9.1f %7.2fx%s", ms[1], ms[0] / ms[1], others == 50000 && ms[0] / ms[1] > kTarget ? "  OVER" : "");
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    if (!keep.isEmpty())
        std::printf("kept: %s --root %s --project %s mcc\n", qPrintable(BenchCalcExe()), qPrintable(BenchProgramDir()),
                    qPrintable(project));
    return 0;
}
