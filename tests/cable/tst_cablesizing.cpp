// The cable and breaker sizing of one cable schedule row, on a small fixture library whose
// figures are round enough to follow by hand (tests/cable/cablefixture.h).
#include "cable/core/cableapp.h"
#include "cable/core/cableinputs.h"
#include "cable/core/cablesizing.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "cablefixture.h"
#include "common/commadecimallocale.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"
#include "loads/core/designconditions.h"
#include "common/unprintable.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>

namespace {

using Cells = QList<QPair<int, QString>>;

CableRow MakeRow(const Cells& inputs)
{
    CableRow row;
    row[31] = row[43] = row[62] = QStringLiteral("|");
    for (const auto& [col, text] : inputs)
        row[std::size_t(col)] = text;
    return row;
}

Cells With(Cells base, const Cells& changes)
{
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& cell : base) {
            if (cell.first == change.first) {
                cell.second = change.second;
                replaced = true;
            }
        }
        if (!replaced)
            base.append(change);
    }
    return base;
}

// Worked feeders. Fixture: three-core ampacities by method A/B/D/E, two-core +3 A, single-core
// +10 A (used from the 16 mm2 threshold up), method E derated by 0.80; R = IEC 60228 copper,
// X 0.10 (single-core) / 0.08 (multi-core) ohm/km.
const Cells kThreePhaseFeeder = {
    {2, "MDB"}, {3, "PNL-1"}, {4, "L3P"}, {6, "100"}, {8, "3"}, {9, "4"}, {10, "0.38"},
    {23, "1.00"}, {30, "50"}, {33, "A"}, {44, "1"}, {51, "10"}, {71, "LSM"}, {103, "8"},
    {105, "FCV"}};
const Cells kMotorFeeder = {
    {2, "MCC-1"}, {3, "M-101"}, {4, "M"}, {5, "37"}, {8, "3"}, {9, "3"}, {10, "0.38"},
    {23, "1"}, {30, "80"}, {33, "E"}, {44, "1"}, {51, "16"}, {71, "LSS"}, {103, "20"},
    {105, "FCV"}};
const Cells kSinglePhaseBranch = {
    {2, "LP-1"}, {3, "L-1"}, {4, "L1"}, {6, "3"}, {8, "1"}, {9, "2"}, {10, "0.22"}, {23, "1"},
    {30, "30"}, {33, "B"}, {44, "1"}, {51, "5"}, {71, "HG"}, {103, "5"}, {105, "FR8"}};
const Cells kFedPanel = {
    {2, "MDB"}, {3, "MCC-1"}, {4, "L3P"}, {6, "400"}, {8, "3"}, {9, "4"}, {10, "0.38"},
    {23, "0.8"}, {30, "60"}, {33, "E"}, {44, "2"}, {51, "25"}, {71, "LSM"}, {103, "30"},
    {105, "FCV"}};

CableFormExtras Dol()
{
    CableFormExtras f;
    f.startingMethod = QStringLiteral("DOL");
    return f;
}

CableFormExtras FedPanel()
{
    CableFormExtras f;
    f.mccPanel = true;
    f.maxExcludedKva = QStringLiteral("250");
    f.maxMotorStartKva = QStringLiteral("150");
    f.maxMotorStartTime = QStringLiteral("10");
    f.maxMotorStartMethod = QStringLiteral("Y-D");
    return f;
}

// Passes every question on to the library and notes which tables were asked.
class RecordingLookup : public CableLookup
{
public:
    explicit RecordingLookup(CableLookup& inner) : m_inner(inner) {}
    double VLookup(double value, const QString& table, int column) override
    {
        tables.insert(table);
        return m_inner.VLookup(value, table, column);
    }
    double HLookup(double value, const QString& table) override
    {
        tables.insert(table);
        return m_inner.HLookup(value, table);
    }
    QString GetBreakerDelta(const QString& maker, int rating, int time,
                            const QString& fallback) override
    {
        deltaMakers.insert(maker);
        return m_inner.GetBreakerDelta(maker, rating, time, fallback);
    }
    bool FindMotorData(double kW, const QString& method, std::array<QString, 19>& f) override
    {
        return m_inner.FindMotorData(kW, method, f);
    }
    QSet<QString> tables;
    QSet<QString> deltaMakers;

private:
    CableLookup& m_inner;
};

// Passes every question on to the library but one table's, which it has not: a library
// without that table.
class WithholdingLookup : public CableLookup
{
public:
    WithholdingLookup(CableLookup& inner, const QString& withheld) : m_inner(inner), m_withheld(withheld) {}
    double VLookup(double value, const QString& table, int column) override
    {
        return table == m_withheld ? NO_VALUE : m_inner.VLookup(value, table, column);
    }
    double HLookup(double value, const QString& table) override
    {
        return table == m_withheld ? NO_VALUE : m_inner.HLookup(value, table);
    }
    QString GetBreakerDelta(const QString& maker, int rating, int time,
                            const QString& fallback) override
    {
        return m_inner.GetBreakerDelta(maker, rating, time, fallback);
    }
    bool FindMotorData(double kW, const QString& method, std::array<QString, 19>& f) override
    {
        return m_inner.FindMotorData(kW, method, f);
    }

private:
    CableLookup& m_inner;
    QString m_withheld;
};

QString Describe(const CableRow& row)
{
    QStringList parts;
    for (int c = 0; c < kCableColumnCount; ++c)
        parts << QStringLiteral("%1=%2").arg(c).arg(row[std::size_t(c)]);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

Q_DECLARE_METATYPE(CableFormExtras)

class TestCableSizing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ratingIsTheFirstNotBelowTheCurrent_data();
    void ratingIsTheFirstNotBelowTheCurrent();
    void everyLimitLookupTakesTheFirstNotBelow_data();
    void everyLimitLookupTakesTheFirstNotBelow();
    void centCeiling_data();
    void centCeiling();
    void conditionsFromProjectBlocks();
    void typedConditionsReadByTheirRule_data();
    void typedConditionsReadByTheirRule();
    void workedFeeders_data();
    void workedFeeders();
    void perMakerColumnsOnlyForTheRowsMaker();
    void onlyTheRowsMakerIsAsked();
    void conventionalTrippingMultiple_data();
    void conventionalTrippingMultiple();
    void installationMethodCodeAtThreshold_data();
    void installationMethodCodeAtThreshold();
    void coresAndLines_data();
    void coresAndLines();
    void warningsInOrder_data();
    void warningsInOrder();
    void unknownFigureWarnsOfNoComparison_data();
    void unknownFigureWarnsOfNoComparison();
    void rowWithoutMinimumFaultCurrent_data();
    void rowWithoutMinimumFaultCurrent();
    void refusedMinimumFaultCurrent_data();
    void refusedMinimumFaultCurrent();
    void missingInputsGiveDashes_data();
    void missingInputsGiveDashes();
    void correctionFactorsByMethod_data();
    void correctionFactorsByMethod();
    void impedanceColumnsByPhases_data();
    void impedanceColumnsByPhases();
    void manualSizesAllDashes();
    void unknownCriterionLeavesNoSize_data();
    void unknownCriterionLeavesNoSize();
    void manualEntriesReadByTheirRule_data();
    void manualEntriesReadByTheirRule();
    void beyondTheLastSection_data();
    void beyondTheLastSection();
    void fedPanelWithoutLoadLeavesPowerFactorEmpty();
    void softStarterAndKvaMotor();
    void unknownInputsListedByTheEngine_data();
    void unknownInputsListedByTheEngine();
    void storedRowUsesItsOwnStartingValues();
    void sweepNeverPrintsNanOrInf();
    void commaLocaleKeepsPoints();
    void lookupAdapterAnswersAsTheLibrary();
    void capacityValidation();

private:
    CableRow Calc(const Cells& inputs, bool manual = false, const CableFormExtras& form = {});
    // The same on the program's own library (data/), with the worked design conditions.
    CableRow CalcOnProgramLibrary(const Cells& inputs, bool manual, const CableFormExtras& form);
    // The same on the fixture library with the air temperature of option `airIndex` and the
    // inrush margin typed as `inrushMargin`.
    CableRow CalcUnder(const Cells& inputs, const CableFormExtras& form, int airIndex,
                       const QString& inrushMargin);

    QTemporaryDir m_dir;
    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<CSevrinApp> m_app;
    CableConditions m_cond;
    std::unique_ptr<CSevrinApp> m_program;
};

void TestCableSizing::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prompt = RecordingPrompt::Install();
    QVERIFY(cablefixture::WriteLibrary(m_dir.filePath("lib_v3p4.xlsx")));
    QVERIFY(cablefixture::WriteBreakers(m_dir.filePath("breaker_v3p4.xlsx")));
    m_app = std::make_unique<CSevrinApp>();
    cablefixture::UseLibrary(*m_app, m_dir.path());
    cablefixture::SetConditions(*m_app);
    // As after a project load: the conditions rebuild the derated tables and the motor tables
    // (the fixture's own factors are the ones these conditions give).
    ApplyProjectDesignConditions(*m_app);
    m_cond = CableConditionsFromApp(*m_app);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

CableRow TestCableSizing::Calc(const Cells& inputs, bool manual, const CableFormExtras& form)
{
    AppCableLookup lookup(*m_app);
    CableRow row = MakeRow(inputs);
    CalcCableAndBreaker(row, manual, false, m_cond, form, lookup);
    return row;
}

CableRow TestCableSizing::CalcOnProgramLibrary(const Cells& inputs, bool manual,
                                               const CableFormExtras& form)
{
    if (!m_program) {
        m_program = std::make_unique<CSevrinApp>();
        cablefixture::UseLibrary(*m_program, ProgramDir() + QStringLiteral("/LIB"));
        cablefixture::SetConditions(*m_program);
        ApplyProjectDesignConditions(*m_program);
    }
    AppCableLookup lookup(*m_program);
    CableRow row = MakeRow(inputs);
    CalcCableAndBreaker(row, manual, false, CableConditionsFromApp(*m_program), form, lookup);
    return row;
}

CableRow TestCableSizing::CalcUnder(const Cells& inputs, const CableFormExtras& form, int airIndex,
                                    const QString& inrushMargin)
{
    CSevrinApp app;
    cablefixture::UseLibrary(app, m_dir.path());
    cablefixture::SetConditions(app);
    app.CabinetSizingBlock.InstallConditionIndex[0] = airIndex;
    app.CabinetSizingBlock.BreakerCriteriaText[0] = inrushMargin;
    ApplyProjectDesignConditions(app);
    AppCableLookup lookup(app);
    CableRow row = MakeRow(inputs);
    CalcCableAndBreaker(row, false, false, CableConditionsFromApp(app), form, lookup);
    return row;
}

void TestCableSizing::conditionsFromProjectBlocks()
{
    // The stored selections mapped through the design pages' option lists.
    const CableConditions& c = m_cond;
    QCOMPARE(c.airAmbient, 30.0);
    QCOMPARE(c.groundAmbient, 20.0);
    QCOMPARE(c.trayTiers, 1.0);
    QCOMPARE(c.soilResistivity, 2.5);
    QCOMPARE(c.burialDepth, 0.6);
    QCOMPARE(c.singleCoreThreshold, 16.0);
    QCOMPARE(c.conductorTripTime, 0.01);
    QCOMPARE(c.loadPowerFactor, 0.9);
    QCOMPARE(c.loadEfficiency, 0.95);
    QCOMPARE(c.feederDropPct, 3.0);
    QCOMPARE(c.motorBranchDropPct, 5.0);
    QCOMPARE(c.motorStartPowerFactor, 0.3);
    QCOMPARE(c.motorFeederStartDropPct, 10.0);
    QCOMPARE(c.motorStartDropPct, 15.0);
    QCOMPARE(c.inrushMultiple, 1.4);
    QCOMPARE(c.breakerTripTime, 0.02);
    QCOMPARE(c.inrushMarginFactor, 1.2);
    QCOMPARE(c.mccInrushMultiple, 1.4);
    QCOMPARE(c.mccSoftStarterTime, 10.0);
    QCOMPARE(c.mccStartPowerFactor, 0.3);

    // A selection outside its list (a combo left without a selection stores -1, a hand edit
    // past the end) is unknown, never the list's first option nor a read past the table; the
    // other conditions keep their values.
    CSevrinApp app;
    cablefixture::SetConditions(app);
    app.CabinetSizingBlock.InstallConditionIndex[0] = -1;
    app.CabinetSizingBlock.ConductorCriteriaIndex[0] = 10;
    app.MotorControlCenterBlock.MccConditionIndex[7] = 99;
    const CableConditions bad = CableConditionsFromApp(app);
    QVERIFY(IsNoValue(bad.airAmbient));
    QVERIFY(IsNoValue(bad.singleCoreThreshold));
    QVERIFY(IsNoValue(bad.mccSoftStarterTime));
    QCOMPARE(bad.groundAmbient, c.groundAmbient);
    QVERIFY(!CableConditionsKnown(bad));
}

