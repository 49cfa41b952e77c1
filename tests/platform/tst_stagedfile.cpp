// The save path every file of the program takes (workbooks, project and configuration files,
// the PDF): the copy being written is private from its first byte, a stopped save leaves
// nothing that the next save does not remove, every name the target can have saves, a batch
// that fails at a rename puts back what it had already replaced, and the finished file grants
// what the target granted (its ACL included) or, when new, what a plain create in its folder
// grants.
#include "common/recordingprompt.h"
#include "common/stoppedbatch.h"
#include "common/testsupport.h"
#include "platform/journaltrust.h"
#include "platform/profile.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/stagedfile.h"
#include "platform/stoppedsaves.h"
#include "platform/xlsxbook.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <QtEndian>

#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <grp.h>
#include <linux/fs.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QStringList StagedEntries(const QString& dir)
{
    QStringList staged;
    for (const QString& name : Entries(dir))
        if (IsStagedFileName(name))
            staged << name;
    return staged;
}

mode_t ModeOf(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// A workbook large enough that its save takes a while (about 1 MB of cells).
void FillBook(Book& book)
{
    QVERIFY(book.addSheet(QStringLiteral("S")));
    Sheet* sheet = book.getSheet(0);
    for (int r = 0; r < 4000; ++r)
        for (int c = 0; c < 10; ++c)
            sheet->writeStr(r, c, QStringLiteral("row %1 column %2 of a large schedule").arg(r).arg(c));
}

// POSIX ACLs as the kernel keeps them in extended attributes: a version word, then 8-byte
// entries (tag, permissions, id), little-endian, in the kernel's order (owner, users by id,
// group, groups by id, mask, others).
constexpr char kAccessAcl[] = "system.posix_acl_access";
constexpr char kDefaultAcl[] = "system.posix_acl_default";

struct AclEntry
{
    quint16 tag;
    quint16 perm;
    quint32 id = quint32(ACL_UNDEFINED_ID);
};

QByteArray AclBytes(const std::vector<AclEntry>& entries)
{
    QByteArray bytes(4 + 8 * qsizetype(entries.size()), '\0');
    qToLittleEndian<quint32>(POSIX_ACL_XATTR_VERSION, bytes.data());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        char* at = bytes.data() + 4 + 8 * i;
        qToLittleEndian<quint16>(entries[i].tag, at);
        qToLittleEndian<quint16>(entries[i].perm, at + 2);
        qToLittleEndian<quint32>(entries[i].id, at + 4);
    }
    return bytes;
}

// The ACL attribute `name` of `path` as getfacl writes it ("user::rw- user:65534:rw- ..."),
// empty when there is none.
QString AclText(const QString& path, const char* name)
{
    char buffer[4096];
    const ssize_t n = ::lgetxattr(QFile::encodeName(path).constData(), name, buffer, sizeof buffer);
    if (n < 0)
        return QString();
    QStringList parts;
    for (ssize_t at = 4; at + 8 <= n; at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(buffer + at);
        const quint16 perm = qFromLittleEndian<quint16>(buffer + at + 2);
        const quint32 id = qFromLittleEndian<quint32>(buffer + at + 4);
        const QString kind = tag == ACL_USER_OBJ || tag == ACL_USER     ? QStringLiteral("user")
                             : tag == ACL_GROUP_OBJ || tag == ACL_GROUP ? QStringLiteral("group")
                             : tag == ACL_MASK                          ? QStringLiteral("mask")
                                                                        : QStringLiteral("other");
        const QString who = tag == ACL_USER || tag == ACL_GROUP ? QString::number(id) : QString();
        const QString rights = QString(QLatin1Char(perm & ACL_READ ? 'r' : '-')) + QLatin1Char(perm & ACL_WRITE ? 'w' : '-') +
                               QLatin1Char(perm & ACL_EXECUTE ? 'x' : '-');
        parts << QStringLiteral("%1:%2:%3").arg(kind, who, rights);
    }
    return parts.join(QLatin1Char(' '));
}

bool SetAcl(const QString& path, const char* name, const std::vector<AclEntry>& entries)
{
    const QByteArray bytes = AclBytes(entries);
    return ::setxattr(QFile::encodeName(path).constData(), name, bytes.constData(), size_t(bytes.size()), 0) == 0;
}

// Whether the file system of `dir` keeps ACLs (tried on a file of its own).
bool KeepsAcls(const QString& dir)
{
    const QString probe = dir + QStringLiteral("/acl-probe");
    const bool kept = WriteFile(probe, "") &&
                      SetAcl(probe, kAccessAcl,
                             {{ACL_USER_OBJ, 6}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 0}});
    QFile::remove(probe);
    return kept;
}

// A file's owner and group.
std::pair<uid_t, gid_t> OwnerOf(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {uid_t(-1), gid_t(-1)};
    return {st.st_uid, st.st_gid};
}

// Sets the process's umask for a test and puts the one it had back.
struct UmaskFor
{
    explicit UmaskFor(mode_t mask) : old(::umask(mask)) { StagedFile::readUmaskAgain(); }
    ~UmaskFor()
    {
        ::umask(old);
        StagedFile::readUmaskAgain();
    }
    mode_t old;
};

struct ObserverReset
{
    ~ObserverReset()
    {
        StagedFile::setObserver({});
        StagedFile::setUnnamedAllowed(true);
        StagedFile::setRenameRefusal({});
    }
};

// What one class of users may do with a file, as the kernel decides it: its own ACL entry
// limited by the mask, else the mode's bits.
struct Rights
{
    int owner = 0;
    int group = 0;     // the owning group
    int outsider = 0;  // uid 65534, in no group of the file
    int other = 0;
};

// `acl` the access ACL's bytes (empty: none) and `mode` the file's mode.
Rights RightsOf(const QByteArray& acl, mode_t mode)
{
    Rights r{int(mode >> 6) & 7, int(mode >> 3) & 7, int(mode) & 7, int(mode) & 7};
    if (acl.size() < 4)
        return r;
    int mask = 7;
    int outsider = -1;
    for (qsizetype at = 4; at + 8 <= acl.size(); at += 8) {
        const quint16 tag = qFromLittleEndian<quint16>(acl.constData() + at);
        const int perm = qFromLittleEndian<quint16>(acl.constData() + at + 2) & 7;
        const quint32 id = qFromLittleEndian<quint32>(acl.constData() + at + 4);
        if (tag == ACL_USER_OBJ)
            r.owner = perm;
        else if (tag == ACL_GROUP_OBJ)
            r.group = perm;
        else if (tag == ACL_MASK)
            mask = perm;
        else if (tag == ACL_OTHER)
            r.other = perm;
        else if (tag == ACL_USER && id == 65534)
            outsider = perm;
    }
    r.group &= mask;
    r.outsider = outsider >= 0 ? outsider & mask : r.other;
    return r;
}

Rights RightsOfPath(const QString& path)
{
    QByteArray acl(4096, '\0');
    const ssize_t n = ::lgetxattr(QFile::encodeName(path).constData(), kAccessAcl, acl.data(), size_t(acl.size()));
    acl.resize(n < 0 ? 0 : n);
    return RightsOf(acl, ModeOf(path));
}

Rights RightsOfFd(int fd)
{
    QByteArray acl(4096, '\0');
    const ssize_t n = ::fgetxattr(fd, kAccessAcl, acl.data(), size_t(acl.size()));
    acl.resize(n < 0 ? 0 : n);
    struct stat st {};
    ::fstat(fd, &st);
    return RightsOf(acl, st.st_mode & 07777);
}

// Whether `a` grants nothing that `b` does not.
bool Within(const Rights& a, const Rights& b)
{
    return (a.owner & ~b.owner) == 0 && (a.group & ~b.group) == 0 && (a.outsider & ~b.outsider) == 0 &&
           (a.other & ~b.other) == 0;
}

QString RightsText(const Rights& r)
{
    return QStringLiteral("owner %1 group %2 outsider %3 other %4").arg(r.owner).arg(r.group).arg(r.outsider).arg(r.other);
}

// In a child: puts back the stopped batches of `dir`, dying by SIGKILL at its rename number
// `killAt`. The child's exit status.
int RecoveryKilledAtRename(const QString& dir, int killAt)
{
    return KilledAtRename([&dir] { static_cast<void>(RecoverStoppedBatches(dir)); }, killAt);
}

// The journals an earlier build kept in this user's state folder.
QStringList StateJournalPaths()
{
    const QDir folder(BatchJournalFolder());
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("batch-*")}, QDir::Files | QDir::Hidden | QDir::System))
        paths << folder.filePath(name);
    return paths;
}

// The journal line of `target` (a file name), split into its fields.
QList<QByteArray> JournalFields(const QByteArray& journal, const QString& target)
{
    for (const QByteArray& line : journal.split('\n'))
        if (line.startsWith("T " + QFile::encodeName(target).toPercentEncoding() + ' '))
            return line.split(' ');
    return {};
}

// Replaces field `at` of `target`'s line of the journal at `path` by `value`.
bool ChangeJournalField(const QString& path, const QString& target, int at, const QByteArray& value)
{
    const QByteArray text = ReadFile(path);
    QList<QByteArray> fields = JournalFields(text, target);
    if (fields.size() <= at)
        return false;
    const QByteArray line = fields.join(' ');
    fields[at] = value;
    QFile file(path);
    const QByteArray changed = QByteArray(text).replace(line, fields.join(' '));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(changed) == changed.size();
}

// The staged or backup file that `target`'s journal line names at field `at` (2: the copy, 7:
// the backup), by path.
QString JournalName(const QString& journal, const QString& dir, const QString& target, int at)
{
    const QList<QByteArray> fields = JournalFields(ReadFile(journal), target);
    return fields.size() > at ? dir + QLatin1Char('/') + QFile::decodeName(QByteArray::fromPercentEncoding(fields[at]))
                              : QString();
}

// Every journal-form name in `folders` that another run could take: one it may lock, or whose
// text is not whole. What a stopped batch's opener would see at that moment.
QStringList JournalsOpenToOthers(const QStringList& folders)
{
    QStringList open;
    for (const QString& folder : folders)
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!name.startsWith(QStringLiteral("batch-")) && !name.startsWith(QStringLiteral(".~sevrin-batch-")))
                continue;
            const QString path = folder + QLatin1Char('/') + name;
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                open << path + QStringLiteral(" (unlocked)");
                ::flock(fd, LOCK_UN);
            } else if (!ReadFile(path).endsWith("\nend\n")) {
                open << path + QStringLiteral(" (not whole)");
            }
            ::close(fd);
        }
    return open;
}

// In a child: runs `run` with every flock() it calls held in the kernel (a seccomp user
// notification) until `atLock` has run here in the parent (given the path of the file being
// locked, as the child's descriptor names it), as if each lock were slow. The child's wait
// status; -1 when it could not be started, -2 when the kernel refused the filter.
int WithEveryLockHeld(const std::function<void()>& run, const std::function<void(const QString& locked)>& atLock)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        ::close(pair[0]);
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_flock, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{sizeof filter / sizeof filter[0], filter};
        int listener = -1;
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0)
            listener = int(::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
        char byte = listener >= 0 ? 1 : 0;
        char control[CMSG_SPACE(sizeof(int))] = {};
        iovec data{&byte, 1};
        msghdr message{};
        message.msg_iov = &data;
        message.msg_iovlen = 1;
        if (listener >= 0) {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr* c = CMSG_FIRSTHDR(&message);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(c), &listener, sizeof(int));
        }
        if (::sendmsg(pair[1], &message, 0) != 1 || listener < 0)
            ::_exit(4);
        ::close(listener);
        ::close(pair[1]);
        run();
        ::_exit(0);
    }
    ::close(pair[1]);
    char byte = 0;
    char control[CMSG_SPACE(sizeof(int))] = {};
    iovec data{&byte, 1};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    int listener = -1;
    if (::recvmsg(pair[0], &message, 0) == 1 && byte == 1 && CMSG_FIRSTHDR(&message))
        std::memcpy(&listener, CMSG_DATA(CMSG_FIRSTHDR(&message)), sizeof(int));
    ::close(pair[0]);
    while (listener >= 0) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, kPatienceMs) <= 0 || (p.revents & POLLIN) == 0)
            break;  // the child is gone (POLLHUP)
        seccomp_notif request{};
        if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0)
            continue;
        char target[4096];
        const QByteArray fdPath = "/proc/" + QByteArray::number(request.pid) + "/fd/" + QByteArray::number(request.data.args[0]);
        const ssize_t n = ::readlink(fdPath.constData(), target, sizeof target);
        atLock(n > 0 ? QFile::decodeName(QByteArray(target, int(n))) : QString());
        seccomp_notif_resp response{};
        response.id = request.id;
        response.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        static_cast<void>(::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &response));
    }
    if (listener >= 0)
        ::close(listener);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return listener < 0 ? -2 : status;
}

// Stores "<file name> new" into every one of `targets` as one batch (in the calling process).
void StoreBatch(const QStringList& targets)
{
    std::vector<std::unique_ptr<StagedFile>> files;
    std::vector<StagedFile*> batch;
    for (const QString& target : targets) {
        files.push_back(std::make_unique<StagedFile>());
        const QByteArray bytes = QFileInfo(target).fileName().toUtf8() + " new";
        if (!files.back()->open(target) || files.back()->device()->write(bytes) != bytes.size() || !files.back()->close())
            ::_exit(2);
        batch.push_back(files.back().get());
    }
    if (!CommitStagedFiles(batch).ok)
        ::_exit(5);
}

// Removes the journals a test left on purpose (damaged, another account's), so that none
// reaches the next test.
struct JournalsReset
{
    ~JournalsReset()
    {
        for (const QString& path : StateJournalPaths())
            QFile::remove(path);
    }
};

// Every name below `dir` (folders included), with a "/" after each folder.
QStringList Tree(const QString& dir)
{
    QStringList names;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        names << path.mid(dir.size() + 1) + (it.fileInfo().isDir() && !it.fileInfo().isSymLink() ? QStringLiteral("/") : QString());
    }
    names.sort();
    return names;
}

// The rows of a test run with copies and journals made without a name, and as on a file
// system without unnamed files.
void CopiesNamedOrNot()
{
    QTest::addColumn<bool>("named");  // a file system without unnamed files
    QTest::newRow("unnamed files") << false;
    QTest::newRow("no unnamed files") << true;
}

struct PromptReset
{
    ~PromptReset() { Prompt::SetHandler(nullptr); }
};

}  // namespace

class TestStagedFile : public QObject
{
    Q_OBJECT

private slots:
    void privateFromTheFirstByte_data();
    void privateFromTheFirstByte();
    void stoppedSaveLeavesNothingTheNextSaveKeeps_data();
    void stoppedSaveLeavesNothingTheNextSaveKeeps();
    void longNamesSaveEveryTime();
    void foreseeableRenameRefusals();
    void failedRenameInABatch_data();
    void failedRenameInABatch();
    void stoppedBatchLeavesNoBackupTheNextSaveKeeps();
    void cleanUpRemovesOnlyThisUsersLeftovers();
    void groupRightsLeftOutWithoutTheGroup_data();
    void groupRightsLeftOutWithoutTheGroup();
    void savedFileKeepsTheTargetsAcl_data();
    void savedFileKeepsTheTargetsAcl();
    void newFileGetsWhatAPlainCreateGets_data();
    void newFileGetsWhatAPlainCreateGets();
    void newFileFollowsTheUmaskWithoutProc_data();
    void newFileFollowsTheUmaskWithoutProc();
    void aclThatCannotBeSetGrantsNothingMore_data();
    void aclThatCannotBeSetGrantsNothingMore();
    void copyNeverGrantsMoreThanItsFinishedForm_data();
    void copyNeverGrantsMoreThanItsFinishedForm();
    void stoppedBatchIsPutBackAtTheNextOpen_data();
    void stoppedBatchIsPutBackAtTheNextOpen();
    void journalMadeOfTheSaversFilesIsNotObeyed_data();
    void journalMadeOfTheSaversFilesIsNotObeyed();
    void journalOfAnotherAccountHoldsNothing_data();
    void journalOfAnotherAccountHoldsNothing();
    void liveBatchsJournalIsNeverTaken_data();
    void liveBatchsJournalIsNeverTaken();
    void putBackUsesOnlyTheBatchsOwnFiles_data();
    void putBackUsesOnlyTheBatchsOwnFiles();
    void putBackLeavesAFileChangedAtItsRenameAlone_data();
    void putBackLeavesAFileChangedAtItsRenameAlone();
    void journalGoesOnlyWhileItsNameIsThatFile_data();
    void journalGoesOnlyWhileItsNameIsThatFile();
    void finishedSaveIsNotPutBackByAnOpenAtTheSameMoment_data();
    void finishedSaveIsNotPutBackByAnOpenAtTheSameMoment();
    void stoppedBatchOfAnotherAccountIsSaidAndKept();
    void damagedJournalKeepsWhatItNames_data();
    void damagedJournalKeepsWhatItNames();
    void fileSystemWithoutAclsKeepsTheMode();
    void copyOrSnapshotOfTheFolderIsPutBack_data();
    void copyOrSnapshotOfTheFolderIsPutBack();
    void stoppedBatchIsFoundWhateverTheHome_data();
    void stoppedBatchIsFoundWhateverTheHome();
    void batchRefusedBeforeItsFirstRenameStoresNothing_data();
    void batchRefusedBeforeItsFirstRenameStoresNothing();
    void batchPausedBetweenItsRenamesIsLeftAlone_data();
    void batchPausedBetweenItsRenamesIsLeftAlone();
    void openBeforeABatchsJournalKeepsItsBackups();
    void putBackOfAnotherFolderTakesNothing();
    void journalOfTheBuildBeforeIsPutBack_data();
    void journalOfTheBuildBeforeIsPutBack();
    void ownJournalOpenToOthersKeepsItsBatch_data();
    void ownJournalOpenToOthersKeepsItsBatch();
    void rootsJournalIsSaidToTheUser();
    void onlyAStoppedSaveOfAnotherAccountIsSaid_data();
    void onlyAStoppedSaveOfAnotherAccountIsSaid();
    void putBackUnderWayKeepsItsFilesFromAnotherSave();
    void stateJournalOfNoKnownFolderKeepsEveryLeftover_data();
    void stateJournalOfNoKnownFolderKeepsEveryLeftover();
};

void TestStagedFile::privateFromTheFirstByte_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("kind");
    for (const bool unnamed : {true, false})
        for (const char* kind : {"workbook", "profile"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(unnamed ? "unnamed" : "named", kind)))
                << unnamed << QString::fromLatin1(kind);
}

