// Blanks around a stored text are no part of it: a key, a breaker curve, a number or a choice
// typed in a spreadsheet program with a space, or pasted with a no-break or an ideographic
// space, on either side, is the bare text to every reader. Each case takes a cell of a seeded
// corpus project, runs the project's commands once with the cell as generated (or as the case
// sets it) and once per padding, and compares what the driver printed, said and stored: the
// same, but for the padded cell itself, which keeps what was stored. A key's cell is then put
// back and the commands run again: nothing the padded run did is left behind.
//
// A cell of blanks only, or of a text with characters around it that print nothing, is read as
// the cell it stands for: each edit of a seeded project is compared with the project unedited.
#include "corpus/corpus.h"
#include "common/golden.h"
#include "common/testpaths.h"
#include "common/testsupport.h"

#include "app/core/sevrin.h"
#include "loads/core/generatorsizing.h"
#include "platform/xlsxbook.h"
#include "platform/xlsxutil.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <map>

namespace {

// A space, a no-break space and an ideographic space.
const QStringList kBlanks = {QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u3000")};

// The first cell of the area's projects, in `suffix`'s sheets, whose column `column` holds a
// text matching `find` on a row whose columns `where` match their patterns.
struct CellCase
{
    QString area;
    QString suffix;
    int column = 0;
    QString find;
    std::vector<std::pair<int, QString>> where;
    int row = -1;       // a fixed sheet row (0-based) instead of any list row
    QString bare;       // stored before the runs in place of what was found; empty: as found
    bool key = false;   // also put back and run again
};

using FoundCell = CorpusCell;

// One cell of a seeded project set to `text`, which its column's rule reads as the cell the
// project holds. What is compared: the driver's runs (what it printed, said and stored), or
// what the generator import brings in and says.
enum class Compared { Driver, GeneratorImport };
struct EditCase
{
    QString project;  // "boards-000"; empty: the first project where `at` is found
    QString suffix;
    QString sheet;
    QString cell;     // "A11"
    QString text;
    Compared compared = Compared::Driver;
    CellCase at = {};
};

QString Col(int c)
{
    return QString::fromStdString(xlsx::CellName(c + 1, 1)).chopped(1);
}

// Every way of padding each part of the text (the parts of a breaker cell lie on either side
// of its bar) on either side with each blank.
QStringList Paddings(const QString& bare)
{
    const QStringList parts = bare.split(QLatin1Char('|'));
    QStringList out;
    for (int p = 0; p < parts.size(); ++p) {
        for (const QString& blank : kBlanks) {
            for (bool before : {true, false}) {
                QStringList padded = parts;
                padded[p] = before ? blank + parts[p] : parts[p] + blank;
                out << padded.join(QLatin1Char('|'));
            }
        }
    }
    return out;
}

// A transcript as the bare run would print it: the padded text where it is echoed or quoted
// is the bare one, the variant's folder the original's.
QString AsBare(const QString& transcript, const QString& padded, const QString& bare,
               const QString& folder, const QString& original)
{
    QStringList lines = transcript.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line.replace(QStringLiteral("<corpus>/") + folder + QLatin1Char('/'),
                     QStringLiteral("<corpus>/") + original + QLatin1Char('/'));
        if (line.startsWith(QLatin1String("## "))) {
            line.replace(folder, original);
            continue;
        }
        line.replace(QLatin1Char('"') + padded + QLatin1Char('"'), QLatin1Char('"') + bare + QLatin1Char('"'));
        QStringList fields = line.split(QLatin1Char('\t'));
        for (QString& f : fields)
            if (f == padded)
                f = bare;
        line = fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

Q_DECLARE_METATYPE(CellCase)
Q_DECLARE_METATYPE(EditCase)

class TestStoredBlanks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blanksAroundAStoredTextAreNoPartOfIt_data();
    void blanksAroundAStoredTextAreNoPartOfIt();
    void anEditReadAsTheStoredCellChangesNothing_data();
    void anEditReadAsTheStoredCellChangesNothing();

private:
    const std::vector<CorpusProject>& projects(const QString& area) { return m_seeded.projects(area); }
    bool find(const CellCase& c, FoundCell& found);
    // Runs `projects` (folders below the corpus folder) and gives each one's transcript.
    std::map<QString, QString> run(const std::vector<CorpusProject>& projects);

    QTemporaryDir m_dir;
    SeededCorpus m_seeded{m_dir.path()};
};

void TestStoredBlanks::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

bool TestStoredBlanks::find(const CellCase& c, FoundCell& found)
{
    return FindCorpusCell(m_dir.path(), projects(c.area), {c.suffix, {}, c.column, c.find, c.where, c.row}, found);
}

std::map<QString, QString> TestStoredBlanks::run(const std::vector<CorpusProject>& runs)
{
    return RunCorpusByProject(m_dir.path(), runs, CalcExe(), QThread::idealThreadCount());
}

void TestStoredBlanks::blanksAroundAStoredTextAreNoPartOfIt_data()
{
    QTest::addColumn<CellCase>("cell");
    const auto row = [](const char* name, CellCase c) { QTest::newRow(name) << c; };
    const QString number = QStringLiteral("[0-9.]+");
    // MCC panel sheets ("_10"): the fed panel's linked row (kind "L3P", number "-", no spare
    // flag or phases of its own) and its load; the panel voltage; a load's kind, capacities,
    // spare flag, phases and demand factor.
    row("MCC linked row's number B \"-\"", {"mcc", "_10.xlsx", 1, "-", {{2, "L3P"}, {7, ""}, {4, number}}, -1, {}, true});
    row("MCC linked row's kind C \"L3P\"", {"mcc", "_10.xlsx", 2, "L3P", {{1, "-"}, {7, ""}, {4, number}}, -1, {}, true});
    row("MCC linked row's kVA E", {"mcc", "_10.xlsx", 4, number, {{1, "-"}, {7, ""}}});
    row("MCC panel voltage A4", {"mcc", "_10.xlsx", 0, number, {}, 3});
    row("MCC kind C \"M\"", {"mcc", "_10.xlsx", 2, "M"});
    row("MCC kind C \"L1\"", {"mcc", "_10.xlsx", 2, "L1"});
    row("MCC kind C refused", {"mcc", "_10.xlsx", 2, "M", {}, -1, "Q"});
    row("MCC motor kW D", {"mcc", "_10.xlsx", 3, number, {{2, "M"}}});
    row("MCC load kVA E", {"mcc", "_10.xlsx", 4, number, {{2, "L[123]"}}});
    row("MCC spare F \"N\"", {"mcc", "_10.xlsx", 5, "N", {{2, "M"}}});
    row("MCC spare F \"Y\"", {"mcc", "_10.xlsx", 5, "Y", {{2, "M"}}});
    row("MCC phases H \"2P\"", {"mcc", "_10.xlsx", 7, "2P", {{2, "L[123]"}}});
    row("MCC phases H \"3P\"", {"mcc", "_10.xlsx", 7, "3P", {{2, "M"}}});
    row("MCC demand factor W", {"mcc", "_10.xlsx", 22, number, {{2, "M"}}});
    // Panel boards ("_20"): the linked board's row ("PNL") and its load; the demand factor B2;
    // a circuit's phase, breaker type and curve, conductor and method.
    row("board linked row's NO. A \"PNL\"", {"boards", "_20.xlsx", 0, "PNL", {}, -1, {}, true});
    row("board linked row's load C", {"boards", "_20.xlsx", 2, number, {{0, "PNL"}}});
    row("board linked row's quantity D", {"boards", "_20.xlsx", 3, number, {{0, "PNL"}}});
    row("board linked row's subtotal E", {"boards", "_20.xlsx", 4, number, {{0, "PNL"}}});
    row("board demand factor B2", {"boards", "_20.xlsx", 1, number, {}, 1});
    row("board phase F", {"boards", "_20.xlsx", 5, "L1|L2|L3|A"});
    row("board breaker L curve D", {"boards", "_20.xlsx", 11, "MCCB\\|D"});
    row("board breaker L curve C", {"boards", "_20.xlsx", 11, "MCB\\|C"});
    row("board breaker L curve 10", {"boards", "_20.xlsx", 11, "[A-Z]+\\|10"});
    row("board breaker L curve refused", {"boards", "_20.xlsx", 11, "MCCB\\|D", {}, -1, "MCCB|d"});
    row("board conductor S", {"boards", "_20.xlsx", 18, "HFIX|FCV"});
    row("board method V", {"boards", "_20.xlsx", 21, "[ABDE]"});
    // The cable schedule ("_40"): load type, installation method, maker, cable type, and the
    // route whose names make the cable's label.
    row("cable load type E", {"cables", "_40.xlsx", 4, "M"});
    row("cable method AH", {"cables", "_40.xlsx", 33, "[ABDE]"});
    row("cable maker BT", {"cables", "_40.xlsx", 71, "LSM|LSS|HG"});
    row("cable type DB", {"cables", "_40.xlsx", 105, "FCV|FR8"});
    row("cable FROM C", {"cables", "_40.xlsx", 2, "[A-Z].*", {{4, "M"}}});
    row("cable TO D", {"cables", "_40.xlsx", 3, "[A-Z].*", {{4, "M"}}});
    // Trays ("_50"): a cable's type. Transformers ("_30"): the largest-motor option A4.
    row("tray cable TYPE F", {"trays", "_50.xlsx", 5, "FCV|FR8"});
    row("transformer option A4", {"sources", "_30.xlsx", 0, "Y|N", {}, 3});
}

void TestStoredBlanks::blanksAroundAStoredTextAreNoPartOfIt()
{
    QFETCH(CellCase, cell);
    FoundCell found;
    QVERIFY2(find(cell, found), "no project of the area holds such a cell");
    const QString bare = cell.bare.isEmpty() ? found.text : cell.bare;
    const QString original = QFileInfo(found.project.project).path();
    const auto workbook = [&](const QString& folder) {
        return m_dir.filePath(folder + QLatin1Char('/') +
                              QFileInfo(found.project.project).completeBaseName() + cell.suffix);
    };
    const QString where = QStringLiteral("%1 %2 %3%4 ").arg(original, found.sheet, Col(cell.column)).arg(found.row + 1);

    // The bare run and one run per padding, each on a copy of the project as generated.
    const QStringList texts = QStringList{bare} + Paddings(bare);
    std::vector<CorpusProject> runs;
    for (int v = 0; v < texts.size(); ++v) {
        const QString folder = QStringLiteral("%1.%2.v%3").arg(original, QTest::currentDataTag()).arg(v)
                                   .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("_"));
        QVERIFY(CopyCorpusFolder(m_dir.filePath(original), m_dir.filePath(folder)));
        QVERIFY(StoreCorpusCell(workbook(folder), found.sheet, found.row, cell.column, texts[v]));
        CorpusProject p = found.project;
        p.name = folder;
        p.project = folder + QLatin1Char('/') + QFileInfo(found.project.project).fileName();
        if (!p.dumped.contains(cell.suffix))
            p.dumped << cell.suffix;
        runs.push_back(p);
    }
    std::map<QString, QString> out = run(runs);
    const QString reference = AsBare(out[runs[0].name], bare, bare, runs[0].name, original);
    QVERIFY2(!reference.contains(QLatin1String(" exit 1")), qPrintable(reference));
    const QString cellName = QString::fromStdString(xlsx::CellName(cell.column + 1, found.row + 1));
    for (int v = 1; v < texts.size(); ++v) {
        // The padded cell keeps what was stored: no run rewrites a row for its blanks.
        const QString kept = QStringLiteral("= %1\t%2\t%3\t%4\n").arg(cell.suffix, found.sheet, cellName, texts[v]);
        QVERIFY2(out[runs[std::size_t(v)].name].contains(kept), qPrintable(where + QStringLiteral("\"%1\" not kept").arg(texts[v])));
        const QString padded = AsBare(out[runs[std::size_t(v)].name], texts[v], bare, runs[std::size_t(v)].name, original);
        const QString diff = TextDifference(padded, reference);
        QVERIFY2(diff.isEmpty(), qPrintable(where + QStringLiteral("\"%1\": ").arg(texts[v]) + diff));
    }
    if (!cell.key)
        return;
    // Put back bare: the next run finds what the bare run left, nothing the padded one lost.
    for (std::size_t v = 1; v < runs.size(); ++v)
        QVERIFY(StoreCorpusCell(workbook(runs[v].name), found.sheet, found.row, cell.column, bare));
    out = run(runs);
    const QString again = AsBare(out[runs[0].name], bare, bare, runs[0].name, original);
    for (int v = 1; v < texts.size(); ++v) {
        const QString restored = AsBare(out[runs[std::size_t(v)].name], bare, bare, runs[std::size_t(v)].name, original);
        const QString diff = TextDifference(restored, again);
        QVERIFY2(diff.isEmpty(), qPrintable(where + QStringLiteral("put back after \"%1\": ").arg(texts[v]) + diff));
    }
}

void TestStoredBlanks::anEditReadAsTheStoredCellChangesNothing_data()
{
    QTest::addColumn<EditCase>("edit");
    const auto row = [](const char* name, EditCase c) { QTest::newRow(name) << c; };
    // boards-000, board DP-1: rows 8 to 11 are the group "2 콘센트", A11 (empty) and E11 (its
    // load) its closing row, E9 (empty) a line of the group. A cell of blanks in NO. or 소계 is
    // the empty cell: the group stays one.
    for (const auto& [name, blank] : {std::pair{"space", " "}, {"ideographic space", "\u3000"},
                                      {"tab", "\t"}, {"no-break space", "\u00a0"},
                                      {"zero-width space", "\u200b"}, {"two blanks", " \u3000"}}) {
        row(qPrintable(QStringLiteral("group closing row's NO. A11 of %1").arg(name)),
            {"boards-000", "_20.xlsx", "DP-1", "A11", QString::fromUtf8(blank)});
        row(qPrintable(QStringLiteral("group line's 소계 E9 of %1").arg(name)),
            {"boards-000", "_20.xlsx", "DP-1", "E9", QString::fromUtf8(blank)});
    }
    // mcc-003, panel 소방MCC: row 14 is the fed panel MCC-1's linked row, its number "-". The
    // characters that print nothing, as text pasted from a web page carries them, are blanks.
    for (const auto& [name, text] : {std::pair{"zero-width space after", "-\u200b"},
                                     {"zero-width non-joiner before", "\u200c-"},
                                     {"zero-width joiner after", "-\u200d"},
                                     {"word joiner before", "\u2060-"},
                                     {"byte order mark after", "-\ufeff"},
                                     {"zero-width and a space", "\u200b -\u00a0\u200b"}})
        row(qPrintable(QStringLiteral("linked row's number B14, %1").arg(name)),
            {"mcc-003", "_10.xlsx", "소방MCC", "B14", QString::fromUtf8(text)});
    // The generator-connection flag (A6 of a panel's or board's sheet) of a panel and of a board
    // marked "O", and of one marked "X": blanks around it are no part of it.
    const CellCase markedPanel{"sources", "_10.xlsx", 0, "O", {}, 5};
    const CellCase markedBoard{"sources", "_20.xlsx", 0, "O", {}, 5};
    const CellCase unmarkedPanel{"sources", "_10.xlsx", 0, "X", {}, 5};
    for (const auto& [name, text] : {std::pair{"space after", "O "}, {"ideographic space before", "\u3000O"},
                                     {"zero-width space before", "\u200bO"}}) {
        row(qPrintable(QStringLiteral("panel's generator flag \"O\", %1").arg(name)),
            {{}, {}, {}, {}, QString::fromUtf8(text), Compared::GeneratorImport, markedPanel});
        row(qPrintable(QStringLiteral("board's generator flag \"O\", %1").arg(name)),
            {{}, {}, {}, {}, QString::fromUtf8(text), Compared::GeneratorImport, markedBoard});
    }
    row("panel's generator flag \"X\", space after",
        {{}, {}, {}, {}, QStringLiteral("X "), Compared::GeneratorImport, unmarkedPanel});
}

void TestStoredBlanks::anEditReadAsTheStoredCellChangesNothing()
{
    QFETCH(EditCase, edit);
    CorpusProject project;
    if (edit.project.isEmpty()) {
        FoundCell found;
        QVERIFY2(find(edit.at, found), "no project of the area holds such a cell");
        project = found.project;
        edit.suffix = edit.at.suffix;
        edit.sheet = found.sheet;
        edit.cell = QString::fromStdString(xlsx::CellName(edit.at.column + 1, found.row + 1));
    } else {
        for (const CorpusProject& p : projects(edit.project.section(QLatin1Char('-'), 0, 0)))
            if (p.name == edit.project)
                project = p;
        QVERIFY2(!project.name.isEmpty(), qPrintable(edit.project));
    }
    const QString original = QFileInfo(project.project).path();
    const QString stem = QFileInfo(project.project).completeBaseName();
    const int row = edit.cell.mid(1).toInt() - 1;
    const int col = edit.cell.at(0).unicode() - u'A';

    // The project unedited and edited, each on a copy as generated.
    std::vector<CorpusProject> runs;
    for (const char* kind : {"unedited", "edited"}) {
        const QString folder = QStringLiteral("%1.%2.%3").arg(original, QTest::currentDataTag(), kind)
                                   .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("_"));
        QVERIFY(CopyCorpusFolder(m_dir.filePath(original), m_dir.filePath(folder)));
        CorpusProject p = project;
        p.name = folder;
        p.project = folder + QLatin1Char('/') + QFileInfo(project.project).fileName();
        if (!p.dumped.contains(edit.suffix))
            p.dumped << edit.suffix;
        runs.push_back(p);
    }
    QString stored;
    {
        Book book;
        QVERIFY(book.load(m_dir.filePath(original + QLatin1Char('/') + stem + edit.suffix)));
        for (int s = 0; s < book.sheetCount(); ++s)
            if (book.getSheet(s)->name() == edit.sheet)
                stored = book.getSheet(s)->readText(row, col).value_or(QString());
    }
    const QString edited = m_dir.filePath(runs[1].name + QLatin1Char('/') + stem + edit.suffix);
    QVERIFY(StoreCorpusCell(edited, edit.sheet, row, col, edit.text));
    const QString where = QStringLiteral("%1 %2 %3 \"%4\": ").arg(original, edit.sheet, edit.cell, edit.text);