// The typed design conditions the engine reads (project file "Cabinet_Sizing"), each by its
// rule: a power factor above 0 and at most 1, an efficiency or margin above 0, a drop limit at
// least 0 (empty: not set, 0). Anything else is unknown, NO_VALUE, never 0 and never left
// out, and is listed with its project-file key; a text the engine does not read (the fault
// current rating) is never listed.
void TestCableSizing::typedConditionsReadByTheirRule_data()
{
    QTest::addColumn<int>("block");  // 0 conductor, 1 motor starting, 2 breaker criteria
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");  // the value read; NaN for unknown
    QTest::addColumn<QString>("key");   // the key listed as unknown; "" for none
    const double unknown = NO_VALUE;
    for (const char* text : {"abc", "-", "", "  ", "-5", "0", "nan", "1e308", "1,25"})
        QTest::addRow("SSC margin \"%s\"", text) << 0 << 6 << text << unknown << "IDC_PRO_2_4_EDIT7";
    QTest::newRow("SSC margin 1.25") << 0 << 6 << "1.25" << 1.25 << "";
    QTest::newRow("SSC margin 0.5") << 0 << 6 << "0.5" << 0.5 << "";
    QTest::newRow("load pf 1.2") << 0 << 0 << "1.2" << unknown << "IDC_PRO_2_4_EDIT1";
    QTest::newRow("load pf 1") << 0 << 0 << "1" << 1.0 << "";
    QTest::newRow("load pf 0.85") << 0 << 0 << "0.85" << 0.85 << "";
    QTest::newRow("load efficiency nan") << 0 << 1 << "nan" << unknown << "IDC_PRO_2_4_EDIT2";
    QTest::newRow("feeder drop empty") << 0 << 2 << "" << 0.0 << "";
    QTest::newRow("feeder drop 0") << 0 << 2 << "0" << 0.0 << "";
    QTest::newRow("feeder drop -1") << 0 << 2 << "-1" << unknown << "IDC_PRO_2_4_EDIT3";
    QTest::newRow("branch drop -") << 0 << 3 << "-" << unknown << "IDC_PRO_2_4_EDIT4";
    QTest::newRow("motor branch drop 5.5") << 0 << 4 << "5.5" << 5.5 << "";
    QTest::newRow("fault rating abc, not read") << 0 << 5 << "abc" << 0.0 << "";
    QTest::newRow("feeder start drop abc") << 1 << 0 << "abc" << unknown << "IDC_PRO_2_5_EDIT1";
    QTest::newRow("motor start drop x") << 1 << 1 << "x" << unknown << "IDC_PRO_2_5_EDIT2";
    QTest::newRow("SMSTh margin 1e308") << 1 << 2 << "1e308" << unknown << "IDC_PRO_2_5_EDIT3";
    QTest::newRow("ATMI margin empty") << 2 << 0 << "" << unknown << "IDC_PRO_2_6_EDIT1";
    QTest::newRow("ATMI margin 1.1") << 2 << 0 << "1.1" << 1.1 << "";
}

void TestCableSizing::typedConditionsReadByTheirRule()
{
    QFETCH(int, block);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, key);
    CSevrinApp app;
    cablefixture::SetConditions(app);
    auto& b = app.CabinetSizingBlock;
    QString& cell = block == 0   ? b.ConductorCriteriaText[std::size_t(index)]
                    : block == 1 ? b.MotorStartCriteriaText[std::size_t(index)]
                                 : b.BreakerCriteriaText[std::size_t(index)];
    cell = text;
    const CableConditions c = CableConditionsFromApp(app);
    // The member each text fills, by block and position; the fault current rating has none.
    const double* member = nullptr;
    if (block == 0) {
        const double* members[7] = {&c.loadPowerFactor, &c.loadEfficiency, &c.feederDropPct,
                                    &c.branchDropPct, &c.motorBranchDropPct, nullptr,
                                    &c.conductorMarginFactor};
        member = members[index];
    } else if (block == 1) {
        const double* members[3] = {&c.motorFeederStartDropPct, &c.motorStartDropPct,
                                    &c.motorStartMarginFactor};
        member = members[index];
    } else {
        member = &c.inrushMarginFactor;
    }
    if (member) {
        if (IsNoValue(value))
            QVERIFY2(IsNoValue(*member), qPrintable(QString::number(*member)));
        else
            QCOMPARE(*member, value);
    }
    QCOMPARE(CableConditionsKnown(c), key.isEmpty());
    const std::vector<UnknownCableCondition> listed = UnknownCableConditions(app);
    QCOMPARE(int(listed.size()), key.isEmpty() ? 0 : 1);
    if (!key.isEmpty()) {
        QCOMPARE(listed[0].key, key);
        QCOMPARE(listed[0].text, text);
    }
}

