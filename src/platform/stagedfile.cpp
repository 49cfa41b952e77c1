#include "stagedfile.h"

#include "filerights.h"
#include "savefailure.h"
#include "savejournal.h"
#include "savenames.h"
#include "savenotice.h"
#include "saveobserver.h"
#include "savepath.h"
#include "stoppedsaves.h"

#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using SavePath::Encoded;
using SavePath::FolderOf;
using SavePath::kStagedPrefix;
using SavePath::Notify;

std::function<int(const QString&)>& RenameRefusal()
{
    static std::function<int(const QString&)> refusal;
    return refusal;
}

// A rename of the save path (a copy into place, or a backup back), through the tests' refusal.
bool Rename(const QString& from, const QString& to)
{
    if (RenameRefusal()) {
        if (const int error = RenameRefusal()(to)) {
            errno = error;
            return false;
        }
    }
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The staged copy's device: Qt keeps only the text of a failed write (made from the system's
// error number), the number is found again here.
class StagedDevice : public QFile
{
public:
    int error = 0;

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        errno = 0;
        const qint64 written = QFile::writeData(data, len);
        if (written < 0)
            take(errno);
        return written;
    }

public:
    // The error number Qt's text was made of: `code` (errno just after the failure) when it is
    // that one, else the cause a save meets whose text it is.
    void take(int code)
    {
        if (error != 0)
            return;
        const QString text = errorString();
        for (const int known : {code, ENOSPC, EDQUOT, EFBIG, EIO, EROFS, EACCES, EPERM})
            if (known != 0 && text == qt_error_string(known)) {
                error = known;
                return;
            }
    }
};

