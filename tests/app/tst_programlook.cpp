// How the program reads on a Linux desktop: the list font's decimal point, Qt's own dialogs in
// Korean, readable disabled edits, the frame of modal dialogs, wrapped message texts and tips
// for cut list cells.
#include "app/gui/headerctrlex.h"
#include "app/gui/textinputdlg.h"
#include "app/gui/programlook.h"
#include "app/gui/rowlistmodel.h"
#include "app/gui/rundlg.h"
#include "app/gui/webdlg.h"
#include "app/gui/widgetprompt.h"
#include "library/gui/thresholddlg.h"
#include "library/gui/ambienttemperaturedlg.h"
#include "library/gui/methodfactorsdlg.h"
#include "app/core/refusedinput.h"
#include "loads/core/branchcircuit.h"
#include "report/core/reportdriver.h"
#include "common/offscreenscreen.h"
#include "common/testsupport.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>

namespace {

// How dark (0 white .. 255 black) the darkest pixel is below the baseline under character
// `at` of `text`, drawn black on white in `font` at its real size (hinting included).
int InkBelowBaseline(const QFont& font, const QString& text, int at)
{
    const QFontMetrics fm(font);
    const int margin = 4;
    QImage img(fm.horizontalAdvance(text) + 2 * margin, fm.height() + 2 * margin, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int baseline = margin + fm.ascent();
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(margin, baseline, text);
    }
    const int x0 = margin + fm.horizontalAdvance(text.left(at));
    const int x1 = margin + fm.horizontalAdvance(text.left(at + 1));
    int ink = 0;
    for (int y = baseline + 1; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            ink = std::max(ink, 255 - qGray(img.pixel(x, y)));
    return ink;
}

// WCAG 2 relative luminance and contrast ratio.
double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Runs `open` (which shows a modal dialog and waits in it) and hands the dialog to `inspect`
// once it is up, then closes it.
void WithModalDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect)
{
    bool seen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || seen)
            return;
        seen = true;
        inspect(w);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    });
    timer.start(10);
    open();
    QVERIFY(seen);
}

QString ButtonTexts(QWidget* dialog)
{
    QStringList texts;
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            texts << b->text();
    return texts.join(QLatin1Char('|'));
}

QString FrameFault(const QWidget* w)
{
    const Qt::WindowFlags f = w->windowFlags();
    QStringList faults;
    if (w->windowType() != Qt::Dialog)
        faults << QStringLiteral("not a dialog window");
    if (f & Qt::WindowMinimizeButtonHint)
        faults << QStringLiteral("minimise button");
    if (f & Qt::WindowMaximizeButtonHint)
        faults << QStringLiteral("maximise button");
    // Without this hint the window manager draws its default buttons, minimise and maximise
    // included.
    if (!(f & Qt::CustomizeWindowHint))
        faults << QStringLiteral("buttons left to the window manager");
    if (!(f & Qt::WindowCloseButtonHint) || !(f & Qt::WindowTitleHint))
        faults << QStringLiteral("no title or close button");
    return faults.join(QStringLiteral(", "));
}

// The label of a message box that holds its text.
const QLabel* TextLabel(const QWidget* box)
{
    const QLabel* found = nullptr;
    for (const QLabel* l : box->findChildren<QLabel*>())
        if (!found || l->text().size() > found->text().size())
            found = l;
    return found;
}

// The lines a label shows: each line of its text, broken again where the label wraps it at its
// width.
QStringList RenderedLines(const QLabel* label)
{
    QStringList lines;
    for (const QString& paragraph : label->text().split(QLatin1Char('\n'))) {
        if (!label->wordWrap() || paragraph.isEmpty()) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return lines;
}

// What a message box showed of its text: the lines as rendered, whether its label has room for
// the widest of them, and where the box lay on the screen.
struct ShownMessage
{
    QStringList lines;
    bool cut = true;
    QRect frame;
};

ShownMessage ShowMessage(const QString& text)
{
    CWidgetPrompt prompt;
    ShownMessage shown;
    WithModalDialog([&] { prompt.message(text, Prompt::Buttons::Ok, Prompt::Icon::Exclamation); },
                    [&](QWidget* w) {
                        const QLabel* label = TextLabel(w);
                        shown.lines = RenderedLines(label);
                        int widest = 0;
                        for (const QString& line : shown.lines)
                            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line.trimmed()));
                        shown.cut = label->contentsRect().width() < widest;
                        shown.frame = w->frameGeometry();
                        QCOMPARE(w->windowTitle(), QStringLiteral("Sevrin"));
                    });
    return shown;
}

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

