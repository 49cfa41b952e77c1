// The one rule of every fault-current and grounding input: the screens' save check, the engine
// that reads it and the warning that says it agree on every text.
#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "fault/core/busfault.h"
#include "fault/core/faultinputs.h"
#include "fault/core/faultrefused.h"
#include "grounding/core/groundinginputs.h"
#include "grounding/core/groundingrefused.h"
#include "grounding/groundingfixture.h"
#include "app/core/projectfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace fault;

namespace {

const QStringList kTexts{"", " ", "abc", "nan", "-1", "0", "2", "-"};

// A sound fault project: the form's factors and an ideal source.
void SetSoundFaultInputs(CSevrinApp& app)
{
    auto& b = app.FaultCurrentBlock;
    for (int i = 2; i < 6; ++i)
        b.UtilityInput[std::size_t(i)] = QStringLiteral("0.0");
    const char* const factors[12] = {"0.00393", "90", "20", "0.00393", "250", "20",
                                     "1.05",    "0.95", "1.1", "1",     "1.1", "1"};
    for (int i = 0; i < 12; ++i)
        b.FaultConditionText[std::size_t(i)] = QString::fromLatin1(factors[i]);
    app.CabinetSizingBlock.ConductorCriteriaIndex[2] = 2;
}

// The value the bus calculation computes with, for the inputs it reads directly.
double EngineValue(const CSevrinApp& app, FaultInputId id)
{
    const BusCalcFactors f = ReadBusCalcFactors(app);
    switch (id) {
    case FaultInputId::CmaxLv: return f.CmaxLv;
    case FaultInputId::CminLv: return f.CminLv;
    case FaultInputId::CmaxHv: return f.CmaxHv;
    case FaultInputId::CminHv: return f.CminHv;
    default: return FaultInputOr(app, id);
    }
}

bool Said(const std::vector<RefusedCondition>& said, const char* key)
{
    for (const RefusedCondition& c : said)
        if (c.key == QLatin1String(key))
            return true;
    return false;
}

// A worked grounding design whose every input reads (the rods counted, two soil layers).
GroundingInputs SoundGroundingInputs()
{
    const char* const t[28] = {"3.18", "0.5", "1", "1084", "40", "0.5", "20Φ", "3", "10", "2500",
                               "0.1", "0.6", "600", "280", "70", "70", "7", "2", "3", "0",
                               "0", "0", "100", "300", "0", "0", "0", "1"};
    GroundingInputs in;
    for (int i = 0; i < 28; ++i)
        in[std::size_t(i)] = QString::fromUtf8(t[i]);
    return in;
}

}  // namespace

class TestFaultInputs : public QObject
{
    Q_OBJECT
private slots:
    void faultRuleAgrees();
    void tripIndexOutsideList();
    void groundingRuleAgrees();
    void groundingChoiceRuleAgrees();
};

// For each input and text: the save check refuses exactly what the engine has no value for,
// and the warning says exactly those of the inputs the calculation reads.
void TestFaultInputs::faultRuleAgrees()
{
    CSevrinApp app;
    for (const FaultInput& f : FaultInputTable()) {
        for (const QString& text : kTexts) {
            SetSoundFaultInputs(app);
            QVERIFY(RefusedFaultConditions(app).empty());
            const_cast<QString&>(FaultInputText(app, f.id)) = text;
            const QString tag = QLatin1String(f.key) + QStringLiteral(" \"") + text + QLatin1Char('"');
            const bool refused = !FaultInputTextRefusal(f.id, text).isEmpty();
            const bool unknown = std::isnan(EngineValue(app, f.id));
            QVERIFY2(refused == unknown, qPrintable(tag));
            QVERIFY2(Said(RefusedFaultConditions(app), f.key) == (refused && f.computed), qPrintable(tag));
            if (refused)
                QVERIFY2(FaultInputTextRefusal(f.id, text).contains(QString::fromUtf16(f.caption)), qPrintable(tag));
        }
    }
    // The rules themselves, by the engineering: an empty utility entry is an ideal source, a
    // temperature may be below 0, a coefficient or voltage factor must be above 0.
    const struct
    {
        FaultInputId id;
        const char* text;
        double value;  // NaN: unknown
    } rules[] = {
        {FaultInputId::UtilityR1, "", 0.0},     {FaultInputId::UtilityR1, "0", 0.0},
        {FaultInputId::UtilityX0, "-1", NAN},   {FaultInputId::T20, "-1", -1.0},
        {FaultInputId::T20, "", NAN},           {FaultInputId::T90, "-", NAN},
        {FaultInputId::Alpha20, "0", NAN},      {FaultInputId::CmaxLv, "1.05", 1.05},
        {FaultInputId::CminHv, "nan", NAN},
    };
    for (const auto& r : rules) {
        SetSoundFaultInputs(app);
        const_cast<QString&>(FaultInputText(app, r.id)) = QString::fromLatin1(r.text);
        const double got = EngineValue(app, r.id);
        const QString tag = QLatin1String(FaultInputOf(r.id).key) + QLatin1Char(' ') + QLatin1String(r.text);
        if (std::isnan(r.value))
            QVERIFY2(std::isnan(got), qPrintable(tag));
        else
            QVERIFY2(got == r.value, qPrintable(tag));
    }
}

