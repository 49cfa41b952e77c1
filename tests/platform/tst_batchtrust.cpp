// Which journals of a stopped batch the put-back obeys, and what it says of those it does not:
// a journal is obeyed only under its own name, as this user's private regular file, in the
// form its place was written in; the state folder of the build before only when it is this
// user's, no link and writable by nobody else. What is not obeyed keeps every file it may
// name, and is said truly. Also the clean-up's own checks: a leftover is removed only while
// its name is still that file, the open's listing serves one clean-up, a backup that is a
// copy is never taken by another save's sweep, and a batch journals where /proc is missing.
#include "common/recordingprompt.h"
#include "common/stoppedbatch.h"
#include "common/testsupport.h"
#include "platform/journaltrust.h"
#include "platform/stagedfile.h"
#include "platform/stoppedsaves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QByteArray Old(const QString& page)
{
    return QFile::encodeName(QFileInfo(page).fileName()) + " old";
}

QByteArray New(const QString& page)
{
    return QFile::encodeName(QFileInfo(page).fileName()) + " new";
}

QByteArray Number(quint64 n)
{
    return QByteArray::number(n);
}

// A batch of three pages that the build before stopped at its 3rd rename, its journal in that
// build's state-folder form (the folder `dir` by device and inode; copies and backups by
// inode, size and time) written privately to `journalPath`: P1_851 and P1_852 hold their new
// copies; P1_853's copy and the three backups are hidden files of `dir`. The pages, or none
// when the batch could not be made.
QStringList BuildBeforesBatch(const QString& dir, const QString& journalPath)
{
    struct stat folder;
    if (::stat(QFile::encodeName(dir).constData(), &folder) != 0)
        return {};
    const QStringList pages = BusPages(dir).mid(0, 3);
    QByteArray journal = "sevrin batch 2\nF " + Number(folder.st_dev) + ' ' + Number(folder.st_ino) + " -\n";
    auto id = [](const struct stat& st) {
        return Number(st.st_dev) + ' ' + Number(st.st_ino) + ' ' + QByteArray::number(qint64(st.st_size)) + ' ' +
               QByteArray::number(qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    };
    QStringList renames;  // staged copy, target
    for (int i = 0; i < pages.size(); ++i) {
        const QString staged = dir + QStringLiteral("/.~sevrin-00000000000000a%1").arg(i);
        const QString backup = dir + QStringLiteral("/.~sevrin-00000000000000b%1").arg(i);
        struct stat s, b;
        if (!WriteFile(pages[i], Old(pages[i])) || !WriteFile(staged, New(pages[i])) ||
            ::link(QFile::encodeName(pages[i]).constData(), QFile::encodeName(backup).constData()) != 0 ||
            ::stat(QFile::encodeName(staged).constData(), &s) != 0 || ::stat(QFile::encodeName(backup).constData(), &b) != 0)
            return {};
        journal += "T " + QFile::encodeName(QFileInfo(pages[i]).fileName()) + ' ' + QFile::encodeName(QFileInfo(staged).fileName()) +
                   ' ' + id(s) + ' ' + QFile::encodeName(QFileInfo(backup).fileName()) + ' ' + id(b) + " 1\n";
        if (i < 2)
            renames << staged << pages[i];
    }
    if (!QDir().mkpath(QFileInfo(journalPath).absolutePath()) || !WriteFile(journalPath, journal + "end\n") ||
        ::chmod(QFile::encodeName(journalPath).constData(), 0600) != 0)
        return {};
    for (int i = 0; i < renames.size(); i += 2)
        if (::rename(QFile::encodeName(renames[i]).constData(), QFile::encodeName(renames[i + 1]).constData()) != 0)
            return {};
    return pages;
}

// The journal text `text` (of the state folder's form) made as `form` says.
QByteArray JournalInForm(const QByteArray& text, const QString& form)
{
    QList<QByteArray> lines = text.split('\n');
    if (form == QLatin1String("folder line")) {
        lines[1] = "F x";
    } else if (form == QLatin1String("cut")) {
        lines[2] = lines[2].split(' ').mid(0, 7).join(' ');  // up to the copy's time
    } else if (form == QLatin1String("earlier")) {
        // Copies and backups by inode alone, and no folder line.
        lines[0] = "sevrin batch 1";
        lines.removeAt(1);
        for (QByteArray& line : lines) {
            QList<QByteArray> f = line.split(' ');
            if (f.size() == 13)
                line = (f.mid(0, 5) + f.mid(7, 3) + f.mid(12)).join(' ');
        }
    }
    return lines.join('\n');
}

struct Resets
{
    ~Resets()
    {
        Prompt::SetHandler(nullptr);
        StagedFile::setObserver({});
        StagedFile::setUnnamedAllowed(true);
    }
};

// A project folder and a state home of the test's own (XDG_STATE_HOME), so that no journal of
// one test reaches another.
struct Homes
{
    Homes() : state("XDG_STATE_HOME", QFile::encodeName(base.filePath(QStringLiteral("state"))))
    {
        ok = base.isValid() && QDir().mkpath(project()) && QDir().mkpath(base.filePath(QStringLiteral("state")));
    }
    QString project() const { return base.filePath(QStringLiteral("P")); }
    QTemporaryDir base;
    EnvFor state;
    bool ok = false;
};

}  // namespace