// A group-shared folder where the workbook itself grants its group read only (640), saved
// under a umask that would give a new file 664: at no moment may the copy grant more than
// the target, and once in place it has the target's mode.
void TestStagedFile::privateFromTheFirstByte()
{
    QFETCH(bool, unnamed);
    QFETCH(QString, kind);
    ObserverReset reset;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 02775) == 0);
    const QString target = dir.filePath(kind == QLatin1String("workbook") ? QStringLiteral("P1_10.xlsx")
                                                                          : QStringLiteral("P1.pro"));
    QVERIFY(WriteFile(target, "[SYSTEM]\nPrint=1\n"));
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    const mode_t oldMask = ::umask(002);

    struct Seen
    {
        StagedFile::Event event;
        mode_t mode;
        QString name;
        QStringList entries;
        qint64 size;
    };
    std::vector<Seen> seen;
    StagedFile::setUnnamedAllowed(unnamed);
    StagedFile::setObserver([&](StagedFile::Event event, int fd, const QString& name) {
        if (event != StagedFile::Event::Created && event != StagedFile::Event::Named)
            return;
        struct stat st {};
        ::fstat(fd, &st);
        seen.push_back({event, st.st_mode & 07777, name, Entries(dir.path()), qint64(st.st_size)});
    });

    bool saved = false;
    qint64 finalSize = 0;
    if (kind == QLatin1String("workbook")) {
        Book book;
        FillBook(book);
        saved = book.save(target);
    } else {
        saved = WriteProfileString(target, QStringLiteral("SYSTEM"), QStringLiteral("Print"), QStringLiteral("2"));
    }
    ::umask(oldMask);
    QVERIFY(saved);
    finalSize = QFileInfo(target).size();

    QVERIFY(!seen.empty());
    const Seen& created = seen.front();
    QCOMPARE(created.event, StagedFile::Event::Created);
    QCOMPARE(created.size, qint64(0));
    // Before its first byte it grants nobody but its owner anything.
    QCOMPARE(created.mode & 077, mode_t(0));
    if (unnamed) {
        // No name at all while it is written: nothing new in the folder to open.
        QVERIFY(created.name.isEmpty());
        QCOMPARE(created.entries, QStringList{QFileInfo(target).fileName()});
        // It is named only when whole, with the target's permissions already.
        QCOMPARE(seen.size(), std::size_t(2));
        QCOMPARE(seen[1].event, StagedFile::Event::Named);
        QVERIFY(IsStagedFileName(QFileInfo(seen[1].name).fileName()));
        QCOMPARE(seen[1].mode, mode_t(0640));
        QCOMPARE(seen[1].size, finalSize);
    } else {
        QVERIFY(IsStagedFileName(QFileInfo(created.name).fileName()));
        QCOMPARE(created.mode, mode_t(0600));
    }
    QCOMPARE(ModeOf(target), mode_t(0640));
    QCOMPARE(Entries(dir.path()), QStringList{QFileInfo(target).fileName()});
}

void TestStagedFile::stoppedSaveLeavesNothingTheNextSaveKeeps_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<int>("killAt");  // 0 while writing, 1 once named, before the rename
    QTest::addColumn<bool>("leavesCopy");
    // A copy that has no name yet dies with its writer.
    QTest::newRow("unnamed, killed while writing") << true << 0 << false;
    QTest::newRow("unnamed, killed before the rename") << true << 1 << true;
    QTest::newRow("named, killed while writing") << false << 0 << true;
}

// A save killed half-way (SIGKILL from inside the child, at a fixed point, so the case is the
// same every run): the target keeps its bytes, and the next save removes the copy the dead
// writer left. A copy whose writer still lives, and files that merely look alike, stay.
void TestStagedFile::stoppedSaveLeavesNothingTheNextSaveKeeps()
{
    QFETCH(bool, unnamed);
    QFETCH(int, killAt);
    QFETCH(bool, leavesCopy);
    ObserverReset reset;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("P1_10.xlsx"));
    QVERIFY(WriteFile(target, "the stored workbook"));
    // Not ours to remove: an old-style name, a near miss of the form, and a live save's copy.
    const QString lookalike = dir.filePath(QStringLiteral(".P1_10.xlsx.k3j9a"));
    const QString nearMiss = dir.filePath(QStringLiteral(".~sevrin-0123456789ABCDEF"));
    const QString live = dir.filePath(QStringLiteral(".~sevrin-00000000000000aa"));
    QVERIFY(WriteFile(lookalike, "x") && WriteFile(nearMiss, "x") && WriteFile(live, "x"));
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(liveFd >= 0);
    QCOMPARE(::flock(liveFd, LOCK_EX), 0);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        StagedFile::setUnnamedAllowed(unnamed);
        StagedFile f;
        if (!f.open(target))
            ::_exit(2);
        const QByteArray chunk(1 << 20, 'w');
        for (int i = 0; i < 2; ++i)
            f.device()->write(chunk);
        if (killAt == 0)
            ::raise(SIGKILL);  // a chunk is more than the device holds back: both are on the disk
        StagedFile::setObserver([](StagedFile::Event event, int, const QString&) {
            if (event == StagedFile::Event::Named)
                ::raise(SIGKILL);
        });
        if (f.close())
            static_cast<void>(f.commit());
        ::_exit(3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the child was to die by SIGKILL");

    QCOMPARE(ReadFile(target), QByteArray("the stored workbook"));
    const QStringList before = StagedEntries(dir.path());
    QCOMPARE(before.size(), leavesCopy ? 2 : 1);  // with the live copy

    QVERIFY(StageAndCommit(target, "the next save"));
    QCOMPARE(ReadFile(target), QByteArray("the next save"));
    QCOMPARE(Entries(dir.path()),
             (QStringList{QStringLiteral(".P1_10.xlsx.k3j9a"), QStringLiteral(".~sevrin-00000000000000aa"),
                          QStringLiteral(".~sevrin-0123456789ABCDEF"), QStringLiteral("P1_10.xlsx")}));
    ::close(liveFd);
}

// 80 Hangul syllables and "_10.xlsx" make a 248-byte name, 247 ASCII letters and "_10.xlsx"
// the longest one (255 bytes): every save of them lands, each time.
void TestStagedFile::longNamesSaveEveryTime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList names{QString(80, QChar(0xAC00)) + QStringLiteral("_10.xlsx"),
                            QString(247, QLatin1Char('p')) + QStringLiteral("_10.xlsx")};
    QCOMPARE(names[0].toUtf8().size(), 248);
    QCOMPARE(names[1].toUtf8().size(), 255);
    for (const bool unnamed : {true, false}) {
        ObserverReset reset;
        StagedFile::setUnnamedAllowed(unnamed);
        for (const QString& name : names) {
            const QString target = dir.filePath(name);
            for (int run = 0; run < 20; ++run) {
                Book book;
                QVERIFY(book.addSheet(QStringLiteral("S")));
                QVERIFY(book.getSheet(0)->writeStr(0, 0, QString::number(run)));
                QVERIFY2(book.save(target), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(book.errorMessage())));
            }
            Book back;
            QVERIFY(back.load(target));
            QCOMPARE(back.getSheet(0)->readText(0, 0).value_or(QString()), QStringLiteral("19"));
        }
    }
    QCOMPARE(Entries(dir.path()).size(), 2);
}

// What the rename would be refused for, although file and folder take writes, is refused
// before anything is written: an append-only or immutable file (root only), and another
// user's file in another user's sticky folder (tried as another user in a child process).
void TestStagedFile::foreseeableRenameRefusals()
{
    if (::geteuid() != 0)
        QSKIP("needs root: setting file attributes and trying as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("P1_852.xlsx"));
    QVERIFY(WriteFile(file, "bus"));
    QVERIFY(SaveTargetWritable(file));

    bool triedFlags = false;
    for (const int flag : {int(FS_APPEND_FL), int(FS_IMMUTABLE_FL)}) {
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        int flags = 0;
        const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= flag, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (set) {
            triedFlags = true;
            QVERIFY2(!SaveTargetWritable(file), flag == FS_APPEND_FL ? "append-only" : "immutable");
            StagedFile f;
            QVERIFY(f.open(file) && f.close());
            QVERIFY(!f.commit());
            flags &= ~flag;
            QCOMPARE(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
        }
        ::close(fd);
    }
    if (!triedFlags)
        qWarning("the file system of %s keeps no append-only flag: that case was not tried", qPrintable(dir.path()));
    QCOMPARE(ReadFile(file), QByteArray("bus"));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("P1_852.xlsx")});

    // A shared sticky folder of root's, as /tmp is (the test's own temporary folder may not
    // be open to another user); the file writable by all, but root's.
    QTemporaryDir shared(QStringLiteral("/tmp/sevrin-shared-XXXXXX"));
    QVERIFY(shared.isValid());
    const QString sticky = shared.path();
    QVERIFY(::chmod(QFile::encodeName(sticky).constData(), 01777) == 0);
    const QString foreign = sticky + QStringLiteral("/P1_852.xlsx");
    QVERIFY(WriteFile(foreign, "root's"));
    QVERIFY(::chmod(QFile::encodeName(foreign).constData(), 0666) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        const QString own = sticky + QStringLiteral("/own.xlsx");
        if (!StageAndCommit(own, "mine") || !SaveTargetWritable(own))
            ::_exit(11);  // the user's own file in the same folder saves
        if (SaveTargetWritable(foreign))
            ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(ReadFile(foreign), QByteArray("root's"));
}

void TestStagedFile::failedRenameInABatch_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("firstExisted");
    QTest::addColumn<bool>("firstForeign");  // the first target is another user's
    QTest::addColumn<int>("error");          // every rename from the 3rd, the undo's too, fails so; 0: none refused
    QTest::addColumn<bool>("named");         // no unnamed files
    QTest::addColumn<QString>("cause");      // of the rename that failed, said when the undo fails too
    QTest::addColumn<bool>("folderLate");    // with no rename refused: the folder comes at the 2nd rename
    // Renames work but the second target has become a folder since it was checked: found when
    // the batch backs its targets up, before any rename, or at its own rename, after the first
    // target took its place.
    for (const bool late : {false, true}) {
        const char* when = late ? "folder at the 2nd rename" : "folder before the batch";
        QTest::newRow(qPrintable(QStringLiteral("%1: the first target replaced").arg(when)))
            << 2 << true << false << 0 << false << QString() << late;
        QTest::newRow(qPrintable(QStringLiteral("%1: the first target new").arg(when)))
            << 2 << false << false << 0 << false << QString() << late;
        QTest::newRow(qPrintable(QStringLiteral("%1: the first target another user's").arg(when)))
            << 2 << true << true << 0 << false << QString() << late;
    }
    // A disk that fails part-way: two pages hold the new run, three the old.
    QTest::newRow("undo fails: I/O error") << 5 << true << false << EIO << false << QStringLiteral("디스크 입출력 오류가 났습니다") << false;
    QTest::newRow("undo fails: another device")
        << 5 << true << false << EXDEV << false << QStringLiteral("다른 파일 시스템으로 옮길 수 없습니다") << false;
    QTest::newRow("undo fails: I/O error, no unnamed files")
        << 5 << true << false << EIO << true << QStringLiteral("디스크 입출력 오류가 났습니다") << false;
}

// A rename nothing could foresee fails part-way through a batch. When the undo's renames work,
// the pages already in place are put back at once, as they were or gone again. When they fail
// too, the journal, every backup and the copies not in place stay, the user is told at once
// that the batch is mixed and which hidden files hold what the pages held, and the next open,
// renames working again, puts the old run back. Either way the folder ends with the old run
// and nothing beside it, and the same batch with nothing in the way then stores.
void TestStagedFile::failedRenameInABatch()
{
    QFETCH(int, pageCount);
    QFETCH(bool, firstExisted);
    QFETCH(bool, firstForeign);
    QFETCH(int, error);
    QFETCH(bool, named);
    QFETCH(QString, cause);
    QFETCH(bool, folderLate);
    if (firstForeign && ::geteuid() != 0)
        QSKIP("needs root: giving the file to another user");
    const bool undoFails = error != 0;
    const int failedAt = undoFails ? 2 : 1;  // the index of the rename that failed
    const int leftNew = undoFails ? failedAt : 0;  // pages holding the new run once the commit returns
    ObserverReset reset;
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    StagedFile::setUnnamedAllowed(!named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = BusPages(dir.path()).mid(0, pageCount);
    const auto run = [](const QString& page, const char* which) { return QFileInfo(page).fileName().toUtf8() + which; };
    for (int i = firstExisted ? 0 : 1; i < pages.size(); ++i)
        QVERIFY(WriteFile(pages[i], run(pages[i], " old")));
    if (firstExisted) {
        QVERIFY(::chmod(QFile::encodeName(pages[0]).constData(), 0604) == 0);
        if (firstForeign)
            QVERIFY(::chown(QFile::encodeName(pages[0]).constData(), 65534, 65534) == 0);
    }

    std::vector<std::unique_ptr<StagedFile>> files;
    std::vector<StagedFile*> batch;
    for (const QString& page : pages) {
        files.push_back(std::make_unique<StagedFile>());
        const QByteArray bytes = run(page, " new");
        QVERIFY(files.back()->open(page) && files.back()->device()->write(bytes) == bytes.size() && files.back()->close());
        batch.push_back(files.back().get());
    }
    int renames = 0;
    if (undoFails) {
        StagedFile::setRenameRefusal([&](const QString&) { return ++renames >= 3 ? error : 0; });
    } else if (folderLate) {
        StagedFile::setObserver([&](StagedFile::Event event, int, const QString& path) {
            if (event == StagedFile::Event::Renaming && path == pages[1] && QFile::remove(pages[1]))
                QDir().mkpath(pages[1] + QStringLiteral("/inside"));
        });
    } else {
        QVERIFY(QFile::remove(pages[1]));
        QVERIFY(QDir().mkpath(pages[1] + QStringLiteral("/inside")));
    }
    const StagedCommit commit = CommitStagedFiles(batch);
    files.clear();  // a copy's owner going must not take it
    StagedFile::setObserver({});
    if (!undoFails)
        QVERIFY2(QFileInfo(pages[1]).isDir(), "the folder never came in the way");
    QVERIFY(!commit.ok);
    QCOMPARE(commit.failed, failedAt);
    QVERIFY2(commit.error.startsWith(pages[failedAt] + QLatin1Char(':')), qPrintable(commit.error));
    QCOMPARE(commit.stored, pages.mid(0, leftNew));
    for (int i = 0; i < pages.size(); ++i) {
        if (i == 0 && !firstExisted)
            QVERIFY(!QFileInfo::exists(pages[0]));
        else if (undoFails || i != 1)  // else the folder in the way
            QCOMPARE(ReadFile(pages[i]), run(pages[i], i < leftNew ? " new" : " old"));
    }

    if (undoFails) {
        // Kept: the journal, the five backups and the three copies not in place.
        const QString journal = TheJournal(dir.path());
        QVERIFY2(!journal.isEmpty(), qPrintable(Entries(dir.path()).join(QLatin1Char(' '))));
        for (const QString& page : pages) {
            const QString backup = JournalName(journal, dir.path(), QFileInfo(page).fileName(), 7);
            QCOMPARE(ReadFile(backup), run(page, " old"));
        }
        QCOMPARE(StagedEntries(dir.path()).size(), 5 + 3);
        QCOMPARE(prompt->messages.size(), 1);
        const QString& said = prompt->messages[0];
        for (const QString& page : pages)
            QVERIFY2(said.contains(page), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("섞여 있을 수 있습니다")) && said.contains(QStringLiteral("숨은 파일")),
                 qPrintable(said));
        // The refused save says the rename's cause and which files hold the new run.
        const QString head = QStringLiteral("고장전류 파일에 저장하지 못했습니다.");
        QCOMPARE(RefusedSaveText(head, pages.mid(2)),
                 QStringLiteral("%1\n%2\n원인: %3: %4\n다음 파일은 저장하기 전의 내용으로 되돌리지 못해 새 내용을 담고 있습니다.\n%5")
                     .arg(head, pages.mid(2).join(QLatin1Char('\n')), cause, pages[2], pages.mid(0, 2).join(QLatin1Char('\n'))));

        // Renames work again: the next open puts the old run back.
        StagedFile::setRenameRefusal({});
        const BatchRecovery found = RecoverStoppedBatches(dir.path());
        QCOMPARE(found.putBack, pages.mid(0, 2));
        QVERIFY(found.mixed.isEmpty());
        QVERIFY(HoldTheOldRun(pages));
    } else {
        QVERIFY2(prompt->messages.isEmpty(), qPrintable(prompt->messages.join(QLatin1Char('\n'))));
    }
    if (firstExisted)
        QCOMPARE(ModeOf(pages[0]), mode_t(0604));
    QStringList names;
    for (const QString& page : pages)
        names << QFileInfo(page).fileName();
    if (!firstExisted)
        names.removeFirst();
    QCOMPARE(Entries(dir.path()), names);

    // The same batch with nothing in the way stores every page.
    if (!undoFails)
        QVERIFY(QDir(pages[1]).removeRecursively());
    for (const QString& page : pages) {
        files.push_back(std::make_unique<StagedFile>());
        const QByteArray bytes = run(page, " after");
        QVERIFY(files.back()->open(page) && files.back()->device()->write(bytes) == bytes.size() && files.back()->close());
    }
    batch.clear();
    for (const auto& file : files)
        batch.push_back(file.get());
    QVERIFY(CommitStagedFiles(batch).ok);
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), run(page, " after"));
    QCOMPARE(Entries(dir.path()).size(), pageCount);
}

// A batch killed once its first target, another user's, is backed up (a group-shared folder
// where the saver replaces a colleague's workbook): the targets keep their bytes, and the next
// save of the saver's removes what the stopped batch left. A backup that were that other
// user's would stay for good, since a save removes only leftovers of its own user.
void TestStagedFile::stoppedBatchLeavesNoBackupTheNextSaveKeeps()
{
    if (::geteuid() != 0)
        QSKIP("needs root: giving the file to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList pages;
    const int status = BatchOverAnotherAccountsPage(
        dir.path(),
        [](StagedFile::Event event, int, const QString&) {
            if (event == StagedFile::Event::BackedUp)
                ::raise(SIGKILL);
        },
        pages);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the child was to die by SIGKILL");
    const QString& first = pages[0];
    const QString& second = pages[1];
    QCOMPARE(ReadFile(first), QByteArray("851 before"));
    QCOMPARE(ReadFile(second), QByteArray("852 before"));
    QCOMPARE(OwnerOf(first), (std::pair<uid_t, gid_t>(65534, 65534)));
    QVERIFY(!StagedEntries(dir.path()).isEmpty());

    QVERIFY(StageAndCommit(second, "852 next"));
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx")}));
    QCOMPARE(ReadFile(first), QByteArray("851 before"));
}

// The clean-up after a save takes leftovers of the staged form that are this user's and
// nobody holds; one of the same form that is another user's stays, although this user (root
// here) could remove it.
void TestStagedFile::cleanUpRemovesOnlyThisUsersLeftovers()
{
    if (::geteuid() != 0)
        QSKIP("needs root: giving a file to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString own = dir.filePath(QStringLiteral(".~sevrin-00000000000000b1"));
    const QString foreign = dir.filePath(QStringLiteral(".~sevrin-00000000000000b2"));
    QVERIFY(WriteFile(own, "left over") && WriteFile(foreign, "left over"));
    QVERIFY(::chmod(QFile::encodeName(foreign).constData(), 0600) == 0);
    QVERIFY(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0);

    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1_10.xlsx")), "saved"));
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral(".~sevrin-00000000000000b2"), QStringLiteral("P1_10.xlsx")}));
    QCOMPARE(OwnerOf(foreign), (std::pair<uid_t, gid_t>(65534, 65534)));
}

