// Random motor-control-centre projects, entered as the calculation sheet enters them: panels
// fed from a transformer, a switchboard or another panel; motor rows of every starting method
// and catalogue rating the motor library holds, loads in kW or kVA on one line or three, spare
// and counted; linked rows imported from the fed panels (some before the fed panel was
// computed); rows modified and deleted; a panel copied; and the motor design conditions
// varied within their choices on some projects. The last projects are fed panels that carry
// nothing yet (no loads, only spare ones, or a demand below 0.5 kVA, stored "0"), each of
// their imported rows modified. Each row passes the sheet's own input check before it is
// stored, so every project is one a user could have made.
#include "corpus.h"


#include "app/core/companionworkbook.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"
#include "loads/core/mccload.h"
#include "loads/core/mccpanel.h"


#include <memory>
#include <tuple>
#include <utility>

namespace {

// Catalogue ratings of the motor library: the small single-phase motors start direct on line
// only, the others by every method of the sheet's combo.
const QStringList kSmallKw = {"0.12", "0.18", "0.25", "0.37", "0.55"};
const QStringList kMotorKw = {"0.75", "1.5", "2.2", "3.7", "5.5", "7.5", "11", "15", "18.5", "22",
                              "30",   "37",  "45",  "55",  "75",  "90",  "110", "132", "160"};
const QStringList kMethods = {"DOL", "Y-D", "리액터", "S.S", "INV"};

const QStringList kPanelNames = {"MCC-A", "MCC-B",   "MCC-C",   "MCC-1",   "MCC-2",  "MCC-B1",
                                 "MCC-RF", "P-MCC",  "급배수MCC", "공조MCC", "소방MCC", "MCC-2F"};
const QStringList kLocations = {"B2", "B1", "1F", "2F", "RF", "전기실", "기계실"};
const QStringList kTransformers = {"TR-1", "TR-2", "TR-3", "TR-4", "TR-5"};
// Switchboards outside the workbook a panel may be fed from (typed into the FROM edit).
const QStringList kOtherSources = {"LV-1", "MDB", "LV-2A"};

struct Named
{
    const char* name;
    const char* prefix;
};
const std::vector<Named> kMotorNames = {{"급수펌프", "WP"},  {"배수펌프", "DP"},   {"소화펌프", "FP"},
                                        {"냉각수펌프", "CP"}, {"급기팬", "SF"},     {"배기팬", "EF"},
                                        {"냉각탑팬", "CT"},   {"공조기", "AHU"},    {"오수펌프", "SP"},
                                        {"부스터펌프", "BP"}, {"공기압축기", "AC"}, {"승강기", "EV"}};
const std::vector<Named> kLoadNames = {{"전등", "L"},     {"전열", "R"}, {"히터", "H"},  {"제어반", "CP"},
                                       {"급탕히터", "WH"}, {"UPS", "U"},  {"EHP", "E"}, {"환기팬", "VF"}};

const QStringList kDemandFactors = {"1.00", "1", "0.9", "0.85", "0.8", "0.75", "0.7", "0.6", "0.5"};
// kVA as typed, small to large.
const QStringList kKvaLoads = {"0.5", "1", "1.5", "2.5", "3", "5", "7.5", "10", "12.5",
                               "15",  "20", "25", "30", "40", "50", "75", "100", "150"};
const QStringList kKwLoads = {"0.5", "1", "2", "3", "4.5", "5", "7.5", "10", "15", "20", "30", "45"};

// The motors the library holds by rating and method, dealt from a shuffled deck over the whole
// area so that every one of them is entered at least once.
class MotorDeck
{
public:
    explicit MotorDeck(CorpusRandom& rnd) : m_rnd(rnd) {}
    std::pair<QString, QString> next()
    {
        if (m_next >= m_cards.size()) {
            m_cards.clear();
            for (const QString& kw : kMotorKw)
                for (const QString& method : kMethods)
                    m_cards.emplace_back(kw, method);
            for (const QString& kw : kSmallKw)
                m_cards.emplace_back(kw, QStringLiteral("DOL"));
            for (std::size_t i = m_cards.size() - 1; i > 0; --i)
                std::swap(m_cards[i], m_cards[std::size_t(m_rnd.between(0, int(i)))]);
            m_next = 0;
        }
        return m_cards[m_next++];
    }

private:
    CorpusRandom& m_rnd;
    std::vector<std::pair<QString, QString>> m_cards;
    std::size_t m_next = 0;
};

// What the sheet's load inputs hold when "추가" or "수정" is pressed.
struct LoadInputs
{
    QString name, number, kind, kw, kva, spare, phases, method, df;
};

struct PanelPlan
{
    QString name;
    QString supply;
    int parent = -1;  // the panel of this project it is fed from, -1 for none
    int rows = 0;     // load rows stored
};

bool SinglePhase(const QString& supply)
{
    return supply.startsWith(QLatin1String("1P"));
}

// The motor design page changed within its choices and saved, as "저장하기" saves it.
bool VaryConditions(CSevrinApp& app, CorpusRandom& rnd, const QString& project, QString& error)
{
    using namespace DesignOptions;
    auto& b = app.MotorControlCenterBlock;
    const int sizes[10] = {int(StartMultiple.size()), int(SoftStarterLimit.size()),
                           int(InverterLimit.size()), int(InrushMultiple.size()),
                           int(StartTime.size()),     int(StartTime.size()),
                           int(StartTime.size()),     int(StartTime.size()),
                           int(StartTime.size()),     int(StartPowerFactor.size())};
    for (int i = 0; i < 10; ++i)
        if (rnd.chance(60))
            b.MccConditionIndex[std::size_t(i)] = rnd.between(0, sizes[i] - 1);
    if (rnd.chance(70))
        b.MccReactorTap() = rnd.pick(QStringList{"0.5", "0.65", "0.8"});
    if (rnd.chance(70))
        b.MccCtFactor() = rnd.stepText(1.5, 2.0, 0.1);
    b.MccReactorCoefficient() = b.MccReactorTap();
    if (!app.SaveMotorControlCenterSection(project)) {
        error = QStringLiteral("cannot save the motor design conditions in ") + project;
        return false;
    }
    ApplyMccDesignConditions(app);
    return true;
}

bool AddPanel(CSevrinApp& app, const QStringList& names, const MccPanelRecordT& record, QString& error)
{
    if (CheckMccPanelName(record[0], names) != MccPanelNameCheck::Ok ||
        !CheckQuantityField(record[4], QStringLiteral("전압[kV]"), QuantitySign::Positive).isEmpty()) {
        error = QStringLiteral("the generator made a panel the sheet refuses: ") + record[0];
        return false;
    }
    auto& block = app.MotorControlCenterBlock;
    block.MccPanelRecord = record;
    if (!app.AddMccPanelSheet()) {
        error = QStringLiteral("cannot add the panel ") + record[0];
        return false;
    }
    ++block.MccPanelCount;
    return true;
}

// The row as "추가" (base empty) or "수정" (base the listed row) stores it: checked, computed
// with the project's conditions and stored at list row `k`.
bool StoreLoad(CSevrinApp& app, int panel, int k, const QString& supply, const LoadInputs& in,
               const MccLoadRow& base, QString& error)
{
    using namespace MccCol;
    MccLoadRow row = base;
    row[Name] = in.name;
    row[Number] = in.number;
    row[Kind] = in.kind;
    row[Kw] = in.kw;
    row[Kva] = in.kva;
    row[Spare] = in.spare;
    row[Phases] = in.phases;
    row[StartMethod] = in.method;
    row[DemandFactor] = in.df;
    const MotorDataLookup lookup = AppMotorLookup(app);
    const MccLoadRefusal refusal = ValidateMccLoadInput(MccLoadInputOf(row, supply), lookup);
    if (refusal != MccLoadRefusal::None) {
        error = QStringLiteral("the generator made a load the sheet refuses (%1 %2 %3 kW %4 kVA %5): %6")
                    .arg(in.number, in.kind, in.kw, in.kva, in.method, MccLoadRefusalText(refusal));
        return false;
    }
    CalcMccLoadRow(row, MccLoadConditionsOf(app), lookup);
    app.MotorControlCenterBlock.MccLoadRow = MccRowShown(row, lookup);
    if (!app.WriteMccLoadRow(panel, k, false)) {
        error = QStringLiteral("cannot store load %1 of panel %2").arg(in.number).arg(panel + 1);
        return false;
    }
    return true;
}

// "수정" on list row `k` with the spare flag and maybe the demand factor changed, or "삭제"
// on it now and then when `mayDelete`.
bool EditRow(CSevrinApp& app, CorpusRandom& rnd, int panel, PanelPlan& plan, int k, bool mayDelete,
             QString& error)
{
    using namespace MccCol;
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(app, panel);
    if (int(stored.size()) != plan.rows || k < 0 || k >= plan.rows) {
        error = QStringLiteral("panel %1 lists %2 rows, not %3").arg(plan.name).arg(stored.size()).arg(plan.rows);
        return false;
    }
    if (mayDelete && plan.rows > 1 && rnd.chance(25)) {
        if (!app.DeleteMccLoadRow(panel, k)) {
            error = QStringLiteral("cannot delete a row of ") + plan.name;
            return false;
        }
        --plan.rows;
        return true;
    }
    // The form takes the listed row back; a combo an empty cell leaves unselected is chosen
    // again (a linked row comes without phases or method).
    const MccLoadRow listed = MccRowShown(stored[std::size_t(k)], AppMotorLookup(app));
    LoadInputs in{listed[Name],  listed[Number], listed[Kind],        listed[Kw],          listed[Kva],
                  listed[Spare], listed[Phases], listed[StartMethod], listed[DemandFactor]};
    if (in.kw.isEmpty() && in.kva.isEmpty())
        return true;  // a fed panel imported without results: nothing the form could store
    if (in.phases.isEmpty())
        in.phases = SinglePhase(plan.supply) || rnd.chance(15) ? QStringLiteral("2P") : QStringLiteral("3P");
    if (in.method.isEmpty())
        in.method = QStringLiteral("-");
    in.spare = rnd.chance(50) ? QStringLiteral("Y") : QStringLiteral("N");
    if (rnd.chance(60))
        in.df = rnd.pick(kDemandFactors);
    return StoreLoad(app, panel, k, plan.supply, in, listed, error);
}

// A load of the sheet; `motors` false for a panel of lights and heaters only.
LoadInputs RandomLoad(CorpusRandom& rnd, MotorDeck& deck, const QString& supply, bool motors, int k)
{
    LoadInputs in;
    const bool single = SinglePhase(supply);
    in.spare = rnd.chance(18) ? QStringLiteral("Y") : QStringLiteral("N");
    in.df = rnd.pick(kDemandFactors);
    if (rnd.chance(4))
        in.df = QStringLiteral("0");  // listed without demand
    const bool motor = motors && rnd.chance(62);
    const Named& named = rnd.pick(motor ? kMotorNames : kLoadNames);
    in.name = QString::fromUtf8(named.name);
    in.number = QStringLiteral("%1-%2").arg(QLatin1String(named.prefix)).arg(k + 1);
    if (motor) {
        in.kind = QStringLiteral("M");
        // A two-phase motor: mostly the small single-phase ones.
        const bool twoPhase = single || rnd.chance(10);
        if (twoPhase && rnd.chance(70)) {
            in.kw = rnd.pick(kSmallKw);
            in.method = QStringLiteral("DOL");
        } else {
            std::tie(in.kw, in.method) = deck.next();
        }
        in.phases = twoPhase ? QStringLiteral("2P") : QStringLiteral("3P");
        return in;
    }
    in.kind = rnd.pick(QStringList{"L1", "L2", "L3", "L3P"});
    in.method = QStringLiteral("-");
    const bool threePhaseUsual = in.kind == QLatin1String("L3P");
    const bool threePhase = !single && (threePhaseUsual ? !rnd.chance(15) : rnd.chance(15));
    in.phases = threePhase ? QStringLiteral("3P") : QStringLiteral("2P");
    if (rnd.chance(40))
        in.kw = rnd.pick(kKwLoads);
    else
        in.kva = rnd.chance(70) ? rnd.pick(kKvaLoads) : rnd.stepText(0.5, 60, 0.5);
    return in;
}

// Panels ordered so that a fed panel comes after its feeder: the order the imports climb back.
std::vector<int> FeedOrder(CorpusRandom& rnd, int n)
{
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    for (int i = n - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[std::size_t(rnd.between(0, i))]);
    return order;
}

bool CalcPanel(CSevrinApp& app, int panel, QString& error)
{
    const MccPanelCalc c = CalcMccPanelResults(app, panel);
    if (!c.read || !c.stored) {
        error = QStringLiteral("cannot compute panel %1").arg(panel + 1);
        return false;
    }
    return true;
}

// How a fed panel that carries nothing yet comes to its stored demand of "0".
enum class IdleFed { None, NoLoads, AllSpare, BelowHalfKva };

// The loads of a fed panel that carries nothing yet: none; a few, every one spare; or one
// small load whose demand stays below 0.5 kVA (0.5 kVA or 0.5 kW at a demand factor of 0.75
// at most), so that the panel stores "0".
std::vector<LoadInputs> IdleLoads(CorpusRandom& rnd, MotorDeck& deck, const PanelPlan& plan, IdleFed how)
{
    std::vector<LoadInputs> loads;
    if (how == IdleFed::AllSpare) {
        const int rows = rnd.between(1, 5);
        for (int k = 0; k < rows; ++k) {
            LoadInputs in = RandomLoad(rnd, deck, plan.supply, true, k);
            in.spare = QStringLiteral("Y");
            loads.push_back(in);
        }
    } else if (how == IdleFed::BelowHalfKva) {
        LoadInputs in = RandomLoad(rnd, deck, plan.supply, false, 0);
        in.kw.clear();
        in.kva.clear();
        (rnd.chance(50) ? in.kw : in.kva) = QStringLiteral("0.5");
        in.df = rnd.pick(QStringList{"0", "0.5", "0.6", "0.7", "0.75"});
        in.spare = QStringLiteral("N");
        loads.push_back(in);
    }
    return loads;
}

// One project: its panels, their loads and imports, and "계산" on the panels. With `idle`,
// the panels fed from another carry nothing yet, are computed before the import and every
// imported row is modified; without it the draws are those of the random projects.
bool MakeProject(const QString& dir, const QString& project, CorpusRandom& rnd, MotorDeck& deck,
                 QString& error, bool idle = false)
{
    const auto app = std::make_unique<CSevrinApp>();
    if (!OpenCorpusProject(*app, dir, project, error))
        return false;
    if (rnd.chance(50) && !VaryConditions(*app, rnd, project, error))
        return false;

    // The panels: names drawn without repeat, feeders chosen so that no panel feeds itself.
    const int n = idle ? rnd.between(2, 5) : rnd.chance(20) ? rnd.between(4, 5) : rnd.between(1, 3);
    QStringList pool = kPanelNames;
    for (int i = pool.size() - 1; i > 0; --i)
        pool.swapItemsAt(i, rnd.between(0, i));
    std::vector<PanelPlan> panels(static_cast<std::size_t>(n));
    const std::vector<int> feed = FeedOrder(rnd, n);
    for (int j = 1; j < n; ++j)
        if (rnd.chance(60))
            panels[std::size_t(feed[std::size_t(j)])].parent = feed[std::size_t(rnd.between(0, j - 1))];
    if (idle && panels[std::size_t(feed[1])].parent < 0)
        panels[std::size_t(feed[1])].parent = feed[0];  // at least one fed panel

    QStringList names;
    for (int i = 0; i < n; ++i) {
        PanelPlan& plan = panels[std::size_t(i)];
        plan.name = pool[i];
        MccPanelRecordT rec{};
        rec[0] = plan.name;
        rec[1] = rnd.pick(kLocations);
        rec[2] = rnd.chance(70) ? QStringLiteral("돌출형") : QStringLiteral("매립형");
        plan.supply = rnd.chance(12) ? rnd.pick(QStringList{"1P2W", "1P3W"})
                                     : rnd.pick(QStringList{"3P4W", "3P4W", "3P3W"});
        rec[4] = SinglePhase(plan.supply) ? rnd.pick(QStringList{"0.22", "0.22", "0.44"})
                                          : rnd.pick(QStringList{"0.38", "0.38", "0.38", "0.4", "0.44", "0.46"});
        rec[5] = plan.supply;
        rec[6] = rnd.chance(25) ? QStringLiteral("O") : QStringLiteral("X");
        if (plan.parent >= 0)
            rec[3] = pool[plan.parent];  // the name panel `parent` is given
        else
            rec[3] = rnd.chance(85) ? rnd.pick(kTransformers) : rnd.pick(kOtherSources);
        if (!AddPanel(*app, names, rec, error))
            return false;
        names << plan.name;
    }

    // Saved once at the end: the file ends as the one-by-one saves of the screen leave it.
    CompanionBatch batch;

    // The loads of each panel.
    for (int i = 0; i < n; ++i) {
        PanelPlan& plan = panels[std::size_t(i)];
        if (idle && plan.parent >= 0) {
            const auto how = IdleFed(rnd.between(int(IdleFed::NoLoads), int(IdleFed::BelowHalfKva)));
            const std::vector<LoadInputs> loads = IdleLoads(rnd, deck, plan, how);
            for (std::size_t k = 0; k < loads.size(); ++k)
                if (!StoreLoad(*app, i, int(k), plan.supply, loads[k], MccLoadRow{}, error))
                    return false;
            plan.rows = int(loads.size());
            continue;
        }
        const int rows = rnd.chance(10) ? rnd.between(11, 16) : rnd.between(1, 9);
        const bool motors = !rnd.chance(8);
        for (int k = 0; k < rows; ++k) {
            const LoadInputs in = RandomLoad(rnd, deck, plan.supply, motors, k);
            if (!StoreLoad(*app, i, k, plan.supply, in, MccLoadRow{}, error))
                return false;
        }
        plan.rows = rows;
    }

    // "수정" and "삭제" on a few listed rows (a fed panel that carries nothing keeps its own).
    for (int i = 0; i < n; ++i) {
        PanelPlan& plan = panels[std::size_t(i)];
        if (idle && plan.parent >= 0)
            continue;
        if (rnd.chance(35) && !EditRow(*app, rnd, i, plan, rnd.between(0, plan.rows - 1), true, error))
            return false;
    }

    // "분전반복사하기" on a panel fed from outside the workbook: the new sheet takes its rows.
    const int copied = rnd.chance(12) ? rnd.between(0, n - 1) : -1;
    if (copied >= 0 && panels[std::size_t(copied)].parent < 0) {
        const PanelPlan source = panels[std::size_t(copied)];
        if (!app->ReadMccPanelSheet(copied)) {
            error = QStringLiteral("cannot read panel ") + source.name;
            return false;
        }
        MccPanelRecordT rec = app->MotorControlCenterBlock.MccPanelRecord;
        const QString stamp = QStringLiteral("%1%2%3")
                                  .arg(rnd.between(8, 18), 2, 10, QLatin1Char('0'))
                                  .arg(rnd.between(0, 59), 2, 10, QLatin1Char('0'))
                                  .arg(rnd.between(0, 59), 2, 10, QLatin1Char('0'));
        rec[0] = MakeMccCopyName(source.name, stamp, names);
        for (int i = 7; i < 20; ++i)
            rec[std::size_t(i)].clear();
        const int target = int(panels.size());
        if (!AddPanel(*app, names, rec, error) || !CopyMccLoadRows(*app, copied, target)) {
            error = QStringLiteral("cannot copy panel ") + source.name;
            return false;
        }
        names << rec[0];
        PanelPlan copy = source;
        copy.name = rec[0];
        panels.push_back(copy);
    }

    // "연계부하 불러오기" on each feeding panel, fed panels first: "계산" on the fed panels
    // before the import, except now and then, when the import brings a fed panel still
    // without results.
    for (int j = n - 1; j >= 0; --j) {
        const int feeder = feed[std::size_t(j)];
        bool feeds = false;
        for (const PanelPlan& p : panels)
            feeds = feeds || p.parent == feeder;
        if (!feeds)
            continue;
        if (idle || !rnd.chance(12)) {
            for (int i = 0; i < int(panels.size()); ++i)
                if (panels[std::size_t(i)].parent == feeder && !CalcPanel(*app, i, error))
                    return false;
        }
        const MccLinkedLoads linked = CollectMccLinkedLoads(*app, panels[std::size_t(feeder)].name);
        if (!linked.unreadable.isEmpty()) {
            error = linked.unreadable;
            return false;
        }
        PanelPlan& plan = panels[std::size_t(feeder)];
        for (const MccLoadRow& row : linked.rows) {
            app->MotorControlCenterBlock.MccLoadRow = row;
            if (!app->WriteMccLoadRow(feeder, plan.rows++, false)) {
                error = QStringLiteral("cannot import the linked loads of ") + plan.name;
                return false;
            }
        }
        // An imported row marked spare or given a demand factor of its own.
        for (int k = plan.rows - int(linked.rows.size()); k < plan.rows; ++k)
            if ((idle || rnd.chance(25)) && !EditRow(*app, rnd, feeder, plan, k, false, error))
                return false;
    }

    // "계산" on each panel, or on most of them: the driver computes the others.
    for (int i = 0; i < int(panels.size()); ++i)
        if (rnd.chance(80) && !CalcPanel(*app, i, error))
            return false;

    if (!batch.finish()) {
        error = QStringLiteral("cannot save the motor-control-centre workbook of ") + project;
        return false;
    }
    return true;
}

}  // namespace

bool GenerateMccCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    // The random projects, then those whose fed panels carry nothing yet: drawn after the
    // others, so that adding them left every earlier project as it was.
    constexpr int kProjects = 50;
    constexpr int kIdleFedProjects = 8;
    MotorDeck deck(rnd);
    for (int p = 0; p < kProjects + kIdleFedProjects; ++p) {
        const QString name = QStringLiteral("mcc-%1").arg(p, 3, 10, QLatin1Char('0'));
        const QString project = NewCorpusProject(dir, name, error);
        if (project.isEmpty())
            return false;
        QString why;
        const bool idle = p >= kProjects;
        if (!MakeProject(dir, project, rnd, deck, why, idle)) {
            error = name + QStringLiteral(": ") + why;
            return false;
        }
        // Now and then a second run on the stored results: it must change nothing. Always
        // on a fed panel that carries nothing: its feeder's rows rest on what the first stored.
        QStringList commands{QStringLiteral("mcc")};
        if (p % 10 == 7 || idle)
            commands << QStringLiteral("mcc");
        out.push_back({name, name + QStringLiteral("/P.pro"), commands, {QStringLiteral("_10.xlsx")}});
    }
    return true;
}
