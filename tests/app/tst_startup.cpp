// Start-up, exit and screen switching, driven in-process on the real objects with the
// recording prompt answering.
#include "app/core/sevrin.h"
#include "app/gui/formview.h"
#include "app/gui/textinputdlg.h"
#include "app/gui/mainfrm.h"
#include "app/gui/rundlg.h"
#include "app/gui/sevrinapp.h"
#include "app/gui/htmlbrowser.h"
#include "app/gui/webdlg.h"
#include "common/localhttpserver.h"
#include "common/notafile.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include <unistd.h>

namespace {

const QString kInitialTitle = QStringLiteral("Palvane 전기설계 프로그램 Ver 2.0 (231010 Dec  4 2023) ");
const QString kNoLib = QStringLiteral("적합한 Lib 파일을 찾지 못했습니다.\n%1");
// Object names looked up with findChild<QPushButton*> on every screen; insertButtonsFollowSetting
// expects twelve buttons in all to be found under these names.
const int kInsertButtons[] = {1422, 1423, 1456, 1599, 1631, 1363, 1378, 1584, 1585, 1548, 1406, 1695};

// Start-up, with the exit code when it ended early.
std::optional<int> Start()
{
    // InitInstance ends start-up early by throwing Prompt::ProgramExit rather than by returning,
    // so catching it here turns an early end into an exit code a test can compare, while the test
    // process keeps running.
    try {
        InitInstance();
    } catch (const Prompt::ProgramExit& e) {
        return e.code;
    }
    // nullopt means start-up ran to its end and the main frame and screens are up for the test to
    // inspect.
    return std::nullopt;
}

// Answers the HTML dialog while start-up waits in it: records what it shows, then clicks the
// planned buttons ("1" or "2") one per tick.
class WebDialogDriver : public QObject
{
public:
    // The timer starts in the constructor, so the driver must exist before Start() is called;
    // while InitInstance waits in a modal dialog's event loop the timer still fires every 10 ms.
    explicit WebDialogDriver(QStringList clicks) : m_clicks(std::move(clicks))
    {
        connect(&m_timer, &QTimer::timeout, this, &WebDialogDriver::tick);
        m_timer.start(10);
    }
    QStringList captions;  // one per dialog seen
    // Per dialog, the texts of buttons "1" and "2" joined with '|', e.g. "프로그램 종료|계속 진행".
    QStringList buttonTexts;
    // Per dialog, the plain text its browser shows, so tests compare the visible words and not the
    // markup.
    QStringList htmlShown;

private:
    void tick()
    {
        auto* dlg = qobject_cast<CWebDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            dlg = dynamic_cast<CWebDlg*>(QApplication::activeModalWidget());
        // No HTML dialog is up yet, or the previous one has closed: do nothing until the next
        // tick.
        if (!dlg)
            return;
        // A dialog is recorded once, on the first tick it is seen, so captions gets one entry per
        // dialog even when several planned clicks land on the same dialog.
        if (dlg != m_seen) {
            m_seen = dlg;
            captions.append(dlg->windowTitle());
            buttonTexts.append(dlg->findChild<QPushButton*>(QStringLiteral("1"))->text() + QLatin1Char('|') +
                               dlg->findChild<QPushButton*>(QStringLiteral("2"))->text());
            htmlShown.append(dlg->Browser()->toPlainText());
        }
        // With no planned clicks left the dialog stays open, so a row must plan enough clicks to
        // close every dialog it expects, or Start() does not return.
        if (m_clicks.isEmpty())
            return;
        // One click per tick, in plan order: {"1", "1", "2"} clicks button "1" twice on the notice
        // dialog and then "2" to go on.
        const QString id = m_clicks.takeFirst();
        dlg->findChild<QPushButton*>(id)->click();
    }

    // Object names of the buttons still to click, taken from the front.
    QStringList m_clicks;
    QTimer m_timer;
    QPointer<QObject> m_seen;  // cleared when the dialog is gone (the next may reuse its address)
};

}  // namespace

// Before each slot, init() makes a fresh case folder the working directory, installs a new
// recording prompt, releases the single-instance lock and points the server port at the local
// server; most slots then call Start() and inspect the global theApp and MainFrame().
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsWithoutConfiguration();
    void configurationThatIsNoFile_data();
    void configurationThatIsNoFile();
    void readConfig_data();
    void readConfig();
    void secondInstanceEndsFirst();
    void missingWorkbookEndsWithItsPath_data();
    void missingWorkbookEndsWithItsPath();
    void normalStartAndExit();
    void serverAnswers_data();
    void serverAnswers();
    void windowTitles();
    void switchToShownScreenChangesNothing();
    void projectScreenNeedsAProject_data();
    void projectScreenNeedsAProject();
    void insertButtonsFollowSetting();
    void projectLoadsOnFirstEntryOnly();
    void enterEscapeFiltered();
    void frameSizeForDisplayScale();
    void smallDialogs();
    void buildLaysOutTheProgramFolder();
    void strayLibraryWorkbookIsRefused();
    void lockLivesInTheUsersRuntimeFolder();
    void copyOnAnotherSessionDoesNotBlock();
    void twoProcessesWithOwnRuntimeFoldersBothStart();
    void htmlLinksGoToTheDesktopOnlyForTheWeb_data();
    void htmlLinksGoToTheDesktopOnlyForTheWeb();

private:
    // A program folder with LIB/lib_v3p4.xlsx and LIB/breaker_v3p4.xlsx (either may be left
    // out) and an "ORVA.ini" in the working directory pointing at it.
    QString makeProgramFolder(bool withLib = true, bool withBreaker = true,
                              const QByteArray& extraIni = QByteArray());

    // Holds the fixture workbook, every case folder and the test's own runtime folder for locks.
    QTemporaryDir m_tmp;
    QString m_workbook;  // a real .xlsx to copy as reference workbook
    // The working directory of the current test function; start-up reads and writes ORVA.ini
    // relative to it.
    QString m_caseDir;
    // Numbers the case folders case1, case2, ... so that no test sees files another one left.
    int m_case = 0;
    // Answers /vcheck and /ncheck and records each request; init() resets its replies and its
    // record.
    LocalHttpServer m_server;
    // Replaced by init() before each test function; its recorded messages, icons and opened links
    // are what the tests assert on.
    RecordingPrompt* m_prompt = nullptr;
};

