// No figure moves in silence on a design condition: each condition of the project file, held
// as a hand edit leaves it (a word, blanks of every kind, a position past its list, a number
// outside its range), is run through every area's commands on a seeded corpus project and
// compared with the project unedited. Every printed or stored field it changes becomes "-",
// "Chk" or "Check", and then the key is said; a field that takes another figure is a fault. A
// condition held with blanks around its value changes nothing.
#include "corpus/corpus.h"
#include "common/golden.h"
#include "common/testpaths.h"

#include "fault/core/faultinputs.h"
#include "grounding/core/groundinginputs.h"
#include "loads/core/conditiontable.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

const QString kNbsp = QString(QChar(0x00A0));
const QString kIdeographic = QString(QChar(0x3000));

// A key of the project file the sweep edits, with its rule where one describes it: a design
// condition, a fault-current or grounding input.
struct ProjectKey
{
    QString section;
    QString key;
    const ProjectInput* input = nullptr;
};

// Every design condition, the inputs of the sections the area's engines read, and the other
// keys of those sections the project holds as numbers (the transformers' and the project's
// demand factor and breaker maker), which no table describes.
std::vector<ProjectKey> SweptKeys(const QString& project, const QString& area)
{
    std::vector<ProjectKey> keys;
    const auto add = [&keys](const ProjectInput& in) {
        keys.push_back({QLatin1String(in.section), QLatin1String(in.key), &in});
    };
    for (const DesignCondition& c : DesignConditionTable())
        add(c);
    if (area == QLatin1String("fault"))
        for (const fault::FaultInput& in : fault::FaultInputTable())
            add(in);
    if (area == QLatin1String("grounding")) {
        for (const GroundingInput& in : GroundingInputTable())
            add(in);
        for (const GroundingChoice& in : GroundingChoiceTable())
            add(in);
    }
    QStringList sections;
    if (area == QLatin1String("sources"))
        sections << QStringLiteral("Transformer_Sizing");
    else if (area == QLatin1String("boards") || area == QLatin1String("cables"))
        sections << QStringLiteral("Cabinet_Sizing");
    QFile f(project);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    QString section;
    for (const QString& raw : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || !sections.contains(section))
            continue;
        const QString key = line.left(eq).trimmed();
        bool number = false;
        line.mid(eq + 1).trimmed().toDouble(&number);
        if (number && std::none_of(keys.begin(), keys.end(), [&key](const ProjectKey& k) { return k.key == key; }))
            keys.push_back({section, key, nullptr});
    }
    return keys;
}

// The texts a hand edit may leave that the key's rule does not read.
QStringList RefusedTexts(const ProjectKey& k)
{
    QStringList texts{QStringLiteral("abc")};
    if (!k.input)
        return texts << QStringLiteral("-5") << kNbsp + kIdeographic;
    const ProjectInput& rule = *k.input;
    // A negative where the rule takes none.
    if (rule.low >= 0.0)
        texts << QStringLiteral("-5");
    // Blanks alone where an empty entry has no meaning of its own (an allowed drop, a utility
    // impedance left empty reads as 0).
    if (rule.empty != ColumnRule::Empty::Reads)
        texts << kNbsp + kIdeographic;
    if (rule.position)
        texts << QString::number(rule.options.empty() ? 99 : qsizetype(rule.options.size()));
    return texts;
}

// What the edited run changed that is no "-", each field as "where: before -> after"; the
// fields it left without a figure go to `dashedFields`.
QStringList MovedFigures(const CorpusTranscript& before, const CorpusTranscript& after, bool blankEdit, QStringList& dashedFields,
                         QStringList& dashedWere)
{
    // An input left blank is echoed as the empty text it reads as.
    const auto dashed = [blankEdit](const QString& a, const QString& b) {
        return CorpusFiguresDashed(a, b) || (blankEdit && b.isEmpty());
    };
    QStringList moved;
    if (before.printed.size() != after.printed.size()) {
        moved << QStringLiteral("printed %1 lines, not %2").arg(after.printed.size()).arg(before.printed.size());
        return moved;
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
            if (a[f] != b[f] && dashed(a[f], b[f])) {
                dashedFields << QStringLiteral("line %1 (%2) field %3: %4 -> %5").arg(i).arg(a.value(0)).arg(f).arg(a[f], b[f]);
                dashedWere << a[f];
            }
            else if (a[f] != b[f])
                moved << QStringLiteral("line %1 (%2) field %3: %4 -> %5").arg(i).arg(a.value(0)).arg(f).arg(a[f], b[f]);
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
        if (dashed(a, b)) {
            dashedFields << QStringLiteral("%1: %2 -> %3").arg(cell, a, b);
            dashedWere << a;
        } else
            moved << QStringLiteral("%1: %2 -> %3").arg(cell, a, b);
    }
    return moved;
}

}  // namespace

