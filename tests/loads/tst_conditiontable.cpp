// The one rule of every design condition: the screens' save check, the engine that reads it and
// the warning that says it agree on every text, stored through the project file as a hand edit
// would store it; and `sevrin-calc conditions` says what the file holds.
#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "common/calcdriver.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "library/libraryfixture.h"
#include "loads/core/branchcircuit.h"
#include "loads/core/conditiontable.h"
#include "loads/core/designconditions.h"
#include "loads/core/generatorsizing.h"
#include "platform/profile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// A program folder whose LIB holds the small fixture workbooks.
bool MakeFixtureRoot(const QString& root)
{
    return QDir().mkpath(root + QStringLiteral("/LIB")) &&
           fixture::WriteLibrary(root + QStringLiteral("/LIB/lib_v3p4.xlsx")) &&
           fixture::WriteBreakers(root + QStringLiteral("/LIB/breaker_v3p4.xlsx"));
}

// The value the engine reading the condition computes with (NaN for unknown).
double EngineValue(const CSevrinApp& app, ConditionId id)
{
    using Id = ConditionId;
    const CableConditions c = CableConditionsFromApp(app);
    const MotorParameters m = BuildMotorParameters(MccDesignConditionsOf(app.MotorControlCenterBlock));
    const BranchCircuitConditions bc = BranchCircuitConditionsFromApp(app);
    switch (id) {
    case Id::StartMultiple: return m.beta;
    case Id::SoftStarterLimit: return m.lambdaSoftStarter;
    case Id::InverterLimit: return m.lambdaInverter;
    case Id::MccInrushMultiple: return m.k;
    case Id::StartTimeDol: return m.tmDol;
    case Id::StartTimeStarDelta: return m.tmStarDelta;
    case Id::StartTimeReactor: return m.tmReactor;
    case Id::StartTimeSoftStarter: return m.tmSoftStarter;
    case Id::StartTimeInverter: return m.tmInverter;
    case Id::StartPowerFactor: return c.mccStartPowerFactor;
    case Id::ReactorTap: return m.cReactor;
    case Id::CtFactor: return m.ctFactor;
    case Id::AirAmbient: return c.airAmbient;
    case Id::GroundAmbient: return c.groundAmbient;
    case Id::TrayTiers: return c.trayTiers;
    case Id::SoilResistivity: return c.soilResistivity;
    case Id::BurialDepth: return c.burialDepth;
    case Id::SingleCoreThreshold: return bc.singleCoreThreshold;
    case Id::ConductorTripTime: return c.conductorTripTime;
    case Id::LoadPowerFactor: return bc.loadPowerFactor;
    case Id::LoadEfficiency: return c.loadEfficiency;
    case Id::FeederDropPct: return c.feederDropPct;
    case Id::BranchDropPct: return c.branchDropPct;
    case Id::MotorBranchDropPct: return c.motorBranchDropPct;
    case Id::FaultCurrentRatingPct: return bc.faultCurrentRatingPct;
    case Id::ConductorMarginFactor: return bc.conductorMarginFactor;
    case Id::MotorStartPowerFactor: return c.motorStartPowerFactor;
    case Id::MotorFeederStartDropPct: return c.motorFeederStartDropPct;
    case Id::MotorStartDropPct: return c.motorStartDropPct;
    case Id::MotorStartMarginFactor: return c.motorStartMarginFactor;
    case Id::InrushMultiple: return c.inrushMultiple;
    case Id::BreakerTripTime: return bc.breakerTripTime;
    case Id::InrushMarginFactor: return c.inrushMarginFactor;
    case Id::OutageInputFactor:
        return GeneratorOutageFactors(app).a.isEmpty() ? NO_VALUE : GeneratorOutageFactors(app).a.toDouble();
    case Id::FireInputFactor:
        return GeneratorFireFactors(app).a.isEmpty() ? NO_VALUE : GeneratorFireFactors(app).a.toDouble();
    case Id::OutageC:
    case Id::OutageK:
    case Id::FireC:
    case Id::FireK: {
        // The generator says what its sizing cannot read; its sums are "-" for those.
        const QString key = QLatin1String(DesignConditionOf(id).key);
        for (const QString& said : RefusedGeneratorFactors(app))
            if (said.contains(key))
                return NO_VALUE;
        return 1.0;
    }
    case Id::Count: break;
    }
    return NO_VALUE;
}

