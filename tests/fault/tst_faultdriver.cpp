// sevrin-calc fault on the small radial network: TR-1 (1000 kVA, 0.38 kV) with one 110 kW
// motor and the bus MCC-1, TR-2 (2000 kVA, 0.44 kV, NGR 10 ohm) with the bus MCC-2 in cell 3
// after two empty cells, breaker time 0.02 s. The output is compared with a hand-checked
// expected file, and its lines with what the same calculation shows in-process. A workbook the
// run cannot read, or one that does not take its results, fails the run with one line and
// leaves every file of the project as it was.
#include "faultfixture.h"

#include "app/core/companionworkbook.h"
#include "common/calcdriver.h"
#include "common/notafile.h"
#include "common/testpaths.h"
#include "common/unprintable.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/xlsxbook.h"
#include "common/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

Q_DECLARE_METATYPE(NotAFile)

using namespace fault;
using faultfixture::BuildRadialNetwork;
using faultfixture::Project;

namespace {

// The run's one line for a workbook it cannot read, or that does not take its results, in the
// screen's words; the workbooks follow.
const QString kNotRead = QStringLiteral(
    "sevrin-calc: 파일을 읽을 수 없어 고장전류를 계산하지 않았습니다. 파일은 바꾸지 않았습니다. ");
const QString kNotStored = QStringLiteral("sevrin-calc: 고장전류 파일에 저장하지 못했습니다. ");

// The golden network in a project file beside its workbooks (p.dir), and a copy of the program
// folder in `rootDir`.
struct GoldenNetwork
{
    QTemporaryDir rootDir;
    Project p;
    CSevrinApp& a = *p.app;
    QString project;  // the project file

    CalcRun runFault() const { return RunSevrinCalc(rootDir.path(), project, QStringLiteral("fault")); }
};

// The lines of the hand-checked expected output.
QStringList GoldenLines()
{
    return QString::fromUtf8(ReadFile(TestDataDir() + QStringLiteral("/fault/golden/fault.txt")))
        .split(QLatin1Char('\n'));
}

// The line whose first fields are `head` ("INCOMING", "TR\t1", ...), or "missing".
QString LineOf(const QStringList& lines, const QString& head)
{
    for (const QString& l : lines)
        if (l.startsWith(head + QLatin1Char('\t')))
            return l;
    return QStringLiteral("missing");
}

// Ik'', the first field after `head` on its line, or "missing" when no line has that head.
QString IkOf(const QStringList& lines, const QString& head)
{
    const QString line = LineOf(lines, head);
    return line.startsWith(head + QLatin1Char('\t'))
               ? line.mid(head.size() + 1).section(QLatin1Char('\t'), 0, 0)
               : line;
}

}  // namespace

class TestFaultDriver : public QObject
{
    Q_OBJECT

private slots:
    void init() { RecordingPrompt::Install(); }
    void faultCommandMatchesExpectedFile();
    void unreadableWorkbookChangesNoFile_data();
    void unreadableWorkbookChangesNoFile();
    void linkToNoFileChangesNoFile_data();
    void linkToNoFileChangesNoFile();
    void unstorableResultsChangeNoFile();
    void refusedBatchIsSaidOnceNamingEveryWorkbook_data();
    void refusedBatchIsSaidOnceNamingEveryWorkbook();
    void readOnlyWorkbookChangesNoFile_data();
    void readOnlyWorkbookChangesNoFile();

    void nonsenseInputsPrintNoFigure_data();
    void nonsenseInputsPrintNoFigure();
    void listsPastTheLimitAreSaid_data();
    void listsPastTheLimitAreSaid();
    void rowsAfterAGapAreSaid_data();
    void rowsAfterAGapAreSaid();
    void figuresKeepWhatADoubleHolds();
    void deletedTransformerPrintsNoFigure();

private:
    // The golden network (TR-1 with a motor and MCC-1, TR-2 with NGR 10 and MCC-2) built and
    // stored; false, with the test failed, when a step failed.
    bool BuildProject(GoldenNetwork& g);
    void StoreGoldenNetwork(GoldenNetwork& g);
};

bool TestFaultDriver::BuildProject(GoldenNetwork& g)
{
    StoreGoldenNetwork(g);
    return !QTest::currentTestFailed();
}