class TestBatchTrust : public QObject
{
    Q_OBJECT

private slots:
    void ownStateJournalOpenToOthersKeepsItsBatch_data();
    void ownStateJournalOpenToOthersKeepsItsBatch();
    void untrustedStateFolderKeepsEveryLeftover_data();
    void untrustedStateFolderKeepsEveryLeftover();
    void untrustedStateFolderWithoutJournalsHoldsNothing();
    void stateJournalOfAnotherFolderTakesNothing_data();
    void stateJournalOfAnotherFolderTakesNothing();
    void stateFolderIsFoundWhereTheEnvironmentSays_data();
    void stateFolderIsFoundWhereTheEnvironmentSays();
    void journalIsObeyedOnlyUnderItsOwnName();
    void stateFormInAProjectFolderIsNotObeyed();
    void ownJournalThatCannotBeReadKeepsItsBatch();
    void leftoverWhoseNameIsTakenMeanwhileStays();
    void openListingServesOneCleanUp();
    void copiedBackupIsNeverTakenByAnotherSweep();
    void batchIsJournaledAndPutBackWithoutProc();

private:
    static void UntrustedStateFolderCase(const QString& how, const QString& why);
};

void TestBatchTrust::ownStateJournalOpenToOthersKeepsItsBatch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("form");  // how the journal's text differs from what was written
    QTest::addColumn<bool>("anyFile");  // it may name any hidden file of the folder
    QTest::addColumn<bool>("ofThisFolder");  // it names this folder: its pages are said
    QTest::addColumn<bool>("whole");  // made private, it puts the batch back
    QTest::newRow("everyone may read it (0644)") << 0644 << QString() << false << true << true;
    QTest::newRow("the group may read it (0640)") << 0640 << QString() << false << true << true;
    QTest::newRow("others may write it (0602)") << 0602 << QString() << false << true << true;
    QTest::newRow("the group may write it (0620)") << 0620 << QString() << false << true << true;
    QTest::newRow("everyone may read it, its folder line damaged") << 0644 << QStringLiteral("folder line") << true << false
                                                                    << false;
    QTest::newRow("everyone may read it, a line cut short") << 0644 << QStringLiteral("cut") << true << true << false;
    // The project folder's earlier form names no folder: it may be any folder's.
    QTest::newRow("everyone may read it, of the project folder's earlier form") << 0644 << QStringLiteral("earlier")
                                                                               << true << false << false;
}

