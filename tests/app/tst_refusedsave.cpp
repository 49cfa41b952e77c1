// The whole program started offscreen over the shipped reference workbooks: 예 to the question
// about unsaved edits (closing the program, a new, opened or copied project, another
// transformer) runs what the screen's "저장하기" runs, checks included. A field "저장하기"
// refuses is refused there too with the same message; nothing is written (the project folder's
// files keep their bytes, no project is made), the program stays where it was and the typed
// text stays in its field.
#include "app/core/projectfolder.h"
#include "app/core/sevrin.h"
#include "app/gui/formview.h"
#include "app/gui/mainfrm.h"
#include "app/gui/sevrinapp.h"
#include "common/programcopy.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "grounding/groundingfixture.h"
#include "grounding/groundingscreenfixture.h"
#include "grounding/gui/groundconductorpage.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/transformerscreen.h"
#include "platform/profile.h"
#include "platform/singleinstance.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const QString kQuestionStart = QStringLiteral("저장하지 않은 변경 내용이 있습니다.");
const QString kGrounding = QStringLiteral("Grounding_Design");

QString Question(const QString& names)
{
    return QStringLiteral("저장하지 않은 변경 내용이 있습니다.\n(%1)\n\n저장하시겠습니까?").arg(names);
}

QString Positive(const QString& field)
{
    return field + QStringLiteral(" 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.");
}

QString NonNegative(const QString& field)
{
    return field + QStringLiteral(" 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.");
}

// How the question is reached.
enum class Road { Close, Open, New, Copy };

}  // namespace

Q_DECLARE_METATYPE(Road)

class TestRefusedSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void yesRefusesWhatSaveRefuses_data();
    void yesRefusesWhatSaveRefuses();
    void transformerSwitchRefusesWhatSaveRefuses_data();
    void transformerSwitchRefusesWhatSaveRefuses();
    void yesSavesAnAcceptedField();
    void everyScreenThatWouldWriteSaves_data();
    void everyScreenThatWouldWriteSaves();
    void projectSaveRefusesWhatSaveRefuses_data();
    void projectSaveRefusesWhatSaveRefuses();
    void projectSaveWritesWhatTheScreenShows();
    void faultPageRunRefusesWhatCalculateRefuses();
    void reenteredGroundingAsksNothing();

private:
    static CFormView* View(Screen screen) { return theApp.ScreenView(screen); }
    static SectionEditor* Editor(Screen screen) { return SectionEditorOf(View(screen)); }
    QLineEdit* Field(Screen screen, int id) const
    {
        return View(screen)->findChild<QLineEdit*>(QString::number(id));
    }
    QString MakeProject(const QString& number);
    void Open(const QString& project);
    // Asks the question the way `road` does; true when the program went on (closed, or another
    // project is the current one).
    bool Ask(Road road);

    QTemporaryDir m_tmp;
    QString m_root;
    QString m_a, m_b;
    RecordingPrompt* m_prompt = nullptr;
};

QString TestRefusedSave::MakeProject(const QString& number)
{
    const QString target = m_root + QStringLiteral("/PRO/") + number + QLatin1Char('/') + number +
                           QStringLiteral(".pro");
    const ProjectCreateResult made =
        CreateProjectFrom(m_root + QStringLiteral("/FORM/form.pro"), target, number, false);
    return made.status == ProjectCreateStatus::Ok ? target : QString();
}

void TestRefusedSave::Open(const QString& project)
{
    SwitchView(Screen::Start);
    m_prompt->openFileAnswers.push_back(project);
    View(Screen::Start)->Control<QPushButton>(1002)->click();
}

bool TestRefusedSave::Ask(Road road)
{
    switch (road) {
    case Road::Close:
        return MainFrame()->close();
    case Road::Open:
        Open(m_b);
        break;
    case Road::New:
        SwitchView(Screen::Start);
        m_prompt->inputAnswers.push_back(QStringLiteral("N1"));
        View(Screen::Start)->Control<QPushButton>(1005)->click();
        break;
    case Road::Copy:
        SwitchView(Screen::Start);
        m_prompt->openFileAnswers.push_back(m_a);
        m_prompt->inputAnswers.push_back(QStringLiteral("C1"));
        View(Screen::Start)->Control<QPushButton>(1010)->click();
        break;
    }
    return theApp.ProjectPathTable.CurrentProjectPath != m_a;
}