class TestProgramLook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listNumbersReadAsNumbers();
    void qtDialogsSpeakKorean();
    void disabledEditsStayReadable();
    void modalDialogsHaveNoMinimiseOrMaximise();
    void wrapTextToWidth_data();
    void wrapTextToWidth();
    void messagesBreakOnlyWhereTheTextDoes_data();
    void messagesBreakOnlyWhereTheTextDoes();
    void longMessagesWrapInTheBox();
    void manyMessagesScrollInOneBox();
    void cutCellTextsShowAsTips();
};

void TestProgramLook::initTestCase()
{
    ApplyProgramLook();
}

void TestProgramLook::listNumbersReadAsNumbers()
{
    // The list font is the fixed-pitch Korean font, and it is installed (no silent fallback).
    ReportListView view;
    const QFontInfo info(view.font());
    QCOMPARE(info.family(), QStringLiteral("NanumGothicCoding"));
    // Digits and the point share one advance, so the numbers of a column line up.
    const QFontMetrics fm(view.font());
    for (const QChar c : QStringLiteral("0123456789.-"))
        QCOMPARE(fm.horizontalAdvance(c), fm.horizontalAdvance(QLatin1Char('0')));

    // Drawn at its real size, the point leaves no ink below the baseline; the comma of the
    // same font does, so the check tells the two apart. NanumGothicCoding Bold fails it (its
    // point has a comma's tail at these sizes), hence the captions' NanumGothic Bold.
    struct Case
    {
        const char* name;
        QFont font;
    };
    const Case cases[] = {{"list font", ReportListFont()}, {"caption font", ReportHeaderFont()}};
    for (const Case& c : cases) {
        const int point = InkBelowBaseline(c.font, QStringLiteral("0.9272"), 1);
        const int comma = InkBelowBaseline(c.font, QStringLiteral("0,9272"), 1);
        QVERIFY2(point < 64, qPrintable(QStringLiteral("%1: point ink %2").arg(c.name).arg(point)));
        QVERIFY2(comma >= 128, qPrintable(QStringLiteral("%1: comma ink %2").arg(c.name).arg(comma)));
    }
}

void TestProgramLook::qtDialogsSpeakKorean()
{
    QVERIFY(InstallQtKoreanTranslation());
    // Standard buttons, as Qt's own dialogs and button boxes label them.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("확인"));
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));

    // The file picker and the folder picker of the program (Qt's own dialog where the desktop
    // offers none).
    QTemporaryDir dir;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    CWidgetPrompt prompt;
    QString fileButtons, folderButtons, folderTitle;
    WithModalDialog([&] { prompt.openFile(QStringLiteral("열기"), dir.path(), QStringLiteral("Project files (*.pro)")); },
                    [&](QWidget* w) { fileButtons = ButtonTexts(w); });
    WithModalDialog([&] { prompt.pickFolder(QStringLiteral("폴더 선택"), dir.path()); },
                    [&](QWidget* w) {
                        folderButtons = ButtonTexts(w);
                        folderTitle = w->windowTitle();
                    });
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    QCOMPARE(fileButtons, QStringLiteral("열기(&O)|취소"));
    QCOMPARE(folderButtons, QStringLiteral("선택(&C)|취소"));
    QCOMPARE(folderTitle, QStringLiteral("폴더 선택"));
}

void TestProgramLook::disabledEditsStayReadable()
{
    QLineEdit edit(QStringLiteral("0.9272"));
    edit.setEnabled(false);
    edit.resize(120, 24);
    edit.ensurePolished();  // class palettes apply when a widget is polished, before painting
    const QPalette pal = edit.palette();
    const QColor text = pal.color(QPalette::Disabled, QPalette::Text);
    const QColor base = pal.color(QPalette::Disabled, QPalette::Base);
    // WCAG AA for normal text asks 4.5:1.
    QVERIFY2(Contrast(text, base) >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                        .arg(text.name(), base.name())
                                                        .arg(Contrast(text, base))));
    // As drawn: the darkest text pixel against the field's background.
    const QImage img = edit.grab().toImage();
    const QColor background = img.pixelColor(img.width() - 6, img.height() / 2);
    QColor darkest = background;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 4; x < img.width() / 2; ++x)
            if (qGray(img.pixel(x, y)) < qGray(darkest.rgb()))
                darkest = img.pixelColor(x, y);
    QVERIFY2(Contrast(darkest, background) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(darkest.name(), background.name())));
    // Still disabled-looking: the field's background is not the enabled white.
    QVERIFY(background != pal.color(QPalette::Active, QPalette::Base));
}