// A journal the build before left in this user's state folder, this user's but open to others
// (its mode changed since): it is not obeyed, every open says so truly (this account's, open
// to others; not another account's), names the pages that may hold two runs, and every copy
// and backup it names stays through saves into the folder; one that may name any hidden file
// of the folder (it cannot say which folder it names, or a line of it is cut short) keeps
// every one. What it advises removes nothing that could still be put back: never the journal,
// and, where the journal is whole, making it private again, which puts its batch back.
void TestBatchTrust::ownStateJournalOpenToOthersKeepsItsBatch()
{
    QFETCH(int, mode);
    QFETCH(QString, form);
    QFETCH(bool, anyFile);
    QFETCH(bool, ofThisFolder);
    QFETCH(bool, whole);
    Resets resets;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    Homes homes;
    QVERIFY(homes.ok);
    const QString dir = homes.project();
    const QString journal = BatchJournalFolder() + QStringLiteral("/batch-00000000000000c1");
    const QStringList pages = BuildBeforesBatch(dir, journal);
    QVERIFY(!pages.isEmpty());
    const QByteArray written = ReadFile(journal);
    QVERIFY(WriteFile(journal, JournalInForm(written, form)));
    QVERIFY(::chmod(QFile::encodeName(BatchJournalFolder()).constData(), 0700) == 0);
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), mode_t(mode)) == 0);
    // A stopped save's copy that the journal does not name.
    const QString leftover = QStringLiteral(".~sevrin-00000000000000f9");
    QVERIFY(WriteFile(dir + QLatin1Char('/') + leftover, "left by a killed save"));
    const QMap<QString, QByteArray> before = FolderSnapshot(dir);

    for (int open = 0; open < 2; ++open) {
        const BatchRecovery found = PutBackStoppedBatches(dir);
        QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
        QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    }
    QCOMPARE(prompt->messages.size(), 2);
    for (const QString& said : prompt->messages) {
        QVERIFY2(said.contains(journal) && said.contains(QStringLiteral("이 계정의 것이지만 다른 계정에도 권한이 열려 있어")) &&
                     !said.contains(QStringLiteral("다른 계정의 파일")),
                 qPrintable(said));
        const QStringList lines = said.split(QLatin1Char('\n'));
        for (const QString& page : pages)
            QVERIFY2(lines.contains(page) == ofThisFolder, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("기록을 지우면")) && said.contains(QStringLiteral("기록을 지우지 마십시오")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("(chmod 600 ") + journal + QLatin1Char(')')) == whole, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("고쳐 쓸 수 있었으니")) == ((mode & 022) != 0), qPrintable(said));
    }
    QMap<QString, QByteArray> after = FolderSnapshot(dir);
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), anyFile ? QStringList() : QStringList{leftover});
    QCOMPARE(ReadFile(journal), JournalInForm(written, form));

    QVERIFY(WriteFile(journal, written));
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), 0600) == 0);
    QCOMPARE(RecoverStoppedBatches(dir).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
    QVERIFY(!QFileInfo::exists(journal));
}

void TestBatchTrust::untrustedStateFolderKeepsEveryLeftover_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("why");  // what the message says of the folder
    QTest::newRow("made a link") << QStringLiteral("link") << QStringLiteral("링크여서");
    // Its journals cannot be listed: any may be there.
    QTest::newRow("made a link to itself") << QStringLiteral("loop") << QStringLiteral("링크여서");
    QTest::newRow("made a link to a folder it cannot read") << QStringLiteral("link 000") << QStringLiteral("링크여서");
    QTest::newRow("made writable by the group (0770)") << QStringLiteral("0770")
                                                       << QStringLiteral("다른 계정도 쓸 수 있어서");
    QTest::newRow("made writable by everyone (0703)") << QStringLiteral("0703")
                                                      << QStringLiteral("다른 계정도 쓸 수 있어서");
    QTest::newRow("given to another account") << QStringLiteral("chown") << QStringLiteral("이 계정의 것이 아니어서");
}

