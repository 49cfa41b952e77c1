// The start screen driven through its buttons, offscreen, with the recording prompt answering
// the dialogs: new, open, copy and delete of a project, the project load that follows, and
// the sheet protection switched off by the load and on again at exit.
#include "app/core/projectfile.h"
#include "app/core/sevrin.h"
#include "app/gui/formview.h"
#include "app/gui/mainfrm.h"
#include "app/gui/sevrinapp.h"
#include "common/notprojectfiles.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/sheetprotection.h"
#include "common/testsupport.h"
#include "loads/gui/transformerscreen.h"
#include "platform/profile.h"
#include "platform/singleinstance.h"
#include "platform/xlsxbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The template project file beside the running program; initTestCase checks it exists, init copies
// it into each case's own FORM folder, and makeProject copies it to make each project file.
const QString kTemplate = ProgramDir() + QStringLiteral("/FORM/form.pro");
// The text expected when delete is pressed with no current project.
const QString kNoProject = QStringLiteral(
    "선택된 프로젝트 파일이 없습니다.\n새로 만들거나 불러오기를 통해 프로젝트 파일을 지정하세요.");
// The text expected once a confirmed delete has removed the project's folder.
const QString kDeleted = QStringLiteral(
    "프로젝트 파일을 모두 삭제 하였습니다.\n새로 만들거나 기존 프로젝트를 불러 오셔야 합니다.");

// Writes a workbook with one sheet named "0" and "row" in its first cell, protected or not as
// asked, and returns false if the sheet can't be added or the save fails. The cell arguments count
// from zero, so row 3 is A4 and row 6 is A7. init keeps the default and makes library workbooks;
// makeProject passes library false, and mccPanel only for "_10.xlsx".
bool MakeWorkbook(const QString& path, bool protect, bool library = true, bool mccPanel = false)
{
    Book book;
    Sheet* sheet = book.addSheet(QStringLiteral("0"));
    if (!sheet)
        return false;
    sheet->writeStr(0, 0, QStringLiteral("row"));
    // An MCC panel's sheet holds its voltage in A4: without one, the screens would say so.
    if (mccPanel)
        sheet->writeStr(3, 0, QStringLiteral("0.38"));
    // The first line of the library's line-impedance table, so that the workbook is a library.
    // A project's workbook has no such line: below its lists' ends it would be a row that the
    // lists leave out, and the screens would say so.
    if (library)
        sheet->writeStr(6, 0, QStringLiteral("ACSR-32"));
    // This is the flag SheetProtection reads back: "True" before a project is opened, "False"
    // after its load, "True" again after exit.
    sheet->setProtect(protect);
    return book.save(path);
}

// Only plain files, without folders, sorted so that they can be compared with a literal list
// whatever order the file system gives.
QStringList FilesIn(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    return files;
}

}  // namespace

// Each test gets a fresh program tree and a freshly started application from init, which cleanup
// exits again; the recording prompt stands in for every dialog, so answers are queued on it before
// a click, and what was asked or said is read from it afterwards.
class TestStartScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layout();
    void newProjectWithPickerCancelled();
    void newProjectInPickedFolderNeverOverwrites();
    void badProjectNumbersAreRefused_data();
    void badProjectNumbersAreRefused();
    void copyTakesTheProjectsWorkbooks();
    void copyOntoItselfCopiesNothing();
    void refusedNewProjectSaysItsCause_data();
    void refusedNewProjectSaysItsCause();
    void deleteProject();
    void deleteWithoutProject();
    void openProjectUnprotectsAndExitProtects();
    void transformerSettingsThroughTheScreen();
    void notAProjectIsNeverOpened_data();
    void notAProjectIsNeverOpened();
    void refusedOpenKeepsTheCurrentProject();
    void noticeAndBoard_data();
    void noticeAndBoard();

