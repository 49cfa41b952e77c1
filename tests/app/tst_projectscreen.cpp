// The project screen, driven through its controls with the prompt seam answering.
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QtEndian>
#include <functional>
#include <memory>
#include <sys/xattr.h>

#include "common/notafile.h"
#include "platform/regularfile.h"
#include "app/core/sevrin.h"
#include "app/gui/mainfrm.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/sevrinapp.h"
#include "app/gui/projectscreen.h"
#include "common/enterescapekeys.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/singleinstance.h"
#include "platform/stagedfile.h"
#include "app/gui/widgetprompt.h"
#include "report/gui/outputdlg.h"

namespace {

// One revision row as the five edits take it, in the order SetEdits writes them: date, purpose,
// designer, reviewer, approver. Tests build it with braces, and {} leaves a field blank.
struct Issue
{
    QString date, purpose, designer, reviewer, approver;
};

// A message box as the widget prompt shows it: its text, and how many boxes were open with it.
struct BoxSeen
{
    // The longest label text of the box. BoxesOf keeps the longest QLabel text, so a short or
    // empty label next to the message never wins.
    QString text;
    // How many visible message boxes were open when this one was seen. A value of 1 means no other
    // box was stacked with it.
    int open = 0;
};

// True only for a visible QDialog titled "Sevrin". A null widget gives false, so an empty
// activeModalWidget() is simply skipped.
bool IsMessageBox(const QWidget* w)
{
    return w && w->isVisible() && w->windowTitle() == QStringLiteral("Sevrin") && qobject_cast<const QDialog*>(w);
}

// Runs `action` from the event loop, as a click is handled, with the widget prompt answering:
// each box is recorded as it comes up and closed with its default answer.
QList<BoxSeen> BoxesOf(const std::function<void()>& action)
{
    // Boxes are appended in the order they came up. The timer below captures this list by
    // reference, and that timer is destroyed at the end of the function, so the lambda never
    // outlives the list.
    QList<BoxSeen> seen;
    // Polls every 10 ms instead of hooking the prompt. Boxes are therefore seen whichever code
    // opens them, including a box opened from inside another box's nested loop.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        // Only the topmost modal widget is looked at on each tick, so one box is recorded per
        // tick.
        QWidget* box = QApplication::activeModalWidget();
        if (!IsMessageBox(box))
            return;
        BoxSeen one;
        // Picks the longest label text. For example, an icon label with empty text loses to the
        // label that holds the message.
        for (const QLabel* l : box->findChildren<QLabel*>())
            if (l->text().size() > one.text.size())
                one.text = l->text();
        // Counts every visible message box among the top-level widgets, so a box opened on top of
        // another one shows up as 2.
        for (const QWidget* w : QApplication::topLevelWidgets())
            one.open += IsMessageBox(w) ? 1 : 0;
        seen << one;
        // Accepting closes the box with its default answer and ends its own event loop. Control
        // then returns to the code that opened it, and the next box can come up.
        static_cast<QDialog*>(box)->accept();
    });
    // Started before the action runs, so the first box is caught as soon as it opens.
    watch.start(10);
    // Shows real boxes for this call. The RecordingPrompt comes back on the next init, which
    // installs it again.
    Prompt::SetHandler(std::make_unique<CWidgetPrompt>());
    QEventLoop loop;
    // The action runs from a zero-delay timer inside a running loop, the way a click handler runs.
    // Any box it opens runs its nested loop on top of this one.
    QTimer::singleShot(0, &loop, [&] {
        action();
        // The loop ends only after the action has returned, which is after every box it opened
        // directly was closed.
        loop.quit();
    });
    loop.exec();
    // The boxes come back in the order they appeared, which is what lets
    // noteAfterTheSaveWaitsForItsBox check their order.
    return seen;
}

// An access ACL of one named user beside the owner, group and others (the kernel's xattr form:
// a version word, then tag, rights and id of each entry in tag order).
QByteArray AclOfOneUser()
{
    // One entry before packing. The bytes are written by hand below, so the layout is
    // little-endian with no padding, whatever this struct's own layout is on the host.
    struct Entry
    {
        quint16 tag, perm;
        quint32 id;
    };
    // Five entries of 8 bytes after a 4-byte header make a buffer of 4 + 5 × 8 = 44 bytes.
    const Entry entries[] = {{0x01, 6, ~0u}, {0x02, 6, 65534}, {0x04, 4, ~0u}, {0x10, 6, ~0u}, {0x20, 4, ~0u}};
    // The header is zeroed first, and then the version word is written over it.
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(2, bytes.data());
    for (const Entry& e : entries) {
        // Each entry takes 8 bytes: the tag at offset 0, the rights at 2 and the id at 4.
        char entry[8];
        qToLittleEndian<quint16>(e.tag, entry);
        qToLittleEndian<quint16>(e.perm, entry + 2);
        qToLittleEndian<quint32>(e.id, entry + 4);
        bytes.append(entry, 8);
    }
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as one test, with init before it and cleanup after it. Each _data
// slot feeds rows to the slot of the same name. One temporary root lasts for the whole run, while
// the screen and the recording prompt are built fresh for every test.
class TestProjectScreen : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole run. It lays out PRO/P-100, CI and FORM under the root and writes a
    // form file that holds only the header section.
    void initTestCase();
    // Runs before each test. It resets the shared block and current path and builds a shown
    // screen.
    void init();
    void cleanup();

    void layoutAndIdentifiers();
    void issueListColumns();
    void issueDateFormat_data();
    void issueDateFormat();
    void dateButtonWritesToday();
    void refreshFillsFromBlock();
    void refreshClampsStoredRowCount_data();
    void refreshClampsStoredRowCount();
    void addStopsAtTenRows();
    void addRefusesEmptyDate();
    void clickCopiesRowIntoEdits();
    void modifyOverwritesMarkedRowAndClearsMark();
    void deleteRenumbersAndKeepsMark_data();
    void deleteRenumbersAndKeepsMark();
    void deleteWithoutMarkDoesNothing();
    void logoPickerTakesThePictureIntoTheLogoFolder_data();
    void logoPickerTakesThePictureIntoTheLogoFolder();
    void outputOpensDialogWithAllNineReports();
    void enterAndEscapeAreSwallowed();
    void saveTakesHeaderEditsIntoBlock();
    void saveWritesEverySectionAndReloadRestoresScreen();
    void failedSaveIsReported();
    void noteAfterTheSaveWaitsForItsBox();
    void hiddenNewProject_data();
    void hiddenNewProject();
    void newProjectThatCannotBeWrittenIsSaid();
    void hiddenOpenAndDeleteProject();
    void navigationButtons();

private:
    // Looks up a line edit by control id. Callers dereference the result straight away, so the id
    // must name a QLineEdit on the screen.
    QLineEdit* Edit(int id) const { return m_view->Control<QLineEdit>(id); }
    // Presses a button by id. If the id is wrong, QVERIFY2 fails the test and returns from Click
    // only, so the caller's remaining lines still run.
    void Click(int id) const;
    // Clicks row `row` with a real mouse event on the viewport, so the list's own selection
    // handling runs, as it would for a user.
    void ClickRow(int row) const;
    void SetEdits(const Issue& issue) const;
    // Puts `n` dated rows "P0".."P<n-1>" into the block and refreshes the screen.
    void FillRows(int n) const;
    // Returns the text of column `c` for every row currently in the list, from the top down.
    QStringList Column(int c) const;
    ReportListView* List() const { return m_view->IssueList(); }

    // One temporary directory for the whole run, removed when the test object goes away. Files
    // left by one test are visible to the next, so tests that create files either delete them or
    // rebuild the folder they check.
    QTemporaryDir m_root;
    // The project file that init makes current before every test. Tests that change the current
    // path rely on init to put it back.
    QString m_project;
    // Replaced in every init by a new Install call. Tests count its messages, answers and requests
    // from that point.
    RecordingPrompt* m_prompt = nullptr;
    // Destroyed in cleanup, which then checks that the app no longer holds a view for the project
    // screen.
    std::unique_ptr<CProjectScreen> m_view;
};