void TestStagedFile::groupRightsLeftOutWithoutTheGroup_data()
{
    QTest::addColumn<bool>("withAcl");
    QTest::addColumn<bool>("unnamed");
    for (const bool withAcl : {false, true})
        for (const bool unnamed : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(withAcl ? "acl" : "mode only", unnamed ? "unnamed" : "named")))
                << withAcl << unnamed;
}

// A workbook of the saver's whose group (root's here) the saver is not a member of: the copy
// cannot take that group and stays in the saver's own, so what the target grants its group is
// given to nobody rather than to another group. An ACL's other entries (a named user, the
// mask) stay as they were.
void TestStagedFile::groupRightsLeftOutWithoutTheGroup()
{
    QFETCH(bool, withAcl);
    QFETCH(bool, unnamed);
    if (::geteuid() != 0)
        QSKIP("needs root: saving as another user");
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(unnamed);
    QTemporaryDir shared(QStringLiteral("/tmp/sevrin-group-XXXXXX"));
    QVERIFY(shared.isValid());
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 0777) == 0);
    if (withAcl && !KeepsAcls(shared.path()))
        QSKIP("the file system of /tmp keeps no ACLs");
    const QString target = shared.path() + QStringLiteral("/P1_10.xlsx");
    QVERIFY(WriteFile(target, "before"));
    QVERIFY(::chown(QFile::encodeName(target).constData(), 65534, 0) == 0);
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0660) == 0);
    if (withAcl)
        QVERIFY(SetAcl(target, kAccessAcl,
                       {{ACL_USER_OBJ, 6}, {ACL_USER, 6, 65533}, {ACL_GROUP_OBJ, 6}, {ACL_MASK, 6}, {ACL_OTHER, 0}}));

    QCOMPARE(AsAnotherUser([&] { return StageAndCommit(target, "after") ? 0 : 1; }), 0);
    QCOMPARE(ReadFile(target), QByteArray("after"));
    QCOMPARE(OwnerOf(target), (std::pair<uid_t, gid_t>(65534, 65534)));
    if (withAcl) {
        QCOMPARE(AclText(target, kAccessAcl), QStringLiteral("user::rw- user:65533:rw- group::--- mask::rw- other::---"));
        QCOMPARE(ModeOf(target), mode_t(0660));  // the group bits show the mask
    } else {
        QCOMPARE(AclText(target, kAccessAcl), QString());
        QCOMPARE(ModeOf(target), mode_t(0600));
    }
}

void TestStagedFile::savedFileKeepsTheTargetsAcl_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("targetAcl");     // the target has an ACL of its own
    QTest::addColumn<bool>("folderDefault"); // its folder has a default ACL
    for (const bool unnamed : {true, false}) {
        const char* way = unnamed ? "unnamed" : "named";
        QTest::newRow(qPrintable(QStringLiteral("acl, %1").arg(way))) << unnamed << true << false;
        QTest::newRow(qPrintable(QStringLiteral("acl in a folder with a default acl, %1").arg(way))) << unnamed << true << true;
        QTest::newRow(qPrintable(QStringLiteral("no acl in a folder with a default acl, %1").arg(way))) << unnamed << false << true;
    }
}

// A workbook readable by its group and writable by one more user (user::rw- user:65534:rw-
// group::r-- mask::rw- other::---, setgid; ls shows 2660): saved, it keeps every entry, the
// group's own read-only right and the mask, not the mask copied into the group bits. A folder's
// default ACL, which the copy is created under, adds nothing to a target that has its own ACL
// or none.
void TestStagedFile::savedFileKeepsTheTargetsAcl()
{
    QFETCH(bool, unnamed);
    QFETCH(bool, targetAcl);
    QFETCH(bool, folderDefault);
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(unnamed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!KeepsAcls(dir.path()))
        QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no ACLs").arg(dir.path())));
    if (folderDefault)
        QVERIFY(SetAcl(dir.path(), kDefaultAcl,
                       {{ACL_USER_OBJ, 7}, {ACL_USER, 7, 65533}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 5}}));
    const QString target = dir.filePath(QStringLiteral("P1_10.xlsx"));
    QVERIFY(WriteFile(target, "before"));
    if (targetAcl) {
        QVERIFY(SetAcl(target, kAccessAcl,
                       {{ACL_USER_OBJ, 6}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 0}}));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 02660) == 0);
    } else {
        QVERIFY(::removexattr(QFile::encodeName(target).constData(), kAccessAcl) == 0 || errno == ENODATA);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    }
    const QString aclBefore = AclText(target, kAccessAcl);
    const mode_t modeBefore = ModeOf(target);
    QCOMPARE(aclBefore, targetAcl ? QStringLiteral("user::rw- user:65534:rw- group::r-- mask::rw- other::---") : QString());

    QVERIFY(StageAndCommit(target, "after"));
    QCOMPARE(ReadFile(target), QByteArray("after"));
    QCOMPARE(AclText(target, kAccessAcl), aclBefore);
    QCOMPARE(ModeOf(target), modeBefore);
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("P1_10.xlsx")});
}

void TestStagedFile::newFileGetsWhatAPlainCreateGets_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("written");       // made by WriteNewFile (a copied template, report or logo), not staged
    QTest::addColumn<int>("folderDefault");  // 0 none, 1 with a named user and a mask, 2 the three base entries,
                                             // 3 none, the folder setgid and of another group
    for (const bool written : {false, true})
        for (const bool unnamed : {true, false}) {
            const QString way = QStringLiteral("%1, %2").arg(written ? "new file" : "staged", unnamed ? "unnamed" : "named");
            QTest::newRow(qPrintable(QStringLiteral("no default acl, %1").arg(way))) << unnamed << written << 0;
            QTest::newRow(qPrintable(QStringLiteral("default acl with a user, %1").arg(way))) << unnamed << written << 1;
            QTest::newRow(qPrintable(QStringLiteral("default acl of base entries, %1").arg(way))) << unnamed << written << 2;
            QTest::newRow(qPrintable(QStringLiteral("setgid folder, %1").arg(way))) << unnamed << written << 3;
        }
}

// A new workbook in a folder (umask 027) ends with what a plain open(O_CREAT, 0666) of another
// file in the same folder gets, made beside it: the folder's default ACL where there is one
// (the umask plays no part then), else 0666 less the umask; in a setgid folder, the folder's
// group.
void TestStagedFile::newFileGetsWhatAPlainCreateGets()
{
    QFETCH(bool, unnamed);
    QFETCH(bool, written);
    QFETCH(int, folderDefault);
    if (folderDefault == 3 && ::geteuid() != 0)
        QSKIP("needs root: giving the folder another group");
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(unnamed);
    UmaskFor mask(027);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if ((folderDefault == 1 || folderDefault == 2) && !KeepsAcls(dir.path()))
        QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no ACLs").arg(dir.path())));
    if (folderDefault == 1)
        QVERIFY(SetAcl(dir.path(), kDefaultAcl,
                       {{ACL_USER_OBJ, 7}, {ACL_USER, 7, 65534}, {ACL_GROUP_OBJ, 5}, {ACL_MASK, 7}, {ACL_OTHER, 5}}));
    if (folderDefault == 2)
        QVERIFY(SetAcl(dir.path(), kDefaultAcl, {{ACL_USER_OBJ, 7}, {ACL_GROUP_OBJ, 7}, {ACL_OTHER, 0}}));
    if (folderDefault == 3)
        QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), uid_t(-1), 65534) == 0 &&
                ::chmod(QFile::encodeName(dir.path()).constData(), 02775) == 0);

    const QString plain = dir.filePath(QStringLiteral("plain"));
    const int fd = ::open(QFile::encodeName(plain).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    QVERIFY(fd >= 0);
    ::close(fd);
    const QString target = dir.filePath(QStringLiteral("P1_851.xlsx"));
    QVERIFY(written ? WriteNewFile(target, "new") : StageAndCommit(target, "new"));
    QCOMPARE(ReadFile(target), QByteArray("new"));
    QCOMPARE(AclText(target, kAccessAcl), AclText(plain, kAccessAcl));
    QCOMPARE(ModeOf(target), ModeOf(plain));
    QCOMPARE(OwnerOf(target), OwnerOf(plain));
    // What the plain create gave, so that the case is the one meant.
    QCOMPARE(AclText(plain, kAccessAcl).isEmpty(), folderDefault != 1);
    QCOMPARE(ModeOf(plain), folderDefault == 1 ? mode_t(0664) : folderDefault == 2 ? mode_t(0660) : mode_t(0640));
    if (folderDefault == 3)
        QCOMPARE(OwnerOf(plain).second, gid_t(65534));
    QCOMPARE(StagedEntries(dir.path()), QStringList());
}

void TestStagedFile::newFileFollowsTheUmaskWithoutProc_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    QTest::newRow("umask 077") << 0077 << 0600;
    QTest::newRow("umask 002") << 0002 << 0664;
}

// A new file under a umask (read once at start-up; here read again after the test sets it)
// where /proc cannot be read: /proc is unmounted in a mount namespace of a child's own. Where
// that cannot be done (no root), the child saves with /proc in place and without unnamed
// copies, as without /proc.
void TestStagedFile::newFileFollowsTheUmaskWithoutProc()
{
    QFETCH(int, mask);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("P1_851.xlsx"));
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::umask(mode_t(mask));
        StagedFile::readUmaskAgain();
        const bool procGone = ::unshare(CLONE_NEWNS) == 0 &&
                              ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                              ::umount2("/proc", MNT_DETACH) == 0 && ::access("/proc/self/status", R_OK) != 0;
        if (!procGone)
            StagedFile::setUnnamedAllowed(false);
        ::_exit((StageAndCommit(target, "new") ? 0 : 1) + (procGone ? 0 : 10));
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) >= 10)
        qWarning("/proc could not be unmounted here: saved with /proc in place, as a named copy");
    QCOMPARE(WEXITSTATUS(status) % 10, 0);
    QCOMPARE(ReadFile(target), QByteArray("new"));
    QCOMPARE(ModeOf(target), mode_t(expected));
}

void TestStagedFile::aclThatCannotBeSetGrantsNothingMore_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QByteArray>("acl");  // the target's access ACL, or the folder's default for a new file
    QTest::addColumn<int>("mode");        // the target's mode (ls), unused for a new file
    QTest::addColumn<int>("expected");    // the saved file's mode, with no ACL left
    const QByteArray maskBelowGroup =
        AclBytes({{ACL_USER_OBJ, 6}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 6}, {ACL_MASK, 4}, {ACL_OTHER, 0}});
    const QByteArray groupBelowMask =
        AclBytes({{ACL_USER_OBJ, 6}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 6}, {ACL_OTHER, 4}});
    for (const bool unnamed : {true, false}) {
        const char* way = unnamed ? "unnamed" : "named";
        // group::rw- limited by mask::r--: the group may read only (ls 640).
        QTest::newRow(qPrintable(QStringLiteral("mask below the group entry, %1").arg(way)))
            << unnamed << true << maskBelowGroup << 0640 << 0640;
        // group::r-- under mask::rw-, setgid (ls 2664): the mask's w- is a named user's, not the group's.
        QTest::newRow(qPrintable(QStringLiteral("group entry below the mask, setgid, %1").arg(way)))
            << unnamed << true << groupBelowMask << 02664 << 02644;
    }
    // A new file on the named path (the unnamed copy takes the default ACL from the kernel):
    // d:g::--- under d:m::rw- gives the owning group nothing; the named user's rw- cannot be
    // carried by the mode alone.
    QTest::newRow("new file, group entry none under the mask")
        << false << false
        << AclBytes({{ACL_USER_OBJ, 7}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 0}, {ACL_MASK, 6}, {ACL_OTHER, 0}}) << 0
        << 0600;
    QTest::newRow("new file, mask below the group entry")
        << false << false
        << AclBytes({{ACL_USER_OBJ, 7}, {ACL_USER, 7, 65534}, {ACL_GROUP_OBJ, 7}, {ACL_MASK, 5}, {ACL_OTHER, 4}}) << 0
        << 0644;
}

// The copy cannot carry the ACL (a file system out of room for it, one refusing ACLs): the
// saved file grants nobody a right the target (or a plain create in its folder, for a new
// file) did not: the group bits are the group's entry limited by the mask, the entries the
// mode cannot hold are lost, and the run says which file lost its ACL.
void TestStagedFile::aclThatCannotBeSetGrantsNothingMore()
{
    QFETCH(bool, unnamed);
    QFETCH(bool, targetExists);
    QFETCH(QByteArray, acl);
    QFETCH(int, mode);
    QFETCH(int, expected);
    ObserverReset reset;
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    UmaskFor mask(002);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!KeepsAcls(dir.path()))
        QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no ACLs").arg(dir.path())));
    const QString target = dir.filePath(QStringLiteral("P1_10.xlsx"));
    Rights before;
    if (targetExists) {
        QVERIFY(WriteFile(target, "before"));
        QVERIFY(::setxattr(QFile::encodeName(target).constData(), kAccessAcl, acl.constData(), size_t(acl.size()), 0) == 0);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
        before = RightsOfPath(target);
    } else {
        QVERIFY(::setxattr(QFile::encodeName(dir.path()).constData(), kDefaultAcl, acl.constData(), size_t(acl.size()), 0) == 0);
        const QString plain = dir.filePath(QStringLiteral("plain"));
        const int fd = ::open(QFile::encodeName(plain).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        QVERIFY(fd >= 0);
        ::close(fd);
        before = RightsOfPath(plain);
        QVERIFY(QFile::remove(plain));
    }

    StagedFile::setUnnamedAllowed(unnamed);
    StagedFile::setAclRefused(true);
    const bool saved = StageAndCommit(target, "after");
    StagedFile::setAclRefused(false);
    QVERIFY(saved);
    QCOMPARE(ReadFile(target), QByteArray("after"));
    QCOMPARE(AclText(target, kAccessAcl), QString());
    QCOMPARE(ModeOf(target), mode_t(expected));
    const Rights after = RightsOfPath(target);
    QVERIFY2(Within(after, before), qPrintable(RightsText(after) + QStringLiteral(" beyond ") + RightsText(before)));
    // Said once, naming the file.
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(QStringLiteral("(ACL)")) && prompt->messages[0].contains(target),
             qPrintable(prompt->messages[0]));
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("P1_10.xlsx")});
}

void TestStagedFile::copyNeverGrantsMoreThanItsFinishedForm_data()
{
    QTest::addColumn<bool>("targetAcl");  // the target has an ACL of its own
    QTest::addColumn<bool>("foreign");    // the target is another user's: its backup is a private copy
    QTest::newRow("target without an acl") << false << false;
    QTest::newRow("target with an acl") << true << false;
    QTest::newRow("batch over another user's targets") << false << true;
}

// A named copy (no unnamed files on the file system, or no /proc) in a folder whose default
// ACL gives an outsider (uid 65534, in no group of the file) rw-, of a target that grants that
// outsider nothing: after every step that changes the copy's rights (the staged copies, and
// the private backup of another user's target), the copy grants nobody more than the saved
// file does. An inotify watcher opening every new name could take a write handle otherwise.
void TestStagedFile::copyNeverGrantsMoreThanItsFinishedForm()
{
    QFETCH(bool, targetAcl);
    QFETCH(bool, foreign);
    if (foreign && ::geteuid() != 0)
        QSKIP("needs root: giving the files to another user");
    ObserverReset reset;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (!KeepsAcls(dir.path()))
        QSKIP(qPrintable(QStringLiteral("the file system of %1 keeps no ACLs").arg(dir.path())));
    QVERIFY(SetAcl(dir.path(), kDefaultAcl,
                   {{ACL_USER_OBJ, 7}, {ACL_USER, 6, 65534}, {ACL_GROUP_OBJ, 7}, {ACL_MASK, 7}, {ACL_OTHER, 0}}));
    const QStringList targets = foreign ? BusPages(dir.path()).mid(0, 2) : QStringList{dir.filePath(QStringLiteral("P1_10.xlsx"))};
    for (const QString& target : targets) {
        QVERIFY(WriteFile(target, "before"));
        QVERIFY(::removexattr(QFile::encodeName(target).constData(), kAccessAcl) == 0);
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0660) == 0);
        if (targetAcl)
            QVERIFY(SetAcl(target, kAccessAcl,
                           {{ACL_USER_OBJ, 6}, {ACL_USER, 4, 65533}, {ACL_GROUP_OBJ, 4}, {ACL_MASK, 4}, {ACL_OTHER, 0}}));
        if (foreign)
            QVERIFY(::chown(QFile::encodeName(target).constData(), 65534 - 1, uid_t(-1)) == 0);
    }
    const Rights finished = RightsOfPath(targets[0]);
    QCOMPARE(finished.outsider, 0);

    std::vector<QString> beyond;
    int steps = 0;
    StagedFile::setUnnamedAllowed(false);
    StagedFile::setObserver([&](StagedFile::Event event, int fd, const QString&) {
        if (event != StagedFile::Event::RightsChanged)
            return;
        ++steps;
        const Rights now = RightsOfFd(fd);
        if (!Within(now, finished))
            beyond.push_back(QStringLiteral("step %1: %2").arg(steps).arg(RightsText(now)));
    });
    std::vector<std::unique_ptr<StagedFile>> files;
    std::vector<StagedFile*> batch;
    for (const QString& target : targets) {
        files.push_back(std::make_unique<StagedFile>());
        QVERIFY(files.back()->open(target) && files.back()->device()->write("after") == 5 && files.back()->close());
        batch.push_back(files.back().get());
    }
    QVERIFY(CommitStagedFiles(batch).ok);
    QVERIFY(steps > 0);
    QVERIFY2(beyond.empty(), qPrintable(QStringList(beyond.begin(), beyond.end()).join(QStringLiteral("; "))));
    for (const QString& target : targets) {
        QCOMPARE(ReadFile(target), QByteArray("after"));
        QCOMPARE(RightsText(RightsOfPath(target)), RightsText(finished));
    }
}

