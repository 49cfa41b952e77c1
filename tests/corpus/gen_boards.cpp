// Panel-board projects for the corpus: design conditions, boards of every supply type and
// their circuits, entered as the board screen enters them (its checks first, then the row
// sized by the engine and stored through the application's stores), so the driver finds the
// files a user would leave. Sub-boards are computed and then linked into their feeding board,
// as "계산" and "연계부하 불러오기" do. Every circuit lies within its breaker table and its
// conductor table, under any seed: a valid project's run says nothing.
#include "corpus.h"

#include "common/companionsuffixes.h"
#include "common/recordingprompt.h"

#include "app/core/companionworkbook.h"
#include "app/core/projectfile.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "loads/core/boardschedule.h"
#include "loads/core/branchcircuit.h"
#include "loads/core/designconditions.h"
#include "platform/paths.h"
#include "platform/prompt.h"

#include <cmath>
#include <memory>

namespace {

constexpr int kProjects = 60;
constexpr double kSqrt3 = 1.7320508075688772;

// Breaker ratings of the shipped tables, A: MCB and RCBO; MCCB on two poles; MCCB on three
// or four poles and CBR.
const std::vector<int> kSmallRatings = {10, 16, 20, 25, 32, 40, 50, 63};
const std::vector<int> kMccb2Ratings = {16, 20, 25, 32, 40, 50, 63, 80, 100, 125};
const std::vector<int> kLargeRatings = {16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 400, 630, 800};

// Fault currents (kA) whose SSC section, at tN 0.01 s and margin 1.0, lies within a hair of
// the 6, 2.5 and 1.5 mm2 steps and of the bucket keys above them.
const QStringList kStepIsMin = {"8.594", "8.587", "3.580", "3.585", "2.146", "2.150"};

// The circuit inputs of the board screen, as typed.
struct Form
{
    QString no, name, unit, qty, phase, length, type, curve, poles, conductor, method, isMin;
};

// A board's inputs and the list the screen shows of it.
struct Board
{
    QString name, location, mounting, from, voltage, supply, generator, demandFactor;
    int parent = -1;  // fed from that board, or from a transformer
    std::vector<CircuitCells> rows;
};

bool ThreePhaseSupply(const QString& supply)
{
    return supply.startsWith(QLatin1String("3P"));
}

// The screen's actions on one project, through a fresh application of its own.
class BoardScreen
{
public:
    BoardScreen(CSevrinApp& app, QString& error) : m_app(app), m_error(error) {}

    std::vector<Board>& boards() { return m_boards; }

    // "추가" of the board list.
    bool addBoard(const Board& in)
    {
        std::vector<QString> names;
        for (const Board& b : m_boards)
            names.push_back(b.name);
        if (!accepted(CheckBoardName(in.name, names, -1)) ||
            !accepted(CheckQuantityField(in.voltage, QStringLiteral("전압[kV]"), QuantitySign::Positive)))
            return false;
        auto& r = m_app.CabinetSizingBlock.PanelBoardRecord();
        r = {};
        r[0] = in.name;
        r[1] = in.location;
        r[2] = in.mounting;
        r[3] = in.from;
        r[4] = in.voltage;
        r[5] = in.supply;
        r[6] = in.generator;
        r[8] = in.demandFactor;
        const int n = int(m_boards.size());
        CompanionBatch batch;
        bool stored = m_app.AddPanelBoardSheet() && (r[8].isEmpty() || m_app.WritePanelBoardResults(n));
        if (!batch.commit(stored))
            return fail(QStringLiteral("cannot store the board ") + in.name);
        m_boards.push_back(in);
        m_boards.back().rows.clear();
        m_app.CabinetSizingBlock.PanelBoardCount() = n + 1;
        return true;
    }

    // "추가" of the circuit list: a new circuit, or the closing row of an open group.
    bool addCircuit(int board, const Form& f)
    {
        if (!validCircuit(board, f) || !hasLoadName(f))
            return false;
        const std::vector<CircuitCells>& rows = m_boards[std::size_t(board)].rows;
        const int n = int(rows.size());
        if (n > 0 && rows.back()[CcNo] == m_buffer[CcNo] && rows.back()[CcSubtotal].isEmpty()) {
            if (!buildClosingRow(board, f, n))
                return false;
        } else if (!readCircuitInputs(f, QString())) {
            return false;
        }
        return append(board);
    }