void TestProjectScreen::initTestCase()
{
    // Everything below needs a usable root; without one, every path would be wrong.
    QVERIFY(m_root.isValid());
    // Installed here as well, so that any prompt raised before the first init is recorded instead
    // of shown.
    m_prompt = RecordingPrompt::Install();
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("PRO/P-100")));
    QVERIFY(root.mkpath(QStringLiteral("CI")));
    QVERIFY(root.mkpath(QStringLiteral("FORM")));
    // A reference into the global path table. The values set here last for every test, and the
    // folder names are relative to RootPath.
    CSevrinApp::ProjectPathTableT& p = theApp.ProjectPathTable;
    p.RootPath = m_root.path();
    p.ProFolder = QStringLiteral("PRO");
    p.CiFolder = QStringLiteral("CI");
    p.OutFolder = QStringLiteral("OUT");
    // The form project file. The new-project message in newProjectThatCannotBeWrittenIsSaid names
    // it as the source, and the save tests copy it.
    p.FormProPath = root.filePath(QStringLiteral("FORM/form.pro"));
    m_project = root.filePath(QStringLiteral("PRO/P-100/P-100.pro"));
    QFile form(p.FormProPath);
    QVERIFY(form.open(QIODevice::WriteOnly));
    // Only the header section with an empty name, which is enough for a project file to be read.
    form.write("[Project_Introduce]\nProjectName=\n");
}

void TestProjectScreen::init()
{
    // Fresh block: no revision rows, an empty header and RR of 0. FillRows and the tests then
    // build on that.
    theApp.ProjectIntroduceBlock = CSevrinApp::ProjectIntroduceBlockT{};
    // Restored because hiddenNewProject, failedSaveIsReported and hiddenOpenAndDeleteProject all
    // move the current path.
    theApp.ProjectPathTable.CurrentProjectPath = m_project;
    m_prompt = RecordingPrompt::Install();
    m_view = std::make_unique<CProjectScreen>();
    // Controls are looked up right after this, so the screen is initialized before any test
    // touches it.
    m_view->OnInitialUpdate();
    // Sized to the form, so every placed control lies inside the widget and the clicks from
    // ClickRow land on the list.
    m_view->resize(m_view->FormSize());
    m_view->show();
    // Visibility checks and mouse clicks need a window that is actually mapped, so the test waits
    // for it before going on.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestProjectScreen::cleanup()
{
    m_view.reset();
    // Destroying the screen must remove it from the app's screen table. A stale entry would point
    // at a deleted widget.
    QVERIFY(theApp.ScreenView(Screen::Project) == nullptr);
}

void TestProjectScreen::Click(int id) const
{
    // Control<T> yields null when the id is unknown or the widget has a different type, which the
    // next check reports with the id.
    auto* b = m_view->Control<QPushButton>(id);
    QVERIFY2(b, qPrintable(QStringLiteral("no button %1").arg(id)));
    // click() emits clicked synchronously, so the handler's effects are in place when Click
    // returns.
    b->click();
}

void TestProjectScreen::ClickRow(int row) const
{
    // Column 2 holds the purpose, per the captions in issueListColumns. Any cell selects the whole
    // row, because selection works by rows.
    const QModelIndex index = List()->model()->index(row, 2);
    // Scrolled into view first. A row outside the viewport has a visual rect outside it, and the
    // click would miss.
    List()->scrollTo(index);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualRect(index).center());
}

void TestProjectScreen::SetEdits(const Issue& issue) const
{
    // Fixes the id-to-field mapping the other tests use: 1043 date, 1033 purpose, 1037 designer,
    // 1035 reviewer, 1044 approver.
    Edit(1043)->setText(issue.date);
    Edit(1033)->setText(issue.purpose);
    Edit(1037)->setText(issue.designer);
    Edit(1035)->setText(issue.reviewer);
    Edit(1044)->setText(issue.approver);
}

void TestProjectScreen::FillRows(int n) const
{
    CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    // RR is stored as given, even when it is outside 0..10. refreshClampsStoredRowCount relies on
    // this to feed 12 and -3.
    b.RR = n;
    // All ten slots are filled whatever `n` is, so a test can tell a slot past RR was left alone.
    // Row r is dated 2026.01.(r+10); for example, row 1 gets "2026.01.11".
    for (int r = 0; r < 10; ++r) {
        b.RevPurpose[r] = QStringLiteral("P%1").arg(r);
        b.RevDate[r] = QStringLiteral("2026.01.%1").arg(r + 10);
        b.RevDesigner[r] = QStringLiteral("D%1").arg(r);
        b.RevReviewer[r] = QStringLiteral("R%1").arg(r);
        b.RevApprover[r] = QStringLiteral("A%1").arg(r);
    }
    // The screen reads the block only on refresh, so the rows appear only from this call.
    m_view->RefreshProjectScreen();
}

QStringList TestProjectScreen::Column(int c) const
{
    QStringList texts;
    // rows() is the list's model, and its row count is read afresh on every pass.
    for (int r = 0; r < List()->rows()->rowCount(); ++r)
        texts << List()->rows()->text(r, c);
    return texts;
}

void TestProjectScreen::layoutAndIdentifiers()
{
    // One control's id, its rectangle in dialog units and whether it should be shown.
    struct Placed
    {
        int id, x, y, w, h;
        bool visible;
    };
    const Placed controls[] = {
        {1005, 12, 7, 50, 14, true},    {1017, 12, 71, 50, 14, true},
        {1016, 12, 91, 50, 14, true},   {1018, 12, 111, 50, 14, true},
        {1021, 12, 131, 50, 14, true},  {1019, 12, 151, 50, 14, true},
        {1020, 12, 171, 50, 14, true},  {1022, 12, 191, 50, 14, true},
        {1024, 12, 211, 50, 14, true},  {1025, 12, 452, 50, 14, true},
        {1026, 12, 472, 50, 14, true},  {1027, 121, 7, 156, 14, true},
        {1034, 341, 7, 109, 14, true},  {1046, 510, 7, 109, 14, true},
        {1040, 709, 7, 70, 14, true},   {1045, 784, 7, 152, 14, true},
        {1033, 121, 25, 156, 14, true}, {1030, 287, 25, 50, 14, true},
        {1043, 341, 25, 109, 14, true}, {1037, 510, 25, 109, 14, true},
        {1035, 678, 25, 101, 14, true}, {1044, 835, 25, 101, 14, true},
        {1013, 68, 71, 816, 213, true}, {1087, 886, 71, 50, 14, true},
        {1088, 886, 87, 50, 14, true},  {1010, 886, 103, 50, 14, true},
        {1263, 68, 295, 868, 201, true},
        // Created, bound, never shown.
        {1029, 12, 296, 50, 27, false}, {1014, 12, 329, 50, 27, false},
        {1028, 12, 363, 50, 27, false}, {1015, 12, 231, 50, 14, false},
        {1023, 12, 249, 50, 14, false},
    };
    // du.Rect turns dialog units into pixels, so the expected rectangles scale the same way the
    // screen's controls do.
    const DialogUnits& du = m_view->Units();
    for (const Placed& c : controls) {
        QWidget* w = m_view->Control(c.id);
        QVERIFY2(w, qPrintable(QString::number(c.id)));
        // Compared exactly, so a move of even one dialog unit fails the test.
        QCOMPARE(w->geometry(), du.Rect(c.x, c.y, c.w, c.h));
        // isVisible is true only when every ancestor is shown too, which init makes sure of.
        QCOMPARE(w->isVisible(), c.visible);
    }
    // Number and logo name are read-only; the other edits take input.
    QVERIFY(!Edit(1034)->isEnabled());
    QVERIFY(!Edit(1045)->isEnabled());
    for (int id : {1027, 1046, 1033, 1043, 1037, 1035, 1044})
        QVERIFY(Edit(id)->isEnabled());
    // "&&" in a button text is a literal ampersand; a single "&" would mark a mnemonic.
    QCOMPARE(m_view->Control<QPushButton>(1018)->text(), QStringLiteral("케이블&&차단기"));
    QCOMPARE(m_view->Control<QPushButton>(1014)->text(), QStringLiteral("프로젝트\n새로만들기"));

    // The labels sit where the layout puts them, with their texts.
    QStringList labelTexts;
    // The labels have no ids here, so they are found by their exact rectangles. Only two
    // rectangles are matched.
    for (QLabel* l : m_view->findChildren<QLabel*>())
        if (l->geometry() == du.Rect(68, 46, 868, 20) || l->geometry() == du.Rect(627, 7, 77, 14))
            labelTexts << l->text();
    // Sorted, so the result does not depend on the order of the children.
    labelTexts.sort();
    QCOMPARE(labelTexts, (QStringList{QStringLiteral("ISSUE STATUS"), QStringLiteral("발주처 CI")}));

}