void TestStartup::initTestCase()
{
    // Every test depends on a writable temporary folder and a listening server, so failing either
    // stops the whole run here.
    QVERIFY(m_tmp.isValid());
    QVERIFY(m_server.listening());
    // The single-instance lock lives in the runtime folder: give this test its own.
    QDir(m_tmp.path()).mkpath(QStringLiteral("locks"));
    // Setting XDG_RUNTIME_DIR before any lock is taken moves SingleInstanceLockPath into this
    // folder, so the lock the tests take is their own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_tmp.filePath(QStringLiteral("locks"))));

    // Use the shipped reference workbooks when the build has made them; otherwise a minimal
    // workbook written by openpyxl.
    const QString shipped = ProgramDir() + QStringLiteral("/LIB/lib_v3p4.xlsx");
    // Every program folder gets copies of this one file under both workbook names.
    m_workbook = m_tmp.filePath(QStringLiteral("fixture.xlsx"));
    if (QFile::exists(shipped)) {
        QVERIFY(QFile::copy(shipped, m_workbook));
    } else {
        // Fallback workbook: one sheet titled '0' with cell A7 filled; the target path is passed
        // to the script as its first argument.
        const PythonResult r = RunPython(QStringLiteral("import openpyxl,sys\n"
                                                        "wb=openpyxl.Workbook()\n"
                                                        "wb.active.title='0'\n"
                                                        "wb.active['A7']='ACSR-32'\n"
                                                        "wb.save(sys.argv[1])\n"),
                                         {m_workbook});
        // A missing Python or openpyxl fails here, with the script's error output as the message.
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
}

void TestStartup::init()
{
    // The counter is incremented first, so the first test function works in "case1".
    m_caseDir = m_tmp.filePath(QStringLiteral("case%1").arg(++m_case));
    QVERIFY(QDir().mkpath(m_caseDir));
    // Start-up finds ORVA.ini in the current directory, so each case switches into its own folder.
    QVERIFY(QDir::setCurrent(m_caseDir));
    // A new prompt per test function keeps messages from an earlier test out of the exact lists
    // compared below.
    m_prompt = RecordingPrompt::Install();
    // A lock left by an earlier Start() in this process would otherwise make this start-up report
    // a running copy and end with 1.
    ReleaseSingleInstanceLock();
    theApp.ServerSettings.ServerPort = m_server.port();
    m_server.requests.clear();
    // Empty bodies by default, so neither the update nor the notice dialog opens unless a test
    // sets a body.
    m_server.setReply("/vcheck", {200, "Content-Type: text/html; charset=UTF-8\r\n", "", false});
    m_server.setReply("/ncheck", {200, "Content-Type: text/html; charset=UTF-8\r\n", "", false});
}

void TestStartup::cleanup()
{
    // Also runs after a failed test, whose Start() may still hold the lock.
    ReleaseSingleInstanceLock();
}

QString TestStartup::makeProgramFolder(bool withLib, bool withBreaker, const QByteArray& extraIni)
{
    // The program folder lies inside the case folder, so each case gets fresh workbooks.
    const QString root = QDir(m_caseDir).filePath(QStringLiteral("program"));
    QDir().mkpath(root + QStringLiteral("/LIB"));
    // Leaving a workbook out makes start-up's workbook check fail on exactly that name.
    if (withLib)
        QFile::copy(m_workbook, root + QStringLiteral("/LIB/lib_v3p4.xlsx"));
    if (withBreaker)
        QFile::copy(m_workbook, root + QStringLiteral("/LIB/breaker_v3p4.xlsx"));
    // The leading comment line and the old lastPro value let tests check that exit keeps other
    // lines and rewrites lastPro once; extraIni follows the last key and so lands in [SYSTEM],
    // e.g. "Button=1\n".
    const QByteArray ini = "; test configuration\n[SYSTEM]\nPath=" + root.toUtf8() +
                           "\nServerHost=http://127.0.0.1\nlastPro=/old/P0.pro\n" + extraIni;
    WriteFile(QDir(m_caseDir).filePath(QStringLiteral("ORVA.ini")), ini);
    return root;
}

void TestStartup::defaultsWithoutConfiguration()
{
    // The fresh case folder holds no ORVA.ini, so every value below is a start-up default.
    const std::optional<int> code = Start();
    // Without a configured Path the root is the folder of the running executable, here the test
    // program's.
    const QString root = QCoreApplication::applicationDirPath();
    const CSevrinApp::ProjectPathTableT& p = theApp.ProjectPathTable;
    QCOMPARE(p.RootPath, root);
    QCOMPARE(p.LibFolder, QStringLiteral("LIB"));
    QCOMPARE(p.OutFolder, QStringLiteral("OUT"));
    QCOMPARE(p.ProFolder, QStringLiteral("PRO"));
    QCOMPARE(p.CiFolder, QStringLiteral("CI"));
    QCOMPARE(p.CurrentProjectPath, QString());
    QCOMPARE(p.LibWorkbookPath, root + QStringLiteral("/LIB/lib_v3p4.xlsx"));
    QCOMPARE(p.BreakerWorkbookPath, root + QStringLiteral("/LIB/breaker_v3p4.xlsx"));
    QCOMPARE(p.FormProPath, root + QStringLiteral("/FORM/form.pro"));
    QCOMPARE(p.FormXlsxPath, root + QStringLiteral("/FORM/form.xlsx"));
    // Only three entries of the suffix table are checked, by position: index 2 gives "_40.xlsx",
    // index 11 gives "_855.xlsx".
    QCOMPARE(p.CompanionSuffixTable[2], QStringLiteral("_40.xlsx"));
    QCOMPARE(p.CompanionSuffixTable[4], QStringLiteral("_30.xlsx"));
    QCOMPARE(p.CompanionSuffixTable[11], QStringLiteral("_855.xlsx"));
    QCOMPARE(theApp.AppSettings.PrintMode, 0);
    QCOMPARE(theApp.AppSettings.ShowInsertButtons, 0);
    QCOMPARE(theApp.ServerSettings.ServerHost, QString());
    QCOMPARE(theApp.ServerSettings.MinorVersion, QStringLiteral("231010"));
    QCOMPARE(theApp.PanelNameRegistry.PanelNameCapacity, 100);

    // No reference workbook beside the test program: the library workbook is looked for in
    // LIB below the executable's folder, and start-up ends there.
    QCOMPARE(code, std::optional<int>(1));
    // Exactly one message, naming the full path below the executable's folder, with the
    // exclamation icon.
    QCOMPARE(m_prompt->messages, QStringList{kNoLib.arg(p.LibWorkbookPath)});
    QCOMPARE(m_prompt->messageIcons.value(0), Prompt::Icon::Exclamation);
    QVERIFY(m_server.requests.isEmpty());           // no host, no request
    QVERIFY(!QFile::exists(QStringLiteral("ORVA.ini")));  // early exit writes nothing
}

// An "ORVA.ini" that is no regular file (a link to /dev/zero, a FIFO, a folder, a file above
// the cap) is never opened: start-up says so naming it, goes on with the defaults (here to the
// missing library beside the test program, as without a configuration), and leaves it as it was.
void TestStartup::configurationThatIsNoFile_data()
{
    // One row per kind from NotAFileKinds; the kind travels as int and is turned back with
    // NotAFile(kind).
    QTest::addColumn<int>("kind");
    for (const auto& [name, kind] : NotAFileKinds())
        QTest::newRow(name) << int(kind);
}

void TestStartup::configurationThatIsNoFile()
{
    QFETCH(int, kind);
    const QString ini = QDir(m_caseDir).filePath(QStringLiteral("ORVA.ini"));
    // kMaxProfileBytes lets the oversized kind be made just beyond the size start-up accepts.
    QVERIFY(MakeNotAFile(ini, NotAFile(kind), kMaxProfileBytes));
    // The exit code 1 comes from the missing library, not from the configuration, which is only
    // reported.
    QCOMPARE(Start(), std::optional<int>(1));
    const CSevrinApp::ProjectPathTableT& p = theApp.ProjectPathTable;
    QCOMPARE(p.RootPath, QCoreApplication::applicationDirPath());
    QCOMPARE(p.CurrentProjectPath, QString());
    // Two messages in order: first the notice naming the unreadable configuration, then the
    // missing library.
    QCOMPARE(m_prompt->messages,
             QStringList({QStringLiteral("설정 파일을 읽을 수 없어 기본 설정으로 시작합니다. 파일은 바꾸지 "
                                         "않았습니다.\n") + ini,
                          kNoLib.arg(p.LibWorkbookPath)}));
    QVERIFY(m_server.requests.isEmpty());
    // An empty string from NotAFileChange means the special file is as it was before start-up.
    QCOMPARE(NotAFileChange(ini, NotAFile(kind), kMaxProfileBytes), QString());
}

void TestStartup::readConfig_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("print");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("libWorkbook");

    // Print takes the leading digits ("2a" gives 2, "x" gives 0), and any nonzero Button turns the
    // buttons on (stored as 1).
    QTest::newRow("Button 2 is on, Print 2a is 2")
        << QByteArray("[SYSTEM]\nButton=2\nPrint=2a\nPath=/r\n") << 2 << 1 << "/r/LIB/lib_v3p4.xlsx";
    QTest::newRow("Button x is off")
        << QByteArray("[SYSTEM]\nButton=x\nPrint=x\nPath=/r\n") << 0 << 0 << "/r/LIB/lib_v3p4.xlsx";
    QTest::newRow("Button 0 is off, Print 3")
        << QByteArray("[SYSTEM]\nButton=0\nPrint=3\nPath=/r\n") << 3 << 0 << "/r/LIB/lib_v3p4.xlsx";
    // "-1" counts as nonzero and so turns the buttons on; leading blanks before "1" are skipped,
    // giving Print 1.
    QTest::newRow("Button -1 is on, blanks before digits")
        << QByteArray("[SYSTEM]\nButton=-1\nPrint=  1\nPath=/r\n") << 1 << 1 << "/r/LIB/lib_v3p4.xlsx";
    // Section and key names match in any case, "pathlib" replaces the LIB folder name, and the
    // trailing '/' of Path gives no doubled separator: "/r/Bib/lib_v3p4.xlsx".
    QTest::newRow("key case, own library folder, trailing separator")
        << QByteArray("[system]\nBUTTON=1\npathlib=Bib\nPath=/r/\n") << 0 << 1 << "/r/Bib/lib_v3p4.xlsx";
    // The surrounding quotes are dropped and the blank inside the path is kept.
    QTest::newRow("quoted path with blanks")
        << QByteArray("[SYSTEM]\nPath=\"/my programs/sevrin\"\n") << 0 << 0
        << "/my programs/sevrin/LIB/lib_v3p4.xlsx";
}