// The value the panel boards' branch circuits compute with, for the conditions they read.
std::optional<double> BranchCircuitValue(const CSevrinApp& app, ConditionId id)
{
    using Id = ConditionId;
    const BranchCircuitConditions c = BranchCircuitConditionsFromApp(app);
    switch (id) {
    case Id::AirAmbient: return c.airAmbient;
    case Id::GroundAmbient: return c.groundAmbient;
    case Id::TrayTiers: return c.trayTiers;
    case Id::SoilResistivity: return c.soilResistivity;
    case Id::BurialDepth: return c.burialDepth;
    case Id::SingleCoreThreshold: return c.singleCoreThreshold;
    case Id::LoadPowerFactor: return c.loadPowerFactor;
    case Id::FaultCurrentRatingPct: return c.faultCurrentRatingPct;
    case Id::ConductorMarginFactor: return c.conductorMarginFactor;
    case Id::BreakerTripTime: return c.breakerTripTime;
    default: return std::nullopt;
    }
}

// Each condition's rule, written out here rather than taken from the table under test: a
// combo's stored position in a list of `options`, a figure above 0, a power factor in (0, 1],
// or an allowed drop of at least 0 that is not set (0) when left empty.
enum class Rule { Choice, Positive, Ratio, Limit };
struct Expected
{
    ConditionId id;
    Rule rule;
    int options = 0;
};

const Expected kExpected[] = {
    {ConditionId::StartMultiple, Rule::Choice, 27},
    {ConditionId::SoftStarterLimit, Rule::Choice, 4},
    {ConditionId::InverterLimit, Rule::Choice, 5},
    {ConditionId::MccInrushMultiple, Rule::Choice, 3},
    {ConditionId::StartTimeDol, Rule::Choice, 5},
    {ConditionId::StartTimeStarDelta, Rule::Choice, 5},
    {ConditionId::StartTimeReactor, Rule::Choice, 5},
    {ConditionId::StartTimeSoftStarter, Rule::Choice, 5},
    {ConditionId::StartTimeInverter, Rule::Choice, 5},
    {ConditionId::StartPowerFactor, Rule::Choice, 5},
    {ConditionId::ReactorTap, Rule::Positive},
    {ConditionId::CtFactor, Rule::Positive},
    {ConditionId::AirAmbient, Rule::Choice, 11},
    {ConditionId::GroundAmbient, Rule::Choice, 11},
    {ConditionId::TrayTiers, Rule::Choice, 6},
    {ConditionId::SoilResistivity, Rule::Choice, 7},
    {ConditionId::BurialDepth, Rule::Choice, 3},
    {ConditionId::SingleCoreThreshold, Rule::Choice, 10},
    {ConditionId::ConductorTripTime, Rule::Choice, 5},
    {ConditionId::LoadPowerFactor, Rule::Ratio},
    {ConditionId::LoadEfficiency, Rule::Positive},
    {ConditionId::FeederDropPct, Rule::Limit},
    {ConditionId::BranchDropPct, Rule::Limit},
    {ConditionId::MotorBranchDropPct, Rule::Limit},
    {ConditionId::FaultCurrentRatingPct, Rule::Positive},
    {ConditionId::ConductorMarginFactor, Rule::Positive},
    {ConditionId::MotorStartPowerFactor, Rule::Choice, 5},
    {ConditionId::MotorFeederStartDropPct, Rule::Limit},
    {ConditionId::MotorStartDropPct, Rule::Limit},
    {ConditionId::MotorStartMarginFactor, Rule::Positive},
    {ConditionId::InrushMultiple, Rule::Choice, 3},
    {ConditionId::BreakerTripTime, Rule::Choice, 5},
    {ConditionId::InrushMarginFactor, Rule::Positive},
    {ConditionId::OutageInputFactor, Rule::Choice, 2},
    {ConditionId::FireInputFactor, Rule::Choice, 2},
    {ConditionId::OutageC, Rule::Positive},
    {ConditionId::OutageK, Rule::Positive},
    {ConditionId::FireC, Rule::Positive},
    {ConditionId::FireK, Rule::Positive},
};

// Blanks of every kind a hand edit or a paste leaves: a space, a no-break space, an
// ideographic space.
const QString kNbsp = QString(QChar(0x00A0));
const QString kIdeographic = QString(QChar(0x3000));