void TestProjectScreen::issueListColumns()
{
    const QStringList captions = {QStringLiteral("REV.NO"), QStringLiteral("일자"),
                                  QStringLiteral("용도"),   QStringLiteral("설계자"),
                                  QStringLiteral("검토자"), QStringLiteral("승인자")};
    // Compared with the section sizes as they are, column by column, in caption order.
    const QList<int> widths = {100, 160, 500, 160, 160, 160};
    QCOMPARE(List()->rows()->columnCount(), 6);
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(List()->rows()->headerData(c, Qt::Horizontal).toString(), captions[c]);
        QCOMPARE(List()->horizontalHeader()->sectionSize(c), widths[c]);
        // Every column has an empty group caption, so no group row sits above the header.
        QCOMPARE(List()->header()->GroupCaption(c), QString());
    }
    QCOMPARE(List()->header()->HeaderBkColor(), QColor(211, 211, 211));
    QCOMPARE(List()->header()->HeaderTextColor(), QColor(0, 0, 0));
    QCOMPARE(List()->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestProjectScreen::issueDateFormat_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("padded month and day") << QDate(2026, 1, 5) << QStringLiteral("2026.01.05");
    QTest::newRow("two-digit month and day") << QDate(2024, 12, 31) << QStringLiteral("2024.12.31");
    QTest::newRow("leap day") << QDate(2028, 2, 29) << QStringLiteral("2028.02.29");
    // Years below 1000 are padded to four digits: 987 gives "0987".
    QTest::newRow("short year padded") << QDate(987, 7, 4) << QStringLiteral("0987.07.04");
}

void TestProjectScreen::issueDateFormat()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // Static, so the format is checked with no screen involved.
    QCOMPARE(CProjectScreen::FormatIssueDate(date), text);
}

void TestProjectScreen::dateButtonWritesToday()
{
    // Prefilled, to show that the date button overwrites what was typed.
    Edit(1043)->setText(QStringLiteral("typed"));
    // The dates before and after the click are both kept, so a click that crosses midnight still
    // passes with either day.
    const QDate before = QDate::currentDate();
    Click(1030);
    const QDate after = QDate::currentDate();
    const QString shown = Edit(1043)->text();
    // The text must be exactly yyyy.MM.dd with zero padding.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2}$")).match(shown).hasMatch(),
             qPrintable(shown));
    // A text that does not parse gives an invalid date, which equals neither day.
    const QDate parsed = QDate::fromString(shown, QStringLiteral("yyyy.MM.dd"));
    QVERIFY(parsed == before || parsed == after);
}

void TestProjectScreen::refreshFillsFromBlock()
{
    CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    b.ProjectName = QStringLiteral("울산 공장 증설");
    b.ProjectNumber = QStringLiteral("P-100");
    b.Buyer = QStringLiteral("한빛전력");
    b.CI = QStringLiteral("hanbit.jpg");
    // Three rows, so the last revision is row 2 ("P2"...), which the edits should offer.
    FillRows(3);

    QCOMPARE(Edit(1027)->text(), b.ProjectName);
    QCOMPARE(Edit(1034)->text(), b.ProjectNumber);
    QCOMPARE(Edit(1046)->text(), b.Buyer);
    QCOMPARE(Edit(1045)->text(), b.CI);
    // The edits offer the last revision again, dated today.
    QCOMPARE(Edit(1033)->text(), QStringLiteral("P2"));
    QCOMPARE(Edit(1037)->text(), QStringLiteral("D2"));
    QCOMPARE(Edit(1035)->text(), QStringLiteral("R2"));
    QCOMPARE(Edit(1044)->text(), QStringLiteral("A2"));
    // The date edit always takes today, not the last row's date.
    QCOMPARE(Edit(1043)->text(), CProjectScreen::FormatIssueDate(QDate::currentDate()));
    // Row 1 carries FillRows' date for r = 1, which is "2026.01.11".
    QCOMPARE(List()->rows()->row(1),
             (QStringList{"1", "2026.01.11", "P1", "D1", "R1", "A1"}));
    // Revision numbers start at 0 and follow the row index.
    QCOMPARE(Column(0), (QStringList{"0", "1", "2"}));

    // A refresh replaces what the screen showed; no revision rows leave the edits empty.
    FillRows(0);
    QCOMPARE(List()->rows()->rowCount(), 0);
    QCOMPARE(Edit(1033)->text(), QString());
    QCOMPARE(Edit(1044)->text(), QString());
}

void TestProjectScreen::refreshClampsStoredRowCount_data()
{
    // Above ten is clamped to ten, and a negative count is clamped to zero. Both the list and the
    // block's RR take the clamped value.
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("twelve") << 12 << 10;
    QTest::newRow("ten") << 10 << 10;
    QTest::newRow("negative") << -3 << 0;
}