void TestStartup::readConfig()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, print);
    QFETCH(int, button);
    QFETCH(QString, libWorkbook);
    QVERIFY(WriteFile(QStringLiteral("ORVA.ini"), ini));
    // ReadConfig is called on its own, not through Start(), so no workbook is opened and no server
    // is asked; the paths need not exist.
    QVERIFY(theApp.ReadConfig());
    QCOMPARE(theApp.AppSettings.PrintMode, print);
    QCOMPARE(theApp.AppSettings.ShowInsertButtons, button);
    QCOMPARE(theApp.ProjectPathTable.LibWorkbookPath, libWorkbook);
}

void TestStartup::secondInstanceEndsFirst()
{
    // No workbooks: had start-up got as far as loading them it would add the missing-library
    // message, so the single message shows the lock is checked first.
    makeProgramFolder(false, false);
    // With a non-empty update reply a query would lead on to a dialog; the empty request list
    // shows no query was made.
    m_server.setReply("/vcheck", {200, "Content-Type: text/html; charset=UTF-8\r\n", "<b>update</b>", false});
    // Another running copy holds the lock.
    QLockFile other(SingleInstanceLockPath(QStringLiteral("ORVAapp")));
    // tryLock(0) does not wait; the lock is free because init() released the one this process may
    // have held.
    QVERIFY(other.tryLock(0));

    QCOMPARE(Start(), std::optional<int>(1));
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로그램이 이미 실행 중입니다.")});
    QVERIFY(m_server.requests.isEmpty());  // before any query ...
    // ... and before any workbook load (the missing workbooks were not reported).
    other.unlock();
    // lastPro still appears exactly once with its old value: the early exit rewrote nothing.
    QCOMPARE(ReadFile(QStringLiteral("ORVA.ini")).count("lastPro=/old/P0.pro"), 1);
}