void TestRefusedSave::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_root = m_tmp.filePath(QStringLiteral("program"));
    QVERIFY(StartInProgramCopy(m_tmp.path(), m_root));
    m_a = MakeProject(QStringLiteral("A"));
    m_b = MakeProject(QStringLiteral("B"));
    QVERIFY(!m_a.isEmpty() && !m_b.isEmpty());

    m_prompt = RecordingPrompt::Install();
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    MainFrame()->show();
    Open(m_a);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_a);

    // A's grounding design: the worked example of the grounding tests (I = 3.18 kA), saved.
    auto* grounding = static_cast<CGroundingScreen*>(View(Screen::Grounding));
    SwitchView(Screen::Grounding);
    CSevrinApp::GroundingDesignBlockT example;
    SetWorkedExampleInputs(example);
    TypeGroundingInputs(*grounding, example, grounding->ConductorPage()->FinalSizeCombo()->currentIndex());
    // Entering the screen computes and picks the final conductor size from the inputs.
    SwitchView(Screen::Project);
    SwitchView(Screen::Grounding);
    m_prompt->messages.clear();
    grounding->Control<QPushButton>(1057)->click();
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("설계조건을 저장 하였습니다.")});
    QCOMPARE(GetProfileString(m_a, kGrounding, QStringLiteral("IDC_PRO_9_9_EDIT1")), QStringLiteral("3.18"));
    // A's transformer workbook with its five sheets, so that a store into it would show.
    QVERIFY(theApp.ReadTransformerSheet(0));
    QVERIFY(QFile::exists(theApp.CompanionPath(CSevrinApp::TransformerWorkbook)));
    Open(m_a);
    for (Screen screen : {Screen::Grounding, Screen::FaultCurrent, Screen::Transformer, Screen::Project})
        SwitchView(screen);
    QCOMPARE(Field(Screen::Grounding, 1461)->text(), QStringLiteral("3.18"));
}

void TestRefusedSave::cleanupTestCase()
{
    ExitInstance();
    ReleaseSingleInstanceLock();
}

void TestRefusedSave::init()
{
    m_prompt->messages.clear();
    m_prompt->messageAnswers.clear();
    m_prompt->openFileAnswers.clear();
    m_prompt->inputAnswers.clear();
    if (!MainFrame()->isVisible())
        MainFrame()->show();
    if (theApp.ProjectPathTable.CurrentProjectPath != m_a) {
        m_prompt->messageAnswers.push_back(Prompt::Answer::No);
        Open(m_a);
        m_prompt->messages.clear();
        m_prompt->messageAnswers.clear();
    }
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_a);
    for (Screen s : {Screen::Project, Screen::Transformer, Screen::FaultCurrent, Screen::Grounding})
        QVERIFY2(!Editor(s)->HasUnsavedEdits(), qPrintable(Editor(s)->UnsavedEditsName()));
}

