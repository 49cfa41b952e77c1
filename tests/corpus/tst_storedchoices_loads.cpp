// No figure moves in silence on a stored choice: each choice column of the panel-board, cable
// schedule and tray workbooks (a phase, a breaker type or curve, a pole count, a conductor, an
// installation method, a load kind, a maker, a cable type), found by its rule, has one cell of a
// seeded corpus project held as a hand edit leaves it: a text outside its list, empty, blanks of
// every kind, the stored value with blanks around it. Each edit is run through the area's
// commands and compared with the project unedited: a field that moves becomes "-", "Chk" or
// "Check" and the cell is then said, or, where the column's rule gives an empty cell a meaning,
// nothing moves. Blanks around the value change nothing.
#include "corpus/corpus.h"
#include "common/testpaths.h"

#include "app/core/columnrule.h"
#include "cable/core/cableinputs.h"
#include "cable/core/trayinputs.h"
#include "loads/core/boardcircuitinputs.h"
#include "platform/xlsxbook.h"
#include "platform/xlsxutil.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <map>

namespace {

const QString kNbsp = QString(QChar(0x00A0));
const QString kIdeographic = QString(QChar(0x3000));

// A choice column of an area's workbook; `part` is the part of a breaker cell the rule reads
// (0 the type before the bar, 1 the curve after it), -1 the whole cell.
struct ChoiceCase
{
    QString area;
    QString suffix;
    const ColumnRule* rule = nullptr;
    int part = -1;
};

std::vector<ChoiceCase> ChoiceCases()
{
    std::vector<ChoiceCase> cases;
    for (int i = 0; i < int(CircuitInput::Count); ++i) {
        const auto id = CircuitInput(i);
        const ColumnRule& rule = CircuitInputColumnOf(id);
        if (rule.kind == ColumnRule::Kind::Choice)
            cases.push_back({QStringLiteral("boards"), QStringLiteral("_20.xlsx"), &rule,
                             id == CircuitInput::BreakerType ? 0 : id == CircuitInput::Curve ? 1 : -1});
    }
    for (const ColumnRule& rule : CableInputColumns())
        if (rule.kind == ColumnRule::Kind::Choice)
            cases.push_back({QStringLiteral("cables"), QStringLiteral("_40.xlsx"), &rule});
    for (const ColumnRule& rule : TrayInputColumns())
        if (rule.kind == ColumnRule::Kind::Choice)
            cases.push_back({QStringLiteral("trays"), QStringLiteral("_50.xlsx"), &rule});
    return cases;
}

QString PartOf(const QString& cell, int part)
{
    return part < 0 ? cell : cell.section(QLatin1Char('|'), part, part);
}

QString WithPart(const QString& cell, int part, const QString& text)
{
    if (part < 0)
        return text;
    QStringList parts = cell.split(QLatin1Char('|'));
    parts[part] = text;
    return parts.join(QLatin1Char('|'));
}

// What the edited run changed, each field as "where: before -> after", split into the fields
// that took another figure and those left without one. A field that is the edited cell's text
// where the unedited run had the stored one is its echo.
void Compare(const CorpusTranscript& before, const CorpusTranscript& after, const QStringList& stored, const QStringList& edited,
             QStringList& moved, QStringList& dashed)
{
    const auto echo = [&](const QString& a, const QString& b) {
        for (qsizetype i = 0; i < stored.size(); ++i)
            if ((a == stored[i] || a == stored[i].trimmed()) && (b == edited[i] || b == edited[i].trimmed()))
                return true;
        return false;
    };
    if (before.printed.size() != after.printed.size()) {
        moved << QStringLiteral("printed %1 lines, not %2").arg(after.printed.size()).arg(before.printed.size());
        return;
    }
    for (qsizetype i = 0; i < before.printed.size(); ++i) {
        if (before.printed[i] == after.printed[i])
            continue;
        const QStringList a = before.printed[i].split(QLatin1Char('\t'));
        const QStringList b = after.printed[i].split(QLatin1Char('\t'));
        if (a.size() != b.size() || a.value(0).startsWith(QLatin1String("## "))) {
            moved << QStringLiteral("line %1: %2 -> %3").arg(i).arg(before.printed[i], after.printed[i]);
            continue;
        }
        for (qsizetype f = 0; f < a.size(); ++f) {
            if (a[f] == b[f] || echo(a[f], b[f]))
                continue;
            const QString field = QStringLiteral("line %1 (%2) field %3: %4 -> %5").arg(i).arg(a.value(0)).arg(f).arg(a[f], b[f]);
            (CorpusFiguresDashed(a[f], b[f]) ? dashed : moved) << field;
        }
    }
    std::map<QString, QString> cells = before.stored;
    for (const auto& [cell, value] : after.stored)
        cells.emplace(cell, QString());
    for (const auto& [cell, unused] : cells) {
        const auto was = before.stored.find(cell);
        const auto is = after.stored.find(cell);
        const QString a = was == before.stored.end() ? QString() : was->second;
        const QString b = is == after.stored.end() ? QString() : is->second;
        if (a == b)
            continue;
        (CorpusFiguresDashed(a, b) ? dashed : moved) << QStringLiteral("%1: %2 -> %3").arg(cell, a, b);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ChoiceCase)

class TestStoredChoicesLoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void choiceOutsideItsListMovesNoFigure_data();
    void choiceOutsideItsListMovesNoFigure();

private:
    const std::vector<CorpusProject>& projects(const QString& area) { return m_seeded.projects(area); }

    QTemporaryDir m_dir;
    SeededCorpus m_seeded{m_dir.path()};
};

void TestStoredChoicesLoads::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestStoredChoicesLoads::choiceOutsideItsListMovesNoFigure_data()
{
    QTest::addColumn<ChoiceCase>("choice");
    for (const ChoiceCase& c : ChoiceCases()) {
        const QString name = QStringLiteral("%1 %2 %3").arg(c.area, c.rule->captionText(),
            QString::fromStdString(xlsx::CellName(c.rule->column + 1, 1)).chopped(1));
        QTest::newRow(qPrintable(name)) << c;
    }
}

void TestStoredChoicesLoads::choiceOutsideItsListMovesNoFigure()
{
    QFETCH(ChoiceCase, choice);
    const ColumnRule& rule = *choice.rule;
    // Every cell of the column that its rule takes, each distinct value once, in the area's
    // first projects that hold the column.
    struct Found
    {
        CorpusProject project;
        QString sheet;
        int row = -1;
        QString text;
    };
    std::vector<Found> found;
    QStringList values;
    for (const CorpusProject& p : projects(choice.area)) {
        const QString pro = m_dir.filePath(p.project);
        const QString path = QFileInfo(pro).absolutePath() + QLatin1Char('/') +
                             QFileInfo(pro).completeBaseName() + choice.suffix;
        Book book;
        if (!QFileInfo::exists(path) || !book.load(path))
            continue;
        for (int s = 0; s < book.sheetCount(); ++s) {
            const Sheet* sheet = book.getSheet(s);
            for (int r = 0; r <= 1000; ++r) {
                const QString text = sheet->readText(r, rule.column).value_or(QString());
                const QString part = PartOf(text, choice.part);
                if (text.isEmpty() || values.contains(part) || (choice.part >= 0 && !text.contains(QLatin1Char('|'))))
                    continue;
                const InputValue v = ReadColumn(rule, part);
                if (!v.given || v.refused)
                    continue;
                values << part;
                found.push_back({p, sheet->name(), r, text});
            }
        }
        if (values.size() >= 3)
            break;
    }
    QVERIFY2(!found.empty(), "no project of the area holds the column");

    struct Variant
    {
        std::size_t found = 0;
        QString text;
        bool padded = false;
    };
    std::vector<Variant> variants;
    std::vector<CorpusProject> runs;
    const auto addRun = [&](std::size_t f, const QString& text, bool padded) {
        const Found& at = found[f];
        const QString original = QFileInfo(at.project.project).path();
        const QString folder = QStringLiteral("%1.%2.%3.%4.v%5").arg(original, choice.suffix.mid(1, 2))
                                   .arg(rule.column).arg(choice.part + 1).arg(runs.size());
        if (!CopyCorpusFolder(m_dir.filePath(original), m_dir.filePath(folder)))
            return false;
        const QString stem = QFileInfo(at.project.project).completeBaseName();
        if (!text.isNull() &&
            !StoreCorpusCell(m_dir.filePath(folder + QLatin1Char('/') + stem + choice.suffix), at.sheet, at.row, rule.column, text))
            return false;
        CorpusProject p = at.project;
        p.name = folder;
        p.project = folder + QLatin1Char('/') + QFileInfo(at.project.project).fileName();
        if (!p.dumped.contains(choice.suffix))
            p.dumped << choice.suffix;
        runs.push_back(p);
        variants.push_back({f, text, padded});
        return true;
    };
    // The unedited run of each project, then the edits of each cell.
    std::map<QString, std::size_t> reference;
    for (std::size_t f = 0; f < found.size(); ++f) {
        const QString original = QFileInfo(found[f].project.project).path();
        if (!reference.count(original)) {
            reference[original] = runs.size();
            QVERIFY(addRun(f, QString(), false));
        }
    }
    for (std::size_t f = 0; f < found.size(); ++f) {
        const QString bare = PartOf(found[f].text, choice.part);
        for (const QString& text : {QStringLiteral("abc"), QString(""), QStringLiteral(" "), kNbsp, kIdeographic})
            QVERIFY(addRun(f, WithPart(found[f].text, choice.part, text), false));
        QVERIFY(addRun(f, WithPart(found[f].text, choice.part, kNbsp + bare + kIdeographic), true));
        if (choice.part == 0)  // the whole breaker cell left empty
            QVERIFY(addRun(f, QString(""), false));
    }
    std::map<QString, QString> byName =
        RunCorpusByProject(m_dir.path(), runs, CalcExe(), std::min(4, QThread::idealThreadCount()));

    QStringList faults;
    for (std::size_t v = 0; v < runs.size(); ++v) {
        const Variant& variant = variants[v];
        if (variant.text.isNull())
            continue;
        const Found& at = found[variant.found];
        const QString original = QFileInfo(at.project.project).path();
        const CorpusProject& refRun = runs[reference[original]];
        const CorpusTranscript before = SplitCorpusTranscript(byName[refRun.name], refRun.name, original);
        if (!before.said.isEmpty()) {
            faults << original + QStringLiteral(" unedited: ") + before.said.join(QLatin1Char(' '));
            continue;
        }
        CorpusTranscript after = SplitCorpusTranscript(byName[runs[v].name], runs[v].name, original);
        const QString cellName = QString::fromStdString(xlsx::CellName(rule.column + 1, at.row + 1));
        const QString where = QStringLiteral("%1 %2 %3 \"%4\": ").arg(original, at.sheet, cellName, variant.text);
        // The edited cell keeps what was stored; it is no figure of the run.
        const QString cellKey = QStringLiteral("= %1\t%2\t%3").arg(choice.suffix, at.sheet, cellName);
        const auto kept = after.stored.find(cellKey);
        const QString keptText = kept == after.stored.end() ? QString() : kept->second;
        if (keptText != variant.text && !(keptText.isEmpty() && variant.text.trimmed().isEmpty()))
            faults << where + QStringLiteral("the cell was rewritten as \"%1\"").arg(keptText);
        CorpusTranscript unedited = before;
        unedited.stored.erase(cellKey);
        after.stored.erase(cellKey);
        QStringList moved;
        QStringList dashed;
        Compare(unedited, after, {at.text, PartOf(at.text, choice.part)},
                {variant.text, PartOf(variant.text, choice.part)}, moved, dashed);
        if (variant.padded) {
            if (!moved.isEmpty() || !dashed.isEmpty() || !after.said.isEmpty())
                faults << where + QStringLiteral("blanks around the value moved figures or were said: ") +
                              (moved + dashed + after.said).mid(0, 3).join(QStringLiteral("; "));
            continue;
        }
        // Where the rule takes something else for the cell (a breaker type none of the list's is
        // sized by the three-pole MCCB table), figures move and the line naming the cell says
        // what was taken instead of "-".
        const QString named = QStringLiteral("시트 %1 셀 %2 ").arg(at.sheet, cellName);
        const bool takenSaid = std::any_of(after.said.begin(), after.said.end(), [&named](const QString& line) {
            return line.contains(named) && !line.contains(QStringLiteral("이 값에 따른 결과는"));
        });
        if (!moved.isEmpty() && !takenSaid)
            faults << where + QStringLiteral("a figure moved: ") + moved.mid(0, 3).join(QStringLiteral("; ")) +
                          QStringLiteral(" said: ") + after.said.mid(0, 2).join(QLatin1Char(' '));
        const bool said = std::any_of(after.said.begin(), after.said.end(),
                                      [&named](const QString& line) { return line.contains(named); });
        if (!dashed.isEmpty() && !said)
            faults << where + QStringLiteral("figures became \"-\" and the cell was not said: ") +
                          dashed.mid(0, 3).join(QStringLiteral("; "));
    }
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 edits moved figures").arg(faults.size())));
}

QTEST_GUILESS_MAIN(TestStoredChoicesLoads)
#include "tst_storedchoices_loads.moc"