// The state folder of the build before, holding the journal of a batch stopped in the project
// folder, is made a link to a folder of the same content, or writable by others, or another
// account's, after the stop: its journals are not followed, every open says so naming the
// folder and why, and nothing of the project folder goes through saves, as the journals there
// may name any of it. The folder made right again, the batch is put back.
void TestBatchTrust::untrustedStateFolderKeepsEveryLeftover()
{
    QFETCH(QString, how);
    QFETCH(QString, why);
    if (how == QLatin1String("chown") && ::geteuid() != 0)
        QSKIP("needs root: giving a folder to another account");
    if (how == QLatin1String("link 000") && ::geteuid() == 0) {
        // Root reads a folder of mode 000: the case is run as an account of its own.
        QTemporaryDir own;
        QVERIFY(own.isValid());
        QVERIFY(::chown(QFile::encodeName(own.path()).constData(), 65534, 65534) == 0);
        QCOMPARE(AsAnotherUser([&] {
                     qputenv("TMPDIR", QFile::encodeName(own.path()));
                     UntrustedStateFolderCase(how, why);
                     return QTest::currentTestFailed() ? 1 : 0;
                 }),
                 0);
        return;
    }
    UntrustedStateFolderCase(how, why);
}

void TestBatchTrust::UntrustedStateFolderCase(const QString& how, const QString& why)
{
    QVERIFY(how != QLatin1String("link 000") || ::geteuid() != 0);
    Resets resets;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    Homes homes;
    QVERIFY(homes.ok);
    const QString dir = homes.project();
    const QString stateFolder = BatchJournalFolder();
    const QString moved = homes.base.filePath(QStringLiteral("moved"));
    const QStringList pages = BuildBeforesBatch(dir, stateFolder + QStringLiteral("/batch-00000000000000c2"));
    QVERIFY(!pages.isEmpty());
    const QByteArray folder = QFile::encodeName(stateFolder);
    QVERIFY(::chmod(folder.constData(), 0700) == 0);
    if (how.startsWith(QLatin1String("link")) || how == QLatin1String("loop")) {
        QVERIFY(::rename(folder.constData(), QFile::encodeName(moved).constData()) == 0);
        QVERIFY(::symlink(how == QLatin1String("loop") ? folder.constData() : QFile::encodeName(moved).constData(),
                          folder.constData()) == 0);
        if (how == QLatin1String("link 000"))
            QVERIFY(::chmod(QFile::encodeName(moved).constData(), 0) == 0);
    } else if (how == QLatin1String("chown")) {
        QVERIFY(::chown(folder.constData(), 65534, 65534) == 0);
    } else {
        QVERIFY(::chmod(folder.constData(), mode_t(how.toInt(nullptr, 8))) == 0);
    }
    const QMap<QString, QByteArray> before = FolderSnapshot(dir);

    for (int open = 0; open < 2; ++open) {
        const BatchRecovery found = PutBackStoppedBatches(dir);
        QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
        QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    }
    QCOMPARE(prompt->messages.size(), 2);
    for (const QString& said : prompt->messages)
        QVERIFY2(said.contains(QStringLiteral("저장 기록 폴더 ") + stateFolder + QStringLiteral("은(는) ") + why) &&
                     said.contains(QStringLiteral("지우지 않고 둡니다")),
                 qPrintable(said));
    QMap<QString, QByteArray> after = FolderSnapshot(dir);
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());

    if (how.startsWith(QLatin1String("link")) || how == QLatin1String("loop")) {
        QVERIFY(::unlink(folder.constData()) == 0);
        // (A folder is moved only by one who may write it.)
        QVERIFY(::chmod(QFile::encodeName(moved).constData(), 0700) == 0);
        QVERIFY(::rename(QFile::encodeName(moved).constData(), folder.constData()) == 0);
    }
    QVERIFY(::chown(folder.constData(), ::geteuid(), ::getegid()) == 0 && ::chmod(folder.constData(), 0700) == 0);
    QCOMPARE(RecoverStoppedBatches(dir).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

// A state folder that is a link (a moved home's, say) but holds no journal names nothing: it is
// not said, and a save removes a stopped save's leftover as everywhere.
void TestBatchTrust::untrustedStateFolderWithoutJournalsHoldsNothing()
{
    Resets resets;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    Homes homes;
    QVERIFY(homes.ok);
    const QString moved = homes.base.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().mkpath(moved) && QDir().mkpath(QFileInfo(BatchJournalFolder()).absolutePath()));
    QVERIFY(WriteFile(moved + QStringLiteral("/notes.txt"), "no journal"));
    QVERIFY(::symlink(QFile::encodeName(moved).constData(), QFile::encodeName(BatchJournalFolder()).constData()) == 0);
    const QString leftover = homes.project() + QStringLiteral("/.~sevrin-00000000000000f3");
    QVERIFY(WriteFile(leftover, "left by a killed save"));

    QVERIFY(PutBackStoppedBatches(homes.project()).message.isEmpty());
    QVERIFY(StageAndCommit(homes.project() + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QVERIFY2(prompt->messages.isEmpty(), qPrintable(prompt->messages.join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo::exists(leftover));
}

void TestBatchTrust::stateJournalOfAnotherFolderTakesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    // Not obeyed in its own folder either; in another it is none of that folder's concern.
    QTest::newRow("everyone may read it (0644)") << 0644;
}

// A journal of the state folder names the folder it belongs to. Another folder with pages of
// the same names (a hard-link snapshot of it, whose files are the batch's own by inode) is
// opened and saved into first: none of its pages changes, nothing is said and the journal
// stays, so that the batch's own folder is put back at its open.
void TestBatchTrust::stateJournalOfAnotherFolderTakesNothing()
{
    QFETCH(int, mode);
    Resets resets;
    RecordingPrompt::Install();
    Homes homes;
    QVERIFY(homes.ok);
    const QString dir = homes.project();
    const QString journal = BatchJournalFolder() + QStringLiteral("/batch-00000000000000c3");
    const QStringList pages = BuildBeforesBatch(dir, journal);
    QVERIFY(!pages.isEmpty());
    QVERIFY(::chmod(QFile::encodeName(BatchJournalFolder()).constData(), 0700) == 0);
    QVERIFY(::chmod(QFile::encodeName(journal).constData(), mode_t(mode)) == 0);
    const QString other = homes.base.filePath(QStringLiteral("snapshot"));
    QVERIFY(QDir().mkpath(other));
    for (const QString& name : Entries(dir))
        QVERIFY(::link(QFile::encodeName(dir + QLatin1Char('/') + name).constData(),
                       QFile::encodeName(other + QLatin1Char('/') + name).constData()) == 0);
    const QMap<QString, QByteArray> otherBefore = FolderSnapshot(other);

    const BatchRecovery inOther = PutBackStoppedBatches(other);
    QVERIFY(StageAndCommit(other + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QVERIFY(inOther.putBack.isEmpty() && inOther.finished.isEmpty() && inOther.message.isEmpty());
    // The snapshot's hidden names are leftovers there (no journal names them), and go.
    for (const QString& page : BusPages(other).mid(0, 3))
        QCOMPARE(ReadFile(page), otherBefore.value(QFileInfo(page).fileName()));
    QVERIFY(QFileInfo::exists(journal));

    QVERIFY(::chmod(QFile::encodeName(journal).constData(), 0600) == 0);
    QCOMPARE(RecoverStoppedBatches(dir).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
    QVERIFY(!QFileInfo::exists(journal));
}

void TestBatchTrust::stateFolderIsFoundWhereTheEnvironmentSays_data()
{
    // XDG_STATE_HOME as set (`-`: unset), and where the journal is, below the test's folder;
    // HOME is "home" there.
    QTest::addColumn<QByteArray>("xdg");
    QTest::addColumn<QString>("journalFolder");
    QTest::newRow("XDG_STATE_HOME set") << QByteArray("xdg") << QStringLiteral("xdg/sevrin/batches");
    // The XDG base directory rules: a relative path is to be ignored.
    QTest::newRow("XDG_STATE_HOME relative: HOME's") << QByteArray("relative/xdg")
                                                     << QStringLiteral("home/.local/state/sevrin/batches");
    QTest::newRow("XDG_STATE_HOME unset: HOME's") << QByteArray("-") << QStringLiteral("home/.local/state/sevrin/batches");
}

// The state folder of the build before is where XDG_STATE_HOME says when it is an absolute
// path, else below HOME: a journal there puts its batch back.
void TestBatchTrust::stateFolderIsFoundWhereTheEnvironmentSays()
{
    QFETCH(QByteArray, xdg);
    QFETCH(QString, journalFolder);
    Resets resets;
    RecordingPrompt::Install();
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString dir = base.filePath(QStringLiteral("P"));
    QVERIFY(QDir().mkpath(dir));
    EnvFor home("HOME", QFile::encodeName(base.filePath(QStringLiteral("home"))));
    EnvFor state("XDG_STATE_HOME", xdg == "-" ? QByteArray()
                                   : xdg.startsWith("relative") ? xdg
                                                                : QFile::encodeName(base.filePath(QFile::decodeName(xdg))));
    const QString journal = base.filePath(journalFolder) + QStringLiteral("/batch-00000000000000c4");
    const QStringList pages = BuildBeforesBatch(dir, journal);
    QVERIFY(!pages.isEmpty());
    QVERIFY(::chmod(QFile::encodeName(base.filePath(journalFolder)).constData(), 0700) == 0);

    QCOMPARE(PutBackStoppedBatches(dir).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
    QVERIFY(!QFileInfo::exists(journal));
}

// A link under a journal's name to this user's own journal of a stopped batch (the journal
// moved aside to a name of no journal's form) is not obeyed: nothing of the folder changes.
// Under its own name again, the journal puts the batch back.
void TestBatchTrust::journalIsObeyedOnlyUnderItsOwnName()
{
    Resets resets;
    RecordingPrompt::Install();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList pages;
    QVERIFY(ThreePagesStoppedAtTheThirdRename(dir.path(), pages));
    const QString journal = TheJournal(dir.path());
    QVERIFY(!journal.isEmpty());
    const QString aside = dir.filePath(QStringLiteral("journal-aside"));
    QVERIFY(::rename(QFile::encodeName(journal).constData(), QFile::encodeName(aside).constData()) == 0);
    QVERIFY(::symlink("journal-aside", QFile::encodeName(journal).constData()) == 0);
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty() && found.mixed.isEmpty());
    QCOMPARE(ChangedEntries(before, FolderSnapshot(dir.path())), QStringList());

    QVERIFY(::unlink(QFile::encodeName(journal).constData()) == 0);
    QVERIFY(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(journal).constData()) == 0);
    QCOMPARE(RecoverStoppedBatches(dir.path()).putBack, pages.mid(0, 2));
    QVERIFY(HoldTheOldRun(pages));
}

// A journal of the state folder's form, naming this folder, found in the project folder: that
// form was never written there, so it is not obeyed; it is said, and it and every file it
// names stay through a save.
void TestBatchTrust::stateFormInAProjectFolderIsNotObeyed()
{
    Resets resets;
    RecordingPrompt* prompt = RecordingPrompt::Install();
    Homes homes;
    QVERIFY(homes.ok);
    const QString dir = homes.project();
    const QString journal = dir + QStringLiteral("/.~sevrin-batch-00000000000000c5");
    const QStringList pages = BuildBeforesBatch(dir, journal);
    QVERIFY(!pages.isEmpty());
    const QMap<QString, QByteArray> before = FolderSnapshot(dir);

    const BatchRecovery found = PutBackStoppedBatches(dir);
    QVERIFY(StageAndCommit(dir + QStringLiteral("/P1.pro"), "[Introduce]\n"));
    QVERIFY(found.putBack.isEmpty() && found.finished.isEmpty());
    QMap<QString, QByteArray> after = FolderSnapshot(dir);
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());
    QCOMPARE(prompt->messages.size(), 1);
    QVERIFY2(prompt->messages[0].contains(journal), qPrintable(prompt->messages[0]));
}

// A journal of this user's that this user cannot read (mode 000) may name any file of its
// folder: nothing is put back, it is said, and a save removes none of the batch's files. Run
// as an account other than root, which reads every file.
void TestBatchTrust::ownJournalThatCannotBeReadKeepsItsBatch()
{
    if (::geteuid() != 0)
        QSKIP("needs root: the test runs its batch as another account");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534) == 0);
    const int stopped = AsAnotherUser([&] {
        QStringList pages;
        if (!ThreePagesStoppedAtTheThirdRename(dir.path(), pages))
            return 1;
        const QString journal = TheJournal(dir.path());
        return !journal.isEmpty() && ::chmod(QFile::encodeName(journal).constData(), 0) == 0 ? 0 : 2;
    });
    QCOMPARE(stopped, 0);
    const QString journal = TheJournal(dir.path());
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());

    const int opened = AsAnotherUser([&] {
        RecordingPrompt* prompt = RecordingPrompt::Install();
        const BatchRecovery found = PutBackStoppedBatches(dir.path());
        if (!found.putBack.isEmpty() || !found.finished.isEmpty())
            return 1;
        if (!StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"))
            return 2;
        return prompt->messages.size() == 1 && prompt->messages[0].contains(journal) ? 0 : 3;
    });
    QCOMPARE(opened, 0);
    QMap<QString, QByteArray> after = FolderSnapshot(dir.path());
    after.remove(QStringLiteral("P1.pro"));
    QCOMPARE(ChangedEntries(before, after), QStringList());

    const QStringList pages = BusPages(dir.path()).mid(0, 3);
    const int putBack = AsAnotherUser([&] {
        if (::chmod(QFile::encodeName(journal).constData(), 0600) != 0)
            return 1;
        return RecoverStoppedBatches(dir.path()).putBack == pages.mid(0, 2) ? 0 : 2;
    });
    QCOMPARE(putBack, 0);
    QVERIFY(HoldTheOldRun(pages));
}

// A stopped save's copy is locked by the clean-up and about to go when its name is taken over
// by a live writer's file (which holds its lock): the clean-up removes nothing that is not the
// file it locked, and the live file stays.
void TestBatchTrust::leftoverWhoseNameIsTakenMeanwhileStays()
{
    Resets resets;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString leftover = dir.filePath(QStringLiteral(".~sevrin-00000000000000f1"));
    const QString aside = dir.filePath(QStringLiteral("left-over-aside"));
    QVERIFY(WriteFile(leftover, "left by a killed save"));
    int live = -1;
    StagedFile::setObserver([&](StagedFile::Event event, int, const QString& name) {
        if (event != StagedFile::Event::Removing || name != leftover || live >= 0)
            return;
        if (::rename(QFile::encodeName(leftover).constData(), QFile::encodeName(aside).constData()) != 0)
            return;
        live = ::open(QFile::encodeName(leftover).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (live >= 0 && (::flock(live, LOCK_EX) != 0 || ::write(live, "a live save's", 13) != 13)) {
            ::close(live);
            live = -2;
        }
    });
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    StagedFile::setObserver({});
    QVERIFY2(live >= 0, "the clean-up never came to the leftover");
    QCOMPARE(ReadFile(leftover), QByteArray("a live save's"));
    QCOMPARE(ReadFile(aside), QByteArray("left by a killed save"));
    ::close(live);
}

// An open lists the folder; the next save's clean-up works from that listing and no other (a
// run lists a crowded folder once), so that a leftover of the same form that appears in
// between is not among its names; a second save lists afresh and removes it.
void TestBatchTrust::openListingServesOneCleanUp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString leftover = dir.filePath(QStringLiteral(".~sevrin-00000000000000f2"));
    QVERIFY(RecoverStoppedBatches(dir.path()).message.isEmpty());
    QVERIFY(WriteFile(leftover, "left by a save killed after the open"));
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce]\n"));
    QVERIFY2(QFileInfo::exists(leftover), "the clean-up listed the folder again after the open");
    QVERIFY(StageAndCommit(dir.filePath(QStringLiteral("P1.pro")), "[Introduce] 2\n"));
    QVERIFY2(!QFileInfo::exists(leftover), "the second clean-up used the open's listing again");
}