void TestFaultDriver::StoreGoldenNetwork(GoldenNetwork& g)
{
    QVERIFY(g.rootDir.isValid());
    QVERIFY(CopyProgramFolder(g.rootDir.path()));
    Project& p = g.p;
    CSevrinApp& a = g.a;
    a.CabinetSizingBlock.ConductorCriteriaIndex[2] = 1;  // 0.02 s
    g.project = a.ProjectPathTable.CurrentProjectPath;
    const QString& project = g.project;
    QVERIFY(QFile::copy(g.rootDir.path() + "/FORM/form.pro", project));
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    QList<QPair<QString, QString>> keys;
    for (int i = 0; i < 6; ++i)
        keys.append({QStringLiteral("IDC_PRO_8_1_EDIT%1").arg(i + 1), a.FaultCurrentBlock.UtilityInput[std::size_t(i)]});
    for (int i = 0; i < 12; ++i)
        keys.append({QStringLiteral("IDC_PRO_8_2_EDIT%1").arg(i + 1), a.FaultCurrentBlock.FaultConditionText[std::size_t(i)]});
    QVERIFY(WriteProfileStrings(project, QStringLiteral("Fault_Current"), keys));
    QVERIFY(WriteProfileString(project, QStringLiteral("Cabinet_Sizing"), QStringLiteral("IDC_PRO_2_4_COMBO3"), QStringLiteral("1")));
    BuildRadialNetwork(p, true);
    p.SetTransformer(1, "2000", "6", "0.44", "10");
    QVERIFY(CalcFaultCurrent(a, p.pages).ok());
    QVERIFY(p.AddBus(1, 2, QStringLiteral("MCC-2"), 0));
    QVERIFY(CalcFaultCurrent(a, p.pages).ok());
}

void TestFaultDriver::faultCommandMatchesExpectedFile()
{
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // The driver's "계산" is the screen's: its lines carry the texts the views show here.
    const auto line = [](const QStringList& head, const std::array<QString, kBusResults>& r) {
        QStringList f = head;
        for (const QString& t : r)
            f << t;
        return f.join(QLatin1Char('\t'));
    };
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.contains(line({"INCOMING"}, g.p.pages.Incoming.Results)));
    QVERIFY(lines.contains(line({"TR", "1"}, g.p.pages.Columns[0].TransformerCell.Results)));
    QVERIFY(lines.contains(line({"TR", "2"}, g.p.pages.Columns[1].TransformerCell.Results)));
    QVERIFY(lines.contains(line({"BUS", "2", "3", "MCC-2"}, g.p.pages.Columns[1].Cells[2].Results)));

    // The stored page reads the same in another spreadsheet reader.
    const PythonResult py = RunPython(QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[2]\n"
        "print(ws.cell(row=2, column=17).value, ws.cell(row=1, column=1).value, ws.cell(row=1, column=2).value)\n"),
        {a.BusWorkbookPath(1)});
    QVERIFY2(py.exitCode == 0, qPrintable(py.err));
    const auto& mcc2 = g.p.pages.Columns[1].Cells[2].Results;
    QCOMPARE(py.out.trimmed(), QStringLiteral("MCC-2 %1 %2").arg(mcc2[ResIk], mcc2[ResIbMax]));

    const QString diff = GoldenDifference(run.out, TestDataDir() + QStringLiteral("/fault/golden/fault.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestFaultDriver::unreadableWorkbookChangesNoFile_data()
{
    // -1: the fault-current workbook "_80", 0..4: the bus workbook of TR-1..TR-5 (TR-1 and
    // TR-2 hold buses, the others none). Each in turn is no workbook while the ones before it
    // would take new results: the run must not store them first.
    QTest::addColumn<int>("workbook");
    QTest::addColumn<QString>("kind");  // "damaged", "link loop" or a NotAFileKinds() name
    QStringList kinds{QStringLiteral("damaged"), QStringLiteral("link loop")};
    for (const auto& [name, kind] : NotAFileKinds())
        if (kind != NotAFile::Oversize)  // a 256 MB file: the damaged bytes stand for it here
            kinds << QString::fromLatin1(name);
    for (int workbook = -1; workbook < kTransformers; ++workbook) {
        const QString which = workbook < 0 ? QStringLiteral("_80") : QStringLiteral("_85%1").arg(workbook + 1);
        for (const QString& kind : kinds)
            QTest::newRow(qPrintable(which + QLatin1Char(' ') + kind)) << workbook << kind;
    }
}

// A workbook of the run that exists and cannot be read is refused before anything is computed
// or stored: a damaged "_80" is not read as no rows (which gives every bus the figures of an
// empty network), and a damaged "_853" does not come to light after "_851" and "_852" took new
// results. One line names it; no file changes, and what lies there stays as it was.
void TestFaultDriver::unreadableWorkbookChangesNoFile()
{
    QFETCH(int, workbook);
    QFETCH(QString, kind);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    // Another utility reactance changes the transformer rows of "_80" and the results of every
    // bus: a run that stored anything would show.
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), QStringLiteral("IDC_PRO_8_1_EDIT4"), QStringLiteral("30.0")));
    const QString path = workbook < 0 ? a.CompanionPath(CSevrinApp::FaultDataWorkbook)
                                      : a.BusWorkbookPath(workbook);
    QVERIFY(QFile::remove(path));
    NotAFile notAFile = NotAFile::Folder;
    for (const auto& [name, k] : NotAFileKinds())
        if (kind == QLatin1String(name))
            notAFile = k;
    if (kind == QLatin1String("damaged"))
        QVERIFY(WriteFile(path, QByteArrayLiteral("PK\x03\x04 not a workbook")));
    else if (kind == QLatin1String("link loop"))
        QVERIFY(QFile::link(QFileInfo(path).fileName(), path));
    else
        QVERIFY(MakeNotAFile(path, notAFile, kMaxWorkbookBytes));
    const QMap<QString, QByteArray> before = FolderSnapshot(g.p.dir.path());

    const CalcRun run = g.runFault();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QCOMPARE(run.err, kNotRead + path + QLatin1Char('\n'));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(g.p.dir.path())), QStringList());
    if (kind != QLatin1String("damaged") && kind != QLatin1String("link loop"))
        QCOMPARE(NotAFileChange(path, notAFile, kMaxWorkbookBytes), QString());
}