private:
    // The start screen's view, looked up on theApp at each call.
    CFormView* start() const { return theApp.ScreenView(Screen::Start); }
    // Presses a start-screen button by its control id; a missing button fails the check with the
    // id in its message.
    void click(int id);
    // A project with its file made from the template and the given workbooks, in PRO.
    QString makeProject(const QString& number, const QStringList& suffixes, bool protect = false);

    // Holds every case's files and the lock folder for the whole run.
    QTemporaryDir m_tmp;
    // The current case's program folder, named as Path in its ORVA.ini.
    QString m_root;
    // The current case's PRO folder, where projects go by default.
    QString m_pro;
    // Installed afresh by init for each case.
    RecordingPrompt* m_prompt = nullptr;
    // Counts cases so each one gets its own folder "caseN" and sees no files left by an earlier
    // one.
    int m_case = 0;
};

// Runs once, before any init: the lock folder and XDG_RUNTIME_DIR are shared by all cases.
void TestStartScreen::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(QFile::exists(kTemplate));
    QDir(m_tmp.path()).mkpath(QStringLiteral("locks"));
    // The single-instance lock lives in the runtime folder: give this test its own.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_tmp.filePath(QStringLiteral("locks"))));
}

// Builds caseN/program with LIB, FORM and an empty PRO, the template and three protected library
// workbooks, then starts the application on it.
void TestStartScreen::init()
{
    const QString caseDir = m_tmp.filePath(QStringLiteral("case%1").arg(++m_case));
    m_root = caseDir + QStringLiteral("/program");
    m_pro = m_root + QStringLiteral("/PRO");
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/LIB")));
    QVERIFY(QDir().mkpath(m_root + QStringLiteral("/FORM")));
    QVERIFY(QDir().mkpath(m_pro));
    QVERIFY(QFile::copy(kTemplate, m_root + QStringLiteral("/FORM/form.pro")));
    QVERIFY(MakeWorkbook(m_root + QStringLiteral("/LIB/lib_v3p4.xlsx"), true));
    QVERIFY(MakeWorkbook(m_root + QStringLiteral("/LIB/breaker_v3p4.xlsx"), true));
    QVERIFY(MakeWorkbook(m_root + QStringLiteral("/FORM/form.xlsx"), true));
    // The tests read and write "ORVA.ini" by a relative path, so the case folder becomes the
    // current folder before that file is written.
    QVERIFY(QDir::setCurrent(caseDir));
    QVERIFY(WriteFile(QStringLiteral("ORVA.ini"), "[SYSTEM]\nPath=" + m_root.toUtf8() + "\n"));

    // Installed before InitInstance so that any start-up dialog is recorded; the check below
    // requires that start-up says nothing.
    m_prompt = RecordingPrompt::Install();
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    QVERIFY(m_prompt->messages.isEmpty());
    MainFrame()->show();
}

// Two tests call ExitInstance themselves, so here it can run a second time on an application
// already exited.
void TestStartScreen::cleanup()
{
    ExitInstance();
    ReleaseSingleInstanceLock();
}

void TestStartScreen::click(int id)
{
    QPushButton* button = start()->Control<QPushButton>(id);
    QVERIFY2(button, qPrintable(QString::number(id)));
    button->click();
}

// Makes PRO/number/number.pro from the template with ProjectNumber written in, plus one workbook
// per suffix named number+suffix; for "A1" and {"_10.xlsx", "_40.xlsx"} that gives A1.pro,
// A1_10.xlsx and A1_40.xlsx. Returns an empty string if the number can't be written.
QString TestStartScreen::makeProject(const QString& number, const QStringList& suffixes, bool protect)
{
    const QString folder = m_pro + QLatin1Char('/') + number;
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + number + QStringLiteral(".pro");
    QFile::copy(kTemplate, path);
    // QFile::copy keeps the source's permissions, so the copy is given owner write before the
    // number is written into it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    if (!WriteProfileString(path, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectNumber"), number))
        return QString();
    // Project workbooks are not libraries; only the "_10.xlsx" one gets the MCC panel's voltage.
    for (const QString& suffix : suffixes)
        MakeWorkbook(folder + QLatin1Char('/') + number + suffix, protect, false,
                     suffix == QLatin1String("_10.xlsx"));
    return path;
}

