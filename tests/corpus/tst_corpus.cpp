// The seeded corpus of valid projects, each area's driver commands on each of its projects,
// against its golden transcript: a change to any valid figure, stored cell or message fails
// here. A commit that changes a golden line says why in its message (SEVRIN_UPDATE_GOLDEN=1
// rewrites the files). The harness is tested too: a warning or a failed command must fail.
#include "corpus/corpus.h"
#include "common/testpaths.h"
#include "common/testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

class TestCorpus : public QObject
{
    Q_OBJECT

private slots:
    void harnessKeepsWarningsAndFailures_data();
    void harnessKeepsWarningsAndFailures();
    void validProjectsKeepTheirResults_data();
    void validProjectsKeepTheirResults();
    void seededBoardsAreValid_data();
    void seededBoardsAreValid();
};

// A stand-in for the driver: each command answers as its name says. Called as the harness
// calls the driver: --root ROOT --project PROJECT COMMAND.
static const char* const kFakeDriver = R"SH(#!/bin/sh
case "$5" in
quiet) echo "result 1" ;;
warn) echo "result 1"; echo "경고: $4 값을 읽을 수 없습니다" >&2 ;;
fail) echo "result 1"; exit 3 ;;
crash) kill -SEGV $$ ;;
esac
exit 0
)SH";

void TestCorpus::harnessKeepsWarningsAndFailures_data()
{
    QTest::addColumn<QString>("driver");      // "fake", "missing" (no such program) or "real"
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("transcript");  // exactly; "*" after the header: any stderr line
    QTest::addColumn<QString>("fault");       // the line the verdict names; "" for none
    QTest::newRow("quiet") << "fake" << "quiet" << "## fake-001 quiet exit 0\nresult 1\n" << "";
    // The corpus folder in a message is written as "<corpus>".
    QTest::newRow("warning on stderr")
        << "fake" << "warn"
        << "## fake-001 warn exit 0\nresult 1\n! 경고: <corpus>/fake-001/P.pro 값을 읽을 수 없습니다\n"
        << "! 경고: <corpus>/fake-001/P.pro 값을 읽을 수 없습니다";
    QTest::newRow("failed command") << "fake" << "fail" << "## fake-001 fail exit 3\nresult 1\n"
                                    << "## fake-001 fail exit 3";
    QTest::newRow("crashed driver") << "fake" << "crash" << "## fake-001 crash exit -1\n"
                                    << "## fake-001 crash exit -1";
    QTest::newRow("driver that does not start") << "missing" << "quiet" << "## fake-001 quiet exit -1\n*"
                                                << "## fake-001 quiet exit -1";
    // The real driver without a program folder: no library, exit 1 and its message.
    QTest::newRow("real driver refusing") << "real" << "mcc" << "## fake-001 mcc exit 1\n*"
                                          << "## fake-001 mcc exit 1";
}

void TestCorpus::harnessKeepsWarningsAndFailures()
{
    QFETCH(QString, driver);
    QFETCH(QString, command);
    QFETCH(QString, transcript);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString program = CalcExe();
    if (driver != QLatin1String("real")) {
        program = dir.filePath(QStringLiteral("fake-driver.sh"));
        if (driver == QLatin1String("fake")) {
            QVERIFY(WriteFile(program, kFakeDriver));
            QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
        }
    }
    const std::vector<CorpusProject> projects{
        {QStringLiteral("fake-001"), QStringLiteral("fake-001/P.pro"), {command}, {}}};
    const QString out = RunCorpus(dir.path(), projects, program, 1);

    if (transcript.endsWith(QLatin1Char('*'))) {
        transcript.chop(1);
        QVERIFY2(out.startsWith(transcript), qPrintable(out));
        const QStringList said = out.mid(transcript.size()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY2(!said.isEmpty() && said.filter(QRegularExpression(QStringLiteral("^! \\S"))) == said,
                 qPrintable(out));
    } else {
        QCOMPARE(out, transcript);
    }
    QCOMPARE(CorpusTranscriptFault(out), fault);

    // The verdict against a golden file holding this very transcript, as SEVRIN_UPDATE_GOLDEN
    // would write it: a warning or a failure still fails, naming its line.
    const QString golden = dir.filePath(QStringLiteral("golden.txt"));
    QVERIFY(WriteFile(golden, out.toUtf8()));
    const QString verdict = CorpusDifference(out, golden);
    if (fault.isEmpty()) {
        QCOMPARE(verdict, QString());
        // A golden file that says otherwise fails too.
        QVERIFY(WriteFile(golden, QString(out).replace(QStringLiteral("result 1"), QStringLiteral("result 2")).toUtf8()));
        QVERIFY(CorpusDifference(out, golden).contains(QStringLiteral("expected \"result 2\"")));
    } else {
        QVERIFY2(verdict.endsWith(fault), qPrintable(verdict));
    }
}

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

    // Valid projects: every command succeeds and nothing is refused or warned about; then the
    // transcript is the golden one.
    const QString diff =
        CorpusDifference(out, TestDataDir() + QStringLiteral("/corpus/golden/") + area.name + QStringLiteral(".txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(area.name + QStringLiteral(": ") + diff));
}

// The board generator under another seed than its own (sevrin-corpus --seed N): every
// project it makes is valid, the driver runs it and says nothing. Seed 2 once drew heavy
// circuits no size of their conductor table carries (a 600 kVA furnace cut to 400 kVA for its
// CBR, IB 607.74 A on CABLE3D; 165 kVA of motors whose 400 A rating passes HFIX3A). Further
// seeds, a run each: sevrin-corpus --seed N DIR sevrin-calc OUTDIR boards.
void TestCorpus::seededBoardsAreValid_data()
{
    QTest::addColumn<int>("seed");
    QTest::newRow("seed 2") << 2;
}

void TestCorpus::seededBoardsAreValid()
{
    QFETCH(int, seed);
    const auto area = std::find_if(CorpusAreas().begin(), CorpusAreas().end(),
                                   [](const CorpusArea& a) { return a.name == QLatin1String("boards"); });
    QVERIFY(area != CorpusAreas().end());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CorpusRandom rnd{std::uint64_t(seed)};
    std::vector<CorpusProject> projects;
    QString error;
    QVERIFY2(area->generate(dir.path(), rnd, projects, error), qPrintable(error));
    QVERIFY(!projects.empty());
    const QString out = RunCorpus(dir.path(), projects, CalcExe(), QThread::idealThreadCount());
    QCOMPARE(CorpusTranscriptFault(out), QString());
}

QTEST_MAIN(TestCorpus)
#include "tst_corpus.moc"
