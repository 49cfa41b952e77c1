// The user's own motors in every motor lookup: preferred over the library's, edits on the
// screen and by other programs seen by the next lookup, and the library workbook read once per
// change of the file, not once per lookup or per user motor.
#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "common/recordingprompt.h"
#include "libraryfixture.h"
#include "library/core/libraryio.h"
#include "platform/xlsxbook.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Fields = std::array<QString, 19>;

// A user motor as the screen stores it; field 4 (efficiency) tells it from the library's
// motor of the same output and method, whose efficiency the fixture gives as 0.9.
Fields UserMotor(const QString& kw, const QString& method, const QString& eta)
{
    Fields f;
    f[0] = kw + method;
    f[1] = kw;
    f[2] = QStringLiteral("3");
    f[3] = QStringLiteral("0.38");
    f[4] = eta;
    f[5] = QStringLiteral("0.85");
    f[7] = method;
    return f;
}

// Counts the reads of the library workbook's user motor sheet while it lives.
class ReadCounter
{
public:
    ReadCounter()
    {
        libio::SetUserMotorReadObserver([this](const QString&) { ++m_reads; });
    }
    ~ReadCounter() { libio::SetUserMotorReadObserver({}); }
    int reads() const { return m_reads; }

private:
    int m_reads = 0;
};

}  // namespace

class TestUserMotorLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void screenEditsAreSeenAtOnce();
    void otherProgramsEditsAreSeen();
    void replacedLibraryFolderIsSeen();
    void indexAnswersAsTheRowByRowSearch();
    void workbookReadOncePerChange();
    void unreadableWorkbookTriedOncePerChange();

private:
    QString m_lib;
    std::unique_ptr<CSevrinApp> m_app;
    QTemporaryDir m_dir;
};

void TestUserMotorLookup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    RecordingPrompt::Install();
    m_lib = m_dir.filePath(QStringLiteral("lib.xlsx"));
}

void TestUserMotorLookup::init()
{
    // Each case starts from the library without user motors.
    QVERIFY(fixture::WriteLibrary(m_lib));
    libio::InvalidateUserMotorCache();
    m_app = std::make_unique<CSevrinApp>();
    m_app->ProjectPathTable.LibWorkbookPath = m_lib;
    m_app->LoadLibraryWorkbook();
    m_app->MotorControlCenterBlock.UserMotorCount = 0;
}

void TestUserMotorLookup::screenEditsAreSeenAtOnce()
{
    auto& block = m_app->MotorControlCenterBlock;
    Fields found;
    // The library's 7.5 kW DOL motor (fixture, MotorTable2 entry 0: eta 0.9 read as %.3f).
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.900"));

    // Added on the user-motor page: it takes the library motor's place in the next lookup.
    block.UserMotorRow = UserMotor("5.5", "Y-D", "0.81");
    QVERIFY(m_app->WriteUserLibraryRow(0));
    block.UserMotorRow = UserMotor("7.5", "DOL", "0.93");
    QVERIFY(m_app->WriteUserLibraryRow(1));
    block.UserMotorCount = 2;
    found.fill("caller");
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.93"));
    QCOMPARE(found[0], QString("caller"));

    // Changed: the new figures at once.
    block.UserMotorRow = UserMotor("7.5", "DOL", "0.94");
    QVERIFY(m_app->WriteUserLibraryRow(1));
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.94"));

    // Deleted: the library's motor again, and the motor below moves up into the count.
    QVERIFY(m_app->DeleteUserLibraryRow(1));
    block.UserMotorCount = 1;
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.900"));
    QVERIFY(m_app->FindMotorData(5.5, "Y-D", found));
    QCOMPARE(found[4], QString("0.81"));
    QVERIFY(m_app->DeleteUserLibraryRow(0));
    block.UserMotorCount = 0;
    QVERIFY(!m_app->FindMotorData(5.5, "Y-D", found));
}

void TestUserMotorLookup::otherProgramsEditsAreSeen()
{
    auto& block = m_app->MotorControlCenterBlock;
    block.UserMotorRow = UserMotor("7.5", "DOL", "0.93");
    QVERIFY(m_app->WriteUserLibraryRow(0));
    block.UserMotorCount = 1;
    Fields found;
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.93"));

    // A spreadsheet program changes the efficiency to a text of the same length, then the
    // starting method, each saved as a new file over the old one.
    const auto edit = [&](int col, const QString& text) {
        Book book;
        QVERIFY(book.load(m_lib));
        QVERIFY(book.getSheet(9)->writeStr(0, col, text));
        QVERIFY(book.save(m_lib));
    };
    edit(4, "0.97");
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.97"));
    edit(7, "Y-D");
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.900"));  // the library's again
    QVERIFY(m_app->FindMotorData(7.5, "Y-D", found));
    QCOMPARE(found[4], QString("0.97"));
}