void TestStartScreen::layout()
{
    // Positions are given in dialog units and converted by the screen's own units, so the expected
    // rectangles follow the same scaling as the screen.
    const DialogUnits& du = start()->Units();
    struct Expected
    {
        int id;
        const char* caption;
        QRect rect;
        bool visible;
    };
    const Expected buttons[] = {
        {1005, "프로젝트\n새로만들기", du.Rect(12, 7, 50, 27), true},
        {1002, "프로젝트\n불러오기", du.Rect(12, 41, 50, 27), true},
        {1007, "프로젝트\n삭제하기", du.Rect(12, 75, 50, 27), true},
        {1010, "프로젝트\n복사하기", du.Rect(12, 110, 50, 27), true},
        {1000, "시작하기", du.Rect(12, 145, 50, 27), true},
        {1001, "라이브러리", du.Rect(12, 180, 50, 27), true},
        {1003, "도움말", du.Rect(12, 377, 50, 14), false},
        {1006, "업데이트", du.Rect(12, 395, 50, 14), false},
        {1009, "공지사항", du.Rect(12, 430, 50, 27), true},
        {1004, "소통 게시판", du.Rect(12, 465, 50, 27), true},
    };
    // Each button's caption, geometry and visibility, including the two that are laid out but
    // hidden.
    for (const Expected& e : buttons) {
        auto* b = start()->Control<QPushButton>(e.id);
        QVERIFY2(b, qPrintable(QString::number(e.id)));
        QCOMPARE(b->text(), QString::fromUtf8(e.caption));
        QCOMPARE(b->geometry(), e.rect);
        QCOMPARE(b->isVisible(), e.visible);
    }
    auto* picture = start()->Control<QLabel>(1262);
    QVERIFY(picture);
    QCOMPARE(picture->geometry(), du.Rect(68, 7, 871, 447));
    QVERIFY(!picture->pixmap().isNull());

    // The hidden help and update buttons still answer.
    click(1006);
    // The hidden update button still shows its message when pressed.
    QCOMPARE(m_prompt->messages.value(0), QStringLiteral("게시판을 이용하세요.!!!"));

    // For a look by eye.
    QVERIFY(start()->grab().save(ShotsDir() + QStringLiteral("/sevrin-startscreen.png")));
}

void TestStartScreen::newProjectWithPickerCancelled()
{
    // Answers are queued before the click; the prompt hands them out in order to the dialogs the
    // button opens.
    m_prompt->inputAnswers.push_back(QStringLiteral("P100"));
    m_prompt->pickFolderAnswers.push_back(QString());  // cancelled: the default place
    click(1005);

    const QString project = m_pro + QStringLiteral("/P100/P100.pro");
    QVERIFY(m_prompt->messages.isEmpty());
    // Only one text input was asked for: the project number.
    QCOMPARE(m_prompt->inputLabels, QStringList{QStringLiteral("프로젝트 넘버")});
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P100")), QStringList{QStringLiteral("P100.pro")});
    // The template's content, with the number written in.
    QByteArray expected = ReadFile(kTemplate);
    // The new file is the template byte for byte, except that the empty ProjectNumber line is
    // filled in.
    expected.replace("\nProjectNumber=\n", "\nProjectNumber=P100\n");
    QCOMPARE(ReadFile(project), expected);

    // The new project became current and was remembered as lastPro in ORVA.ini.
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, project);
    QCOMPARE(GetProfileString(QStringLiteral("ORVA.ini"), QStringLiteral("SYSTEM"), QStringLiteral("lastPro")), project);
    // The project screen is shown and has loaded the new project.
    QCOMPARE(theApp.CurrentScreen, Screen::Project);
    // The project screen's load ran: the number and the template's fault-current entry are in
    // theApp's blocks.
    QCOMPARE(theApp.ProjectLoaded, 1);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectNumber, QStringLiteral("P100"));
    QCOMPARE(theApp.FaultCurrentBlock.UtilityInput[1], QStringLiteral("00 S/S"));
    QVERIFY(MainFrame()->windowTitle().endsWith(QStringLiteral("프로젝트 명:P100")));
}

