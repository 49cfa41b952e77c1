#include "stoppedsaves.h"

#include "batchrecovery.h"
#include "folderlisting.h"
#include "journaltrust.h"
#include "savenotice.h"
#include "saveobserver.h"
#include "savepath.h"

#include <QFile>
#include <QMutex>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

using namespace SavePath;

namespace {

// Removes `name` from `dfd` (`folder`) if it is a leftover, only while this call holds its
// lock and the name is still that file.
bool RemoveIfLeftOver(int dfd, const QString& folder, const char* name)
{
    struct stat st;
    const int fd = LockIfLeftOver(dfd, name, st);
    if (fd < 0)
        return false;
    SavePath::NotifyRemoving(folder + QLatin1Char('/') + QFile::decodeName(name));
    const bool removed = SavePath::RemoveIfStillNamed(dfd, name, st);
    ::close(fd);
    return removed;
}

// The put-back of the folder `dfd` (`absolute`): for an open from a new listing, kept for the
// clean-up after the next save; for that clean-up (`forSweep`) from the open's listing where
// there is one.
BatchRecovery Recover(int dfd, const QString& absolute, bool forSweep, FolderList* list)
{
    BatchRecovery r;
    struct stat id;
    if (::fstat(dfd, &id) != 0)
        return r;
    const FolderList names = FolderListing(dfd, absolute, forSweep);
    for (const QByteArray& name : names.journals)
        TakeFolderJournal(dfd, absolute, name, r);
    TakeStateJournals(dfd, id, absolute, r);
    QStringList said{PutBackMessage(r), UnobeyedJournalsMessage(r)};
    said.removeAll(QString());
    r.message = said.join(QLatin1Char('\n'));
    if (list)
        *list = names;
    return r;
}

// Says what a put-back did or found: each time it changed files, or when `always` (an open),
// and else once a run.
void SayRecovery(const BatchRecovery& r, bool always)
{
    static QMutex lock;
    static QSet<QString> said;
    if (r.message.isEmpty())
        return;
    const bool changed = !r.putBack.isEmpty() || !r.finished.isEmpty();
    {
        const QMutexLocker locked(&lock);
        if (!changed && !always && said.contains(r.message))
            return;
        said.insert(r.message);
    }
    SavePath::Say(r.message);
}

}  // namespace

BatchRecovery RecoverStoppedBatches(const QString& folder)
{
    QString absolute;
    const int dfd = OpenFolder(folder, absolute);
    if (dfd < 0)
        return {};
    BatchRecovery r = Recover(dfd, absolute, false, nullptr);
    ::close(dfd);
    return r;
}

BatchRecovery PutBackStoppedBatches(const QString& folder)
{
    BatchRecovery r = RecoverStoppedBatches(folder);
    SayRecovery(r, true);
    return r;
}

int RemoveLeftoverStagedFiles(const QString& folder)
{
    // A stopped batch's backups are what puts it back: the batch first, then the clean-up.
    QString absolute;
    const int dfd = OpenFolder(folder, absolute);
    if (dfd < 0)
        return 0;
    FolderList list;
    const BatchRecovery recovered = Recover(dfd, absolute, true, &list);
    SayRecovery(recovered, false);
    int removed = 0;
    for (const QByteArray& name : list.staged)
        if (!recovered.holdsAll && !recovered.held.contains(QFile::decodeName(name)) &&
            RemoveIfLeftOver(dfd, absolute, name.constData()))
            ++removed;
    ::close(dfd);
    return removed;
}