// The texts probed under each rule and whether the rule takes them. Blanks around a value are
// no part of it; blanks alone are an empty text.
QList<QPair<QString, bool>> Texts(const Expected& e)
{
    switch (e.rule) {
    case Rule::Choice:
        return {{"0", true},   {QString::number(e.options - 1), true}, {QString::number(e.options), false},
                {kNbsp + "1" + kIdeographic, true}, {" " + QString::number(e.options) + kNbsp, false},
                {"", false},   {" ", false},  {kNbsp, false}, {kIdeographic, false},
                {"-", false}, {"abc", false}, {"-1", false}, {"-5", false}, {"1.5", false}};
    case Rule::Positive:
        return {{"1.25", true}, {" 1.25 ", true}, {kIdeographic + "1.25" + kNbsp, true}, {"0", false},
                {"", false},     {" ", false},     {kNbsp, false}, {kIdeographic, false},
                {"-", false},   {"abc", false},   {"nan", false}, {"-1", false},   {"1e308", false},
                {"3 kA", false}};
    case Rule::Ratio:
        return {{"0.85", true}, {"1", true}, {kNbsp + "0.85" + kIdeographic, true}, {"1.2", false}, {"0", false},
                {"", false}, {kIdeographic, false}, {"-", false}, {"abc", false}, {"-5", false}};
    case Rule::Limit:
        return {{"1.25", true}, {"0", true}, {kIdeographic + "1.25" + kNbsp, true}, {"", true},    {" ", true},
                {kNbsp, true}, {kIdeographic, true}, {"-", false},
                {"-1", false},  {"abc", false}, {"nan", false}, {"3 kA", false}};
    }
    return {};
}

}  // namespace

class TestConditionTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyConditionAgreesOnEveryText_data();
    void everyConditionAgreesOnEveryText();
    void driverSaysWhatTheFileHolds_data();
    void driverSaysWhatTheFileHolds();
    void unreadableChoiceGivesNoFigureAndIsSaid_data();
    void unreadableChoiceGivesNoFigureAndIsSaid();

private:
    QTemporaryDir m_dir;
    QString m_root;
};

void TestConditionTable::initTestCase()
{
    RecordingPrompt::Install();
    QVERIFY(m_dir.isValid());
    m_root = m_dir.filePath(QStringLiteral("root"));
    QVERIFY(MakeFixtureRoot(m_root));
}

void TestConditionTable::everyConditionAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QCOMPARE(std::size(kExpected), std::size_t(ConditionId::Count));
    for (const Expected& e : kExpected) {
        QCOMPARE(DesignConditionOf(e.id).position, e.rule == Rule::Choice);
        for (const auto& [text, known] : Texts(e))
            QTest::addRow("%s \"%s\"", DesignConditionOf(e.id).key, qPrintable(text)) << int(e.id) << text << known;
    }
}

void TestConditionTable::everyConditionAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const ConditionId cid = ConditionId(id);
    const DesignCondition& c = DesignConditionOf(cid);
    const QString project = m_dir.filePath(QStringLiteral("table.pro"));
    QFile::remove(project);
    // Blanks around a value survive only inside quotes, as the program writes them.
    QVERIFY(WriteFile(project, QStringLiteral("[%1]\n%2=\"%3\"\n")
                                   .arg(QLatin1String(c.section), QLatin1String(c.key), text)
                                   .toUtf8()));
    CSevrinApp& app = theApp;
    app.ProjectPathTable.CurrentProjectPath = project;
    QVERIFY(app.LoadProjectFile(project));

    const bool engine = !std::isnan(EngineValue(app, cid));
    const bool warning = ConditionRefusedMessage(app, cid).isEmpty();
    QCOMPARE(ConditionValue(app, cid).has_value(), known);
    QCOMPARE(engine, known);
    QCOMPARE(warning, known);
    if (const std::optional<double> board = BranchCircuitValue(app, cid))
        QCOMPARE(!std::isnan(*board), known);
    if (!c.position) {
        // The design pages refuse on 저장하기 what the engines cannot read.
        QCOMPARE(ConditionTextRefusal(cid, text).isEmpty(), known);
    } else {
        // A choice nothing can read is said as the file holds it, and a save without a choice
        // made writes it back unchanged, never the first position.
        if (!known)
            QVERIFY2(ConditionRefusedMessage(app, cid).contains(QLatin1Char('"') + text + QLatin1Char('"')),
                     qPrintable(ConditionRefusedMessage(app, cid)));
        const QString section = QLatin1String(c.section);
        QVERIFY(section == QLatin1String("Motor_Control_Center") ? app.SaveMotorControlCenterSection(project)
                : section == QLatin1String("Cabinet_Sizing")     ? app.SaveCabinetSizingSection(project)
                                                                 : app.SaveGeneratorSizingSection(project));
        // A position with blanks around it may come back without them: it reads the same.
        const QString back = GetProfileString(project, section, QLatin1String(c.key));
        if (known || (!text.trimmed().isEmpty() && back == text.trimmed()))
            QCOMPARE(back, text.trimmed());
        else
            QCOMPARE(back, text);
    }
}

