// The whole program on a 1366 x 768 display, the most common laptop panel: the main window
// fits the screen, every screen's form scrolls inside it, every button of a form can be
// scrolled into view and takes a click at the place it shows on screen, and the keyboard
// focus scrolls the control it moves to into view. The offscreen platform is given that
// screen.
#include "app/core/projectfolder.h"
#include "app/core/sevrin.h"
#include "app/gui/formview.h"
#include "app/gui/mainfrm.h"
#include "app/gui/sevrinapp.h"
#include "common/programcopy.h"
#include "common/recordingprompt.h"
#include "common/offscreenscreen.h"
#include "common/testsupport.h"
#include "platform/singleinstance.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

const QSize kLaptop(1366, 768);

// Counts the presses and releases that reach a button and keeps them from it: the test proves
// where a click lands without running what the button does.
class ClickCatcher : public QObject
{
public:
    int presses = 0;
    int releases = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            ++presses;
            return true;
        case QEvent::MouseButtonRelease:
            ++releases;
            return true;
        default:
            return false;
        }
    }
};

// The window that shows `form` in the main frame (the scroll area around it).
QScrollArea* WindowOf(QWidget* form)
{
    for (QWidget* w = form->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            return area;
    return nullptr;
}

// The buttons a user sees on the form: shown, and not inside a part that scrolls by itself
// (a list, a column of bus cells), whose own scrolling shows them.
QList<QPushButton*> ShownButtons(QWidget* form)
{
    QList<QPushButton*> shown;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(form))
            continue;
        bool inner = false;
        for (QWidget* w = button->parentWidget(); w && w != form; w = w->parentWidget())
            inner = inner || qobject_cast<QAbstractScrollArea*>(w);
        if (!inner)
            shown.append(button);
    }
    return shown;
}

// Where the middle of `button` is in the main window, and whether a click there lands on it.
bool ClickLandsOn(QPushButton* button, QPoint* where)
{
    CMainFrame* frame = MainFrame();
    *where = button->mapTo(frame, button->rect().center());
    if (!frame->rect().contains(*where))
        return false;
    QWidget* hit = frame->childAt(*where);
    return hit && (hit == button || button->isAncestorOf(hit));
}

}  // namespace

class TestLaptopScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void frameFitsTheScreen();
    void everyButtonScrollsIntoViewAndTakesAClick_data();
    void everyButtonScrollsIntoViewAndTakesAClick();
    void tabThroughTheMccScreenShowsItsCalculate();
    void pageButtonsLeaveTheFormWhereItIs();

private:
    QTemporaryDir m_tmp;
    RecordingPrompt* m_prompt = nullptr;
};

void TestLaptopScreen::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    const QString root = m_tmp.filePath(QStringLiteral("program"));
    QVERIFY(StartInProgramCopy(m_tmp.path(), root));
    const QString project = root + QStringLiteral("/PRO/L1/L1.pro");
    QCOMPARE(CreateProjectFrom(root + QStringLiteral("/FORM/form.pro"), project, QStringLiteral("L1"), false)
                 .status,
             ProjectCreateStatus::Ok);

    m_prompt = RecordingPrompt::Install();
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    MainFrame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainFrame()));
    m_prompt->openFileAnswers.push_back(project);
    theApp.ScreenView(Screen::Start)->Control<QPushButton>(1002)->click();
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, project);
}

void TestLaptopScreen::cleanupTestCase()
{
    ExitInstance(0);
    ReleaseSingleInstanceLock();
}

void TestLaptopScreen::frameFitsTheScreen()
{
    CMainFrame* frame = MainFrame();
    const QScreen* screen = frame->screen();
    QCOMPARE(screen->size(), kLaptop);
    const QRect available = screen->availableGeometry();
    // Once framed, the window is cut again to fit with its frame.
    QTRY_COMPARE(available.united(frame->frameGeometry()), available);
    // The user can make the window smaller than any form.
    const QSize before = frame->size();
    frame->resize(800, 500);
    QCOMPARE(frame->size(), QSize(800, 500));
    frame->resize(before);
    QCOMPARE(frame->size(), before);
}

void TestLaptopScreen::everyButtonScrollsIntoViewAndTakesAClick_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QStringList>("named");  // buttons the screen must show among them

    const QString calc = QStringLiteral("계산");
    const QString save = QStringLiteral("저장하기");
    QTest::newRow("start") << int(Screen::Start) << QStringList{};
    QTest::newRow("project") << int(Screen::Project)
                             << QStringList{save, QStringLiteral("출력하기"), QStringLiteral("추가"),
                                            QStringLiteral("수정"), QStringLiteral("삭제")};
    QTest::newRow("library") << int(Screen::Library) << QStringList{};
    QTest::newRow("web") << int(Screen::Web) << QStringList{};
    QTest::newRow("mcc") << int(Screen::Mcc) << QStringList{calc, save, QStringLiteral("삭제")};
    QTest::newRow("board") << int(Screen::PanelBoard) << QStringList{calc, save};
    QTest::newRow("transformer") << int(Screen::Transformer) << QStringList{calc, save, QStringLiteral("삭제")};
    QTest::newRow("cable") << int(Screen::Cable)
                           << QStringList{save, QStringLiteral("출력하기"), QStringLiteral("반영하기")};
    QTest::newRow("tray") << int(Screen::Tray) << QStringList{save, QStringLiteral("반영\n하기")};
    QTest::newRow("generator") << int(Screen::Generator) << QStringList{calc, save};
    QTest::newRow("switchgear") << int(Screen::Switchgear) << QStringList{};
    QTest::newRow("fault") << int(Screen::FaultCurrent) << QStringList{calc, save};
    QTest::newRow("grounding") << int(Screen::Grounding) << QStringList{calc, save};
}

