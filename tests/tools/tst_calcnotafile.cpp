// A name the driver reads that stands for no file - a link to /dev/zero, a FIFO, a folder, a
// sparse file one byte above the reader's cap - in place of a companion workbook, a reference
// workbook or the project file: the command ends (no endless read, no wait for a FIFO's writer,
// no abort for memory) with exit code 1, nothing printed, one stderr line naming the file, and
// the name and the project's folder as they were. So does a workbook below the cap that the
// machine has no memory for.
#include "common/calcdriver.h"
#include "common/driverproject.h"
#include "common/notafile.h"
#include "common/testsupport.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

Q_DECLARE_METATYPE(NotAFile)

namespace {

// The top-level entries of the test's folder and the project file's bytes: what a failed
// command must leave. (The bytes of the other entries are not read: one of them is a FIFO.)
struct FolderState
{
    QStringList entries;
    QByteArray project;
    bool operator==(const FolderState&) const = default;
};

FolderState StateOf(const TempDriverProject& p)
{
    return {QDir(p.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                    QDir::Name),
            ReadFile(p.project())};
}

void AddKindRows(const QString& what, const QString& command, const QString& file)
{
    for (const auto& [name, kind] : NotAFileKinds())
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(what, QLatin1String(name))))
            << command << file << kind;
}

// Runs `command` with `path` made into `kind` (what was there removed first) and checks the
// refusal.
void VerifyRefused(const TempDriverProject& p, const QString& command, const QString& path, NotAFile kind,
                   qint64 cap)
{
    QFile::remove(path);
    QVERIFY(MakeNotAFile(path, kind, cap));
    const FolderState before = StateOf(p);

    const CalcRun r = p.run(command);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")) && r.err.count(QLatin1Char('\n')) == 1 &&
                 r.err.endsWith(QLatin1Char('\n')),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(path), qPrintable(r.err));
    const QString change = NotAFileChange(path, kind, cap);
    QVERIFY2(change.isEmpty(), qPrintable(change));
    QVERIFY(StateOf(p) == before);
}

}  // namespace

class TestCalcNotAFile : public QObject
{
    Q_OBJECT

private slots:
    void companionWorkbook_data();
    void companionWorkbook();
    void referenceWorkbook_data();
    void referenceWorkbook();
    void projectFile_data();
    void projectFile();
    void workbookBeyondMemory_data();
    void workbookBeyondMemory();
};

void TestCalcNotAFile::companionWorkbook_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<NotAFile>("kind");
    // Each command with the workbooks it reads on a new project.
    AddKindRows(QStringLiteral("mcc _10"), QStringLiteral("mcc"), QStringLiteral("_10.xlsx"));
    AddKindRows(QStringLiteral("boards _20"), QStringLiteral("boards"), QStringLiteral("_20.xlsx"));
    AddKindRows(QStringLiteral("transformers _30"), QStringLiteral("transformers"), QStringLiteral("_30.xlsx"));
    AddKindRows(QStringLiteral("cables _40"), QStringLiteral("cables"), QStringLiteral("_40.xlsx"));
    AddKindRows(QStringLiteral("trays _50"), QStringLiteral("trays"), QStringLiteral("_50.xlsx"));
    AddKindRows(QStringLiteral("generator _60"), QStringLiteral("generator"), QStringLiteral("_60.xlsx"));
    AddKindRows(QStringLiteral("fault _80"), QStringLiteral("fault"), QStringLiteral("_80.xlsx"));
    AddKindRows(QStringLiteral("fault _851"), QStringLiteral("fault"), QStringLiteral("_851.xlsx"));
    AddKindRows(QStringLiteral("fault _855"), QStringLiteral("fault"), QStringLiteral("_855.xlsx"));
}

void TestCalcNotAFile::companionWorkbook()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    QFETCH(NotAFile, kind);
    const TempDriverProject p;
    QVERIFY(p.ok());
    const QString path = p.filePath(QStringLiteral("P1") + suffix);
    VerifyRefused(p, command, path, kind, kMaxWorkbookBytes);
}

void TestCalcNotAFile::referenceWorkbook_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<NotAFile>("kind");
    AddKindRows(QStringLiteral("library"), QStringLiteral("conditions"), QStringLiteral("LIB/lib_v3p4.xlsx"));
    AddKindRows(QStringLiteral("breakers"), QStringLiteral("conditions"), QStringLiteral("LIB/breaker_v3p4.xlsx"));
    AddKindRows(QStringLiteral("library, mcc"), QStringLiteral("mcc"), QStringLiteral("LIB/lib_v3p4.xlsx"));
}

void TestCalcNotAFile::referenceWorkbook()
{
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(NotAFile, kind);
    const TempDriverProject p;
    QVERIFY(p.ok());
    VerifyRefused(p, command, p.root() + QLatin1Char('/') + file, kind, kMaxWorkbookBytes);
}

void TestCalcNotAFile::projectFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<NotAFile>("kind");
    for (const char* command : {"conditions", "mcc"})
        for (const auto& [name, kind] : NotAFileKinds())
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(command), QLatin1String(name))))
                << QString::fromLatin1(command) << kind;
}

void TestCalcNotAFile::projectFile()
{
    QFETCH(QString, command);
    QFETCH(NotAFile, kind);
    const TempDriverProject p;
    QVERIFY(p.ok());
    QFile::remove(p.project());
    QVERIFY(MakeNotAFile(p.project(), kind, kMaxProfileBytes));
    const QStringList before =
        QDir(p.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);

    const CalcRun r = p.run(command);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")) && r.err.count(QLatin1Char('\n')) == 1,
             qPrintable(r.err));
    QVERIFY2(r.err.contains(p.project()), qPrintable(r.err));
    const QString change = NotAFileChange(p.project(), kind, kMaxProfileBytes);
    QVERIFY2(change.isEmpty(), qPrintable(change));
    QCOMPARE(QDir(p.dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                     QDir::Name),
             before);
}

// A workbook at the cap on a machine that cannot hold it (the driver's address space below the
// file's size): the read's allocation fails, and the file is refused as one that cannot be
// read - exit code 1 and one line - not the program ended by an uncaught std::bad_alloc (134).
void TestCalcNotAFile::workbookBeyondMemory_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("mcc _10") << "mcc" << "_10.xlsx";
    QTest::newRow("fault _851") << "fault" << "_851.xlsx";
}

void TestCalcNotAFile::workbookBeyondMemory()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    const TempDriverProject p;
    QVERIFY(p.ok());
    const QString path = p.filePath(QStringLiteral("P1") + suffix);
    // One byte under the cap, a size the reader accepts (made as the file one byte over a cap
    // two bytes lower).
    const qint64 size = kMaxWorkbookBytes - 1;
    QVERIFY(MakeNotAFile(path, NotAFile::Oversize, size - 1));
    const FolderState before = StateOf(p);

    const CalcRun r = RunSevrinCalcWithMemoryLimit(p.root(), p.project(), command, size * 3 / 4);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    QVERIFY2(r.err.startsWith(QLatin1String("sevrin-calc: ")) && r.err.count(QLatin1Char('\n')) == 1 &&
                 r.err.contains(path),
             qPrintable(r.err));
    const QString change = NotAFileChange(path, NotAFile::Oversize, size - 1);
    QVERIFY2(change.isEmpty(), qPrintable(change));
    QVERIFY(StateOf(p) == before);
}

QTEST_GUILESS_MAIN(TestCalcNotAFile)
#include "tst_calcnotafile.moc"