// A row: the screen, its field, the text typed there, its "저장하기" (which refuses it with
// the message the row gives) and the road to the question. With "header", the project name is
// changed as well: the project screen, asked about first, accepts and must not be stored
// either, since every check runs before the first store.
void TestRefusedSave::yesRefusesWhatSaveRefuses_data()
{
    QTest::addColumn<Road>("road");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("saveButton");
    QTest::addColumn<QString>("name");  // the screen in the question
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("header");

    const QString current = Positive(QStringLiteral("I : 고장전류 실효값"));
    const QString r1 = NonNegative(QStringLiteral("계통 정상분 %R"));
    const QString secondary = Positive(QStringLiteral("2차 전압"));
    const int g = int(Screen::Grounding), f = int(Screen::FaultCurrent), t = int(Screen::Transformer);
    QTest::newRow("close, 접지 I") << Road::Close << g << 1461 << "5.1a" << 1057 << "접지" << current << false;
    QTest::newRow("close, 접지 tC") << Road::Close << g << 1462 << "0" << 1057 << "접지"
                                    << Positive(QStringLiteral("tC : 통전 시간")) << false;
    QTest::newRow("close, 고장전류 %R1") << Road::Close << f << 1641 << "0.5a" << 1061 << "고장전류" << r1 << false;
    QTest::newRow("close, 고장전류 Cmax") << Road::Close << f << 1672 << "-1.1" << 1061 << "고장전류"
                                          << Positive(QStringLiteral("Cmax(최대전압계수)")) << false;
    QTest::newRow("close, 변압기 2차 전압") << Road::Close << t << 1603 << "0.38kV" << 1057 << "변압기용량"
                                            << secondary << false;
    QTest::newRow("close, 접지 I and the header") << Road::Close << g << 1461 << "5.1a" << 1057
                                                  << "프로젝트, 접지" << current << true;
    QTest::newRow("open, 접지 I") << Road::Open << g << 1461 << "5.1a" << 1057 << "접지" << current << false;
    QTest::newRow("open, 고장전류 %R1 and the header") << Road::Open << f << 1641 << "0.5a" << 1061
                                                       << "프로젝트, 고장전류" << r1 << true;
    QTest::newRow("new, 변압기 2차 전압") << Road::New << t << 1603 << "abc" << 1057 << "변압기용량"
                                          << secondary << false;
    // The project screen's own save checks no transformer field: only the checks of every
    // screen run before the first store keep the header out of the file.
    QTest::newRow("close, 변압기 2차 전압 and the header") << Road::Close << t << 1603 << "0.38kV" << 1057
                                                         << "프로젝트, 변압기용량" << secondary << true;
    QTest::newRow("open, 변압기 2차 전압 and the header") << Road::Open << t << 1603 << "-0.4" << 1057
                                                        << "프로젝트, 변압기용량" << secondary << true;
    QTest::newRow("copy, 접지 I") << Road::Copy << g << 1461 << "nan" << 1057 << "접지" << current << false;
}

void TestRefusedSave::yesRefusesWhatSaveRefuses()
{
    QFETCH(Road, road);
    QFETCH(int, screen);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, saveButton);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QFETCH(bool, header);

    const auto which = Screen(screen);
    SwitchView(which);
    QLineEdit* edit = Field(which, field);
    QVERIFY(edit);
    const QString stored = edit->text();
    QLineEdit* projectName = Field(Screen::Project, 1027);
    const QString storedName = projectName->text();
    const QMap<QString, QByteArray> before = FolderSnapshot(m_root + QStringLiteral("/PRO"));
    edit->setText(typed);
    if (header)
        projectName->setText(QStringLiteral("A 변경"));

    // "저장하기" refuses the text.
    View(which)->Control<QPushButton>(saveButton)->click();
    QCOMPARE(m_prompt->messages, QStringList{refusal});
    QVERIFY(ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO"))).isEmpty());

    // 예 to the question refuses it the same way, and nothing moves.
    m_prompt->messages.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::Yes);
    QVERIFY(!Ask(road));
    QCOMPARE(m_prompt->messages, (QStringList{Question(name), refusal}));
    QVERIFY(MainFrame()->isVisible());
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_a);
    QCOMPARE(theApp.ProjectLoaded, 1);
    const QStringList changed = ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO")));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    QCOMPARE(edit->text(), typed);
    QCOMPARE(projectName->text(), header ? QStringLiteral("A 변경") : storedName);
    QVERIFY(Editor(which)->HasUnsavedEdits());

    // Put back as stored: nothing is left to ask about.
    edit->setText(stored);
    projectName->setText(storedName);
    m_prompt->messages.clear();
    for (Screen s : {which, Screen::Project})
        QVERIFY(!Editor(s)->HasUnsavedEdits());
}