    if (edit.compared == Compared::GeneratorImport) {
        // "부하 정보 불러오기" on each: the same rows and the same message.
        const auto import = [&](const CorpusProject& p) {
            CSevrinApp app;
            QString error;
            if (!OpenCorpusProject(app, m_dir.path(), m_dir.filePath(p.project), error))
                qWarning("%s", qPrintable(error));
            return BuildGeneratorImport(app, 1);
        };
        const GeneratorImport before = import(runs[0]);
        const GeneratorImport after = import(runs[1]);
        QVERIFY2(before.mccLoads + before.boards > 0, qPrintable(where + "the unedited project imports nothing"));
        QCOMPARE(after.rows, before.rows);
        QCOMPARE(GeneratorImportMessage(after), GeneratorImportMessage(before));
        return;
    }

    std::map<QString, QString> out = run(runs);
    // The edited cell keeps what was stored; every other line is the unedited run's.
    const QString cellLine = QStringLiteral("= %1\t%2\t%3\t").arg(edit.suffix, edit.sheet, edit.cell);
    const auto withoutCell = [&](const CorpusProject& p, const QString& text) {
        QStringList lines = out[p.name].split(QLatin1Char('\n'));
        int kept = 0;
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            if (!lines[i].startsWith(cellLine))
                continue;
            kept += lines[i] == cellLine + text;
            lines.removeAt(i);
        }
        // Where the driver echoes the cell (a tab or line end in a field as a space), the edited
        // text stands for the stored one.
        QString echoed = text;
        for (QChar c : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')})
            echoed.replace(c, QLatin1Char(' '));
        return std::pair{AsBare(lines.join(QLatin1Char('\n')), echoed, stored, p.name, original), kept};
    };
    const QString reference = withoutCell(runs[0], stored).first;
    QVERIFY2(!reference.contains(QLatin1String(" exit 1")), qPrintable(reference));
    const auto [transcript, kept] = withoutCell(runs[1], edit.text);
    QVERIFY2(kept == project.commands.size(), qPrintable(where + QStringLiteral("not kept as stored")));
    const QString diff = TextDifference(transcript, reference);
    QVERIFY2(diff.isEmpty(), qPrintable(where + diff));
}

QTEST_MAIN(TestStoredBlanks)
#include "tst_storedblanks.moc"
