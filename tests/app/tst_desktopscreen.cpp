// The whole program on a 1920 x 1080 display: the main window opens at the size of the forms
// and no screen shows a scroll bar, each form filling the window as it always did. The
// offscreen platform is given that screen.
#include "app/core/sevrin.h"
#include "app/gui/formview.h"
#include "app/gui/mainfrm.h"
#include "app/gui/sevrinapp.h"
#include "common/programcopy.h"
#include "common/recordingprompt.h"
#include "common/offscreenscreen.h"
#include "common/testsupport.h"
#include "platform/singleinstance.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class TestDesktopScreen : public QObject
{
    Q_OBJECT

private slots:
    void noScreenScrolls();
};

void TestDesktopScreen::noScreenScrolls()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QVERIFY(StartInProgramCopy(tmp.path(), tmp.filePath(QStringLiteral("program"))));
    RecordingPrompt::Install();
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    CMainFrame* frame = MainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QCOMPARE(frame->screen()->size(), QSize(1920, 1080));

    // Every form has the start screen's size, which the frame takes.
    const QSize formSize = theApp.ScreenView(Screen::Start)->FormSize();
    QCOMPARE(frame->size(), formSize);
    for (int s = 0; s < kScreenCount; ++s) {
        CFormView* form = theApp.ScreenView(Screen(s));
        frame->SetActiveView(form);
        QCoreApplication::processEvents();
        // No scroll bar but the form's own (those of its lists).
        for (QScrollBar* bar : frame->findChildren<QScrollBar*>())
            QVERIFY2(!bar->isVisible() || form->isAncestorOf(bar), form->metaObject()->className());
        QCOMPARE(form->FormSize(), formSize);
        QCOMPARE(form->size(), formSize);
        QCOMPARE(form->mapTo(frame, QPoint(0, 0)), QPoint(0, 0));
    }
    ExitInstance(0);
    ReleaseSingleInstanceLock();
}

int main(int argc, char* argv[])
{
    // One 1920 x 1080 screen at 100 % for the offscreen platform.
    UseOffscreenScreen(1920, 1080);
    QApplication app(argc, argv);
    TestDesktopScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopscreen.moc"