void TestProjectScreen::refreshClampsStoredRowCount()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    FillRows(stored);
    QCOMPARE(List()->rows()->rowCount(), shown);
    // The refresh writes the clamped count back into the block, not just into the list.
    QCOMPARE(theApp.ProjectIntroduceBlock.RR, shown);
    // A row added after a clamped refresh lands right after the shown rows (or is refused at
    // ten), never outside the arrays.
    SetEdits({QStringLiteral("2026.03.01"), QStringLiteral("new"), {}, {}, {}});
    Click(1087);
    // For example, shown 0 gives 1 and shown 10 stays 10, because the add is refused.
    const int expected = std::min(shown + 1, 10);
    QCOMPARE(theApp.ProjectIntroduceBlock.RR, expected);
    QCOMPARE(List()->rows()->rowCount(), expected);
    // Checked only when a row was added. Index `shown` is the first free slot.
    if (shown < 10)
        QCOMPARE(theApp.ProjectIntroduceBlock.RevPurpose[shown], QStringLiteral("new"));
    // The refusal at ten is silent; no message is shown.
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestProjectScreen::addStopsAtTenRows()
{
    // Starts from an empty list, so twelve presses would be twelve rows without the limit.
    FillRows(0);
    for (int i = 0; i < 12; ++i) {
        // The day is zero-padded to two digits, i + 1 ranges over 01..12, and the tenth press (i =
        // 9) gives "2026.02.10".
        SetEdits({QStringLiteral("2026.02.%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                  QStringLiteral("용도 %1").arg(i), QStringLiteral("김설계"),
                  QStringLiteral("이검토"), QStringLiteral("박승인")});
        Click(1087);
    }
    const CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    QCOMPARE(b.RR, 10);
    QCOMPARE(List()->rows()->rowCount(), 10);
    QCOMPARE(Column(0), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(List()->rows()->row(9),
             (QStringList{"9", "2026.02.10", "용도 9", "김설계", "이검토", "박승인"}));
    QCOMPARE(b.RevDate[9], QStringLiteral("2026.02.10"));
    QCOMPARE(b.RevApprover[9], QStringLiteral("박승인"));
    // The eleventh and twelfth presses changed nothing and said nothing.
    QCOMPARE(Column(2).count(QStringLiteral("용도 10")), 0);
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestProjectScreen::addRefusesEmptyDate()
{
    FillRows(2);
    // Both an empty date and a date of blanks only are refused.
    for (const QString& date : {QString(), QStringLiteral("   ")}) {
        // Cleared on each pass, so the message count belongs to this attempt alone.
        m_prompt->messages.clear();
        SetEdits({date, QStringLiteral("no date"), {}, {}, {}});
        Click(1087);
        QCOMPARE(theApp.ProjectIntroduceBlock.RR, 2);
        QCOMPARE(List()->rows()->rowCount(), 2);
        // Slot 2 still holds FillRows' "P2", which shows that nothing was written past RR.
        QCOMPARE(theApp.ProjectIntroduceBlock.RevPurpose[2], QStringLiteral("P2"));
        QCOMPARE(m_prompt->messages.size(), 1);
        // The refusal names "일자", the caption of the date column.
        QVERIFY(m_prompt->messages[0].contains(QStringLiteral("일자")));
    }

    // Modify refuses it too, and leaves the row as it was.
    m_prompt->messages.clear();
    // Clicking copies row 1 into the edits and marks it. Only the date is then cleared, so
    // everything else would be a valid modify.
    ClickRow(1);
    Edit(1043)->clear();
    Click(1088);
    // Both the block and the list keep row 1's original date.
    QCOMPARE(theApp.ProjectIntroduceBlock.RevDate[1], QStringLiteral("2026.01.11"));
    QCOMPARE(List()->rows()->text(1, 1), QStringLiteral("2026.01.11"));
    QCOMPARE(m_prompt->messages.size(), 1);
}

void TestProjectScreen::clickCopiesRowIntoEdits()
{
    FillRows(4);
    ClickRow(2);
    // The clicked row becomes the selection mark that modify and delete act on.
    QCOMPARE(List()->selectionMark(), 2);
    QCOMPARE(Edit(1043)->text(), QStringLiteral("2026.01.12"));
    QCOMPARE(Edit(1033)->text(), QStringLiteral("P2"));
    QCOMPARE(Edit(1037)->text(), QStringLiteral("D2"));
    QCOMPARE(Edit(1035)->text(), QStringLiteral("R2"));
    QCOMPARE(Edit(1044)->text(), QStringLiteral("A2"));
}

void TestProjectScreen::modifyOverwritesMarkedRowAndClearsMark()
{
    FillRows(3);
    // No row clicked yet: nothing changes.
    SetEdits({QStringLiteral("2026.05.05"), QStringLiteral("changed"), {}, {}, {}});
    // With no mark, modify ignores the edits entirely.
    Click(1088);
    QCOMPARE(Column(2), (QStringList{"P0", "P1", "P2"}));

    // The other fields keep the values copied from row 1, so the row keeps its date, designer and
    // reviewer.
    ClickRow(1);
    Edit(1033)->setText(QStringLiteral("변경 설계"));
    Edit(1044)->setText(QStringLiteral("최승인"));
    Click(1088);
    QCOMPARE(List()->rows()->row(1),
             (QStringList{"1", "2026.01.11", "변경 설계", "D1", "R1", "최승인"}));
    const CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    QCOMPARE(b.RevPurpose[1], QStringLiteral("변경 설계"));
    QCOMPARE(b.RevApprover[1], QStringLiteral("최승인"));
    QCOMPARE(b.RR, 3);
    // A modify clears the mark (-1), so the edits can't rewrite the same row twice by accident.
    QCOMPARE(List()->selectionMark(), -1);

    // A second "수정" without a new click does nothing.
    Edit(1033)->setText(QStringLiteral("again"));
    Click(1088);
    QCOMPARE(b.RevPurpose[1], QStringLiteral("변경 설계"));
    QCOMPARE(Column(2), (QStringList{"P0", "변경 설계", "P2"}));
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestProjectScreen::deleteRenumbersAndKeepsMark_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QStringList>("purposes");
    // The mark stays on the same index when a row follows. It moves to the new last row when the
    // last row goes (4 becomes 3), and it becomes -1 once the list is empty.
    QTest::newRow("middle of five") << 5 << 2 << 2 << QStringList{"P0", "P1", "P3", "P4"};
    QTest::newRow("first of five") << 5 << 0 << 0 << QStringList{"P1", "P2", "P3", "P4"};
    QTest::newRow("last of five") << 5 << 4 << 3 << QStringList{"P0", "P1", "P2", "P3"};
    QTest::newRow("only row") << 1 << 0 << -1 << QStringList{};
}

void TestProjectScreen::deleteRenumbersAndKeepsMark()
{
    QFETCH(int, rows);
    QFETCH(int, deleted);
    QFETCH(int, mark);
    QFETCH(QStringList, purposes);
    FillRows(rows);
    ClickRow(deleted);
    Click(1010);

    const CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    // One row fewer in the block, and never more than one.
    QCOMPARE(b.RR, rows - 1);
    QCOMPARE(Column(2), purposes);
    QStringList numbers;
    QStringList blockPurposes;
    // Only the remaining rows are checked, from 0 to rows - 2.
    for (int r = 0; r < rows - 1; ++r) {
        numbers << QString::number(r);
        blockPurposes << b.RevPurpose[r];
        // Every column of the block row moved with it.
        QCOMPARE(List()->rows()->text(r, 1), b.RevDate[r]);
        QCOMPARE(List()->rows()->text(r, 5), b.RevApprover[r]);
    }
    // The remaining rows are renumbered from 0 with no gap.
    QCOMPARE(Column(0), numbers);
    QCOMPARE(blockPurposes, purposes);
    QCOMPARE(List()->selectionMark(), mark);
    QVERIFY(m_prompt->messages.isEmpty());

    // The mark works for the next button: a second delete removes the marked row.
    if (mark >= 0) {
        // The purpose under the mark before the second delete; for "middle of five" it is "P3".
        const QString next = List()->rows()->text(mark, 2);
        Click(1010);
        QCOMPARE(b.RR, rows - 2);
        // The row that was under the mark is gone, and RR dropped by one more.
        QVERIFY(!Column(2).contains(next));
    }
}

void TestProjectScreen::deleteWithoutMarkDoesNothing()
{
    FillRows(3);
    // No row was clicked, so there is no mark and nothing to delete.
    Click(1010);
    QCOMPARE(theApp.ProjectIntroduceBlock.RR, 3);
    QCOMPARE(Column(2), (QStringList{"P0", "P1", "P2"}));
    // After a modify the mark is gone, so delete does nothing either.
    ClickRow(0);
    // The modify clears the mark set by the click.
    Click(1088);
    Click(1010);
    QCOMPARE(theApp.ProjectIntroduceBlock.RR, 3);
}

// The project file keeps the logo's file name and the report looks for it in the program's
// logo folder (CI): a picture picked elsewhere is copied there, never over a different file of
// the same name; a pick that is no picture, or cannot be read, is refused with a message and
// the logo there was stays.
void TestProjectScreen::logoPickerTakesThePictureIntoTheLogoFolder_data()
{
    QTest::addColumn<QString>("picked");        // relative to the test root; "" cancels
    QTest::addColumn<QString>("content");       // "red", "blue" (pictures), "text", "none"
    QTest::addColumn<QStringList>("inFolder");  // CI files before the pick, "name=content"
    QTest::addColumn<QString>("stored");        // the logo name afterwards
    QTest::addColumn<QStringList>("afterwards");  // every CI file after the pick, "name=content"
    QTest::addColumn<QString>("message");       // the start of the refusal, "" for none

    QTest::newRow("cancelled") << "" << "" << QStringList{"old.jpg=blue"} << "old.jpg"
                               << QStringList{"old.jpg=blue"} << "";
    QTest::newRow("picked elsewhere: copied in") << "elsewhere/새 로고.jpg" << "red" << QStringList{"old.jpg=blue"}
                                                 << "새 로고.jpg"
                                                 << QStringList{"old.jpg=blue", "새 로고.jpg=red"} << "";
    QTest::newRow("a different file of the name: the next free name")
        << "elsewhere/logo.jpg" << "red" << QStringList{"logo.jpg=blue", "logo (2).jpg=blue"} << "logo (3).jpg"
        << QStringList{"logo (2).jpg=blue", "logo (3).jpg=red", "logo.jpg=blue"} << "";
    QTest::newRow("the same picture already there: used as it is")
        << "elsewhere/logo.jpg" << "red" << QStringList{"logo.jpg=blue", "logo (2).jpg=red"} << "logo (2).jpg"
        << QStringList{"logo (2).jpg=red", "logo.jpg=blue"} << "";
    QTest::newRow("picked in the logo folder: no copy")
        << "CI/kepco.jpg" << "" << QStringList{"kepco.jpg=red"} << "kepco.jpg" << QStringList{"kepco.jpg=red"} << "";
    QTest::newRow("not a picture") << "elsewhere/logo.jpg" << "text" << QStringList{"old.jpg=blue"} << "old.jpg"
                                   << QStringList{"old.jpg=blue"} << "발주처 CI 파일이 그림(JPG, PNG)이 아닙니다.";
    QTest::newRow("gone before it was read") << "elsewhere/logo.jpg" << "none" << QStringList{"old.jpg=blue"}
                                             << "old.jpg" << QStringList{"old.jpg=blue"}
                                             << "발주처 CI 파일을 읽을 수 없습니다.";
    // Names that stand for no picture file are not read (a device never ends, a FIFO waits).
    for (const auto& [name, kind] : NotAFileKinds())
        QTest::newRow(name) << "elsewhere/logo.jpg" << QStringLiteral("no file %1").arg(int(kind))
                            << QStringList{"old.jpg=blue"} << "old.jpg" << QStringList{"old.jpg=blue"}
                            << "발주처 CI 파일을 읽을 수 없습니다.";
}

void TestProjectScreen::logoPickerTakesThePictureIntoTheLogoFolder()
{
    QFETCH(QString, picked);
    QFETCH(QString, content);
    QFETCH(QStringList, inFolder);
    QFETCH(QString, stored);
    QFETCH(QStringList, afterwards);
    QFETCH(QString, message);

    // Two pictures told apart by their bytes, and a text file named like a picture.
    const auto bytesOf = [](const QString& kind) {
        if (kind == QLatin1String("text"))
            return QByteArray("not a picture");
        QImage image(40, 20, QImage::Format_RGB32);
        // Any kind other than "red" is drawn blue.
        image.fill(kind == QLatin1String("red") ? Qt::red : Qt::blue);
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return data;
    };
    // True only when the file opened and every byte was written.
    const auto write = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    };
    QDir root(m_root.path());
    QDir ci(root.filePath(QStringLiteral("CI")));
    QDir elsewhere(root.filePath(QStringLiteral("elsewhere")));
    // Both folders are rebuilt, so files from an earlier data row never remain. removeRecursively
    // also returns true for a folder that does not exist.
    QVERIFY(ci.removeRecursively() && elsewhere.removeRecursively());
    QVERIFY(root.mkpath(QStringLiteral("CI")) && root.mkpath(QStringLiteral("elsewhere")));
    for (const QString& f : inFolder)
        QVERIFY(write(ci.filePath(f.section('=', 0, 0)), bytesOf(f.section('=', 1))));
    const bool noFile = content.startsWith(QLatin1String("no file "));
    if (noFile)
        QVERIFY(MakeNotAFile(root.filePath(picked), NotAFile(content.mid(8).toInt()), kMaxPictureBytes));
    else if (!content.isEmpty() && content != QLatin1String("none"))
        QVERIFY(write(root.filePath(picked), bytesOf(content)));
    // Guards the byte comparisons. If JPG encoding failed, red and blue would both be empty and
    // would match each other.
    QVERIFY(!bytesOf(QStringLiteral("red")).isEmpty());

    // Each row starts with old.jpg as the logo, shown on screen by the refresh.
    theApp.ProjectIntroduceBlock.CI = QStringLiteral("old.jpg");
    m_view->RefreshProjectScreen();
    // With no answer queued, the prompt's file dialog returns nothing, which the screen takes as a
    // cancel.
    if (!picked.isEmpty())
        m_prompt->openFileAnswers.push_back(root.filePath(picked));
    Click(1040);

    // The dialog opens in the logo folder and offers pictures.
    QCOMPARE(m_prompt->openFileRequests.size(), 1);
    // The request is recorded as "folder|filter"; the folder is compared after cleaning the path.
    const QStringList request = m_prompt->openFileRequests[0].split(QLatin1Char('|'));
    QCOMPARE(QDir::cleanPath(request[0]), QDir::cleanPath(ci.path()));
    QVERIFY(request[1].contains(QStringLiteral("*.jpg")));

    QCOMPARE(theApp.ProjectIntroduceBlock.CI, stored);
    QCOMPARE(Edit(1045)->text(), stored);
    QStringList files;
    // Every CI file afterwards is labelled by its bytes. A file that matches neither picture is
    // labelled "?".
    for (const QString& f : ci.entryList(QDir::Files)) {
        const QByteArray data = ReadFile(ci.filePath(f));
        files << f + QLatin1Char('=') +
                     (data == bytesOf(QStringLiteral("red")) ? "red" : data == bytesOf(QStringLiteral("blue")) ? "blue" : "?");
    }
    // Sorted to match the sorted expectations of the data rows.
    files.sort();
    QCOMPARE(files, afterwards);
    if (message.isEmpty()) {
        QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    } else {
        QCOMPARE(m_prompt->messages.size(), 1);
        QVERIFY2(m_prompt->messages[0].startsWith(message), qPrintable(m_prompt->messages[0]));
        // The refusal ends with the picked path, so the user can see which file was meant.
        QVERIFY2(m_prompt->messages[0].endsWith(root.filePath(picked)), qPrintable(m_prompt->messages[0]));
    }
    if (noFile) {
        const QString change =
            NotAFileChange(root.filePath(picked), NotAFile(content.mid(8).toInt()), kMaxPictureBytes);
        // An empty text means the special entry was found unchanged after the pick.
        QVERIFY2(change.isEmpty(), qPrintable(change));
    }
}

void TestProjectScreen::outputOpensDialogWithAllNineReports()
{
    // A snapshot taken while the dialog is open; once Click returns, the dialog is gone.
    struct Seen
    {
        bool found = false;
        std::array<uint8_t, 9> choices{};
        QStringList all, chosen;
        bool outputEnabled = true;
        QString outputTip;
        bool registered = false;
        int stopFlag = -1;
    } seen;
    // Fires once the event loop runs again, which is inside the dialog's modal loop started by the
    // click below.
    QTimer::singleShot(0, this, [&seen] {
        auto* dlg = dynamic_cast<COutputDlg*>(QApplication::activeModalWidget());
        // If the dialog is not the active modal widget, the visible top-level widgets are searched
        // for it instead.
        if (!dlg) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<COutputDlg*>(w); d && d->isVisible())
                    dlg = d;
        }
        if (!dlg)
            return;
        seen.found = true;
        std::copy(dlg->ReportChoices.begin(), dlg->ReportChoices.end(), seen.choices.begin());
        // 1042 is the list of all reports and 1043 the list of chosen ones, found by object name.
        for (int id : {1042, 1043}) {
            auto* list = dlg->findChild<QListWidget*>(QString::number(id));
            for (int i = 0; list && i < list->count(); ++i)
                (id == 1042 ? seen.all : seen.chosen) << list->item(i)->text();
        }
        auto* output = dlg->findChild<QPushButton*>(QStringLiteral("1009"));
        seen.outputEnabled = output && output->isEnabled();
        seen.outputTip = output ? output->toolTip() : QString();
        // While the dialog is open, it must be the one the app holds as OutputDlg.
        seen.registered = theApp.OutputDlg == dlg;
        seen.stopFlag = theApp.ReportStopFlag;
        // Rejecting ends the dialog's loop, so Click(1026) can return.
        dlg->reject();
    });
    // Set to 0 first, so the 1 seen while the dialog is open shows that opening the output changed
    // it.
    theApp.ReportStopFlag = 0;
    Click(1026);

    QVERIFY(seen.found);
    const std::array<uint8_t, 9> allChosen = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    QVERIFY(seen.choices == allChosen);
    const QStringList names = {"프로젝트 표지",     "동력 계산서",       "부하 계산서",
                               "케이블&차단기 계산서", "케이블트레이 계산서", "변압기용량 계산서",
                               "발전기용량 계산서", "고장전류 계산서",   "접지저항 계산서"};
    QCOMPARE(seen.all, names);
    QCOMPARE(seen.chosen, names);
    QVERIFY(seen.outputEnabled);
    QVERIFY(seen.registered);
    QCOMPARE(seen.stopFlag, 1);
    // The dialog is gone and no longer reachable once it closed.
    QVERIFY(theApp.OutputDlg == nullptr);
}

