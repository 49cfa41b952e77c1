#pragma once
// Work handed from a worker thread to the thread of an object (the GUI thread) and waited for.
#include "platform/prompt.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <type_traits>
#include <utility>

// Runs `f` on the thread of `target` and waits for it; at once when that is this thread. What
// `f` says is gathered as this thread's own messages would be: a worker that gathers its
// messages gathers those of the work it hands over too.
template <typename F>
auto CallOnThreadOf(QObject* target, F&& f) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    if (QThread::currentThread() == target->thread())
        return f();
    Prompt::GatheredMessages* gathering = Prompt::GatheredMessages::OfThisThread();
    if constexpr (std::is_void_v<R>) {
        QMetaObject::invokeMethod(
            target,
            [&f, gathering] {
                const Prompt::GatheringFor said(gathering);
                f();
            },
            Qt::BlockingQueuedConnection);
    } else {
        R result{};
        QMetaObject::invokeMethod(
            target,
            [&f, &result, gathering] {
                const Prompt::GatheringFor said(gathering);
                result = f();
            },
            Qt::BlockingQueuedConnection);
        return result;
    }
}