void TestStartup::missingWorkbookEndsWithItsPath_data()
{
    QTest::addColumn<bool>("withLib");
    QTest::addColumn<bool>("withBreaker");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QByteArray>("corruptContent");  // written in place of the missing one
    // The first two rows leave the file out; the other two write bytes under its name, and
    // start-up gives the same message for each.
    QTest::newRow("library workbook") << false << true << "lib_v3p4.xlsx" << QByteArray();
    QTest::newRow("breaker workbook") << true << false << "breaker_v3p4.xlsx" << QByteArray();
    QTest::newRow("library workbook that is no workbook")
        << false << true << "lib_v3p4.xlsx" << QByteArray("not a workbook");
    // Only six bytes, far too short for a whole workbook.
    QTest::newRow("breaker workbook cut short")
        << true << false << "breaker_v3p4.xlsx" << QByteArray("PK\x03\x04\x14\x00", 6);
}

void TestStartup::missingWorkbookEndsWithItsPath()
{
    QFETCH(bool, withLib);
    QFETCH(bool, withBreaker);
    QFETCH(QString, missing);
    QFETCH(QByteArray, corruptContent);
    const QString root = makeProgramFolder(withLib, withBreaker);
    // Written under the name of the left-out workbook, so the message still names `missing`.
    if (!corruptContent.isEmpty())
        QVERIFY(WriteFile(root + QStringLiteral("/LIB/") + missing, corruptContent));
    const QByteArray iniBefore = ReadFile(QStringLiteral("ORVA.ini"));
    theApp.ProjectPathTable.CurrentProjectPath.clear();

    QCOMPARE(Start(), std::optional<int>(1));
    // The message names the full path of the refused workbook, e.g. case folder +
    // "/program/LIB/breaker_v3p4.xlsx".
    QCOMPARE(m_prompt->messages, QStringList{kNoLib.arg(root + QStringLiteral("/LIB/") + missing)});
    // The server was asked before the workbooks were loaded.
    QCOMPARE(m_server.requests.size(), 2);
    // An early exit takes no exit road: "lastPro" is left as it was.
    QCOMPARE(ReadFile(QStringLiteral("ORVA.ini")), iniBefore);
}

void TestStartup::normalStartAndExit()
{
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    QVERIFY(m_prompt->messages.isEmpty());
    // lastPro from ORVA.ini becomes the current project, while ProjectLoaded stays 0 until the
    // project screen is entered.
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, QStringLiteral("/old/P0.pro"));
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
    QCOMPARE(theApp.ProjectLoaded, 0);
    // Every screen is built and sits in its own place.
    const char* const classes[kScreenCount] = {
        "CStartScreen",      "CProjectScreen",     "CLibraryScreen", "CWebScreen",
        "CMccScreen",        "CBoardScreen",       "CTransformerScreen", "CCableScreen",
        "CTrayScreen",       "CGeneratorScreen",   "CSwitchgearScreen",  "CFaultScreen",
        "CGroundingScreen"};
    // Screens are indexed by Screen(i), so the class names must follow the enum order, with
    // kScreenCount entries.
    for (int i = 0; i < kScreenCount; ++i) {
        const CFormView* view = theApp.ScreenView(Screen(i));
        // A missing view fails with the class it should have had.
        QVERIFY2(view, classes[i]);
        QCOMPARE(view->metaObject()->className(), classes[i]);
    }
    QCOMPARE(MainFrame()->ActiveView(), theApp.ScreenView(Screen::Start));

    // A path with Korean letters checks that exit writes lastPro as UTF-8 into the configuration.
    theApp.ProjectPathTable.CurrentProjectPath = QStringLiteral("/home/u/PRO/가나/가나.pro");
    // With 0 passed, ExitInstance returns 0 and destroys the main frame, which the next line
    // checks.
    QCOMPARE(ExitInstance(0), 0);
    QCOMPARE(MainFrame(), nullptr);
    const QByteArray ini = ReadFile(QStringLiteral("ORVA.ini"));
    // The configuration's own leading comment line and the Path line survive the rewrite.
    QVERIFY2(ini.startsWith("; test configuration\n[SYSTEM]\nPath="), ini);
    QVERIFY2(ini.contains("\nlastPro=/home/u/PRO/가나/가나.pro\n"), ini);
    // lastPro is replaced, not added a second time.
    QCOMPARE(ini.count("lastPro"), 1);
}

void TestStartup::serverAnswers_data()
{
    QTest::addColumn<QByteArray>("update");
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("exitCode");  // -1: start-up goes on
    QTest::addColumn<QStringList>("captions");
    // How many times the notice board address was handed to the desktop.
    QTest::addColumn<int>("opened");
    // How many server queries were made: 1 when the update dialog ends start-up before the notice
    // query.
    QTest::addColumn<int>("requests");

    // Bodies of white space only count as empty: no dialog, and both queries are still made.
    QTest::newRow("white space only shows nothing")
        << QByteArray(" \r\n\t ") << QByteArray("\n  \n") << QStringList{} << -1 << QStringList{} << 0 << 2;
    // Button "1" on the update dialog ends start-up with 1, so the notice query is never sent.
    QTest::newRow("update: 프로그램 종료 ends with 1")
        << QByteArray("<b>새 버전이 있습니다</b>") << QByteArray("<p>notice</p>") << QStringList{"1"} << 1
        << QStringList{"업데이트"} << 0 << 1;
    QTest::newRow("update: 계속 진행 goes on")
        << QByteArray("<b>새 버전이 있습니다</b>") << QByteArray() << QStringList{"2"} << -1
        << QStringList{"업데이트"} << 0 << 2;
    // Button "1" on the notice dialog opens the board and leaves the dialog up, one opened address
    // per click; "2" then goes on.
    QTest::newRow("notice: 공지사항 열기 twice, then 계속 진행")
        << QByteArray() << QByteArray("  <p>점검 안내</p>  ") << QStringList{"1", "1", "2"} << -1
        << QStringList{"공지사항"} << 2 << 2;
    // The update dialog comes first, then the notice dialog, each answered with "2".
    QTest::newRow("both dialogs in turn")
        << QByteArray("<b>update</b>") << QByteArray("<p>notice</p>") << QStringList{"2", "2"} << -1
        << QStringList{"업데이트", "공지사항"} << 0 << 2;
}