// The whole library folder replaced: the old one renamed away, a new one written under the
// old name with a user motor of another efficiency (a text of the same length). The lookup
// answers from the new file, not from the one that now sits in the renamed folder.
void TestUserMotorLookup::replacedLibraryFolderIsSeen()
{
    const QString folder = m_dir.filePath(QStringLiteral("LIB"));
    const QString lib = folder + QStringLiteral("/lib_v3p4.xlsx");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(fixture::WriteLibrary(lib));
    m_app->ProjectPathTable.LibWorkbookPath = lib;
    m_app->MotorControlCenterBlock.UserMotorRow = UserMotor("7.5", "DOL", "0.93");
    QVERIFY(m_app->WriteUserLibraryRow(0));
    m_app->MotorControlCenterBlock.UserMotorCount = 1;
    Fields found;
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.93"));

    QVERIFY(QDir(m_dir.path()).rename(QStringLiteral("LIB"), QStringLiteral("LIB.old")));
    // Written behind the program's back: no write of its own drops the cache.
    {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("LIB.old/lib_v3p4.xlsx")), lib));
        Book book;
        QVERIFY(book.load(lib));
        QVERIFY(book.getSheet(9)->writeStr(0, 4, QStringLiteral("0.96")));
        QVERIFY(book.save(lib));
    }
    QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
    QCOMPARE(found[4], QString("0.96"));
    QVERIFY(QDir(m_dir.filePath(QStringLiteral("LIB.old"))).removeRecursively());
    QVERIFY(QDir(folder).removeRecursively());
}

// Rows drawn at random (fixed seed) from outputs and methods that repeat, with texts that read
// as the same number, texts that read as none and rows without field 0: every lookup answers
// as reading rows 0 .. count - 1 one by one and taking the first match does (the lookup's
// rule), and leaves the row buffer as that search leaves it.
void TestUserMotorLookup::indexAnswersAsTheRowByRowSearch()
{
    const QStringList outputs = {"7.5", "7.50", "11", "15", "abc", "", " 15", "0.75", "7.5 kW"};
    const QStringList methods = {"DOL", "Y-D", "INV", "dol", ""};
    QRandomGenerator random(20240611);
    const int rows = 120;
    std::vector<Fields> stored;
    {
        Book book;
        QVERIFY(book.load(m_lib));
        Sheet* sheet = book.getSheet(9);
        for (int r = 0; r < rows; ++r) {
            Fields f = UserMotor(outputs[int(random.bounded(outputs.size()))],
                                 methods[int(random.bounded(methods.size()))], QString::number(r));
            if (random.bounded(6) == 0)
                f[0].clear();  // no user motor: skipped
            if (random.bounded(10) == 0)
                f.fill(QString());  // an empty row inside the list
            for (int c = 0; c < 19; ++c)
                QVERIFY(sheet->writeStr(r, c, f[std::size_t(c)]));
            stored.push_back(f);
        }
        QVERIFY(book.save(m_lib));
    }
    int matches = 0;
    for (const int count : {0, 1, 7, 60, rows, rows + 5}) {
        m_app->MotorControlCenterBlock.UserMotorCount = count;
        for (const double kw : {7.5, 11.0, 15.0, 0.75, 0.0, 30.0}) {
            for (const QString& method : methods) {
                // The rule, row by row.
                int expected = -1;
                for (int r = 0; r < std::min(count, rows) && expected < 0; ++r) {
                    const Fields& f = stored[std::size_t(r)];
                    if (!f[0].isEmpty() && !f[1].isEmpty() && f[7] == method &&
                        std::abs(ReadLeadingNumber(f[1]) - kw) <= 1e-9 * std::max(1.0, kw))
                        expected = r;
                }
                const QString what = QStringLiteral("%1 kW %2, %3 user rows").arg(kw).arg(method).arg(count);
                Fields found;
                found.fill("caller");
                m_app->MotorControlCenterBlock.UserMotorRow.fill("untouched");
                const bool hit = m_app->FindMotorData(kw, method, found);
                const auto& buffer = m_app->MotorControlCenterBlock.UserMotorRow;
                if (expected >= 0) {
                    ++matches;
                    QVERIFY2(hit, qPrintable(what));
                    QVERIFY2(found[4] == QString::number(expected), qPrintable(what + ": row " + found[4]));
                    QVERIFY2(found[0] == "caller", qPrintable(what));
                    QVERIFY2(buffer == stored[std::size_t(expected)], qPrintable(what));
                    continue;
                }
                // No user row: the library's tables decide (the fixture has 7.5 DOL and 11 Y-D).
                const bool inLibrary = (kw == 7.5 && method == "DOL") || (kw == 11.0 && method == "Y-D");
                QVERIFY2(hit == inLibrary, qPrintable(what));
                if (count == 0)
                    QVERIFY2(buffer[0] == "untouched", qPrintable(what));
                else
                    QVERIFY2(buffer == (count <= rows ? stored[std::size_t(count - 1)] : Fields{}),
                             qPrintable(what));
            }
        }
    }
    QVERIFY(matches > 20);  // the draw gives the search something to find
}

