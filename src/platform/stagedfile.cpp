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
#include <cstdio>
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

// Copies this thread holds open: a save begins when the first is made, and so does its note of
// a refusal (a batch's later copies keep what its earlier ones noted).
int& OpenCopies()
{
    thread_local int open = 0;
    return open;
}

struct Backup
{
    QString name;  // a hard link to what the target held, empty when none could be made
    int lockFd = -1;
    bool targetExisted = false;
    int error = 0;          // why no backup could be made
    bool readable = false;  // the target could be read (the copy was refused, not the read)
};

// Writes `n` bytes of `data` to `fd`; false with errno set when the disk refuses them (a
// first write may go through in part, the next gives the cause).
bool WriteWhole(int fd, const char* data, ssize_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            if (w == 0)
                errno = EIO;
            return false;
        }
        data += w;
        n -= w;
    }
    return true;
}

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
    b.error = b.lockFd < 0 ? errno : 0;
    b.readable = b.lockFd >= 0;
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
    if (b.lockFd < 0 || !S_ISREG(st.st_mode)) {
        b.readable = false;
        return b;
    }
    // Locked for as long as this run lives (waiting for the lock: the name is new); a sweep
    // that took the new name for a leftover in the moment before leaves a file of no name:
    // another name then.
    QByteArray copied;
    const int out = SavePath::CreatePrivate(AT_FDCWD, folder, kStagedPrefix, O_WRONLY, LOCK_EX, copied,
                                            [](int fd, const QByteArray& name) {
                                                Notify(SavePath::Event::Created, fd, QFile::decodeName(name));
                                            });
    if (out < 0)
        b.error = errno;
    if (out >= 0) {
        const QString name = QFile::decodeName(copied);
        bool ok = ::lseek(b.lockFd, 0, SEEK_SET) == 0;
        char buffer[1 << 16];
        while (ok) {
            const ssize_t n = ::read(b.lockFd, buffer, sizeof buffer);
            if (n == 0)
                break;
            ok = n > 0 && WriteWhole(out, buffer, n);
        }
        bool aclLost = false;  // a backup put back is no save: nothing to say
        if (ok)
            SavePath::GiveTargetPermissions(out, Encoded(target), st, aclLost);
        ok = ok && ::fsync(out) == 0;
        if (!ok)
            b.error = errno != 0 ? errno : EIO;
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


// NameAsNew's answer where the file system has neither hard links nor a rename that replaces
// nothing.
constexpr int kNoNameWithoutReplacing = -1;

// Gives the file `from` (a hidden name of this run's) the name `to` only where nothing has
// that name: a hard link (`linked`: `from` still names it), else a rename that replaces
// nothing. 0 when named; else the cause (EEXIST: the name is taken), or
// kNoNameWithoutReplacing. A plain rename would go over whatever took the name meanwhile.
int NameAsNew(const QByteArray& from, const QByteArray& to, bool& linked)
{
    linked = ::link(from.constData(), to.constData()) == 0;
    if (linked)
        return 0;
    const int linkError = errno;
    if (linkError == EEXIST)
        return EEXIST;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int renameError = errno;
    if (renameError != EINVAL && renameError != ENOSYS && renameError != EOPNOTSUPP)
        return renameError;
    // No such rename here: the link's own cause, unless it too said that there are none.
    return linkError == EPERM || linkError == EOPNOTSUPP || linkError == ENOSYS ? kNoNameWithoutReplacing : linkError;
}

QString NameTakenText()
{
    return QStringLiteral("그 이름으로 이미 다른 파일이나 폴더, 링크가 있어 그 위에 쓰지 않았습니다");
}

QString AclLostText(const QString& target)
{
    return QStringLiteral("접근 권한 목록(ACL)을 파일에 옮기지 못해 ACL 없이 저장했습니다. 누구의 권한도 넓히지 "
                          "않았습니다.\n%1")
        .arg(target);
}

}  // namespace

