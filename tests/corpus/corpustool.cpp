// sevrin-corpus DIR DRIVER OUTDIR [AREA...]: writes the seeded corpus below DIR (which must not
// exist), runs it with the driver DRIVER and writes each area's transcript to OUTDIR/AREA.txt,
// as the golden files hold it. Runs one build's driver against another's transcripts.
#include "corpus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) {
        std::fputs("usage: sevrin-corpus DIR DRIVER OUTDIR [AREA...]\n", stderr);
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
    for (const CorpusArea& area : CorpusAreas()) {
        if (!only.isEmpty() && !only.contains(area.name))
            continue;
        CorpusRandom rnd(area.seed);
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
    }
    return 0;
}