// The transformer page asks before it shows another transformer; 예 there runs the page's
// checks as "저장하기" does: TR-1 stays, with the typed text, and its sheet and the project file
// keep their bytes.
void TestRefusedSave::transformerSwitchRefusesWhatSaveRefuses_data()
{
    QTest::addColumn<int>("control");  // the TR-2 button or "다음"
    QTest::addColumn<bool>("motor");   // the largest-motor option turned on first
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");

    const QString secondary = Positive(QStringLiteral("2차 전압"));
    QTest::newRow("TR-2, 2차 전압") << 1702 << false << 1603 << "0.4a" << secondary;
    QTest::newRow("다음, 2차 전압 0") << 1106 << false << 1603 << "0" << secondary;
    // Motor inputs: cosθm is record field 7, edit 1609 + 7 - 4; %Z is field 10.
    QTest::newRow("TR-2, cosθm") << 1702 << true << 1612 << "0.8a" << Positive(QStringLiteral("전동기 운전 시 역률(cosθm)"));
    QTest::newRow("다음, %Z") << 1106 << true << 1615 << "-6" << Positive(QStringLiteral("변압기 %임피던스(%Z [%])"));
}

void TestRefusedSave::transformerSwitchRefusesWhatSaveRefuses()
{
    QFETCH(int, control);
    QFETCH(bool, motor);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);

    auto* transformers = static_cast<CTransformerScreen*>(View(Screen::Transformer));
    SwitchView(Screen::Transformer);
    transformers->FillTransformerPage(0);
    CTransformerLoadPage* page = transformers->LoadPage();
    QCheckBox* motorOption = page->MotorCheck();
    QVERIFY(!motorOption->isChecked());
    QVERIFY(!transformers->HasUnsavedEdits());
    QLineEdit* edit = page->Edit(field);
    const QString stored = edit->text();
    const QMap<QString, QByteArray> before = FolderSnapshot(m_root + QStringLiteral("/PRO"));
    if (motor)
        QTest::mouseClick(motorOption, Qt::LeftButton);
    QVERIFY(edit->isVisible());
    edit->setText(typed);

    transformers->Control<QPushButton>(1057)->click();  // 저장하기
    QCOMPARE(m_prompt->messages, QStringList{refusal});

    m_prompt->messages.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::Yes);
    QTest::mouseClick(transformers->Control<QPushButton>(control), Qt::LeftButton);
    QCOMPARE(m_prompt->messages, (QStringList{Question(QStringLiteral("변압기용량 TR-1")), refusal}));
    QCOMPARE(transformers->CurrentIndex(), 0);
    QCOMPARE(page->GetTransformerIndex(), 0);
    QCOMPARE(edit->text(), typed);
    QCOMPARE(motorOption->isChecked(), motor);
    const QStringList changed = ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO")));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));

    // 아니요 drops the typing and shows TR-2.
    m_prompt->messages.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::No);
    QTest::mouseClick(transformers->Control<QPushButton>(control), Qt::LeftButton);
    QCOMPARE(transformers->CurrentIndex(), 1);
    QVERIFY(ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO"))).isEmpty());
    transformers->FillTransformerPage(0);
    QCOMPARE(edit->text(), stored);
    QVERIFY(!transformers->HasUnsavedEdits());
}

// The same road stores a field the checks accept: 예 on closing writes it and the program
// ends, as "저장하기" would have written it.
void TestRefusedSave::yesSavesAnAcceptedField()
{
    SwitchView(Screen::Grounding);
    QLineEdit* current = Field(Screen::Grounding, 1461);
    current->setText(QStringLiteral("5.143"));
    m_prompt->messageAnswers.push_back(Prompt::Answer::Yes);
    QVERIFY(MainFrame()->close());
    QCOMPARE(m_prompt->messages, QStringList{Question(QStringLiteral("접지"))});
    QCOMPARE(GetProfileString(m_a, kGrounding, QStringLiteral("IDC_PRO_9_9_EDIT1")), QStringLiteral("5.143"));
    MainFrame()->show();
    m_prompt->messages.clear();
    QVERIFY(MainFrame()->close());
    QVERIFY(m_prompt->messages.isEmpty());
    MainFrame()->show();
}