void TestCableSizing::workedFeeders_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<CableFormExtras>("form");
    QTest::addColumn<Cells>("expected");
    QTest::addColumn<QList<int>>("warnings");

    // Three-phase feeder "L3P", 100 kVA at 0.38 kV, method A, 50 m, LSM, ISMIN 10 kA:
    //  eta = cos = 1, S = 100 kVA, IB = 100 / (sqrt3 x 0.38) = 151.93 A.
    //  SB: CABLE3A, first ampacity >= 151.93: 50 mm2 carries 141 + 10 = 151 (too little), 70 mm2
    //  carries 189 -> 70. ATB: first LSM rating >= 151.93 = 175. SCB: 175 A -> 70 mm2.
    //  SSC: 10 kA x 1000 x sqrt(0.01) / 143 = 6.99 mm2 -> 10 mm2. S = max(70, 70, 10) = 70.
    //  SVD% = 151.93 x sqrt3 x 0.05 km x 0.268 ohm/km x cos 1 / 380 V x 100 = 0.93 -> "0.9%".
    //  IZ = 189 A > 175 -> OK; I2: 1.45 x 189 = 274 > 1.37 x 175 = 240 -> OK.
    //  tZ = (70 x 143 / 10000)^2 = 1.00 s > tN 0.02 s; ISC/IN = 10000 / 175 = 57.
    //  LSMAF: 175 A -> 225 AF, 35 kA. Single-core from 16 mm2: 1C, 4 x 1 = 4L, PE 35 mm2.
    //  Conduit CD: area 4 x (2 x 70 + 40) + (1.5 x 35 + 10) = 782.5 -> CD key 500 -> 28.
    QTest::newRow("three-phase feeder L3P")
        << kThreePhaseFeeder << false << CableFormExtras{}
        << Cells{{1, "MDB/PNL-1"}, {5, ""}, {6, "100.00"}, {7, "100.00"}, {11, "1.00"},
                 {12, "1.00"}, {13, "151.93"}, {14, "-"}, {15, "-"}, {22, "-"}, {24, "100.00"},
                 {29, ""}, {32, "A1"}, {34, "1"}, {35, "-"}, {36, "30"}, {37, "1.00"},
                 {38, "-"}, {41, "-"}, {42, "1.00"}, {44, "1"}, {45, "70㎟"}, {46, "175AT"},
                 {47, "70㎟"}, {48, "3.0%"}, {49, "0.9%"}, {50, "70㎟"}, {51, "10.00kA"},
                 {52, "0.01s"}, {53, "6.99㎟"}, {54, "10㎟"}, {55, "-"}, {56, "-"}, {57, "-"},
                 {58, "-"}, {59, "-"}, {60, "70㎟"}, {61, "189A"}, {63, "175"}, {64, "-"},
                 {67, "175"}, {68, "OK"}, {69, "175"}, {70, "OK"}, {72, "-"}, {80, "-"},
                 {81, "-"}, {85, "-"}, {86, "-"}, {87, "0.02s"}, {88, "1.00s"}, {89, "57"},
                 {90, "OK"}, {91, "4"}, {92, "225"}, {96, "225AF"}, {97, "175"}, {98, "35"},
                 {99, "-"}, {102, "35kA"}, {103, "8.00kA"}, {104, "0.6/1kV"}, {106, "70㎟"},
                 {107, "A1"}, {108, "1C"}, {109, "4L"}, {110, "35.0㎟"}, {111, "CD|28"}}
        << QList<int>{};

    // DOL motor 37 kW fed by MCC-1, method E on one tray tier, 80 m, LSS, ISMIN 16 kA:
    //  motor data: eta 0.93, cos 0.86, beta 6.5, C 1, k 1.4, tm 6 s.
    //  S = 37 / 0.86 / 0.93 = 46.26 kVA; IB = 46.26 / (sqrt3 x 0.38) = 70.29 A.
    //  IMS = 70.29 x 6.5 x 1 = 456.867 A; II = 456.867 x 1.4 (MCC k) = 639.613 A.
    //  SB: CABLE3E (x 0.80): 10 mm2 75 x 0.8 = 60 A, 16 mm2 (100 + 10) x 0.8 = 88 A -> 16.
    //  ATB: LSS 80. delta (LSS, 80 A, 6 s) = 10; ATMS: 456.867 / 10 = 45.7 -> LSS 50.
    //  ATMI: 639.613 x 1.2 / 10 = 76.8 -> CB 100.
    //  SMSTh: sqrt(6) x 456.867 / 143 = 7.83 -> "8㎟" -> 10 mm2.
    //  SSC: 16 kA x 1000 x 0.1 / 143 = 11.19 mm2 -> 16. SCB: 80 A -> 16. S = 16.
    //  SMSVD% = 456.867 x sqrt3 x 0.08 x (1.15 x 0.3 + 0.10 x 0.954) / 380 x 100 = 7.34.
    //  SVD% = 70.29 x sqrt3 x 0.08 x (1.15 x 0.86 + 0.10 x 0.510) / 380 x 100 = 2.67.
    //  E from 16 mm2 up -> "F". IZ 88 A; I2: 1.45 x 88 = 127.6 > 1.37 x 80 = 109.6.
    //  tZ = (16 x 143 / 16000)^2 = 0.0204 s > 0.02 s -> OK; ISC/IN = 16000 / 80 = 200.
    //  LSSAF: 80 A -> 100 AF, 37 kA. 1C, 3L, PE 16 mm2; ST: 3 x 72 + 34 = 250 -> key 100 -> 22.
    QTest::newRow("DOL motor fed by an MCC")
        << kMotorFeeder << false << Dol()
        << Cells{{1, "MCC-1/M-101"}, {5, "37.00"}, {6, ""}, {7, "46.26"}, {11, "0.93"},
                 {12, "0.86"}, {13, "70.29"}, {14, "DOL"}, {15, "6.500"}, {16, "1.000"},
                 {17, "-"}, {18, "1.400"}, {19, "456.867"}, {20, "639.613"}, {21, "6.000"},
                 {22, "0.300"}, {24, "46.26"}, {32, "F"}, {34, "1"}, {35, "0.80"}, {37, "1.00"},
                 {42, "0.80"}, {45, "16㎟"}, {46, "80AT"}, {47, "16㎟"}, {48, "5.0%"},
                 {49, "2.7%"}, {50, "16㎟"}, {53, "11.19㎟"}, {54, "16㎟"}, {55, "15.0%"},
                 {56, "7.3%"}, {57, "16㎟"}, {58, "8㎟"}, {59, "10㎟"}, {60, "16.0㎟"},
                 {61, "88A"}, {64, "80"}, {67, "80"}, {68, "OK"}, {69, "80"}, {70, "OK"},
                 {74, "10.00"}, {80, "10.00"}, {82, "50"}, {85, "50"}, {86, "100"},
                 {87, "0.02s"}, {88, "0.02s"}, {89, "200"}, {90, "OK"}, {91, "3"}, {93, "100"},
                 {96, "100AF"}, {97, "80"}, {99, "37"}, {102, "37kA"}, {106, "16.0㎟"},
                 {107, "F"}, {108, "1C"}, {109, "3L"}, {110, "16.0㎟"}, {111, "ST|22"}}
        << QList<int>{};

    // Single-phase branch L1, 3 kVA at 0.22 kV, P 1, W 2, method B, 30 m, HG, ISMIN 5 kA:
    //  cos 0.9, eta 0.95 (design conditions): S = 3 / 0.95 = 3.16 kVA, IB = 3.16 / 0.22 = 14.35 A.
    //  SB: CABLE1B two-core 1.5 mm2 = 20 + 3 = 23 A -> 1.5. ATB: HG 15. SCB: 15 A -> 1.5.
    //  SSC: 5 x 0.866 x 1000 x 0.1 / 143 = 3.03 mm2 -> 4 mm2, which sets S = 4.
    //  SVD% (P 1: three-phase columns, K = 2) = 14.35 x 2 x 0.03 x (4.61 x 0.9 + 0.08 x 0.436)
    //  / 220 x 100 = 1.64. Code "B2" (4 < 16). IZ = CABLEC 1B at 4 = 37 + 3 = 40 A.
    //  ISC = 5 x 0.866 x 1000 = 4330 A; tZ = (4 x 143 / 4330)^2 = 0.0175 s < tN 0.02 s -> Check.
    //  ISC/IN = 5000 / 15 = 333. HGMAF: 15 A -> 50 AF, 14 kA. 2C, 1L, PE 4 mm2;
    //  ST: FR8 two-core (4 x 4 + 80) + 10 = 106, + 16 = 122 -> first key 100 -> 22.
    QTest::newRow("single-phase branch, tN<tZ fails")
        << kSinglePhaseBranch << false << CableFormExtras{}
        << Cells{{7, "3.16"}, {11, "0.95"}, {12, "0.90"}, {13, "14.35"}, {14, "-"}, {24, "3.16"},
                 {32, "B2"}, {45, "1.5㎟"}, {46, "15AT"}, {47, "1.5㎟"}, {48, "3.0%"},
                 {49, "1.6%"}, {50, "4㎟"}, {53, "3.03㎟"}, {54, "4㎟"}, {60, "4.0㎟"},
                 {61, "40A"}, {65, "15"}, {67, "15"}, {68, "OK"}, {69, "15"}, {70, "OK"},
                 {87, "0.02s"}, {88, "0.02s"}, {89, "333"}, {90, "Check"}, {91, "2"},
                 {94, "50"}, {96, "50AF"}, {97, "15"}, {100, "14"}, {102, "14kA"},
                 {106, "4.0㎟"}, {107, "B2"}, {108, "2C"}, {109, "1L"}, {110, "4.0㎟"},
                 {111, "ST|22"}}
        << QList<int>{3};

    // Fed panel MCC-1: 400 kVA "L3P", DF 0.8, two parallel cables on method E, 60 m, LSM,
    // ISMIN 25 kA; largest motor: Z 250 kVA, A 150 kVA, T 10 s, "Y-D".
    //  S = 400, Sd = 320 kVA, IB = 320 / (sqrt3 x 0.38) = 486.19 A; per cable 243.09 A.
    //  PF: X = 250 x 1 + 150 x 0.3 = 295, Y = 150 x 0.954 = 143.1, 295 / 327.9 = 0.90.
    //  SB: CABLE3E 95 mm2 (298 + 10) x 0.8 = 246.4 A -> 95. ATB: LSM 500.
    //  SCB: 500 / 2 = 250 A -> 120 mm2 ((346 + 10) x 0.8 = 284.8 A).
    //  ATMI: (150 x 1.4 + 250) / sqrt3 / 0.38 x 1.2 / 10 = 83.9 -> CB 100.
    //  SMSTh: 400 / (sqrt3 x 0.38) = 607.7 A x sqrt(10) / 143 / 2 = 6.72 -> "7㎟" -> 10 mm2.
    //  delta F (LSM, 500 A, 10 s) = 8; ATMS: 607.7 / 8 = 76.0 -> LSM 100.
    //  SSC: 25 x 1000 x 0.1 / 143 / 2 = 8.74 mm2 -> 10. S = max(95, 120, 10, 10) = 120.
    //  SMSVD% = 400 / 0.38 / 2 / sqrt3 x 0.06 x (0.153 x 0.3 + 0.10 x 0.954) / 380 x 100 x sqrt3
    //  = 1.17. SVD% = 243.09 x sqrt3 x 0.06 x 0.153 / 380 x 100 = 1.02.
    //  IZ = 284.8 x 2 = 569.6 -> "570A" > 500; tZ = (120 x 143 x 2 / 25000)^2 = 1.88 s.
    //  LSMAF: 500 A -> 630 AF, 50 kA. 1C, 4 x 2 = 8L, PE 70; ST: 8 x 280 + 115 = 2355 -> 54.
    QTest::newRow("fed panel, two parallel cables on method E")
        << kFedPanel << false << FedPanel()
        << Cells{{7, "400.00"}, {13, "486.19"}, {14, "-"}, {24, "320.00"}, {25, "250"},
                 {26, "150"}, {27, "10"}, {28, "Y-D"}, {29, "0.90"}, {32, "F"}, {44, "2"},
                 {45, "95㎟"}, {46, "500AT"}, {47, "120㎟"}, {48, "3.0%"}, {49, "1.0%"},
                 {50, "120㎟"}, {53, "8.74㎟"}, {54, "10㎟"}, {55, "10.0%"}, {56, "1.2%"},
                 {57, "120㎟"}, {58, "7㎟"}, {59, "10㎟"}, {60, "120㎟"}, {61, "570A"},
                 {63, "500"}, {67, "500"}, {68, "OK"}, {70, "OK"}, {72, "-"}, {73, "8.00"},
                 {80, "8.00"}, {81, "100"}, {85, "100"}, {86, "100"}, {88, "1.88s"},
                 {89, "50"}, {90, "OK"}, {91, "4"}, {92, "630"}, {96, "630AF"}, {97, "500"},
                 {98, "50"}, {102, "50kA"}, {106, "120㎟"}, {108, "1C"}, {109, "8L"},
                 {110, "70㎟"}, {111, "ST|54"}}
        << QList<int>{};

    // Manual mode on the three-phase feeder: SB 95, SCB 95, SVD 120, the others "-", AF 400,
    // AT 250. S = 120 (largest entry); IZ = CABLEC 3A at 120 = 249 + 10 = 259 A;
    // SVD% at 120 mm2 = 151.93 x sqrt3 x 0.05 x 0.153 / 380 x 100 = 0.53; SSC still computed
    // (6.99 mm2) but its size is the manual "-"; frame 400 AF -> LSM 50 kA; SCB shows AT 250;
    // tZ = (120 x 143 / 10000)^2 = 2.94 s; ISC/IN = 10000 / 250 = 40; CD: 4 x 280 + 115 = 1235
    // -> key 1000 -> 36. ATB and ATTh stay the computed 175 A.
    QTest::newRow("manual sizes, frame and rating")
        << With(kThreePhaseFeeder, {{45, "95"}, {47, "95"}, {50, "120"}, {54, "-"},
                                    {57, "-"}, {59, "-"}, {97, "400"}, {98, "250"}})
        << true << CableFormExtras{}
        << Cells{{45, "95㎟"}, {46, "250AT"}, {47, "95㎟"}, {49, "0.5%"}, {50, "120㎟"},
                 {53, "6.99㎟"}, {54, "-"}, {57, "-"}, {59, "-"}, {60, "120㎟"}, {61, "259A"},
                 {67, "175"}, {68, "OK"}, {69, "175"}, {70, "OK"}, {88, "2.94s"}, {89, "40"},
                 {92, "400"}, {96, "400AF"}, {97, "250"}, {98, "50"}, {102, "50kA"},
                 {106, "120㎟"}, {110, "70㎟"}, {111, "CD|36"}}
        << QList<int>{};
}

void TestCableSizing::workedFeeders()
{
    QFETCH(Cells, inputs);
    QFETCH(bool, manual);
    QFETCH(CableFormExtras, form);
    QFETCH(Cells, expected);
    QFETCH(QList<int>, warnings);
    const CableRow row = Calc(inputs, manual, form);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"\n%4")
                                .arg(col)
                                .arg(row[std::size_t(col)], text, Describe(row))));
    const std::vector<int> codes = CheckCableAlarms(row);
    QCOMPARE(QList<int>(codes.begin(), codes.end()), warnings);
    // The engine leaves the screen's own columns alone.
    const CableRow in = MakeRow(inputs);
    for (int col : {0, 2, 3, 4, 30, 33, 105})
        QCOMPARE(row[std::size_t(col)], in[std::size_t(col)]);
}

void TestCableSizing::perMakerColumnsOnlyForTheRowsMaker()
{
    // The LSS motor of the worked feeders: ATB, delta M, ATMS, AF and kA in the LSS columns
    // (64, 74, 82, 93, 99) only; every other maker's column "-".
    const CableRow row = Calc(kMotorFeeder, false, Dol());
    const QList<int> lss = {64, 74, 82, 93, 99};
    const QList<int> perMaker = {63, 64, 65, 66, 72, 73, 74, 75, 76, 77, 78, 79,
                                 81, 82, 83, 84, 92, 93, 94, 95, 98, 99, 100, 101};
    for (int col : perMaker) {
        if (lss.contains(col))
            QVERIFY2(row[std::size_t(col)] != "-", qPrintable(QString::number(col)));
        else
            QVERIFY2(row[std::size_t(col)] == "-", qPrintable(QString::number(col)));
    }
}

void TestCableSizing::onlyTheRowsMakerIsAsked()
{
    // Maker tables are read from the breaker workbook sheet by sheet: a row asks its own maker
    // only, and a row without a maker asks none.
    const QSet<QString> makerTables = {"LSMAT", "LSMAF", "LSSAT", "LSSAF", "HGMAT",
                                       "HGMAF", "USERAT", "USERAF"};
    AppCableLookup app(*m_app);
    RecordingLookup lss(app);
    CableRow row = MakeRow(kMotorFeeder);
    CalcCableAndBreaker(row, false, false, m_cond, Dol(), lss);
    QCOMPARE(lss.tables & makerTables, (QSet<QString>{"LSSAT", "LSSAF"}));
    QCOMPARE(lss.deltaMakers, QSet<QString>{"LSS"});

    RecordingLookup user(app);
    row = MakeRow(With(kMotorFeeder, {{71, "User"}}));
    CalcCableAndBreaker(row, false, false, m_cond, Dol(), user);
    QCOMPARE(user.tables & makerTables, (QSet<QString>{"USERAT", "USERAF"}));
    QCOMPARE(user.deltaMakers, QSet<QString>{"USERT"});

    RecordingLookup none(app);
    row = MakeRow(With(kMotorFeeder, {{71, ""}}));
    CalcCableAndBreaker(row, false, false, m_cond, Dol(), none);
    QVERIFY((none.tables & makerTables).isEmpty());
    QVERIFY(none.deltaMakers.isEmpty());
    // Every table the engine names is one the library holds (an unknown name would pop up a
    // message on the screen).
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestCableSizing::conventionalTrippingMultiple_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<QString>("atth");
    QTest::addColumn<QString>("iz");
    QTest::addColumn<QString>("verdict");
    // Manual 10 mm2 three-core cables so IZ sits between the two multiples:
    //  IB = 39.5 / (sqrt3 x 0.38) = 60.0 A -> LSS 63 A; method A 10 mm2 IZ = 58 A:
    //  1.45 x 58 = 84.1 > 1.3 x 63 = 81.9 -> OK (1.37 x 63 = 86.3 would fail).
    //  IB = 46 / (sqrt3 x 0.38) = 69.9 A -> LSM 75 A; method B 10 mm2 IZ = 69 A:
    //  1.45 x 69 = 100.05 < 1.37 x 75 = 102.75 -> Check (1.3 x 75 = 97.5 would pass).
    const Cells manual10 = {{45, "10"}, {47, "-"}, {50, "-"}, {54, "-"}, {57, "-"}, {59, "-"}};
    QTest::newRow("63 A: factor 1.3")
        << With(With(kThreePhaseFeeder, manual10), {{6, "39.5"}, {71, "LSS"}}) << "63" << "58A"
        << "OK";
    QTest::newRow("75 A: factor 1.37")
        << With(With(kThreePhaseFeeder, manual10), {{6, "46"}, {33, "B"}}) << "75" << "69A"
        << "Check";
}

