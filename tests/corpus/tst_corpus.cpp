// The seeded corpus of valid projects, every driver command on each, against its golden
// transcript: a change to any valid figure, stored cell or message fails here. A commit that
// changes a golden line says why in its message (SEVRIN_UPDATE_GOLDEN=1 rewrites the files).
#include "corpus/corpus.h"
#include "common/golden.h"
#include "common/testpaths.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

class TestCorpus : public QObject
{
    Q_OBJECT

private slots:
    void validProjectsKeepTheirResults_data();
    void validProjectsKeepTheirResults();
};

void TestCorpus::validProjectsKeepTheirResults_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < CorpusAreas().size(); ++i)
        QTest::newRow(qPrintable(CorpusAreas()[i].name)) << int(i);
}

void TestCorpus::validProjectsKeepTheirResults()
{
    QFETCH(int, index);
    const CorpusArea& area = CorpusAreas()[std::size_t(index)];
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CorpusRandom rnd(area.seed);
    std::vector<CorpusProject> projects;
    QString error;
    QElapsedTimer timer;
    timer.start();
    QVERIFY2(area.generate(dir.path(), rnd, projects, error), qPrintable(error));
    QVERIFY2(!projects.empty(), "the area's generator made no project");
    const qint64 made = timer.restart();
    const QString out = RunCorpus(dir.path(), projects, CalcExe(), QThread::idealThreadCount());
    qInfo("%s: %d projects made in %lld ms, run in %lld ms", qPrintable(area.name), int(projects.size()),
          made, timer.elapsed());

    // Valid projects: every command succeeds and nothing is refused or warned about.
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        QVERIFY2(!line.startsWith(QLatin1String("## ")) || line.endsWith(QLatin1String(" exit 0")), qPrintable(line));
        QVERIFY2(!line.startsWith(QLatin1String("! ")), qPrintable(line));
    }
    const QString diff =
        GoldenDifference(out, TestDataDir() + QStringLiteral("/corpus/golden/") + area.name + QStringLiteral(".txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(area.name + QStringLiteral(": ") + diff));
}

QTEST_MAIN(TestCorpus)
#include "tst_corpus.moc"