void TestLaptopScreen::everyButtonScrollsIntoViewAndTakesAClick()
{
    QFETCH(int, screen);
    QFETCH(QStringList, named);

    CMainFrame* frame = MainFrame();
    CFormView* form = theApp.ScreenView(Screen(screen));
    QVERIFY(form);
    frame->SetActiveView(form);
    QCoreApplication::processEvents();
    QVERIFY(frame->screen()->availableGeometry().contains(frame->frameGeometry()));
    QScrollArea* window = WindowOf(form);
    QVERIFY2(window, "the form is shown in a window that scrolls");
    // The form does not fit 1366 x 768: its window scrolls it.
    QVERIFY(window->verticalScrollBar()->maximum() > 0);

    const QList<QPushButton*> buttons = ShownButtons(form);
    QStringList texts;
    for (QPushButton* button : buttons) {
        texts.append(button->text());
        const QString name = button->text() + QLatin1Char(' ') + button->objectName();
        // Scrolled into view: by the keyboard focus when the button takes it, else by the
        // scroll bars.
        window->horizontalScrollBar()->setValue(0);
        window->verticalScrollBar()->setValue(0);
        if (button->isEnabled() && button->focusPolicy() & Qt::TabFocus) {
            if (QWidget* focused = QApplication::focusWidget())
                focused->clearFocus();
            button->setFocus(Qt::TabFocusReason);
            QVERIFY2(button->hasFocus(), qPrintable(name));
        } else {
            window->ensureWidgetVisible(button);
        }
        QPoint where;
        QVERIFY2(ClickLandsOn(button, &where), qPrintable(name));
        if (!button->isEnabled())
            continue;
        ClickCatcher catcher;
        button->installEventFilter(&catcher);
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
        button->removeEventFilter(&catcher);
        QVERIFY2(catcher.presses == 1 && catcher.releases == 1, qPrintable(name));
    }
    for (const QString& text : named)
        QVERIFY2(texts.contains(text), qPrintable(text + QStringLiteral(" among ") + texts.join(u',')));
}

void TestLaptopScreen::tabThroughTheMccScreenShowsItsCalculate()
{
    CFormView* form = theApp.ScreenView(Screen::Mcc);
    MainFrame()->SetActiveView(form);
    QCoreApplication::processEvents();
    QScrollArea* window = WindowOf(form);
    QVERIFY(window);
    window->horizontalScrollBar()->setValue(0);
    window->verticalScrollBar()->setValue(0);

    QPushButton* calculate = nullptr;
    for (QPushButton* button : ShownButtons(form))
        if (button->text() == QStringLiteral("계산"))
            calculate = button;
    QVERIFY(calculate);
    QPoint where;
    QVERIFY2(!ClickLandsOn(calculate, &where), "계산 starts out of view");

    QPushButton* first = ShownButtons(form).constFirst();
    first->setFocus(Qt::TabFocusReason);
    for (int tabs = 0; tabs < 2000 && QApplication::focusWidget() != calculate; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), calculate);
    QVERIFY(ClickLandsOn(calculate, &where));
}

// A page button disables itself once its page shows, and the focus it had moves on to the next
// control, wherever that lies: the form stays where the user has it.
void TestLaptopScreen::pageButtonsLeaveTheFormWhereItIs()
{
    for (Screen screen : {Screen::Mcc, Screen::PanelBoard}) {
        CFormView* form = theApp.ScreenView(screen);
        MainFrame()->SetActiveView(form);
        QCoreApplication::processEvents();
        QScrollArea* window = WindowOf(form);
        QVERIFY(window);
        for (const QString& page : {QStringLiteral("계산서"), QStringLiteral("설계조건"), QStringLiteral("계산서")}) {
            window->horizontalScrollBar()->setValue(0);
            window->verticalScrollBar()->setValue(0);
            QPushButton* button = nullptr;
            for (QPushButton* b : ShownButtons(form))
                if (b->text() == page)
                    button = b;
            QVERIFY2(button && button->isEnabled(), qPrintable(page));
            QPoint where;
            QVERIFY(ClickLandsOn(button, &where));
            QTest::mouseClick(MainFrame()->windowHandle(), Qt::LeftButton, Qt::NoModifier, where);
            QCoreApplication::processEvents();
            QVERIFY2(!button->isEnabled(), qPrintable(page));
            QCOMPARE(window->horizontalScrollBar()->value(), 0);
            QCOMPARE(window->verticalScrollBar()->value(), 0);
        }
    }
}

int main(int argc, char* argv[])
{
    // One 1366 x 768 screen at 100 % for the offscreen platform.
    UseOffscreenScreen(1366, 768);
    QApplication app(argc, argv);
    TestLaptopScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_laptopscreen.moc"
