// sevrin-corpus [--seed N] DIR DRIVER OUTDIR [AREA...]: writes the seeded corpus below DIR (which
// must not exist), runs it with the driver DRIVER and writes each area's transcript to
// OUTDIR/AREA.txt, as the golden files hold it. Runs one build's driver against another's
// transcripts. With --seed, every area draws its projects from N instead of its own seed: the
// generators tried beyond the corpus that is kept. A generator that stops, or a valid project
// that fails or warns, is said on stderr and ends the run with exit 1.
#include "corpus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <optional>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    std::optional<std::uint64_t> seed;
    if (args.size() >= 2 && args[0] == QLatin1String("--seed")) {
        bool ok = false;
        seed = args[1].toULongLong(&ok);
        if (!ok) {
            std::fprintf(stderr, "--seed takes a whole number, not %s\n", qPrintable(args[1]));
            return 2;
        }
        args = args.mid(2);
    }
    if (args.size() < 3) {
        std::fputs("usage: sevrin-corpus [--seed N] DIR DRIVER OUTDIR [AREA...]\n", stderr);
        return 2;
    }
    const QString dir = QDir(args[0]).absolutePath();
    const QString driver = args[1];
    const QString outDir = args[2];
    const QStringList only = args.mid(3);
    if (QFileInfo::exists(dir) || !QDir().mkpath(dir) || !QDir().mkpath(outDir)) {
        std::fprintf(stderr, "cannot make %s (it must not exist) or %s\n", qPrintable(dir), qPrintable(outDir));
        return 1;
    }
    int faults = 0;
    for (const CorpusArea& area : CorpusAreas()) {
        if (!only.isEmpty() && !only.contains(area.name))
            continue;
        CorpusRandom rnd(seed.value_or(area.seed));
        std::vector<CorpusProject> projects;
        QString error;
        if (!area.generate(dir, rnd, projects, error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(area.name), qPrintable(error));
            return 1;
        }
        const QString out = RunCorpus(dir, projects, driver, QThread::idealThreadCount());
        QFile f(outDir + QLatin1Char('/') + area.name + QStringLiteral(".txt"));
        if (!f.open(QIODevice::WriteOnly) || f.write(out.toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
        std::printf("%s: %d projects\n", qPrintable(area.name), int(projects.size()));
        if (const QString fault = CorpusTranscriptFault(out); !fault.isEmpty()) {
            std::fprintf(stderr, "%s: a valid project failed or warned: %s\n", qPrintable(area.name),
                         qPrintable(fault));
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