void TestProjectScreen::enterAndEscapeAreSwallowed()
{
    FillRows(2);
    QLineEdit* purpose = Edit(1033);
    int returnPressed = 0;
    // Counts returnPressed, so an Enter that slipped through to the edit would show up.
    connect(purpose, &QLineEdit::returnPressed, this, [&returnPressed] { ++returnPressed; });
    purpose->setFocus();
    // The helper presses Enter, Escape and one letter. Only the letter may reach the edit.
    const KeysReached reached = ClickEnterEscapeAndALetter(purpose);
    QCOMPARE(reached.enterOrEscape, 0);
    QCOMPARE(returnPressed, 0);
    QCOMPARE(reached.other, 1);

    // Enter on a focused button does not press it either.
    auto* add = m_view->Control<QPushButton>(1087);
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    // Two rows plus one add gives 3. The Return press added nothing, and Space pressed the button
    // once.
    QTest::keyClick(add, Qt::Key_Space);  // a real press still works
    QCOMPARE(theApp.ProjectIntroduceBlock.RR, 3);
}

void TestProjectScreen::saveTakesHeaderEditsIntoBlock()
{
    CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    // Number and logo are set only in the block, because the save should keep them from there.
    b.ProjectNumber = QStringLiteral("P-100");
    b.CI = QStringLiteral("logo.jpg");
    m_view->RefreshProjectScreen();
    Edit(1027)->setText(QStringLiteral("세종 변전소 신설"));
    Edit(1046)->setText(QStringLiteral("한국전력"));
    // A number typed into the read-only edit by other means never reaches the block.
    Edit(1034)->setText(QStringLiteral("changed"));
    // Nothing reaches the block before the save.
    QCOMPARE(b.ProjectName, QString());

    Click(1025);
    QCOMPARE(b.ProjectName, QStringLiteral("세종 변전소 신설"));
    QCOMPARE(b.Buyer, QStringLiteral("한국전력"));
    // The logo name is left as the block had it; the save does not change it.
    QCOMPARE(b.CI, QStringLiteral("logo.jpg"));
    // The number comes from the block, not from the read-only edit that was overwritten.
    QCOMPARE(b.ProjectNumber, QStringLiteral("P-100"));
    // Exactly one box, with the saved message.
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로젝트 내용을 저장 하였습니다.")});
}