void TestStartup::serverAnswers()
{
    QFETCH(QByteArray, update);
    QFETCH(QByteArray, notice);
    QFETCH(QStringList, clicks);
    QFETCH(int, exitCode);
    QFETCH(QStringList, captions);
    QFETCH(int, opened);
    QFETCH(int, requests);

    makeProgramFolder();
    const QByteArray iniBefore = ReadFile(QStringLiteral("ORVA.ini"));
    m_server.setReply("/vcheck", {200, "Content-Type: text/html; charset=UTF-8\r\n", update, false});
    m_server.setReply("/ncheck", {200, "Content-Type: text/html; charset=UTF-8\r\n", notice, false});

    // Created before Start() so that its timer runs while start-up waits in each modal dialog.
    WebDialogDriver driver(clicks);
    const std::optional<int> code = Start();
    QCOMPARE(code.value_or(-1), exitCode);
    QCOMPARE(driver.captions, captions);
    QCOMPARE(m_server.requests.size(), requests);
    for (const LocalHttpServer::Request& r : m_server.requests)
        QCOMPARE(r.body, QByteArray("minor_ver=231010"));
    // value(0) yields an empty request when none was made, so the comparison fails instead of
    // indexing out of range.
    QCOMPARE(m_server.requests.value(0).path, QByteArray("/vcheck"));
    if (requests > 1)
        QCOMPARE(m_server.requests.value(1).path, QByteArray("/ncheck"));

    for (int i = 0; i < captions.size(); ++i) {
        if (captions[i] == QStringLiteral("업데이트"))
            QCOMPARE(driver.buttonTexts[i], QStringLiteral("프로그램 종료|계속 진행"));
        else
            QCOMPARE(driver.buttonTexts[i], QStringLiteral("공지사항 열기|계속 진행"));
    }
    // The notice dialog comes after the update dialog, so the last page shown is the notice's.
    if (captions.contains(QStringLiteral("공지사항")))
        QVERIFY(driver.htmlShown.last().contains(QStringLiteral("notice")) ||
                driver.htmlShown.last().contains(QStringLiteral("점검 안내")));

    const QString address = QStringLiteral("http://127.0.0.1:%1/nboard/").arg(m_server.port());
    // QStringList(opened, address) holds `opened` copies of the board address: 2 gives two copies,
    // 0 an empty list.
    QCOMPARE(m_prompt->openedWithDefault, QStringList(opened, address).mid(0, opened));
    QVERIFY(m_prompt->messages.isEmpty());
    // After an early exit the configuration is unchanged; otherwise start-up ended on the start
    // screen.
    if (exitCode == 1)
        QCOMPARE(ReadFile(QStringLiteral("ORVA.ini")), iniBefore);  // no exit road
    else
        QCOMPARE(theApp.CurrentScreen, Screen::Start);
}

void TestStartup::windowTitles()
{
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    QCOMPARE(theApp.MainTitle(), kInitialTitle);
    QCOMPARE(MainFrame()->windowTitle(), kInitialTitle);

    // The file name "a.pro.pro" shows in the title as just "a", which the expected titles below
    // depend on.
    theApp.ProjectPathTable.CurrentProjectPath = m_caseDir + QStringLiteral("/PRO/a.pro.pro");
    const QString project = kInitialTitle + QStringLiteral("프로젝트 명:a");
    struct Case
    {
        Screen screen;
        QString title;
    };
    const Case cases[] = {
        {Screen::Project, project},
        {Screen::Mcc, project + QStringLiteral("-동력(10)")},
        {Screen::PanelBoard, project + QStringLiteral("-부하(20)")},
        {Screen::Transformer, project + QStringLiteral("-변압기용량(30)")},
        {Screen::Cable, project + QStringLiteral("-케이블&차단기(40)")},
        {Screen::Tray, project + QStringLiteral("-케이블 트레이(50)")},
        {Screen::Generator, project + QStringLiteral("-발전기용량(60)")},
        {Screen::FaultCurrent, project + QStringLiteral("-고장전류(80)")},
        {Screen::Grounding, project + QStringLiteral("-접지저항(90)")},
    };
    // Each case is entered from the project screen, so the title seen comes from entering c.screen
    // alone.
    for (const Case& c : cases) {
        SwitchView(Screen::Project);
        SwitchView(c.screen);
        QCOMPARE(theApp.CurrentScreen, c.screen);
        QCOMPARE(MainFrame()->windowTitle(), c.title);
        QCOMPARE(MainFrame()->ActiveView(), theApp.ScreenView(c.screen));
    }
    // Screens that keep the title they find: after the grounding screen, the start screen,
    // the web view and the switchgear screen still show its suffix.
    for (Screen screen : {Screen::Start, Screen::Web, Screen::Switchgear, Screen::Start}) {
        SwitchView(screen);
        QCOMPARE(theApp.CurrentScreen, screen);
        QCOMPARE(MainFrame()->windowTitle(), project + QStringLiteral("-접지저항(90)"));
    }
    // The library screen drops the project part and shows both workbook names without ".xlsx".
    SwitchView(Screen::Library);
    QCOMPARE(MainFrame()->windowTitle(),
             kInitialTitle + QStringLiteral("라이브러리 버전:lib_v3p4/breaker_v3p4"));

    // Exactly one screen is visible.
    int visible = 0;
    // Visibility is judged relative to the main frame; only the active screen counts.
    for (CFormView* v : theApp.Screens)
        visible += v->isVisibleTo(MainFrame()) ? 1 : 0;
    QCOMPARE(visible, 1);
}

void TestStartup::switchToShownScreenChangesNothing()
{
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    // The marker is appended to the initial title, with nothing for the second part.
    theApp.SetMainTitle(QStringLiteral("marker"), QString());
    CFormView* start = theApp.ScreenView(Screen::Start);
    // SwitchView returns the view that was active before the call; switching to the screen already
    // shown leaves the marker title in place.
    QCOMPARE(SwitchView(Screen::Start), start);
    QCOMPARE(MainFrame()->windowTitle(), kInitialTitle + QStringLiteral("marker"));
    QCOMPARE(theApp.CurrentScreen, Screen::Start);

    theApp.ProjectPathTable.CurrentProjectPath = QStringLiteral("/p/P1.pro");
    // Start was active before this switch, so start is returned although the project screen is now
    // shown.
    QCOMPARE(SwitchView(Screen::Project), start);
    theApp.SetMainTitle(QStringLiteral("marker2"), QString());
    // A second switch to the shown project screen keeps the title set in between: the entry steps
    // are skipped.
    QCOMPARE(SwitchView(Screen::Project), theApp.ScreenView(Screen::Project));
    QCOMPARE(MainFrame()->windowTitle(), kInitialTitle + QStringLiteral("marker2"));
}

