#include "widgetprompt.h"

#include "app/gui/textinputdlg.h"
#include "app/gui/programlook.h"
#include "app/gui/rundlg.h"
#include "app/gui/windowfit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

QWidget* DialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// The picture of a box's icon, as the style draws it on a message box; none for no icon.
QPixmap IconPicture(Prompt::Icon icon, const QWidget* box)
{
    QStyle::StandardPixmap picture = QStyle::SP_MessageBoxWarning;
    switch (icon) {
    case Prompt::Icon::Exclamation:
        picture = QStyle::SP_MessageBoxWarning;
        break;
    case Prompt::Icon::Information:
        picture = QStyle::SP_MessageBoxInformation;
        break;
    case Prompt::Icon::Question:
        picture = QStyle::SP_MessageBoxQuestion;
        break;
    case Prompt::Icon::Error:
        picture = QStyle::SP_MessageBoxCritical;
        break;
    case Prompt::Icon::None:
        return QPixmap();
    }
    const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
    return box->style()->standardIcon(picture, nullptr, box).pixmap(QSize(size, size), box->devicePixelRatio());
}

// A box captioned "Sevrin": its icon beside its text, what the caller puts below the text, and
// its buttons. A line of the text is as wide as the screen has room for, so that it breaks only
// where the text breaks it; only a line wider than the screen (a long path) is broken, at a
// blank where it has one. The box keeps to the screen's available width.
class MessageDialog final : public QDialog
{
public:
    MessageDialog(QWidget* parent, const QString& text, Prompt::Icon icon) : QDialog(parent)
    {
        UseModalDialogFrame(this);
        setWindowTitle(QStringLiteral("Sevrin"));
        m_layout = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        m_layout->addLayout(top);
        int beside = 0;
        if (icon != Prompt::Icon::None) {
            auto* picture = new QLabel(this);
            picture->setPixmap(IconPicture(icon, this));
            picture->setAlignment(Qt::AlignTop);
            top->addWidget(picture, 0, Qt::AlignTop);
            beside = picture->sizeHint().width() + top->spacing();
        }
        m_text = new QLabel(this);
        m_text->setObjectName(QStringLiteral("text"));
        m_text->setTextFormat(Qt::PlainText);
        m_text->setTextInteractionFlags(Qt::TextInteractionFlags(
            style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this)));
        m_text->setText(WrapTextToWidth(text, m_text->font(), room() - beside));
        top->addWidget(m_text, 1);
        m_buttons = new QDialogButtonBox(this);
        m_layout->addWidget(m_buttons);
        connect(m_buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* b) {
            m_answer = m_answers.value(b, m_answer);
            accept();
        });
    }

    // What the box's contents may take across: the available width of the screen it opens on,
    // less its margins and the window frame (as the parent's window has it).
    int room() const
    {
        const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        const int across = over ? AvailableWindowSize(over).width()
                                : QGuiApplication::primaryScreen()->availableGeometry().width();
        const QMargins margins = m_layout->contentsMargins();
        return across - margins.left() - margins.right();
    }

    void addBelowText(QWidget* w) { m_layout->insertWidget(m_layout->indexOf(m_buttons), w); }

    // The first button is the default one; Escape and the close box answer `escape`.
    void addButton(const QString& text, QDialogButtonBox::ButtonRole role, Prompt::Answer answer)
    {
        QPushButton* b = m_buttons->addButton(text, role);
        m_answers.insert(b, answer);
        if (m_answers.size() == 1) {
            b->setDefault(true);
            b->setFocus();
        }
    }

    Prompt::Answer ask(Prompt::Answer escape)
    {
        m_answer = escape;
        if (exec() != QDialog::Accepted)
            return escape;
        return m_answer;
    }

private:
    QVBoxLayout* m_layout = nullptr;
    QLabel* m_text = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QHash<QAbstractButton*, Prompt::Answer> m_answers;
    Prompt::Answer m_answer = Prompt::Answer::Cancel;
};

}  // namespace