// A workbook name that is a link to no file - to itself, to a missing name in an existing
// folder, into a missing folder - in place of "_80" or a bus workbook of a computed project:
// refused as an unreadable workbook, not taken for a workbook not made yet. The stored bus
// results stay as they were, and nothing is made where the link points.
void TestFaultDriver::linkToNoFileChangesNoFile_data()
{
    QTest::addColumn<int>("workbook");  // -1: "_80", 0..4: the bus workbook of TR-1..TR-5
    QTest::addColumn<NotAFile>("kind");
    const QList<QPair<const char*, int>> workbooks = {
        {"fault-current workbook", -1}, {"bus workbook with a bus", 0}, {"bus workbook without buses", 2}};
    const QList<QPair<const char*, NotAFile>> links = {{"link loop", NotAFile::LinkLoop},
                                                       {"link to a missing name", NotAFile::LinkToMissing},
                                                       {"link into a missing folder", NotAFile::LinkIntoMissingFolder}};
    for (const auto& [what, workbook] : workbooks)
        for (const auto& [name, kind] : links)
            QTest::addRow("%s, %s", what, name) << workbook << kind;
}

void TestFaultDriver::linkToNoFileChangesNoFile()
{
    QFETCH(int, workbook);
    QFETCH(NotAFile, kind);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    // Another breaker time would change the stored results of every bus.
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Cabinet_Sizing"), QStringLiteral("IDC_PRO_2_4_COMBO3"), QStringLiteral("3")));
    const QString path = workbook < 0 ? a.CompanionPath(CSevrinApp::FaultDataWorkbook)
                                      : a.BusWorkbookPath(workbook);
    QVERIFY(QFile::remove(path));
    QVERIFY(MakeNotAFile(path, kind, kMaxWorkbookBytes));
    const QMap<QString, QByteArray> before = FolderSnapshot(g.p.dir.path());

    const CalcRun run = g.runFault();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(run.err.startsWith(kNotRead + path),
             qPrintable(run.err));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(g.p.dir.path())), QStringList());
    QCOMPARE(NotAFileChange(path, kind, kMaxWorkbookBytes), QString());
}

// Every write refused, as by a full disk (file permissions do not stop a test run as root):
// the run says which workbooks kept their old results and prints none of the new ones.
void TestFaultDriver::unstorableResultsChangeNoFile()
{
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Cabinet_Sizing"), QStringLiteral("IDC_PRO_2_4_COMBO3"), QStringLiteral("3")));
    const QMap<QString, QByteArray> before = FolderSnapshot(g.p.dir.path());

    const CalcRun refused = RunSevrinCalcRefusingWrites(g.rootDir.path(), g.project, QStringLiteral("fault"));
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.out.isEmpty(), qPrintable(refused.out));
    QCOMPARE(refused.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(refused.err.startsWith(kNotStored),
             qPrintable(refused.err));
    // The two workbooks with a named bus; the others had no result to store.
    QVERIFY2(refused.err.contains(a.BusWorkbookPath(0)) && refused.err.contains(a.BusWorkbookPath(1)),
             qPrintable(refused.err));
    QVERIFY2(!refused.err.contains(a.BusWorkbookPath(2)), qPrintable(refused.err));
    // The cause (a file-size limit of zero), the first workbook refused, and that no file changed.
    QVERIFY2(refused.err.contains(QStringLiteral("원인: 파일 크기 제한에 걸렸습니다: ") + a.BusWorkbookPath(0) +
                                  QStringLiteral(" 이번 저장으로 바뀐 파일은 없습니다.")),
             qPrintable(refused.err));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(g.p.dir.path())), QStringList());

    // The same run allowed to write stores the new figures: the refusal alone kept them out.
    const CalcRun stored = g.runFault();
    QVERIFY2(stored.exitCode == 0, qPrintable(stored.err));
    const QStringList changed = ChangedEntries(before, FolderSnapshot(g.p.dir.path()));
    QVERIFY2(changed.contains(QFileInfo(a.BusWorkbookPath(0)).fileName()), qPrintable(changed.join(' ')));
    QVERIFY2(changed.contains(QFileInfo(a.BusWorkbookPath(1)).fileName()), qPrintable(changed.join(' ')));
}