// A project file without the motor section: the tap and the CT factor take their default (no
// figure) and are said as keys the file lacks, never as a text it does not hold.
void TestConditionTable::driverSaysWhatTheFileHolds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("no motor section")
        << QByteArray("[Project_Introduce]\nProjectName=N\n")
        << QStringList{"값이 없습니다: %P 섹션 Motor_Control_Center 키 IDC_PRO_1_1_EDIT1 (리액터 TAP). "
                       "이 값에 따른 결과는 \"-\"입니다.",
                       "값이 없습니다: %P 섹션 Motor_Control_Center 키 IDC_PRO_1_1_EDIT2 (CT 선정조건(IB X)). "
                       "이 값에 따른 결과는 \"-\"입니다."};
    QTest::newRow("tap held as 0")
        << QByteArray("[Motor_Control_Center]\nIDC_PRO_1_1_EDIT1=0\nIDC_PRO_1_1_EDIT2=1.5\n")
        << QStringList{"저장된 값을 읽을 수 없습니다: %P 섹션 Motor_Control_Center 키 IDC_PRO_1_1_EDIT1 "
                       "(리액터 TAP \"0\"). 이 값에 따른 결과는 \"-\"입니다."};
    // A drop limit of blanks is one not set, as the cable engine reads it: nothing to say.
    QTest::newRow("branch drop of blanks")
        << QByteArray("[Motor_Control_Center]\nIDC_PRO_1_1_EDIT1=0.65\nIDC_PRO_1_1_EDIT2=1.5\n"
                      "[Cabinet_Sizing]\nIDC_PRO_2_4_EDIT4=\" \"\n")
        << QStringList{};
}

void TestConditionTable::driverSaysWhatTheFileHolds()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, said);
    const QString project = m_dir.filePath(QStringLiteral("held.pro"));
    QFile::remove(project);
    QVERIFY(WriteFile(project, file));
    const CalcRun r = RunSevrinCalc(m_root, project, QStringLiteral("conditions"));
    QCOMPARE(r.exitCode, 0);
    // One warning line, the messages joined.
    const QString expected = said.isEmpty() ? QString()
        : QStringLiteral("sevrin-calc: ") + said.join(QStringLiteral("; ")).replace(QStringLiteral("%P"), project) +
              QLatin1Char('\n');
    QCOMPARE(r.err, expected);
    // The drop totals of the blank limit: feeder (its default 0) + branch not set.
    if (said.isEmpty())
        QVERIFY2(r.out.contains(QStringLiteral("CONDITION\ttotal_drop_load\t0\n")), qPrintable(r.out));
}

// A stored choice that is no whole number inside its list: what rests on it prints "-" and the
// key is said with the text the file holds; the same key missing keeps its default (option 0).
void TestConditionTable::unreadableChoiceGivesNoFigureAndIsSaid_data()
{
    QTest::addColumn<QString>("stored");  // empty: the key is missing
    QTest::addColumn<QString>("printed");
    QTest::newRow("abc") << "abc" << "-";
    QTest::newRow("nan") << "nan" << "-";
    QTest::newRow("3 kA") << "3 kA" << "-";
    QTest::newRow("-1") << "-1" << "-";
    QTest::newRow("past the list") << "11" << "-";
    QTest::newRow("missing") << QString() << "1.08";  // 20 degC, the fixture's TDF
}

void TestConditionTable::unreadableChoiceGivesNoFigureAndIsSaid()
{
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    const QString project = m_dir.filePath(QStringLiteral("air.pro"));
    QFile::remove(project);
    QByteArray file = "[Motor_Control_Center]\nIDC_PRO_1_1_EDIT1=0.65\nIDC_PRO_1_1_EDIT2=1.5\n[Cabinet_Sizing]\n";
    if (!stored.isNull())
        file += "IDC_PRO_2_3_COMBO1=" + stored.toUtf8() + "\n";
    QVERIFY(WriteFile(project, file));
    const CalcRun r = RunSevrinCalc(m_root, project, QStringLiteral("conditions"));
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains(QStringLiteral("CONDITION\tcf_air_ambient\t%1\n").arg(printed)), qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("CONDITION\tcf_method_a\t%1\n").arg(printed)), qPrintable(r.out));
    if (stored.isNull()) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        return;
    }
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: 저장된 값을 읽을 수 없습니다: %1 섹션 Cabinet_Sizing 키 "
                                   "IDC_PRO_2_3_COMBO1 (기중 주위온도 \"%2\"). 이 값에 따른 결과는 \"-\"입니다.\n")
                        .arg(project, stored));
}

QTEST_GUILESS_MAIN(TestConditionTable)
#include "tst_conditiontable.moc"