void TestProjectScreen::saveWritesEverySectionAndReloadRestoresScreen()
{
    const QString path = m_project;
    // A fresh copy of the form, so the checks read only what this save wrote.
    QFile::remove(path);
    QVERIFY(QFile::copy(theApp.ProjectPathTable.FormProPath, path));
    // Makes sure the owner may write the copy.
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner));

    // Stand-ins for the transformer screen's check boxes and capacity edits.
    struct Transformers
    {
        bool checked[6] = {};
        QString capacity[6];
    } tr;
    CSevrinApp::TransformerControlsT& c = theApp.TransformerControls;
    // The lambdas capture tr by reference. TransformerControls is reset at the end of the test, so
    // the lambdas are dropped before tr goes away.
    c.IsChecked = [&tr](int n) { return tr.checked[n]; };
    c.SetChecked = [&tr](int n, bool on) { tr.checked[n] = on; };
    c.CapacityText = [&tr](int n) { return tr.capacity[n]; };
    c.SetCapacityText = [&tr](int n, const QString& t) { tr.capacity[n] = t; };
    c.SetCapacityEnabled = [](int, bool) {};
    tr.checked[2] = true;
    tr.capacity[2] = QStringLiteral("1500");

    // One value per calculation section.
    theApp.MotorControlCenterBlock.MccConditionIndex[3] = 2;
    theApp.CabinetSizingBlock.BoardDemandFactor = QStringLiteral("85");
    theApp.GeneratorSizingBlock.GeneratorConditionText[0] = QStringLiteral("0.8");
    theApp.FaultCurrentBlock.UtilityInput[0] = QStringLiteral("세종 S/S");
    theApp.GroundingDesignBlock.GroundingConditionInput[0] = QStringLiteral("25.5");

    CSevrinApp::ProjectIntroduceBlockT& b = theApp.ProjectIntroduceBlock;
    b.ProjectNumber = QStringLiteral("P-100");
    m_view->RefreshProjectScreen();
    Edit(1027)->setText(QStringLiteral("세종 변전소 신설"));
    Edit(1046)->setText(QStringLiteral("한국전력"));
    {
        // The logo, a picture in the logo folder.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        // Saved inside CI, so picking it needs no copy and the logo name stays "kepco.jpg".
        QVERIFY(logo.save(m_root.filePath(QStringLiteral("CI/kepco.jpg")), "JPG"));
    }
    m_prompt->openFileAnswers.push_back(m_root.filePath(QStringLiteral("CI/kepco.jpg")));
    Click(1040);
    // Three issues: a full one, and two with blank fields that must come back blank.
    const Issue issues[] = {
        {QStringLiteral("2026.01.05"), QStringLiteral("기본설계"), QStringLiteral("김설계"),
         QStringLiteral("이검토"), QStringLiteral("박승인")},
        {QStringLiteral("2026.02.10"), QStringLiteral("실시설계"), QStringLiteral("김설계"), {}, {}},
        {QStringLiteral("2026.03.15"), QStringLiteral("준공"), {}, {}, QStringLiteral("최승인")},
    };
    for (const Issue& i : issues) {
        SetEdits(i);
        Click(1087);
    }
    // Deleting row 1 ("실시설계") leaves two rows, so the file gets RR=2 and R1 holds "준공", the former
    // third issue.
    ClickRow(1);
    Click(1010);  // the file keeps nothing of the deleted row after the save
    Click(1025);
    QCOMPARE(m_prompt->messages, QStringList{QStringLiteral("프로젝트 내용을 저장 하였습니다.")});

    const auto key = [&path](const char* section, const char* k) {
        return GetProfileString(path, QLatin1String(section), QLatin1String(k), QStringLiteral("<none>"));
    };
    QCOMPARE(key("Project_Introduce", "ProjectName"), QStringLiteral("세종 변전소 신설"));
    QCOMPARE(key("Project_Introduce", "ProjectNumber"), QStringLiteral("P-100"));
    QCOMPARE(key("Project_Introduce", "Buyer"), QStringLiteral("한국전력"));
    QCOMPARE(key("Project_Introduce", "CI"), QStringLiteral("kepco.jpg"));
    QCOMPARE(key("Project_Introduce", "RR"), QStringLiteral("2"));
    QCOMPARE(key("Project_Introduce", "R1_Purpose"), QStringLiteral("준공"));
    QCOMPARE(key("Project_Introduce", "R1_Date"), QStringLiteral("2026.03.15"));
    QCOMPARE(key("Motor_Control_Center", "IDC_PRO_1_1_COMBO4"), QStringLiteral("2"));
    QCOMPARE(key("Cabinet_Sizing", "IDC_PRO_2_2_EDIT1"), QStringLiteral("85"));
    QCOMPARE(key("Transformer_Sizing", "TR_2_ENAB"), QStringLiteral("1"));
    QCOMPARE(key("Transformer_Sizing", "TR_2_EDIT"), QStringLiteral("1500"));
    // An unchecked transformer is still written, as "0".
    QCOMPARE(key("Transformer_Sizing", "TR_1_ENAB"), QStringLiteral("0"));
    QCOMPARE(key("Generator_Sizing", "IDC_PRO_6_2_EDIT1"), QStringLiteral("0.8"));
    QCOMPARE(key("Fault_Current", "IDC_PRO_8_1_EDIT1"), QStringLiteral("세종 S/S"));
    QCOMPARE(key("Grounding_Design", "IDC_PRO_9_9_EDIT1"), QStringLiteral("25.5"));

    // Another project replaces the screen; loading this one again restores it.
    theApp.ProjectIntroduceBlock = CSevrinApp::ProjectIntroduceBlockT{};
    // Clears the transformer state, so the checks after loading come only from the file.
    tr = Transformers{};
    m_view->RefreshProjectScreen();
    QCOMPARE(Edit(1027)->text(), QString());
    // The load fills the block and calls back into the transformer controls. The refresh then
    // shows the block.
    QVERIFY(theApp.LoadProjectFile(path));
    m_view->RefreshProjectScreen();
    QCOMPARE(Edit(1027)->text(), QStringLiteral("세종 변전소 신설"));
    QCOMPARE(Edit(1034)->text(), QStringLiteral("P-100"));
    QCOMPARE(Edit(1046)->text(), QStringLiteral("한국전력"));
    QCOMPARE(Edit(1045)->text(), QStringLiteral("kepco.jpg"));
    QCOMPARE(List()->rows()->rowCount(), 2);
    QCOMPARE(List()->rows()->row(0),
             (QStringList{"0", "2026.01.05", "기본설계", "김설계", "이검토", "박승인"}));
    // The blank fields of the third issue come back as empty strings.
    QCOMPARE(List()->rows()->row(1), (QStringList{"1", "2026.03.15", "준공", "", "", "최승인"}));
    QCOMPARE(Edit(1033)->text(), QStringLiteral("준공"));
    QCOMPARE(Edit(1044)->text(), QStringLiteral("최승인"));
    // The check state and capacity of transformer 2 were restored through the callbacks.
    QVERIFY(tr.checked[2]);
    QCOMPARE(tr.capacity[2], QStringLiteral("1500"));

    // Saving twice without changes leaves the file as it was.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    // A second save with nothing changed must write the same bytes.
    Click(1025);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), first);

    // Drops the lambdas that point at tr before the test returns.
    theApp.TransformerControls = CSevrinApp::TransformerControlsT{};
}