void TestFaultDriver::refusedBatchIsSaidOnceNamingEveryWorkbook_data()
{
    QTest::addColumn<QByteArray>("disk");  // the tmpfs the project is copied to
    QTest::addColumn<int>("room");         // KB the disk keeps free once the project is on it (-1: all it has)
    QTest::addColumn<int>("sizeLimit");    // KB of the run's file-size limit (0: none)
    QTest::addColumn<QString>("cause");    // %1 the project's folder
    // The folder and its 7 files, a copy and a backup (a second name takes an inode's room on
    // a tmpfs) of each of the 3 workbooks the run stores: no inode left for the journal.
    QTest::newRow("journal on a disk out of inodes")
        << QByteArray("size=4m,nr_inodes=14") << -1 << 0
        << QStringLiteral("저장 기록을 %1 폴더에 쓰지 못해 아무 파일도 저장하지 않았습니다. 디스크에 남은 공간이 없습니다.");
    // Refused while the copies are written, after the first workbook's copy was made: the
    // workbooks before the refused one are not stored either.
    const QString noSpace = QStringLiteral("디스크에 남은 공간이 없습니다: ");
    for (const int inodes : {9, 10})
        QTest::addRow("copies on a disk with %d inodes", inodes)
            << QByteArray("size=4m,nr_inodes=") + QByteArray::number(inodes) << -1 << 0 << noSpace;
    for (const int kb : {12, 40})
        QTest::addRow("copies on a disk with %d KB left", kb) << QByteArray("size=4m") << kb << 0 << noSpace;
    for (const int kb : {16, 40})
        QTest::addRow("copies under a file-size limit of %d KB", kb)
            << QByteArray() << -1 << kb << QStringLiteral("파일 크기 제한에 걸렸습니다: ");
}

// The run's batch refused as a whole by the disk: the one line says the cause once and names
// every workbook the run did not store, not only the one the refusal met first nor only those
// from it on.
void TestFaultDriver::refusedBatchIsSaidOnceNamingEveryWorkbook()
{
    QFETCH(QByteArray, disk);
    QFETCH(int, room);
    QFETCH(int, sizeLimit);
    QFETCH(QString, cause);
    if (!disk.isEmpty() && ::geteuid() != 0)
        QSKIP("needs root: a file system of the test's own");
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    // Another utility reactance changes the transformer rows of "_80" and every bus.
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), QStringLiteral("IDC_PRO_8_1_EDIT4"), QStringLiteral("30.0")));
    QTemporaryDir out;
    QVERIFY(out.isValid());
    const QString folder = out.filePath(QStringLiteral("disk"));
    const QString said = out.filePath(QStringLiteral("said"));
    QVERIFY(QDir().mkpath(folder));
    const QStringList names = QDir(g.p.dir.path()).entryList(QDir::Files);
    const QString project = folder + QLatin1Char('/') + QFileInfo(g.project).fileName();

    // The run in a child with mounts of its own, the project copied onto the small disk, or
    // under a file-size limit (its signal ignored, so that the write fails with EFBIG).
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (!disk.isEmpty() && !MountInChild(folder, disk))
            ::_exit(10);
        for (const QString& name : names)
            if (!QFile::copy(g.p.dir.filePath(name), folder + QLatin1Char('/') + name))
                ::_exit(11);
        if (room >= 0 && !FillDiskBut(folder + QStringLiteral("/filler"), room))
            ::_exit(13);
        if (sizeLimit > 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{rlim_t(sizeLimit) * 1024, RLIM_INFINITY};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(14);
        }
        const CalcRun run = RunSevrinCalc(g.rootDir.path(), project, QStringLiteral("fault"));
        ::_exit(run.exitCode == 1 && WriteFile(said, run.err.toUtf8()) ? 0 : 12);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        QSKIP("no tmpfs of the test's own");
    const QString err = QString::fromUtf8(ReadFile(said));
    QVERIFY2(WEXITSTATUS(status) == 0, qPrintable(QStringLiteral("child %1: ").arg(WEXITSTATUS(status)) + err));
    QStringList unstored;
    for (const QString& path : {a.BusWorkbookPath(0), a.BusWorkbookPath(1), a.CompanionPath(CSevrinApp::FaultDataWorkbook)})
        unstored << folder + QLatin1Char('/') + QFileInfo(path).fileName();
    // The workbooks come before the cause, which may name one of them.
    const QString named = err.section(QStringLiteral(" 원인: "), 0, 0);
    QVERIFY2(named.startsWith(kNotStored), qPrintable(err));
    for (const QString& path : unstored)
        QVERIFY2(named.contains(path), qPrintable(err));
    QCOMPARE(err.count(QStringLiteral("원인: ") + cause.arg(folder)), 1);
    QVERIFY2(err.endsWith(QStringLiteral(" 이번 저장으로 바뀐 파일은 없습니다.\n")), qPrintable(err));
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

