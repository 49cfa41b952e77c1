#pragma once
// A folder as the put-back and the clean-up find it: its journals and the stopped saves' copies,
// listed at most once a run.
#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

namespace SavePath {

// What a run found in a folder when it listed it: its journals, and the copies of the staged
// form that were this user's and that no writer held at that moment. A writer holds its copies
// and backups locked from their first moment to its last, so that a copy nobody held then can
// join no batch that writes its journal later. The listing an open makes serves the clean-up
// after the run's next save into that folder, so that a run lists a folder once.
struct FolderList
{
    QList<QByteArray> journals;
    QList<QByteArray> staged;
};

// Opens `name` of `dfd` and locks it if it is a leftover: a regular file of this user's that
// nobody holds the lock of (a writer holds it as long as it lives). The locked descriptor, or
// -1 (with `st` the file's status when it is open).
int LockIfLeftOver(int dfd, const char* name, struct stat& st);

// The folder `folder` opened for the put-back and the clean-up, with its absolute path.
int OpenFolder(const QString& folder, QString& absolute);

// The listing of the folder `dfd` (`absolute`): for an open a new one, kept for the clean-up
// after the next save; for that clean-up (`forSweep`) the open's where there is one.
FolderList FolderListing(int dfd, const QString& absolute, bool forSweep);

}  // namespace SavePath