// How a screen's edit reaches the project file.
enum class SaveRoad { Question, ProjectSave };

// Every screen that would write sections of the project file also saves them: 예 to the
// question on closing stores what the screen would write, and so does the project screen's
// "저장하기", which writes every section and asks each screen for what it shows. The edit is
// the first input of the screen (in the order it was made) that changes its sections and that
// its checks accept: a figure typed, the next choice of a list, a box turned over.
void TestRefusedSave::everyScreenThatWouldWriteSaves_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("road");
    const Screen screens[] = {Screen::Project,   Screen::Mcc,          Screen::PanelBoard, Screen::Transformer,
                              Screen::Generator, Screen::FaultCurrent, Screen::Grounding};
    for (Screen screen : screens) {
        const QString name = SectionEditorOf(View(screen)) ? SectionEditorOf(View(screen))->UnsavedEditsName()
                                                           : QString::number(int(screen));
        QTest::newRow(qPrintable(name + QStringLiteral(", 예 on closing"))) << int(screen) << int(SaveRoad::Question);
        QTest::newRow(qPrintable(name + QStringLiteral(", project 저장하기"))) << int(screen) << int(SaveRoad::ProjectSave);
    }
}

void TestRefusedSave::everyScreenThatWouldWriteSaves()
{
    QFETCH(int, screen);
    QFETCH(int, road);
    const auto which = Screen(screen);
    SectionEditor* editor = Editor(which);
    QVERIFY2(editor, "the screen writes sections and saves them");
    SwitchView(which);
    const QString path = theApp.ProjectPathTable.CurrentProjectPath;
    const QByteArray original = ReadFile(path);

    // The edit, found input by input; any other input tried is put back.
    std::vector<QWidget*> inputs;
    const std::function<void(QWidget*)> collect = [&](QWidget* parent) {
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || qobject_cast<QAbstractItemView*>(w))
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
                inputs.push_back(w);
            else
                collect(w);
        }
    };
    collect(View(which));
    QWidget* edited = nullptr;
    for (QWidget* w : inputs) {
        if (!w->isEnabled())
            continue;
        const QSignalBlocker block(w);
        auto* edit = qobject_cast<QLineEdit*>(w);
        auto* combo = qobject_cast<QComboBox*>(w);
        auto* box = qobject_cast<QCheckBox*>(w);
        if (edit && edit->isReadOnly())
            continue;
        const QString text = edit ? edit->text() : QString();
        const int index = combo ? combo->currentIndex() : -1;
        if (edit)
            edit->setText(text == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7"));
        else if (combo && combo->count() > 1)
            combo->setCurrentIndex((index + 1) % combo->count());
        else if (box)
            box->setChecked(!box->isChecked());
        else
            continue;
        if (!ProjectFileSectionsStored(path, editor->WouldWriteSections()) && editor->CheckSaveInputs()) {
            edited = w;
            break;
        }
        if (edit)
            edit->setText(text);
        else if (combo)
            combo->setCurrentIndex(index);
        else
            box->setChecked(!box->isChecked());
    }
    QVERIFY2(edited, "an input of the screen changes what it would write");
    m_prompt->messages.clear();
    QVERIFY(editor->HasUnsavedEdits());
    const ProjectFileSections shown = editor->WouldWriteSections();

    if (SaveRoad(road) == SaveRoad::Question) {
        m_prompt->messageAnswers.push_back(Prompt::Answer::Yes);
        QVERIFY(MainFrame()->close());
        QCOMPARE(m_prompt->messages.value(0), Question(editor->UnsavedEditsName()));
        MainFrame()->show();
    } else {
        View(Screen::Project)->Control<QPushButton>(1025)->click();
        QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로젝트 내용을 저장 하였습니다.")});
    }
    QVERIFY2(ProjectFileSectionsStored(path, shown), qPrintable(edited->objectName()));
    QVERIFY(!editor->HasUnsavedEdits());
    QCOMPARE(m_prompt->messages.size(), 1);

    // The project as it was, for the next case: the file put back, the edit dropped.
    QVERIFY(WriteFile(path, original));
    m_prompt->messages.clear();
    m_prompt->messageAnswers.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::No);
    Open(m_a);
    m_prompt->messages.clear();
    m_prompt->messageAnswers.clear();
    QVERIFY(!editor->HasUnsavedEdits());
}