void TestStagedFile::stoppedBatchIsPutBackAtTheNextOpen_data()
{
    QTest::addColumn<int>("killAt");        // the batch dies just before this rename
    QTest::addColumn<bool>("foreign");      // the first bus page is another user's (a private backup)
    QTest::addColumn<int>("recoveryKilledAt");  // 0, or the put-back itself dies before this rename
    QTest::addColumn<bool>("saveFirst");    // a save into the folder comes before the open
    QTest::addColumn<bool>("named");        // a file system without unnamed files
    QTest::newRow("killed at the 3rd rename") << 3 << false << 0 << false << false;
    QTest::newRow("killed at the 2nd rename") << 2 << false << 0 << false << false;
    QTest::newRow("killed at the last rename") << 5 << false << 0 << false << false;
    QTest::newRow("killed at the 3rd rename, another user's page") << 3 << true << 0 << false << false;
    QTest::newRow("put-back killed at its 2nd rename") << 4 << false << 2 << false << false;
    QTest::newRow("put-back killed at its 3rd rename, the new page removed before") << 5 << false << 3 << false << false;
    // The 1st page put back from a copy (another user's file backs up so): a new file, the
    // batch's own backup, which the next put-back knows as what the page held.
    QTest::newRow("put-back killed at its 2nd rename, another user's page") << 4 << true << 2 << false << false;
    QTest::newRow("a save into the folder first") << 3 << false << 0 << true << false;
    QTest::newRow("killed at the 3rd rename, no unnamed files") << 3 << false << 0 << false << true;
    QTest::newRow("a save into the folder first, no unnamed files") << 3 << false << 0 << true << true;
}

// A fault-current run stores the five bus pages as one batch (four there, _852 new) and
// is killed between its renames: the pages hold two runs. The next open puts every page back
// as it was, byte for byte (the new one removed again), and says so once, naming the pages
// it put back; the put-back survives being killed itself (the next open names every page put
// back, those the killed one did too), and a save into the folder before the open destroys no
// backup.
void TestStagedFile::stoppedBatchIsPutBackAtTheNextOpen()
{
    QFETCH(int, killAt);
    QFETCH(bool, foreign);
    QFETCH(int, recoveryKilledAt);
    QFETCH(bool, saveFirst);
    QFETCH(bool, named);
    if (foreign && ::geteuid() != 0)
        QSKIP("needs root: giving a file to another user");
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(!named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = BusPages(dir.path());
    const int fresh = 1;  // _852 is new to this run
    QMap<QString, QByteArray> before;
    for (int i = 0; i < pages.size(); ++i) {
        if (i == fresh)
            continue;
        before[pages[i]] = QFileInfo(pages[i]).fileName().toUtf8() + " old, " + QByteArray(1000 + i, char('a' + i));
        QVERIFY(WriteFile(pages[i], before[pages[i]]));
        QVERIFY(::chmod(QFile::encodeName(pages[i]).constData(), 0640) == 0);
    }
    if (foreign)
        QVERIFY(::chown(QFile::encodeName(pages[0]).constData(), 65534, 65534) == 0);
    auto holdsTheOldRun = [&] {
        for (int i = 0; i < pages.size(); ++i) {
            if (i == fresh) {
                QVERIFY2(!QFileInfo::exists(pages[i]), qPrintable(pages[i]));
            } else {
                QCOMPARE(ReadFile(pages[i]), before[pages[i]]);
                QCOMPARE(ModeOf(pages[i]), mode_t(0640));
            }
        }
    };

    const int status = BatchKilledAtRename(pages, killAt);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    // Mixed: the pages renamed before the kill hold the new run, the others the old one.
    for (int i = 0; i < pages.size(); ++i) {
        if (i < killAt - 1)
            QCOMPARE(ReadFile(pages[i]), QFileInfo(pages[i]).fileName().toUtf8() + " new");
        else if (i == fresh)
            QVERIFY(!QFileInfo::exists(pages[i]));
        else
            QCOMPARE(ReadFile(pages[i]), before[pages[i]]);
    }

    if (saveFirst)
        QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    if (recoveryKilledAt > 0) {
        const int recovery = RecoveryKilledAtRename(dir.path(), recoveryKilledAt);
        QVERIFY2(WIFSIGNALED(recovery) && WTERMSIG(recovery) == SIGKILL, "the put-back was to die by SIGKILL");
    }
    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    holdsTheOldRun();
    if (QTest::currentTestFailed())
        return;
    // The pages a killed put-back took back first are named too: that run said nothing.
    const QStringList expected = saveFirst ? QStringList() : pages.mid(0, killAt - 1);
    QCOMPARE(found.putBack, expected);
    QVERIFY(found.finished.isEmpty() && found.mixed.isEmpty());
    QCOMPARE(found.message.isEmpty(), expected.isEmpty());
    for (const QString& page : expected)
        QVERIFY2(found.message.contains(page), qPrintable(found.message));
    // Nothing of the stopped batch is left, and a second open finds nothing to do.
    QStringList left = Entries(dir.path());
    left.removeAll(QStringLiteral("P1.pro"));
    QCOMPARE(left, (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_853.xlsx"), QStringLiteral("P1_854.xlsx"),
                                QStringLiteral("P1_855.xlsx")}));
    const BatchRecovery again = RecoverStoppedBatches(dir.path());
    QVERIFY(again.putBack.isEmpty() && again.message.isEmpty());
}

void TestStagedFile::journalMadeOfTheSaversFilesIsNotObeyed_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");  // the saver's workbooks, which the colleague may write
    QTest::addColumn<bool>("inGroup");  // the colleague is in the folder's group
    // The saver's umask 002 in a setgid, sticky folder of the group: the colleague may write
    // the workbooks, neither remove nor rename them.
    QTest::newRow("shared group folder 3775, workbooks 664") << 03775 << 0664 << true;
    // A folder everyone may write into, one of the saver's files left 666.
    QTest::newRow("folder 1777, a file left 666, outside the group") << 01777 << 0666 << false;
}

// A colleague who may write two of the saver's files (but not remove or rename them) writes a
// batch journal into one and a "backup" into the other and links them under the journal's and
// a backup's names: a journal of the saver's, naming the saver's private file, the project
// file and a third user's file as its targets. The saver's next open or save obeys none of it:
// the private file keeps its bytes and mode, nothing is removed, and the journal is named once
// as one that others may write.
void TestStagedFile::journalMadeOfTheSaversFilesIsNotObeyed()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, inGroup);
    if (::geteuid() != 0)
        QSKIP("needs root: a second account writes into the folder");
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const gid_t group = inGroup ? 65534 : 0;
    QVERIFY(::chown(folder.constData(), 0, group) == 0 && ::chmod(folder.constData(), mode_t(folderMode)) == 0);
    auto make = [&](const char* name, const QByteArray& bytes, mode_t mode, uid_t owner, gid_t ownerGroup) {
        const QByteArray path = QFile::encodeName(dir.filePath(QLatin1String(name)));
        return WriteFile(dir.filePath(QLatin1String(name)), bytes) && ::chown(path.constData(), owner, ownerGroup) == 0 &&
               ::chmod(path.constData(), mode) == 0;
    };
    QVERIFY(make("secret.txt", "the saver's secret", 0600, 0, group));
    QVERIFY(make("P.pro", "[Project_Introduce]\n", 0644, 0, group));
    QVERIFY(make("third.txt", "a third user's", 0644, 1, 1));
    QVERIFY(make("notes.txt", "notes", mode_t(fileMode), 0, group));
    QVERIFY(make("notes2.txt", "notes 2", mode_t(fileMode), 0, group));
    struct stat secret, project, third;
    QVERIFY(::stat(QFile::encodeName(dir.filePath(QStringLiteral("secret.txt"))).constData(), &secret) == 0);
    QVERIFY(::stat(QFile::encodeName(dir.filePath(QStringLiteral("P.pro"))).constData(), &project) == 0);
    QVERIFY(::stat(QFile::encodeName(dir.filePath(QStringLiteral("third.txt"))).constData(), &third) == 0);

    const int forged = AsAnotherUser([&] {
        if (inGroup && ::setgid(65534) != 0)
            return 1;
        const QByteArray notes2 = QFile::encodeName(dir.filePath(QStringLiteral("notes2.txt")));
        const QByteArray backup = QFile::encodeName(dir.filePath(QStringLiteral(".~sevrin-abc0000000000002")));
        if (!WriteFile(dir.filePath(QStringLiteral("notes2.txt")), "FORGED") || ::link(notes2.constData(), backup.constData()) != 0)
            return 2;
        struct stat b;
        if (::stat(backup.constData(), &b) != 0)
            return 3;
        auto n = [](auto v) { return QByteArray::number(quint64(v)); };
        const QByteArray dev = n(secret.st_dev);
        const QByteArray journal = "sevrin batch 1\n"
                                   "T secret.txt .~sevrin-abc0000000000001 " + dev + ' ' + n(secret.st_ino) +
                                   " .~sevrin-abc0000000000002 " + dev + ' ' + n(b.st_ino) + " 1\n"
                                   "T P.pro .~sevrin-abc0000000000003 " + dev + ' ' + n(project.st_ino) + " - 0 0 0\n"
                                   "T third.txt .~sevrin-abc0000000000004 " + dev + ' ' + n(third.st_ino) + " - 0 0 0\n"
                                   "end\n";
        const QByteArray notes = QFile::encodeName(dir.filePath(QStringLiteral("notes.txt")));
        const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral(".~sevrin-batch-abc0000000000000")));
        return WriteFile(dir.filePath(QStringLiteral("notes.txt")), journal) && ::link(notes.constData(), name.constData()) == 0
                   ? 0
                   : 4;
    });
    QCOMPARE(forged, 0);

    // Every way the saver's runs put batches back: an open, and a save into the folder. The
    // journal is the saver's file, open to others: not obeyed, and said as such (once a run).
    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty() && found.mixed.isEmpty());
    StagedFile a, b;
    QVERIFY(a.open(dir.filePath(QStringLiteral("P_851.xlsx"))) && a.device()->write("851") == 3 && a.close());
    QVERIFY(b.open(dir.filePath(QStringLiteral("P_852.xlsx"))) && b.device()->write("852") == 3 && b.close());
    QVERIFY(CommitStagedFiles({&a, &b}).ok);

    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("secret.txt"))), QByteArray("the saver's secret"));
    QCOMPARE(ModeOf(dir.filePath(QStringLiteral("secret.txt"))), mode_t(0600));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("P.pro"))), QByteArray("[Project_Introduce]\n"));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("third.txt"))), QByteArray("a third user's"));
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(QStringLiteral(".~sevrin-batch-abc0000000000000")) &&
                 prompt->messages[0].contains(QStringLiteral("다른 계정에도 권한이 열려 있어 따르지 않았습니다")),
             qPrintable(prompt->messages[0]));
}

void TestStagedFile::journalOfAnotherAccountHoldsNothing_data()
{
    QTest::addColumn<bool>("inJournalFolder");  // else in the project folder, as a colleague can
    QTest::addColumn<bool>("openToAll");        // a journal anyone may read, which this program never writes
    QTest::newRow("in the project folder") << false << false;
    QTest::newRow("in the project folder, open to all, read by root") << false << true;
    QTest::newRow("in this user's journal folder") << true << false;
}

// A save killed before its rename left its copy; a journal of another account names that copy
// (in a shared project folder, where a colleague may write one this user cannot read, or given
// to another account in this user's journal folder). It holds nothing: the next save removes
// the leftover; one in the project folder is not said, and a journal in the journal folder
// that is not this user's alone is left alone and said once. A colleague's journal that anyone
// may read is none a stopped save of his left (those are his alone): root reading it says
// nothing and holds nothing either.
void TestStagedFile::journalOfAnotherAccountHoldsNothing()
{
    JournalsReset journalsReset;
    QFETCH(bool, inJournalFolder);
    QFETCH(bool, openToAll);
    if (::geteuid() != 0)
        QSKIP("needs root: a file of another account");
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString leftover = dir.filePath(QStringLiteral(".~sevrin-00000000000000c1"));
    QVERIFY(WriteFile(leftover, "left by a killed save"));
    struct stat folder;
    QVERIFY(::stat(QFile::encodeName(dir.path()).constData(), &folder) == 0);
    const QByteArray line = "T x .~sevrin-00000000000000c1 0 0 0 0 - 0 0 0 0 0\n";
    const QByteArray journal = inJournalFolder ? "sevrin batch 2\nF " + QByteArray::number(quint64(folder.st_dev)) + ' ' +
                                                     QByteArray::number(quint64(folder.st_ino)) + " -\n" + line + "end\n"
                                               : "sevrin batch 1\nT x .~sevrin-00000000000000c1 0 0 - 0 0 0\nend\n";
    const QString journalPath = inJournalFolder ? BatchJournalFolder() + QStringLiteral("/batch-00000000000000d1")
                                                : dir.filePath(QStringLiteral(".~sevrin-batch-00000000000000d1"));
    QVERIFY(QDir().mkpath(QFileInfo(journalPath).absolutePath()));
    QVERIFY(WriteFile(journalPath, journal));
    QVERIFY(::chmod(QFile::encodeName(journalPath).constData(), openToAll ? 0644 : 0600) == 0);
    if (openToAll) {
        QVERIFY(::chown(QFile::encodeName(journalPath).constData(), 1, 1) == 0);
        for (int save = 0; save < 3; ++save)
            QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1_10.xlsx")), "saved"));
        QVERIFY2(!QFileInfo::exists(leftover), "the leftover was held by a journal anyone could have written");
        QCOMPARE(ReadFile(journalPath), journal);
        QCOMPARE(prompt->messages, QStringList());
        return;
    }
    if (!inJournalFolder) {
        // The saver is uid 65534 in a folder everyone may write into; the colleague's private
        // journal (uid 1) is one the saver cannot read.
        QVERIFY(::chown(QFile::encodeName(journalPath).constData(), 1, 1) == 0);
        QVERIFY(::chown(QFile::encodeName(leftover).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 01777) == 0);
        const int saver = AsAnotherUser([&] {
            RecordingPrompt* p = RecordingPrompt::Install();
            for (int save = 0; save < 3; ++save)
                if (!StageAndCommit(dir.filePath(QStringLiteral("P1_10.xlsx")), "saved"))
                    return 1;
            if (QFileInfo::exists(leftover))
                return 2;  // held by another account's journal
            return p->messages.isEmpty() ? 0 : 3;
        });
        QCOMPARE(saver, 0);
        QCOMPARE(ReadFile(journalPath), journal);
        return;
    }
    QVERIFY(::chown(QFile::encodeName(journalPath).constData(), 65534, 65534) == 0);

    for (int save = 0; save < 3; ++save)
        QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1_10.xlsx")), "saved"));
    QVERIFY2(!QFileInfo::exists(leftover), "the leftover was held by another account's journal");
    QCOMPARE(ReadFile(journalPath), journal);
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(journalPath) && !prompt->messages[0].contains(QLatin1Char('\n')),
             qPrintable(prompt->messages[0]));
    QVERIFY(QFile::remove(journalPath));
}

void TestStagedFile::liveBatchsJournalIsNeverTaken_data()
{
    CopiesNamedOrNot();
}

// A batch whose every lock is slow: whenever it takes one, another run looks at the journals
// and opens the project. No journal name is ever there before it is whole and locked, the
// opener takes nothing of the live batch, and the batch, killed at its 2nd rename after all
// that, is put back whole by the next open.
void TestStagedFile::liveBatchsJournalIsNeverTaken()
{
    QFETCH(bool, named);
    JournalsReset journalsReset;
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(!named);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    QStringList seen;
    int locks = 0;
    const int status = WithEveryLockHeld(
        [&] {
            int renames = 0;
            StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
                if (event == StagedFile::Event::Renaming && ++renames == 2)
                    ::raise(SIGKILL);
            });
            StoreBatch(pages);
        },
        [&](const QString&) {
            ++locks;
            seen += JournalsOpenToOthers({dir.path()});
            const BatchRecovery r = RecoverStoppedBatches(dir.path());
            if (!r.message.isEmpty())
                seen << QStringLiteral("put back a live batch: ") + r.message;
        });
    if (status == -2)
        QSKIP("the kernel refuses seccomp user notifications here");
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    QVERIFY(locks > 0);
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(QLatin1Char('\n'))));
    QCOMPARE(ReadFile(pages[0]), QByteArray("P1_851.xlsx new"));

    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QCOMPARE(found.putBack, QStringList{pages[0]});
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), QFileInfo(page).fileName().toUtf8() + " old");
    QCOMPARE(Entries(dir.path()).size(), pages.size());
    QVERIFY(JournalPaths(dir.path()).isEmpty());
}