void TestProjectScreen::failedSaveIsReported()
{
    // The project's folder has gone (moved or renamed while the program ran).
    const QString gone = m_root.filePath(QStringLiteral("PRO/gone/gone.pro"));
    // The path lies under a folder that does not exist.
    theApp.ProjectPathTable.CurrentProjectPath = gone;
    FillRows(2);
    Edit(1027)->setText(QStringLiteral("name"));
    Click(1025);
    QCOMPARE(m_prompt->messages.size(), 1);
    // The message is not the success text and names the path that could not be written.
    QVERIFY(m_prompt->messages[0] != QStringLiteral("프로젝트 내용을 저장 하였습니다."));
    QVERIFY(m_prompt->messages[0].contains(gone));
    // Nothing is created for the missing folder.
    QVERIFY(!QFile::exists(gone));
}

// "저장하기" on a project file whose ACL the saved copy could not carry: the note that says so,
// which the save leaves for after its action, comes after "프로젝트 내용을 저장 하였습니다." has
// been closed, never on top of it.
void TestProjectScreen::noteAfterTheSaveWaitsForItsBox()
{
    const QString path = m_project;
    QFile::remove(path);
    QVERIFY(QFile::copy(theApp.ProjectPathTable.FormProPath, path));
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner));
    const QByteArray acl = AclOfOneUser();
    // Writes the ACL straight into the file's extended attribute. File systems without ACL support
    // refuse it, and the test is skipped.
    if (::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.constData(),
                   size_t(acl.size()), 0) != 0)
        QSKIP("the file system of the test folder keeps no ACLs");
    // The refusal is switched on only around the save and switched off right after it, so later
    // tests save normally.
    StagedFile::setAclRefused(true);
    const QList<BoxSeen> boxes = BoxesOf([this] { Click(1025); });
    StagedFile::setAclRefused(false);
    // The boxes are laid out as text only for the failure messages below.
    QStringList seen;
    for (const BoxSeen& b : boxes)
        seen << QStringLiteral("%1 (%2 open)").arg(b.text).arg(b.open);
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, QStringLiteral("프로젝트 내용을 저장 하였습니다."));
    QVERIFY2(boxes[1].text.contains(QStringLiteral("(ACL)")) && boxes[1].text.contains(path),
             qPrintable(seen.join(QLatin1Char('\n'))));
    // Each box was the only one open, which shows the note waited until the save box had closed.
    QVERIFY2(boxes[0].open == 1 && boxes[1].open == 1, qPrintable(seen.join(QLatin1Char('\n'))));
}

void TestProjectScreen::hiddenNewProject_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("created");
    QTest::newRow("plain number") << QStringLiteral("P-200") << true;
    QTest::newRow("Korean number") << QStringLiteral("울산-07") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks") << QStringLiteral("  ") << false;
    // A folder separator is refused, and so is the colon in the next row.
    QTest::newRow("folder separator") << QStringLiteral("../P-300") << false;
    QTest::newRow("colon") << QStringLiteral("P:300") << false;
}

void TestProjectScreen::hiddenNewProject()
{
    QFETCH(QString, number);
    QFETCH(bool, created);
    // New projects go straight under PRO as "<number>.pro".
    const QString target = m_root.filePath(QStringLiteral("PRO/%1.pro").arg(number));
    // The number is answered to the single input that the new-project button asks for.
    m_prompt->inputAnswers.push_back(number);
    Click(1014);
    QCOMPARE(m_prompt->inputLabels, QStringList{QStringLiteral("프로젝트 넘버")});
    if (created) {
        QVERIFY(QFile::exists(target));
        QCOMPARE(GetProfileString(target, QStringLiteral("Project_Introduce"),
                                  QStringLiteral("ProjectNumber")),
                 number);
        // The new project becomes the current one, with no message.
        QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, target);
        QVERIFY(m_prompt->messages.isEmpty());

        // The same number again never replaces the project that now exists.
        QVERIFY(WriteProfileString(target, QStringLiteral("Project_Introduce"),
                                   QStringLiteral("ProjectName"), QStringLiteral("keep me")));
        // Puts the current path back, so the second attempt can be checked for leaving it alone.
        theApp.ProjectPathTable.CurrentProjectPath = m_project;
        m_prompt->inputAnswers.push_back(number);
        Click(1014);
        QCOMPARE(GetProfileString(target, QStringLiteral("Project_Introduce"),
                                  QStringLiteral("ProjectName")),
                 QStringLiteral("keep me"));
        QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_project);
        // The refusal to replace the project is said once.
        QCOMPARE(m_prompt->messages.size(), 1);
        // Removed, so PRO holds no files for the following data rows, whose else branch checks
        // that.
        QVERIFY(QFile::remove(target));
    } else {
        QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_project);
        QCOMPARE(m_prompt->messages.size(), 1);
        // A refused number leaves no file at all in PRO.
        QCOMPARE(QDir(m_root.filePath(QStringLiteral("PRO"))).entryList(QDir::Files), QStringList{});
    }

    // Cancelled: nothing at all.
    m_prompt->messages.clear();
    // No input answer is queued, so the prompt returns nothing, which counts as a cancel.
    Click(1014);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_project);
    QVERIFY(m_prompt->messages.isEmpty());
}

