// No figure moves in silence on a stored choice of the sources' and the fault-current
// workbooks: a cell whose input is one of a fixed list (a transformer's type, primary voltage
// and largest-motor flag, a generator load's kind and starting method, a feeder cable's or a
// bus cable's type, cores and lines), held as a hand edit leaves it (a text outside the list,
// empty, blanks of every kind), is run through the project's commands on a seeded corpus
// project and compared with the project unedited. Either nothing moves but the cell's own echo
// (a choice no formula reads), or every field that changes becomes "-", "Chk" or "Check" and
// `sevrin-calc` names the cell. The bare value with blanks around it changes nothing.
//
// The grounding design holds its choices in the project file, where the condition sweep takes
// them; it has no workbook of its own.
#include "corpus/corpus.h"
#include "common/testpaths.h"

#include "platform/xlsxutil.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <map>

namespace {

const QString kNbsp = QString(QChar(0x00A0));
const QString kIdeographic = QString(QChar(0x3000));

// A choice cell of the area's projects (the first CorpusCellQuery finds), `outside` a text its
// list does not hold.
struct ChoiceCase
{
    QString area;
    CorpusCellQuery at;
    QString outside = QStringLiteral("abc");
    // What an empty cell reads as where the column's rule gives it a meaning: a cell of blanks
    // is then compared with the project holding that text.
    QString emptyReads = {};
};

// The fields the edited run changed, as "where: before -> after": those that took another
// figure go to `moved`, those left without one to `dashed`. A field that was the held text
// and is now the edited one (or nothing, for blanks) is the cell's own echo, neither.
void Compare(const CorpusTranscript& before, const CorpusTranscript& after, const QString& held, const QString& text,
             const QString& editedCell, QStringList& moved, QStringList& dashed)
{
    const auto echo = [&](const QString& a, const QString& b) {
        return a == held && (b == text || b == text.trimmed() || (text.trimmed().isEmpty() && b.isEmpty()));
    };
    const auto field = [&](const QString& where, const QString& a, const QString& b) {
        if (a == b || echo(a, b))
            return;
        (CorpusFiguresDashed(a, b) ? dashed : moved) << QStringLiteral("%1: %2 -> %3").arg(where, a, b);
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
        for (qsizetype f = 0; f < a.size(); ++f)
            field(QStringLiteral("line %1 (%2) field %3").arg(i).arg(a.value(0)).arg(f), a[f], b[f]);
    }
    std::map<QString, QString> cells = before.stored;
    for (const auto& [cell, value] : after.stored)
        cells.emplace(cell, QString());
    for (const auto& [cell, unused] : cells) {
        if (cell == editedCell)
            continue;  // the edit itself
        const auto was = before.stored.find(cell);
        const auto is = after.stored.find(cell);
        field(cell, was == before.stored.end() ? QString() : was->second,
              is == after.stored.end() ? QString() : is->second);
    }
}

}  // namespace

Q_DECLARE_METATYPE(ChoiceCase)

class TestStoredChoicesSources : public QObject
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

void TestStoredChoicesSources::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestStoredChoicesSources::choiceOutsideItsListMovesNoFigure_data()
{
    QTest::addColumn<ChoiceCase>("cell");
    const auto row = [](const char* name, ChoiceCase c) { QTest::newRow(name) << c; };
    // Transformers ("_30", one sheet each): the record's type A1, primary voltage A2 (shown
    // only) and the largest-motor flag A4 ("Y" or "N"; an empty flag is off, as "N").
    row("transformer type A1", {"sources", {"_30.xlsx", {}, 0, ".*변압기", {}, 0}});
    row("transformer primary A2", {"sources", {"_30.xlsx", {}, 0, ".*kV", {}, 1}});
    row("transformer largest-motor flag A4 \"Y\"", {"sources", {"_30.xlsx", {}, 0, "Y", {}, 3}, "abc", "N"});
    row("transformer largest-motor flag A4 \"N\"", {"sources", {"_30.xlsx", {}, 0, "N", {}, 3}, "abc", "N"});
    // The generator's loads ("_60"): a row's kind E and starting method H.
    row("generator load kind E \"M\"", {"sources", {"_60.xlsx", {}, 4, "M", {{8, "[0-9.]+"}}}});
    row("generator load kind E \"L3P\"", {"sources", {"_60.xlsx", {}, 4, "L3P"}});
    row("generator starting method H", {"sources", {"_60.xlsx", {}, 7, "DOL|Y-D|INV", {{4, "M"}}}});
    // Fault current ("_80"): a feeder cable's type F, cores H and lines I (sheet 8); a bus
    // cable's type E, cores G and lines H ("_851", "_852"). The lines of an "HFIX" wire
    // double it; an FCV's lines are not read.
    row("feeder cable type F \"FCV\"", {"fault", {"_80.xlsx", "8", 5, "FCV"}});
    row("feeder cable type F \"HFIX\"", {"fault", {"_80.xlsx", "8", 5, "HFIX"}});
    row("feeder cable cores H", {"fault", {"_80.xlsx", "8", 7, "[1-4]", {{5, "FCV|FR8"}}}});
    row("feeder cable lines I of an FCV", {"fault", {"_80.xlsx", "8", 8, "[1-4]", {{5, "FCV|FR8"}}}, "9"});
    row("feeder cable lines I of an HFIX", {"fault", {"_80.xlsx", "8", 8, "[1-4]", {{5, "HFIX"}}}, "9"});
    row("bus cable type E \"FCV\"", {"fault", {"_851.xlsx", {}, 4, "FCV"}});
    row("bus cable type E \"HFIX\"", {"fault", {"_852.xlsx", {}, 4, "HFIX"}});
    row("bus cable cores G", {"fault", {"_851.xlsx", {}, 6, "[1-4]", {{4, "FCV|FR8"}}}});
    row("bus cable lines H of an HFIX", {"fault", {"_852.xlsx", {}, 7, "[1-4]", {{4, "HFIX"}}}, "9"});
}