void TestCableSizing::conventionalTrippingMultiple()
{
    QFETCH(Cells, inputs);
    QFETCH(QString, atth);
    QFETCH(QString, iz);
    QFETCH(QString, verdict);
    const CableRow row = Calc(inputs, true);
    QCOMPARE(row[69], atth);
    QCOMPARE(row[61], iz);
    QCOMPARE(row[70], verdict);
}

void TestCableSizing::installationMethodCodeAtThreshold_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("code");
    // Threshold 16 mm2: multi-core cables below it ("A2", "B2", "E"), single-core from it.
    QTest::newRow("A 10") << "A" << "10" << "A2";
    QTest::newRow("A 16") << "A" << "16" << "A1";
    QTest::newRow("B 10") << "B" << "10" << "B2";
    QTest::newRow("B 16") << "B" << "16" << "B1";
    QTest::newRow("D 10") << "D" << "10" << "D1";
    QTest::newRow("D 16") << "D" << "16" << "D1";
    QTest::newRow("E 10") << "E" << "10" << "E";
    QTest::newRow("E 16") << "E" << "16" << "F";
    // An unknown method has no code.
    QTest::newRow("unknown method") << "C" << "16" << "-";
}

void TestCableSizing::installationMethodCodeAtThreshold()
{
    QFETCH(QString, method);
    QFETCH(QString, size);
    QFETCH(QString, code);
    const CableRow row = Calc(With(kThreePhaseFeeder, {{33, method}, {45, size}, {47, "-"},
                                                       {50, "-"}, {54, "-"}, {57, "-"},
                                                       {59, "-"}}),
                              true);
    QCOMPARE(row[32], code);
    QCOMPARE(row[107], code);
    // Conduit kind by method: D buried (FEP), B and E steel (ST), A CD; an unknown method lays
    // no conduit known ("-").
    const QString kind = method == "D" ? "FEP" : (method == "B" || method == "E") ? "ST" : method == "A" ? "CD" : "-";
    QVERIFY2(row[111].startsWith(kind + "|"), qPrintable(row[111]));
    // Without a kind no conduit size is looked up, though the cable's size is given.
    if (kind == "-")
        QCOMPARE(row[111], QString("-|-"));
}

void TestCableSizing::coresAndLines_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<CableFormExtras>("form");
    QTest::addColumn<QString>("cores");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("conduit");
    const Cells manual95 = {{45, "95"}, {47, "-"}, {50, "-"}, {54, "-"}, {57, "-"}, {59, "-"}};
    // 95 mm2 >= 16: single-core cables, W x N = 4 x 2 = 8 lines. ST area 8 x (2 x 95 + 40) +
    // (1.5 x 50 + 10) = 1925 -> key 1200 -> 54 (method E).
    QTest::newRow("95 mm2, W 4, N 2") << With(With(kFedPanel, manual95), {{51, ""}})
                                      << CableFormExtras{} << "1C" << "8L" << "ST|54";
    // The same as a 55 kW star-delta motor: two cable sets, 16 lines. ST: 16 x 230 + 85 = 3765
    // -> key 3600 -> 82.
    CableFormExtras yd;
    yd.startingMethod = QStringLiteral("Y-D");
    QTest::newRow("95 mm2, W 4, N 2, Y-D")
        << With(With(kFedPanel, manual95), {{4, "M"}, {5, "55"}, {6, ""}}) << yd << "1C"
        << "16L" << "ST|82";
    // 10 mm2 < 16 with W 4: one four-core cable; area 6 x 10 + 120 = 180 + PE 25 = 205 on
    // method A -> CD key 100 -> 16.
    QTest::newRow("10 mm2, W 4, N 1")
        << With(kThreePhaseFeeder, {{45, "10"}, {47, "-"}, {50, "-"}, {54, "-"}, {57, "-"},
                                    {59, "-"}})
        << CableFormExtras{} << "4C" << "1L" << "CD|16";
    // W 5 below the threshold: five cores, no tabulated area -> the first conduit size.
    QTest::newRow("W 5")
        << With(kThreePhaseFeeder, {{9, "5"}, {45, "10"}, {47, "-"}, {50, "-"}, {54, "-"},
                                    {57, "-"}, {59, "-"}})
        << CableFormExtras{} << "5C" << "1L" << "CD|16";
}

void TestCableSizing::coresAndLines()
{
    QFETCH(Cells, inputs);
    QFETCH(CableFormExtras, form);
    QFETCH(QString, cores);
    QFETCH(QString, lines);
    QFETCH(QString, conduit);
    const CableRow row = Calc(inputs, true, form);
    QCOMPARE(row[108], cores);
    QCOMPARE(row[109], lines);
    QCOMPARE(row[111], conduit);
}

void TestCableSizing::warningsInOrder_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QList<int>>("codes");
    // The 37 kW motor on 2.5 mm2 over 300 m: SVD% (IB 70.29 A, R 7.41) far above 5 % (8),
    // SMSVD% far above 15 % (1), IZ 23 A < ATB 80 A (2), 1.45 x 23 < 1.37 x 80 (2),
    // tZ = (2.5 x 143 / 16000)^2 = 0.0005 s < 0.02 s (3); the manual 100 AF frame breaks 37 kA,
    // above ISMAX 20 kA (no 4).
    const Cells small = {{45, "2.5"}, {47, "2.5"}, {50, "2.5"}, {54, "2.5"}, {57, "2.5"},
                         {59, "2.5"}, {30, "300"}, {97, "100"}, {98, "80"}};
    QTest::newRow("8, 1, 2, 2, 3") << With(kMotorFeeder, small) << true << QList<int>{8, 1, 2, 2, 3};
    QTest::newRow("none") << kThreePhaseFeeder << false << QList<int>{};
    // ISMAX 40 kA against the 35 kA breaker.
    QTest::newRow("4") << With(kThreePhaseFeeder, {{103, "40"}}) << false << QList<int>{4};
    QTest::newRow("ISMAX -") << With(kThreePhaseFeeder, {{103, "-"}}) << false << QList<int>{};
    QTest::newRow("single-phase tN<tZ") << kSinglePhaseBranch << false << QList<int>{3};
}

void TestCableSizing::warningsInOrder()
{
    QFETCH(Cells, inputs);
    QFETCH(bool, manual);
    QFETCH(QList<int>, codes);
    const CableRow row = Calc(inputs, manual, Dol());
    const std::vector<int> got = CheckCableAlarms(row);
    QCOMPARE(QList<int>(got.begin(), got.end()), codes);
    QCOMPARE(CableRowNeedsCheck(row), codes.isEmpty() ? 0 : 1);
}

// A verdict that is "Check" because a figure it compares is unknown ("-") raises no warning
// claiming that comparison (2 "AT값이 ... IZ값보다 큽니다", 3 "tN이 ... tZ보다 큽니다", 4 "차단기
// kA보다 ... ISMAX가 더 큽니다"); the row still needs a look. An ISMAX the breaker has no
// breaking capacity for is a check of its own: warning 9 says the kA is unknown.
void TestCableSizing::unknownFigureWarnsOfNoComparison_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<int>("unknown");  // 0 none, 1 the air ambient, 2 the load efficiency
    QTest::addColumn<Cells>("shown");
    QTest::addColumn<QList<int>>("codes");
    // The air ambient unknown: no total factor, so no size, IZ or tZ; the breaker rests on IB
    // alone (151.93 A -> 175 AT, frame 225 AF, 35 kA, above ISMAX 8 kA). Before: 2, 2, 3.
    QTest::newRow("air ambient unknown")
        << kThreePhaseFeeder << 1
        << Cells{{42, "-"}, {60, "-"}, {61, "-"}, {88, "-"}, {97, "175"}, {102, "35kA"},
                 {68, "Check"}, {70, "Check"}, {90, "Check"}}
        << QList<int>{};
    // The L1 branch in kVA under an efficiency nobody can read: no load, so AT, IZ and tZ are
    // "-" and so is the breaking capacity, while ISMAX 5 kA is given. Before: 2, 2, 3, 4.
    QTest::newRow("AT, IZ and tZ unknown")
        << kSinglePhaseBranch << 2
        << Cells{{13, "-"}, {97, "-"}, {61, "-"}, {88, "-"}, {102, "-"}, {68, "Check"},
                 {70, "Check"}, {90, "Check"}}
        << QList<int>{9};
    // A maker nobody knows: no rating, frame or breaking capacity, so no size that carries
    // the rating (SCB) and no size: no IZ and no tZ. Every verdict is "Check" and claims
    // nothing. Before: 2, 2, 4.
    QTest::newRow("maker unknown")
        << With(kThreePhaseFeeder, {{71, "XYZ"}}) << 0
        << Cells{{60, "-"}, {61, "-"}, {67, "-"}, {88, "-"}, {90, "Check"}, {102, "-"},
                 {68, "Check"}, {70, "Check"}}
        << QList<int>{9};
    // Without ISMAX nothing is checked against the breaking capacity.
    QTest::newRow("maker unknown, no ISMAX")
        << With(kThreePhaseFeeder, {{71, "XYZ"}, {103, ""}}) << 0 << Cells{{102, "-"}}
        << QList<int>{};
}

void TestCableSizing::unknownFigureWarnsOfNoComparison()
{
    QFETCH(Cells, inputs);
    QFETCH(int, unknown);
    QFETCH(Cells, shown);
    QFETCH(QList<int>, codes);
    CableConditions cond = m_cond;
    if (unknown == 1)
        cond.airAmbient = NO_VALUE;
    else if (unknown == 2)
        cond.loadEfficiency = NO_VALUE;
    AppCableLookup lookup(*m_app);
    CableRow row = MakeRow(inputs);
    CalcCableAndBreaker(row, false, false, cond, Dol(), lookup);
    for (const auto& [col, text] : shown)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], text)));
    const std::vector<int> got = CheckCableAlarms(row);
    QCOMPARE(QList<int>(got.begin(), got.end()), codes);
    QCOMPARE(CableRowNeedsCheck(row), 1);
}

void TestCableSizing::rowWithoutMinimumFaultCurrent_data()
{
    QTest::addColumn<QString>("ismin");
    QTest::newRow("empty") << "";
    QTest::newRow("dash") << "-";
    QTest::newRow("zero") << "0";
}

void TestCableSizing::rowWithoutMinimumFaultCurrent()
{
    // Without a fault current there is no SSC criterion and no tZ: "-" in their columns and in
    // the verdict (the no-value marker must not turn into a false "Check"), and the size comes
    // from the other criteria.
    QFETCH(QString, ismin);
    const CableRow row = Calc(With(kSinglePhaseBranch, {{51, ismin}}));
    for (int col : {51, 53, 54, 88, 89, 90})
        QVERIFY2(row[std::size_t(col)] == "-", qPrintable(QString::number(col)));
    QCOMPARE(row[60], QString("1.5㎟"));  // SB and SCB only
    QCOMPARE(row[52], QString("0.01s"));
    // No warning 3. On 1.5 mm2 the running drop is over its 3 % limit, and that is warned:
    // 14.35 A x 2 x 0.03 km x (12.1 x 0.9 + 0.08 x 0.436) / 220 V x 100 = 4.3 %.
    QCOMPARE(row[49], QString("4.3%"));
    const std::vector<int> codes = CheckCableAlarms(row);
    QCOMPARE(QList<int>(codes.begin(), codes.end()), QList<int>{8});
}