// A batch backs up another account's page by a copy of its own (a second name of that page
// would be the other account's). Another save of this user's sweeps the folder while the copy
// is made, before its lock, and again once it is whole: the first sweep takes only a name the
// batch then gives up, and the second none; the batch, killed at its 2nd rename, is put back
// with that page's own contents.
void TestBatchTrust::copiedBackupIsNeverTakenByAnotherSweep()
{
    if (::geteuid() != 0)
        QSKIP("needs root: giving a page to another account");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In the child: its own copies of these, as the batch runs there.
    bool sweptAtCreation = false;
    int renames = 0;
    QStringList pages;
    const int status = BatchOverAnotherAccountsPage(
        dir.path(),
        [&](StagedFile::Event event, int, const QString& name) {
            if (event == StagedFile::Event::Created && !sweptAtCreation) {
                sweptAtCreation = true;
                if (RemoveLeftoverStagedFiles(dir.path()) != 1 || QFileInfo::exists(name))
                    ::_exit(4);  // the copy's first name was to go
            } else if (event == StagedFile::Event::BackedUp) {
                static_cast<void>(RemoveLeftoverStagedFiles(dir.path()));
            } else if (event == StagedFile::Event::Renaming && ++renames == 2) {
                if (!sweptAtCreation)
                    ::_exit(5);  // no copy was made for the other account's page
                ::raise(SIGKILL);
            }
        },
        pages);
    const QString& foreign = pages[0];
    const QString& own = pages[1];
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
             qPrintable(QStringLiteral("the batch was to die by SIGKILL; exit %1").arg(WEXITSTATUS(status))));
    QCOMPARE(ReadFile(foreign), QByteArray("851 after"));

    const BatchRecovery found = RecoverStoppedBatches(dir.path());
    QCOMPARE(found.putBack, QStringList{foreign});
    QCOMPARE(ReadFile(foreign), QByteArray("851 before"));
    QCOMPARE(ReadFile(own), QByteArray("852 before"));
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx")}));
}