void TestStagedFile::putBackUsesOnlyTheBatchsOwnFiles_data()
{
    QTest::addColumn<int>("killAt");        // the batch dies just before this rename
    QTest::addColumn<QString>("change");    // what happened to the stopped batch's files
    QTest::addColumn<QString>("outcome");   // "put back", "finished" or "mixed"
    QTest::newRow("nothing") << 3 << QString() << QStringLiteral("put back");
    QTest::newRow("the 1st page's backup removed") << 3 << QStringLiteral("remove backup 0") << QStringLiteral("finished");
    QTest::newRow("the 1st page's backup and the 3rd page's copy removed")
        << 3 << QStringLiteral("remove backup 0, remove copy 2") << QStringLiteral("mixed");
    // A file is the batch's by its inode, size and time together: bytes written into the backup
    // since make it another file, whichever of them the writer left as it was.
    QTest::newRow("the 1st page's backup written into") << 3 << QStringLiteral("write backup 0") << QStringLiteral("finished");
    QTest::newRow("the 1st page's backup rewritten at its size") << 3 << QStringLiteral("rewrite backup 0")
                                                                << QStringLiteral("finished");
    QTest::newRow("the 1st page's backup grown, its time set back") << 3 << QStringLiteral("grow backup 0")
                                                                    << QStringLiteral("finished");
    QTest::newRow("the 1st page's backup replaced by a copy of its size and time") << 3 << QStringLiteral("copy backup 0")
                                                                                   << QStringLiteral("finished");
    QTest::newRow("the 1st page's backup given to another account") << 3 << QStringLiteral("give backup 0")
                                                                    << QStringLiteral("finished");
    // The backup's name and inode number taken by a new file of this user's once it was gone.
    QTest::newRow("the 1st page's backup's inode number reused") << 3 << QStringLiteral("reuse backup 0")
                                                                 << QStringLiteral("finished");
    // A second name (a snapshot's, a colleague's link) does not make a file another one.
    QTest::newRow("the 1st page's backup linked elsewhere") << 3 << QStringLiteral("link backup 0")
                                                            << QStringLiteral("put back");
    QTest::newRow("the 1st page's backup removed, the 3rd page's copy linked elsewhere")
        << 3 << QStringLiteral("remove backup 0, link copy 2") << QStringLiteral("finished");
    // Finishing puts a copy over nothing saved since: the 3rd page saved again by another
    // program (the same bytes, a new file) leaves the batch as it is.
    QTest::newRow("the 1st page's backup removed, the 3rd page saved since")
        << 3 << QStringLiteral("remove backup 0, save page 2") << QStringLiteral("mixed");
    // Killed at the 2nd rename, two pages to finish: the 2nd takes no copy when the 3rd, saved
    // since, cannot.
    QTest::newRow("killed at the 2nd rename, the 1st page's backup removed, the 3rd page saved since")
        << 2 << QStringLiteral("remove backup 0, save page 2") << QStringLiteral("mixed");
    // A page the batch was to make: finished while it is still absent, never over a file made
    // there since.
    QTest::newRow("the 3rd page new to the batch, the 1st page's backup removed")
        << 3 << QStringLiteral("fresh page 2, remove backup 0") << QStringLiteral("finished");
    QTest::newRow("the 3rd page new to the batch, the 1st page's backup removed, the 3rd page made since")
        << 3 << QStringLiteral("fresh page 2, remove backup 0, make page 2") << QStringLiteral("mixed");
    // Every page the batch replaced must be proven to hold its new copy: pages touched (a sync
    // tool, an editor that saved the same bytes) or removed since are not, and the batch is
    // left whole as it is.
    QTest::newRow("the 1st and 2nd pages touched since") << 3 << QStringLiteral("touch page 0, touch page 1")
                                                         << QStringLiteral("mixed");
    QTest::newRow("the 1st page removed since") << 3 << QStringLiteral("remove page 0") << QStringLiteral("mixed");
    // A page the batch never replaced (its copy is still beside it) holds none of the batch,
    // whatever happened to it since: it is left as it is, and the others are put back.
    QTest::newRow("the 3rd page touched since") << 3 << QStringLiteral("touch page 2") << QStringLiteral("put back");
    QTest::newRow("the 3rd page saved since") << 3 << QStringLiteral("save page 2") << QStringLiteral("put back");
    QTest::newRow("killed at the 2nd rename, the 2nd page touched and the 3rd saved since")
        << 2 << QStringLiteral("touch page 1, save page 2") << QStringLiteral("put back");
    // A page the batch never replaced holds nothing of it, whatever a mixed batch says of the
    // others: no hidden file is named as its old contents, neither after another program
    // saved it (a new file renamed over it) nor after one wrote into it (the backup is then
    // that very file).
    QTest::newRow("the 1st page touched since, the 3rd page saved since") << 3 << QStringLiteral("touch page 0, save page 2")
                                                                          << QStringLiteral("mixed");
    QTest::newRow("the 1st page touched since, the 3rd page written into since")
        << 3 << QStringLiteral("touch page 0, write page 2") << QStringLiteral("mixed");
    // A page the batch replaced that another program then saved (a new file renamed over it,
    // or bytes written into it) holds that later save alone: putting its hidden backup back
    // would throw it away, and what is said of it says so, while the 1st page, untouched
    // since, is said as before.
    QTest::newRow("the 2nd page saved since") << 3 << QStringLiteral("save page 1") << QStringLiteral("mixed");
    QTest::newRow("the 2nd page written into since") << 3 << QStringLiteral("write page 1") << QStringLiteral("mixed");
    QTest::newRow("the 2nd page's backup removed, the 2nd page saved since")
        << 3 << QStringLiteral("remove backup 1, save page 1") << QStringLiteral("mixed");
    QTest::newRow("the 1st page new to the batch, then written into since")
        << 3 << QStringLiteral("fresh page 0, write page 0") << QStringLiteral("mixed");
    QTest::newRow("killed at the 2nd rename, the 1st page saved since")
        << 2 << QStringLiteral("save page 0") << QStringLiteral("mixed");
    // Never replaced is known by the copy itself under its name: another file there (of its
    // size and time) proves nothing, and the 3rd page saved since leaves the batch mixed.
    QTest::newRow("the 3rd page's copy replaced by one of its size and time, the 3rd page saved since")
        << 3 << QStringLiteral("copy copy 2, save page 2") << QStringLiteral("mixed");
    // A page the batch made has no old contents to lose: no backup is missing.
    QTest::newRow("the 1st page new to the batch, the 2nd page touched since")
        << 3 << QStringLiteral("fresh page 0, touch page 1") << QStringLiteral("mixed");
    // What is said names only what is left: with every backup and copy gone, no hidden file.
    QTest::newRow("every backup and copy removed")
        << 3 << QStringLiteral("remove backup 0, remove backup 1, remove backup 2, remove copy 2") << QStringLiteral("mixed");
    QTest::newRow("every backup removed, the 3rd page saved since")
        << 3 << QStringLiteral("remove backup 0, remove backup 1, remove backup 2, save page 2") << QStringLiteral("mixed");
    // Killed at the 2nd rename, the 2nd and 3rd pages to finish: the 2nd takes no copy when the
    // 3rd has none.
    QTest::newRow("killed at the 2nd rename, the 1st page's backup and the 3rd page's copy removed")
        << 2 << QStringLiteral("remove backup 0, remove copy 2") << QStringLiteral("mixed");
    // A file under a copy's name that is not the copy is not removed with the batch's files.
    QTest::newRow("the 3rd page's copy written into") << 3 << QStringLiteral("write copy 2") << QStringLiteral("put back");
    // Another account's page is backed up by a copy: it is known as it was by its own record,
    // not by its backup's.
    QTest::newRow("killed at the 2nd rename, the 2nd page another account's, the 1st page's backup removed")
        << 2 << QStringLiteral("foreign page 1, remove backup 0") << QStringLiteral("finished");
}

// A batch over three pages killed at its 3rd rename (two pages new, one old), or at its 2nd.
// The next open puts it back from its backups; where a replaced page's backup is gone it
// finishes the batch with its copies; it does either only when every page is proven to hold
// its new copy or what it held before (a page the batch was to make: still absent). Where it
// cannot, it changes nothing, keeps the journal and every file it names (a save into the
// folder removes none), and says the pages may be mixed, naming the hidden files it kept only
// when they are there. A file that is not the batch's own (other bytes, another owner,
// another file) is never used.
void TestStagedFile::putBackUsesOnlyTheBatchsOwnFiles()
{
    QFETCH(int, killAt);
    QFETCH(QString, change);
    QFETCH(QString, outcome);
    if ((change.contains(QLatin1String("give")) || change.contains(QLatin1String("foreign"))) && ::geteuid() != 0)
        QSKIP("needs root: giving a file to another account");
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    const QStringList steps = change.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    QStringList changedPages;  // pages a step changed after the stop: their bytes are the step's
    for (const QString& step : steps) {
        if (!step.contains(QLatin1String("page")))
            continue;
        const QString page = pages[step.right(1).toInt()];
        if (step.startsWith(QLatin1String("fresh")))
            QVERIFY(QFile::remove(page));  // the batch makes it
        else if (step.startsWith(QLatin1String("foreign")))
            QVERIFY(::chown(QFile::encodeName(page).constData(), 65534, 65534) == 0);
        else
            changedPages << page;
    }
    const int status = BatchKilledAtRename(pages, killAt);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    auto fileOf = [&](const QString& what) {
        const int page = what.right(1).toInt();
        if (what.contains(QLatin1String("page")))
            return pages[page];
        return JournalName(journal, dir.path(), QFileInfo(pages[page]).fileName(), what.contains(QLatin1String("backup")) ? 7 : 2);
    };
    QStringList kept;  // names that are not the batch's own and stay
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("fresh")) || step.startsWith(QLatin1String("foreign")))
            continue;
        const QString file = fileOf(step);
        const QByteArray path = QFile::encodeName(file);
        if (step.startsWith(QLatin1String("make"))) {
            QVERIFY(!QFileInfo::exists(file));
            QVERIFY(WriteFile(file, "made by another program"));
            continue;
        }
        QVERIFY2(QFileInfo::exists(file), qPrintable(step));
        struct stat was;
        QVERIFY(::stat(path.constData(), &was) == 0);
        const QByteArray bytes = ReadFile(file);
        if (step.startsWith(QLatin1String("remove"))) {
            QVERIFY(QFile::remove(file));
            continue;
        }
        if (step.startsWith(QLatin1String("touch"))) {
            // Its time a later one, its bytes as they were.
            timespec later[2] = {was.st_atim, was.st_mtim};
            later[1].tv_sec += 1;
            QVERIFY(::utimensat(AT_FDCWD, path.constData(), later, 0) == 0);
            continue;
        }
        if (step.startsWith(QLatin1String("link"))) {
            QVERIFY(::link(path.constData(), QFile::encodeName(dir.filePath(QStringLiteral("other"))).constData()) == 0);
            kept << QStringLiteral("other");
            continue;
        }
        if (!step.startsWith(QLatin1String("save")))
            kept << QFileInfo(file).fileName();
        if (step.startsWith(QLatin1String("write"))) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append) && f.write(" and more") == 9);
        } else if (step.startsWith(QLatin1String("rewrite"))) {
            // The same size, its time a later one (set, as a clock that has moved on gives it).
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.write(QByteArray(bytes.size(), 'x')) == bytes.size());
            f.close();
            timespec later[2] = {was.st_atim, was.st_mtim};
            later[1].tv_sec += 1;
            QVERIFY(::utimensat(AT_FDCWD, path.constData(), later, 0) == 0);
        } else if (step.startsWith(QLatin1String("grow"))) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append) && f.write(" and more") == 9);
            f.close();
            const timespec times[2] = {was.st_atim, was.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, path.constData(), times, 0) == 0);
        } else if (step.startsWith(QLatin1String("copy")) || step.startsWith(QLatin1String("save"))) {
            // A new file of the same bytes under the name; a copy keeps the size and time too.
            const QString beside = dir.filePath(QStringLiteral("beside"));
            QVERIFY(WriteFile(beside, bytes));
            if (step.startsWith(QLatin1String("copy"))) {
                const timespec times[2] = {was.st_atim, was.st_mtim};
                QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(beside).constData(), times, 0) == 0);
            }
            QVERIFY(::rename(QFile::encodeName(beside).constData(), path.constData()) == 0);
        } else if (step.startsWith(QLatin1String("give"))) {
            QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
        } else if (step.startsWith(QLatin1String("reuse"))) {
            QVERIFY(QFile::remove(file));
            QVERIFY(WriteFile(file, "a new file of this user's"));
            struct stat st;
            QVERIFY(::stat(path.constData(), &st) == 0);
            QVERIFY(ChangeJournalField(journal, QFileInfo(pages[0]).fileName(), 9, QByteArray::number(quint64(st.st_ino))));
        }
    }
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    const BatchRecovery found = PutBackStoppedBatches(dir.path());
    const QByteArray old = " old";
    const QByteArray fresh = " new";
    for (int i = 0; i < pages.size(); ++i) {
        if (changedPages.contains(pages[i]))
            continue;  // a mixed batch's: the snapshot below shows them unchanged
        const QByteArray expected = QFileInfo(pages[i]).fileName().toUtf8() +
                                    (outcome == QLatin1String("put back") ? old
                                     : outcome == QLatin1String("finished") ? fresh
                                     : i < killAt - 1 ? fresh : old);
        QCOMPARE(ReadFile(pages[i]), expected);
    }
    QCOMPARE(prompt->messages.size(), 1);
    const QString& said = prompt->messages[0];
    if (outcome == QLatin1String("put back")) {
        QCOMPARE(found.putBack, pages.mid(0, killAt - 1));
        QVERIFY2(said.startsWith(QStringLiteral("저장이 중간에 멈춘 파일을 저장하기 전의 내용으로 되돌렸습니다.")), qPrintable(said));
        // The pages it left as they are, changed since, are said as such.
        QCOMPARE(found.changedSince, changedPages);
        const QString leftSaid = QStringLiteral("다음 파일은 멈춘 저장이 아직 바꾸지 않은 파일이어서, 그 뒤에 바뀐 지금 상태 그대로 "
                                                "두었습니다.\n") + changedPages.join(QLatin1Char('\n'));
        QVERIFY2(said.contains(leftSaid) == !changedPages.isEmpty(), qPrintable(said));
    } else if (outcome == QLatin1String("finished")) {
        QCOMPARE(found.finished, pages.mid(killAt - 1));
        QVERIFY2(said.startsWith(QStringLiteral("저장이 중간에 멈춘 파일의 저장을 마쳤습니다.")) && said.contains(pages[2]), qPrintable(said));
    } else {
        QCOMPARE(found.mixed, pages);
        QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
        QVERIFY2(said.startsWith(QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다. 두 번의 실행 내용이 섞여")) &&
                     said.contains(journal),
                 qPrintable(said));
        // Each page is named on a line of its own with the hidden file that holds what it held
        // (or that none is left), and its new contents' hidden file when that one is left
        // beside it: what a user restoring by hand moves where. A page the batch never
        // replaced (its own copy still beside it) is said to hold none of it, and one whose
        // copy is gone while it is as it was, to hold what it held: neither points to a file.
        // One changed since the stop (touched, saved or written into by another program) is
        // said to be so, with what putting its backup back would throw away: no advice taken
        // as it stands loses what was saved after the stop.
        bool backupLeft = false;
        bool backupGone = false;
        bool changedLeft = false;
        for (int i = 0; i < pages.size(); ++i) {
            const QString& page = pages[i];
            const QString name = QFileInfo(page).fileName();
            const QString backup = JournalName(journal, dir.path(), name, 7);
            const QString copy = JournalName(journal, dir.path(), name, 2);
            const bool copyChanged = steps.contains(QStringLiteral("write copy %1").arg(i)) ||
                                     steps.contains(QStringLiteral("copy copy %1").arg(i));
            const bool fresh = steps.contains(QStringLiteral("fresh page %1").arg(i));
            const bool unrenamed = i >= killAt - 1;
            QString line = page + QStringLiteral(": ");
            if (unrenamed && QFileInfo::exists(copy) && !copyChanged) {
                line += QStringLiteral("멈춘 저장이 바꾸지 않은 파일이어서 그 저장의 내용은 들어 있지 않습니다.");
                QVERIFY2(!said.contains(QFileInfo(backup).fileName()) || QFileInfo(backup).fileName() == QLatin1String("-"),
                         qPrintable(said));
            } else if (unrenamed && !QFileInfo::exists(copy) && !changedPages.contains(page)) {
                line += fresh ? QStringLiteral("저장하기 전에는 없던 파일입니다.") : QStringLiteral("저장하기 전의 내용 그대로입니다.");
            } else if (changedPages.contains(page) && QFileInfo::exists(page)) {
                changedLeft = true;
                line += QStringLiteral("저장이 멈춘 뒤에 바뀐 파일입니다.");
                if (QFileInfo::exists(backup)) {
                    backupLeft = true;
                    line += QStringLiteral(" 저장하기 전의 내용은 같은 폴더의 숨은 파일 %1에 있지만, 그 파일을 원래 이름으로 옮기면 "
                                           "멈춘 뒤에 바뀐 지금 내용을 잃습니다.")
                                .arg(QFileInfo(backup).fileName());
                } else if (fresh) {
                    line += QStringLiteral(" 저장하기 전에는 없던 파일입니다.");
                } else {
                    line += QStringLiteral(" 저장하기 전의 내용을 담은 숨은 파일이 남아 있지 않습니다.");
                }
                if (!fresh)
                    line += QStringLiteral(" 되돌리기 전에 지금 파일을 다른 이름으로 복사해 두십시오.");
            } else if (QFileInfo::exists(backup)) {
                backupLeft = true;
                line += QStringLiteral("저장하기 전의 내용은 같은 폴더의 숨은 파일 %1에 있습니다.").arg(QFileInfo(backup).fileName());
            } else if (QFileInfo(backup).fileName() == QLatin1String("-")) {
                line += QStringLiteral("저장하기 전에는 없던 파일입니다.");
            } else {
                backupGone = true;
                line += QStringLiteral("저장하기 전의 내용을 담은 숨은 파일이 남아 있지 않습니다.");
                if (QFileInfo::exists(copy))
                    line += QStringLiteral(" 새 내용은 같은 폴더의 숨은 파일 %1에 있습니다.").arg(QFileInfo(copy).fileName());
            }
            QVERIFY2(said.split(QLatin1Char('\n')).contains(line), qPrintable(line + QStringLiteral("\n-- in --\n") + said));
        }
        const QString moveBack = QStringLiteral("숨은 파일(.~sevrin-…)은 그대로 두었습니다. 저장하기 전의 내용으로 되돌리려면 그 숨은 "
                                                "파일을 원래 이름으로 옮기면 됩니다.");
        const QString copyFirst = QStringLiteral(" 저장이 멈춘 뒤에 바뀐 파일은 먼저 지금 파일을 다른 이름으로 복사해 두십시오.");
        const QStringList lines = said.split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(moveBack + (changedLeft ? copyFirst : QString())) == backupLeft, qPrintable(said));
        QVERIFY2(said.contains(moveBack) == backupLeft, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("따로 둔 백업에서 되살려야 합니다")) == backupGone, qPrintable(said));
        // What ends the message takes nothing that is still there away unsaid.
        QVERIFY2(said.contains(QStringLiteral("저장 기록 ") + journal + QStringLiteral("을(를) 지우면 이 알림이 그칩니다. 기록을 지우면 "
                                                                                     "다음 저장 때 숨은 파일도 지워지니")),
                 qPrintable(said));
        // Nothing changed, and a save into the folder keeps every file the journal names.
        QVERIFY(ChangedEntries(before, FolderSnapshot(dir.path())).isEmpty());
        QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
        QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
        after.remove(QStringLiteral("P1.pro"));
        QCOMPARE(ChangedEntries(before, after), QStringList());
        QCOMPARE(TheJournal(dir.path()), journal);
        // Said again at the next open, until it is resolved.
        static_cast<void>(PutBackStoppedBatches(dir.path()));
        QCOMPARE(prompt->messages.size(), 2);
        QCOMPARE(prompt->messages[1], said);
        return;
    }
    QVERIFY(JournalPaths(dir.path()).isEmpty());
    // Nothing else of the batch is left.
    QStringList left = Entries(dir.path());
    for (const QString& page : pages)
        left.removeAll(QFileInfo(page).fileName());
    kept.sort();
    QCOMPARE(left, kept);
}

void TestStagedFile::damagedJournalKeepsWhatItNames_data()
{
    QTest::addColumn<int>("field");          // the field of the 1st page's line changed, -1 the folder line
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("outside");       // the page's name made one outside the folder
    QTest::newRow("an inode number no number") << 4 << QByteArray("x") << false;
    QTest::newRow("a line cut short") << 6 << QByteArray("") << false;
    QTest::newRow("a target outside the folder") << 1 << QByteArray("..%2FP1_851.xlsx") << true;
    QTest::newRow("the journal's own line damaged") << -1 << QByteArray("J x") << false;
    // Fields 13 to 16: the page as it was when the batch began.
    QTest::newRow("the page's inode as it was no number") << 14 << QByteArray("x") << false;
    // Field 7: only a hidden file of the save path's own form is ever a backup.
    QTest::newRow("a backup named as a workbook") << 7 << QByteArray("P1_852.xlsx") << false;
    // Cut short (-2: right after the text, -3: just before it): said as such, and a name on a
    // line that ends before its end is no file's name.
    QTest::newRow("cut short in the 3rd page's name") << -2 << QByteArray("T P1_853.x") << false;
    QTest::newRow("cut short before its end line") << -3 << QByteArray("end\n") << false;
    // -4: a head of no form this build knows (a later build's), the journal ending before its
    // end line. Whether it is cut short cannot be known: it is said as one not read to its end.
    QTest::newRow("a head of no known form, no end line") << -4 << QByteArray("sevrin batch 9") << false;
}