void TestProgramLook::modalDialogsHaveNoMinimiseOrMaximise()
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Case own[] = {
        {"CRunDlg", [] { return std::make_unique<CRunDlg>(); }},
        {"CTextInputDlg", [] { return std::make_unique<CTextInputDlg>(); }},
        {"CWebDlg", [] { return std::make_unique<CWebDlg>(QStringLiteral("notice"), QStringLiteral("<p>n</p>"), QString()); }},
        {"CThresholdDlg", [] { return std::make_unique<CThresholdDlg>(); }},
        {"CAmbientTemperatureDlg", [] { return std::make_unique<CAmbientTemperatureDlg>(); }},
        {"CMethodFactorsDlg", [] { return std::make_unique<CMethodFactorsDlg>(); }},
    };
    QWidget parent;
    for (const Case& c : own) {
        const std::unique_ptr<QWidget> dlg = c.make();
        QVERIFY2(FrameFault(dlg.get()).isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(c.name, FrameFault(dlg.get()))));
    }
    // The boxes and pickers of the prompt seam, as they are shown.
    CWidgetPrompt prompt;
    QTemporaryDir dir;
    QString messageFault = QStringLiteral("not shown"), fileFault = messageFault;
    WithModalDialog([&] { prompt.message(QStringLiteral("확인하세요."), Prompt::Buttons::OkCancel, Prompt::Icon::Question); },
                    [&](QWidget* w) { messageFault = FrameFault(w); });
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    WithModalDialog([&] { prompt.openFile(QStringLiteral("열기"), dir.path(), QString()); },
                    [&](QWidget* w) { fileFault = FrameFault(w); });
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    QVERIFY2(messageFault.isEmpty(), qPrintable(messageFault));
    QVERIFY2(fileFault.isEmpty(), qPrintable(fileFault));
}

void TestProgramLook::wrapTextToWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a long path without a blank")
        << QStringLiteral("지정된 프로젝트 파일이 없습니다.\n/home/engineer/projects/2024/substation-extension-phase-two/"
                          "building-a/electrical/PRO/SUBSTATION_EXTENSION_PHASE_TWO/SUBSTATION_EXTENSION_PHASE_TWO.pro");
    QTest::newRow("a Korean sentence")
        << QStringLiteral("같은 이름의 프로젝트가 이미 있습니다. 기존 프로젝트를 지키기 위해 만들지 않았습니다. "
                          "다른 프로젝트 넘버나 폴더를 선택하세요. 다른 프로젝트 넘버나 폴더를 선택하세요.");
    QTest::newRow("short lines stay as they are") << QStringLiteral("첫 줄\n\n셋째 줄");
}