void TestStartup::projectScreenNeedsAProject_data()
{
    // Each row is a path from which no project file name can be taken, with either separator.
    QTest::addColumn<QString>("projectPath");
    QTest::newRow("no project") << "";
    QTest::newRow("path ending in a separator") << "/home/u/PRO/";
    QTest::newRow("Windows path ending in a backslash") << "C:\\PRO\\P1\\";
    QTest::newRow("name is only .pro") << "/home/u/PRO/.pro";
}

void TestStartup::projectScreenNeedsAProject()
{
    QFETCH(QString, projectPath);
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    theApp.ProjectPathTable.CurrentProjectPath = projectPath;
    // The refused switch returns nullptr and leaves the start screen, the title and ProjectLoaded
    // as they were.
    QCOMPARE(SwitchView(Screen::Project), nullptr);
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("선택된 프로젝트 파일이 없습니다.\n새로 만들거나 불러오기를 통해 "
                                        "프로젝트 파일을 지정하세요.")});
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
    QCOMPARE(MainFrame()->ActiveView(), theApp.ScreenView(Screen::Start));
    QCOMPARE(MainFrame()->windowTitle(), kInitialTitle);
    QCOMPARE(theApp.ProjectLoaded, 0);
}

void TestStartup::insertButtonsFollowSetting()
{
    // "Button=1" is appended to [SYSTEM], turning ShowInsertButtons on.
    makeProgramFolder(true, true, "Button=1\n");
    QCOMPARE(Start(), std::nullopt);
    // Searches every screen for each listed object name and collects what it finds.
    auto plusButtons = [] {
        QList<QPushButton*> found;
        for (CFormView* v : theApp.Screens)
            for (int id : kInsertButtons)
                if (auto* b = v->findChild<QPushButton*>(QString::number(id)))
                    found.append(b);
        return found;
    };
    // Twelve found for twelve names, all labelled "+".
    QCOMPARE(plusButtons().size(), 12);
    for (QPushButton* b : plusButtons()) {
        QCOMPARE(b->text(), QStringLiteral("+"));
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));  // created hidden
    }

    // A current project is needed for the project screen to be entered at all; the entry then
    // shows the buttons because the setting is on.
    theApp.ProjectPathTable.CurrentProjectPath = QStringLiteral("/p/P1.pro");
    SwitchView(Screen::Project);
    for (QPushButton* b : plusButtons())
        QVERIFY2(!b->isHidden(), qPrintable(b->objectName()));

    // "Button" off: every later entry to the project screen hides them again.
    theApp.AppSettings.ShowInsertButtons = 0;
    // Leave first: a switch to the screen already shown would skip the entry steps.
    SwitchView(Screen::Start);
    SwitchView(Screen::Project);
    for (QPushButton* b : plusButtons())
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
}

void TestStartup::projectLoadsOnFirstEntryOnly()
{
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    // A real project file, made from the template as the start screen makes one.
    const QString project = m_caseDir + QStringLiteral("/PRO/P1/P1.pro");
    QVERIFY(QDir().mkpath(GetFolderOfPath(project)));
    // The project file starts as a copy of the program's template.
    QVERIFY(QFile::copy(ProgramDir() + QStringLiteral("/FORM/form.pro"), project));
    // QFile::copy keeps the template's permissions, so owner write is added before
    // WriteProfileString changes the copy.
    QFile::setPermissions(project, QFile::permissions(project) | QFileDevice::WriteOwner);
    const QString section = QStringLiteral("Project_Introduce");
    QVERIFY(WriteProfileString(project, section, QStringLiteral("ProjectName"), QStringLiteral("1차 설계")));
    theApp.ProjectPathTable.CurrentProjectPath = project;
    QCOMPARE(theApp.ProjectLoaded, 0);
    // Reads the line edit named "1027" on the project screen, which shows the project name.
    auto shownName = [] {
        return theApp.ScreenView(Screen::Project)->findChild<QLineEdit*>(QStringLiteral("1027"))->text();
    };

    // The first entry reads the file and sets ProjectLoaded to 1.
    SwitchView(Screen::Project);
    QCOMPARE(theApp.ProjectLoaded, 1);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectName, QStringLiteral("1차 설계"));
    QCOMPARE(shownName(), QStringLiteral("1차 설계"));

    // The file changes behind the program's back; leaving and entering again does not read it
    // again: what the screens hold (and may not have saved yet) stays.
    QVERIFY(WriteProfileString(project, section, QStringLiteral("ProjectName"), QStringLiteral("2차 설계")));
    SwitchView(Screen::Start);
    SwitchView(Screen::Project);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectName, QStringLiteral("1차 설계"));
    QCOMPARE(shownName(), QStringLiteral("1차 설계"));

    // A project made current again (as the start screen does) loads on the next entry.
    SwitchView(Screen::Start);
    // ProjectLoaded is the gate: cleared, the next entry reads the file again and picks up the
    // newer name.
    theApp.ProjectLoaded = 0;
    SwitchView(Screen::Project);
    QCOMPARE(theApp.ProjectLoaded, 1);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectName, QStringLiteral("2차 설계"));
    QCOMPARE(shownName(), QStringLiteral("2차 설계"));
    // The title ends with the file name without ".pro".
    QVERIFY(MainFrame()->windowTitle().endsWith(QStringLiteral("프로젝트 명:P1")));
}