// How the typing reaches memory before the project screen's "저장하기".
enum class Carry { None, PageChange, ReEnter };

// The project screen's "저장하기" writes every section from memory, where the grounding screen
// copies its typing on a page change or on being entered. It runs the checks of the screens
// whose typing it writes: the field's own message, the project folder's bytes unchanged, the
// typing left on its screen.
void TestRefusedSave::projectSaveRefusesWhatSaveRefuses_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("carry");
    QTest::addColumn<QString>("refusal");

    const QString current = Positive(QStringLiteral("I : 고장전류 실효값"));
    const QString r1 = NonNegative(QStringLiteral("계통 정상분 %R"));
    const int g = int(Screen::Grounding), f = int(Screen::FaultCurrent);
    QTest::newRow("접지 I, page changed") << g << 1461 << "5.1a" << int(Carry::PageChange) << current;
    QTest::newRow("접지 I, screen entered again") << g << 1461 << "5.1a" << int(Carry::ReEnter) << current;
    QTest::newRow("접지 h, page changed") << g << 1466 << "-0.5" << int(Carry::PageChange)
                                          << Positive(QStringLiteral("h : 접지시스템 매설 깊이"));
    QTest::newRow("접지 I, only typed") << g << 1461 << "nan" << int(Carry::None) << current;
    QTest::newRow("고장전류 %R1, only typed") << f << 1641 << "0.5a" << int(Carry::None) << r1;
    QTest::newRow("고장전류 Cmax, screen entered again") << f << 1672 << "-1.1" << int(Carry::ReEnter)
                                                         << Positive(QStringLiteral("Cmax(최대전압계수)"));
}

void TestRefusedSave::projectSaveRefusesWhatSaveRefuses()
{
    QFETCH(int, screen);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(int, carry);
    QFETCH(QString, refusal);

    const auto which = Screen(screen);
    SwitchView(which);
    QLineEdit* edit = Field(which, field);
    QVERIFY(edit);
    const QString stored = edit->text();
    const QMap<QString, QByteArray> before = FolderSnapshot(m_root + QStringLiteral("/PRO"));
    edit->setText(typed);
    switch (Carry(carry)) {
    case Carry::PageChange:
        View(which)->Control<QPushButton>(1108)->click();  // 접지굵기
        break;
    case Carry::ReEnter:
        SwitchView(Screen::Project);
        SwitchView(which);
        break;
    case Carry::None:
        break;
    }
    QCOMPARE(edit->text(), typed);

    SwitchView(Screen::Project);
    View(Screen::Project)->Control<QPushButton>(1025)->click();
    QCOMPARE(m_prompt->messages, QStringList{refusal});
    const QStringList changed = ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO")));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    QCOMPARE(edit->text(), typed);
    QVERIFY(Editor(which)->HasUnsavedEdits());

    // The question on closing refuses it as well and the program stays.
    m_prompt->messages.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::Yes);
    QVERIFY(!MainFrame()->close());
    QCOMPARE(m_prompt->messages.value(1), refusal);
    QVERIFY(ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO"))).isEmpty());

    // Memory holds the refused text, and entering the screen with it picked another final
    // conductor size: the project is read again, without saving.
    m_prompt->messages.clear();
    m_prompt->messageAnswers.clear();
    m_prompt->messageAnswers.push_back(Prompt::Answer::No);
    Open(m_a);
    QCOMPARE(edit->text(), stored);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO"))).isEmpty());
}

