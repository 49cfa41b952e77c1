// The program's dialogs on a 1366 x 768 laptop whose task bar takes 48 px of the height: each
// opens within the 1366 x 720 that is left, frame included, with its lists and buttons inside
// it. The offscreen platform cannot take a task bar off its screen, so it is given the
// 1366 x 720 area as its screen.
#include "app/core/sevrin.h"
#include "app/gui/mainfrm.h"
#include "app/gui/sevrinapp.h"
#include "app/gui/webdlg.h"
#include "cable/gui/cablepickerdlg.h"
#include "common/programcopy.h"
#include "common/recordingprompt.h"
#include "common/offscreenscreen.h"
#include "common/testsupport.h"
#include "fault/gui/debugdlg.h"
#include "fault/gui/faultcablepickerdlg.h"
#include "grounding/gui/groundingsummarydlg.h"
#include "loads/gui/userbreakerdlg.h"
#include "platform/singleinstance.h"
#include "report/gui/outputdlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using DialogMaker = std::function<QDialog*(QWidget*)>;
Q_DECLARE_METATYPE(DialogMaker)

class TestLaptopDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dialogFitsTheScreen_data();
    void dialogFitsTheScreen();

private:
    QTemporaryDir m_tmp;
};

void TestLaptopDialogs::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    QVERIFY(StartInProgramCopy(m_tmp.path(), m_tmp.filePath(QStringLiteral("program"))));
    RecordingPrompt::Install();
    ReleaseSingleInstanceLock();
    QVERIFY(InitInstance());
    MainFrame()->show();
    QVERIFY(QTest::qWaitForWindowExposed(MainFrame()));
}

void TestLaptopDialogs::cleanupTestCase()
{
    ExitInstance(0);
    ReleaseSingleInstanceLock();
}

void TestLaptopDialogs::dialogFitsTheScreen_data()
{
    QTest::addColumn<DialogMaker>("make");
    // The list dialogs are asked for in pixels; the others in dialog units of their fonts.
    QTest::newRow("fault cable list") << DialogMaker([](QWidget* p) { return new CFaultCablePickerDlg(p); });
    QTest::newRow("user breakers") << DialogMaker([](QWidget* p) { return new CUserBreakerDlg(p); });
    QTest::newRow("cable and breaker list") << DialogMaker([](QWidget* p) { return new CCablePickerDlg(p); });
    QTest::newRow("TR Imp.") << DialogMaker([](QWidget* p) { return new CDebugDlg(p); });
    QTest::newRow("grounding summary") << DialogMaker([](QWidget* p) { return new CGroundingSummaryDlg(p); });
    QTest::newRow("report output") << DialogMaker([](QWidget* p) { return new COutputDlg(p); });
    QTest::newRow("update and notice") << DialogMaker([](QWidget* p) { return new CWebDlg(QStringLiteral("notice"), QStringLiteral("<p>notice</p>"), QString(), p); });
}

void TestLaptopDialogs::dialogFitsTheScreen()
{
    QFETCH(DialogMaker, make);
    const std::unique_ptr<QDialog> dialog(make(MainFrame()));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect available = dialog->screen()->availableGeometry();
    QCOMPARE(available.size(), QSize(1366, 720));
    // Cut again once framed: the whole window, frame included, lies on the screen.
    QTRY_COMPARE(available.united(dialog->frameGeometry()), available);
    // Every list and button it shows lies whole inside it.
    QList<QWidget*> parts;
    for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>())
        parts.append(list);
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        parts.append(button);
    for (QWidget* part : parts) {
        if (!part->isVisibleTo(dialog.get()) || !part->parentWidget()->isVisibleTo(dialog.get()))
            continue;
        const QRect at(part->mapTo(dialog.get(), QPoint(0, 0)), part->size());
        QVERIFY2(dialog->rect().contains(at), qPrintable(part->objectName() + QLatin1Char(' ') +
                                                        part->metaObject()->className()));
    }
}

int main(int argc, char* argv[])
{
    // The 1366 x 720 left by the task bar, at 100 %, for the offscreen platform.
    UseOffscreenScreen(1366, 720);
    QApplication app(argc, argv);
    TestLaptopDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_laptopdialogs.moc"