void TestStartup::enterEscapeFiltered()
{
    makeProgramFolder();
    QCOMPARE(Start(), std::nullopt);
    // The project screen discards Enter and Escape; the library screen does not.
    struct Case
    {
        Screen screen;
        bool filtered;
    };
    // Other screens besides the two named above; the cable and fault-current screens filter like
    // the project screen.
    for (const Case c : {Case{Screen::Project, true}, Case{Screen::Library, false},
                         Case{Screen::Cable, true}, Case{Screen::FaultCurrent, true}}) {
        CFormView* view = theApp.ScreenView(c.screen);
        QCOMPARE(view->FiltersEnterEscape(), c.filtered);
        // A line edit added to the view; returnPressed counts the Enter presses that got through,
        // and each case deletes its edit.
        auto* edit = new QLineEdit(view);
        QSignalSpy returns(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClick(edit, Qt::Key_A);
        // Return reaches the edit only on a screen that does not filter, while the letter 'a'
        // always does.
        QCOMPARE(returns.size(), c.filtered ? 0 : 1);
        QCOMPARE(edit->text(), QStringLiteral("a"));  // other keys pass
        delete edit;
    }
}

void TestStartup::frameSizeForDisplayScale()
{
    // At scale 1.0 the frame is 1920x1080; at 96/144 the size is divided by the scale: 1920 /
    // (2/3) = 2880 and 1080 / (2/3) = 1620.
    QCOMPARE(CMainFrame::FrameSizeForScale(1.0, 1.0), QSize(1920, 1080));
    QCOMPARE(CMainFrame::FrameSizeForScale(96.0 / 144.0, 96.0 / 144.0), QSize(2880, 1620));
    // SetDisplayScale takes the display's dots per inch and stores 96 divided by it: 144 gives
    // 0.667.
    CMainFrame::SetDisplayScale(144.0, 144.0);
    QVERIFY(qFuzzyCompare(theApp.DpiScaleX, 96.0 / 144.0));
    // An unreadable display falls back to 100 %.
    CMainFrame::SetDisplayScale(0.0, 0.0);
    QVERIFY(qFuzzyCompare(theApp.DpiScaleX, 1.0));
    QVERIFY(qFuzzyCompare(theApp.DpiScaleY, 1.0));
}

void TestStartup::smallDialogs()
{
    {
        CTextInputDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("입력 창"));
        dlg.SetLabel(QStringLiteral("BUS NAME"));
        QCOMPARE(dlg.findChild<QWidget*>(QStringLiteral("1730"))->property("text").toString(),
                 QStringLiteral("BUS NAME"));
        // Enter confirms an empty edit: accepted with an empty value.
        QTimer::singleShot(0, &dlg, [&dlg] {
            QTest::keyClick(dlg.findChild<QLineEdit*>(QStringLiteral("1179")), Qt::Key_Return);
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.Value(), QString());
    }
    {
        CTextInputDlg dlg;
        // Types "P100" and clicks button "1"; the dialog accepts and Value() returns the typed
        // text.
        QTimer::singleShot(0, &dlg, [&dlg] {
            auto* edit = dlg.findChild<QLineEdit*>(QStringLiteral("1179"));
            QTest::keyClicks(edit, QStringLiteral("P100"));
            dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.Value(), QStringLiteral("P100"));
    }
    {
        CRunDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("실행"));
        dlg.SetMessage(QStringLiteral("현재 프로젝트을 삭제합니다."));
        QCOMPARE(dlg.findChild<QWidget*>(QStringLiteral("1736"))->property("text").toString(),
                 QStringLiteral("현재 프로젝트을 삭제합니다."));
        // Escape rejects the run dialog.
        QTimer::singleShot(0, &dlg, [&dlg] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    }
    {
        // An answer of white space only leaves the dialog in its neutral form.
        CWebDlg dlg(QStringLiteral("updates"), QStringLiteral("   "), QString());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("HTML View"));
        QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("확인"));
    }
    {
        // The HTML is shown rendered, not as source.
        CWebDlg dlg(QStringLiteral("notice"), QStringLiteral("  <p><b>점검</b> 안내</p> "),
                    QStringLiteral("https://example.invalid/nboard/"));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("공지사항"));
        // Html() holds the answer with its outer blanks trimmed; the browser shows only the text.
        QCOMPARE(dlg.Html(), QStringLiteral("<p><b>점검</b> 안내</p>"));
        QCOMPARE(dlg.Browser()->toPlainText(), QStringLiteral("점검 안내"));
    }
}

void TestStartup::buildLaysOutTheProgramFolder()
{
    // Everything the program needs beside it, so that it runs however it is started.
    const QDir program(ProgramDir());
    for (const char* folder : {"LIB", "FORM", "PRO", "OUT", "CI"})
        QVERIFY2(QFileInfo(program.filePath(QLatin1String(folder))).isDir(), folder);
    for (const char* file : {"LIB/lib_v3p4.xlsx", "LIB/breaker_v3p4.xlsx", "FORM/form.pro", "ORVA.ini"})
        QVERIFY2(QFileInfo(program.filePath(QLatin1String(file))).isFile(), file);
    QVERIFY(QFileInfo(program.filePath(QStringLiteral("sevrin"))).isExecutable());

    // The layout step on an empty folder: the folders and a default configuration whose root
    // is the executable's folder and which asks no server ...
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty())
        QSKIP("cmake is not on the path");
    QTemporaryDir dir;
    const QString script = SourceDir() + QStringLiteral("/cmake/programfolder.cmake");
    // The script runs in cmake's script mode with the target folder passed as PROGRAM_DIR.
    const QStringList args{QStringLiteral("-DPROGRAM_DIR=") + dir.path(), QStringLiteral("-P"), script};
    QCOMPARE(QProcess::execute(cmake, args), 0);
    const QString ini = dir.filePath(QStringLiteral("ORVA.ini"));
    // ReadConfig reads ORVA.ini from the current directory, so the test switches into the laid-out
    // folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(theApp.ReadConfig());
    // The written configuration leaves the root to the running executable's folder and names no
    // server host.
    QCOMPARE(theApp.ProjectPathTable.RootPath, QCoreApplication::applicationDirPath());
    QCOMPARE(theApp.ProjectPathTable.LibFolder, QStringLiteral("LIB"));
    QCOMPARE(theApp.ProjectPathTable.CiFolder, QStringLiteral("CI"));
    QCOMPARE(theApp.ServerSettings.ServerHost, QString());
    for (const char* folder : {"LIB", "FORM", "PRO", "OUT", "CI"})
        QVERIFY2(QFileInfo(dir.filePath(QLatin1String(folder))).isDir(), folder);
    // ... and a configuration that exists is the user's: the next build leaves it alone.
    QVERIFY(WriteProfileString(ini, QStringLiteral("SYSTEM"), QStringLiteral("lastPro"), QStringLiteral("/p/P1.pro")));
    const QByteArray edited = ReadFile(ini);
    // A second run of the layout step over an edited configuration must leave its bytes unchanged.
    QCOMPARE(QProcess::execute(cmake, args), 0);
    QCOMPARE(ReadFile(ini), edited);
    // Back to the case folder before the temporary folder is removed on return.
    QVERIFY(QDir::setCurrent(m_caseDir));
}