void TestStartScreen::newProjectInPickedFolderNeverOverwrites()
{
    // A folder unique to this case, outside PRO.
    const QString picked = m_tmp.filePath(QStringLiteral("picked%1").arg(m_case));
    QVERIFY(QDir().mkpath(picked));
    m_prompt->inputAnswers.push_back(QStringLiteral("가동 2호기"));
    m_prompt->pickFolderAnswers.push_back(picked);
    click(1005);
    // The project goes in picked/number/number.pro, with the number's space and Hangul kept as
    // typed.
    const QString project = picked + QStringLiteral("/가동 2호기/가동 2호기.pro");
    QVERIFY(QFile::exists(project));
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, project);

    // The engineer's work in it, then "new" with the same number in the same place.
    QVERIFY(WriteProfileString(project, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectName"),
                               QStringLiteral("client work")));
    // The file as it stands after the engineer's edit, to show that the second "new" leaves it
    // alone.
    const QByteArray before = ReadFile(project);
    // Back on the start screen with ProjectLoaded set to 1, so the last check shows that the
    // refused "new" made nothing current.
    SwitchView(Screen::Start);
    theApp.ProjectLoaded = 1;
    m_prompt->inputAnswers.push_back(QStringLiteral("가동 2호기"));
    m_prompt->pickFolderAnswers.push_back(picked);
    click(1005);
    QCOMPARE(m_prompt->messages.size(), 1);
    // The message starts with the path of the project that already exists.
    QVERIFY(m_prompt->messages[0].startsWith(QStringLiteral("같은 이름의 프로젝트가 이미 있습니다.\n") + project));
    QCOMPARE(ReadFile(project), before);
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
    QCOMPARE(theApp.ProjectLoaded, 1);  // nothing was made current
}

void TestStartScreen::badProjectNumbersAreRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "프로젝트 넘버를 입력하세요.";
    QTest::newRow("climbs out") << "../x" << "프로젝트 넘버로 쓸 수 없는 이름입니다.\n../x\n";
    QTest::newRow("backslash") << "a\\b" << "프로젝트 넘버로 쓸 수 없는 이름입니다.\na\\b\n";
    // 80 Hangul syllables are 240 bytes; the report's name adds 17 ("_MMdd_HHmmss.xlsx").
    const QString longNumber(80, QChar(0xD55C));
    // 80 Hangul syllables are 240 bytes in UTF-8; with the report's 17 bytes that is 257, and the
    // message names 238, which is 255 less those 17.
    QTest::newRow("too long for its files") << longNumber
                                            << QStringLiteral("프로젝트 넘버가 너무 깁니다.\n") + longNumber +
                                                   QStringLiteral("\n프로젝트와 보고서의 파일 이름이 되므로 238바이트");
}

void TestStartScreen::badProjectNumbersAreRefused()
{
    QFETCH(QString, number);
    QFETCH(QString, message);
    // Whatever was current before the click must still be current after the refusal.
    const QString lastPro = theApp.ProjectPathTable.CurrentProjectPath;
    m_prompt->inputAnswers.push_back(number);
    click(1005);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].startsWith(message), qPrintable(m_prompt->messages[0]));
    // Nothing is made in PRO.
    QVERIFY(QDir(m_pro).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The program folder still holds just LIB, FORM and PRO: nothing was made beside them either.
    QVERIFY(QDir(m_root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 3);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, lastPro);
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
}

void TestStartScreen::copyTakesTheProjectsWorkbooks()
{
    const QString source = makeProject(QStringLiteral("A1"), {QStringLiteral("_10.xlsx"), QStringLiteral("_40.xlsx")});
    QVERIFY(WriteProfileString(source, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectName"),
                               QStringLiteral("물류센터")));
    // First the project to copy, then the new number.
    m_prompt->openFileAnswers.push_back(source);
    m_prompt->inputAnswers.push_back(QStringLiteral("B2"));
    click(1010);

    QVERIFY(m_prompt->messages.isEmpty());
    // The open dialog was asked with PRO as its folder and a filter for .pro files, recorded as
    // folder and filter joined by "|".
    QCOMPARE(m_prompt->openFileRequests.value(0), m_pro + QStringLiteral("/|Project files (*.pro)"));
    const QString target = m_pro + QStringLiteral("/B2/B2.pro");
    // The workbooks come along, renamed with the new number.
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/B2")), (QStringList{"B2.pro", "B2_10.xlsx", "B2_40.xlsx"}));
    // Their content is copied byte for byte.
    QCOMPARE(ReadFile(m_pro + QStringLiteral("/B2/B2_40.xlsx")), ReadFile(m_pro + QStringLiteral("/A1/A1_40.xlsx")));
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, target);
    QCOMPARE(theApp.CurrentScreen, Screen::Project);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectNumber, QStringLiteral("B2"));
    // The project name is carried over from the source; only the number is new.
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectName, QStringLiteral("물류센터"));
    // The source is untouched.
    QCOMPARE(GetProfileString(source, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectNumber")),
             QStringLiteral("A1"));
}