// A minimum fault current that is given but is none (a stored "-3", "nan"): unlike one not
// given, its criterion is unknown, so the size is too (the other criteria alone would give
// 1.5 mm2) and tN<tZ is "Check"; the rating rests on IB alone and stays.
void TestCableSizing::refusedMinimumFaultCurrent_data()
{
    QTest::addColumn<QString>("ismin");
    QTest::newRow("negative") << "-3";
    QTest::newRow("nan") << "nan";
    QTest::newRow("negative with unit") << "-3kA";
}

void TestCableSizing::refusedMinimumFaultCurrent()
{
    QFETCH(QString, ismin);
    const CableRow row = Calc(With(kSinglePhaseBranch, {{51, ismin}}));
    // No size, so no running drop at it either (never one at the table's first size).
    for (int col : {51, 53, 54, 49, 50, 60, 61, 88, 89, 106, 108, 109, 110})
        QVERIFY2(row[std::size_t(col)] == "-", qPrintable(QString::number(col)));
    for (int col : {68, 70, 90})
        QCOMPARE(row[std::size_t(col)], QStringLiteral("Check"));
    QCOMPARE(row[13], QStringLiteral("14.35"));
    QVERIFY(row[97] != QStringLiteral("-"));
    // No size, so no IZ or tZ: the verdicts compared nothing and warn of nothing; the refused
    // input is said where it is read.
    const std::vector<int> codes = CheckCableAlarms(row);
    QVERIFY(codes.empty());
    QCOMPARE(CableRowNeedsCheck(row), 1);
}

void TestCableSizing::missingInputsGiveDashes_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<Cells>("expected");
    // N empty: a single cable; empty demand factor: 1.00.
    QTest::newRow("N empty, DF empty")
        << With(kThreePhaseFeeder, {{44, ""}, {23, ""}})
        << Cells{{44, "1"}, {23, "1.00"}, {13, "151.93"}, {60, "70㎟"}, {109, "4L"}};
    // A count of conductors that is no whole number is no count: nothing divided by it. IB
    // (100 / (sqrt3 x 0.38) = 151.93 A), which the count does not enter, stands.
    QTest::newRow("N 0.5") << With(kThreePhaseFeeder, {{44, "0.5"}})
                           << Cells{{44, "-"}, {13, "151.93"}, {45, "-"}, {60, "-"}, {109, "-"}};
    QTest::newRow("N 1.5") << With(kThreePhaseFeeder, {{44, "1.5"}})
                           << Cells{{44, "-"}, {13, "151.93"}, {53, "-"}, {60, "-"}, {61, "-"}};
    // N 0 or negative is no count of conductors: no size from it, IB as above.
    QTest::newRow("N 0") << With(kThreePhaseFeeder, {{44, "0"}})
                         << Cells{{44, "-"}, {13, "151.93"}, {45, "-"}, {61, "-"}, {109, "-"}};
    QTest::newRow("N -2") << With(kThreePhaseFeeder, {{44, "-2"}})
                          << Cells{{44, "-"}, {61, "-"}, {111, "CD|-"}};
    // Voltage 0: no voltage, no design current, so no size, no drop and no rating from it.
    // The short-circuit size (10 mm2, from ISMIN alone) is no cable for the load: the row has
    // no selected size and the verdicts on it are "Check".
    QTest::newRow("voltage 0")
        << With(kThreePhaseFeeder, {{10, "0"}})
        << Cells{{10, "-"}, {13, "-"}, {45, "-"}, {49, "-"}, {63, "-"}, {67, "-"}, {97, "-"},
                 {54, "10㎟"}, {60, "-"}, {61, "-"}, {106, "-"}, {68, "Check"}, {70, "Check"}};
    // An unknown method letter: no size table, no code, no IZ, and no size without SB.
    QTest::newRow("method C")
        << With(kThreePhaseFeeder, {{33, "C"}})
        << Cells{{32, "-"}, {45, "-"}, {47, "-"}, {61, "-"}, {60, "-"}, {67, "175"}, {107, "-"}, {111, "-|-"},
                 {68, "Check"}};
    // An empty maker (a row imported from the other schedules): no breaker columns, so no
    // size that carries the rating (SCB), and no size: never the size of the other criteria.
    QTest::newRow("empty maker")
        << With(kThreePhaseFeeder, {{71, ""}})
        << Cells{{63, "-"}, {64, "-"}, {65, "-"}, {66, "-"}, {67, "-"}, {46, "-"}, {47, "-"},
                 {92, "-"}, {96, "-"}, {97, "-"}, {102, "-"}, {89, "-"}, {45, "70㎟"},
                 {60, "-"}, {61, "-"}, {68, "Check"}, {70, "Check"}};
}

void TestCableSizing::missingInputsGiveDashes()
{
    QFETCH(Cells, inputs);
    QFETCH(Cells, expected);
    const CableRow row = Calc(inputs);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"")
                                .arg(col)
                                .arg(row[std::size_t(col)], text)));
}

void TestCableSizing::correctionFactorsByMethod_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Cells>("expected");
    // Conditions: air 30 degC (TDF 1.00), ground 25 degC (UGTDF 0.96), 1.0 K.m/W (UGDF 1.18),
    // 0.8 m (UGDDF 0.98), two tray tiers (TRAYDF 0.78).
    // D: TOTAL = 0.96 x 1.18 x 0.98 = 1.11; column 36 still shows the air temperature.
    QTest::newRow("D") << "D"
                       << Cells{{34, "2"}, {35, "-"}, {36, "30"}, {37, "0.96"}, {38, "1.00"},
                                {39, "1.18"}, {40, "0.80"}, {41, "0.98"}, {42, "1.11"}};
    // E: TOTAL = 0.78 x 1.00.
    QTest::newRow("E") << "E"
                       << Cells{{34, "2"}, {35, "0.78"}, {37, "1.00"}, {38, "-"}, {39, "-"},
                                {40, "-"}, {41, "-"}, {42, "0.78"}};
    // A and B: the temperature factor alone.
    QTest::newRow("A") << "A" << Cells{{35, "-"}, {37, "1.00"}, {38, "-"}, {41, "-"}, {42, "1.00"}};
    QTest::newRow("B") << "B" << Cells{{35, "-"}, {37, "1.00"}, {40, "-"}, {42, "1.00"}};
    // A method nobody can read: which factors apply is unknown, so the factors that may apply
    // and the total are "-" (never 1.00, the product of none), and there is no size.
    for (const char* method : {"C", "", "a", "-"})
        QTest::addRow("unknown \"%s\"", method)
            << method << Cells{{35, "-"}, {37, "-"}, {39, "-"}, {41, "-"}, {42, "-"}, {60, "-"}, {61, "-"}};
}

void TestCableSizing::correctionFactorsByMethod()
{
    QFETCH(QString, method);
    QFETCH(Cells, expected);
    CableConditions cond = m_cond;
    cond.groundAmbient = 25;
    cond.soilResistivity = 1.0;
    cond.burialDepth = 0.8;
    cond.trayTiers = 2;
    AppCableLookup lookup(*m_app);
    CableRow row = MakeRow(With(kThreePhaseFeeder, {{33, method}}));
    CalcCableAndBreaker(row, false, false, cond, {}, lookup);
    for (const auto& [col, text] : expected)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"")
                                .arg(col)
                                .arg(row[std::size_t(col)], text)));
}

void TestCableSizing::impedanceColumnsByPhases_data()
{
    QTest::addColumn<QString>("phases");
    QTest::addColumn<QString>("drop");
    // The single-phase branch on 300 m: IB 14.35 A, 4 mm2 multi-core, R 4.61, cos 0.9, K = 2.
    //  P 1 takes the three-phase pair (X 0.08): 14.35 x 2 x 0.3 x (4.61 x 0.9 + 0.08 x 0.436)
    //  / 220 x 100 = 16.38 -> "16.4%".
    //  P 2 takes the single-phase pair (X 0.30): ... (4.149 + 0.30 x 0.436) ... = 16.75 -> "16.8%".
    QTest::newRow("P 1") << "1" << "16.4%";
    QTest::newRow("P 2") << "2" << "16.8%";
}

void TestCableSizing::impedanceColumnsByPhases()
{
    QFETCH(QString, phases);
    QFETCH(QString, drop);
    const CableRow row = Calc(With(kSinglePhaseBranch, {{8, phases}, {30, "300"}}));
    QCOMPARE(row[13], QString("14.35"));
    QCOMPARE(row[50], QString("4㎟"));
    QCOMPARE(row[49], drop);
}

void TestCableSizing::manualSizesAllDashes()
{
    // Every manual size "-": no size anywhere, and the drops use the first impedance entry
    // (1.5 mm2 multi-core, R 12.1): 151.93 x sqrt3 x 0.05 x 12.1 / 380 x 100 = 41.9 %.
    const CableRow row = Calc(With(kThreePhaseFeeder, {{45, "-"}, {47, "-"}, {50, ""}, {54, "-"},
                                                       {57, "-"}, {59, "-"}}),
                              true);
    for (int col : {45, 47, 50, 54, 57, 59, 60, 61, 106, 110})
        QVERIFY2(row[std::size_t(col)] == "-", qPrintable(QString::number(col)));
    QCOMPARE(row[49], QString("41.9%"));
    QCOMPARE(row[53], QString("6.99㎟"));  // still computed
    QCOMPARE(row[111], QString("CD|-"));  // no size: no conduit, never the first one
}

// The selected size is the largest of the criteria that apply. A criterion that applies and
// whose size is unknown (its table gives none, the breaker's rating is unknown) leaves the
// size unknown: "-" with "Check", never the largest of the others. One that does not apply (no
// ISMIN: no SSC; a load that starts no motor: no SMSTh) is left out. Sizes by hand (fixture):
//  the feeder with ISMIN 150 kA: SSC = 150 x 1000 x sqrt(0.01) / 143 = 104.90 mm2 -> 120 mm2,
//   above SB and SCB (70 mm2), so S = 120 mm2; without ISMIN S = 70 mm2 (SB, SCB).
//  the 37 kW DOL motor without ISMIN: S = 16 mm2 (SB and SCB on method E: single-core
//   (100 + 10) x 0.80 = 88 A for IB 70.29 A and LSS 80 AT; SMSTh below it).
void TestCableSizing::unknownCriterionLeavesNoSize_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<bool>("motor");
    QTest::addColumn<QString>("withheld");  // the table the library lacks; "" none
    QTest::addColumn<QString>("size");      // "-": unknown
    const Cells feeder150 = With(kThreePhaseFeeder, {{51, "150"}});
    const Cells feederNoIsMin = With(kThreePhaseFeeder, {{51, ""}});
    const Cells motorNoIsMin = With(kMotorFeeder, {{51, ""}});
    QTest::newRow("feeder, every table") << feeder150 << false << "" << "120㎟";
    QTest::newRow("SSC unknown") << feeder150 << false << "CABLESQ" << "-";
    QTest::newRow("no ISMIN: SSC does not apply") << feederNoIsMin << false << "CABLESQ" << "70㎟";
    QTest::newRow("SCB unknown: no ratings") << feeder150 << false << "LSMAT" << "-";
    QTest::newRow("SCB unknown: maker XYZ") << With(feederNoIsMin, {{71, "XYZ"}}) << false << "" << "-";
    QTest::newRow("SB unknown") << feederNoIsMin << false << "CABLE3A" << "-";
    QTest::newRow("motor, every table") << motorNoIsMin << true << "" << "16.0㎟";
    QTest::newRow("SMSTh unknown") << motorNoIsMin << true << "CABLESQ" << "-";
}