void TestStartup::strayLibraryWorkbookIsRefused()
{
    // A workbook that opens but is no library: one empty sheet, as a spreadsheet program makes
    // a new workbook. Start-up refuses it as it refuses an unreadable one, and leaves it alone.
    const QString root = makeProgramFolder();
    const QString lib = root + QStringLiteral("/LIB/lib_v3p4.xlsx");
    QVERIFY(QFile::remove(lib));
    // openpyxl's new workbook: one empty sheet, written over the library name after the copy was
    // removed.
    const PythonResult r = RunPython(QStringLiteral("import openpyxl,sys\n"
                                                    "openpyxl.Workbook().save(sys.argv[1])\n"),
                                     {lib});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The bytes before start-up, to show it left the file alone.
    const QByteArray before = ReadFile(lib);
    QCOMPARE(Start(), std::optional<int>(1));
    QCOMPARE(m_prompt->messages, QStringList{kNoLib.arg(lib)});
    QCOMPARE(ReadFile(lib), before);
}

void TestStartup::lockLivesInTheUsersRuntimeFolder()
{
    // The environment is saved so the end of the test can put it back for later tests.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    QTemporaryDir session;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session.path()));
    // With a runtime folder the lock is "<key>.lock" directly in it.
    QCOMPARE(SingleInstanceLockPath(QStringLiteral("ORVAapp")), session.filePath(QStringLiteral("ORVAapp.lock")));

    // No runtime folder (a session without one): a folder of the user's own in the temporary
    // folder, closed to others.
    QTemporaryDir temp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // Without a runtime folder the lock goes in "sevrin-<uid>" in the temporary folder, made for
    // the user.
    const QString own = temp.filePath(QStringLiteral("sevrin-%1").arg(::getuid()));
    QCOMPARE(SingleInstanceLockPath(QStringLiteral("ORVAapp")), own + QStringLiteral("/ORVAapp.lock"));
    // The per-user folder has no read or write bits for group or others.
    QCOMPARE(QFileInfo(own).permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // A folder of that name that is not closed to others is not used.
    QVERIFY(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther));
    // Then the lock falls back to a file directly in the temporary folder, with the user id in its
    // name.
    QCOMPARE(SingleInstanceLockPath(QStringLiteral("ORVAapp")),
             temp.filePath(QStringLiteral("ORVAapp-%1.lock").arg(::getuid())));

    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("TMPDIR", tmp);
}

void TestStartup::copyOnAnotherSessionDoesNotBlock()
{
    makeProgramFolder();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A copy runs on another display of the same user: it holds the lock of its session.
    QTemporaryDir otherSession;
    // Held in another session's runtime folder, as a copy on another display would hold it.
    QLockFile other(otherSession.filePath(QStringLiteral("ORVAapp.lock")));
    QVERIFY(other.tryLock(0));
    QTemporaryDir thisSession;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(thisSession.path()));
    QCOMPARE(Start(), std::nullopt);
    QVERIFY(m_prompt->messages.isEmpty());
    // This start-up took its lock in its own session's folder and ran on despite the other copy.
    QVERIFY(QFile::exists(thisSession.filePath(QStringLiteral("ORVAapp.lock"))));
    // Exit and release, so the next Start() in this process is not refused by its own earlier
    // lock.
    ExitInstance(0);
    ReleaseSingleInstanceLock();

    // On the same session the running copy ends start-up.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(otherSession.path()));
    QCOMPARE(Start(), std::optional<int>(1));
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로그램이 이미 실행 중입니다.")});
    qputenv("XDG_RUNTIME_DIR", runtime);
}

void TestStartup::twoProcessesWithOwnRuntimeFoldersBothStart()
{
    // The program itself, started twice from a program folder, each on its own session.
    const QString root = makeProgramFolder();
    // A configuration with only Path: no server host, so neither process asks the server or shows
    // a dialog.
    WriteFile(QDir(m_caseDir).filePath(QStringLiteral("ORVA.ini")), "[SYSTEM]\nPath=" + root.toUtf8() + "\n");
    QTemporaryDir sessions[2];
    QProcess copies[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets both copies build their windows without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), sessions[i].path());
        copies[i].setProcessEnvironment(env);
        copies[i].setWorkingDirectory(m_caseDir);
        // The copies' error output goes to the test's, to help when one fails to start.
        copies[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copies[i].start(ProgramExe(), {});
        QVERIFY2(copies[i].waitForStarted(kPatienceMs), qPrintable(copies[i].errorString()));
    }
    // Each takes the lock of its own session (the lock file names its process) and runs on:
    // neither quits because of the other, both still run once both locks are taken.
    for (int i = 0; i < 2; ++i) {
        const QString lock = sessions[i].filePath(QStringLiteral("ORVAapp.lock"));
        // QLockFile writes the holder's process id and a newline first; polling until both files
        // name their own process shows each took its own lock.
        QTRY_VERIFY_WITH_TIMEOUT(ReadFile(lock).startsWith(QByteArray::number(copies[i].processId()) + '\n'), kPatienceMs);
    }
    for (QProcess& p : copies) {
        // Both still run after both locks are taken; they are killed rather than asked to exit.
        QCOMPARE(p.state(), QProcess::Running);
        p.kill();
        p.waitForFinished(10000);
    }
}

void TestStartup::htmlLinksGoToTheDesktopOnlyForTheWeb_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    // Only http and https links with a host go to the desktop; every other row is dropped.
    QTest::newRow("https") << "https://srv.example/notice/12" << true;
    QTest::newRow("http") << "http://srv.example/notice" << true;
    // The scheme is matched in any case.
    QTest::newRow("scheme in capitals") << "HTTPS://srv.example/" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("mail") << "mailto:admin@srv.example" << false;
    QTest::newRow("relative link") << "notice.html" << false;
    QTest::newRow("program scheme") << "ms-settings:display" << false;
    // A web scheme with an empty host is dropped too.
    QTest::newRow("web scheme without a host") << "https:///etc/passwd" << false;
}

void TestStartup::htmlLinksGoToTheDesktopOnlyForTheWeb()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    // No base address is given, so a relative link has nothing to resolve against.
    CWebDlg dlg(QStringLiteral("notice"), QStringLiteral("<a href=\"%1\">link</a>").arg(link), QString());
    // As a click on the link delivers it.
    emit dlg.Browser()->anchorClicked(QUrl(link));
    // An accepted link is passed on in its QUrl::toString form; a refused one leaves the list
    // empty.
    QCOMPARE(m_prompt->openedWithDefault, opened ? QStringList{QUrl(link).toString()} : QStringList{});
}

// QTEST_MAIN creates the QApplication that the widgets, dialogs and timers need.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
