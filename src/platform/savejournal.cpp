/*
 * Writes, for a batch of staged copies, one journal per folder of its targets before the first
 * rename, and removes or keeps them afterwards. write groups the members by folder and records
 * each target's, staged copy's and backup's names and stat identities, then has writeOne make each
 * journal file, write it whole, sync it and give it a journal name. Each written journal stays
 * open and locked in m_files with its folder's descriptor, so the order is write, then either
 * remove (batch whole) or keep (journals left for the next open). The destructor calls remove, so
 * journals that were not kept go.
 */
#include "savejournal.h"

#include "journaltext.h"
#include "savefailure.h"
#include "savenames.h"
#include "saveobserver.h"
#include "savepath.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using SavePath::Encoded;
using SavePath::JournalEntry;
using SavePath::kJournalPrefix;

BatchJournal::~BatchJournal()
{
    remove();
}

bool BatchJournal::write(const std::vector<BatchMember>& members, QString& error)
{
    // Journals of an earlier write go first, so m_files only ever holds this batch's.
    remove();
    // Keyed by folder path: every folder gets exactly one journal holding all of its targets'
    // lines.
    std::map<QString, std::vector<JournalEntry>> byFolder;
    for (const BatchMember& m : members) {
        JournalEntry e;
        const QFileInfo target(m.target);
        e.target = Encoded(target.fileName());
        e.staged = Encoded(QFileInfo(m.staged).fileName());
        e.targetExisted = m.targetExisted;
        struct stat st;
        // The identity comes from the open descriptor, not the name; if fstat fails, stagedId
        // keeps its default.
        if (::fstat(m.stagedFd, &st) == 0)
            e.stagedId = SavePath::IdOf(st);
        // A backup is recorded only if a file is at that name now; lstat does not follow a link
        // there.
        if (!m.backup.isEmpty() && ::lstat(Encoded(m.backup).constData(), &st) == 0) {
            e.backup = Encoded(QFileInfo(m.backup).fileName());
            e.backupId = SavePath::IdOf(st);
        }
        if (m.targetExisted && ::lstat(Encoded(m.target).constData(), &st) == 0)
            e.targetId = SavePath::IdOf(st);
        // Targets /a/x and /a/y share the journal of /a; /b/z gets its own.
        byFolder[target.absolutePath()].push_back(e);
    }
    for (const auto& [folder, entries] : byFolder) {
        // O_DIRECTORY makes a path that is not a folder fail here; the descriptor is kept for
        // naming, syncing and later removal.
        const int dfd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QString why;
        // On success writeOne stores dfd in m_files, so only a failed folder's descriptor is
        // closed here.
        if (dfd < 0)
            why = WriteErrorText(errno);
        else if (!writeOne(dfd, SavePath::TargetLines(entries), why))
            ::close(dfd);
        if (!why.isEmpty()) {
            error = QStringLiteral("저장 기록을 %1 폴더에 쓰지 못해 아무 파일도 저장하지 않았습니다. %2.").arg(folder, why);
            // Journals already written in earlier folders are removed too, so a failure leaves no
            // journal at all.
            remove();
            return false;
        }
    }
    return true;
}

// One journal: made without a name (or, where the file system has no unnamed files, under a
// private staged name), locked, written whole with its own identity and synced, then given
// its journal name and its folder synced.
bool BatchJournal::writeOne(int dfd, const QByteArray& lines, QString& error)
{
    // Writes the journal text, which needs the journal's own identity from fstat, in one write and
    // syncs it; a short count is a failure.
    auto written = [&](int fd) {
        struct stat st;
        if (::fstat(fd, &st) != 0) {
            error = WriteErrorText(errno);
            return false;
        }
        const QByteArray text = SavePath::JournalFileText(st, lines);
        // Cleared so that a short write that sets no errno is reported as ENOSPC.
        errno = 0;
        const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
        if (!ok)
            error = WriteErrorText(errno != 0 ? errno : ENOSPC);
        return ok;
    };
    auto named = [&](int fd, const QByteArray& name) {
        // Syncing the folder makes the new name durable; if that fails, the name is unlinked and
        // the file closed, and the caller closes dfd.
        if (::fsync(dfd) != 0) {
            error = WriteErrorText(errno);
            ::unlinkat(dfd, name.constData(), 0);
            ::close(fd);
            return false;
        }
        m_files.push_back({dfd, name, fd});
        return true;
    };
    // MakeUnnamed already holds LOCK_EX on the file, and nobody else can open it without a name.
    int fd = SavePath::MakeUnnamed(dfd, ".", O_RDWR, 0600);
    if (fd >= 0) {
        if (!written(fd)) {
            ::close(fd);
            return false;
        }
        QByteArray name;
        // An empty `in` makes the random name relative to dfd.
        if (SavePath::LinkUnnamed(fd, dfd, QByteArray(), kJournalPrefix, name))
            return named(fd, name);
        error = WriteErrorText(errno);
        ::close(fd);
        return false;
    }
    // A staged name: a copy that a stopped run leaves under it goes with the next save.
    QByteArray unfinished;
    // Fallback where unnamed files are not possible: a private, locked file under a staged name.
    fd = SavePath::CreatePrivate(dfd, QByteArray(), SavePath::kStagedPrefix, O_RDWR, LOCK_EX | LOCK_NB, unfinished);
    if (fd < 0) {
        error = WriteErrorText(errno);
        return false;
    }
    const QByteArray name = SavePath::RandomName(kJournalPrefix);
    // The text is written before the rename, and RENAME_NOREPLACE never puts the journal over an
    // existing name.
    if (written(fd) && ::renameat2(dfd, unfinished.constData(), dfd, name.constData(), RENAME_NOREPLACE) == 0)
        return named(fd, name);
    // Keeps the write's own cause when `written` already set one; otherwise the rename's errno.
    if (error.isEmpty())
        error = WriteErrorText(errno);
    ::unlinkat(dfd, unfinished.constData(), 0);
    ::close(fd);
    return false;
}

// Closing the descriptors drops each journal's lock but leaves its file in place.
void BatchJournal::keep()
{
    for (const Written& w : m_files) {
        ::close(w.fd);
        ::close(w.dfd);
    }
    m_files.clear();
}

void BatchJournal::remove()
{
    for (const Written& w : m_files) {
        // Only while the name still is the journal: a name taken over since stays.
        struct stat mine;
        // If fstat fails the name is left; it is only unlinked while it still names this open
        // file.
        if (::fstat(w.fd, &mine) == 0)
            SavePath::RemoveIfStillNamed(w.dfd, w.name.constData(), mine);
        // Syncs the folder so the removal is durable; its failure is ignored.
        static_cast<void>(::fsync(w.dfd));
        ::close(w.fd);
        ::close(w.dfd);
        SavePath::NotifyJournalRemoved(QFile::decodeName(w.name));
    }
    m_files.clear();
}