// The staged copy's device. It writes the descriptor itself, so that the error number of the
// write that fails is kept: a write past a size limit or into the last free bytes of a disk
// first goes through in part, and only the next one fails (Qt then keeps no cause at all).
class StagedDevice : public QIODevice
{
public:
    explicit StagedDevice(int fd) : m_fd(fd) {}
    int error = 0;  // of the first refused write; the device takes no more writes after it

    bool isSequential() const override { return false; }
    qint64 size() const override { return std::max(m_end, m_at + qint64(m_buffer.size())); }
    bool seek(qint64 pos) override { return flushBuffer() && QIODevice::seek(pos); }
    // Writes what waits in the buffer; false, with the cause kept, when the disk refuses it.
    bool flushBuffer()
    {
        qint64 done = 0;
        while (error == 0 && done < m_buffer.size()) {
            const ssize_t n = ::pwrite(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done), m_at + done);
            if (n > 0)
                done += n;
            else if (n < 0 && errno != EINTR)
                fail(errno);
            else if (n == 0)
                fail(EIO);
        }
        m_end = std::max(m_end, m_at + done);
        m_buffer.clear();
        return error == 0;
    }
    void fail(int code)
    {
        if (error == 0)
            error = code;
        setErrorString(WriteErrorText(error, true));
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (error != 0)
            return -1;
        if (m_buffer.isEmpty())
            m_at = pos();
        m_buffer.append(data, len);
        if (m_buffer.size() >= kBuffered && !flushBuffer())
            return -1;
        return len;
    }

private:
    static constexpr qint64 kBuffered = 1 << 16;
    int m_fd;
    QByteArray m_buffer;  // bytes for the file from m_at on
    qint64 m_at = 0;
    qint64 m_end = 0;
};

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

StagedFile::StagedFile() = default;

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
        m_error = QStringLiteral("그 이름이 링크여서 링크를 거쳐 쓰지 않았습니다");
        NoteSaveRefusal(CauseOfRefusedStep(SaveStep::Replace, info.absoluteFilePath(), 0, m_error));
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
        noteRefusal(SaveStep::Create, errno);
        return false;
    }
    m_fd = fd;
    ++OpenCopies();
    m_staged = QFile::decodeName(name);
    Notify(Event::Created, m_fd, m_staged);
    m_file = std::make_unique<StagedDevice>(m_fd);
    return m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QIODevice* StagedFile::device()
{
    return m_file && !m_closed ? m_file.get() : nullptr;
}

bool StagedFile::close()
{
    if (!m_file || m_closed)
        return false;
    // A write the disk refuses (full, over quota, past a size limit) may wait in the buffer:
    // written and synced here, so that any refusal is seen before the rename.
    bool ok = m_file->flushBuffer();
    int error = m_file->error;
    if (ok) {
        m_aclLost = false;
        SavePath::TakeTargetPermissions(m_fd, m_target, m_madeAsNew, m_aclLost);
        if (::fsync(m_fd) != 0) {
            error = errno;
            ok = false;
        }
    }
    if (!ok)
        noteRefusal(SaveStep::Write, error);
    m_file->close();
    m_closed = true;
    if (!ok)
        discard();
    return ok;
}

// A step of the copy refused: its cause in the user's words, for the caller and the note.
void StagedFile::noteRefusal(SaveStep step, int error)
{
    const SaveCause cause = CauseOfRefusedStep(step, m_target, error);
    m_error = SaveCauseText(cause);
    NoteSaveRefusal(cause);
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
    noteRefusal(SaveStep::Replace, errno);
    return false;
}

bool StagedFile::renameIntoPlace()
{
    if (!Rename(m_staged, m_target)) {
        noteRefusal(SaveStep::Replace, errno);
        return false;
    }
    static_cast<void>(release());
    return true;
}