    // "수정" of a numbered circuit: its inputs from the form, sized again in place.
    bool modifyCircuit(int board, int s, const Form& f)
    {
        CircuitCells& row = m_boards[std::size_t(board)].rows[std::size_t(s)];
        if (row[CcNo].isEmpty() || row[CcSubtotal].isEmpty())
            return fail(QStringLiteral("only numbered circuits are modified here"));
        if (!hasLoadName(f) || !accepted(CheckCircuitPhase(f.phase)) || !accepted(CheckCircuitPoles(f.poles)))
            return false;
        if (!readCircuitInputs(f, QString()) || !store(board, s, false))
            return false;
        row = m_buffer;
        return true;
    }

    // "소계추가": a line of a subtotal group, no phase of its own yet.
    bool addSubtotalLine(int board, const Form& f)
    {
        if (!hasLoadName(f))
            return false;
        const std::vector<CircuitCells>& rows = m_boards[std::size_t(board)].rows;
        m_buffer.fill(QString());
        m_buffer[CcNo] = f.no;
        m_buffer[CcName] = f.name;
        m_buffer[CcUnitLoad] = f.unit;
        m_buffer[CcQuantity] = f.qty;
        if (!rows.empty()) {
            const CircuitCells& prev = rows.back();
            if (prev[CcNo] == m_buffer[CcNo] || (prev[CcNo].isEmpty() && prev[CcSubtotal].isEmpty()))
                m_buffer[CcNo].clear();
        }
        return append(board);
    }

    // "+" before numbered circuit s: a placeholder sized from the form.
    bool insertPlaceholder(int board, int s, const Form& f)
    {
        std::vector<CircuitCells>& rows = m_boards[std::size_t(board)].rows;
        if (rows[std::size_t(s)][CcNo].isEmpty() || rows[std::size_t(s)][CcSubtotal].isEmpty())
            return fail(QStringLiteral("a placeholder goes before a numbered circuit"));
        if (!accepted(CheckCircuitPhase(f.phase)) || !accepted(CheckCircuitPoles(f.poles)))
            return false;
        if (!readCircuitInputs(f, CSevrinApp::MakeInsertedItemName()) || !store(board, s, true))
            return false;
        rows.insert(rows.begin() + s, m_buffer);
        return true;
    }

    // "연계부하 불러오기": a PNL row per board fed from this one.
    bool importLinkedLoads(int board)
    {
        const LinkedLoads linked = CollectLinkedLoads(m_app, m_boards[std::size_t(board)].name);
        if (!linked.unreadable.isEmpty())
            return fail(linked.unreadable);
        std::vector<CircuitCells>& rows = m_boards[std::size_t(board)].rows;
        CompanionBatch batch;
        bool stored = true;
        for (std::size_t i = 0; i < linked.rows.size() && stored; ++i) {
            m_app.CabinetSizingBlock.CircuitRow = linked.rows[i];
            stored = m_app.WriteCircuitRow(board, int(rows.size() + i), false);
        }
        if (!batch.commit(stored))
            return fail(QStringLiteral("cannot store the linked loads of ") + m_boards[std::size_t(board)].name);
        rows.insert(rows.end(), linked.rows.begin(), linked.rows.end());
        return true;
    }

    // "계산" of the sheet page, at the board's own demand factor.
    bool calc(int board)
    {
        const Board& b = m_boards[std::size_t(board)];
        if (!accepted(CheckQuantityField(b.demandFactor, QStringLiteral("수용률[%]"), QuantitySign::NonNegative)))
            return false;
        if (!CalcPanelBoardInApp(m_app, board, b.name, b.demandFactor))
            return fail(QStringLiteral("cannot store the results of ") + b.name);
        return true;
    }

private:
    // True when the screen has nothing to say against an input.
    bool accepted(const QString& message)
    {
        return message.isEmpty() || fail(message);
    }

    bool fail(const QString& message)
    {
        m_error = message;
        return false;
    }

    bool validCircuit(int board, const Form& f)
    {
        if (!accepted(CheckCircuitPhase(f.phase)) || !accepted(CheckCircuitPoles(f.poles)))
            return false;
        const int warning = CheckCircuitInput(m_boards[std::size_t(board)].supply, f.phase, f.isMin);
        return warning < 0 || fail(QStringLiteral("design warning %1 for %2").arg(warning).arg(f.name));
    }

    bool hasLoadName(const Form& f)
    {
        if (f.name.isEmpty())
            return fail(QStringLiteral("a circuit without a load name"));
        return accepted(CheckCircuitQuantities(f.unit, f.qty, f.length, f.isMin));
    }