// The breaker time the DC component rests on: a position outside its five choices is a time
// nobody knows, said by its key; those inside keep their 0.01 s steps.
void TestFaultInputs::tripIndexOutsideList()
{
    CSevrinApp app;
    SetSoundFaultInputs(app);
    for (int index : {-1, 5, 7}) {
        app.CabinetSizingBlock.ConductorCriteriaIndex[2] = index;
        QVERIFY(std::isnan(BreakerInstantaneousTime(app)));
        QVERIFY(Said(RefusedFaultConditions(app), "IDC_PRO_2_4_COMBO3"));
    }
    for (int index = 0; index < 5; ++index) {
        app.CabinetSizingBlock.ConductorCriteriaIndex[2] = index;
        QCOMPARE(BreakerInstantaneousTime(app), 0.01 * (index + 1));
        QVERIFY(RefusedFaultConditions(app).empty());
    }
}

// For each grounding input and text: the save check refuses what has no value; the warning says
// it unless it is the blank form's 0 (no figure, nothing unreadable); a needed input the save
// takes always has a value.
void TestFaultInputs::groundingRuleAgrees()
{
    GroundingDesignBlockT b;
    b.GroundingConditionInput = SoundGroundingInputs();
    QVERIFY(GroundingInputsRefusal(b.GroundingConditionInput).isEmpty());
    GroundingLibBlockT lib;
    FillGroundingFixtureLibrary(lib);
    QVERIFY(RefusedGroundingInputs(b, lib).empty());
    for (const GroundingInput& g : GroundingInputTable()) {
        for (const QString& text : kTexts) {
            b.GroundingConditionInput = SoundGroundingInputs();
            b.GroundingConditionInput[std::size_t(g.index)] = text;
            const auto& t = b.GroundingConditionInput;
            const QString tag = QLatin1String(g.key) + QStringLiteral(" \"") + text + QLatin1Char('"');
            const QString refusal = GroundingInputsRefusal(t);
            const bool refused = refusal.contains(QString::fromUtf16(g.caption));
            const bool unknown = std::isnan(GroundingInputOr(t, g.index));
            bool said = false;
            for (const GroundingRefusedInput& r : RefusedGroundingInputs(b, lib))
                said = said || r.key == QLatin1String(g.key);
            if (!GroundingInputApplies(t, g.index)) {
                QVERIFY2(!refused && !said, qPrintable(tag));
                continue;
            }
            QVERIFY2(refused == unknown, qPrintable(tag));
            QVERIFY2(said == (unknown && ReadColumn(g, text).refused), qPrintable(tag));
        }
    }
}

// The text a section would write for a key.
QString WrittenText(CSevrinApp& app, const QString& key)
{
    for (const ProjectFileValue& v : GroundingDesignSectionOf(app).values)
        if (v.key == key)
            return v.value;
    return QStringLiteral("(no key)");
}

