#pragma once
// Runs a screen operation on the screen's own (GUI) thread. The report worker drives the
// calculation screens while its dialog is modal; widgets may only be touched on the GUI
// thread, so a call from the worker is queued there and the worker waits for it.
#include "platform/blockingcall.h"

#include <utility>

template <typename F>
auto CallOnGuiThread(QObject* screen, F&& f) -> std::invoke_result_t<F>
{
    return CallOnThreadOf(screen, std::forward<F>(f));
}