    static void fillInputs(CircuitCells& row, const Form& f)
    {
        row[CcPhase] = f.phase;
        row[CcLength] = f.length;
        row[CcBreaker] = JoinBreakerText(f.type, f.curve);
        row[CcPoles] = f.poles;
        row[CcConductor] = f.conductor;
        row[CcMethod] = f.method;
        row[CcBar1] = QStringLiteral("|");
        row[CcIsMin] = f.isMin;
        row[CcBar2] = QStringLiteral("|");
    }

    // A circuit beyond its breaker table, or whose current or rating no size of its conductor
    // table carries, is no valid input: its figures (and the board's totals) would be "-".
    bool withinTable(const BreakerBeyondTable& b)
    {
        if (b.beyond())
            return fail(QStringLiteral("%1 A beyond the %2 table").arg(b.current).arg(b.table));
        if (b.conductorBeyond())
            return fail(QStringLiteral("%1 %2 A beyond the %3 table")
                            .arg(b.conductorCurrentName)
                            .arg(b.conductorCurrent)
                            .arg(b.conductorTable));
        return true;
    }

    // The circuit `f` (carrying `carried` VA above its own load) sized into `row`.
    BreakerBeyondTable sizeCircuit(CircuitCells& row, const Form& f, const QString& name, double carried)
    {
        row.fill(QString());
        row[CcNo] = name.isEmpty() ? f.no : name;
        row[CcName] = name.isEmpty() ? f.name : name;
        row[CcUnitLoad] = f.unit;
        row[CcQuantity] = f.qty;
        fillInputs(row, f);
        AppCableLookup lookup(m_app);
        return CalcBranchCircuitRow(row, 0, carried, NO_VALUE, BranchCircuitConditionsFromApp(m_app), lookup);
    }

    // The load as typed once the engine has said that no size of the conductor's table carries
    // it: fewer units, then half the unit load, until one does. Nothing is drawn, so the
    // circuits and projects after it stay as they were.
    Form withinConductorTable(Form f, double carried)
    {
        CircuitCells row;
        while (sizeCircuit(row, f, QString(), carried).conductorBeyond()) {
            const int qty = f.qty.toInt();
            const int unit = f.unit.toInt();
            if (qty > 1)
                f.qty = QString::number(qty - 1);
            else if (unit > 1)
                f.unit = QString::number(unit / 2);
            else
                break;  // nothing left to take off: said by withinTable
        }
        return f;
    }

    bool readCircuitInputs(const Form& f, const QString& name)
    {
        return withinTable(sizeCircuit(m_buffer, withinConductorTable(f, 0.0), name, 0.0));
    }

    bool buildClosingRow(int board, const Form& f, int rowCount)
    {
        std::vector<QStringList> shown;
        for (const CircuitCells& r : m_boards[std::size_t(board)].rows)
            shown.push_back(QStringList(r.begin(), r.end()));
        const double carried = SubtotalGroupLoad(shown, rowCount);
        const BreakerBeyondTable beyond =
            sizeCircuit(m_buffer, withinConductorTable(f, carried), QString(), carried);
        m_buffer[CcNo].clear();
        return withinTable(beyond);
    }

    bool store(int board, int row, bool insert)
    {
        m_app.CabinetSizingBlock.CircuitRow = m_buffer;
        if (!m_app.WriteCircuitRow(board, row, insert))
            return fail(QStringLiteral("cannot store a circuit of ") + m_boards[std::size_t(board)].name);
        return true;
    }

    bool append(int board)
    {
        std::vector<CircuitCells>& rows = m_boards[std::size_t(board)].rows;
        if (int(rows.size()) >= kMaxBoardCircuits)
            return fail(QStringLiteral("too many circuits"));
        if (!store(board, int(rows.size()), false))
            return false;
        rows.push_back(m_buffer);
        return true;
    }