bool StagedFile::commitNew()
{
    if (!m_closed) {
        discard();
        return false;
    }
    Notify(Event::Renaming, m_fd, m_target);
    const QByteArray target = Encoded(m_target);
    struct stat own {};
    static_cast<void>(::fstat(m_fd, &own));
    bool linked = false;
    int error = 0;
    if (m_staged.isEmpty()) {
        if (!SavePath::LinkUnnamedAs(m_fd, AT_FDCWD, target.constData()))
            error = errno;
    } else {
        error = NameAsNew(Encoded(m_staged), target, linked);
    }
    if (error != 0) {
        // The name is a new entry of the folder: a refusal other than a taken name is the
        // folder's (its rights, its disk, its file system).
        if (error == EEXIST) {
            m_error = NameTakenText();
            NoteSaveRefusal(CauseOfRefusedStep(SaveStep::Replace, m_target, 0, m_error));
        } else if (error == kNoNameWithoutReplacing) {
            m_error = QStringLiteral("파일 시스템이 하드 링크도, 덮어쓰지 않는 이름 바꾸기도 지원하지 않아 새 파일을 만들지 "
                                     "않았습니다");
            NoteSaveRefusal(CauseOfRefusedStep(SaveStep::Create, m_target, 0, m_error));
        } else {
            noteRefusal(SaveStep::Create, error);
        }
        discard();
        return false;
    }
    // The hidden name goes once the file has its own; a run stopped in between leaves it to
    // the next save's clean-up, a second name of a whole file.
    if (linked)
        static_cast<void>(SavePath::RemoveIfStillNamed(AT_FDCWD, Encoded(m_staged).constData(), own));
    // A network file system may say a failed write-back only here: the file is not whole.
    if (const int closeError = release(); closeError != 0) {
        noteRefusal(SaveStep::Write, closeError);
        static_cast<void>(SavePath::RemoveIfStillNamed(AT_FDCWD, target.constData(), own));
        return false;
    }
    if (m_aclLost)
        SavePath::Say(AclLostText(m_target));
    // A stopped run's copies go with the next save that succeeds in their folder.
    RemoveLeftoverStagedFiles(FolderOf(m_target));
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
    static_cast<void>(release());
}

int StagedFile::release()
{
    m_file.reset();
    m_staged.clear();
    int closeError = 0;
    if (m_fd >= 0) {
        if (::close(m_fd) != 0)
            closeError = errno;
        --OpenCopies();
    }
    m_fd = -1;
    m_closed = false;
    return closeError;
}

void StagedFile::discardFailed()
{
    // The writer gave up on a write before close(): the disk's cause, or that none is known.
    if (m_file && !m_closed)
        noteRefusal(SaveStep::Write, m_file->error);
    discard();
}

void StagedFile::discard()
{
    if (m_file && m_file->isOpen())
        m_file->close();
    if (!m_staged.isEmpty())
        ::unlink(Encoded(m_staged).constData());
    keepCopy();
}

namespace {

// Takes back the renames of `files` before `failed`: each target its backup again, a target the
// batch made removed. Returns those that keep the new bytes all the same (a target with no
// backup is never among them: the batch renames over none, see BackUpTargets).
QStringList UndoRenames(const std::vector<StagedFile*>& files, std::vector<Backup>& backups, std::size_t failed)
{
    QStringList stored;
    for (std::size_t j = failed; j-- > 0;) {
        bool putBack = false;
        if (!backups[j].name.isEmpty()) {
            putBack = Rename(backups[j].name, files[j]->target());
            if (putBack)
                backups[j].name.clear();
        } else if (!backups[j].targetExisted) {
            putBack = ::unlink(Encoded(files[j]->target()).constData()) == 0;
        }
        if (!putBack)
            stored.prepend(files[j]->target());
    }
    return stored;
}

// What targets hold now, kept under a second name or as a copy, so that a rename that fails
// after others can take them back. An existing target that gets neither is not replaced at
// all: the batch stores nothing, and says why (the cause noted, its index returned).
int BackUpTargets(const std::vector<StagedFile*>& files, std::vector<Backup>& backups)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        backups[i] = BackUp(files[i]->target());
        if (!backups[i].name.isEmpty()) {
            Notify(StagedFile::Event::BackedUp, backups[i].lockFd, backups[i].name);
        } else if (backups[i].targetExisted) {
            SaveCause cause = CauseOfRefusedStep(backups[i].readable ? SaveStep::Create : SaveStep::Read,
                                                 files[i]->target(), backups[i].error);
            cause.detail = KeptNoBackupText(cause);
            cause.error = 0;
            NoteSaveRefusal(cause);
            return int(i);
        }
    }
    return -1;
}


