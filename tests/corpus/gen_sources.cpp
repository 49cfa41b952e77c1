// Sources: transformers TR-1..TR-5 ("_30") and the standby generator ("_60" and the project's
// generator factors). Each project is entered the way the screens store it: typed load rows
// through the row builders of the load pages, rows brought in from MCC panels and panel
// boards through the imports (the panels computed by the MCC calculation, the boards' totals
// by the board calculation), the records and factors through the stores.
#include "corpus.h"

#include "common/companionsuffixes.h"
#include "common/recordingprompt.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "loads/core/boardschedule.h"
#include "loads/core/designconditions.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/mccload.h"
#include "loads/core/mccpanel.h"
#include "loads/core/transformersizing.h"
#include "platform/prompt.h"

#include <QFileInfo>

#include <memory>
#include <set>

namespace {

const QStringList kTransformerTypes = {
    QStringLiteral("표준소비효율 몰드 변압기"),        QStringLiteral("표준소비효율 유입 변압기"),
    QStringLiteral("최저소비효율 몰드 변압기"),        QStringLiteral("최저소비효율 유입 변압기"),
    QStringLiteral("표준소비효율 아몰퍼스 몰드 변압기"), QStringLiteral("표준소비효율 아몰퍼스 유입 변압기"),
    QStringLiteral("표준소비효율 하이브리드 몰드 변압기"), QStringLiteral("표준소비효율 하이브리드 유입 변압기"),
    QStringLiteral("건식 변압기")};
const QStringList kSecondaryVoltages = {"0.38", "0.38", "0.22", "0.44", "0.4", "3.3", "6.6"};
const QStringList kLoadDescriptions = {
    QStringLiteral("일반 전등,전열 부하"), QStringLiteral("전산 부하"), QStringLiteral("공조 부하"),
    QStringLiteral("승강기 부하"),         QStringLiteral("외등 부하"), QStringLiteral("급배수 부하")};
// Demand factors [%] of the transformer list as designers type them.
const QStringList kTransformerDf = {"100", "90", "80", "75", "70", "65", "60", "55", "50", "45", "40", "35"};

// Three-phase motor outputs the motor library holds for every starting method.
const QStringList kMotorKw = {"0.75", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15", "18.5", "22",
                              "30",   "37",  "45",  "55",  "75",  "90",  "110", "132", "160"};
const QStringList kStartMethods = {QStringLiteral("DOL"), QStringLiteral("Y-D"), QStringLiteral("리액터"),
                                   QStringLiteral("S.S"), QStringLiteral("INV")};
// Starting factor c of the generator by starting method, within the ranges the page lists.
QStringList GeneratorStartFactors(const QString& method)
{
    if (method == QLatin1String("DOL"))
        return {"6", "5", "7", "5.5", "6.5"};
    if (method == QLatin1String("Y-D"))
        return {"2", "3", "2.5"};
    if (method == QLatin1String("INV"))
        return {"1.5", "1", "1.2"};
    // Reactor taps 50, 65 and 80 %; a soft starter is taken like a reactor.
    return {"3", "3.9", "4.8"};
}
const QStringList kGeneratorDf = {"100", "100", "100", "80", "70", "50", "30", "0", "", ""};

// Standard transformer ratings: the table's steps, which demands are placed around.
const int kTransformerRatings[] = {100, 125, 160, 200, 250, 315, 400, 500, 630, 800,
                                   1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300};

struct Project
{
    std::unique_ptr<CSevrinApp> app;
    QString path;
    int mccPanels = 0;
    int boards = 0;
    std::set<QString> names;  // panel and board names in use
};

bool Fail(QString& error, const QString& what)
{
    error = what;
    return false;
}

// The application as the program holds it after opening the project: the library loaded and
// the project's design conditions applied to the motor tables.
bool OpenProject(Project& p, const QString& dir, QString& error)
{
    p.app = std::make_unique<CSevrinApp>();
    auto& t = p.app->ProjectPathTable;
    const QString root = dir + QStringLiteral("/root");
    t.RootPath = root;
    t.LibFolder = QStringLiteral("LIB");
    t.LibWorkbookPath = root + QStringLiteral("/LIB/lib_v3p4.xlsx");
    t.BreakerWorkbookPath = root + QStringLiteral("/LIB/breaker_v3p4.xlsx");
    t.FormProPath = root + QStringLiteral("/FORM/form.pro");
    t.CompanionSuffixTable = StandardCompanionSuffixes();
    t.CurrentProjectPath = p.path;
    if (!QFileInfo::exists(t.LibWorkbookPath))
        return Fail(error, QStringLiteral("no library workbook ") + t.LibWorkbookPath);
    // The recording prompt turns the loader's exit on a bad workbook into an exception.
    try {
        p.app->LoadLibraryWorkbook();
    } catch (const Prompt::ProgramExit&) {
        return Fail(error, QStringLiteral("cannot load the library workbook ") + t.LibWorkbookPath);
    }
    if (!p.app->LoadProjectFile(p.path, false))
        return Fail(error, QStringLiteral("cannot load ") + p.path);
    p.app->ProjectLoaded = 1;
    ApplyProjectDesignConditions(*p.app);
    return true;
}

QString NewName(Project& p, const QString& prefix)
{
    for (int i = 1;; ++i) {
        const QString name = prefix + QString::number(i);
        if (p.names.insert(name).second)
            return name;
    }
}

// ---- sources of the imports --------------------------------------------------------------

// One MCC panel as the MCC screen stores it: header, load rows computed by "추가", then the
// panel's "계산". `from` is a transformer or an upstream panel; `generator` its "O"/"X" mark.
bool AddMccPanel(Project& p, CorpusRandom& rnd, const QString& from, const QString& generator, QString& error)
{
    CSevrinApp& app = *p.app;
    auto& rec = app.MotorControlCenterBlock.MccPanelRecord;
    rec = {};
    rec[0] = NewName(p, QStringLiteral("MCC-"));
    rec[1] = rnd.pick(QStringList{"B2", "B1", "1F", "RF"});
    rec[2] = rnd.pick(QStringList{QStringLiteral("매립형"), QStringLiteral("돌출형")});
    rec[3] = from;
    rec[4] = QStringLiteral("0.38");
    rec[5] = QStringLiteral("3P4W");
    rec[6] = generator;
    const int index = p.mccPanels;
    if (!app.AddMccPanelSheet())
        return Fail(error, QStringLiteral("cannot add MCC panel ") + rec[0]);
    ++p.mccPanels;
    app.MotorControlCenterBlock.MccPanelCount = p.mccPanels;

    const MccLoadConditions cond = MccLoadConditionsOf(app);
    const MotorDataLookup lookup = AppMotorLookup(app);
    const int loads = rnd.between(1, 6);
    for (int k = 0; k < loads; ++k) {
        MccLoadRow row{};
        row[MccCol::Number] = QStringLiteral("%1-%2").arg(rec[0].mid(4)).arg(k + 1);
        const bool motor = k == 0 || rnd.chance(65);
        if (motor) {
            row[MccCol::Name] = rnd.pick(QStringList{QStringLiteral("소화전 펌프"), QStringLiteral("급기팬"),
                                                     QStringLiteral("배기팬"), QStringLiteral("냉각수 펌프"),
                                                     QStringLiteral("배수 펌프")});
            row[MccCol::Kind] = QStringLiteral("M");
            row[MccCol::Kw] = rnd.pick(kMotorKw);
            row[MccCol::Phases] = QStringLiteral("3P");
            row[MccCol::StartMethod] = rnd.pick(kStartMethods);
        } else {
            row[MccCol::Name] = rnd.pick(QStringList{QStringLiteral("전열"), QStringLiteral("전등"),
                                                     QStringLiteral("제어반")});
            row[MccCol::Kind] = rnd.pick(QStringList{"L1", "L2", "L3", "L3P"});
            row[MccCol::Kva] = rnd.stepText(1, 60, 0.5);
            row[MccCol::Phases] = row[MccCol::Kind] == QLatin1String("L3P") ? QStringLiteral("3P")
                                                                             : QStringLiteral("2P");
            row[MccCol::StartMethod] = QStringLiteral("-");
        }
        row[MccCol::Spare] = rnd.chance(10) ? QStringLiteral("Y") : QStringLiteral("N");
        row[MccCol::DemandFactor] = rnd.pick(QStringList{"1.00", "1.00", "0.9", "0.8", "0.75", "0.6"});
        CalcMccLoadRow(row, cond, lookup);
        row = MccRowShown(row, lookup);
        app.MotorControlCenterBlock.MccLoadRow = row;
        if (!app.WriteMccLoadRow(index, k, false))
            return Fail(error, QStringLiteral("cannot write a load of ") + rec[0]);
    }
    if (!CalcMccPanelResults(app, index).stored)
        return Fail(error, QStringLiteral("cannot compute MCC panel ") + rec[0]);
    return true;
}

// A panel board whose circuits came to these phase loads [VA]; its totals as the board's
// "계산" stores them with the project's demand factor.
bool AddBoard(Project& p, CorpusRandom& rnd, const QString& from, const QString& generator, QString& error)
{
    CSevrinApp& app = *p.app;
    auto& rec = app.CabinetSizingBlock.BoardRecord;
    rec = {};
    rec[0] = NewName(p, QStringLiteral("LP-"));
    rec[1] = rnd.pick(QStringList{"1F", "2F", "3F", "B1"});
    rec[2] = QStringLiteral("매립형");
    rec[3] = from;
    rec[4] = QStringLiteral("0.38");
    rec[5] = QStringLiteral("3P4W");
    rec[6] = generator;
    BoardPhaseLoads loads;
    const int scale = rnd.pick(std::vector<int>{5000, 20000, 60000, 150000});
    loads.l1 = rnd.between(scale / 5, scale);
    loads.l2 = rnd.between(scale / 5, scale);
    loads.l3 = rnd.between(scale / 5, scale);
    const auto totals = CalcBoardTotals(loads, app.CabinetSizingBlock.BoardDemandFactor, {});
    rec[7] = totals[3];
    rec[8] = app.CabinetSizingBlock.BoardDemandFactor;
    rec[9] = totals[11];
    rec[10] = totals[0];
    rec[11] = totals[1];
    rec[12] = totals[2];
    const int index = p.boards;
    if (!app.AddPanelBoardSheet() || !app.WritePanelBoardResults(index))
        return Fail(error, QStringLiteral("cannot add panel board ") + rec[0]);
    ++p.boards;
    app.CabinetSizingBlock.BoardCount = p.boards;
    return true;
}

// ---- transformers --------------------------------------------------------------------------

// What the transformer page's list holds while rows are added.
struct TransformerList
{
    int n = 0;
    int count = 0;
};

bool AddTypedTransformerRow(Project& p, TransformerList& list, const QString& panel, const QString& what,
                            const QString& connectedVA, const QString& demandPct, QString& error)
{
    CSevrinApp& app = *p.app;
    if (!CheckTransformerLoadInput(connectedVA, demandPct).isEmpty())
        return Fail(error, QStringLiteral("the page refuses the load ") + connectedVA + QLatin1Char('/') + demandPct);
    TransformerLoadRowT& r = app.TransformerSizingBlock.TransformerLoadRow;
    r[trcol::kNumber] = QString::number(list.count + 1);
    r[trcol::kPanel] = panel;
    r[trcol::kDescription] = what;
    CalcTransformerLoadDemand(r, connectedVA, demandPct);
    if (!app.WriteTransformerLoadRow(list.n, list.count, false))
        return Fail(error, QStringLiteral("cannot write a load row of TR-%1").arg(list.n + 1));
    ++list.count;
    return true;
}

// "계통정보 불러오기": the rows of the panels and boards fed from TR-n and their largest motor.
bool ImportTransformerRows(Project& p, TransformerList& list, TransformerRecordT& record, bool& hasMotor,
                           QString& error)
{
    CSevrinApp& app = *p.app;
    const TransformerImport imp =
        BuildTransformerImport(app, QStringLiteral("TR-%1").arg(list.n + 1), list.count + 1);
    if (!imp.unreadable.isEmpty() || !imp.withoutTotals.isEmpty() || !imp.motorUnknown.isEmpty())
        return Fail(error, QStringLiteral("TR-%1 import: %2 %3 %4")
                               .arg(list.n + 1)
                               .arg(imp.unreadable, imp.withoutTotals.join(','), imp.motorUnknown.join(',')));
    for (const TransformerLoadRowT& row : imp.rows) {
        app.TransformerSizingBlock.TransformerLoadRow = row;
        if (!app.WriteTransformerLoadRow(list.n, list.count, false))
            return Fail(error, QStringLiteral("cannot write an imported row of TR-%1").arg(list.n + 1));
        ++list.count;
    }
    if (imp.hasMotor) {
        using namespace trfield;
        const int fields[6] = {kPm, kCosM, kBeta, kEtaM, kCosMs, kC};
        for (int i = 0; i < 6; ++i)
            record[std::size_t(fields[i])] = imp.motor[std::size_t(i)];
        hasMotor = true;
    }
    return true;
}

// A load row whose demand lies on, just below or just above a rating step: the whole kVA is
// rounded half away from zero before the table is read.
void BoundaryRow(CorpusRandom& rnd, QString& connectedVA, QString& demandPct, bool beyond)
{
    const int rating = beyond ? 6300 : kTransformerRatings[rnd.between(0, 17)];
    const int offsets[] = {-1000, -501, -500, 0, 499, 500, 1000};
    const int demand = rating * 1000 + (beyond ? rnd.pick(std::vector<int>{500, 1000, 200000})
                                               : offsets[rnd.between(0, 6)]);
    if (rnd.chance(50)) {
        connectedVA = QString::number(demand);
        demandPct = QStringLiteral("100");
    } else {
        connectedVA = QString::number(demand * 2);
        demandPct = QStringLiteral("50");
    }
}

bool MakeTransformer(Project& p, CorpusRandom& rnd, int n, int shape, QString& error)
{
    CSevrinApp& app = *p.app;
    TransformerRecordT record{};
    record[trfield::kType] = rnd.pick(kTransformerTypes);
    record[trfield::kPrimary] = QStringLiteral(" 22.9kV");
    record[trfield::kSecondary] = rnd.pick(kSecondaryVoltages);
    TransformerList list{n, 0};
    bool importedMotor = false;

    // shape 0: typed rows; 1: a demand at a rating step; 2: beyond the largest rating;
    // 3: imported rows, typed rows after them; 4: typed rows, then imported.
    if (shape == 1 || shape == 2) {
        QString connected, pct;
        BoundaryRow(rnd, connected, pct, shape == 2);
        if (!AddTypedTransformerRow(p, list, QStringLiteral("LV-%1").arg(n + 1), rnd.pick(kLoadDescriptions),
                                    connected, pct, error))
            return false;
    } else {
        if (shape == 3 && !ImportTransformerRows(p, list, record, importedMotor, error))
            return false;
        const int typed = rnd.between(shape == 0 ? 1 : 0, 6);
        const int scale = rnd.pick(std::vector<int>{20000, 80000, 250000, 600000});
        for (int k = 0; k < typed; ++k) {
            // A spare row of 0 VA now and then, as designers keep them.
            // One draw per statement: the order of a call's arguments is the compiler's.
            const QString connected =
                rnd.chance(8) ? QStringLiteral("0") : QString::number(rnd.between(scale / 20, scale) / 100 * 100);
            const QString pct = rnd.pick(kTransformerDf);
            const QString what = rnd.pick(kLoadDescriptions);
            if (!AddTypedTransformerRow(p, list, QStringLiteral("LN-%1%2").arg(n + 1).arg(QChar('A' + k)), what,
                                        connected, pct, error))
                return false;
        }
        if (shape == 4 && !ImportTransformerRows(p, list, record, importedMotor, error))
            return false;
    }

    // The largest-motor block: inputs the import did not bring are typed.
    const bool motorOption = rnd.chance(importedMotor ? 80 : 55);
    if (motorOption || rnd.chance(20)) {
        using namespace trfield;
        if (!importedMotor) {
            const int method = rnd.between(0, 2);  // DOL, Y-D, reactor
            // A motor the demand can carry, as designers size them; now and then one larger
            // than the whole demand, which leaves no base load ("-").
            const TransformerTotals totals = CalcTransformerTotals(ReadTransformerLoadRows(app, n));
            const QStringList outputs = {"5.5", "11", "22", "37", "55", "75", "110", "160", "200", "250"};
            QStringList fitting;
            for (const QString& kw : outputs)
                if (kw.toDouble() * 1000.0 <= 0.6 * totals.demandVA)
                    fitting << kw;
            record[kPm] = fitting.isEmpty() || rnd.chance(8) ? rnd.pick(outputs) : rnd.pick(fitting);
            record[kCosM] = rnd.stepText(0.8, 0.92, 0.01);
            record[kBeta] = rnd.stepText(5, 7.5, 0.5);
            record[kEtaM] = rnd.stepText(0.85, 0.96, 0.01);
            record[kCosMs] = rnd.pick(QStringList{"0.2", "0.25", "0.3", "0.35", "0.4"});
            record[kC] = method == 0 ? QStringLiteral("1")
                         : method == 1 ? QStringLiteral("0.333")
                                       : rnd.pick(QStringList{"0.5", "0.65", "0.8"});
        }
        record[kZ] = rnd.pick(QStringList{"4", "4.5", "5", "5.5", "6", "6.5", "7", "8"});
        record[kEpsilon] = rnd.pick(QStringList{"10", "15", "15", "20", "25", "30"});
        record[kCos] = rnd.stepText(0.8, 0.95, 0.05);
    }
    record[trfield::kMotorOption] = motorOption ? QStringLiteral("Y") : QStringLiteral("N");
    app.TransformerSizingBlock.TransformerRecord = record;
    if (!app.WriteTransformerSheet(n))
        return Fail(error, QStringLiteral("cannot store TR-%1").arg(n + 1));
    return true;
}

// ---- generator -----------------------------------------------------------------------------

GeneratorLoadRowT TypedGeneratorRow(CorpusRandom& rnd, int number, bool large)
{
    using namespace gencol;
    GeneratorLoadRowT r{};
    r[kNumber] = QString::number(number);
    r[kPanel] = rnd.pick(QStringList{"MCC-FA", "MCC-E", "LP-E", "EPS-1"});
    const bool motor = large || rnd.chance(55);
    if (motor) {
        r[kEquipment] = rnd.pick(QStringList{QStringLiteral("스프링클러 주펌프"), QStringLiteral("소화전 펌프"),
                                             QStringLiteral("제연 급기팬"), QStringLiteral("배수 펌프"),
                                             QStringLiteral("승강기")});
        r[kType] = QStringLiteral("M");
        r[kKw] = large ? rnd.pick(QStringList{"110", "132", "160"}) : rnd.pick(kMotorKw);
        r[kStart] = rnd.pick(kStartMethods);
    } else {
        r[kEquipment] = rnd.pick(QStringList{QStringLiteral("비상 조명"), QStringLiteral("유도등"),
                                             QStringLiteral("전산실"), QStringLiteral("방재실")});
        r[kType] = rnd.pick(QStringList{"L1", "L2", "L3", "L3P", "A"});
        // Most non-motor loads are given in kVA; a heater or a UPS now and then in kW.
        if (rnd.chance(15))
            r[kKw] = rnd.stepText(1, 40, 1);
        else
            r[kKva] = rnd.stepText(0.5, 80, 0.5);
        r[kStart] = QStringLiteral("-");
    }
    r[kTag] = QStringLiteral("G-%1").arg(number);
    // A large plant runs every load in both cases.
    r[kOutagePct] = large ? QStringLiteral("100") : rnd.pick(kGeneratorDf);
    r[kFirePct] = large ? QStringLiteral("100") : rnd.pick(kGeneratorDf);
    return r;
}

bool StoreGeneratorRow(Project& p, int index, GeneratorLoadRowT row, std::vector<GeneratorLoadRowT>& stored,
                       QString& error)
{
    using namespace gencol;
    QString refusal;
    if (!ValidateGeneratorLoadInput(row[kKw], row[kKva], row[kOutagePct], row[kFirePct], &refusal))
        return Fail(error, QStringLiteral("the generator page refuses row %1: %2").arg(index + 1).arg(refusal));
    CalcGeneratorLoadDemand(row);
    p.app->GeneratorSizingBlock.GeneratorLoadRow = row;
    if (!p.app->WriteGeneratorLoadRow(index, false))
        return Fail(error, QStringLiteral("cannot write generator row %1").arg(index + 1));
    stored.push_back(row);
    return true;
}

// The starting method of the motor the case takes as its largest (the largest demand in kW);
// "DOL" when the case has none.
QString LargestStartMethod(const std::vector<GeneratorLoadRowT>& rows, int pctCol, int kwCol)
{
    QString method = QStringLiteral("DOL");
    double largest = 0.0;
    for (const GeneratorLoadRowT& row : rows) {
        bool ok = false;
        const double kw = row[std::size_t(kwCol)].toDouble(&ok);
        if (!row[std::size_t(pctCol)].isEmpty() && ok && kw > largest && row[gencol::kType] == QLatin1String("M")) {
            largest = kw;
            method = row[gencol::kStart];
        }
    }
    return method;
}

bool MakeGenerator(Project& p, CorpusRandom& rnd, bool large, bool beyond, bool import, QString& error)
{
    CSevrinApp& app = *p.app;
    std::vector<GeneratorLoadRowT> stored;
    int count = 0;
    // A large plant ranges from a 1500 kW unit to beyond the largest rating.
    const int typed = large ? (beyond ? rnd.between(20, 24) : rnd.between(6, 10)) : rnd.between(import ? 0 : 1, 9);
    for (int k = 0; k < typed; ++k, ++count)
        if (!StoreGeneratorRow(p, count, TypedGeneratorRow(rnd, count + 1, large), stored, error))
            return false;

    if (import) {
        // "부하 정보 불러오기", then demand factors given to some of the rows brought in ("수정").
        const GeneratorImport imp = BuildGeneratorImport(app, count + 1);
        if (!imp.unreadable.isEmpty() || !imp.withoutLoad.isEmpty() || !imp.leftOut.isEmpty() ||
            !imp.unknownLinks.empty())
            return Fail(error, QStringLiteral("generator import: ") + GeneratorImportMessage(imp));
        for (GeneratorLoadRowT row : imp.rows) {
            using namespace gencol;
            if (rnd.chance(70)) {
                row[kOutagePct] = rnd.pick(kGeneratorDf);
                row[kFirePct] = rnd.pick(kGeneratorDf);
                if (row[kType] != QLatin1String("M"))
                    row[kStart] = QStringLiteral("-");
                if (!StoreGeneratorRow(p, count, row, stored, error))
                    return false;
            } else {
                app.GeneratorSizingBlock.GeneratorLoadRow = row;
                if (!app.WriteGeneratorLoadRow(count, false))
                    return Fail(error, QStringLiteral("cannot write an imported generator row"));
                stored.push_back(row);
            }
            ++count;
        }
    }

    // The factors of the result page: a from its list, c for the starting method of the
    // case's largest motor, k within 1.07 to 1.13.
    using namespace gencol;
    auto& b = app.GeneratorSizingBlock;
    b.GeneratorConditionIndex = {rnd.between(0, 1), rnd.between(0, 1)};
    b.GeneratorConditionText = {rnd.pick(GeneratorStartFactors(LargestStartMethod(stored, kOutagePct, kOutageKw))),
                                rnd.stepText(1.07, 1.13, 0.01),
                                rnd.pick(GeneratorStartFactors(LargestStartMethod(stored, kFirePct, kFireKw))),
                                rnd.stepText(1.07, 1.13, 0.01)};
    if (!app.SaveGeneratorSizingSection(p.path))
        return Fail(error, QStringLiteral("cannot save the generator factors of ") + p.path);
    return true;
}

// ---- one project ---------------------------------------------------------------------------

bool MakeProject(const QString& dir, int i, CorpusRandom& rnd, RecordingPrompt* prompt, CorpusProject& out,
                 QString& error)
{
    const QString name = QStringLiteral("sources-%1").arg(i, 3, 10, QLatin1Char('0'));
    Project p;
    p.path = NewCorpusProject(dir, name, error);
    if (p.path.isEmpty() || !OpenProject(p, dir, error))
        return false;
    CSevrinApp& app = *p.app;

    // Which transformers hold something, and how each is filled.
    std::vector<int> used;
    const bool noTransformers = i % 10 == 9;
    if (!noTransformers) {
        for (int n = 0; n < 5; ++n)
            if (rnd.chance(n == 0 ? 85 : 55))
                used.push_back(n);
        if (used.empty())
            used.push_back(rnd.between(0, 4));
    }
    auto usedName = [&](CorpusRandom& r) {
        return used.empty() ? QStringLiteral("TR-1") : QStringLiteral("TR-%1").arg(r.pick(used) + 1);
    };

    // The sources the imports read: MCC panels and boards, fed from the transformers in use
    // or from an upstream panel, some marked for the standby generator.
    const bool withMcc = i % 3 != 2;
    const bool withBoards = i % 4 != 3;
    if (withBoards) {
        app.CabinetSizingBlock.BoardDemandFactor = rnd.pick(QStringList{"100", "80", "70", "60", "55", "45"});
        if (!app.SaveCabinetSizingSection(p.path))
            return Fail(error, QStringLiteral("cannot save the board conditions of ") + p.path);
    }
    {
        CompanionBatch batch;
        const int panels = withMcc ? rnd.between(1, 4) : 0;
        for (int k = 0; k < panels; ++k) {
            const QString from = rnd.chance(85) ? usedName(rnd) : QStringLiteral("LV-1");
            if (!AddMccPanel(p, rnd, from, rnd.chance(50) ? QStringLiteral("O") : QStringLiteral("X"), error))
                return false;
        }
        const int boards = withBoards ? rnd.between(1, 4) : 0;
        for (int k = 0; k < boards; ++k) {
            const QString from = rnd.chance(85) ? usedName(rnd) : QStringLiteral("LV-2");
            if (!AddBoard(p, rnd, from, rnd.chance(40) ? QStringLiteral("O") : QStringLiteral("X"), error))
                return false;
        }
        if (!batch.finish())
            return Fail(error, QStringLiteral("cannot save the panels of ") + p.path);
    }

    if (!used.empty()) {
        CompanionBatch batch;
        // The first store creates "_30" with its five sheets, as the page's first write does.
        if (!app.ReadTransformerSheet(used.front()))
            return Fail(error, QStringLiteral("cannot create the transformer workbook of ") + p.path);
        for (int n : used) {
            int shape = rnd.between(0, 4);
            if (i % 9 == 4 && n == used.front())
                shape = 2;  // a demand beyond the largest rating
            else if (shape == 2 && !rnd.chance(30))
                shape = 1;
            if ((shape == 3 || shape == 4) && !withMcc && !withBoards)
                shape = 0;
            if (!MakeTransformer(p, rnd, n, shape, error))
                return false;
        }
        if (!batch.finish())
            return Fail(error, QStringLiteral("cannot save the transformers of ") + p.path);
    }

    if (i % 7 != 6) {
        CompanionBatch batch;
        const bool large = i % 11 == 5;
        const bool import = (withMcc || withBoards) && rnd.chance(60);
        if (!MakeGenerator(p, rnd, large, large && i % 2 == 0, import, error))
            return false;
        if (!batch.finish())
            return Fail(error, QStringLiteral("cannot save the generator loads of ") + p.path);
    }

    // Every store above is one the screens make without a word: a message means the input
    // was not what a user could enter.
    if (!prompt->messages.isEmpty())
        return Fail(error, name + QStringLiteral(": ") + prompt->messages.join(QStringLiteral(" | ")));

    out.name = name;
    out.project = name + QStringLiteral("/P.pro");
    out.commands = {QStringLiteral("transformers"), QStringLiteral("generator")};
    out.dumped = {};
    return true;
}

}  // namespace

bool GenerateSourcesCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    // A store or the library loader that had something to say would otherwise wait for a click.
    RecordingPrompt* prompt = RecordingPrompt::Install();
    constexpr int kProjects = 40;
    bool ok = true;
    for (int i = 0; ok && i < kProjects; ++i) {
        CorpusProject project;
        ok = MakeProject(dir, i, rnd, prompt, project, error);
        if (ok)
            out.push_back(project);
    }
    // The cached workbooks belong to these projects only.
    companion::DropCache();
    return ok;
}