// A disk that takes no new project file (a file-size limit of zero): said with the file's path
// and the cause, nothing of it stays and the project shown stays the current one.
void TestProjectScreen::newProjectThatCannotBeWrittenIsSaid()
{
    const QString number = QStringLiteral("P-400");
    const QString target = m_root.filePath(QStringLiteral("PRO/%1.pro").arg(number));
    m_prompt->inputAnswers.push_back(number);
    {
        // The refusal lasts only for this block and ends before the checks.
        FileWritesRefused refused;
        Click(1014);
    }
    // The path appears twice through %1, first as the file that was not made and again in the
    // cause. %2 is the form the file would have been copied from.
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("프로젝트 파일을 만들지 못했습니다.\n%1\n원본: %2\n원인: 파일 크기 제한에 걸렸습니다: %1\n"
                                        "이번 저장으로 바뀐 파일은 없습니다.")
                             .arg(target, theApp.ProjectPathTable.FormProPath)});
    // Nothing of the failed project stays, and the current path is unchanged.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, m_project);
}

void TestProjectScreen::hiddenOpenAndDeleteProject()
{
    // A project of its own with two of its workbooks and a stranger beside it.
    QDir folder(m_root.filePath(QStringLiteral("PRO/Q-1")));
    // Creates PRO/Q-1 itself.
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString pro = folder.filePath(QStringLiteral("Q-1.pro"));
    // Every file starts empty; only the project file then gets a header.
    for (const QString& name : {QStringLiteral("Q-1.pro"), QStringLiteral("Q-1_40.xlsx"),
                                QStringLiteral("Q-1_851.xlsx"), QStringLiteral("other.xlsx")}) {
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // An empty file is no project: the project file holds at least its header section.
    QVERIFY(WriteProfileString(pro, QStringLiteral("Project_Introduce"), QStringLiteral("ProjectNumber"),
                               QStringLiteral("Q-1")));

    // The open-project prompt is answered with Q-1.pro.
    m_prompt->openFileAnswers.push_back(pro);
    Click(1029);
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, pro);
    // The open dialog starts in PRO; the first part of the request is its folder.
    QCOMPARE(QDir::cleanPath(m_prompt->openFileRequests.value(0).section(QLatin1Char('|'), 0, 0)),
             QDir::cleanPath(m_root.filePath(QStringLiteral("PRO"))));
    QVERIFY(theApp.MainTitle().endsWith(QStringLiteral("프로젝트 명:Q-1")));

    // Deleting asks first; "취소" keeps every file.
    Click(1028);
    QCOMPARE(m_prompt->confirmTexts, QStringList{QStringLiteral("현재 프로젝트을 삭제합니다.")});
    QVERIFY(QFile::exists(pro));
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, pro);

    m_prompt->confirmAnswers.push_back(true);
    Click(1028);
    // Only the project file and the workbooks named after the project go; other.xlsx stays.
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("other.xlsx")});
    QCOMPARE(m_prompt->messages,
             QStringList{QStringLiteral("프로젝트 파일을 모두 삭제 하였습니다.\n새로 만들거나 기존 프로젝트를 불러 오셔야 합니다.")});
    QCOMPARE(m_prompt->messageIcons, QList<Prompt::Icon>{Prompt::Icon::Information});
    // With the project gone, no project is current.
    QCOMPARE(theApp.ProjectPathTable.CurrentProjectPath, QString());
}

void TestProjectScreen::navigationButtons()
{
    // A program folder with reference workbooks and a configuration naming the project.
    QDir root(m_root.path());
    QVERIFY(root.mkpath(QStringLiteral("locks")));
    QVERIFY(root.mkpath(QStringLiteral("LIB")));
    // Points XDG_RUNTIME_DIR at a folder inside the test root, so whatever start-up places there
    // stays under the root.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath(QStringLiteral("locks"))));
    // The program's own workbooks are used when present. Otherwise openpyxl builds small ones,
    // each with a sheet "0" and "ACSR-32" in A7.
    const QString shipped = ProgramDir() + QStringLiteral("/LIB/lib_v3p4.xlsx");
    const QString lib = root.filePath(QStringLiteral("LIB/lib_v3p4.xlsx"));
    const QString breaker = root.filePath(QStringLiteral("LIB/breaker_v3p4.xlsx"));
    if (QFile::exists(shipped)) {
        QVERIFY(QFile::copy(shipped, lib));
        QVERIFY(QFile::copy(ProgramDir() + QStringLiteral("/LIB/breaker_v3p4.xlsx"), breaker));
    } else {
        const PythonResult r = RunPython(QStringLiteral("import openpyxl,sys\n"
                                                        "for p in sys.argv[1:]:\n"
                                                        "    wb=openpyxl.Workbook(); wb.active.title='0'; wb.active['A7']='ACSR-32'; wb.save(p)\n"),
                                         {lib, breaker});
        // Fails with Python's error output, for example when openpyxl is not installed.
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
    const QString project = m_project;
    QFile ini(root.filePath(QStringLiteral("ORVA.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The configuration gives the root path and names the project as the last one used.
    ini.write("[SYSTEM]\nPath=" + m_root.path().toUtf8() + "\nlastPro=" + project.toUtf8() + "\n");
    ini.close();
    const QString previousDir = QDir::currentPath();
    // Start-up runs with the test root as its working folder, where ORVA.ini was written.
    QVERIFY(QDir::setCurrent(m_root.path()));

    try {
        InitInstance();
    } catch (const Prompt::ProgramExit& e) {
        // The working folder is restored before QFAIL, because QFAIL returns at once.
        QDir::setCurrent(previousDir);
        QFAIL(qPrintable(QStringLiteral("start-up ended with %1: %2")
                             .arg(e.code)
                             .arg(m_prompt->messages.join(QLatin1Char('/')))));
    }
    // The first entry loads the project named in the configuration and refills the screen.
    QFile::remove(project);
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Project_Introduce]\nProjectName=항로 표지\nRR=1\nR0_Date=2026.04.01\nR0_Purpose=착수\n");
    file.close();
    SwitchView(Screen::Project);
    // The screen built by the app, which is a different object from the m_view of init.
    CProjectScreen* pro = TheScreen<CProjectScreen>();
    QVERIFY(pro);
    QCOMPARE(theApp.CurrentScreen, Screen::Project);
    QCOMPARE(pro->Control<QLineEdit>(1027)->text(), QStringLiteral("항로 표지"));
    QCOMPARE(pro->IssueList()->rows()->row(0), (QStringList{"0", "2026.04.01", "착수", "", "", ""}));

    const std::pair<int, Screen> targets[] = {
        {1017, Screen::Mcc},          {1016, Screen::PanelBoard}, {1019, Screen::Transformer},
        {1018, Screen::Cable},        {1021, Screen::Tray},       {1020, Screen::Generator},
        {1022, Screen::FaultCurrent}, {1024, Screen::Grounding},  {1023, Screen::Switchgear},
        {1005, Screen::Start}};
    // Each navigation button switches to its screen, makes that screen's registered view the
    // active one, and comes back to the project screen.
    for (const auto& [id, screen] : targets) {
        pro->Control<QPushButton>(id)->click();
        QCOMPARE(theApp.CurrentScreen, screen);
        QCOMPARE(static_cast<QWidget*>(MainFrame()->ActiveView()),
                 static_cast<QWidget*>(theApp.ScreenView(screen)));
        SwitchView(Screen::Project);
        QCOMPARE(theApp.CurrentScreen, Screen::Project);
    }
    // No navigation raised any message.
    QCOMPARE(m_prompt->messages, QStringList{});

    // Shuts the app down and releases the single-instance lock, so a later run can start again.
    ExitInstance();
    ReleaseSingleInstanceLock();
    QVERIFY(QDir::setCurrent(previousDir));
}

// Supplies main with a QApplication, which the screens and message boxes need.
QTEST_MAIN(TestProjectScreen)
#include "tst_projectscreen.moc"
