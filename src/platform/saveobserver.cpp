/*
 * Holds one process-wide observer and passes save-path events to it. Every Notify call does
 * nothing while no observer is set.
 */
#include "saveobserver.h"

namespace {

SavePath::Observer& TheObserver()
{
    // A function-local static, made on first use.
    static SavePath::Observer observer;
    return observer;
}

}  // namespace

void SavePath::SetObserver(Observer observer)
{
    TheObserver() = std::move(observer);
}

void SavePath::Notify(Event event, int fd, const QString& name)
{
    // An empty std::function converts to false, so nothing is called.
    if (TheObserver())
        TheObserver()(event, fd, name);
}

void SavePath::NotifyRenaming(const QString& target)
{
    Notify(Event::Renaming, -1, target);
}

void SavePath::NotifyRemoving(const QString& path)
{
    Notify(Event::Removing, -1, path);
}

void SavePath::NotifyJournalRemoved(const QString& name)
{
    Notify(Event::JournalRemoved, -1, name);
}