void TestProgramLook::wrapTextToWidth()
{
    QFETCH(QString, text);
    const QFont font = QApplication::font();
    constexpr int kWidth = 480;
    const QString wrapped = WrapTextToWidth(text, font, kWidth);
    // Only line breaks are added.
    QString joined = wrapped;
    QCOMPARE(joined.remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    QVERIFY(wrapped.count(QLatin1Char('\n')) >= text.count(QLatin1Char('\n')));
    const QFontMetrics fm(font);
    for (const QString& line : wrapped.split(QLatin1Char('\n')))
        QVERIFY2(fm.horizontalAdvance(line.trimmed()) <= kWidth, qPrintable(line));
    if (fm.horizontalAdvance(text) <= kWidth)
        QCOMPARE(wrapped, text);
}

// A message is read whole: its box is as wide as its longest line where the screen (1366 px
// wide, the common laptop panel) has room for it, so that a line breaks only where the text
// breaks it. These texts broke inside a phrase in a box 480 px wide: "(최대용량 전동기" /
// "고려시 "x")", "(용량[kW]" alone, "셀" / "D7" in the list after a report, "넓히지" / "않았습니다.".
void TestProgramLook::messagesBreakOnlyWhereTheTextDoes_data()
{
    QTest::addColumn<QString>("text");
    const QString pro = QStringLiteral("/home/engineer/PRO/P-14/P-14");
    const RefusedInput transformer{pro + QStringLiteral("_30.xlsx"), QStringLiteral("TR-1"), 3, 0,
                                   QStringLiteral("최대용량 전동기 고려시"), QStringLiteral("x")};
    const RefusedInput motor{pro + QStringLiteral("_10.xlsx"), QStringLiteral("MCC-1"), 6, 3,
                             QStringLiteral("용량[kW]"), QStringLiteral("abc")};
    const RefusedInput phase{pro + QStringLiteral("_20.xlsx"), QStringLiteral("LN-1"), 6, 5, QStringLiteral("Ph"),
                             QStringLiteral("L9")};
    QTest::newRow("a transformer's cell") << RefusedInputMessage(transformer);
    QTest::newRow("a panel's cells") << RefusedInputsMessage({motor, phase, transformer});
    QTest::newRow("the summary after a report")
        << ReportRunSummary(QStringLiteral("/home/engineer/OUT/P-14_20260105_0930.xlsx"),
                            {QStringLiteral("동력: ") + RefusedInputMessage(motor),
                             QStringLiteral("부하: ") + RefusedInputMessage(phase)});
    // What the board screen and its report run say of a circuit beyond its tables.
    BreakerBeyondTable beyond;
    beyond.table = QStringLiteral("MCB");
    beyond.current = 63.636;
    beyond.largest = 63.0;
    QTest::newRow("a circuit beyond its breaker table")
        << BreakerBeyondTableMessage(pro + QStringLiteral("_20.xlsx"), QStringLiteral("LN-1"), 6, beyond);
    beyond.conductorTable = QStringLiteral("CABLE3D");
    beyond.conductorCurrentName = QStringLiteral("AT");
    beyond.conductorCurrent = 400.0;
    beyond.conductorLargest = 372.3;
    QTest::newRow("a circuit beyond its conductor table")
        << ConductorBeyondTableMessage(pro + QStringLiteral("_20.xlsx"), QStringLiteral("LN-1"), 6, beyond);
    QTest::newRow("a file saved without its ACL")
        << QStringLiteral("접근 권한 목록(ACL)을 파일에 옮기지 못해 ACL 없이 저장했습니다. 누구의 권한도 넓히지 "
                          "않았습니다.\n") + pro + QStringLiteral("_10.xlsx");
}

void TestProgramLook::messagesBreakOnlyWhereTheTextDoes()
{
    QFETCH(QString, text);
    QCOMPARE(Available().width(), 1366);
    const ShownMessage shown = ShowMessage(text);
    QCOMPARE(shown.lines, text.split(QLatin1Char('\n')));
    QVERIFY(!shown.cut);
    QVERIFY2(Available().contains(shown.frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(shown.frame.x()).arg(shown.frame.y())
                                                             .arg(shown.frame.width()).arg(shown.frame.height())));
}

// A line wider than the screen (a path) is broken to the screen's width, nothing of it lost,
// and the box stays on the screen.
void TestProgramLook::longMessagesWrapInTheBox()
{
    QString path = QStringLiteral("/home/engineer");
    for (int i = 0; i < 12; ++i)
        path += QStringLiteral("/substation-extension-phase-%1").arg(i);
    path += QStringLiteral(".pro");
    const QString text = QStringLiteral("지정된 프로젝트 파일이 없습니다.\n") + path;
    QVERIFY(QFontMetrics(QApplication::font()).horizontalAdvance(path) > Available().width());
    const ShownMessage shown = ShowMessage(text);
    QCOMPARE(shown.lines.join(QString()).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    QVERIFY2(shown.lines.size() > 2, qPrintable(shown.lines.join(QLatin1Char('|'))));
    QCOMPARE(shown.lines.first(), QStringLiteral("지정된 프로젝트 파일이 없습니다."));
    QVERIFY(!shown.cut);
    QVERIFY(Available().contains(shown.frame));
}

// What a project's screens could not read, said in one box when the project is opened: the
// heading, then every part in a read-only text that scrolls when the parts are more than the
// box's height holds, and one "확인". Forty refused cells do not make a box taller than the
// screen; four show whole.
void TestProgramLook::manyMessagesScrollInOneBox()
{
    const QString heading = QStringLiteral("프로젝트를 불러왔습니다. 다음 사항을 확인하시기 바랍니다.");
    for (int count : {4, 40}) {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << QStringLiteral("저장된 값을 읽을 수 없습니다: /home/engineer/PRO/P-14/P-14_20.xlsx 시트 LN-1 "
                                    "셀 F%1 (Ph \"L9\"). 이 값에 따른 결과는 \"-\"입니다.")
                         .arg(i + 7);
        CWidgetPrompt prompt;
        QString title, shownHeading, shownParts, buttons, fault = QStringLiteral("not shown");
        int scrollRange = -1, height = 0;
        WithModalDialog([&] { prompt.messageList(heading, parts, Prompt::Icon::Exclamation); },
                        [&](QWidget* w) {
                            title = w->windowTitle();
                            fault = FrameFault(w);
                            buttons = ButtonTexts(w);
                            for (const QLabel* l : w->findChildren<QLabel*>())
                                if (!l->text().isEmpty())
                                    shownHeading = l->text();
                            const auto* list = w->findChild<QPlainTextEdit*>(QStringLiteral("parts"));
                            QVERIFY(list);
                            QVERIFY(list->isReadOnly());
                            shownParts = list->toPlainText();
                            scrollRange = list->verticalScrollBar()->maximum();
                            height = w->height();
                            const QString shots = qEnvironmentVariable("SEVRIN_SHOTS_DIR");
                            if (!shots.isEmpty())
                                w->grab().save(shots + QStringLiteral("/one-message-of-%1-parts.png").arg(count));
                        });
        QCOMPARE(title, QStringLiteral("Sevrin"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(buttons, QStringLiteral("확인"));
        QCOMPARE(QString(shownHeading).remove(QLatin1Char('\n')), heading);
        QCOMPARE(shownParts, parts.join(QStringLiteral("\n\n")));
        if (count == 4)
            QCOMPARE(scrollRange, 0);
        else
            QVERIFY2(scrollRange > 0, qPrintable(QString::number(scrollRange)));
        QVERIFY2(height < 600, qPrintable(QString::number(height)));
    }
}

void TestProgramLook::cutCellTextsShowAsTips()
{
    // Both kinds of list: the shared view, and a screen's own table set up as a report list.
    auto own = std::make_unique<QTableView>();
    auto* model = new RowListModel(own.get());
    SetupReportList(own.get(), new CHeaderCtrlEx(own.get()));
    own->setModel(model);
    auto shared = std::make_unique<ReportListView>();
    struct Case
    {
        QTableView* view;
        RowListModel* rows;
    };
    const QString remark = QStringLiteral("정격 차단 용량은 제조사 카탈로그 값 (Icu 50 kA, 415 V)");
    for (const Case& c : {Case{own.get(), model}, Case{shared.get(), shared->rows()}}) {
        c.rows->setColumns({ReportColumn{QStringLiteral("비고"), QString(), 60},
                            ReportColumn{QStringLiteral("정격"), QString(), 120}});
        for (int col = 0; col < 2; ++col)
            c.view->setColumnWidth(col, c.rows->columnWidthHint(col));
        c.rows->appendRow({remark, QStringLiteral("100")});
        c.view->resize(400, 200);
        c.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(c.view));

        QVERIFY(CutCellTextTips::IsCut(c.view, c.rows->index(0, 0)));
        QVERIFY(!CutCellTextTips::IsCut(c.view, c.rows->index(0, 1)));

        const QRect cut = c.view->visualRect(c.rows->index(0, 0));
        QHelpEvent onCut(QEvent::ToolTip, cut.center(), c.view->viewport()->mapToGlobal(cut.center()));
        QApplication::sendEvent(c.view->viewport(), &onCut);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kPatienceMs);
        QCOMPARE(QToolTip::text(), remark);

        const QRect whole = c.view->visualRect(c.rows->index(0, 1));
        QHelpEvent onWhole(QEvent::ToolTip, whole.center(), c.view->viewport()->mapToGlobal(whole.center()));
        QApplication::sendEvent(c.view->viewport(), &onWhole);
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kPatienceMs);
        c.view->hide();
    }
}

// Against a 1366 x 768 desktop, the most common laptop panel.
int main(int argc, char** argv)
{
    UseOffscreenScreen(1366, 768);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestProgramLook test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_programlook.moc"