    CSevrinApp& m_app;
    QString& m_error;
    std::vector<Board> m_boards;
    CircuitCells m_buffer;  // the row last entered, as the screen's buffer holds it
};

// ---- what a user types ----------------------------------------------------------------------

// A kind of load a board feeds: its name, catalogue unit loads (VA) and largest quantity.
struct LoadKind
{
    const char* name;
    std::vector<int> units;
    int maxQty;
};
const std::vector<LoadKind>& SinglePhaseKinds()
{
    static const std::vector<LoadKind> kinds = {
        {"전등", {20, 32, 36, 40, 56, 64, 100, 150}, 40},
        {"콘센트", {150, 200, 300, 500}, 12},
        {"에어컨", {1500, 2000, 2500, 3000, 3500, 5000}, 2},
        {"전기온수기", {3000, 4000, 6000}, 1},
        {"비상조명", {20, 36, 40}, 20},
        {"OA", {300, 500, 1000}, 6},
    };
    return kinds;
}
const std::vector<LoadKind>& ThreePhaseKinds()
{
    static const std::vector<LoadKind> kinds = {
        {"동력", {750, 1500, 2200, 3700, 5500, 7500, 11000, 15000, 18500, 22000, 30000, 37000, 45000, 55000}, 3},
        {"급배기팬", {750, 1500, 2200, 3700, 5500}, 2},
        {"항온항습기", {7500, 11000, 15000, 22000}, 1},
        {"엘리베이터", {11000, 15000, 18500, 22000}, 1},
    };
    return kinds;
}

// Random circuit inputs for one project.
class Typist
{
public:
    // `steps`: the first circuits take the section-step fault currents; `edgy`: currents in
    // the step between two ratings' keys and loads past the small tables are made too.
    Typist(CorpusRandom& rnd, bool steps, bool edgy) : m_rnd(rnd), m_edgy(edgy)
    {
        if (steps)
            m_steps = kStepIsMin;
    }

    // A given fault current: a figure from a fault study, or a round one.
    QString isMin()
    {
        if (!m_steps.isEmpty())
            return m_steps.takeFirst();
        if (m_rnd.chance(60))
            return CorpusNumber(m_rnd.between(1500, 10000) / 1000.0);
        return m_rnd.stepText(1, 10, 0.5);
    }
    bool stepsPending() const { return !m_steps.isEmpty(); }
    bool edgy() const { return m_edgy; }

    QString length()
    {
        return QString::number(m_rnd.chance(85) ? m_rnd.between(1, 80) : m_rnd.between(81, 250));
    }

    // Conductor and method: HFIX wires in conduit (A, B), FCV cables on any method.
    void conductor(Form& f, int fcvPercent)
    {
        if (m_rnd.chance(fcvPercent)) {
            f.conductor = QStringLiteral("FCV");
            f.method = m_rnd.pick(QStringList{"A", "B", "D", "E"});
        } else {
            f.conductor = QStringLiteral("HFIX");
            f.method = m_rnd.pick(QStringList{"A", "B"});
        }
    }

    // A breaker type and curve that carry `ib` amperes on `poles` poles.
    void breaker(Form& f, double ib, int poles)
    {
        QStringList types;
        if (ib <= 63)
            types << "MCB" << "RCBO";
        if (ib <= (poles == 2 ? 125 : 800))
            types << "MCCB";
        if (ib <= 800)
            types << "CBR";
        if (poles > 2 && types.contains("MCB") && m_rnd.chance(50))
            types.removeAll("RCBO");
        if (types.isEmpty())
            types << "CBR";
        f.type = m_rnd.pick(types);
        f.curve = m_rnd.pick(QStringList{"C", "D", "10"});
    }

    // A single-phase circuit on one of the board's phases.
    Form singlePhase(const QString& supply, const QString& no)
    {
        Form f;
        const LoadKind& kind = m_rnd.pick(SinglePhaseKinds());
        f.no = no;
        f.name = QString::fromUtf8(kind.name);
        int unit = m_rnd.pick(kind.units);
        int qty = m_rnd.between(1, kind.maxQty);
        // While step currents are pending, small loads: SSC then decides the size.
        if (stepsPending()) {
            f.name = QStringLiteral("전등");
            unit = m_rnd.pick(std::vector<int>{32, 40, 56, 100});
            qty = m_rnd.between(1, 10);
        }
        f.unit = QString::number(unit);
        f.qty = QString::number(qty);
        f.phase = phaseOn(supply);
        f.poles = QStringLiteral("2");
        f.length = length();
        breaker(f, unit * qty / 220.0, 2);
        conductor(f, 30);
        f.isMin = isMin();
        return f;
    }