void TestCableSizing::unknownCriterionLeavesNoSize()
{
    QFETCH(Cells, inputs);
    QFETCH(bool, motor);
    QFETCH(QString, withheld);
    QFETCH(QString, size);
    AppCableLookup library(*m_app);
    WithholdingLookup lookup(library, withheld);
    CableRow row = MakeRow(inputs);
    CalcCableAndBreaker(row, false, false, m_cond, motor ? Dol() : CableFormExtras{}, lookup);
    QCOMPARE(row[60], size);
    if (size != QLatin1String("-"))
        return;
    for (int col : {50, 61, 106, 108, 109, 110})
        QVERIFY2(row[std::size_t(col)] == QLatin1String("-"),
                 qPrintable(QStringLiteral("column %1: %2").arg(col).arg(row[std::size_t(col)])));
    for (int col : {68, 70})
        QCOMPARE(row[std::size_t(col)], QStringLiteral("Check"));
}

// The manual entries "반영하기" stages (the six sizes, the frame AF and the rating AT), each read
// by its one rule: a number above 0, the size with or without its "㎟", the frame with or
// without its "AF"; "-" or empty is no entry, left out of the largest. Any other text is
// unknown: the size it enters is "-" (never the largest of the others), a rating or frame
// nobody can read is "-" with the figures on it. The refusal names the entry.
// The feeder by hand: IB 151.93 A on method A, 70 mm2 carries (179 + 10) = 189 A.
void TestCableSizing::manualEntriesReadByTheirRule_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Cells>("expected");
    QTest::addColumn<QString>("refused");  // the entry the form names; "" none
    QTest::newRow("SSC 95㎟") << 54 << "95㎟" << Cells{{54, "95㎟"}, {60, "95.0㎟"}} << "";
    QTest::newRow("SSC 95") << 54 << "95" << Cells{{54, "95㎟"}, {60, "95.0㎟"}} << "";
    QTest::newRow("SSC -") << 54 << "-" << Cells{{54, "-"}, {60, "70㎟"}} << "";
    QTest::newRow("SSC empty") << 54 << "" << Cells{{54, "-"}, {60, "70㎟"}} << "";
    for (const char* text : {"abc", "95 mm2", "95mm", "nan", "0", "-95"})
        QTest::addRow("SSC \"%s\"", text)
            << 54 << text << Cells{{54, "-"}, {60, "-"}, {61, "-"}, {68, "Check"}} << "SSC";
    QTest::newRow("SB abc") << 45 << "abc" << Cells{{60, "-"}} << "SB";
    QTest::newRow("SMSTh x") << 59 << "x" << Cells{{60, "-"}} << "SMSTh";
    QTest::newRow("AF 225AF") << 97 << "225AF" << Cells{{96, "225AF"}} << "";
    QTest::newRow("AF 225") << 97 << "225" << Cells{{96, "225AF"}} << "";
    QTest::newRow("AF 225af") << 97 << "225af" << Cells{{96, "-"}} << "AF";
    // ISC/IN = 10 kA x 1000 / 175 AT = 57.
    QTest::newRow("AT 175") << 98 << "175" << Cells{{97, "175"}, {89, "57"}, {68, "OK"}} << "";
    // The rating: ISC/IN rests on it; the verdict IB<IN<IZ compares ATB.
    QTest::newRow("AT abc") << 98 << "abc" << Cells{{97, "-"}, {89, "-"}, {68, "OK"}} << "AT";
}

void TestCableSizing::manualEntriesReadByTheirRule()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(Cells, expected);
    QFETCH(QString, refused);
    const Cells manual = {{45, "70"}, {47, "70"}, {50, "70"}, {54, "10"}, {57, "-"}, {59, "-"},
                          {97, "225"}, {98, "175"}};
    const Cells inputs = With(With(kThreePhaseFeeder, manual), {{column, text}});
    const CableRow row = Calc(inputs, true);
    for (const auto& [col, want] : expected)
        QVERIFY2(row[std::size_t(col)] == want,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"")
                                .arg(col).arg(row[std::size_t(col)], want)));
    const QString refusal = CableManualRefusal(MakeRow(inputs));
    QCOMPARE(refusal.isEmpty(), refused.isEmpty());
    if (!refused.isEmpty())
        QVERIFY2(refusal.startsWith(refused + QStringLiteral(" 값은")), qPrintable(refusal));
}

// The library's conductor tables end at 300 mm2. What lies beyond them - a manual size above
// the last section, a fault current whose cross-section is above the largest size, a design
// current above the last ampacity of its column - has no figure there: never the 300 mm2
// row's, which a floor match would give (a smaller conductor than the one asked about). The
// design current's case is marked as an expected failure until the stored results that rest
// on the last size move with it.
// Program library, worked conditions (30 degC TDF 1.00, one tier of nine circuits TRAYDF 0.73,
// single-core from 16 mm2, tm 6 s, starting pf 0.3). Hand calculation:
//  37 kW DOL motor (data/MotorTable2.csv 37DOL: eta 0.945, cos 0.87, beta 7 x C 1 as the
//  conditions give 6.5), 0.38 kV, method E, 80 m, LSS: IB = 37 / 0.87 / 0.945 / (sqrt3 x 0.38)
//  = 68.38 A, IMS = 68.38 x 6.5 = 444.46 A.
//  Manual 300 mm2: IZ = IEC 60364-5-52 Table B.52.12 F (data/XlpeAmpacityTable.csv 1C_F 703 A)
//  x 0.73 = 513.19 -> "513A" > ATB 80 OK, 1.45 x 513.19 > 1.30 x 80 OK. R 0.0817, X 0.1121
//  ohm/km (data/CBLIMP.csv single-core, three-phase flat): SVD% = 68.38 x sqrt3 x 0.08 x
//  (0.0817 x 0.87 + 0.1121 x 0.4931) / 380 x 100 = 0.315 -> "0.3%"; SMSVD% = 444.46 x sqrt3 x
//  0.08 x (0.0817 x 0.3 + 0.1121 x 0.9539) / 380 x 100 = 2.13 -> "2.1%"; PE (IEC 60364-5-54
//  Table 54.2, data/GV.csv) 150 mm2.
//  Manual 400 mm2: the size as typed, no IZ, no drop, no PE, no conduit; verdicts "Check".
//  ISMIN 500 kA: SSC = 500 x 1000 x sqrt(0.01) / 143 = 349.65 mm2, above 300: no SSC size, so
//  no size at all.
//  L3P feeder, P 1 (single-phase columns), method A at 0.5 kV: IB = kVA / 0.5. Table B.52.5 A1
//  (data/XlpeAmpacityTable.csv 1C_A1 300 mm2) 435 A x TDF 1.00 = 435 A, the last ampacity of
//  CABLE1A: 217.5 kVA gives IB 435.00 A -> SB 300 mm2; 217.505 kVA gives 435.01 A -> no SB.
void TestCableSizing::beyondTheLastSection_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<CableFormExtras>("form");
    QTest::addColumn<Cells>("expected");
    const auto manualSize = [](const char* size) {
        return With(kMotorFeeder, {{45, size}, {47, "-"}, {50, size}, {54, "-"}, {57, size},
                                   {59, "-"}, {97, "100"}, {98, "80"}});
    };
    QTest::newRow("manual 300")
        << manualSize("300") << true << Dol()
        << Cells{{13, "68.38"}, {45, "300㎟"}, {60, "300㎟"}, {61, "513A"}, {49, "0.3%"},
                 {56, "2.1%"}, {68, "OK"}, {70, "OK"}, {106, "300㎟"}, {110, "150㎟"}};
    QTest::newRow("manual 400")
        << manualSize("400") << true << Dol()
        << Cells{{13, "68.38"}, {45, "400㎟"}, {60, "400㎟"}, {61, "-"}, {49, "-"}, {56, "-"},
                 {68, "Check"}, {70, "Check"}, {106, "400㎟"}, {110, "-"}, {111, "ST|-"}};
    QTest::newRow("ISMIN 500 kA")
        << With(kMotorFeeder, {{51, "500"}}) << false << Dol()
        << Cells{{53, "349.65㎟"}, {54, "-"}, {60, "-"}, {61, "-"}, {49, "-"}, {68, "Check"},
                 {70, "Check"}};
    // A section equal to the last one reaches it: ISMIN 429 kA gives SSC = 429 x 1000 x
    // sqrt(0.01) / 143 = 300.00 mm2, the last size of the table (300 mm2), which then decides
    // the size; 429.1 kA gives 300.07 mm2, beyond it, and no size, as 500 kA above.
    QTest::newRow("SSC equal to the last section")
        << With(kMotorFeeder, {{51, "429"}}) << false << Dol()
        << Cells{{53, "300.00㎟"}, {54, "300㎟"}, {60, "300㎟"}, {106, "300㎟"}};
    QTest::newRow("SSC just above the last section")
        << With(kMotorFeeder, {{51, "429.1"}}) << false << Dol()
        << Cells{{53, "300.07㎟"}, {54, "-"}, {60, "-"}, {68, "Check"}};
    const Cells feeder = With(kThreePhaseFeeder, {{8, "1"}, {9, "2"}, {10, "0.5"}, {51, ""}});
    QTest::newRow("IB equal to the last ampacity")
        << With(feeder, {{6, "217.5"}}) << false << CableFormExtras{}
        << Cells{{13, "435.00"}, {45, "300㎟"}};
    // Above it the table's last size stands, as the lookup of the conductor tables does, and the
    // ampacity verdict says it does not carry the current (IZ 435 A < IB 435.01 A).
    QTest::newRow("IB above the last ampacity")
        << With(feeder, {{6, "217.505"}}) << false << CableFormExtras{}
        << Cells{{13, "435.01"}, {45, "300㎟"}, {68, "Check"}};
}

void TestCableSizing::beyondTheLastSection()
{
    QFETCH(Cells, inputs);
    QFETCH(bool, manual);
    QFETCH(CableFormExtras, form);
    QFETCH(Cells, expected);
    const CableRow row = CalcOnProgramLibrary(inputs, manual, form);
    for (const auto& [col, want] : expected)
        QVERIFY2(row[std::size_t(col)] == want,
                 qPrintable(QStringLiteral("column %1: got \"%2\", expected \"%3\"\n%4")
                                .arg(col).arg(row[std::size_t(col)], want, Describe(row))));
}

void TestCableSizing::fedPanelWithoutLoadLeavesPowerFactorEmpty()
{
    CableFormExtras form = FedPanel();
    form.maxExcludedKva = QStringLiteral("0");
    form.maxMotorStartKva = QStringLiteral("0");
    const CableRow row = Calc(kFedPanel, false, form);
    QCOMPARE(row[25], QString("0"));
    QCOMPARE(row[26], QString("0"));
    QCOMPARE(row[29], QString());
    // Still a fed-panel row (its A is not empty): the starting drop has its limit.
    QCOMPARE(row[55], QString("10.0%"));
}

