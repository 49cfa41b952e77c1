#pragma once
// The prompt seam backed by widgets: message boxes captioned "Sevrin", the desktop's file and
// folder pickers, the default program for a file or address, and the program's own small
// dialogs. Installed by the program at start-up.
#include "platform/prompt.h"

#include <QStringList>
#include <deque>

class CWidgetPrompt final : public Prompt::Handler
{
public:
    // A box is as wide as its text's longest line where the screen has room for it. An OK
    // message said while a box is open waits until it has closed.
    Prompt::Answer message(const QString& text, Prompt::Buttons buttons, Prompt::Icon icon) override;
    // The text above a read-only box of the parts, a blank line between two, that scrolls
    // when they are more than its height holds; "확인" closes it.
    void messageList(const QString& text, const QStringList& parts, Prompt::Icon icon) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;
    bool openWithDefault(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    bool inputText(const QString& caption, const QString& label, QString& text) override;
    bool confirmRun(const QString& text) override;
    [[noreturn]] void exitProgram(int code) override;

private:
    void ShowHeld();

    struct Held
    {
        QString text;
        QStringList parts;  // empty: a message box, else a message list
        Prompt::Icon icon;
    };
    int m_boxesOpen = 0;
    std::deque<Held> m_held;
};