void TestStartScreen::copyOntoItselfCopiesNothing()
{
    const QString source = makeProject(QStringLiteral("P100"), {QStringLiteral("_10.xlsx")});
    const QByteArray before = ReadFile(source);
    m_prompt->openFileAnswers.push_back(source);
    m_prompt->inputAnswers.push_back(QStringLiteral("p100"));  // same project, other letter case
    click(1010);
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("원본과 동일한 프로젝트 파일을 선택하였습니다.\n새로운 프로젝트를 선택해야 합니다.")});
    // Still only the source's folder: no second folder for "p100".
    QCOMPARE(QDir(m_pro).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("P100")});
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P100")), (QStringList{"P100.pro", "P100_10.xlsx"}));
    // The source file is byte for byte as it was.
    QCOMPARE(ReadFile(source), before);
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
}

void TestStartScreen::refusedNewProjectSaysItsCause_data()
{
    QTest::addColumn<bool>("copy");   // the project screen's copy of a project, else its new one
    QTest::addColumn<int>("limit");   // the file-size limit in bytes; -1: the source's size
    // Three rows for each kind, six in all.
    for (const bool copy : {false, true}) {
        const char* what = copy ? "copy" : "new";
        QTest::addRow("%s, every write refused", what) << copy << 0;
        // `ulimit -f 2`: the first 2,048 bytes of the copy written, the next write refused.
        QTest::addRow("%s, refused part-way", what) << copy << 2048;
        // The copy whole, the file with its number (a few bytes longer) refused.
        QTest::addRow("%s, its number refused", what) << copy << -1;
    }
}

// A new or copied project whose file the disk refuses says why, in the one text both project
// screens use, and leaves neither a file nor its folder behind.
void TestStartScreen::refusedNewProjectSaysItsCause()
{
    QFETCH(bool, copy);
    QFETCH(int, limit);
    const QString form = m_root + QStringLiteral("/FORM/form.pro");
    // The copy starts from a project A1; "new" starts from this case's own template.
    const QString source = copy ? makeProject(QStringLiteral("A1"), {QStringLiteral("_10.xlsx")}) : form;
    QVERIFY(!source.isEmpty());
    // The source must exceed 2,048 bytes so that the 2,048-byte limit really stops the write
    // part-way.
    QVERIFY(QFileInfo(source).size() > 2048);
    if (copy)
        m_prompt->openFileAnswers.push_back(source);
    m_prompt->inputAnswers.push_back(QStringLiteral("NP3"));
    // The picker cancelled puts the new project in the default place, PRO/NP3.
    if (!copy)
        m_prompt->pickFolderAnswers.push_back(QString());
    {
        // Scoped to this block so that the limit ends before the checks read and list files; a
        // limit of -1 becomes the source's size.
        FileWritesRefused refused(limit < 0 ? QFileInfo(source).size() : limit);
        click(copy ? 1010 : 1005);
    }
    const QString target = m_pro + QStringLiteral("/NP3/NP3.pro");
    // The same text for every row: %1 is filled with the target both times it appears, %2 with the
    // source.
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("프로젝트 파일을 만들지 못했습니다.\n%1\n원본: %2\n원인: 파일 크기 제한에 걸렸습니다: %1\n"
                                        "이번 저장으로 바뀐 파일은 없습니다.")
                             .arg(target, source)});
    // The folder made for the project is removed as well as its file.
    QVERIFY(!QFileInfo::exists(m_pro + QStringLiteral("/NP3")));
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
}