// A batch killed at its 3rd rename whose journal has since been damaged in one place (its
// first and last lines whole). It is neither put back nor removed: the pages stay as they are,
// the journal stays, every backup and copy it names stays through a save into the folder, and
// the open says so once, naming the journal and what it could read. Put right again, the
// journal puts the batch back.
void TestStagedFile::damagedJournalKeepsWhatItNames()
{
    JournalsReset journalsReset;
    QFETCH(int, field);
    QFETCH(QByteArray, value);
    QFETCH(bool, outside);
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString dir = base.filePath(QStringLiteral("PRO"));
    QVERIFY(QDir().mkpath(dir));
    const QStringList pages = OldPages(dir);
    QVERIFY(!pages.isEmpty());
    const QString beside = base.filePath(QStringLiteral("P1_851.xlsx"));  // outside the project folder
    QVERIFY(WriteFile(beside, "outside"));
    const int status = BatchKilledAtRename(pages, 3);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    const QString journal = TheJournal(dir);
    QVERIFY(!journal.isEmpty());
    const QByteArray whole = ReadFile(journal);
    const bool cut = field == -2 || field == -3;
    const bool unknownHead = field == -4;
    if (cut) {
        QVERIFY(whole.contains(value));
        QVERIFY(WriteFile(journal, whole.left(whole.indexOf(value) + (field == -2 ? value.size() : 0))));
    } else if (unknownHead) {
        QList<QByteArray> lines = whole.split('\n');
        lines[0] = value;
        const QByteArray headed = lines.join('\n');
        QVERIFY(WriteFile(journal, headed.left(headed.indexOf("end\n"))));
    } else if (field < 0) {
        QList<QByteArray> lines = whole.split('\n');
        lines[1] = value;
        QVERIFY(WriteFile(journal, lines.join('\n')));
    } else if (value.isEmpty()) {
        QList<QByteArray> fields = JournalFields(whole, QStringLiteral("P1_851.xlsx"));
        QVERIFY(WriteFile(journal, QByteArray(whole).replace(fields.join(' '), fields.mid(0, field).join(' '))));
    } else {
        QVERIFY(ChangeJournalField(journal, QStringLiteral("P1_851.xlsx"), field, value));
    }
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), 0600) == 0);
    const QByteArray damaged = ReadFile(journal);
    const QMap<QString, QByteArray> before = FolderSnapshot(dir);
    QVERIFY(before.size() > pages.size());  // the backups and the copy

    const BatchRecovery found = PutBackStoppedBatches(dir);
    QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QMap<QString, QByteArray> after = FolderSnapshot(dir);
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());
    QCOMPARE(ReadFile(beside), QByteArray("outside"));
    QCOMPARE(ReadFile(journal), damaged);
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
    QCOMPARE(prompt->messages.size(), 1);
    const QString& said = prompt->messages[0];
    QVERIFY2(said.startsWith(QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다.")) && said.contains(journal), qPrintable(said));
    if (field >= 0) {
        // What it could read of its targets is named.
        QVERIFY2(said.contains(pages[1]) && said.contains(pages[2]), qPrintable(said));
        QCOMPARE(said.contains(pages[0]), !outside);
    }
    if (cut)
        QVERIFY2(said.contains(pages[0]) && said.contains(pages[1]), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("중간에 끊겨 있어")) == cut, qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("을(를) 끝까지 읽을 수 없어")) == !cut, qPrintable(said));
    // Every path said is one of a page, whole.
    for (const QString& line : said.split(QLatin1Char('\n')))
        QVERIFY2(!line.startsWith(dir) || pages.contains(line), qPrintable(said));

    QVERIFY(WriteFile(journal, whole));
    const BatchRecovery again = RecoverStoppedBatches(dir);
    QCOMPARE(again.putBack, pages.mid(0, 2));
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), QFileInfo(page).fileName().toUtf8() + " old");
    QVERIFY(JournalPaths(dir).isEmpty());
}

// On a file system that keeps no ACLs at all (reading one gives EOPNOTSUPP: the file has none,
// its mode is all it grants), a save keeps the target's mode as it is, group bits included,
// and has nothing to say; only an ACL that could not be read leaves the group's bits out.
void TestStagedFile::fileSystemWithoutAclsKeepsTheMode()
{
    if (::geteuid() != 0)
        QSKIP("needs root: mounting a file system without ACLs");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // ramfs keeps no extended attributes, in a mount namespace of the child's own.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", QFile::encodeName(dir.path()).constData(), "ramfs", 0, nullptr) != 0)
            ::_exit(10);
        const QString target = dir.filePath(QStringLiteral("P1_10.xlsx"));
        char probe[64];
        if (!WriteFile(target, "before") || ::chmod(QFile::encodeName(target).constData(), 0664) != 0 ||
            ::getxattr(QFile::encodeName(target).constData(), kAccessAcl, probe, sizeof probe) >= 0 || errno != EOPNOTSUPP)
            ::_exit(11);
        RecordingPrompt* prompt = RecordingPrompt::Install();
        UmaskFor mask(022);
        for (const bool unnamed : {true, false}) {
            StagedFile::setUnnamedAllowed(unnamed);
            if (!StageAndCommit(target, "after"))
                ::_exit(1);
            if (ModeOf(target) != 0664)
                ::_exit(2);
        }
        ::_exit(prompt->messages.isEmpty() ? 0 : 3);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        QSKIP("no file system without ACLs can be mounted here");
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestStagedFile::copyOrSnapshotOfTheFolderIsPutBack_data()
{
    QTest::addColumn<QString>("how");
    // A backup tool that keeps hard-link snapshots: every file of the folder gets a second name.
    QTest::newRow("a hard-link snapshot of the folder (cp -al)") << QStringLiteral("snapshot");
    // A colleague links a replaced page into the folder: the page has a second name.
    QTest::newRow("a second name of a replaced page") << QStringLiteral("link");
    // A copy of the whole folder: every file of it is a new one, of the same size and time.
    QTest::newRow("a copy of the folder (cp -a)") << QStringLiteral("copy");
    // A copy that keeps no times (cp -r, an archive without them): no file of it can be proven
    // the batch's, so the copy's batch is mixed, kept whole and said.
    QTest::newRow("a copy of the folder that keeps no times (cp -r)") << QStringLiteral("copy without times");
}

// A batch of three pages killed at its 3rd rename; then the folder is snapshotted, copied, or a
// page is linked. The next open of the folder puts the batch back, and so does the first open
// of the copy or snapshot (where its files can be proven the batch's); each leaves nothing of
// the batch, and the other keeps its own.
void TestStagedFile::copyOrSnapshotOfTheFolderIsPutBack()
{
    QFETCH(QString, how);
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString dir = base.filePath(QStringLiteral("P"));
    const QString other = base.filePath(QStringLiteral("P-snap"));
    QVERIFY(QDir().mkpath(dir));
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(dir, pages));
    const QStringList stopped = Tree(dir);
    if (how == QLatin1String("link")) {
        QVERIFY(::link(QFile::encodeName(pages[0]).constData(), QFile::encodeName(dir + QStringLiteral("/his-link")).constData()) == 0);
    } else {
        QProcess cp;
        const QString flags = how == QLatin1String("copy")                 ? QStringLiteral("-a")
                              : how == QLatin1String("copy without times") ? QStringLiteral("-r")
                                                                            : QStringLiteral("-al");
        cp.start(QStringLiteral("cp"), {flags, dir, other});
        QVERIFY(cp.waitForFinished(kPatienceMs) && cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0);
        QCOMPARE(Tree(other), stopped);
    }

    const BatchRecovery found = PutBackStoppedBatches(dir);
    QCOMPARE(found.putBack, pages.mid(0, 2));
    QVERIFY2(HoldTheOldRun(pages), "the folder still holds the stopped run");
    // A save into the folder afterwards, and nothing of the batch left.
    QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QStringList left = Entries(dir);
    QStringList expected{QStringLiteral("P1.pro"), QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx"),
                         QStringLiteral("P1_853.xlsx")};
    if (how == QLatin1String("link")) {
        expected.append(QStringLiteral("his-link"));  // his name of the new page stays his
        QCOMPARE(ReadFile(dir + QStringLiteral("/his-link")), QByteArray("P1_851.xlsx new"));
    }
    QCOMPARE(left, expected);
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].startsWith(QStringLiteral("저장이 중간에 멈춘 파일을 저장하기 전의 내용으로 되돌렸습니다.")),
             qPrintable(prompt->messages[0]));
    if (how == QLatin1String("link"))
        return;

    // The copy or snapshot was made while the batch was stopped: it holds the stopped run
    // still, and its first open puts it back too.
    QCOMPARE(Tree(other), stopped);
    const QStringList otherPages = BusPages(other).mid(0, 3);
    if (how == QLatin1String("copy without times")) {
        const QMap<QString, QByteArray> copied = FolderSnapshot(other);
        const BatchRecovery inOther = PutBackStoppedBatches(other);
        QCOMPARE(inOther.mixed, otherPages);
        QVERIFY(inOther.putBack.isEmpty() && inOther.finished.isEmpty());
        QCOMPARE(prompt->messages.size(), 2);
        QVERIFY2(prompt->messages[1].startsWith(QStringLiteral("저장이 중간에 멈춘 파일을 되돌리지 못했습니다.")) &&
                     prompt->messages[1].contains(TheJournal(other)),
                 qPrintable(prompt->messages[1]));
        QVERIFY(StageAndCommit(other + QStringLiteral("/P1.pro"), "[Introduce]\n"));
        QMap<QString, QByteArray> after = FolderSnapshot(other);
        after.remove(QStringLiteral("P1.pro"));
        QCOMPARE(ChangedEntries(copied, after), QStringList());
        return;
    }
    const BatchRecovery inOther = PutBackStoppedBatches(other);
    QCOMPARE(inOther.putBack, otherPages.mid(0, 2));
    QVERIFY2(HoldTheOldRun(otherPages), "the copy still holds the stopped run");
    QCOMPARE(Entries(other), (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx"),
                                          QStringLiteral("P1_853.xlsx")}));
    QVERIFY2(HoldTheOldRun(pages), "the copy's put-back changed the folder");
}

void TestStagedFile::stoppedBatchIsFoundWhateverTheHome_data()
{
    // How HOME and XDG_STATE_HOME stand for the stopped run and for the next one, as `a`
    // (a folder of the test's), `b` (another), `file` (a path under a plain file: nothing can
    // be made there) or `-` (unset).
    QTest::addColumn<QByteArray>("stopHome");
    QTest::addColumn<QByteArray>("stopState");
    QTest::addColumn<QByteArray>("openHome");
    QTest::addColumn<QByteArray>("openState");
    QTest::addColumn<bool>("saveFirst");  // a one-file save into the folder comes before the open
    // The same user on another computer, or a changed environment.
    QTest::newRow("another HOME") << QByteArray("a") << QByteArray("-") << QByteArray("b") << QByteArray("-") << false;
    QTest::newRow("another XDG_STATE_HOME") << QByteArray("a") << QByteArray("a") << QByteArray("a") << QByteArray("b")
                                            << false;
    QTest::newRow("another HOME, a one-file save first") << QByteArray("a") << QByteArray("-") << QByteArray("b")
                                                         << QByteArray("-") << true;
    // A service account, a home that cannot be written.
    QTest::newRow("a HOME nothing can be made in") << QByteArray("file") << QByteArray("-") << QByteArray("file")
                                                   << QByteArray("-") << false;
    QTest::newRow("an XDG_STATE_HOME nothing can be made in")
        << QByteArray("a") << QByteArray("file") << QByteArray("a") << QByteArray("file") << false;
}

// A batch of three pages stored with one home and killed at its 3rd rename, the next run with
// the same or another home: the batch is stored as long as its folder takes it, nothing is
// made in any home, and the next open puts the batch back whatever its home.
void TestStagedFile::stoppedBatchIsFoundWhateverTheHome()
{
    QFETCH(QByteArray, stopHome);
    QFETCH(QByteArray, stopState);
    QFETCH(QByteArray, openHome);
    QFETCH(QByteArray, openState);
    QFETCH(bool, saveFirst);
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString dir = base.filePath(QStringLiteral("P"));
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QDir().mkpath(base.filePath(QStringLiteral("a"))) && QDir().mkpath(base.filePath(QStringLiteral("b"))));
    QVERIFY(WriteFile(base.filePath(QStringLiteral("file")), "a plain file"));
    auto place = [&](const QByteArray& what) {
        return what == "-" ? QByteArray() : QFile::encodeName(base.filePath(QFile::decodeName(what)));
    };
    auto stateOf = [&](const QByteArray& what) { return what == "-" ? QByteArray() : place(what) + "/state"; };
    QStringList pages;
    {
        EnvFor home("HOME", place(stopHome));
        EnvFor state("XDG_STATE_HOME", stateOf(stopState));
        // A batch that stores whole first: a home that cannot be written refuses none.
        const QStringList others = BusPages(dir).mid(3, 2);
        for (const QString& page : others)
            QVERIFY(WriteFile(page, "before"));
        StagedFile a, b;
        QVERIFY(a.open(others[0]) && a.device()->write("855 stored") == 10 && a.close());
        QVERIFY(b.open(others[1]) && b.device()->write("856 stored") == 10 && b.close());
        const StagedCommit stored = CommitStagedFiles({&a, &b});
        QVERIFY2(stored.ok, qPrintable(stored.error));
        QCOMPARE(ReadFile(others[0]), QByteArray("855 stored"));
        for (const QString& page : others)
            QVERIFY(QFile::remove(page));
        QVERIFY(ThreePagesStoppedAtTheThirdRename(dir, pages));
    }
    EnvFor home("HOME", place(openHome));
    EnvFor state("XDG_STATE_HOME", stateOf(openState));
    if (saveFirst)
        QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    const BatchRecovery found = PutBackStoppedBatches(dir);
    // A save into the folder puts back before its clean-up, and says so: the open then finds
    // nothing left to do.
    QCOMPARE(found.putBack, saveFirst ? QStringList() : pages.mid(0, 2));
    QVERIFY2(HoldTheOldRun(pages), "the stopped batch was not put back");
    QStringList expected{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx"), QStringLiteral("P1_853.xlsx")};
    if (saveFirst)
        expected.prepend(QStringLiteral("P1.pro"));
    QCOMPARE(Entries(dir), expected);
    QCOMPARE(prompt->messages.size(), 1);
    // No home got anything.
    QCOMPARE(Tree(base.filePath(QStringLiteral("a"))), QStringList());
    QCOMPARE(Tree(base.filePath(QStringLiteral("b"))), QStringList());
}

// How the disk refuses a batch before its first rename.
enum class BatchRefusal {
    JournalSizeLimit,  // a file-size limit of zero set once the backups are made
    JournalNoInodes,   // a tmpfs of the test's own with no inode left for the journal
    ForeignTarget,     // saved as uid 65534, the 1st page root's and private to it
    NoRoomForCopy,     // the 1st page another account's (backed up by a copy), no room for it
    NoRoomForCopyEnd,  // the same, the page read in one piece: the disk fills in its last write
    NoInodeForCopy,    // the same page on a tmpfs with no inode left for its copy
};

// In a child: three old pages in `folder` (a tmpfs of its own where `refusal` needs one), the
// batch storing "<name> new" into them refused as `refusal` makes it, and every rename from the
// 2nd on failing with EIO (a disk failing part-way). Returns what the refused save says, "!..."
// where the batch went otherwise, "!!..." where this system cannot make the refusal.
QString RefusedBatchSaid(const QString& folder, BatchRefusal refusal, bool unnamed)
{
    return SaidInChild([&](const std::function<void(const QString&)>& answer) {
        RecordingPrompt* prompt = RecordingPrompt::Install();
        StagedFile::setUnnamedAllowed(unnamed);
        // The folder, its three pages, their three copies and the three backups (a second name
        // takes an inode's room on a tmpfs): no inode is left for the journal; with seven, none
        // for the copy that backs up another account's page.
        const QByteArray options = refusal == BatchRefusal::JournalNoInodes  ? QByteArray("nr_inodes=10")
                                   : refusal == BatchRefusal::NoInodeForCopy ? QByteArray("nr_inodes=7")
                                   : refusal == BatchRefusal::NoRoomForCopy || refusal == BatchRefusal::NoRoomForCopyEnd
                                       ? QByteArray("size=256k")
                                       : QByteArray();
        if (!options.isEmpty() && !MountInChild(folder, options))
            answer(QStringLiteral("!!no tmpfs of the test's own"));
        const QStringList pages = OldPages(folder);
        if (pages.isEmpty())
            answer(QStringLiteral("!no pages"));
        const QByteArray first = QFile::encodeName(pages[0]);
        if (refusal == BatchRefusal::NoInodeForCopy && ::chown(first.constData(), 65534, 65534) != 0)
            answer(QStringLiteral("!the 1st page could not be given away"));
        if (refusal == BatchRefusal::NoRoomForCopy || refusal == BatchRefusal::NoRoomForCopyEnd) {
            // Larger than the room left once the copies are written: past the copy's first
            // read, or within it, so that its one write goes through in part.
            const int spaces = refusal == BatchRefusal::NoRoomForCopy ? 64 * 1024 : 40 * 1024;
            if (!WriteFile(pages[0], "P1_851.xlsx old" + QByteArray(spaces, ' ')) || ::chown(first.constData(), 65534, 65534) != 0)
                answer(QStringLiteral("!the 1st page could not be given away"));
            if (!FillDiskBut(folder + QStringLiteral("/filler"), 32))
                answer(QStringLiteral("!the disk could not be filled"));
        }
        if (refusal == BatchRefusal::ForeignTarget) {
            for (const QString& page : pages.mid(1))
                if (::chown(QFile::encodeName(page).constData(), 65534, 65534) != 0)
                    answer(QStringLiteral("!a page could not be given away"));
            if (::chmod(first.constData(), 0600) != 0 ||
                ::chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0 || ::setgid(65534) != 0 ||
                ::setuid(65534) != 0)
                answer(QStringLiteral("!could not become another account"));
        }
        const QMap<QString, QByteArray> before = FolderSnapshot(folder);
        std::signal(SIGXFSZ, SIG_IGN);
        int backups = 0;
        StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
            if (refusal == BatchRefusal::JournalSizeLimit && event == StagedFile::Event::BackedUp && ++backups == 3) {
                const rlimit none{0, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &none);
            }
        });
        int renames = 0;
        StagedFile::setRenameRefusal([&](const QString&) { return ++renames >= 2 ? EIO : 0; });
        std::vector<std::unique_ptr<StagedFile>> files;
        std::vector<StagedFile*> batch;
        for (const QString& page : pages) {
            files.push_back(std::make_unique<StagedFile>());
            const QByteArray bytes = QFileInfo(page).fileName().toUtf8() + " new";
            if (!files.back()->open(page) || files.back()->device()->write(bytes) != bytes.size() || !files.back()->close())
                answer(QStringLiteral("!a copy could not be written: ") + files.back()->errorString());
            batch.push_back(files.back().get());
        }
        const StagedCommit commit = CommitStagedFiles(batch);
        files.clear();
        if (commit.ok || !commit.stored.isEmpty() || renames != 0)
            answer(QStringLiteral("!renamed: %1 stored: %2").arg(renames).arg(commit.stored.join(QLatin1Char(' '))));
        const QStringList changed = ChangedEntries(before, FolderSnapshot(folder));
        if (!changed.isEmpty())
            answer(QStringLiteral("!changed or left: ") + changed.join(QLatin1Char(' ')));
        // The refusal is said once, by the message that names the files.
        if (!prompt->messages.isEmpty())
            answer(QStringLiteral("!said besides: ") + prompt->messages.join(QLatin1Char('|')));
        return RefusedSaveText(QStringLiteral("고장전류 파일에 저장하지 못했습니다."), pages);
    });
}