void TestFaultDriver::readOnlyWorkbookChangesNoFile_data()
{
    // -1: "_80", 0..4: the bus workbook of TR-1..TR-5; `missing`: a bus workbook removed
    // before the run, which the run creates when it stores (-1: none).
    QTest::addColumn<int>("readOnly");
    QTest::addColumn<int>("missing");
    QTest::addColumn<int>("alsoReadOnly");  // a second read-only bus workbook, after the first (-1: none)
    QTest::newRow("_851 read-only") << 0 << -1 << -1;
    QTest::newRow("_852 read-only, _855 missing") << 1 << 4 << -1;
    QTest::newRow("_80 read-only, _853 missing") << -1 << 2 << -1;
    QTest::newRow("_851 and _852 read-only") << 0 << -1 << 1;
}

// A read-only workbook among writable ones that the run stores into, the driver run as a user
// whom permissions stop: the line names that workbook alone, and no file changes, neither the
// other bus workbooks nor "_80", and a missing bus workbook is not created, so that they never
// hold another run than it. Of two read-only workbooks, both are named and the first one's
// cause is said.
void TestFaultDriver::readOnlyWorkbookChangesNoFile()
{
    QFETCH(int, readOnly);
    QFETCH(int, missing);
    QFETCH(int, alsoReadOnly);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    // Another utility reactance changes the transformer rows of "_80" and every bus.
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), QStringLiteral("IDC_PRO_8_1_EDIT4"), QStringLiteral("30.0")));
    if (missing >= 0)
        QVERIFY(QFile::remove(a.BusWorkbookPath(missing)));

    // Everything readable by the driver's user, the project's folder and files writable by
    // anyone but the read-only workbook, which no one may write.
    const auto read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const auto execute = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const QString& sub : {QString(), QStringLiteral("/LIB"), QStringLiteral("/FORM")}) {
        QVERIFY(QFile::setPermissions(g.rootDir.path() + sub, read | execute | QFile::WriteOwner));
        for (const QString& name : QDir(g.rootDir.path() + sub).entryList(QDir::Files))
            QVERIFY(QFile::setPermissions(g.rootDir.path() + sub + QLatin1Char('/') + name, read | QFile::WriteOwner));
    }
    const QString unwritable = readOnly < 0 ? a.CompanionPath(CSevrinApp::FaultDataWorkbook)
                                            : a.BusWorkbookPath(readOnly);
    const QString alsoUnwritable = alsoReadOnly < 0 ? QString() : a.BusWorkbookPath(alsoReadOnly);
    for (const QString& name : QDir(g.p.dir.path()).entryList(QDir::Files)) {
        const QString file = g.p.dir.filePath(name);
        QVERIFY(QFile::setPermissions(file, file == unwritable || file == alsoUnwritable ? read : read | write));
    }
    QVERIFY(QFile::setPermissions(g.p.dir.path(), read | write | execute));
    const QMap<QString, QByteArray> before = FolderSnapshot(g.p.dir.path());

    const CalcRun run = RunSevrinCalcUnprivileged(g.rootDir.path(), g.project, QStringLiteral("fault"));
    QVERIFY2(run.exitCode == 1, qPrintable(run.err));
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    // The cause (the file's own rights, as access() gives them) and that nothing was stored.
    const QString named = alsoUnwritable.isEmpty() ? unwritable : unwritable + QLatin1Char(' ') + alsoUnwritable;
    QCOMPARE(run.err, kNotStored + named + QStringLiteral(" 원인: 파일에 쓸 권한이 없습니다: ") + unwritable +
                          QStringLiteral(" 이번 저장으로 바뀐 파일은 없습니다.\n"));
    QCOMPARE(ChangedEntries(before, FolderSnapshot(g.p.dir.path())), QStringList());

    // Writable again, the same run stores the bus workbooks and "_80", and creates the
    // missing one.
    QVERIFY(QFile::setPermissions(unwritable, read | write));
    if (!alsoUnwritable.isEmpty())
        QVERIFY(QFile::setPermissions(alsoUnwritable, read | write));
    const CalcRun stored = RunSevrinCalcUnprivileged(g.rootDir.path(), g.project, QStringLiteral("fault"));
    QVERIFY2(stored.exitCode == 0, qPrintable(stored.err));
    const QStringList changed = ChangedEntries(before, FolderSnapshot(g.p.dir.path()));
    QStringList expected{a.BusWorkbookPath(0), a.BusWorkbookPath(1), a.CompanionPath(CSevrinApp::FaultDataWorkbook)};
    if (missing >= 0)
        expected << a.BusWorkbookPath(missing);
    for (const QString& file : expected)
        QVERIFY2(changed.contains(QFileInfo(file).fileName()), qPrintable(changed.join(QLatin1Char(' '))));
}

