#pragma once
// Where the save path's files are on the disk, told to the tests (StagedFile::Event says when
// each comes); nothing is told when no observer is set.
#include <QString>

#include <functional>

namespace SavePath {

enum class Event { Created, Named, BackedUp, RightsChanged, Renaming, Removing, JournalRemoved };
using Observer = std::function<void(Event, int fd, const QString& name)>;
void SetObserver(Observer observer);
void Notify(Event event, int fd, const QString& name);
// Tells the test observer that `target` is about to be renamed over.
void NotifyRenaming(const QString& target);
// Tells the test observer that the leftover `path` is locked and about to be removed.
void NotifyRemoving(const QString& path);
// Tells the test observer that a batch's journal `name` is gone and its lock let go.
void NotifyJournalRemoved(const QString& name);

}  // namespace SavePath