Prompt::Answer CWidgetPrompt::message(const QString& text, Prompt::Buttons buttons,
                                      Prompt::Icon icon)
{
    // A message said while a box is open (the note a save queues for after its action, shown
    // from the open box's event loop) waits for that box: one box after the other, never one
    // over another. A question is asked at once: its answer is wanted now.
    if (m_boxesOpen > 0 && buttons == Prompt::Buttons::Ok) {
        m_held.push_back({text, {}, icon});
        return Prompt::Answer::Ok;
    }
    MessageDialog box(DialogParent(), text, icon);
    using Role = QDialogButtonBox::ButtonRole;
    Prompt::Answer escape = Prompt::Answer::Cancel;
    switch (buttons) {
    case Prompt::Buttons::Ok:
        box.addButton(QObject::tr("확인"), Role::AcceptRole, Prompt::Answer::Ok);
        escape = Prompt::Answer::Ok;
        break;
    case Prompt::Buttons::OkCancel:
        box.addButton(QObject::tr("확인"), Role::AcceptRole, Prompt::Answer::Ok);
        box.addButton(QObject::tr("취소"), Role::RejectRole, Prompt::Answer::Cancel);
        break;
    case Prompt::Buttons::YesNo:
        box.addButton(QObject::tr("예"), Role::YesRole, Prompt::Answer::Yes);
        box.addButton(QObject::tr("아니요"), Role::NoRole, Prompt::Answer::No);
        escape = Prompt::Answer::No;
        break;
    case Prompt::Buttons::YesNoCancel:
        box.addButton(QObject::tr("예"), Role::YesRole, Prompt::Answer::Yes);
        box.addButton(QObject::tr("아니요"), Role::NoRole, Prompt::Answer::No);
        box.addButton(QObject::tr("취소"), Role::RejectRole, Prompt::Answer::Cancel);
        break;
    }
    box.layout()->setSizeConstraint(QLayout::SetFixedSize);
    ++m_boxesOpen;
    const Prompt::Answer answer = box.ask(escape);
    --m_boxesOpen;
    ShowHeld();
    return answer;
}

void CWidgetPrompt::messageList(const QString& text, const QStringList& parts, Prompt::Icon icon)
{
    if (m_boxesOpen > 0) {
        m_held.push_back({text, parts, icon});
        return;
    }
    MessageDialog box(DialogParent(), text, icon);
    // The parts as plain text, a blank line between two; the list is as wide as its longest
    // line where the screen has room for it, else each line wraps to the list. A long list
    // scrolls.
    auto* list = new QPlainTextEdit(&box);
    list->setObjectName(QStringLiteral("parts"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setPlainText(parts.join(QStringLiteral("\n\n")));
    const QFontMetrics fm(list->font());
    int widest = 0;
    for (const QString& part : parts)
        for (const QString& line : part.split(QLatin1Char('\n')))
            widest = std::max(widest, fm.horizontalAdvance(line));
    const int around = 2 * (list->frameWidth() + int(list->document()->documentMargin())) +
                       list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) + 2;
    list->setMinimumWidth(std::min(widest + around, box.room()));
    list->setFixedHeight(fm.lineSpacing() * 14 + 2 * list->frameWidth() + 8);
    box.addBelowText(list);
    box.addButton(QObject::tr("확인"), QDialogButtonBox::AcceptRole, Prompt::Answer::Ok);
    ++m_boxesOpen;
    box.ask(Prompt::Answer::Ok);
    --m_boxesOpen;
    ShowHeld();
}

void CWidgetPrompt::ShowHeld()
{
    // What waited for the boxes, in the order it was said, once none is open.
    while (m_boxesOpen == 0 && !m_held.empty()) {
        const Held next = m_held.front();
        m_held.pop_front();
        if (next.parts.isEmpty())
            message(next.text, Prompt::Buttons::Ok, next.icon);
        else
            messageList(next.text, next.parts, next.icon);
    }
}

QString CWidgetPrompt::openFile(const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog dlg(DialogParent(), title, folder, filter);
    UseModalDialogFrame(&dlg);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

QString CWidgetPrompt::pickFolder(const QString& title, const QString& startFolder)
{
    QFileDialog dlg(DialogParent(), title, startFolder);
    UseModalDialogFrame(&dlg);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
    if (dlg.exec() != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

bool CWidgetPrompt::openWithDefault(const QString& pathOrUrl)
{
    if (pathOrUrl.isEmpty())
        return false;
    const QUrl url = QFileInfo::exists(pathOrUrl) ? QUrl::fromLocalFile(pathOrUrl)
                                                   : QUrl::fromUserInput(pathOrUrl);
    return QDesktopServices::openUrl(url);
}

bool CWidgetPrompt::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool CWidgetPrompt::inputText(const QString& caption, const QString& label, QString& text)
{
    CTextInputDlg dlg(DialogParent());
    if (!caption.isEmpty())
        dlg.setWindowTitle(caption);
    dlg.SetLabel(label);
    dlg.SetValue(text);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = dlg.Value();
    return true;
}

bool CWidgetPrompt::confirmRun(const QString& text)
{
    CRunDlg dlg(DialogParent());
    dlg.SetMessage(text);
    return dlg.exec() == QDialog::Accepted;
}

void CWidgetPrompt::exitProgram(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}