    // A three-phase circuit, on all three phases ("A"), now and then on one phase only.
    Form threePhase(const QString& no)
    {
        Form f;
        const LoadKind& kind = m_rnd.pick(ThreePhaseKinds());
        f.no = no;
        f.name = QString::fromUtf8(kind.name);
        const int unit = m_rnd.pick(kind.units);
        const int qty = m_rnd.between(1, kind.maxQty);
        f.unit = QString::number(unit);
        f.qty = QString::number(qty);
        f.phase = m_rnd.chance(92) ? QStringLiteral("A") : m_rnd.pick(QStringList{"L1", "L2", "L3"});
        f.poles = m_rnd.pick(QStringList{"3", "3", "4"});
        f.length = length();
        breaker(f, unit * qty / (kSqrt3 * 380.0), 3);
        conductor(f, 70);
        f.isMin = isMin();
        return f;
    }

    // A circuit whose current sits at a breaker rating, a hair above it or just past the
    // next step: the rating tables' steps.
    Form atRating(const QString& supply, const QString& no)
    {
        Form f = ThreePhaseSupply(supply) && m_rnd.chance(50) ? threePhase(no) : singlePhase(supply, no);
        const int poles = f.poles.toInt();
        const bool twoPole = poles == 2;
        f.type = m_rnd.pick(twoPole ? QStringList{"MCB", "RCBO", "MCCB", "CBR"} : QStringList{"MCB", "MCCB", "CBR"});
        const std::vector<int>& ratings = (f.type == "MCB" || f.type == "RCBO") ? kSmallRatings
                                          : (f.type == "MCCB" && twoPole)       ? kMccb2Ratings
                                                                                : kLargeRatings;
        // Up to 125 A on one phase and 250 A on three: the larger frames would take loads no
        // board circuit has.
        const int largest = twoPole ? 125 : 250;
        int rating = m_rnd.pick(ratings);
        while (rating > largest)
            rating = m_rnd.pick(ratings);
        // At the rating or just below it, or past the next bucket key (rating + 0.01 A). A
        // current between the two, and one past the table's largest rating (moved to a larger
        // table), only where the project takes such circuits.
        const double volts = twoPole ? 220.0 : kSqrt3 * 380.0;
        std::vector<int> offsets = {-2, 0};
        if (rating != ratings.back() || m_edgy)
            offsets.push_back(15);
        if (m_edgy)
            offsets.push_back(twoPole ? 2 : 1);
        const int offset = m_rnd.pick(offsets);
        f.unit = QString::number(std::max(1, int(std::floor(rating * volts)) + offset));
        f.qty = QStringLiteral("1");
        intoTable(f);
        return f;
    }

    // A load past the table of the breaker it is typed with, then moved to a table that
    // carries it.
    Form heavy(const QString& supply, const QString& no)
    {
        Form f = singlePhase(supply, no);
        switch (m_rnd.between(0, ThreePhaseSupply(supply) ? 4 : 2)) {
        case 0:  // 16000 VA on one phase, past the MCB's 63 A
            f.name = QStringLiteral("전기난방");
            f.unit = QStringLiteral("2000");
            f.qty = QStringLiteral("8");
            f.type = QStringLiteral("MCB");
            f.curve = QStringLiteral("C");
            f.phase = QStringLiteral("L1");
            break;
        case 1:
            f.name = QStringLiteral("전기난방");
            f.unit = QStringLiteral("3000");
            f.qty = QStringLiteral("5");
            f.type = QStringLiteral("RCBO");
            break;
        case 2:  // 30000 VA, past the two-pole MCCB's 125 A
            f.name = QStringLiteral("전기로");
            f.unit = QStringLiteral("10000");
            f.qty = QStringLiteral("3");
            f.type = QStringLiteral("MCCB");
            break;
        case 3:  // three-phase, past the MCB's 63 A
            f.name = QStringLiteral("동력");
            f.unit = QStringLiteral("15000");
            f.qty = QStringLiteral("3");
            f.type = QStringLiteral("MCB");
            f.poles = QStringLiteral("3");
            f.phase = QStringLiteral("A");
            break;
        default:  // above 800 A: past every table
            f.name = QStringLiteral("전기로");
            f.unit = QStringLiteral("200000");
            f.qty = QStringLiteral("3");
            f.type = QStringLiteral("CBR");
            f.poles = QStringLiteral("4");
            f.phase = QStringLiteral("A");
            break;
        }
        intoTable(f);
        return f;
    }

    // Any circuit a board of this supply takes.
    Form circuit(const QString& supply, const QString& no)
    {
        if (ThreePhaseSupply(supply) && !stepsPending() && m_rnd.chance(40))
            return threePhase(no);
        return singlePhase(supply, no);
    }

private:
    // The largest rating of the table a breaker type takes on `poles` poles, A.
    static int largestRating(const QString& type, int poles)
    {
        if (type == QLatin1String("MCB") || type == QLatin1String("RCBO"))
            return kSmallRatings.back();
        if (type == QLatin1String("MCCB") && poles == 2)
            return kMccb2Ratings.back();
        return kLargeRatings.back();
    }