void TestStartScreen::deleteProject()
{
    // Every workbook suffix a project can have, to show that delete takes them all.
    const QStringList all = ProjectWorkbookSuffixes();
    const QString project = makeProject(QStringLiteral("P7"), all);
    // The .pro file and one workbook per suffix.
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P7")).size(), 14);
    // Made current directly, without a load.
    theApp.ProjectPathTable.CurrentProjectPath = project;

    // Declined first: nothing is removed and the project stays current.
    m_prompt->confirmAnswers.push_back(false);
    click(1007);
    QCOMPARE(m_prompt->confirmTexts, QStringList{QStringLiteral("현재 프로젝트을 삭제합니다.")});
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P7")).size(), 14);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, project);
    QVERIFY(m_prompt->messages.isEmpty());

    // Confirmed: the project's folder goes, PRO itself stays, and nothing is current.
    m_prompt->confirmAnswers.push_back(true);
    click(1007);
    QCOMPARE(m_prompt->messages, QStringList{kDeleted});
    QCOMPARE(m_prompt->messageIcons, QList<Prompt::Icon>{Prompt::Icon::Information});
    QVERIFY(!QFileInfo::exists(m_pro + QStringLiteral("/P7")));
    QVERIFY(QFileInfo(m_pro).isDir());
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, QString());

    // Nothing current now: "시작하기" names no file and the project screen stays closed.
    click(1000);
    // The second message, after the deletion notice.
    QCOMPARE(m_prompt->messages.value(1), QStringLiteral("지정된 프로젝트 파일이 없습니다.\n"));
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
}

void TestStartScreen::deleteWithoutProject()
{
    // Nothing current: the project's name and number are empty.
    theApp.ProjectPathTable.CurrentProjectPath.clear();
    // A stray file named as an empty number's workbook would be, in the current folder, must
    // survive a delete that has no project to delete.
    QVERIFY(WriteFile(m_root + QStringLiteral("/_10.xlsx"), "not a project"));
    QVERIFY(QDir::setCurrent(m_root));
    click(1007);
    QCOMPARE(m_prompt->messages, QStringList{kNoProject});
    QVERIFY(m_prompt->confirmTexts.isEmpty());  // nothing to confirm
    QVERIFY(QFile::exists(m_root + QStringLiteral("/_10.xlsx")));
    QVERIFY(QFile::exists(m_root + QStringLiteral("/FORM/form.pro")));
}

void TestStartScreen::openProjectUnprotectsAndExitProtects()
{
    // The project's workbooks are made protected, like the library ones from init.
    const QString project = makeProject(QStringLiteral("P5"), {QStringLiteral("_10.xlsx"), QStringLiteral("_40.xlsx"),
                                                                QStringLiteral("_852.xlsx")}, true);
    // The project's three workbooks, then the program's library and form workbooks: the load
    // unprotects all six and exit protects them again.
    const QStringList workbooks{m_pro + QStringLiteral("/P5/P5_10.xlsx"), m_pro + QStringLiteral("/P5/P5_40.xlsx"),
                                m_pro + QStringLiteral("/P5/P5_852.xlsx"), m_root + QStringLiteral("/LIB/lib_v3p4.xlsx"),
                                m_root + QStringLiteral("/LIB/breaker_v3p4.xlsx"), m_root + QStringLiteral("/FORM/form.xlsx")};
    // All six are protected before the open.
    QCOMPARE(SheetProtection(workbooks), QStringList(workbooks.size(), QStringLiteral("True")));

    m_prompt->openFileAnswers.push_back(project);
    click(1002);
    QVERIFY(m_prompt->messages.isEmpty());
    QCOMPARE(theApp.CurrentScreen, Screen::Project);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectNumber, QStringLiteral("P5"));
    QCOMPARE(SheetProtection(workbooks), QStringList(workbooks.size(), QStringLiteral("False")));
    // Opening adds no file to the project's folder.
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P5")), (QStringList{"P5.pro", "P5_10.xlsx", "P5_40.xlsx", "P5_852.xlsx"}));

    // Exit turns protection back on, adds no file and keeps the project as lastPro.
    ExitInstance();
    QCOMPARE(SheetProtection(workbooks), QStringList(workbooks.size(), QStringLiteral("True")));
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/P5")), (QStringList{"P5.pro", "P5_10.xlsx", "P5_40.xlsx", "P5_852.xlsx"}));
    QCOMPARE(GetProfileString(QStringLiteral("ORVA.ini"), QStringLiteral("SYSTEM"), QStringLiteral("lastPro")), project);
}