// A refused text carried into memory by a page change, then typed back to an accepted one: the
// project screen's "저장하기" writes what the screen shows, not the refused text memory took.
void TestRefusedSave::projectSaveWritesWhatTheScreenShows()
{
    const QByteArray original = ReadFile(m_a);
    SwitchView(Screen::Grounding);
    QLineEdit* current = Field(Screen::Grounding, 1461);
    const QString stored = current->text();
    current->setText(QStringLiteral("5.1a"));
    View(Screen::Grounding)->Control<QPushButton>(1108)->click();
    current->setText(stored);
    SwitchView(Screen::Project);
    View(Screen::Project)->Control<QPushButton>(1025)->click();
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로젝트 내용을 저장 하였습니다.")});
    QCOMPARE(GetProfileString(m_a, kGrounding, QStringLiteral("IDC_PRO_9_9_EDIT1")), stored);
    QVERIFY(!ReadFile(m_a).contains("5.1a"));
    QVERIFY(WriteFile(m_a, original));
    m_prompt->messages.clear();
    Open(m_a);
}

// The fault screen computes on first showing a page that needs results, and such a run stores
// the inputs into the project file: it refuses what "계산" refuses and stores nothing.
void TestRefusedSave::faultPageRunRefusesWhatCalculateRefuses()
{
    SwitchView(Screen::FaultCurrent);
    CFormView* fault = View(Screen::FaultCurrent);
    QVERIFY2(fault->findChild<QLineEdit*>(QStringLiteral("1676"))->text().isEmpty(),
             "the project holds no fault run yet");
    QLineEdit* r1 = Field(Screen::FaultCurrent, 1641);
    const QString stored = r1->text();
    const QMap<QString, QByteArray> before = FolderSnapshot(m_root + QStringLiteral("/PRO"));
    r1->setText(QStringLiteral("0.5a"));
    fault->Control<QPushButton>(1057)->click();  // the motor page
    QCOMPARE(m_prompt->messages, QStringList{NonNegative(QStringLiteral("계통 정상분 %R"))});
    const QStringList changed = ChangedEntries(before, FolderSnapshot(m_root + QStringLiteral("/PRO")));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char('\n'))));
    QCOMPARE(r1->text(), QStringLiteral("0.5a"));
    fault->Control<QPushButton>(1056)->click();
    r1->setText(stored);
    m_prompt->messages.clear();
    Open(m_a);
    QVERIFY(m_prompt->messages.isEmpty());
}

// A project the program saved, read again and its grounding screen entered: nothing was typed,
// closing asks nothing. Here the saved inputs are newer than the saved results (I changed and
// saved without computing), so entering computes another standard size than the stored one.
void TestRefusedSave::reenteredGroundingAsksNothing()
{
    const QByteArray original = ReadFile(m_a);
    SwitchView(Screen::Grounding);
    auto* grounding = static_cast<CGroundingScreen*>(View(Screen::Grounding));
    Field(Screen::Grounding, 1461)->setText(QStringLiteral("31.8"));
    grounding->Control<QPushButton>(1057)->click();
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("설계조건을 저장 하였습니다.")});
    const QString storedSize = GetProfileString(m_a, kGrounding, QStringLiteral("IDC_PRO_9_1_COMBO2"));
    m_prompt->messages.clear();

    Open(m_a);
    SwitchView(Screen::Grounding);
    // The standard size now comes from I = 31.8 kA; the final size stays the stored one.
    QCOMPARE(QString::number(grounding->ConductorPage()->FinalSizeCombo()->currentIndex()), storedSize);
    QVERIFY(grounding->ConductorPage()->Text(1036) != grounding->ConductorPage()->FinalSizeCombo()->currentText());
    QVERIFY(!grounding->HasUnsavedEdits());
    m_prompt->messageAnswers.push_back(Prompt::Answer::Cancel);
    QVERIFY(MainFrame()->close());
    QVERIFY(m_prompt->messages.isEmpty());
    MainFrame()->show();
    QCOMPARE(GetProfileString(m_a, kGrounding, QStringLiteral("IDC_PRO_9_1_COMBO2")), storedSize);

    QVERIFY(WriteFile(m_a, original));
    m_prompt->messages.clear();
    m_prompt->messageAnswers.clear();
    Open(m_a);
}

QTEST_MAIN(TestRefusedSave)
#include "tst_refusedsave.moc"