// The grounding choices read from a project file: for each combo and stored text, what rests on
// the choice is "-" exactly when the text is no position inside its list, the warning names the
// key with the file's text exactly then, and a save without a new choice writes the text back.
// The conductor-size page's material (IDC_PRO_9_1_COMBO1) only copies the design page's: the
// calculation never reads it, nothing is said of it and the save writes the copy.
void TestFaultInputs::groundingChoiceRuleAgrees()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("G.pro"));
    struct Combo
    {
        const char* key;
        int listed;           // the fixture library holds nine materials
        int valid;            // a position inside the list, other than the worked example's
        const char* field;    // what rests on the choice: a summary row or a result field
        bool copy;
    } combos[] = {
        {"IDC_PRO_9_1_COMBO1", 9, 4, "summary27", true},
        {"IDC_PRO_9_1_COMBO2", 15, 3, "d", false},
        {"IDC_PRO_9_9_COMBO1", 3, 2, "summary0", false},
        {"IDC_PRO_9_9_COMBO2", 9, 3, "summary27", false},
        {"IDC_PRO_9_9_COMBO3", 4, 1, "n", false},
    };
    for (const Combo& c : combos) {
        const QStringList texts{"", " ", "abc", "nan", "-1", QString::number(c.listed), QString::number(c.valid)};
        for (const QString& text : texts) {
            const QString key = QLatin1String(c.key);
            const QString tag = key + QStringLiteral(" \"") + text + QLatin1Char('"');
            {
                CSevrinApp writer;
                SetWorkedExampleInputs(writer.GroundingDesignBlock);
                QFile::remove(project);
                QVERIFY(writer.SaveGroundingDesignSection(project));
                QFile f(project);
                QVERIFY(f.open(QIODevice::ReadOnly));
                QByteArray body = f.readAll();
                f.close();
                const int at = body.indexOf(QByteArray(c.key) + '=');
                QVERIFY2(at >= 0, qPrintable(tag));
                const int end = body.indexOf('\n', at);
                // Quoted, so blanks reach the reader as they are.
                body.replace(at, end - at, QByteArray(c.key) + "=\"" + text.toUtf8() + '"');
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(body);
            }
            CSevrinApp app;
            FillGroundingFixtureLibrary(app.GroundingLibBlock);
            QVERIFY2(app.LoadProjectFile(project, false), qPrintable(tag));
            const bool known = StoredChoiceIndex(text) >= 0 && StoredChoiceIndex(text) < c.listed;
            const bool unknown = !known && !c.copy;

            auto& b = app.GroundingDesignBlock;
            const QStringList said =
                RefusedGroundingMessages(project, b, app.GroundingLibBlock, &app.StoredConditionKeys);
            ApplyGroundingDesignInputs(b, app.GroundingLibBlock);
            const GroundingSummaryValues s = CalcGroundingDesign(b, app.GroundingLibBlock);
            ApplyGroundingDisplayCopies(b);
            const QString field = QLatin1String(c.field);
            const QString rests = field == QLatin1String("d")          ? b.ConductorResults[8]
                                  : field == QLatin1String("n")        ? b.GridFactors[0]
                                  : field == QLatin1String("summary0") ? s[0]
                                                                       : s[27];
            QVERIFY2((rests == GroundingUndefinedText()) == unknown, qPrintable(tag + QStringLiteral(": ") + rests));

            const QString named = QStringLiteral("키 ") + key + QStringLiteral(" (");
            bool saidIt = false;
            for (const QString& m : said)
                saidIt = saidIt || (m.contains(named) && m.contains(QLatin1Char('"') + text + QLatin1Char('"')));
            QVERIFY2(saidIt == unknown, qPrintable(tag + QStringLiteral(": ") + said.join(QLatin1Char('|'))));
            QVERIFY2(said.size() == (unknown ? 1 : 0), qPrintable(tag + QStringLiteral(": ") + said.join(QLatin1Char('|'))));

            // The save: the stored text while no choice is made, the position once one is.
            const QString written = WrittenText(app, key);
            if (c.copy)
                QVERIFY2(written == QString::number(b.GroundingConditionIndex[1]), qPrintable(tag + QStringLiteral(": ") + written));
            else if (known)
                QVERIFY2(written == QString::number(StoredChoiceIndex(text)), qPrintable(tag + QStringLiteral(": ") + written));
            else
                QVERIFY2(written == text, qPrintable(tag + QStringLiteral(": ") + written));
            QVERIFY2(app.SaveGroundingDesignSection(project), qPrintable(tag));
            CSevrinApp reader;
            FillGroundingFixtureLibrary(reader.GroundingLibBlock);
            QVERIFY(reader.LoadProjectFile(project, false));
            QVERIFY2(RefusedGroundingMessages(project, reader.GroundingDesignBlock, reader.GroundingLibBlock,
                                              &reader.StoredConditionKeys) == said,
                     qPrintable(tag));
        }
    }
    // Written only: the safety page's shape copies the design page's, and so does its text.
    CSevrinApp app;
    FillGroundingFixtureLibrary(app.GroundingLibBlock);
    QFile f(project);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Grounding_Design]\nIDC_PRO_9_9_COMBO3=abc\nIDC_PRO_9_3_COMBO1=2\n");
    f.close();
    QVERIFY(app.LoadProjectFile(project, false));
    ApplyGroundingDisplayCopies(app.GroundingDesignBlock);
    QCOMPARE(WrittenText(app, QStringLiteral("IDC_PRO_9_3_COMBO1")), QStringLiteral("abc"));
    QCOMPARE(WrittenText(app, QStringLiteral("IDC_PRO_9_9_COMBO3")), QStringLiteral("abc"));
}

QTEST_GUILESS_MAIN(TestFaultInputs)
#include "tst_faultinputs.moc"