void TestCableSizing::softStarterAndKvaMotor()
{
    // 15 kW soft starter, lambda 3: IBm = 15 / 0.85 / 0.92 / (sqrt3 x 0.38) = 29.14 A,
    // IMS = 3 x 29.143 = 87.430 A, II = IMS; tm = the MCC soft-starter time 10 s, so delta M is
    // LSM's 10 s multiple 8, and ATMS = LSM rating for 87.43 / 8 = 10.9 A -> 15.
    const Cells ss = With(kMotorFeeder, {{5, "15"}, {71, "LSM"}});
    CableFormExtras form;
    form.startingMethod = QStringLiteral("S.S");
    CableRow row = Calc(ss, false, form);
    QCOMPARE(row[17], QString("3.000"));
    QCOMPARE(row[19], QString("87.430"));
    QCOMPARE(row[20], QString("87.430"));
    QCOMPARE(row[21], QString("10.000"));
    QCOMPARE(row[72], QString("8.00"));
    QCOMPARE(row[85], QString("15"));

    // With an 8 s starting time no multiple is tabulated: delta 0 and the largest rating.
    CableConditions cond = m_cond;
    cond.mccSoftStarterTime = 8;
    AppCableLookup lookup(*m_app);
    row = MakeRow(ss);
    CalcCableAndBreaker(row, false, false, cond, form, lookup);
    QCOMPARE(row[72], QString("0.00"));
    QCOMPARE(row[85], QString("800"));

    // A motor given in kVA only is a load of its kVA, with the design conditions' cos 0.90 and
    // eta 0.95: S = 40 / 0.95 = 42.11 kVA, IB = 42.11 / (sqrt3 x 0.38) = 63.97 A. It has no
    // starting method and no starting data, whatever the form offers: "-" in 14 to 22, no
    // starting figure (never a time of 1 s read from "-", ATMS at the maker's largest rating
    // or a starting size of 1.5 mm2), and a star-delta choice on the form doubles no line
    // (16 mm2 single-core: 3 wires x 1 = 3L, not 6L). Its size comes from the known criteria:
    // SB 16 mm2 ((100 + 10) x 0.8 = 88 A), SCB for LSS 80 A 16 mm2, SSC 16 mm2.
    CableFormExtras starDelta;
    starDelta.startingMethod = QStringLiteral("Y-D");
    row = Calc(With(kMotorFeeder, {{5, ""}, {6, "40"}}), false, starDelta);
    const QList<QPair<int, QString>> kvaMotor = {
        {5, ""},      {6, "40.00"}, {7, "42.11"},  {11, "0.95"},  {12, "0.90"},   {13, "63.97"},
        {45, "16㎟"}, {60, "16.0㎟"}, {67, "80"},   {68, "OK"},    {70, "OK"},     {90, "OK"},
        {109, "3L"}};
    for (const auto& [col, text] : kvaMotor)
        QVERIFY2(row[std::size_t(col)] == text,
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(col).arg(row[std::size_t(col)], text)));
    const QList<int> startingFigures = {56, 57, 58, 59, 74, 80, 82, 85, 86};
    for (int col : QList<int>{14, 15, 16, 17, 18, 19, 20, 21, 22} + startingFigures)
        QVERIFY2(row[std::size_t(col)] == QStringLiteral("-"),
                 qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[std::size_t(col)])));

    // A motor the tables do not know: eta 0.9 and cos 0.8 for its running current (S = 22 /
    // 0.8 / 0.9 = 30.56 kVA, IB 46.42 A), "-" for beta, C, lambda, m and its starting currents
    // and time, and so for every starting figure; the starting power factor is the design
    // conditions' 0.3.
    row = Calc(With(kMotorFeeder, {{5, "22"}}), false, Dol());
    QCOMPARE(row[11], QString("0.90"));
    QCOMPARE(row[12], QString("0.80"));
    QCOMPARE(row[13], QString("46.42"));
    QCOMPARE(row[22], QString("0.300"));
    for (int col : QList<int>{15, 16, 17, 18, 19, 20, 21} + startingFigures)
        QVERIFY2(row[std::size_t(col)] == QStringLiteral("-"),
                 qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[std::size_t(col)])));
    // Soft-started, its starting time is the design conditions' 10 s, not a figure of the
    // motor: the multiple for its rating (LSS 50 A, 10 s: 8) stands; what needs its starting
    // current (lambda unknown) does not.
    CableFormExtras softStart;
    softStart.startingMethod = QStringLiteral("S.S");
    row = Calc(With(kMotorFeeder, {{5, "22"}}), false, softStart);
    QCOMPARE(row[21], QString("10.000"));
    QCOMPARE(row[74], QString("8.00"));
    for (int col : {19, 20, 56, 57, 58, 59, 82, 85, 86})
        QVERIFY2(row[std::size_t(col)] == QStringLiteral("-"),
                 qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[std::size_t(col)])));
}

// The engine's one list of the inputs it cannot build on, per stored row, and what the lists
// show from it: a computed row with an unknown input shows exactly the result columns of a
// fresh computation (no figure of the earlier run), its inputs as stored; a row whose inputs
// are all known is shown as stored, even when its stored figures differ from a fresh run.
void TestCableSizing::unknownInputsListedByTheEngine_data()
{
    QTest::addColumn<Cells>("base");
    QTest::addColumn<Cells>("changes");
    QTest::addColumn<QList<int>>("unknown");
    QTest::newRow("sound feeder") << kThreePhaseFeeder << Cells{} << QList<int>{};
    QTest::newRow("sound motor") << kMotorFeeder << Cells{{14, "DOL"}} << QList<int>{};
    QTest::newRow("kVA nan") << kThreePhaseFeeder << Cells{{6, "nan"}} << QList<int>{6};
    QTest::newRow("no load") << kThreePhaseFeeder << Cells{{6, ""}} << QList<int>{6};
    QTest::newRow("kW abc") << kThreePhaseFeeder << Cells{{5, "abc"}, {6, ""}} << QList<int>{5};
    // A motor given in kVA only is a load of its kVA: nothing of it is unknown. One whose kW
    // is given but is no number has no motor data.
    QTest::newRow("motor in kVA only") << kMotorFeeder << Cells{{5, ""}, {6, "40"}} << QList<int>{};
    QTest::newRow("motor kW abc") << kMotorFeeder << Cells{{5, "abc"}} << QList<int>{5};
    QTest::newRow("phases nan") << kThreePhaseFeeder << Cells{{8, "nan"}} << QList<int>{8};
    QTest::newRow("phases abc, wires -4")
        << kThreePhaseFeeder << Cells{{8, "abc"}, {9, "-4"}} << QList<int>{8, 9};
    QTest::newRow("voltage 0") << kThreePhaseFeeder << Cells{{10, "0"}} << QList<int>{10};
    QTest::newRow("demand factor -1") << kThreePhaseFeeder << Cells{{23, "-1"}} << QList<int>{23};
    QTest::newRow("demand factor empty") << kThreePhaseFeeder << Cells{{23, ""}} << QList<int>{};
    QTest::newRow("fed start time nan")
        << kFedPanel << Cells{{25, "250"}, {26, "150"}, {27, "nan"}, {28, "Y-D"}}
        << QList<int>{27};
    QTest::newRow("fed panel sound")
        << kFedPanel << Cells{{25, "250"}, {26, "150"}, {27, "10"}, {28, "Y-D"}} << QList<int>{};
    QTest::newRow("length empty") << kThreePhaseFeeder << Cells{{30, ""}} << QList<int>{30};
    QTest::newRow("method F") << kThreePhaseFeeder << Cells{{33, "F"}} << QList<int>{33};
    QTest::newRow("method empty") << kThreePhaseFeeder << Cells{{33, ""}} << QList<int>{33};
    QTest::newRow("parallel count 0") << kThreePhaseFeeder << Cells{{44, "0"}} << QList<int>{44};
    QTest::newRow("parallel count empty") << kThreePhaseFeeder << Cells{{44, ""}} << QList<int>{};
    QTest::newRow("ISMIN abc") << kThreePhaseFeeder << Cells{{51, "abc"}} << QList<int>{51};
    QTest::newRow("ISMIN empty") << kThreePhaseFeeder << Cells{{51, ""}} << QList<int>{};
    QTest::newRow("maker XYZ") << kThreePhaseFeeder << Cells{{71, "XYZ"}} << QList<int>{71};
    // The maximum fault current the breaking capacity is checked against, as ISMIN.
    QTest::newRow("ISMAX abc") << kThreePhaseFeeder << Cells{{103, "abc"}} << QList<int>{103};
    QTest::newRow("ISMAX -") << kThreePhaseFeeder << Cells{{103, "-"}} << QList<int>{};
}

void TestCableSizing::unknownInputsListedByTheEngine()
{
    QFETCH(Cells, base);
    QFETCH(Cells, changes);
    QFETCH(QList<int>, unknown);
    AppCableLookup lookup(*m_app);
    // Computed with sound inputs, stored, then edited by hand.
    CableRow stored = MakeRow(With(base, {{25, ""}, {26, ""}, {27, ""}, {28, ""}}));
    const bool fed = !changes.isEmpty() && changes.first().first == 25;
    stored[14] = QStringLiteral("DOL");
    CableFormExtras form = fed ? FedPanel() : Dol();
    CalcCableAndBreaker(stored, false, false, m_cond, form, lookup);
    QVERIFY(IsComputedCableRow(stored));
    QVERIFY(CableRowUnknownInputs(stored).empty());
    for (const auto& [col, text] : changes)
        stored[std::size_t(col)] = text;

    const std::vector<int> got = CableRowUnknownInputs(stored);
    QCOMPARE(QList<int>(got.begin(), got.end()), unknown);
    QCOMPARE(CableRowShownAsStored(stored, m_cond), unknown.isEmpty());

    CableRow fresh = stored;
    RecalcStoredCableRow(fresh, m_cond, lookup);
    const CableRow shown = CableRowShown(stored, m_cond, lookup);
    const auto& columns = CableColumns();
    for (int c = 0; c < kCableColumnCount; ++c) {
        const CableColumnKind kind = columns[std::size_t(c)].kind;
        const bool result = kind == CableColumnKind::Result || kind == CableColumnKind::Manual;
        const QString& expected =
            result && !unknown.isEmpty() ? fresh[std::size_t(c)] : stored[std::size_t(c)];
        QVERIFY2(shown[std::size_t(c)] == expected,
                 qPrintable(QStringLiteral("column %1: %2, expected %3")
                                .arg(c).arg(shown[std::size_t(c)], expected)));
    }
    if (!unknown.isEmpty()) {
        // Whatever the input, no size rests on it where the engine gives none.
        QCOMPARE(shown[60], fresh[60]);
    } else {
        // Other conditions: a fresh run differs, the list still shows the stored figures.
        CableConditions other = m_cond;
        other.conductorTripTime = 0.5;
        QCOMPARE(CableRowShown(stored, other, lookup), stored);
    }
}

void TestCableSizing::storedRowUsesItsOwnStartingValues()
{
    // A stored row carries its starting method (14) and fed-panel values (25 to 29); the form's
    // are ignored. Computing the computed row again gives the same row.
    const CableRow first = Calc(kFedPanel, false, FedPanel());
    CableRow again = first;
    AppCableLookup lookup(*m_app);
    CableFormExtras other = Dol();
    other.mccPanel = true;
    other.maxMotorStartKva = QStringLiteral("999");
    RecalcStoredCableRow(again, m_cond, lookup);
    QCOMPARE(again, first);

    CableRow motor = Calc(kMotorFeeder, false, Dol());
    const CableRow motorFirst = motor;
    CalcCableAndBreaker(motor, false, true, m_cond, other, lookup);
    QCOMPARE(motor, motorFirst);
}

void TestCableSizing::sweepNeverPrintsNanOrInf()
{
    // Every numeric input of every worked feeder replaced by empty, "-", zero, huge, tiny,
    // negative and non-numeric texts, in both modes: no cell may hold "nan" or "inf", and no
    // size column a negative size.
    const QStringList bad = {"", "-", "0", "1e308", "-1e308", "1e-320", "-5", "abc", "inf",
                             "nan", "1e400"};
    const QList<int> numericInputs = {5, 6, 8, 9, 10, 23, 25, 26, 27, 30, 44, 51, 103,
                                      45, 47, 50, 54, 57, 59, 97, 98};
    const QList<int> echoed = {1, 2, 3, 4, 14, 25, 26, 27, 28, 30, 33, 105};
    const QList<int> sizes = {45, 47, 50, 53, 54, 57, 58, 59, 60, 106, 110};
    const QList<QPair<Cells, CableFormExtras>> bases = {
        {kThreePhaseFeeder, {}}, {kMotorFeeder, Dol()}, {kSinglePhaseBranch, {}},
        {kFedPanel, FedPanel()}};
    AppCableLookup lookup(*m_app);
    int rows = 0;
    for (const auto& [base, form] : bases) {
        for (int col : numericInputs) {
            for (const QString& text : bad) {
                for (bool manual : {false, true}) {
                    for (bool stored : {false, true}) {
                        CableRow row = MakeRow(With(base, {{col, text}}));
                        CalcCableAndBreaker(row, manual, stored, m_cond, form, lookup);
                        ++rows;
                        for (int c = 0; c < kCableColumnCount; ++c) {
                            if (echoed.contains(c))
                                continue;
                            const QString& cell = row[std::size_t(c)];
                            const QString where =
                                QStringLiteral("input %1 = \"%2\", manual %3: column %4 = \"%5\"")
                                    .arg(col)
                                    .arg(text)
                                    .arg(manual)
                                    .arg(c)
                                    .arg(cell);
                            QVERIFY2(!cell.contains("nan", Qt::CaseInsensitive) &&
                                         !cell.contains("inf", Qt::CaseInsensitive),
                                     qPrintable(where));
                            if (sizes.contains(c))
                                QVERIFY2(!(cell.startsWith('-') && cell.size() > 1),
                                         qPrintable(where));
                        }
                        CheckCableAlarms(row);
                    }
                }
            }
        }
    }
    QVERIFY(rows > 1000);
    // The conditions themselves out of their lists.
    CableConditions none;
    for (double* v : {&none.airAmbient, &none.trayTiers, &none.singleCoreThreshold,
                      &none.conductorTripTime, &none.motorStartPowerFactor, &none.breakerTripTime,
                      &none.inrushMultiple, &none.mccInrushMultiple, &none.mccSoftStarterTime,
                      &none.mccStartPowerFactor})
        *v = NO_VALUE;
    none.loadPowerFactor = 0;
    none.loadEfficiency = 0;
    for (const auto& [base, form] : bases) {
        CableRow row = MakeRow(base);
        CalcCableAndBreaker(row, false, false, none, form, lookup);
        for (int c = 0; c < kCableColumnCount; ++c)
            QVERIFY2(FindUnprintableFigure(row[std::size_t(c)]).isEmpty(),
                     qPrintable(Describe(row)));
    }
}