void TestStagedFile::batchRefusedBeforeItsFirstRenameStoresNothing_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<QString>("cause");  // %1 the folder, %2 the 1st page
    const QString journal = QStringLiteral("저장 기록을 %1 폴더에 쓰지 못해 아무 파일도 저장하지 않았습니다. ");
    const QString noBackup = QStringLiteral("저장하기 전의 내용을 숨은 파일로 남겨 둘 수 없어 아무 파일도 바꾸지 않았습니다. ");
    QTest::newRow("journal past a file-size limit") << int(BatchRefusal::JournalSizeLimit) << true
                                                    << journal + QStringLiteral("파일 크기 제한에 걸렸습니다.");
    QTest::newRow("journal past a file-size limit, no unnamed files")
        << int(BatchRefusal::JournalSizeLimit) << false << journal + QStringLiteral("파일 크기 제한에 걸렸습니다.");
    QTest::newRow("journal on a disk out of inodes") << int(BatchRefusal::JournalNoInodes) << true
                                                     << journal + QStringLiteral("디스크에 남은 공간이 없습니다.");
    QTest::newRow("another account's private page") << int(BatchRefusal::ForeignTarget) << true
                                                    << noBackup + QStringLiteral("파일을 읽을 권한이 없습니다: %2");
    QTest::newRow("no room for the copy of another account's page")
        << int(BatchRefusal::NoRoomForCopy) << true << noBackup + QStringLiteral("디스크에 남은 공간이 없습니다: %1");
    QTest::newRow("the disk full within the copy's only write")
        << int(BatchRefusal::NoRoomForCopyEnd) << true << noBackup + QStringLiteral("디스크에 남은 공간이 없습니다: %1");
    QTest::newRow("no inode for the copy of another account's page")
        << int(BatchRefusal::NoInodeForCopy) << true << noBackup + QStringLiteral("디스크에 남은 공간이 없습니다: %1");
}

// A batch refused before its first rename (its journal cannot be written, or an existing page
// can be kept aside neither under a second name nor as a copy, so that a failed rename could
// not put it back) stores nothing: every page as it was, nothing left in the folder, even
// where a later rename would fail. The refused save's message names every page and says why
// once, in the program's language; the save path says nothing besides.
void TestStagedFile::batchRefusedBeforeItsFirstRenameStoresNothing()
{
    QFETCH(int, refusal);
    QFETCH(bool, unnamed);
    QFETCH(QString, cause);
    if (::geteuid() != 0 && BatchRefusal(refusal) != BatchRefusal::JournalSizeLimit)
        QSKIP("needs root: another account's file, or a file system of the test's own");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString said = RefusedBatchSaid(dir.path(), BatchRefusal(refusal), unnamed);
    if (said.startsWith(QStringLiteral("!!")))
        QSKIP(qPrintable(said.mid(2)));
    QVERIFY2(!said.startsWith(QLatin1Char('!')), qPrintable(said));
    const QStringList pages = BusPages(dir.path()).mid(0, 3);
    QCOMPARE(said, QStringLiteral("고장전류 파일에 저장하지 못했습니다.\n%1\n원인: %2\n이번 저장으로 바뀐 파일은 없습니다.")
                       .arg(pages.join(QLatin1Char('\n')),
                            cause.replace(QStringLiteral("%1"), dir.path()).replace(QStringLiteral("%2"), pages[0])));
}

// A child storing `pages` as one batch that stops at its `pauseAt`-th event of kind `event`
// (and, when `thenAt` is not 0, again at its `thenAt`-th event of kind `then`) until told to go
// on, and dies by SIGKILL before its rename number `killAt` (0: lives on); run as uid and gid
// 65534 when `asAnotherUser`.
struct PausedBatch
{
    PausedBatch(const QStringList& pages, StagedFile::Event event, int pauseAt, int killAt,
                StagedFile::Event then = StagedFile::Event::Created, int thenAt = 0, bool asAnotherUser = false)
    {
        if (::pipe(paused) != 0 || ::pipe(go) != 0)
            return;
        pid = ::fork();
        if (pid != 0) {
            // The child's ends only: a child gone before its pause ends the parent's wait.
            ::close(paused[1]);
            ::close(go[0]);
            paused[1] = go[0] = -1;
            return;
        }
        if (asAnotherUser && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(100);
        int seen = 0, seenThen = 0, renames = 0;
        StagedFile::setObserver([&](StagedFile::Event e, int, const QString&) {
            char byte = 0;
            const bool pause = (e == event && ++seen == pauseAt) || (thenAt > 0 && e == then && ++seenThen == thenAt);
            if (pause && (::write(paused[1], "p", 1) != 1 || ::read(go[0], &byte, 1) != 1))
                ::_exit(7);
            if (e == StagedFile::Event::Renaming && ++renames == killAt)
                ::raise(SIGKILL);
        });
        StoreBatch(pages);
        ::_exit(0);
    }
    ~PausedBatch()
    {
        for (int fd : {paused[0], paused[1], go[0], go[1]})
            if (fd >= 0)
                ::close(fd);
        // A test that failed before letting it go on leaves no child behind.
        if (pid > 0 && ::kill(pid, SIGKILL) == 0)
            static_cast<void>(::waitpid(pid, nullptr, 0));
    }
    bool waitForPause()
    {
        char byte = 0;
        return pid > 0 && ::read(paused[0], &byte, 1) == 1;
    }
    // Lets it go on to its next pause.
    bool goOnToPause()
    {
        return pid > 0 && ::write(go[1], "g", 1) == 1 && waitForPause();
    }
    // Lets it go on; its wait status.
    int goOn()
    {
        int status = -1;
        if (pid <= 0 || ::write(go[1], "g", 1) != 1 || ::waitpid(pid, &status, 0) != pid)
            return -1;
        pid = -1;
        return status;
    }
    pid_t pid = -1;
    int paused[2] = {-1, -1};
    int go[2] = {-1, -1};
};

void TestStagedFile::batchPausedBetweenItsRenamesIsLeftAlone_data()
{
    CopiesNamedOrNot();
}

// A batch paused between its 1st and 2nd rename (alive, its journal locked) while another run
// opens the folder and saves into it: that run takes nothing of the batch, and the batch,
// let go, ends whole.
void TestStagedFile::batchPausedBetweenItsRenamesIsLeftAlone()
{
    QFETCH(bool, named);
    ObserverReset reset;
    StagedFile::setUnnamedAllowed(!named);
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    PausedBatch batch(pages, StagedFile::Event::Renaming, 2, 0);
    QVERIFY(batch.waitForPause());
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());
    const BatchRecovery found = PutBackStoppedBatches(dir.path());
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
    after.remove(QStringLiteral("P1.pro"));
    const QStringList changed = ChangedEntries(before, after);
    const int status = batch.goOn();
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty() && found.mixed.isEmpty());
    QVERIFY2(prompt->messages.isEmpty(), qPrintable(prompt->messages.join(QLatin1Char('\n'))));
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), QFileInfo(page).fileName().toUtf8() + " new");
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1.pro"), QStringLiteral("P1_851.xlsx"),
                                               QStringLiteral("P1_852.xlsx"), QStringLiteral("P1_853.xlsx")}));
}

// A run opens the folder while a batch has made its backups but not yet its journal; the
// batch then journals, renames once and is killed. The run's save into the folder afterwards
// (its clean-up working from the open's listing, which names those backups) removes none of
// them, and the next open puts the batch back.
void TestStagedFile::openBeforeABatchsJournalKeepsItsBackups()
{
    PromptReset promptReset;
    RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    PausedBatch batch(pages, StagedFile::Event::BackedUp, 3, 2);
    QVERIFY(batch.waitForPause());
    const BatchRecovery opened = PutBackStoppedBatches(dir.path());
    QVERIFY(opened.message.isEmpty());
    const int status = batch.goOn();
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    QCOMPARE(ReadFile(pages[0]), QByteArray("P1_851.xlsx new"));
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    static_cast<void>(PutBackStoppedBatches(dir.path()));
    QVERIFY2(HoldTheOldRun(pages), "the batch's backups went before it was whole");
}

// A batch stopped in one project folder, and another folder holding files of the same names:
// the other folder's open and save take nothing, and the stopped folder's own open puts back.
void TestStagedFile::putBackOfAnotherFolderTakesNothing()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString stoppedDir = base.filePath(QStringLiteral("A"));
    const QString otherDir = base.filePath(QStringLiteral("B"));
    QVERIFY(QDir().mkpath(stoppedDir) && QDir().mkpath(otherDir));
    const QStringList otherPages = BusPages(otherDir).mid(0, 3);
    for (const QString& page : otherPages)
        QVERIFY(WriteFile(page, "B's own"));
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(stoppedDir, pages));
    const QMap<QString, QByteArray> stopped = FolderSnapshot(stoppedDir);

    const BatchRecovery inOther = PutBackStoppedBatches(otherDir);
    QVERIFY(StageAndCommit(otherDir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QVERIFY(inOther.putBack.isEmpty() && inOther.message.isEmpty());
    for (const QString& page : otherPages)
        QCOMPARE(ReadFile(page), QByteArray("B's own"));
    QCOMPARE(ChangedEntries(stopped, FolderSnapshot(stoppedDir)), QStringList());

    QCOMPARE(RecoverStoppedBatches(stoppedDir).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

void TestStagedFile::journalOfTheBuildBeforeIsPutBack_data()
{
    QTest::addColumn<int>("format");  // 1: in the project folder; 2: in this user's state folder
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("savedSince");  // the 3rd page, never replaced, saved again since the stop
    QTest::addColumn<QString>("outcome");
    QTest::newRow("in the folder, this user's, private") << 1 << 0600 << false << QStringLiteral("put back");
    QTest::newRow("in the folder, this user's, open to the group") << 1 << 0640 << false << QStringLiteral("kept");
    QTest::newRow("in the state folder, this user's, private") << 2 << 0600 << false << QStringLiteral("put back");
    // The 3rd page, never replaced (its copy is still beside it), holds none of the batch: it is
    // left as it is.
    QTest::newRow("in the folder, the 3rd page saved since") << 1 << 0600 << true << QStringLiteral("put back");
    QTest::newRow("in the state folder, the 3rd page saved since") << 2 << 0600 << true << QStringLiteral("put back");
}

// A batch that a build before this one stopped at its 3rd rename, its journal in that build's
// form and place (in the project folder, copies and backups by inode; or in this user's state
// folder, naming the project folder). It is put back under the same rules as a journal of
// today's: obeyed when this user's and private; else kept with every file it names through a
// save, and said. A page it never replaced, saved since, is left as it is.
void TestStagedFile::journalOfTheBuildBeforeIsPutBack()
{
    QFETCH(int, format);
    QFETCH(int, mode);
    QFETCH(bool, savedSince);
    QFETCH(QString, outcome);
    JournalsReset journalsReset;
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = BusPages(dir.path()).mid(0, 3);
    QByteArray journal = "sevrin batch " + QByteArray::number(format) + '\n';
    if (format == 2) {
        struct stat folder;
        QVERIFY(::stat(QFile::encodeName(dir.path()).constData(), &folder) == 0);
        journal += "F " + QByteArray::number(quint64(folder.st_dev)) + ' ' + QByteArray::number(quint64(folder.st_ino)) + " -\n";
    }
    auto id = [&](const struct stat& st) {
        QByteArray text = QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
        if (format == 2)
            text += ' ' + QByteArray::number(qint64(st.st_size)) + ' ' +
                    QByteArray::number(qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
        return text;
    };
    QStringList renames;  // staged copy, target
    for (int i = 0; i < pages.size(); ++i) {
        const QByteArray name = QFile::encodeName(QFileInfo(pages[i]).fileName());
        QVERIFY(WriteFile(pages[i], name + " old"));
        const QByteArray staged = ".~sevrin-00000000000000a" + QByteArray::number(i);
        const QByteArray backup = ".~sevrin-00000000000000b" + QByteArray::number(i);
        QVERIFY(WriteFile(dir.filePath(QFile::decodeName(staged)), name + " new"));
        QVERIFY(::link(QFile::encodeName(pages[i]).constData(), QFile::encodeName(dir.filePath(QFile::decodeName(backup))).constData()) == 0);
        struct stat s, b;
        QVERIFY(::stat(QFile::encodeName(dir.filePath(QFile::decodeName(staged))).constData(), &s) == 0);
        QVERIFY(::stat(QFile::encodeName(dir.filePath(QFile::decodeName(backup))).constData(), &b) == 0);
        journal += "T " + name + ' ' + staged + ' ' + id(s) + ' ' + backup + ' ' + id(b) + " 1\n";
        if (i < 2)
            renames << dir.filePath(QFile::decodeName(staged)) << pages[i];
    }
    const QString journalPath = format == 1 ? dir.filePath(QStringLiteral(".~sevrin-batch-00000000000000c1"))
                                            : BatchJournalFolder() + QStringLiteral("/batch-00000000000000c1");
    QVERIFY(QDir().mkpath(QFileInfo(journalPath).absolutePath()));
    QVERIFY(WriteFile(journalPath, journal + "end\n"));
    QVERIFY(::chmod(QFile::encodeName(journalPath).constData(), mode_t(mode)) == 0);
    for (int i = 0; i < renames.size(); i += 2)
        QVERIFY(::rename(QFile::encodeName(renames[i]).constData(), QFile::encodeName(renames[i + 1]).constData()) == 0);
    if (savedSince) {
        const QString beside = dir.filePath(QStringLiteral("beside"));
        QVERIFY(WriteFile(beside, ReadFile(pages[2])));
        QVERIFY(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(pages[2]).constData()) == 0);
    }
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    const BatchRecovery found = PutBackStoppedBatches(dir.path());
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    QCOMPARE(prompt->messages.size(), 1);
    const QString& said = prompt->messages[0];
    if (outcome == QLatin1String("put back")) {
        QCOMPARE(found.putBack, pages.mid(0, 2));
        QCOMPARE(found.changedSince, savedSince ? QStringList{pages[2]} : QStringList());
        QVERIFY(HoldTheOldRun(pages));
        QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1.pro"), QStringLiteral("P1_851.xlsx"),
                                                   QStringLiteral("P1_852.xlsx"), QStringLiteral("P1_853.xlsx")}));
        QVERIFY(!QFileInfo::exists(journalPath));
        return;
    }
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
    if (outcome == QLatin1String("mixed")) {
        QCOMPARE(found.mixed, pages);
        QVERIFY2(said.contains(journalPath) && said.contains(QStringLiteral("섞여 있을 수 있습니다")), qPrintable(said));
    } else {
        QVERIFY2(said.contains(journalPath) && said.contains(QStringLiteral("다른 계정에도 권한이 열려 있어")), qPrintable(said));
    }
    QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());
}

void TestStagedFile::ownJournalOpenToOthersKeepsItsBatch_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("the group may read it") << 0640;
    QTest::newRow("others may write it") << 0602;
}