// One nonsense entry at a time in the stored project: the figures that rest on it have no value
// (a bus result "-", empty at the incoming bus), the others are computed as before, and nothing anywhere prints nan,
// inf, a negative figure or a number of 14 digits. `sheet`/`row`/`cell`: a cell of the
// fault-current workbook; a negative sheet names a key of the project file instead. `empty`:
// a line of the output ("INCOMING", "TR 1", ...) whose Ik'' must be unknown; `kept`: one whose
// Ik'' must still be the golden file's.
void TestFaultDriver::nonsenseInputsPrintNoFigure_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("empty");
    QTest::addColumn<QString>("kept");
    QTest::newRow("utility %X1 negative") << -1 << 0 << 0 << "IDC_PRO_8_1_EDIT4" << "-20.0" << "INCOMING" << "";
    QTest::newRow("utility %R1 nan") << -1 << 0 << 0 << "IDC_PRO_8_1_EDIT3" << "nan" << "TR	2" << "";
    QTest::newRow("Cmax up to 1 kV infinite") << -1 << 0 << 0 << "IDC_PRO_8_2_EDIT7" << "inf" << "TR	1" << "INCOMING";
    QTest::newRow("Cmax above 1 kV overflowing") << -1 << 0 << 0 << "IDC_PRO_8_2_EDIT9" << "1e308" << "INCOMING" << "TR	1";
    QTest::newRow("TR-2 capacity negative") << int(TransformerSheet) << 1 << 1 << "" << "-2000" << "TR	2" << "TR	1";
    QTest::newRow("TR-2 voltage nan") << int(TransformerSheet) << 1 << 4 << "" << "nan" << "TR	2" << "TR	1";
    QTest::newRow("line %R1 beyond any quantity") << int(LineSheet) << 0 << 8 << "" << "1e308" << "TR	1" << "";
    QTest::newRow("line %X1 negative") << int(LineSheet) << 0 << 9 << "" << "-1.5" << "INCOMING" << "";
}

void TestFaultDriver::nonsenseInputsPrintNoFigure()
{
    QFETCH(int, sheet);
    QFETCH(int, row);
    QFETCH(int, cell);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, empty);
    QFETCH(QString, kept);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    if (sheet < 0) {
        QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), key, text));
    } else {
        QVERIFY(a.ReadFaultDataRow(sheet, row));
        auto& cells = sheet == TransformerSheet ? a.FaultCurrentBlock.TransformerImpedanceRow
                                                : a.FaultCurrentBlock.LineRow;
        cells[std::size_t(cell)] = text;
        QVERIFY(a.WriteFaultDataRow(sheet, row, false));
    }
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    const QStringList golden = GoldenLines();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    QCOMPARE(IkOf(lines, empty), faultfixture::UnknownResult(empty));
    if (!kept.isEmpty()) {
        QVERIFY(!IkOf(golden, kept).isEmpty());
        QCOMPARE(IkOf(lines, kept), IkOf(golden, kept));
    }
}

// Every list of the calculation takes 1000 rows: the distribution lines in series, the motors of
// a transformer, the feeder cables and the cables of a bus page. The golden network's list is
// filled up to `rows` with rows of zero impedance (nothing changes), and a 1001st row is one
// that would change the figures (a 50 % line, a motor of admittance 1000 per ohm, a cable of
// 50 ohm). It takes no part: the line `same` is the golden file's, and the run says once, on
// stderr with exit code 0, which workbook holds more rows than its list takes. At exactly
// 1000 rows nothing is said.
void TestFaultDriver::listsPastTheLimitAreSaid_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("same");
    QTest::newRow("1000 lines") << "lines" << 1000 << "INCOMING";
    QTest::newRow("1001 lines") << "lines" << 1001 << "INCOMING";
    QTest::newRow("1001 motors of TR-1") << "motors" << 1001 << "TR\t1";
    QTest::newRow("1001 feeder cables") << "cables" << 1001 << "BUS\t1\t1\tMCC-1";
    QTest::newRow("1000 cables of bus MCC-1") << "bus" << 1000 << "BUS\t1\t1\tMCC-1";
    QTest::newRow("1001 cables of bus MCC-1") << "bus" << 1001 << "BUS\t1\t1\tMCC-1";
}

