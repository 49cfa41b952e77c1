#pragma once
// The one seam through which the program talks to the user and the desktop: message boxes,
// file and folder pickers, opening a file or address with its default program, starting a
// program, and the program's own small dialogs. The GUI installs a widget-backed handler at
// start-up; tests install one that records texts and answers.
#include <QString>
#include <QStringList>
#include <memory>

namespace Prompt {

enum class Icon { Exclamation, Information, Question, Error, None };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

class Handler
{
public:
    virtual ~Handler() = default;
    // Message box with caption "Sevrin".
    virtual Answer message(const QString& text, Buttons buttons, Icon icon) = 0;
    // One message of several parts under `text`, with an OK button; the parts scroll where
    // they do not fit. By default one message box of the text and the parts, blank lines
    // between them.
    virtual void messageList(const QString& text, const QStringList& parts, Icon icon);
    // File-open dialog; empty text when cancelled. `filter` like "Project (*.pro)".
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    // Folder picker; empty text when cancelled.
    virtual QString pickFolder(const QString& title, const QString& startFolder) = 0;
    // Opens a file or URL with the desktop's default program.
    virtual bool openWithDefault(const QString& pathOrUrl) = 0;
    // Starts a program detached.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
    // One-line text prompt (CTextInputDlg): false when cancelled.
    virtual bool inputText(const QString& caption, const QString& label, QString& text) = 0;
    // One-line confirmation (CRunDlg, caption "실행"): true on "확인".
    virtual bool confirmRun(const QString& text) = 0;
    // Ends the process at once with this exit code (the early exits of start-up). Tests
    // replace it with one that throws ProgramExit so the road can be checked in-process.
    [[noreturn]] virtual void exitProgram(int code) = 0;
};

// A handler for a run nobody watches (the console, the driver, a bench): no picker, program
// or dialog is ever opened, and every such request is declined. Only the message and the exit
// are its own.
class DecliningHandler : public Handler
{
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString pickFolder(const QString&, const QString&) override { return {}; }
    bool openWithDefault(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    bool inputText(const QString&, const QString&, QString&) override { return false; }
    bool confirmRun(const QString&) override { return false; }
};

// What a test handler throws from exitProgram().
struct ProgramExit
{
    int code;
};

// Installs a handler (the previous one is dropped). Without one, messages go to stderr and
// every question is answered with Cancel/No/empty.
void SetHandler(std::unique_ptr<Handler> handler);
Handler* CurrentHandler();

// While one lives, the messages said with an OK button alone on its thread are gathered
// instead of shown, and shown when it ends: one as it was said, several as one message listing
// them under `heading`. Questions are asked at once. A second one inside the first gathers
// into it.
class GatheredMessages
{
public:
    explicit GatheredMessages(QString heading);
    ~GatheredMessages();
    GatheredMessages(const GatheredMessages&) = delete;
    GatheredMessages& operator=(const GatheredMessages&) = delete;

    // Takes a message said while it lives; false when it is no message to gather.
    bool take(const QString& text, Buttons buttons, Icon icon);
    // Hands over what it has gathered so far, which it then no longer shows.
    QStringList takeTexts();

    // The innermost gathering of this thread, or none.
    static GatheredMessages* OfThisThread();

private:
    QString m_heading;
    QStringList m_texts;
    Icon m_icon = Icon::None;
    GatheredMessages* m_outer = nullptr;
};

// While one lives, the messages said on this thread go to `gathering` (none: they are shown),
// the gathering of a thread that waits for this one: work handed to the GUI thread with a
// blocking call says its messages as the thread that handed it over would.
class GatheringFor
{
public:
    explicit GatheringFor(GatheredMessages* gathering);
    ~GatheringFor();
    GatheringFor(const GatheringFor&) = delete;
    GatheringFor& operator=(const GatheringFor&) = delete;

private:
    GatheredMessages* m_previous;
};

// Shortcuts used throughout the program.
Answer Message(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::Exclamation);
QString OpenFile(const QString& title, const QString& folder, const QString& filter);
QString PickFolder(const QString& title, const QString& startFolder);
bool OpenWithDefault(const QString& pathOrUrl);
bool StartProgram(const QString& program, const QStringList& arguments = {});
bool InputText(const QString& caption, const QString& label, QString& text);
bool ConfirmRun(const QString& text);
[[noreturn]] void ExitProgram(int code);

}  // namespace Prompt