void TestUserMotorLookup::workbookReadOncePerChange()
{
    auto& block = m_app->MotorControlCenterBlock;
    {
        Book book;
        QVERIFY(book.load(m_lib));
        for (int r = 0; r < 50; ++r) {
            const Fields f = UserMotor(QString::number(100 + r), "DOL", "0.9");
            for (int c = 0; c < 19; ++c)
                QVERIFY(book.getSheet(9)->writeStr(r, c, f[std::size_t(c)]));
        }
        QVERIFY(book.save(m_lib));
    }
    Fields found;
    {
        // Without user motors the file is not looked at.
        ReadCounter counter;
        for (int i = 0; i < 20; ++i)
            QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
        QCOMPARE(counter.reads(), 0);
    }
    block.UserMotorCount = 50;
    {
        ReadCounter counter;
        for (int i = 0; i < 200; ++i) {
            QVERIFY(m_app->FindMotorData(100 + i % 50, "DOL", found));
            QVERIFY(m_app->FindMotorData(7.5, "DOL", found));  // a miss searches all 50
            QVERIFY(m_app->ReadUserLibraryRow(i % 50));
        }
        QCOMPARE(counter.reads(), 1);
    }
    {
        // A change by the screen or by another program: read once more, then served again.
        ReadCounter counter;
        block.UserMotorRow = UserMotor("149", "DOL", "0.95");
        QVERIFY(m_app->WriteUserLibraryRow(49));
        for (int i = 0; i < 20; ++i)
            QVERIFY(m_app->FindMotorData(149, "DOL", found));
        QCOMPARE(found[4], QString("0.95"));
        QCOMPARE(counter.reads(), 1);
        Book book;
        QVERIFY(book.load(m_lib));
        QVERIFY(book.getSheet(9)->writeStr(49, 4, "0.96"));
        QVERIFY(book.save(m_lib));
        for (int i = 0; i < 20; ++i)
            QVERIFY(m_app->FindMotorData(149, "DOL", found));
        QCOMPARE(found[4], QString("0.96"));
        QCOMPARE(counter.reads(), 2);
    }
}

void TestUserMotorLookup::unreadableWorkbookTriedOncePerChange()
{
    auto& block = m_app->MotorControlCenterBlock;
    block.UserMotorRow = UserMotor("7.5", "DOL", "0.93");
    QVERIFY(m_app->WriteUserLibraryRow(0));
    block.UserMotorCount = 1;
    QFile f(m_lib);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();

    // Damaged after the start (the library's tables are in memory): the lookups go on with the
    // library's motors, and the damaged file is tried once, not at every lookup.
    const auto put = [&](const QByteArray& bytes) {
        QFile out(m_lib);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), bytes.size());
    };
    put(good.left(good.size() / 2));
    Fields found;
    {
        ReadCounter counter;
        for (int i = 0; i < 20; ++i) {
            QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
            QCOMPARE(found[4], QString("0.900"));
            QVERIFY(!m_app->ReadUserLibraryRow(0));
        }
        QCOMPARE(counter.reads(), 1);
    }
    // Mended on disk: read again, and the user's motor is back.
    put(good);
    {
        ReadCounter counter;
        for (int i = 0; i < 5; ++i) {
            QVERIFY(m_app->FindMotorData(7.5, "DOL", found));
            QCOMPARE(found[4], QString("0.93"));
        }
        QCOMPARE(counter.reads(), 1);
    }
    QCOMPARE(QFile(m_lib).size(), good.size());  // nothing wrote over it
}

QTEST_GUILESS_MAIN(TestUserMotorLookup)
#include "tst_usermotorlookup.moc"