void TestStartScreen::transformerSettingsThroughTheScreen()
{
    const QString project = makeProject(QStringLiteral("T1"), {});
    // The stored section enables the second transformer at 750; the third has a capacity of 2000
    // but stays disabled.
    QVERIFY(WriteProfileStrings(project, QStringLiteral("Transformer_Sizing"),
                                {{QStringLiteral("TR_2_ENAB"), QStringLiteral("1")},
                                 {QStringLiteral("TR_2_EDIT"), QStringLiteral("750")},
                                 {QStringLiteral("TR_3_EDIT"), QStringLiteral("2000")}}));
    CTransformerScreen* tr = TheScreen<CTransformerScreen>();
    QVERIFY(tr);
    // Text typed before the load, to show that the load replaces it.
    tr->CapacityEdit(3)->setText(QStringLiteral("300"));
    m_prompt->openFileAnswers.push_back(project);
    click(1002);

    // 1743 and 1036 go with the second transformer, 1744 and 1037 with the third.
    QVERIFY(tr->Control<QCheckBox>(1743)->isChecked());
    QVERIFY(tr->Control<QLineEdit>(1036)->isEnabled());
    QCOMPARE(tr->Control<QLineEdit>(1036)->text(), QStringLiteral("750"));
    QVERIFY(!tr->Control<QCheckBox>(1744)->isChecked());
    QVERIFY(!tr->Control<QLineEdit>(1037)->isEnabled());
    // The previous text is gone: the edit shows the project's stored capacity.
    QCOMPARE(tr->Control<QLineEdit>(1037)->text(), QStringLiteral("2000"));

    // A click on a transformer box stores the section at once.
    tr->Control<QCheckBox>(1742)->click();
    // 1742 and 1035 go with the first transformer.
    QVERIFY(tr->Control<QLineEdit>(1035)->isEnabled());
    const QString s = QStringLiteral("Transformer_Sizing");
    // The whole section is written, including the entries the click didn't change.
    QCOMPARE(GetProfileString(project, s, QStringLiteral("TR_1_ENAB")), QStringLiteral("1"));
    QCOMPARE(GetProfileString(project, s, QStringLiteral("TR_2_EDIT")), QStringLiteral("750"));
    QCOMPARE(GetProfileString(project, s, QStringLiteral("TR_3_EDIT")), QStringLiteral("2000"));
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestStartScreen::notAProjectIsNeverOpened_data()
{
    QTest::addColumn<QByteArray>("file");
    // One row per entry of NotProjectFiles, named by its key.
    for (const auto& [name, bytes] : NotProjectFiles())
        QTest::newRow(name) << bytes;
}

void TestStartScreen::notAProjectIsNeverOpened()
{
    QFETCH(QByteArray, file);
    const QString junk = m_pro + QStringLiteral("/X/X.pro");
    QVERIFY(QDir().mkpath(m_pro + QStringLiteral("/X")));
    QVERIFY(WriteFile(junk, file));
    // ORVA.ini's bytes, to show that the refused open writes no lastPro.
    const QByteArray ini = ReadFile(QStringLiteral("ORVA.ini"));
    const QString refused = QStringLiteral("프로젝트 파일이 아닙니다.\n") + junk;

    // Open: refused before it becomes the current project or "lastPro".
    m_prompt->openFileAnswers.push_back(junk);
    click(1002);
    QCOMPARE(m_prompt->messages, QStringList{refused});
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, QString());
    QCOMPARE(ReadFile(QStringLiteral("ORVA.ini")), ini);

    // Copy: refused before the number is asked; nothing is made.
    m_prompt->openFileAnswers.push_back(junk);
    click(1010);
    QCOMPARE(m_prompt->messages, (QStringList{refused, refused}));
    QVERIFY(m_prompt->inputLabels.isEmpty());
    // Only the folder of the refused file: the copy made no other.
    QCOMPARE(QDir(m_pro).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("X")});

    // "lastPro" naming it at start-up: "시작하기" says so and stays; it is no longer current,
    // so the exit road writes nothing of it.
    ExitInstance();
    // After an exit, ORVA.ini names the junk file as lastPro, and the application is started again
    // on it.
    QVERIFY(WriteFile(QStringLiteral("ORVA.ini"),
                      "[SYSTEM]\nPath=" + m_root.toUtf8() + "\nlastPro=" + junk.toUtf8() + "\n"));
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    MainFrame()->show();
    // Start-up takes lastPro as current without reading it; only "시작하기" refuses it.
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, junk);
    click(1000);
    // The third refusal, with the same text.
    QCOMPARE(m_prompt->messages, (QStringList{refused, refused, refused}));
    QCOMPARE(theApp.CurrentScreen, Screen::Start);
    QCOMPARE(theApp.ProjectLoaded, 0);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, QString());
    // Exited here; cleanup exits again afterwards.
    ExitInstance();

    // None of the refusals changed or moved the file.
    QCOMPARE(ReadFile(junk), file);
    QCOMPARE(FilesIn(m_pro + QStringLiteral("/X")), QStringList{QStringLiteral("X.pro")});
}