void TestCableSizing::commaLocaleKeepsPoints()
{
    CableRow row;
    {
        const CommaDecimalLocale comma;
        if (!comma.installed())
            QSKIP("the de_DE.UTF-8 locale is not installed (scripts/deps.sh generates it)");
        row = Calc(kFedPanel, false, FedPanel());
    }
    QCOMPARE(row[13], QString("486.19"));
    QCOMPARE(row[29], QString("0.90"));
    QCOMPARE(row[49], QString("1.0%"));
    QCOMPARE(row[53], QString("8.74㎟"));
    QCOMPARE(row[73], QString("8.00"));
    QCOMPARE(row[88], QString("1.88s"));
}

void TestCableSizing::lookupAdapterAnswersAsTheLibrary()
{
    // The adapter remembers answers; each must be the library's own, also when asked twice
    // and after a lookup in another maker's sheet.
    AppCableLookup lookup(*m_app);
    const QStringList tables = {"CABLE3E", "CABLE1B", "CABLESQ", "CB", "LSMAT", "LSSAT", "HGMAF",
                                "LSMAF", "GV", "ST"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const QString& t : tables) {
            for (double v : {-999.0, 0.0, 14.35, 63.0, 63.005, 70.29, 486.19, 1e9}) {
                for (int c : {2, 3}) {
                    const double mine = lookup.VLookup(v, t, c);
                    const double lib = m_app->VLookup(v, t, c);
                    QVERIFY2(mine == lib || (std::isnan(mine) && std::isnan(lib)),
                             qPrintable(QStringLiteral("%1 %2 %3").arg(t).arg(v).arg(c)));
                }
            }
        }
    }
    QCOMPARE(lookup.GetBreakerDelta("LSS", 80, 6, "-"), m_app->GetBreakerDelta("LSS", 80, 6, "-"));
    QCOMPARE(lookup.GetBreakerDelta("LSS", 80, 6, "x"), QString("10.0"));
    QCOMPARE(lookup.GetBreakerDelta("LSS", 81, 6, "x"), QString("x"));
    QCOMPARE(lookup.HLookup(30, "TDF"), 1.0);
    for (int pass = 0; pass < 2; ++pass) {
        std::array<QString, 19> mine, lib;
        QVERIFY(lookup.FindMotorData(37, "DOL", mine));
        QVERIFY(m_app->FindMotorData(37, "DOL", lib));
        QCOMPARE(mine, lib);
        QVERIFY(!lookup.FindMotorData(37, "Y-D", mine));
    }
    QVERIFY(m_prompt->messages.isEmpty());
}

void TestCableSizing::capacityValidation()
{
    QCOMPARE(ValidateCableCapacity("37", "40"), QString("용량 값을 하나만 지정해 주세요!!!"));
    QCOMPARE(ValidateCableCapacity("", ""), QString("용량 값을 하나를 지정해 주세요!!!"));
    QVERIFY(ValidateCableCapacity("37", "").isEmpty());
    QVERIFY(ValidateCableCapacity("", "40").isEmpty());
}

// ATB is the first rating of the maker's table not below IB. Its keys are "the previous rating
// + 0.01", so a current in the 0.01 A above a rating used to take that rating, below IB. The
// single-phase branch on HG (data/breaker_HG_ratings.csv rows "15,..." and "20,..."), eta 0.95
// and 0.22 kV: IB = kVA / 0.95 / 0.22.
void TestCableSizing::ratingIsTheFirstNotBelowTheCurrent_data()
{
    QTest::addColumn<QString>("kva");
    QTest::addColumn<QString>("ib");   // column 13
    QTest::addColumn<QString>("atb");  // column 67
    // 3.135 / 0.95 / 0.22 = 15.00 A: 15 A.
    QTest::newRow("15 A") << "3.135" << "15.00" << "15";
    // 3.136 / 0.95 / 0.22 = 15.0048 A, in the step above 15 A: 20 A.
    QTest::newRow("15.0048 A") << "3.136" << "15.00" << "20";
    // 3.1375 / 0.95 / 0.22 = 15.0120 A: 20 A.
    QTest::newRow("15.0120 A") << "3.1375" << "15.01" << "20";
}

void TestCableSizing::ratingIsTheFirstNotBelowTheCurrent()
{
    QFETCH(QString, kva);
    QFETCH(QString, ib);
    QFETCH(QString, atb);
    const CableRow row = Calc(With(kSinglePhaseBranch, {{6, kva}}));
    QCOMPARE(row[13], ib);
    QCOMPARE(row[67], atb);
}

// Every lookup of a table keyed by limits (ratings, derated ampacities) takes the first entry
// whose limit is not below the value as computed: a value in the 0.01 step above a limit takes
// the next entry, for ATB as for ATMI, SB and SCB. IB = kVA / 0.95 / 0.22 kV for the
// single-phase branch (efficiency 0.95), kVA / (sqrt3 x 0.38 kV) for the three-phase feeder.
void TestCableSizing::everyLimitLookupTakesTheFirstNotBelow_data()
{
    QTest::addColumn<Cells>("inputs");
    QTest::addColumn<CableFormExtras>("form");
    QTest::addColumn<int>("airIndex");          // option of the air temperature; 2 is 30 degC
    QTest::addColumn<QString>("inrushMargin");  // the design conditions' is 1.2
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // SB, two runs: by hand, IB = 9.615 / 0.95 / 0.22 = 46.0048 A, 23.0024 A a run, in the step
    // above the 23 A of 1.5 mm2 (CABLE1B, two-core B): 2.5 mm2 (31 A).
    QTest::newRow("SB, two runs, 23.0024 A a run")
        << With(kSinglePhaseBranch, {{6, "9.615"}, {44, "2"}}) << CableFormExtras() << 2 << "1.2"
        << 45 << QStringLiteral("2.5㎟");
    // By hand, IB = 9.614 / 0.209 = 46.0000 A, 23.0000 A a run: 1.5 mm2 carries it.
    QTest::newRow("SB, two runs, 23.0000 A a run")
        << With(kSinglePhaseBranch, {{6, "9.614"}, {44, "2"}}) << CableFormExtras() << 2 << "1.2"
        << 45 << QStringLiteral("1.5㎟");
    // SCB, eight runs at 55 degC (factor 0.76, fixture): three-core B ampacities 37 x 0.76 =
    // 28.12 A (4 mm2), 48 x 0.76 = 36.48 A (6 mm2). By hand, IB = 140 / 0.6582 = 212.71 A:
    // LS Metasol 225 AT; 225 / 8 = 28.125 A a run, in the step above 28.12 A: 6 mm2.
    const Cells eightRuns = With(kThreePhaseFeeder, {{6, "140"}, {33, "B"}, {44, "8"}});
    QTest::newRow("SCB, eight runs, 28.125 A a run")
        << eightRuns << CableFormExtras() << 7 << "1.2" << 47 << QStringLiteral("6㎟");
    // SB of the same row: 212.71 / 8 = 26.59 A a run: 4 mm2 (28.12 A).
    QTest::newRow("SB, eight runs, 26.59 A a run")
        << eightRuns << CableFormExtras() << 7 << "1.2" << 45 << QStringLiteral("4㎟");
    // ATMI of the DOL motor (II 639.613 A, workedFeeders): by hand, 639.613 x 1.1727 / 10 =
    // 75.0074 A, in the step above the 75 A of "CB": 100 A; x 1.1725 / 10 = 74.9946 A: 75 A.
    QTest::newRow("ATMI, motor, 75.0074 A")
        << kMotorFeeder << Dol() << 2 << "1.1727" << 86 << QStringLiteral("100");
    QTest::newRow("ATMI, motor, 74.9946 A")
        << kMotorFeeder << Dol() << 2 << "1.1725" << 86 << QStringLiteral("75");
    // ATMI of a fed panel (Y-D, k 1.4, inrush margin 1.2): by hand, (150 x 1.4 + 201.39) kVA /
    // (sqrt3 x 0.38 kV) = 625.04 A; x 1.2 / 10 = 75.0051 A, in the step above 75 A: 100 A.
    CableFormExtras fed = FedPanel();
    fed.maxExcludedKva = QStringLiteral("201.39");
    QTest::newRow("ATMI, fed panel, 75.0051 A")
        << kFedPanel << fed << 2 << "1.2" << 86 << QStringLiteral("100");
    // (150 x 1.4 + 201.3) / 0.65818 x 0.12 = 74.9887 A: 75 A.
    fed.maxExcludedKva = QStringLiteral("201.3");
    QTest::newRow("ATMI, fed panel, 74.9887 A")
        << kFedPanel << fed << 2 << "1.2" << 86 << QStringLiteral("75");
}

void TestCableSizing::everyLimitLookupTakesTheFirstNotBelow()
{
    QFETCH(Cells, inputs);
    QFETCH(CableFormExtras, form);
    QFETCH(int, airIndex);
    QFETCH(QString, inrushMargin);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const CableRow row = CalcUnder(inputs, form, airIndex, inrushMargin);
    QVERIFY2(row[std::size_t(column)] == expected, qPrintable(Describe(row)));
}

// The value rounded up to the cent, where a value within the rounding noise of its own
// computation of a cent is that cent.
void TestCableSizing::centCeiling_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // 1e-5 above 16: the next cent.
    QTest::newRow("16.00001") << 16.00001 << 16.01;
    // 1e-9 above 16, a millionth of a cent: still above 16.
    QTest::newRow("16.000000001") << 16.000000001 << 16.01;
    // By hand: 35.2 x 100 / 220 is 16.000000000000004 in binary, 16 A as computed.
    QTest::newRow("35.2 x 100 / 220") << 35.2 * 100.0 / 220.0 << 16.0;
    // One unit in the last place above 1000 (1.1e-13): 1000, whose cents (100000) carry a
    // rounding of 1.5e-11 of their own.
    QTest::newRow("1000 plus one ulp") << std::nextafter(1000.0, 2000.0) << 1000.0;
    QTest::newRow("16.01 less 1e-12") << 16.01 - 1e-12 << 16.01;
    QTest::newRow("16.01") << 16.01 << 16.01;
    QTest::newRow("0") << 0.0 << 0.0;
    // NaN and magnitudes at every quantity's bound and beyond are returned as they are.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN()
                         << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("1e300") << 1e300 << 1e300;
}

void TestCableSizing::centCeiling()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    const double got = CentCeiling(value);
    if (std::isnan(expected)) {
        QVERIFY(std::isnan(got));
        return;
    }
    QCOMPARE(QString::number(got, 'g', 17), QString::number(expected, 'g', 17));
}

QTEST_GUILESS_MAIN(TestCableSizing)
#include "tst_cablesizing.moc"