// Where /proc cannot be read (unmounted in a mount namespace of a child's own), no file can be
// named after it is made without one: a batch writes its journal under a private name first,
// stores whole, and one killed at its 3rd rename is put back.
void TestBatchTrust::batchIsJournaledAndPutBackWithoutProc()
{
    if (::geteuid() != 0)
        QSKIP("needs root: unmounting /proc in a namespace of the test's own");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0 || ::access("/proc/self/fd", X_OK) == 0)
            ::_exit(10);
        const QStringList stored{dir.filePath(QStringLiteral("P1_854.xlsx")), dir.filePath(QStringLiteral("P1_855.xlsx"))};
        StagedFile a, b;
        if (!a.open(stored[0]) || a.device()->write("854") != 3 || !a.close() || !b.open(stored[1]) ||
            b.device()->write("855") != 3 || !b.close() || !CommitStagedFiles({&a, &b}).ok)
            ::_exit(1);
        if (ReadFile(stored[0]) != "854" || ReadFile(stored[1]) != "855")
            ::_exit(2);
        QStringList pages;
        if (!ThreePagesStoppedAtTheThirdRename(dir.path(), pages))
            ::_exit(3);
        if (RecoverStoppedBatches(dir.path()).putBack != pages.mid(0, 2) || !HoldTheOldRun(pages))
            ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        QSKIP("/proc cannot be unmounted here");
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(Entries(dir.path()), (QStringList{QStringLiteral("P1_851.xlsx"), QStringLiteral("P1_852.xlsx"),
                                               QStringLiteral("P1_853.xlsx"), QStringLiteral("P1_854.xlsx"),
                                               QStringLiteral("P1_855.xlsx")}));
}

QTEST_GUILESS_MAIN(TestBatchTrust)
#include "tst_batchtrust.moc"