void TestStartScreen::refusedOpenKeepsTheCurrentProject()
{
    // The project screen's own open (a handler kept without a button on screen): a refused
    // file leaves the open project current, and the next save goes there.
    const QString project = makeProject(QStringLiteral("P8"), {});
    // A non-project file in the open project's own folder.
    const QString junk = m_pro + QStringLiteral("/P8/notes.pro");
    QVERIFY(WriteFile(junk, "meeting notes, not a project\n"));
    m_prompt->openFileAnswers.push_back(project);
    click(1002);
    QCOMPARE(theApp.CurrentScreen, Screen::Project);
    CFormView* screen = theApp.ScreenView(Screen::Project);

    m_prompt->openFileAnswers.push_back(junk);
    // 1029 is the project screen's open button.
    screen->Control<QPushButton>(1029)->click();
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로젝트 파일이 아닙니다.\n") + junk});
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, project);
    QCOMPARE(theApp.ProjectIntroduceBlock.ProjectNumber, QStringLiteral("P8"));

    // 1027 is the project name edit and 1025 the save button; the save writes to the project that
    // stayed current.
    screen->Control<QLineEdit>(1027)->setText(QStringLiteral("물류센터"));
    screen->Control<QPushButton>(1025)->click();
    // The second message, after the refusal.
    QCOMPARE(m_prompt->messages.value(1), QStringLiteral("프로젝트 내용을 저장 하였습니다."));
    QCOMPARE(m_prompt->messageIcons.value(1), Prompt::Icon::Information);
    QCOMPARE(GetProfileString(project, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectName")),
             QStringLiteral("물류센터"));
    QCOMPARE(ReadFile(junk), QByteArray("meeting notes, not a project\n"));
}

void TestStartScreen::noticeAndBoard_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("opened");  // notice, then board
    QTest::addColumn<int>("messages");
    // Without a server both buttons say so instead of doing nothing.
    QTest::newRow("no server") << QString() << QStringList() << 2;
    QTest::newRow("blank server") << QStringLiteral("   ") << QStringList() << 2;
    // The trailing slash of the host goes, and the port is added before each path.
    QTest::newRow("server")
        << QStringLiteral("https://srv.example/")
        << QStringList{"https://srv.example:9300/nboard/", "https://srv.example:9300/board/"} << 0;
}

void TestStartScreen::noticeAndBoard()
{
    QFETCH(QString, host);
    QFETCH(QStringList, opened);
    QFETCH(int, messages);
    // Trimmed, so the blank row reaches the buttons as an empty host.
    theApp.ServerSettings.ServerHost = host.trimmed();
    theApp.ServerSettings.ServerPort = 9300;
    click(1009);
    click(1004);
    QCOMPARE(m_prompt->openedWithDefault, opened);
    const QString noServer = QStringLiteral("서버가 설정되어 있지 않아 열 수 없습니다.\n"
                                            "ORVA.ini의 [SYSTEM] 항목 ServerHost에 서버 주소를 지정하세요.");
    // As many copies of the no-server text as the row expects, none when a server is set.
    QCOMPARE(m_prompt->messages, QStringList(messages, noServer));
    if (messages)
        QCOMPARE(m_prompt->messageIcons.value(0), Prompt::Icon::Information);
    // The host lives on theApp, so it is cleared here rather than left set.
    theApp.ServerSettings.ServerHost.clear();
}

QTEST_MAIN(TestStartScreen)
#include "tst_startscreen.moc"