// The undo failed too: the folder holds part of each run. Its journal, the backups and the
// copies not yet in place stay for the next open's put-back, and that is said now; the refused
// save's cause (the rename's, noted as it failed) says which files hold the new contents.
void KeepMixedBatch(const QStringList& targets, std::vector<Backup>& backups, BatchJournal& journal,
                    std::size_t failed, const QString& why, StagedCommit& result)
{
    const QString& target = targets[qsizetype(failed)];
    result.ok = false;
    result.failed = int(failed);
    result.error = QStringLiteral("%1: %2").arg(target, why);
    journal.keep();
    for (Backup& b : backups) {
        if (b.lockFd >= 0)
            ::close(b.lockFd);
        b.lockFd = -1;
    }
    SaveCause cause;
    if (!LastSaveRefusal({target}, cause))
        cause = CauseOfRefusedStep(SaveStep::Replace, target, 0);
    cause.stored = result.stored;
    NoteSaveRefusal(cause);
    SavePath::Say(QStringLiteral("파일을 저장하다 실패했고 저장하기 전의 내용으로 되돌리지도 못했습니다. ") + SavePath::TwoRunsText() +
                  QLatin1Char('\n') +
                  targets.join(QLatin1Char('\n')) + QLatin1Char('\n') + OldContentsKeptText() + QStringLiteral(" 프로젝트를 다시 열면, 그 뒤로 바뀐 파일이 없는 한 그 내용으로 되돌립니다."));
}

// Every rename done: the batch is whole, its journal and backups go (in that order, so that a
// run stopped in between leaves a batch the next open finds finished).
void FinishBatch(const QStringList& targets, std::vector<Backup>& backups, BatchJournal& journal,
                 const QStringList& aclLost)
{
    journal.remove();
    QSet<QString> folders;
    for (std::size_t i = 0; i < backups.size(); ++i) {
        Release(backups[i]);
        folders.insert(FolderOf(targets[qsizetype(i)]));
    }
    for (const QString& target : aclLost)
        SavePath::Say(AclLostText(target));
    // A stopped run's copies go with the next save that succeeds in their folder.
    for (const QString& folder : folders)
        RemoveLeftoverStagedFiles(folder);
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
        if (const int i = BackUpTargets(files, backups); i >= 0) {
            SaveCause cause;
            static_cast<void>(LastSaveRefusal({files[std::size_t(i)]->target()}, cause));
            return fail(std::size_t(i), SaveCauseText(cause));
        }
        // The batch in its journal, so that a run stopped between the renames is put back by
        // the next one.
        std::vector<BatchMember> members;
        for (std::size_t i = 0; i < files.size(); ++i)
            members.push_back({files[i]->target(), files[i]->m_staged, files[i]->m_fd, backups[i].name,
                               backups[i].targetExisted});
        QString why;
        if (!journal.write(members, why)) {
            // Said once, as the cause of the refusal that names the files.
            NoteSaveRefusal({files[0]->target(), QString(), 0, false, why, {}});
            return fail(0, why);
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        Notify(StagedFile::Event::Renaming, files[i]->m_fd, files[i]->target());
        if (files[i]->renameIntoPlace())
            continue;
        const QString why = files[i]->errorString();
        result.stored = UndoRenames(files, backups, i);
        if (result.stored.isEmpty())
            return fail(i, why);
        QStringList targets;
        for (StagedFile* f : files) {
            targets << f->target();
            f->keepCopy();
        }
        KeepMixedBatch(targets, backups, journal, i, why, result);
        return result;
    }
    QStringList targets, aclLost;
    for (const StagedFile* f : files) {
        targets << f->target();
        if (f->m_aclLost)
            aclLost << f->target();
    }
    FinishBatch(targets, backups, journal, aclLost);
    return result;
}