class TestStoredConditions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void conditionOutsideItsRuleMovesNoFigure_data();
    void conditionOutsideItsRuleMovesNoFigure();

private:
    QTemporaryDir m_dir;
};

void TestStoredConditions::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestStoredConditions::conditionOutsideItsRuleMovesNoFigure_data()
{
    QTest::addColumn<QString>("area");
    for (const char* area : {"mcc", "boards", "sources", "cables", "trays", "fault", "grounding"})
        QTest::newRow(area) << area;
}

void TestStoredConditions::conditionOutsideItsRuleMovesNoFigure()
{
    QFETCH(QString, area);
    QString error;
    const std::vector<CorpusProject> made = GenerateCorpusArea(m_dir.path(), area, error);
    QVERIFY2(!made.empty(), qPrintable(error));
    const CorpusProject& project = made.front();
    const QString original = QFileInfo(project.project).path();
    const QString proName = QFileInfo(project.project).fileName();

    // The project unedited, then one copy per condition and text.
    struct Variant
    {
        ProjectKey condition;
        QString held;  // what the project holds for the key
        QString text;
        bool padded = false;
    };
    std::vector<Variant> variants{{}};
    const QString pro = m_dir.filePath(project.project);
    for (const ProjectKey& k : SweptKeys(pro, area)) {
        const QString held = GetProfileString(pro, k.section, k.key, QString());
        for (const QString& text : RefusedTexts(k))
            variants.push_back({k, held, text, false});
        if (!held.isEmpty())
            variants.push_back({k, held, kNbsp + held + kIdeographic, true});
    }
    std::vector<CorpusProject> runs;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const QString folder = QStringLiteral("%1.c%2").arg(original).arg(v);
        QVERIFY(CopyCorpusFolder(m_dir.filePath(original), m_dir.filePath(folder)));
        CorpusProject p = project;
        p.name = folder;
        p.project = folder + QLatin1Char('/') + proName;
        if (const ProjectKey& k = variants[v].condition; !k.key.isEmpty())
            QVERIFY(WriteProfileString(m_dir.filePath(p.project), k.section, k.key, variants[v].text));
        runs.push_back(p);
    }
    std::map<QString, QString> byName =
        RunCorpusByProject(m_dir.path(), runs, CalcExe(), std::min(4, QThread::idealThreadCount()));
    const CorpusTranscript reference = SplitCorpusTranscript(byName[runs[0].name], runs[0].name, original);
    QVERIFY2(reference.said.isEmpty(), qPrintable(reference.said.join(QLatin1Char('\n'))));

    QStringList faults;
    for (std::size_t v = 1; v < variants.size(); ++v) {
        const Variant& variant = variants[v];
        const QString key = variant.condition.key;
        const QString where = QStringLiteral("%1 %2 \"%3\": ").arg(original, key, variant.text);
        const CorpusTranscript edited = SplitCorpusTranscript(byName[runs[v].name], runs[v].name, original);
        QStringList dashedFields;
        QStringList dashedWere;
        const QStringList moved =
            MovedFigures(reference, edited, variant.text.trimmed().isEmpty(), dashedFields, dashedWere);
        const bool changed = !moved.isEmpty() || !dashedFields.isEmpty();
        const bool named = std::any_of(edited.said.begin(), edited.said.end(),
                                       [&key](const QString& line) { return line.contains(key); });
        if (variant.padded) {
            if (changed || !edited.said.isEmpty())
                faults << where + QStringLiteral("blanks around the value moved figures or were said: ") +
                              moved.join(QStringLiteral("; ")) + edited.said.join(QLatin1Char(' '));
            continue;
        }
        if (!moved.isEmpty())
            faults << where + QStringLiteral("a figure moved: ") + moved.mid(0, 3).join(QStringLiteral("; "));
        // An input no formula of this project reads (the resistivity of a layer left out, the
        // rod length without rods) may show "-" for itself unsaid: nothing rests on it.
        const double held = variant.held.toDouble();
        const bool ownEcho = std::all_of(dashedWere.begin(), dashedWere.end(), [held](const QString& was) {
            bool number = false;
            const double v = was.toDouble(&number);
            return number && std::abs(v - held) < 1e-9;
        });
        if (moved.isEmpty() && changed && !named && !ownEcho)
            faults << where + QStringLiteral("figures became \"-\" and the key was not said: ") +
                          dashedFields.mid(0, 4).join(QStringLiteral("; "));
    }
    for (const QString& fault : faults)
        qWarning("%s", qPrintable(fault));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 conditions moved figures").arg(faults.size())));
}

QTEST_GUILESS_MAIN(TestStoredConditions)
#include "tst_storedconditions.moc"