    // A current past the largest rating of the circuit's table takes the first type whose table
    // carries it; past every table, fewer of the loads. Nothing is drawn, so the circuits and
    // projects after it stay as they were.
    static void intoTable(Form& f)
    {
        const int poles = f.poles.toInt();
        const double volts = poles == 2 ? 220.0 : kSqrt3 * 380.0;
        const auto current = [&] { return f.unit.toDouble() * f.qty.toDouble() / volts; };
        if (current() <= largestRating(f.type, poles))
            return;
        for (const QString type : {QStringLiteral("MCCB"), QStringLiteral("CBR")}) {
            if (current() <= largestRating(type, poles)) {
                f.type = type;
                return;
            }
        }
        f.type = QStringLiteral("CBR");
        for (int qty = f.qty.toInt() - 1; qty >= 1 && current() > largestRating(f.type, poles); --qty)
            f.qty = QString::number(qty);
    }

    QString phaseOn(const QString& supply)
    {
        return ThreePhaseSupply(supply) ? m_rnd.pick(QStringList{"L1", "L2", "L3"})
                                        : m_rnd.pick(QStringList{"L1", "L2", "L1", "L2", "L3"});
    }

    CorpusRandom& m_rnd;
    bool m_edgy;
    QStringList m_steps;
};

// ---- one project --------------------------------------------------------------------------

// The program folder and project as the driver sets them, the reference workbooks and the
// project's conditions loaded.
bool OpenProject(CSevrinApp& app, const QString& root, const QString& project, QString& error)
{
    CSevrinApp::ProjectPathTableT& p = app.ProjectPathTable;
    p.RootPath = root;
    p.LibFolder = QStringLiteral("LIB");
    p.OutFolder = QStringLiteral("OUT");
    p.ProFolder = QStringLiteral("PRO");
    p.CiFolder = QStringLiteral("CI");
    p.LibWorkbookPath = JoinPath(JoinPath(root, p.LibFolder), QStringLiteral("lib_v3p4.xlsx"));
    p.BreakerWorkbookPath = JoinPath(JoinPath(root, p.LibFolder), QStringLiteral("breaker_v3p4.xlsx"));
    p.FormProPath = JoinPath(root, QStringLiteral("FORM/form.pro"));
    p.FormXlsxPath = JoinPath(root, QStringLiteral("FORM/form.xlsx"));
    p.CompanionSuffixTable = StandardCompanionSuffixes();
    p.CurrentProjectPath = project;
    app.LoadLibraryWorkbook();
    app.LoadBreakerWorkbook(true, 0);
    ProjectFileStatus status{};
    if (!app.LoadProjectFile(project, false, &status)) {
        error = ProjectFileRefusal(project, status);
        return false;
    }
    app.ProjectLoaded = 1;
    ApplyProjectDesignConditions(app);
    return true;
}

// The design pages: installation, conductor and breaker conditions and the project's demand
// factor, saved to the project file.
bool SetConditions(CSevrinApp& app, CorpusRandom& rnd, bool steps, const QString& project)
{
    auto& b = app.CabinetSizingBlock;
    b.AirAmbientIndex() = rnd.between(0, 6);
    b.GroundAmbientIndex() = rnd.between(0, 5);
    b.TrayTierIndex() = rnd.between(0, 5);
    b.SoilResistivityIndex() = rnd.between(0, 6);
    b.BurialDepthIndex() = rnd.between(0, 2);
    b.SingleCoreThresholdIndex() = rnd.pick(std::vector<int>{0, 0, 1, 2, 3});
    b.SingleCoreThresholdCopy() = b.SingleCoreThresholdIndex();
    b.LoadPowerFactor() = rnd.pick(QStringList{"0.9", "0.9", "0.85", "0.8", "0.95", "1.0"});
    b.FaultCurrentRatingPct() = rnd.pick(QStringList{"100", "100", "80", "50"});
    b.ConductorMarginFactor() = steps ? QStringLiteral("1.0") : rnd.pick(QStringList{"1.0", "1.1", "1.2", "1.25"});
    b.BreakerTripTimeIndex() = steps ? 0 : rnd.between(0, 4);
    b.ConductorTripTimeIndex() = b.BreakerTripTimeIndex();
    b.DemandFactorPct() = rnd.pick(QStringList{"100", "80", "70", "60", "75"});
    if (!app.SaveCabinetSizingSection(project))
        return false;
    ApplyPanelBoardDesignConditions(app);
    return true;
}

// The boards' inputs: the first on a three-phase supply; later ones fed now and then from an
// earlier board (which makes it a linked panel there).
std::vector<Board> PlanBoards(CorpusRandom& rnd)
{
    static const QStringList prefixes = {"LN", "LP", "DP", "EL", "분전반"};
    std::vector<Board> boards(std::size_t(rnd.between(2, 4)));
    const QString prefix = rnd.pick(prefixes);
    for (std::size_t i = 0; i < boards.size(); ++i) {
        Board& b = boards[i];
        b.name = QStringLiteral("%1-%2").arg(prefix).arg(i + 1);
        b.location = rnd.pick(QStringList{"B2", "B1", "1F", "2F", "3F", "5F", "RF", "PIT"});
        b.mounting = rnd.pick(QStringList{"매립형", "돌출형"});
        b.supply = i == 0 ? rnd.pick(QStringList{"3P4W", "3P4W", "3P3W"})
                          : rnd.pick(QStringList{"1P2W", "1P3W", "3P3W", "3P4W"});
        b.voltage = ThreePhaseSupply(b.supply) ? rnd.pick(QStringList{"0.38", "0.38", "0.22", "0.44"})
                                               : b.supply == "1P3W" ? rnd.pick(QStringList{"0.22", "0.44"})
                                                                    : QStringLiteral("0.22");
        b.generator = rnd.chance(30) ? QStringLiteral("O") : QStringLiteral("X");
        b.parent = i > 0 && rnd.chance(40) ? rnd.between(0, int(i) - 1) : -1;
        b.from = b.parent >= 0 ? boards[std::size_t(b.parent)].name : QStringLiteral("TR-%1").arg(rnd.between(1, 5));
        b.demandFactor = rnd.chance(75) ? rnd.pick(QStringList{"70", "80", "60", "100", "50", "65"}) : QString();
    }
    // A board that feeds another is computed first, so it has its own demand factor; so has
    // every fed board.
    for (Board& b : boards) {
        if (b.parent >= 0) {
            if (b.demandFactor.isEmpty())
                b.demandFactor = QStringLiteral("70");
            if (boards[std::size_t(b.parent)].demandFactor.isEmpty())
                boards[std::size_t(b.parent)].demandFactor = QStringLiteral("80");
        }
    }
    return boards;
}

// One board's circuits: single circuits, subtotal groups, circuits at a rating step, now and
// then a heavy one, a spare and a placeholder; some given fault currents cleared.
bool EnterCircuits(BoardScreen& screen, int board, Typist& typist, CorpusRandom& rnd)
{
    const QString supply = screen.boards()[std::size_t(board)].supply;
    const int items = rnd.between(3, 9);
    int number = 0;
    for (int i = 0; i < items; ++i) {
        const QString no = QString::number(++number);
        // While step currents are pending, plain circuits take them.
        const bool stepping = typist.stepsPending();
        const int what = stepping ? 99 : rnd.between(0, 99);
        if (what < 14) {
            // A group: its head line and further lines, closed by a circuit carrying them,
            // whose breaker is chosen for the group's load.
            Form closing = typist.singlePhase(supply, no);
            closing.name = rnd.pick(QStringList{"전등", "콘센트", "OA"});
            const int lines = rnd.between(1, 3);
            int carried = 0;
            for (int l = 0; l < lines; ++l) {
                Form line = closing;
                const int unit = rnd.pick(std::vector<int>{100, 150, 200, 300});
                const int qty = rnd.between(1, 6);
                line.unit = QString::number(unit);
                line.qty = QString::number(qty);
                carried += unit * qty;
                if (!screen.addSubtotalLine(board, line))
                    return false;
            }
            typist.breaker(closing, (closing.unit.toInt() * closing.qty.toInt() + carried) / 220.0, 2);
            if (!screen.addCircuit(board, closing))
                return false;
        } else if (what < 28) {
            if (!screen.addCircuit(board, typist.atRating(supply, no)))
                return false;
        } else if (what < 30) {
            Form spare = typist.singlePhase(supply, no);
            spare.name = QStringLiteral("예비");
            spare.unit = QStringLiteral("0");
            spare.qty = QStringLiteral("1");
            if (!screen.addCircuit(board, spare))
                return false;
        } else if (what < 38 && typist.edgy()) {
            if (!screen.addCircuit(board, typist.heavy(supply, no)))
                return false;
        } else {
            Form f = typist.circuit(supply, no);
            if (!screen.addCircuit(board, f))
                return false;
            // The fault current cleared afterwards: the breaker's expected current is used.
            if (!stepping && rnd.chance(15)) {
                f.isMin.clear();
                if (!screen.modifyCircuit(board, int(screen.boards()[std::size_t(board)].rows.size()) - 1, f))
                    return false;
            }
        }
    }
    std::vector<CircuitCells>& rows = screen.boards()[std::size_t(board)].rows;
    if (rnd.chance(12)) {
        std::vector<int> numbered;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (!rows[r][CcNo].isEmpty() && !rows[r][CcSubtotal].isEmpty())
                numbered.push_back(int(r));
        if (!numbered.empty() &&
            !screen.insertPlaceholder(board, rnd.pick(numbered), typist.circuit(supply, QString())))
            return false;
    }
    return true;
}

bool MakeProject(const QString& dir, const QString& name, CorpusRandom& rnd, bool steps, bool edgy,
                 QString& error)
{
    const QString project = NewCorpusProject(dir, name, error);
    if (project.isEmpty())
        return false;
    auto app = std::make_unique<CSevrinApp>();
    if (!OpenProject(*app, dir + QStringLiteral("/root"), project, error))
        return false;
    if (!SetConditions(*app, rnd, steps, project)) {
        error = QStringLiteral("cannot save the design conditions of ") + project;
        return false;
    }
    BoardScreen screen(*app, error);
    Typist typist(rnd, steps, edgy);
    const std::vector<Board> plan = PlanBoards(rnd);
    CompanionBatch batch;
    for (std::size_t b = 0; b < plan.size(); ++b) {
        if (!screen.addBoard(plan[b]) || !EnterCircuits(screen, int(b), typist, rnd)) {
            batch.discard();
            return false;
        }
    }
    // Fed boards first (they come later in the list): computed, then linked into their feeder.
    for (int b = int(plan.size()) - 1; b >= 0; --b) {
        bool feeds = false;
        for (const Board& other : plan)
            feeds = feeds || other.parent == b;
        if (feeds && !screen.importLinkedLoads(b)) {
            batch.discard();
            return false;
        }
        const bool computed = !plan[std::size_t(b)].demandFactor.isEmpty() &&
                              (feeds || plan[std::size_t(b)].parent >= 0 || rnd.chance(70));
        if (computed && !screen.calc(b)) {
            batch.discard();
            return false;
        }
    }
    if (!batch.finish()) {
        error = QStringLiteral("cannot save the panel boards of ") + project;
        return false;
    }
    return true;
}

// The program's message handler for the run, and the default one back afterwards.
class QuietPrompt
{
public:
    QuietPrompt() : m_prompt(RecordingPrompt::Install()) {}
    ~QuietPrompt() { Prompt::SetHandler(nullptr); }
    QuietPrompt(const QuietPrompt&) = delete;
    QuietPrompt& operator=(const QuietPrompt&) = delete;
    const QStringList& messages() const { return m_prompt->messages; }

private:
    RecordingPrompt* m_prompt;
};

}  // namespace

bool GenerateBoardsCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    const QuietPrompt prompt;
    for (int i = 0; i < kProjects; ++i) {
        const QString name = QStringLiteral("boards-%1").arg(i, 3, 10, QLatin1Char('0'));
        // Every fourth project: tN 0.01 s, margin 1.0 and fault currents at the section steps.
        const bool steps = i % 4 == 1;
        // Every sixth: currents between two ratings' keys and heavy circuits.
        const bool edgy = i % 6 == 5;
        const bool made = MakeProject(dir, name, rnd, steps, edgy, error);
        companion::DropCache();
        if (!made) {
            error = name + QStringLiteral(": ") + error;
            return false;
        }
        // The screens would have said something: the input was no valid one.
        if (!prompt.messages().isEmpty()) {
            error = name + QStringLiteral(": the program said: ") + prompt.messages().join(QStringLiteral(" | "));
            return false;
        }
        out.push_back({name, name + QStringLiteral("/P.pro"), {QStringLiteral("boards")}, {QStringLiteral("_20.xlsx")}});
    }
    return true;
}