void TestFaultDriver::listsPastTheLimitAreSaid()
{
    QFETCH(QString, list);
    QFETCH(int, rows);
    QFETCH(QString, same);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    auto& b = a.FaultCurrentBlock;
    QString path = a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    {
        CompanionBatch batch;  // one save for the thousand rows
        // Row 0 of each list is the golden network's own.
        for (int r = 1; r < rows; ++r) {
            const bool extra = r == 1000;
            const QString number = QString::number(r + 1);
            if (list == QLatin1String("lines")) {
                b.LineRow.fill(QString());
                b.LineRow[0] = number;
                for (int c = 8; c < 12; ++c)
                    b.LineRow[std::size_t(c)] = extra ? QStringLiteral("50.0000") : QStringLiteral("0.0000");
                QVERIFY(a.WriteFaultDataRow(LineSheet, r, false));
            } else if (list == QLatin1String("motors")) {
                b.FaultMotorRow.fill(QStringLiteral("-"));
                b.FaultMotorRow[0] = number;
                if (extra)
                    b.FaultMotorRow[24] = b.FaultMotorRow[26] = QStringLiteral("1000.000000");
                QVERIFY(a.WriteFaultDataRow(FirstMotorSheet, r, false));
            } else if (list == QLatin1String("cables")) {
                QVERIFY(a.ReadFaultDataRow(CableSheet, 0));
                b.FaultCableRow[0] = number;
                QVERIFY(a.WriteFaultDataRow(CableSheet, r, false));
            } else {
                path = a.BusWorkbookPath(0);
                const BusListRow cable = g.p.CableForBus(0);
                for (std::size_t c = 0; c < 16; ++c)
                    b.BusRow[c] = cable[c];
                for (int c = BusR90; c <= BusX; ++c)
                    b.BusRow[std::size_t(c)] = extra ? QStringLiteral("50.000000") : QStringLiteral("0.000000");
                b.BusRow[16] = QStringLiteral("MCC-1");
                b.BusRow[17] = QStringLiteral("0.38");
                b.BusRow[18] = QStringLiteral("TR-1");
                b.BusRow[19] = QStringLiteral("0");
                QVERIFY(a.WriteBusRow(0, 0, r));
            }
        }
        QVERIFY(batch.finish());
    }
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, rows > 1000 ? QStringLiteral("sevrin-calc: ") +
                                        companion::RowLimitMessage(path, 1000).replace('\n', ' ') + '\n'
                                  : QString());
    QCOMPARE(LineOf(run.out.split(QLatin1Char('\n')), same), LineOf(GoldenLines(), same));
}

// A list ends at its first row without its key (a number; on a bus page the bus name). The
// golden network's own row 0 of a list is followed by an empty row and, below it, a row that
// would change the figures if it counted (as in the limit test: a 50 % line, a motor of
// admittance 1000 per ohm, a cable of 50 ohm). It takes no part: the line `same` is the golden
// file's; the run says on stderr, exit code 0, which workbook, sheet and spreadsheet row it left
// out (sheet row 2 of "_80", bus row 2 = sheet row 3 of a bus page: spreadsheet rows 3 and 4),
// and the row stays in the file as it was.
void TestFaultDriver::rowsAfterAGapAreSaid_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("same");
    QTest::newRow("lines") << "lines" << "INCOMING";
    QTest::newRow("motors of TR-1") << "motors" << "TR\t1";
    QTest::newRow("feeder cables") << "cables" << "BUS\t1\t1\tMCC-1";
    QTest::newRow("cables of bus MCC-1") << "bus" << "BUS\t1\t1\tMCC-1";
}

void TestFaultDriver::rowsAfterAGapAreSaid()
{
    QFETCH(QString, list);
    QFETCH(QString, same);
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    auto& b = a.FaultCurrentBlock;
    QString path = a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    int sheet = 0;
    int sheetRow = 2;
    if (list == QLatin1String("lines")) {
        b.LineRow.fill(QString());
        b.LineRow[0] = QStringLiteral("3");
        for (int c = 8; c < 12; ++c)
            b.LineRow[std::size_t(c)] = QStringLiteral("50.0000");
        sheet = LineSheet;
        QVERIFY(a.WriteFaultDataRow(LineSheet, 2, false));
    } else if (list == QLatin1String("motors")) {
        b.FaultMotorRow.fill(QStringLiteral("-"));
        b.FaultMotorRow[0] = QStringLiteral("3");
        b.FaultMotorRow[24] = b.FaultMotorRow[26] = QStringLiteral("1000.000000");
        sheet = FirstMotorSheet;
        QVERIFY(a.WriteFaultDataRow(FirstMotorSheet, 2, false));
    } else if (list == QLatin1String("cables")) {
        QVERIFY(a.ReadFaultDataRow(CableSheet, 0));
        b.FaultCableRow[0] = QStringLiteral("3");
        sheet = CableSheet;
        QVERIFY(a.WriteFaultDataRow(CableSheet, 2, false));
    } else {
        path = a.BusWorkbookPath(0);
        const BusListRow cable = g.p.CableForBus(0);
        for (std::size_t c = 0; c < 16; ++c)
            b.BusRow[c] = cable[c];
        for (int c = BusR90; c <= BusX; ++c)
            b.BusRow[std::size_t(c)] = QStringLiteral("50.000000");
        b.BusRow[16] = QStringLiteral("MCC-1");
        b.BusRow[17] = QStringLiteral("0.38");
        b.BusRow[18] = QStringLiteral("TR-1");
        b.BusRow[19] = QStringLiteral("0");
        sheetRow = 3;
        QVERIFY(a.WriteBusRow(0, 0, 2));  // bus row 2, below the empty bus row 1
    }
    companion::DropCache();
    const auto stored = [&] {
        QStringList cells;
        Book book;
        if (book.load(path))
            for (int c = 0; c < 27; ++c)
                cells << companion::CellText(*book.getSheet(sheet), sheetRow, c);
        return cells;
    };
    const QStringList before = stored();
    QVERIFY(!before.join(QString()).isEmpty());

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QStringLiteral("sevrin-calc: ") +
                          companion::RowGapMessage(path, QString::number(sheet), sheetRow)
                              .replace('\n', ' ') +
                          '\n');
    QCOMPARE(LineOf(run.out.split(QLatin1Char('\n')), same), LineOf(GoldenLines(), same));
    QCOMPARE(stored(), before);
}