// Copies this thread holds open: a save begins when the first is made, and so does its note of
// a refusal (a batch's later copies keep what its earlier ones noted).
int& OpenCopies()
{
    thread_local int open = 0;
    return open;
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

struct Backup
{
    QString name;  // a hard link to what the target held, empty when none could be made
    int lockFd = -1;
    bool targetExisted = false;
};

// Links what `target` holds now under a staged name, locked so that no other save takes it
// for a leftover while this one may still need it. A link to another user's file would be that
// user's, which no later save of this user's removes were the run stopped: such a file, as one
// on a file system without hard links, is backed up by a copy of this user's.
Backup BackUp(const QString& target)
{
    Backup b;
    struct stat st;
    if (::lstat(Encoded(target).constData(), &st) != 0)
        return b;
    b.targetExisted = true;
    b.lockFd = ::open(Encoded(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (b.lockFd >= 0)
        static_cast<void>(::flock(b.lockFd, LOCK_EX | LOCK_NB));
    const QByteArray folder = Encoded(FolderOf(target));
    QByteArray linked;
    if (st.st_uid == ::geteuid() && SavePath::TryNewNames(folder, kStagedPrefix, [&](const QByteArray& name) {
            if (::link(Encoded(target).constData(), name.constData()) != 0)
                return errno == EEXIST ? SavePath::Try::Taken : SavePath::Try::Stop;
            linked = name;
            return SavePath::Try::Done;
        })) {
        b.name = QFile::decodeName(linked);
        return b;
    }
    // A private copy of the bytes serves instead, given the target's permissions once whole.
    if (b.lockFd < 0 || !S_ISREG(st.st_mode))
        return b;
    // Locked for as long as this run lives (waiting for the lock: the name is new); a sweep
    // that took the new name for a leftover in the moment before leaves a file of no name:
    // another name then.
    QByteArray copied;
    const int out = SavePath::CreatePrivate(AT_FDCWD, folder, kStagedPrefix, O_WRONLY, LOCK_EX, copied,
                                            [](int fd, const QByteArray& name) {
                                                Notify(SavePath::Event::Created, fd, QFile::decodeName(name));
                                            });
    if (out >= 0) {
        const QString name = QFile::decodeName(copied);
        bool ok = ::lseek(b.lockFd, 0, SEEK_SET) == 0;
        char buffer[1 << 16];
        while (ok) {
            const ssize_t n = ::read(b.lockFd, buffer, sizeof buffer);
            if (n == 0)
                break;
            ok = n > 0 && ::write(out, buffer, size_t(n)) == n;
        }
        bool aclLost = false;  // a backup put back is no save: nothing to say
        if (ok)
            SavePath::GiveTargetPermissions(out, Encoded(target), st, aclLost);
        ok = ok && ::fsync(out) == 0;
        if (ok) {
            b.name = name;
            ::close(b.lockFd);
            b.lockFd = out;  // the copy's lock keeps it from another save's sweep
        } else {
            ::unlink(Encoded(name).constData());
            ::close(out);
        }
    }
    return b;
}

void Release(Backup& b)
{
    if (!b.name.isEmpty())
        ::unlink(Encoded(b.name).constData());
    b.name.clear();
    if (b.lockFd >= 0)
        ::close(b.lockFd);
    b.lockFd = -1;
}


QString AclLostText(const QString& target)
{
    return QStringLiteral("접근 권한 목록(ACL)을 파일에 옮기지 못해 ACL 없이 저장했습니다. 누구의 권한도 넓히지 "
                          "않았습니다.\n%1")
        .arg(target);
}

}  // namespace

bool IsStagedFileName(const QString& name)
{
    // A character beyond ASCII is no hex digit, and none of the prefix's.
    return SavePath::IsStagedName(name.toUtf8());
}

void StagedFile::setObserver(Observer observer)
{
    SavePath::SetObserver(std::move(observer));
}

void StagedFile::setUnnamedAllowed(bool allowed)
{
    SavePath::SetUnnamedAllowed(allowed);
}

void StagedFile::setAclRefused(bool refused)
{
    SavePath::SetAclRefused(refused);
}

void StagedFile::setRenameRefusal(std::function<int(const QString& target)> refusal)
{
    RenameRefusal() = std::move(refusal);
}

void StagedFile::readUmaskAgain()
{
    SavePath::ReadUmaskAgain();
}

StagedFile::~StagedFile()
{
    discard();
}

bool StagedFile::open(const QString& target)
{
    discard();
    m_error.clear();
    if (OpenCopies() == 0)
        ClearSaveRefusal();
    const QFileInfo info(target);
    if (info.isSymLink()) {
        m_error = QStringLiteral("%1 is a link; nothing is written through it").arg(target);
        NoteSaveRefusal({info.absoluteFilePath(), info.absoluteFilePath(), 0, true,
                         QStringLiteral("그 이름이 링크여서 링크를 거쳐 쓰지 않았습니다"), {}});
        return false;
    }
    m_target = info.absoluteFilePath();
    const QString folder = info.absolutePath();

    // Private from the first byte: without a name nobody can open it, and a named copy grants
    // its owner alone anything until it is complete. An unnamed copy of a new file is made as a
    // plain create makes one, so that the kernel gives it what such a file gets in its folder
    // (the folder's default ACL, or the umask); it is private all the same.
    struct stat existing;
    const bool targetNew = ::lstat(Encoded(m_target).constData(), &existing) != 0 && errno == ENOENT;
    m_madeAsNew = false;
    int fd = SavePath::MakeUnnamed(AT_FDCWD, Encoded(folder).constData(), O_WRONLY, targetNew ? 0666 : 0600);
    if (fd >= 0)
        m_madeAsNew = targetNew;
    QByteArray name;
    if (fd < 0)
        fd = SavePath::CreatePrivate(AT_FDCWD, Encoded(folder), kStagedPrefix, O_WRONLY, LOCK_EX | LOCK_NB, name);
    if (fd < 0) {
        const int error = errno;
        m_error = SystemError();
        // The copy is made in the folder: the folder refused it (its rights, its file system).
        NoteSaveRefusal({m_target, folder, error, false, {}, {}});
        return false;
    }
    m_fd = fd;
    ++OpenCopies();
    m_staged = QFile::decodeName(name);
    Notify(Event::Created, m_fd, m_staged);
    m_file = std::make_unique<StagedDevice>();
    if (!m_file->open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        m_error = m_file->errorString();
        NoteSaveRefusal({m_target, m_target, 0, true, m_error, {}});
        discard();
        return false;
    }
    return true;
}

QIODevice* StagedFile::device()
{
    return m_file && !m_closed ? m_file.get() : nullptr;
}

bool StagedFile::close()
{
    if (!m_file || m_closed)
        return false;
    // A write the disk refuses (full, over quota, past a size limit) may wait in a buffer:
    // flushed and synced, so any refusal is seen here and not after the rename.
    auto* device = static_cast<StagedDevice*>(m_file.get());
    bool ok = m_file->error() == QFileDevice::NoError;
    if (ok) {
        errno = 0;
        ok = m_file->flush();
        if (!ok)
            device->take(errno);
    }
    int error = device->error;
    if (!ok)
        m_error = m_file->error() != QFileDevice::NoError ? m_file->errorString() : SystemError();
    if (ok) {
        m_aclLost = false;
        SavePath::TakeTargetPermissions(m_fd, m_target, m_madeAsNew, m_aclLost);
        if (::fsync(m_fd) != 0) {
            error = errno;
            m_error = SystemError();
            ok = false;
        }
    }
    if (!ok)
        noteRefusal(error);
    m_file->close();
    m_closed = true;
    if (!ok)
        discard();
    return ok;
}

// A write or a rename of the copy refused: its cause, and the file it concerns (the folder,
// where the folder's rights or file system refused it).
void StagedFile::noteRefusal(int error)
{
    const bool ofFolder = error == EACCES || error == EROFS;
    NoteSaveRefusal({m_target, ofFolder ? FolderOf(m_target) : m_target, error, !ofFolder,
                     error == 0 ? m_error : QString(), {}});
}

bool StagedFile::giveName()
{
    if (!m_staged.isEmpty())
        return true;
    QByteArray name;
    if (SavePath::LinkUnnamed(m_fd, AT_FDCWD, Encoded(FolderOf(m_target)), kStagedPrefix, name)) {
        m_staged = QFile::decodeName(name);
        Notify(Event::Named, m_fd, m_staged);
        return true;
    }
    const int error = errno;
    m_error = SystemError();
    noteRefusal(error);
    return false;
}

bool StagedFile::renameIntoPlace()
{
    if (!Rename(m_staged, m_target)) {
        const int error = errno;
        m_error = SystemError();
        noteRefusal(error);
        return false;
    }
    m_staged.clear();
    m_file.reset();
    ::close(m_fd);
    m_fd = -1;
    --OpenCopies();
    m_closed = false;
    return true;
}

bool StagedFile::commit()
{
    const StagedCommit result = CommitStagedFiles({this});
    if (!result.ok)
        m_error = result.error;
    return result.ok;
}

// Lets go of the copy without removing it: a batch that could not be made whole keeps it for
// the next open's put-back (its lock ends with the descriptor).
void StagedFile::keepCopy()
{
    m_file.reset();
    m_staged.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        --OpenCopies();
    }
    m_fd = -1;
    m_closed = false;
}

void StagedFile::discard()
{
    // A write the disk refused, which its writer gave up on before close().
    if (m_file && !m_closed && m_file->error() != QFileDevice::NoError) {
        auto* device = static_cast<StagedDevice*>(m_file.get());
        device->take(0);  // a write flushed by a seek leaves no errno of its own here
        m_error = m_file->errorString();
        noteRefusal(device->error);
    }
    if (m_file && m_file->isOpen())
        m_file->close();
    if (!m_staged.isEmpty())
        ::unlink(Encoded(m_staged).constData());
    keepCopy();
}

namespace {

// Takes back the renames of `files` before `failed`: each target its backup again, a target the
// batch made removed. Returns those that keep the new bytes all the same.
QStringList UndoRenames(const std::vector<StagedFile*>& files, std::vector<Backup>& backups, std::size_t failed)
{
    QStringList stored;
    for (std::size_t j = failed; j-- > 0;) {
        const QByteArray target = Encoded(files[j]->target());
        bool putBack = false;
        if (!backups[j].name.isEmpty()) {
            putBack = Rename(backups[j].name, files[j]->target());
            if (putBack)
                backups[j].name.clear();
        } else if (!backups[j].targetExisted) {
            putBack = ::unlink(target.constData()) == 0;
        }
        if (!putBack)
            stored.prepend(files[j]->target());
    }
    return stored;
}

}  // namespace

namespace {

QString MixedBatchText(const QStringList& targets)
{
    return QStringLiteral("파일을 저장하다 실패했고 저장하기 전의 내용으로 되돌리지도 못했습니다. 두 번의 실행 내용이 "
                          "섞여 있을 수 있습니다.\n") +
           targets.join(QLatin1Char('\n')) +
           QStringLiteral("\n저장하기 전의 내용은 같은 폴더의 숨은 파일(.~sevrin-…)에 그대로 두었습니다. 프로젝트를 다시 "
                          "열면 그 내용으로 되돌립니다.");
}

}  // namespace

StagedCommit CommitStagedFiles(const std::vector<StagedFile*>& files)
{
    StagedCommit result;
    std::vector<Backup> backups(files.size());
    BatchJournal journal;
    auto fail = [&](std::size_t i, const QString& why) {
        result.ok = false;
        result.failed = int(i);
        const QString& target = files[i]->target();
        result.error = target.isEmpty() ? why : QStringLiteral("%1: %2").arg(target, why);
        // Put back, or said to the caller as stored: the journal has done its part.
        journal.remove();
        for (Backup& b : backups)
            Release(b);
        for (StagedFile* other : files)
            other->discard();
        return result;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i]->m_closed)
            return fail(i, QStringLiteral("not written"));
    // Every copy is named before the first rename, so that nothing but renames is left to fail
    // once a target has been replaced.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i]->giveName())
            return fail(i, files[i]->errorString());

    if (files.size() > 1) {
        // What the targets hold now, so that a rename that fails after others can take them
        // back, and the batch in its journal, so that a run stopped between the renames is put
        // back by the next one.
        std::vector<BatchMember> members;
        for (std::size_t i = 0; i < files.size(); ++i) {
            backups[i] = BackUp(files[i]->target());
            if (!backups[i].name.isEmpty())
                Notify(StagedFile::Event::BackedUp, backups[i].lockFd, backups[i].name);
            members.push_back({files[i]->target(), files[i]->m_staged, files[i]->m_fd, backups[i].name,
                               backups[i].targetExisted});
        }
        QString why;
        if (!journal.write(members, why)) {
            // The callers name the files that were not stored; this says why.
            SavePath::Say(why);
            NoteSaveRefusal({files[0]->target(), QString(), 0, false, why, {}});
            return fail(0, why);
        }
    }
    std::vector<QString> aclLost;
    for (const StagedFile* f : files)
        if (f->m_aclLost)
            aclLost.push_back(f->target());

    for (std::size_t i = 0; i < files.size(); ++i) {
        Notify(StagedFile::Event::Renaming, files[i]->m_fd, files[i]->target());
        if (files[i]->renameIntoPlace())
            continue;
        const QString why = files[i]->errorString();
        SaveCause cause;
        const bool noted = LastSaveRefusal({files[i]->target()}, cause);
        result.stored = UndoRenames(files, backups, i);
        if (result.stored.isEmpty())
            return fail(i, why);
        // The undo failed too: the folder holds part of each run. Its journal, the backups and
        // the copies not yet in place stay for the next open's put-back, and that is said now.
        result.ok = false;
        result.failed = int(i);
        result.error = QStringLiteral("%1: %2").arg(files[i]->target(), why);
        journal.keep();
        for (Backup& b : backups) {
            if (b.lockFd >= 0)
                ::close(b.lockFd);
            b.lockFd = -1;
        }
        QStringList targets;
        for (StagedFile* f : files) {
            targets << f->target();
            f->keepCopy();
        }
        if (!noted)
            cause = {files[i]->target(), files[i]->target(), 0, true, why, {}};
        cause.stored = result.stored;
        NoteSaveRefusal(cause);
        SavePath::Say(MixedBatchText(targets));
        return result;
    }
    ClearSaveRefusal();
    // Every rename done: the batch is whole, its journal and backups go (in that order, so that
    // a run stopped in between leaves a batch the next open finds finished).
    journal.remove();
    QSet<QString> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Release(backups[i]);
        folders.insert(FolderOf(files[i]->target()));
    }
    for (const QString& target : aclLost)
        SavePath::Say(AclLostText(target));
    // A stopped run's copies go with the next save that succeeds in their folder.
    for (const QString& folder : folders)
        RemoveLeftoverStagedFiles(folder);
    return result;
}