void TestStoredChoicesSources::choiceOutsideItsListMovesNoFigure()
{
    QFETCH(ChoiceCase, cell);
    CorpusCell found;
    QVERIFY2(FindCorpusCell(m_dir.path(), projects(cell.area), cell.at, found), "no project of the area holds such a cell");
    const QString original = QFileInfo(found.project.project).path();
    const QString stem = QFileInfo(found.project.project).completeBaseName();
    const QString cellName = QString::fromStdString(xlsx::CellName(cell.at.column + 1, found.row + 1));
    const QString editedCell = QStringLiteral("= %1\t%2\t%3").arg(cell.at.suffix, found.sheet, cellName);

    // The project unedited, then one copy per text.
    struct Variant
    {
        QString text;
        bool padded = false;
    };
    std::vector<Variant> variants{{found.text},
                                        {cell.outside},
                                        {QString()},
                                        {QStringLiteral(" ")},
                                        {kNbsp},
                                        {kIdeographic},
                                        {kNbsp + found.text + kIdeographic, true},
                                        {QStringLiteral(" ") + found.text + QStringLiteral(" "), true},
                                        {cell.emptyReads}};
    // The last run holds what an empty cell reads as, where the rule says; it is no edit.
    if (cell.emptyReads.isEmpty())
        variants.pop_back();
    const std::size_t edits = cell.emptyReads.isEmpty() ? variants.size() - 1 : variants.size() - 2;
    std::vector<CorpusProject> runs;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const QString folder = QStringLiteral("%1.%2.c%3").arg(original, QTest::currentDataTag()).arg(v)
                                   .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("_"));
        QVERIFY(CopyCorpusFolder(m_dir.filePath(original), m_dir.filePath(folder)));
        if (v > 0)
            QVERIFY(StoreCorpusCell(m_dir.filePath(folder + QLatin1Char('/') + stem + cell.at.suffix), found.sheet,
                              found.row, cell.at.column, variants[v].text));
        CorpusProject p = found.project;
        p.name = folder;
        p.project = folder + QLatin1Char('/') + QFileInfo(found.project.project).fileName();
        if (!p.dumped.contains(cell.at.suffix))
            p.dumped << cell.at.suffix;
        runs.push_back(p);
    }
    std::map<QString, QString> byName =
        RunCorpusByProject(m_dir.path(), runs, CalcExe(), std::min(4, QThread::idealThreadCount()));
    const CorpusTranscript reference = SplitCorpusTranscript(byName[runs[0].name], runs[0].name, original);
    QVERIFY2(reference.said.isEmpty(), qPrintable(reference.said.join(QLatin1Char('\n'))));
    QVERIFY2(!reference.printed.isEmpty(), "the unedited project printed nothing");

    QStringList faults;
    for (std::size_t v = 1; v <= edits; ++v) {
        const Variant& variant = variants[v];
        const bool emptyRead = !cell.emptyReads.isEmpty() && variant.text.trimmed().isEmpty();
        const QString where = QStringLiteral("%1 %2 %3 \"%4\" (was \"%5\"): ")
                                  .arg(original, found.sheet, cellName, variant.text, found.text);
        const CorpusTranscript edited = SplitCorpusTranscript(byName[runs[v].name], runs[v].name, original);
        QStringList moved;
        QStringList dashed;
        if (emptyRead)
            Compare(SplitCorpusTranscript(byName[runs.back().name], runs.back().name, original), edited, cell.emptyReads,
                    variant.text, editedCell, moved, dashed);
        else
            Compare(reference, edited, found.text, variant.text, editedCell, moved, dashed);
        if (variant.padded || emptyRead) {
            if (!moved.isEmpty() || !dashed.isEmpty() || !edited.said.isEmpty())
                faults << where + (emptyRead ? QStringLiteral("not read as \"%1\": ").arg(cell.emptyReads)
                                         : QStringLiteral("blanks around the value moved figures or were said: ")) +
                              (moved + dashed + edited.said).mid(0, 3).join(QStringLiteral("; "));
            continue;
        }
        if (!moved.isEmpty())
            faults << where + QStringLiteral("a figure moved: ") + moved.mid(0, 3).join(QStringLiteral("; "));
        // The warning names the sheet and the cell ("시트 8 셀 F3").
        const QString named = QStringLiteral("시트 %1 셀 %2 ").arg(found.sheet, cellName);
        const bool said = std::any_of(edited.said.begin(), edited.said.end(),
                                      [&named](const QString& line) { return line.contains(named); });
        if (!dashed.isEmpty() && !said)
            faults << where + QStringLiteral("figures became \"-\" and the cell was not named: ") +
                          dashed.mid(0, 4).join(QStringLiteral("; ")) + QStringLiteral(" | said: ") +
                          edited.said.mid(0, 2).join(QLatin1Char(' '));
    }
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 edits moved figures").arg(faults.size())));
}

QTEST_GUILESS_MAIN(TestStoredChoicesSources)
#include "tst_storedchoices_sources.moc"