// A journal of this user's that others may read or write (its mode changed since) is not
// obeyed: nothing of its batch changes, every copy and backup it names stays through saves
// into the folder, and every open says so, truly. Private again, it puts its batch back.
void TestStagedFile::ownJournalOpenToOthersKeepsItsBatch()
{
    QFETCH(int, mode);
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(dir.path(), pages));
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), mode_t(mode)) == 0);
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    for (int open = 0; open < 2; ++open) {
        const BatchRecovery found = PutBackStoppedBatches(dir.path());
        QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
        QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    }
    QCOMPARE(prompt->messages.size(), 2);
    for (const QString& said : prompt->messages) {
        QVERIFY2(said.contains(journal) && said.contains(QStringLiteral("이 계정의 것이지만 다른 계정에도 권한이 열려 있어")) &&
                     !said.contains(QStringLiteral("다른 계정의 파일")),
                 qPrintable(said));
        // The pages that may hold two runs, and the way back that removes nothing.
        for (const QString& page : pages)
            QVERIFY2(said.split(QLatin1Char('\n')).contains(page), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("(chmod 600 ") + journal + QLatin1Char(')')) &&
                     !said.contains(QStringLiteral("기록을 지우면")),
                 qPrintable(said));
    }
    QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());

    QVERIFY(::chmod(QFile::encodeName(journal).constData(), 0600) == 0);
    QCOMPARE(RecoverStoppedBatches(dir.path()).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

// A batch that root stopped in a folder of the user's (a run through sudo): its files are
// root's, so the user's open cannot put it back; it says so, naming the journal, and the
// user's saves into the folder go on.
void TestStagedFile::rootsJournalIsSaidToTheUser()
{
    if (::geteuid() != 0)
        QSKIP("needs root: a batch of root's, opened by another account");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(dir.path(), pages));
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());
    const int result = AsAnotherUser([&] {
        RecordingPrompt* prompt = RecordingPrompt::Install();
        const BatchRecovery found = PutBackStoppedBatches(dir.path());
        if (!found.putBack.isEmpty() || prompt->messages.size() != 1)
            return 1;
        const QString& said = prompt->messages[0];
        if (!said.contains(journal) || !said.contains(QStringLiteral("관리자(root)")))
            return 2;
        return StageAndCommit(dir.filePath(QStringLiteral("user.txt")), "the user's") ? 0 : 3;
    });
    QCOMPARE(result, 0);
    QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
    after.remove(QStringLiteral("user.txt"));
    QCOMPARE(ChangedEntries(before, after), QStringList());
    QCOMPARE(RecoverStoppedBatches(dir.path()).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

void TestStagedFile::putBackLeavesAFileChangedAtItsRenameAlone_data()
{
    QTest::addColumn<bool>("finish");   // the 1st page's backup removed: the batch is finished
    QTest::addColumn<QString>("what");  // "page" or "source" (the backup put back, the copy finishing)
    QTest::addColumn<bool>("fresh");    // the 1st page is one the batch made: its put-back removes it
    QTest::addColumn<int>("at");        // the put-back's rename it happens at
    QTest::newRow("put back, the 1st page saved over at its rename") << false << QStringLiteral("page") << false << 1;
    QTest::newRow("put back, the 1st page's backup written into at its rename") << false << QStringLiteral("source") << false
                                                                                 << 1;
    QTest::newRow("put back, the 1st page made by the batch, saved over at its removal") << false << QStringLiteral("page")
                                                                                         << true << 1;
    QTest::newRow("put back, the 2nd page saved over at its rename") << false << QStringLiteral("page") << false << 2;
    QTest::newRow("finished, the 3rd page saved over at its rename") << true << QStringLiteral("page") << false << 1;
    QTest::newRow("finished, the 3rd page's copy written into at its rename") << true << QStringLiteral("source") << false
                                                                              << 1;
}

// A batch over three pages killed at its 3rd rename, put back (or finished, its 1st page's
// backup gone). Just before one of the put-back's renames (or its removal of a page it made)
// another program writes the page about to be replaced, or the file about to replace it: each
// file is proven the batch's again just before its rename, so that the put-back renames or
// removes nothing over what was written, keeps what it wrote, and leaves the batch mixed with
// its journal. A page already put back before it is said as put back, and not again among the
// mixed ones.
void TestStagedFile::putBackLeavesAFileChangedAtItsRenameAlone()
{
    QFETCH(bool, finish);
    QFETCH(QString, what);
    QFETCH(bool, fresh);
    QFETCH(int, at);
    ObserverReset reset;
    PromptReset promptReset;
    RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    if (fresh)
        QVERIFY(QFile::remove(pages[0]));
    const int status = BatchKilledAtRename(pages, 3);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the batch was to die by SIGKILL");
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    if (finish)
        QVERIFY(QFile::remove(JournalName(journal, dir.path(), QFileInfo(pages[0]).fileName(), 7)));
    const QString page = finish ? pages[2] : pages[at - 1];
    // A page the batch made has no backup: its put-back removes it.
    const QString source = fresh ? QString() : JournalName(journal, dir.path(), QFileInfo(page).fileName(), finish ? 2 : 7);
    const QString changed = what == QLatin1String("page") ? page : source;
    QVERIFY(QFileInfo::exists(changed));
    const QByteArray written = ReadFile(changed) + " and written at that moment";
    int renames = 0;
    StagedFile::setObserver([&](StagedFile::Event event, int, const QString& name) {
        if (event == StagedFile::Event::Renaming && ++renames == at && name == page)
            static_cast<void>(WriteFile(changed, written));
    });

    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QCOMPARE(renames, at);
    QCOMPARE(ReadFile(changed), written);
    QVERIFY2(fresh || QFileInfo::exists(source), "the file that was to be renamed went");
    QCOMPARE(found.putBack, pages.mid(0, at - 1));
    QVERIFY(found.finished.isEmpty());
    QCOMPARE(found.mixed, pages.mid(at - 1));
    for (const QString& p : pages)
        QVERIFY2(found.message.count(p) == 1, qPrintable(found.message));
    QCOMPARE(TheJournal(dir.path()), journal);
    // The next open finds the batch mixed still: a page this put-back already took back holds
    // what it held, and is said so, not as one whose old contents are lost.
    const QString next = RecoverStoppedBatches(dir.path()).message;
    for (const QString& p : pages.mid(0, at - 1))
        QVERIFY2(next.split(QLatin1Char('\n')).contains(p + QStringLiteral(": 저장하기 전의 내용 그대로입니다.")), qPrintable(next));
    QVERIFY2(finish || !next.contains(QStringLiteral("따로 둔 백업")), qPrintable(next));
}

void TestStagedFile::journalGoesOnlyWhileItsNameIsThatFile_data()
{
    QTest::addColumn<bool>("putBack");     // else the batch's own journal, once it is stored
    QTest::addColumn<bool>("secondName");  // the journal has a second name in another folder
    QTest::newRow("the batch's own, once it is stored") << false << false;
    QTest::newRow("a put-back's, once the batch is put back") << true << false;
    QTest::newRow("a put-back's, the journal linked elsewhere") << true << true;
}

// While a batch renames (or a put-back of a stopped one does), another file takes the
// journal's name. When the batch is whole its journal goes only while the name is still that
// journal: the other file stays, also when the journal lives on under a second name (a
// hard-link snapshot's).
void TestStagedFile::journalGoesOnlyWhileItsNameIsThatFile()
{
    QFETCH(bool, putBack);
    QFETCH(bool, secondName);
    ObserverReset reset;
    PromptReset promptReset;
    RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    QStringList pages;
    if (putBack)
        QVERIFY(ThreePagesStoppedAtTheThirdRename(dir.path(), pages));
    else
        QVERIFY(!(pages = OldPages(dir.path())).isEmpty());
    const QByteArray other = "another file of that name";
    QString journal;
    StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
        if (event != StagedFile::Event::Renaming || !journal.isEmpty())
            return;
        journal = TheJournal(dir.path());
        const QString beside = dir.filePath(QStringLiteral("beside"));
        if (secondName && !journal.isEmpty())
            static_cast<void>(::link(QFile::encodeName(journal).constData(),
                                     QFile::encodeName(elsewhere.filePath(QStringLiteral("journal"))).constData()));
        if (!journal.isEmpty() && WriteFile(beside, other))
            static_cast<void>(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(journal).constData()));
    });
    if (putBack) {
        QCOMPARE(RecoverStoppedBatches(dir.path()).putBack, pages.mid(0, 2));
        QVERIFY(HoldTheOldRun(pages));
    } else {
        std::vector<std::unique_ptr<StagedFile>> files;
        std::vector<StagedFile*> batch;
        for (const QString& page : pages) {
            files.push_back(std::make_unique<StagedFile>());
            QVERIFY(files.back()->open(page) && files.back()->device()->write("new") == 3 && files.back()->close());
            batch.push_back(files.back().get());
        }
        QVERIFY(CommitStagedFiles(batch).ok);
        for (const QString& page : pages)
            QCOMPARE(ReadFile(page), QByteArray("new"));
    }
    QVERIFY(!journal.isEmpty());
    QCOMPARE(ReadFile(journal), other);
    QCOMPARE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("journal"))), secondName);
}

void TestStagedFile::finishedSaveIsNotPutBackByAnOpenAtTheSameMoment_data()
{
    QTest::addColumn<bool>("secondName");  // the journal has a second name in another folder
    QTest::newRow("the journal's one name") << false;
    // A hard-link snapshot of the folder taken meanwhile: the journal's file lives on.
    QTest::newRow("the journal linked elsewhere") << true;
}

// Run X stores three pages as one batch; run Y opens the folder at the same moment. Y reads
// X's journal while X is before its last rename, and takes the journal's lock only once X has
// stored every page and removed its journal (but not yet its backups). The batch is whole:
// Y obeys nothing, and every page keeps what X stored.
void TestStagedFile::finishedSaveIsNotPutBackByAnOpenAtTheSameMoment()
{
    QFETCH(bool, secondName);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QStringList pages = OldPages(dir.path());
    QVERIFY(!pages.isEmpty());
    PausedBatch x(pages, StagedFile::Event::Renaming, 3, 0, StagedFile::Event::JournalRemoved, 1);
    QVERIFY(x.waitForPause());
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    if (secondName)
        QVERIFY(::link(QFile::encodeName(journal).constData(),
                       QFile::encodeName(elsewhere.filePath(QStringLiteral("journal"))).constData()) == 0);
    const QString journalName = QFileInfo(journal).fileName();
    bool xRemovedItsJournal = false;
    const int y = WithEveryLockHeld(
        [&] {
            RecordingPrompt::Install();
            const BatchRecovery r = RecoverStoppedBatches(dir.path());
            ::_exit(r.putBack.isEmpty() && r.finished.isEmpty() && r.mixed.isEmpty() && r.message.isEmpty() ? 0 : 6);
        },
        [&](const QString& locked) {
            if (!xRemovedItsJournal && QFileInfo(locked).fileName() == journalName)
                xRemovedItsJournal = x.goOnToPause();
        });
    const bool sawTheJournalsLock = xRemovedItsJournal;
    if (!sawTheJournalsLock)
        static_cast<void>(x.goOnToPause());  // past its 1st pause, so that goOn() ends it
    const int status = x.goOn();
    if (y == -2)
        QSKIP("the kernel refuses seccomp user notifications here");
    QVERIFY(sawTheJournalsLock);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY2(WIFEXITED(y) && WEXITSTATUS(y) == 0, "the open at the same moment took the finished batch");
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), QFileInfo(page).fileName().toUtf8() + " new");
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx"),
                                               QStringLiteral("P1_853.xlsx")}));
}

// A user's batch stopped at its 3rd rename in her folder; root (a run through sudo keeping her
// HOME) opens the project and can read her journal. Root obeys nothing but says, before it
// reads the pages, that another account's save stopped there, naming the journal and the
// pages; its save removes none of her hidden files. Her next open finds the pages neither
// hers new nor as they were (root saved them since): mixed, every file of the batch kept.
void TestStagedFile::stoppedBatchOfAnotherAccountIsSaidAndKept()
{
    if (::geteuid() != 0)
        QSKIP("needs root: a batch of another account's, opened by root");
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
    const QStringList pages = BusPages(dir.path()).mid(0, 3);
    QCOMPARE(AsAnotherUser([&] {
                 QStringList hers;
                 return ThreePagesStoppedAtTheThirdRename(dir.path(), hers) && hers == pages ? 0 : 1;
             }),
             0);
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    const QStringList hidden = StagedEntries(dir.path());
    QCOMPARE(hidden.size(), 4);  // three backups, the 3rd page's copy
    const QMap<QString, QByteArray> stopped = FolderSnapshot(dir.path());

    const BatchRecovery found = PutBackStoppedBatches(dir.path());
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty() && found.mixed.isEmpty());
    QCOMPARE(ChangedEntries(stopped, FolderSnapshot(dir.path())), QStringList());
    QCOMPARE(prompt->messages.size(), 1);
    const QString said = prompt->messages[0];
    QVERIFY2(said.contains(journal) && said.contains(QStringLiteral("다른 계정")), qPrintable(said));
    for (const QString& page : pages)
        QVERIFY2(said.contains(page), qPrintable(said));

    // Root's save of the three pages, as one batch.
    std::vector<std::unique_ptr<StagedFile>> files;
    std::vector<StagedFile*> batch;
    for (const QString& page : pages) {
        files.push_back(std::make_unique<StagedFile>());
        QVERIFY(files.back()->open(page) && files.back()->device()->write("root's") == 6 && files.back()->close());
        batch.push_back(files.back().get());
    }
    QVERIFY(CommitStagedFiles(batch).ok);
    QCOMPARE(StagedEntries(dir.path()), hidden);

    const int hers = AsAnotherUser([&] {
        RecordingPrompt* p = RecordingPrompt::Install();
        const BatchRecovery r = PutBackStoppedBatches(dir.path());
        if (r.mixed != pages || !r.putBack.isEmpty() || !r.finished.isEmpty())
            return 1;
        if (p->messages.size() != 1 || !p->messages[0].contains(QStringLiteral("섞여 있을 수 있습니다")) ||
            !p->messages[0].contains(journal))
            return 2;
        return StageAndCommit(dir.filePath(QStringLiteral("hers.txt")), "hers") ? 0 : 3;
    });
    QCOMPARE(hers, 0);
    QCOMPARE(StagedEntries(dir.path()), hidden);
    QCOMPARE(TheJournal(dir.path()), journal);
    for (const QString& page : pages)
        QCOMPARE(ReadFile(page), QByteArray("root's"));
}

void TestStagedFile::onlyAStoppedSaveOfAnotherAccountIsSaid_data()
{
    QTest::addColumn<QString>("left");  // what she has under a journal's name
    QTest::newRow("her batch, live between its renames") << QStringLiteral("live");
    // Her private file of a journal's head and one target line, and no more: no journal.
    QTest::newRow("a file of hers of a journal's head and one target") << QStringLiteral("head");
    QTest::newRow("her stopped batch's journal, cut short") << QStringLiteral("cut");
    QTest::newRow("her stopped batch's journal, its end line gone") << QStringLiteral("no end");
    QTest::newRow("her stopped batch's journal, a hidden file it names not hers") << QStringLiteral("not hers");
    // Whole and hers, but none of its hidden files is left: nothing of hers to put back.
    QTest::newRow("her stopped batch's journal, every hidden file it names gone") << QStringLiteral("none left");
}

// Root (a run through sudo keeping her HOME) opens a folder of hers in which a journal's name
// holds no stopped save of hers: root says nothing of another account's stopped save and
// changes nothing.
void TestStagedFile::onlyAStoppedSaveOfAnotherAccountIsSaid()
{
    QFETCH(QString, left);
    if (::geteuid() != 0)
        QSKIP("needs root: a file of another account's, opened by root");
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
    const QStringList pages = BusPages(dir.path()).mid(0, 3);
    QCOMPARE(AsAnotherUser([&] { return OldPages(dir.path()) == pages ? 0 : 1; }), 0);
    std::unique_ptr<PausedBatch> live;
    if (left == QLatin1String("live")) {
        live = std::make_unique<PausedBatch>(pages, StagedFile::Event::Renaming, 2, 0, StagedFile::Event::Created, 0, true);
        QVERIFY(live->waitForPause());
    } else if (left == QLatin1String("head")) {
        const QString named = dir.filePath(QStringLiteral(".~sevrin-batch-00000000000000d2"));
        QCOMPARE(AsAnotherUser([&] {
                     return WriteFile(named, "sevrin batch 3\nT P.pro\n") &&
                                    ::chmod(QFile::encodeName(named).constData(), 0600) == 0
                                ? 0
                                : 1;
                 }),
                 0);
    } else {
        QCOMPARE(AsAnotherUser([&] {
                     const int status = BatchKilledAtRename(pages, 3);
                     return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1;
                 }),
                 0);
        const QString journal = TheJournal(dir.path());
        QVERIFY(!journal.isEmpty());
        if (left == QLatin1String("cut")) {
            const QByteArray text = ReadFile(journal);
            QVERIFY(WriteFile(journal, text.left(text.indexOf("\nT ") + 10)));
        } else if (left == QLatin1String("no end")) {
            const QByteArray text = ReadFile(journal);
            QVERIFY(text.endsWith("end\n"));
            QVERIFY(WriteFile(journal, text.chopped(4)));
        } else if (left == QLatin1String("none left")) {
            for (const QString& page : pages)
                for (const int at : {2, 7}) {
                    const QString hidden = JournalName(journal, dir.path(), QFileInfo(page).fileName(), at);
                    QVERIFY(!QFileInfo::exists(hidden) || QFile::remove(hidden));
                }
            QCOMPARE(StagedEntries(dir.path()), QStringList());
        } else {
            const QString backup = JournalName(journal, dir.path(), QFileInfo(pages[0]).fileName(), 7);
            QVERIFY(::chown(QFile::encodeName(backup).constData(), 0, 0) == 0);
        }
    }
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    const BatchRecovery found = PutBackStoppedBatches(dir.path());
    QCOMPARE(ChangedEntries(before, FolderSnapshot(dir.path())), QStringList());
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty() && found.mixed.isEmpty());
    QVERIFY2(prompt->messages.isEmpty(), qPrintable(prompt->messages.join(QLatin1Char('\n'))));
    if (live) {
        const int status = live->goOn();
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (const QString& page : pages)
            QCOMPARE(ReadFile(page), QFileInfo(page).fileName().toUtf8() + " new");
    }
}

// A put-back under way (its journal locked by the run putting it back) while another run of
// this user's saves into the folder: that save's clean-up takes none of the batch's hidden
// files, though their writer is gone and nobody else holds them, and the put-back ends whole.
void TestStagedFile::putBackUnderWayKeepsItsFilesFromAnotherSave()
{
    ObserverReset reset;
    PromptReset promptReset;
    RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(dir.path(), pages));
    const QStringList hidden = StagedEntries(dir.path());
    QCOMPARE(hidden.size(), 4);  // three backups, the 3rd page's copy
    bool saved = false;
    QStringList atTheRename;
    StagedFile::setObserver([&](StagedFile::Event event, int, const QString&) {
        if (event != StagedFile::Event::Renaming || saved)
            return;
        saved = true;
        // The other run's save, with a listing and a journal lock of its own.
        if (StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"))
            atTheRename = StagedEntries(dir.path());
    });

    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QCOMPARE(atTheRename, hidden);
    QCOMPARE(found.putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

void TestStagedFile::stateJournalOfNoKnownFolderKeepsEveryLeftover_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("name");  // each its own: a run says a message it said before once
    QTest::newRow("over the size a journal can have") << "sevrin batch 2\n" + QByteArray((1 << 20) + 1, 'x')
                                                      << QStringLiteral("batch-00000000000000e2");
    QTest::newRow("its folder line damaged") << QByteArray("sevrin batch 2\nF x\nend\n")
                                             << QStringLiteral("batch-00000000000000e3");
    // The project folder's earlier form names no folder.
    QTest::newRow("of the project folder's earlier form") << QByteArray("sevrin batch 1\nend\n")
                                                          << QStringLiteral("batch-00000000000000e4");
}

// A journal in this user's state folder that cannot say which folder it belongs to (it cannot
// be read whole, its folder line is damaged, or it is of a form that names none) may name any
// folder's copies and backups: it is said, and a save removes no leftover while it is there.
void TestStagedFile::stateJournalOfNoKnownFolderKeepsEveryLeftover()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, name);
    JournalsReset journalsReset;
    PromptReset promptReset;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString leftover = dir.filePath(QStringLiteral(".~sevrin-00000000000000e1"));
    QVERIFY(WriteFile(leftover, "a backup, perhaps"));
    const QString journal = BatchJournalFolder() + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(BatchJournalFolder()));
    QVERIFY(WriteFile(journal, text));
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), 0600) == 0);

    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    QVERIFY2(QFileInfo::exists(leftover), "a leftover went while a journal that may name it could not be read");
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(journal), qPrintable(prompt->messages[0]));
}

QTEST_GUILESS_MAIN(TestStagedFile)
#include "tst_stagedfile.moc"