// An accepted utility %R1 of 999999999999 gives impedances of 5.2e10 ohm: they print with no
// more than the 15 significant digits a double holds. With the line's 0.5 %, R1 =
// 999999999999.5 × 22.9² × 10 / 100000 = 52440999999.97378 ohm: "52440999999.9738", not six
// decimals ("52440999999.973801", the last two noise); RGT = R0 + 2 R1 = 0.2884 (5.5 % of the
// zero sequence) + 104881999999.9476 = 104882000000.236.
void TestFaultDriver::figuresKeepWhatADoubleHolds()
{
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    QVERIFY(WriteProfileString(g.project, QStringLiteral("Fault_Current"), QStringLiteral("IDC_PRO_8_1_EDIT3"),
                               QStringLiteral("999999999999")));
    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(FindUnprintableFigure(run.out).isEmpty(), qPrintable(FindUnprintableFigure(run.out)));
    // No figure of more than 15 significant digits anywhere.
    static const QRegularExpression figure(QStringLiteral("^-?0*(\\d*)\\.?(\\d*)$"));
    for (const QString& field : run.out.split(QRegularExpression(QStringLiteral("[\t\n]")))) {
        const QRegularExpressionMatch m = figure.match(field);
        if (m.hasMatch() && !field.isEmpty()) {
            QString digits = m.captured(1) + m.captured(2);
            digits.remove(QRegularExpression(QStringLiteral("^0+")));
            QVERIFY2(digits.size() <= 15, qPrintable(field));
        }
    }
    const QStringList incoming = run.out.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
    QCOMPARE(incoming.value(0), QStringLiteral("INCOMING"));
    QCOMPARE(incoming.value(1 + ResRst20), QStringLiteral("52440999999.9738"));
    QCOMPARE(incoming.value(1 + ResRgt), QStringLiteral("104882000000.236"));
}

// TR-2 deleted ("삭제" empties its row of "_80"): its secondary bus and its bus MCC-2 have no
// result but the voltage factors, printed and stored as empty fields (never the 0.000000 ohm
// of a transformer of 0 ohm, nor a K from the cable alone); TR-1 and its bus keep the golden
// file's figures.
void TestFaultDriver::deletedTransformerPrintsNoFigure()
{
    GoldenNetwork g;
    if (!BuildProject(g))
        return;
    CSevrinApp& a = g.a;
    QVERIFY(DeleteTransformer(a, g.p.pages, 1));
    companion::DropCache();

    const CalcRun run = g.runFault();
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    const QStringList golden = GoldenLines();
    for (const QString& head : {QStringLiteral("TR\t1"), QStringLiteral("BUS\t1\t1\tMCC-1")})
        QCOMPARE(LineOf(lines, head), LineOf(golden, head));
    for (const QString& head : {QStringLiteral("TR\t2"), QStringLiteral("BUS\t2\t3\tMCC-2")}) {
        const QStringList results = LineOf(lines, head).mid(head.size() + 1).split(QLatin1Char('\t'));
        QCOMPARE(results.size(), kBusResults);
        for (int i = 0; i < kBusResults; ++i) {
            if (i != ResCmax && i != ResCmin)
                QVERIFY2(results[i].isEmpty(), qPrintable(head + QStringLiteral(": ") + results.join(' ')));
        }
    }
    Book book;
    QVERIFY(book.load(a.BusWorkbookPath(1)));
    for (int i = 0; i < kBusResults; ++i) {
        if (i != ResCmax && i != ResCmin)
            QCOMPARE(companion::CellText(*book.getSheet(2), 0, i), QString());
    }
}

QTEST_GUILESS_MAIN(TestFaultDriver)
#include "tst_faultdriver.moc"
