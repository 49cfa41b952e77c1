/*
 * Routes every prompt, picker and exit through one replaceable handler, by default a console one
 * that prints to stderr and declines all requests. Message first offers its text to this thread's
 * innermost gathering, which keeps OK-only messages and shows them, under the most serious icon,
 * when it ends. Gatherings stack per thread through g_gathering and each one's m_outer, so they
 * must end in the reverse order of their creation. GatheringFor swaps the thread's gathering for
 * another for its own lifetime.
 */
#include "prompt.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Prompt {

namespace {

// Without a GUI (tools, core tests that install nothing): messages go to stderr, every
// question is answered no/cancel, and an exit ends the process.
class ConsoleHandler final : public DecliningHandler
{
public:
    // Each question gets its most cautious answer: Ok for OK alone, Cancel wherever Cancel is
    // offered, and No for Yes/No.
    Answer message(const QString& text, Buttons buttons, Icon) override
    {
        std::fprintf(stderr, "Sevrin: %s\n", text.toUtf8().constData());
        switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    [[noreturn]] void exitProgram(int code) override
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::exit(code);
    }
};

// A function-local static builds the default handler on first use; SetHandler replaces what it
// holds and never leaves it null.
std::unique_ptr<Handler>& Slot()
{
    static std::unique_ptr<Handler> handler = std::make_unique<ConsoleHandler>();
    return handler;
}

// The innermost gathering of this thread, or none: a message said on another thread is never
// one of its.
thread_local GatheredMessages* g_gathering = nullptr;

// The icon of the most serious of two messages.
int Seriousness(Icon icon)
{
    // Ranks icons for take(): Error 4, Exclamation 3, Question 2, Information 1, None 0.
    // Information then Error leaves Error, and a later Exclamation does not lower it.
    switch (icon) {
    case Icon::Error:
        return 4;
    case Icon::Exclamation:
        return 3;
    case Icon::Question:
        return 2;
    case Icon::Information:
        return 1;
    case Icon::None:
        break;
    }
    return 0;
}

}  // namespace

// Under heading H, parts a and b become one OK box reading H, a and b, with a blank line between
// each.
void Handler::messageList(const QString& text, const QStringList& parts, Icon icon)
{
    message(text + QStringLiteral("\n\n") + parts.join(QStringLiteral("\n\n")), Buttons::Ok, icon);
}

GatheredMessages::GatheredMessages(QString heading)
    : m_heading(std::move(heading)), m_outer(g_gathering)
{
    g_gathering = this;
}

GatheredMessages::~GatheredMessages()
{
    // Popped first, so the outer gathering, or none, is again this thread's before anything is
    // handed on.
    g_gathering = m_outer;
    if (m_texts.isEmpty())
        return;
    // Inside another gathering, they are that one's.
    if (m_outer) {
        // Each text goes up with this gathering's most serious icon, which the outer one ranks
        // against its own.
        for (const QString& text : std::as_const(m_texts))
            m_outer->take(text, Buttons::Ok, m_icon);
        return;
    }
    if (m_texts.size() == 1)
        CurrentHandler()->message(m_texts.front(), Buttons::Ok, m_icon);
    else
        CurrentHandler()->messageList(m_heading, m_texts, m_icon);
}

bool GatheredMessages::take(const QString& text, Buttons buttons, Icon icon)
{
    // A refused question falls back to Message, which then asks it at once and returns the real
    // answer.
    if (buttons != Buttons::Ok)
        return false;
    m_texts << text;
    if (Seriousness(icon) > Seriousness(m_icon))
        m_icon = icon;
    return true;
}

QStringList GatheredMessages::takeTexts()
{
    return std::exchange(m_texts, QStringList());
}

GatheredMessages* GatheredMessages::OfThisThread()
{
    return g_gathering;
}

GatheringFor::GatheringFor(GatheredMessages* gathering) : m_previous(g_gathering)
{
    g_gathering = gathering;
}

GatheringFor::~GatheringFor()
{
    g_gathering = m_previous;
}

void SetHandler(std::unique_ptr<Handler> handler)
{
    // A null handler reinstalls the console one.
    Slot() = handler ? std::move(handler) : std::make_unique<ConsoleHandler>();
}

Handler* CurrentHandler()
{
    return Slot().get();
}

Answer Message(const QString& text, Buttons buttons, Icon icon)
{
    if (g_gathering && g_gathering->take(text, buttons, icon))
        return Answer::Ok;
    return CurrentHandler()->message(text, buttons, icon);
}

QString OpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return CurrentHandler()->openFile(title, folder, filter);
}

QString PickFolder(const QString& title, const QString& startFolder)
{
    return CurrentHandler()->pickFolder(title, startFolder);
}

bool OpenWithDefault(const QString& pathOrUrl)
{
    return CurrentHandler()->openWithDefault(pathOrUrl);
}

bool StartProgram(const QString& program, const QStringList& arguments)
{
    return CurrentHandler()->startProgram(program, arguments);
}

bool InputText(const QString& caption, const QString& label, QString& text)
{
    return CurrentHandler()->inputText(caption, label, text);
}

bool ConfirmRun(const QString& text)
{
    return CurrentHandler()->confirmRun(text);
}

void ExitProgram(int code)
{
    CurrentHandler()->exitProgram(code);
    // A handler must not return from exitProgram; if one does, end anyway.
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}

}  // namespace Prompt
