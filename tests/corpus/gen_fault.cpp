// Seeded fault-current projects: the utility, distribution lines and incoming cables, up to
// five transformers with the motors they feed, the feeder cable list and radial buses on the
// pages of every bus workbook, each stored through the fault screen's own operations in the
// order a user takes them (inputs, "계산", transformers, motors and cables, buses, "계산").
#include "corpus.h"

#include "common/companionsuffixes.h"
#include "common/recordingprompt.h"

#include "app/core/companionworkbook.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "fault/core/buspages.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultrows.h"
#include "loads/core/designconditions.h"
#include "platform/prompt.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kProjects = 30;

// A transformer rating as typed on its page, with the usual %Z for it.
struct TransformerRating
{
    const char* kva;
    const char* z;
};

// The catalogue ratings of the impedance table, from its first entry to its last.
const std::vector<TransformerRating> kRatings = {
    {"100", "4"},  {"125", "4"},  {"160", "4"},  {"200", "4"},  {"250", "4"},
    {"315", "4"},  {"400", "4"},  {"500", "4"},  {"630", "4"},  {"800", "5"},
    {"1000", "5"}, {"1250", "5"}, {"1600", "6"}, {"2000", "6"}, {"2500", "6"},
    {"3150", "7"}, {"4000", "7"}, {"5000", "7"}, {"6300", "7"}};
// Ratings outside the table's range: it gives them the X/R of its first or last entry.
const std::vector<TransformerRating> kOutsideRatings = {{"75", "4"}, {"7500", "7.5"}};

const QStringList kLowVoltages = {QStringLiteral("0.38"), QStringLiteral("0.38"), QStringLiteral("0.38"),
                                  QStringLiteral("0.44"), QStringLiteral("0.22"), QStringLiteral("0.4"),
                                  QStringLiteral("0.46")};
const QStringList kHighVoltages = {QStringLiteral("3.3"), QStringLiteral("6.6")};

// The cable page's size combo.
const QStringList kSizes = {"1.5", "2.5", "4",  "6",   "10",  "16",  "25",  "35",
                            "50",  "70",  "95", "120", "150", "185", "240", "300"};

// Kinds of the line-impedance table that are underground cables (the rest are overhead lines).
const QStringList kCableKinds = {"CNCV", "TRCNCV", "FRCNCO", "ACNCV", "CV", "CNCVT"};

const QStringList kBusPrefixes = {"MDB", "PNL", "MCC", "LP", "DB", "SWGR"};

// A transformer of the plan: the four inputs of its page.
struct PlannedTransformer
{
    int index = 0;
    QString kva, z, kv, ngr;
    bool lowVoltage = true;
};

// A bus: its page in the transformer's bus workbook and the cable rows from the transformer to it.
struct PlannedBus
{
    int transformer = 0;
    int sheet = 0;
    QString name;
    std::vector<int> route;
    int depth = 0;
};

class FaultProjectMaker
{
public:
    FaultProjectMaker(CorpusRandom& rnd, RecordingPrompt* prompt, int number)
        : m_rnd(rnd), m_prompt(prompt), m_number(number),
          m_name(QStringLiteral("fault-%1").arg(number, 3, 10, QLatin1Char('0')))
    {
    }

    bool make(const QString& dir, std::vector<CorpusProject>& out, QString& error);

private:
    // False with the error set when a store was refused or failed; a message it showed is named.
    bool check(bool done, const QString& what);
    bool openProject(const QString& dir, QString& error);
    bool storeConditions();
    bool addSourceRows(int sheet, bool cables);
    bool calculate(const QString& when);
    bool storeTransformers();
    bool storeCablesAndBuses();
    bool storeMotors();
    bool addBus(const PlannedBus& bus);
    bool moveBusPages();
    int addCable(const QString& from, const QString& to, int depth, double kva);
    fault::BusListRow cableForBus(int row);

    CorpusRandom& m_rnd;
    RecordingPrompt* m_prompt;
    int m_number;
    QString m_name;
    QString m_project;
    QString m_error;
    std::unique_ptr<CSevrinApp> m_app = std::make_unique<CSevrinApp>();
    fault::FaultBusPages m_pages;
    std::vector<PlannedTransformer> m_transformers;
    std::vector<PlannedBus> m_buses;
    int m_busNumber = 0;
    double m_delta20 = 0.0, m_delta250 = 0.0;
};

bool FaultProjectMaker::check(bool done, const QString& what)
{
    if (done && m_prompt->messages.isEmpty())
        return true;
    if (m_error.isEmpty()) {
        m_error = m_name + QStringLiteral(": ") + what;
        if (!m_prompt->messages.isEmpty())
            m_error += QStringLiteral(" (") + m_prompt->messages.join(QStringLiteral(" / ")) + QLatin1Char(')');
    }
    return false;
}

bool FaultProjectMaker::openProject(const QString& dir, QString& error)
{
    m_project = NewCorpusProject(dir, m_name, error);
    if (m_project.isEmpty())
        return false;
    // The program folder's library, as the driver loads it, and the project as opening it does.
    CSevrinApp& a = *m_app;
    auto& paths = a.ProjectPathTable;
    paths.RootPath = dir + QStringLiteral("/root");
    paths.LibWorkbookPath = paths.RootPath + QStringLiteral("/LIB/lib_v3p4.xlsx");
    paths.BreakerWorkbookPath = paths.RootPath + QStringLiteral("/LIB/breaker_v3p4.xlsx");
    paths.CompanionSuffixTable = StandardCompanionSuffixes();
    paths.CurrentProjectPath = m_project;
    try {
        a.LoadLibraryWorkbook();
    } catch (const Prompt::ProgramExit&) {
        // The loader ends the program on a library it cannot read; the recording prompt throws.
        return check(false, QStringLiteral("cannot load the library ") + paths.LibWorkbookPath);
    }
    if (!check(a.LoadProjectFile(m_project, false), QStringLiteral("the blank project does not load")))
        return false;
    ApplyProjectDesignConditions(a);
    return check(a.TransformerLibBlock.TRIMP.Count > 0 && a.MotorLibBlock.MotorTable2.Count > 0 &&
                     a.CableLibBlock.LineImpedanceTable.Count > 0,
                 QStringLiteral("the program folder's library has no transformer, motor or line table"));
}

// The utility, the conversion factors and voltage factors of the fault screen, and the
// breaker's instantaneous time of the panel-board design conditions.
bool FaultProjectMaker::storeConditions()
{
    CSevrinApp& a = *m_app;
    auto& b = a.FaultCurrentBlock;
    if (m_number == 7) {
        // An ideal source: the form's zeros, so the transformers alone limit the currents.
        for (int i = 2; i < 6; ++i)
            b.UtilityInput[std::size_t(i)] = QStringLiteral("0.0");
    } else {
        b.UtilityInput[2] = m_rnd.stepText(0.1, 3, 0.05);
        b.UtilityInput[3] = m_rnd.stepText(2, 30, 0.1);
        b.UtilityInput[4] = m_rnd.stepText(0.3, 8, 0.1);
        b.UtilityInput[5] = m_rnd.stepText(5, 90, 0.5);
    }
    if (m_rnd.chance(35)) {
        // Either copper coefficient, XLPE or PVC conductors, and the low-voltage cmax of a
        // 10 % instead of a 6 % voltage tolerance.
        b.FaultConditionText[0] = b.FaultConditionText[3] = m_rnd.pick(QStringList{"0.00393", "0.00393", "0.004"});
        const bool pvc = m_rnd.chance(40);
        b.FaultConditionText[1] = pvc ? QStringLiteral("70") : QStringLiteral("90");
        b.FaultConditionText[4] = pvc ? QStringLiteral("160") : QStringLiteral("250");
        b.FaultConditionText[6] = m_rnd.pick(QStringList{"1.05", "1.1"});
    }
    a.CabinetSizingBlock.ConductorCriteriaIndex[2] = m_rnd.between(0, int(DesignOptions::TripTime.size()) - 1);
    return check(a.SaveFaultCurrentSection(m_project), QStringLiteral("fault section not stored")) &&
           check(a.SaveCabinetSizingSection(m_project), QStringLiteral("cabinet section not stored"));
}

// Distribution lines (sheet 0) or incoming cables (sheet 1): from the line-impedance table
// ("입력1") or typed percent values ("입력2").
bool FaultProjectMaker::addSourceRows(int sheet, bool cables)
{
    CSevrinApp& a = *m_app;
    const LibTable& table = a.CableLibBlock.LineImpedanceTable;
    std::vector<int> entries;
    for (int e = 0; e < table.Count; ++e) {
        if (kCableKinds.contains(fault::SplitPart(table.Cell(e, 0), QStringLiteral("-"), 0)) == cables)
            entries.push_back(e);
    }
    if (entries.empty())
        for (int e = 0; e < table.Count; ++e)
            entries.push_back(e);
    fault::FillFaultList(a, sheet);
    const int count = m_number == 7 ? 0 : cables ? m_rnd.between(0, 2) : m_rnd.between(0, 3);
    for (int n = 0; n < count; ++n) {
        fault::LineRowInputs in;
        in.LibraryInput = m_rnd.chance(70);
        if (in.LibraryInput) {
            const int e = m_rnd.pick(entries);
            in.Spec = table.Cell(e, 0) + QLatin1Char('|') + table.Cell(e, 3);
            in.Distance = cables ? m_rnd.stepText(0.01, 0.6, 0.01) : m_rnd.stepText(0.5, 15, 0.5);
        } else if (cables) {
            in.Direct = {m_rnd.stepText(0.05, 3, 0.05), m_rnd.stepText(0.05, 2, 0.05),
                         m_rnd.stepText(0.1, 8, 0.1), m_rnd.stepText(0.05, 2, 0.05)};
        } else {
            in.Direct = {m_rnd.stepText(1, 60, 0.1), m_rnd.stepText(2, 80, 0.1),
                         m_rnd.stepText(5, 150, 0.5), m_rnd.stepText(10, 200, 0.5)};
        }
        if (!check(bool(fault::AddUtilityRow(a, sheet, in)), QStringLiteral("line row %1 of sheet %2 refused").arg(n).arg(sheet)))
            return false;
    }
    // Now and then a row is corrected with "수정".
    if (count > 0 && m_rnd.chance(20)) {
        fault::LineRowInputs in;
        in.LibraryInput = false;
        in.Direct = {m_rnd.stepText(0.5, 10, 0.1), m_rnd.stepText(1, 20, 0.1), m_rnd.stepText(1, 30, 0.5),
                     m_rnd.stepText(2, 60, 0.5)};
        return check(bool(fault::ChangeUtilityRow(a, sheet, m_rnd.between(0, count - 1), in)),
                     QStringLiteral("line row change refused"));
    }
    return true;
}

bool FaultProjectMaker::calculate(const QString& when)
{
    const fault::FaultStoreOutcome outcome = fault::CalcFaultCurrent(*m_app, m_pages);
    if (!check(outcome.ok(), QStringLiteral("calculation %1 failed: %2").arg(when, fault::FaultStoreMessage(outcome, true))))
        return false;
    const auto& r = m_app->FaultCurrentBlock.FaultResult;
    m_delta20 = CellQuantity(r[fault::Delta20], QuantitySign::Any, 0.0);
    m_delta250 = CellQuantity(r[fault::Delta250], QuantitySign::Any, 0.0);
    return true;
}

bool FaultProjectMaker::storeTransformers()
{
    CSevrinApp& a = *m_app;
    const int count = m_number % 6 == 1 ? fault::kTransformers : m_rnd.between(1, fault::kTransformers);
    const int first = m_rnd.between(0, fault::kTransformers - count);
    for (int k = first; k < first + count; ++k) {
        PlannedTransformer t;
        t.index = k;
        t.lowVoltage = !m_rnd.chance(18);
        t.kv = m_rnd.pick(t.lowVoltage ? kLowVoltages : kHighVoltages);
        // Ratings as built for the voltage: up to 1000 kVA at 220 V, 3150 kVA at 380 V to
        // 460 V, from 500 kVA on a medium-voltage secondary; now and then one past the table.
        const int last = int(kRatings.size()) - 1;
        const int low = t.lowVoltage ? 0 : 7;
        const int high = !t.lowVoltage ? last : t.kv == QLatin1String("0.22") ? 10 : 15;
        const bool outside = m_rnd.chance(8);
        const TransformerRating* rating = outside ? &kOutsideRatings[t.lowVoltage ? 0 : 1]
                                                  : &kRatings[std::size_t(m_rnd.between(low, high))];
        // The top of the table and the rating past it, which the draws may miss.
        if (k == first && m_number % 10 == 4) {
            t.lowVoltage = false;
            t.kv = QStringLiteral("6.6");
            rating = m_number == 14 ? &kOutsideRatings[1] : &kRatings[std::size_t(m_number == 4 ? last : last - 1)];
        }
        t.kva = QString::fromLatin1(rating->kva);
        t.z = m_rnd.chance(70) ? QString::fromLatin1(rating->z) : m_rnd.stepText(3, 9, 0.5);
        if (t.lowVoltage)
            t.ngr = m_rnd.chance(80) ? m_rnd.pick(QStringList{"0", "0.00"}) : m_rnd.stepText(1, 10, 1);
        else
            t.ngr = m_rnd.chance(30) ? QStringLiteral("0") : m_rnd.stepText(5, 60, 1);
        // A first entry corrected with a second "수정".
        if (m_rnd.chance(15) &&
            !check(fault::ModifyTransformer(a, m_pages, k, QStringLiteral("500"), QStringLiteral("4"),
                                            QStringLiteral("0.38"), QStringLiteral("0")),
                   QStringLiteral("TR-%1 not stored").arg(k + 1)))
            return false;
        if (!check(fault::ModifyTransformer(a, m_pages, k, t.kva, t.z, t.kv, t.ngr),
                   QStringLiteral("TR-%1 not stored").arg(k + 1)))
            return false;
        m_transformers.push_back(t);
    }
    // A transformer entered and then deleted ("삭제"): its row stays, empty.
    if (count < fault::kTransformers && m_rnd.chance(20)) {
        const int k = first + count < fault::kTransformers ? first + count : first - 1;
        if (!check(fault::ModifyTransformer(a, m_pages, k, QStringLiteral("1000"), QStringLiteral("5"),
                                            QStringLiteral("0.38"), QStringLiteral("0")),
                   QStringLiteral("TR-%1 not stored").arg(k + 1)) ||
            !check(fault::DeleteTransformer(a, m_pages, k), QStringLiteral("TR-%1 not deleted").arg(k + 1)))
            return false;
    }
    return true;
}

// A feeder cable as the cable page adds it; its row in the list, or -1 when refused.
int FaultProjectMaker::addCable(const QString& from, const QString& to, int depth, double kva)
{
    CSevrinApp& a = *m_app;
    fault::CableRowInputs in;
    in.From = from;
    in.To = to;
    const int type = depth == 0 ? m_rnd.between(0, 9) : m_rnd.between(0, 11);
    in.Type = type < 7 ? QStringLiteral("FCV") : type < 10 ? QStringLiteral("FR8") : QStringLiteral("HFIX");
    int size = 0;
    if (in.Type == QLatin1String("HFIX")) {
        size = m_rnd.between(0, 9);
        in.Core = QStringLiteral("1");
        in.Line = m_rnd.pick(QStringList{"2", "3", "4"});
        in.N = QStringLiteral("1");
    } else {
        // The transformer's feeder is sized for it; the branches below take any size.
        size = depth == 0 ? m_rnd.between(kva >= 1000 ? 11 : 6, 15) : m_rnd.between(0, 14 - 2 * depth);
        if (m_rnd.chance(50)) {
            in.Core = QStringLiteral("1");
            in.Line = m_rnd.pick(QStringList{"3", "4"});
        } else {
            in.Core = m_rnd.pick(QStringList{"2", "3", "4", "4"});
            in.Line = QStringLiteral("1");
        }
        in.N = depth == 0 ? QString::number(kva >= 2000 ? m_rnd.between(2, 4) : m_rnd.between(1, 2))
                          : QStringLiteral("1");
    }
    in.Sq = kSizes[size];
    in.Pe = kSizes[m_rnd.between(std::max(0, size - 4), size)];
    in.Length = depth == 0 ? m_rnd.stepText(3, 80, 1)
                           : m_rnd.chance(10) ? m_rnd.stepText(200, 600, 1) : m_rnd.stepText(5, 180, 1);
    const int row = a.FaultCurrentBlock.FaultCableCount;
    if (!check(bool(fault::AddFaultCableRow(a, in, m_delta20, m_delta250)),
               QStringLiteral("cable %1-%2 refused").arg(from, to)))
        return -1;
    return row;
}

// The 16 values the cable picker hands a bus: columns 1..16 of cable row `row`.
fault::BusListRow FaultProjectMaker::cableForBus(int row)
{
    m_app->ReadFaultDataRow(fault::CableSheet, row);
    fault::BusListRow r;
    for (std::size_t c = 0; c < r.size(); ++c)
        r[c] = m_app->FaultCurrentBlock.FaultCableRow[c + 1];
    return r;
}

// Per transformer a small radial network: feeders from the transformer, branches below them,
// every panel a bus whose list is its road of cables; the bus pages run on with a gap now and
// then and may start on a later page of the column.
bool FaultProjectMaker::storeCablesAndBuses()
{
    CSevrinApp& a = *m_app;
    fault::FillFaultList(a, fault::CableSheet);
    for (const PlannedTransformer& t : m_transformers) {
        const int count = m_rnd.chance(12) ? 0 : m_rnd.between(1, 5);
        int sheet = m_rnd.chance(15) ? m_rnd.between(fault::kBusCellsPerPage, fault::kBusPagesPerWorkbook - 10)
                                     : m_rnd.between(0, 2);
        const std::size_t firstBus = m_buses.size();
        for (int b = 0; b < count && sheet < fault::kBusPagesPerWorkbook; ++b) {
            int parent = -1;
            if (b > 0 && m_rnd.chance(55)) {
                parent = int(firstBus) + m_rnd.between(0, b - 1);
                if (m_buses[std::size_t(parent)].depth >= 2)
                    parent = -1;
            }
            PlannedBus bus;
            bus.transformer = t.index;
            bus.sheet = sheet;
            bus.name = QStringLiteral("%1-%2%3")
                           .arg(m_rnd.pick(kBusPrefixes))
                           .arg(t.index + 1)
                           .arg(QChar(u'A' + (m_busNumber++ % 26)));
            const QString from = parent < 0 ? QStringLiteral("TR-%1").arg(t.index + 1) : m_buses[std::size_t(parent)].name;
            if (parent >= 0) {
                bus.route = m_buses[std::size_t(parent)].route;
                bus.depth = m_buses[std::size_t(parent)].depth + 1;
            }
            const int row = addCable(from, bus.name, bus.depth, QuantityOr(t.kva, QuantitySign::Positive));
            if (row < 0)
                return false;
            bus.route.push_back(row);
            m_buses.push_back(bus);
            sheet += 1 + (m_rnd.chance(20) ? m_rnd.between(1, 3) : 0);
        }
    }
    // Cables of the list that no bus takes (final circuits).
    for (int n = m_rnd.between(0, 2); n > 0; --n)
        if (addCable(QStringLiteral("LP-%1").arg(n), QStringLiteral("L-%1").arg(n), 2, 0) < 0)
            return false;
    // A cable corrected with "수정" after it was added.
    const int cables = a.FaultCurrentBlock.FaultCableCount;
    if (cables > 0 && m_rnd.chance(20)) {
        const int s = m_rnd.between(0, cables - 1);
        fault::CableRowInputs in{QStringLiteral("PNL-X"), QStringLiteral("PNL-Y"), m_rnd.stepText(10, 120, 1),
                                 QStringLiteral("FCV"), m_rnd.pick(kSizes), QStringLiteral("4"),
                                 QStringLiteral("1"), QStringLiteral("16"), QStringLiteral("1")};
        if (!check(bool(fault::ChangeFaultCableRow(a, s, in, m_delta20, m_delta250)), QStringLiteral("cable change refused")))
            return false;
    }
    return true;
}

// The motors of the low-voltage transformers, as the motor page adds them.
bool FaultProjectMaker::storeMotors()
{
    CSevrinApp& a = *m_app;
    const LibTable& three = a.MotorLibBlock.MotorTable2;
    const LibTable& single = a.MotorLibBlock.MotorTable1;
    for (const PlannedTransformer& t : m_transformers) {
        const int sheet = fault::FirstMotorSheet + t.index;
        fault::FillFaultList(a, sheet);
        if (!t.lowVoltage || !m_rnd.chance(65))
            continue;
        QStringList panels;
        for (const PlannedBus& b : m_buses)
            if (b.transformer == t.index)
                panels << b.name;
        if (panels.isEmpty())
            panels << QStringLiteral("MCC-%1").arg(t.index + 1);
        const int count = m_rnd.between(1, 6);
        for (int n = 0; n < count; ++n) {
            fault::MotorRowInputs in;
            in.Panel = m_rnd.pick(panels);
            in.Equipment = QStringLiteral("M-%1%2").arg(t.index + 1).arg(n + 1, 2, 10, QLatin1Char('0'));
            // Mostly three-phase catalogue motors; now and then a small single-phase one, whose
            // output per pole gives no contribution.
            const bool small = single.Count > 0 && m_rnd.chance(8);
            const LibTable& table = small ? single : three;
            const int e = m_rnd.between(0, table.Count - 1);
            in.Kw = table.Cell(e, 1);
            in.Method = table.Cell(e, 7);
            const bool electronic = in.Method == QLatin1String("INV") || in.Method == QLatin1String("S.S");
            in.Lrc = m_rnd.chance(40) ? QStringLiteral("7.2")
                                      : electronic ? m_rnd.stepText(1.5, 4, 0.5) : m_rnd.stepText(5, 8, 0.1);
            in.Pole = m_rnd.pick(QStringList{"2", "4", "4", "4", "6", "8"});
            in.XR = m_rnd.chance(50) ? QStringLiteral("2.381") : m_rnd.stepText(2, 12, 0.5);
            if (!check(bool(fault::AddFaultMotorRow(a, t.index, in)),
                       QStringLiteral("motor %1 kW %2 refused").arg(in.Kw, in.Method)))
                return false;
        }
        // A motor corrected or removed afterwards.
        if (m_rnd.chance(20)) {
            fault::MotorRowInputs in{panels.first(), QStringLiteral("M-X"), three.Cell(three.Count - 1, 1), QString(),
                                     three.Cell(three.Count - 1, 7), QStringLiteral("6.5"), QStringLiteral("4"),
                                     QStringLiteral("5")};
            if (!check(bool(fault::ChangeFaultMotorRow(a, t.index, m_rnd.between(0, count - 1), in)),
                       QStringLiteral("motor change refused")))
                return false;
        } else if (count > 1 && m_rnd.chance(15)) {
            if (!check(fault::DeleteFaultListRow(a, sheet, m_rnd.between(0, count - 1)),
                       QStringLiteral("motor delete refused")))
                return false;
        }
    }
    return true;
}

bool FaultProjectMaker::addBus(const PlannedBus& bus)
{
    CSevrinApp& a = *m_app;
    fault::BusColumn& column = m_pages.Columns[std::size_t(bus.transformer)];
    const int page = bus.sheet / fault::kBusCellsPerPage;
    if (column.Page != page &&
        !check(fault::LoadBusLayout(a, column, bus.transformer, page), QStringLiteral("bus page %1 not shown").arg(page)))
        return false;
    fault::ShowUpstreamRows(column);
    fault::BusView& cell = column.Cells[std::size_t(bus.sheet % fault::kBusCellsPerPage)];
    if (!check(fault::SetBusName(a, cell, bus.name), QStringLiteral("bus %1 not named").arg(bus.name)))
        return false;
    for (int row : bus.route)
        if (!check(fault::AddBusCable(a, cell, cableForBus(row)), QStringLiteral("bus %1 took no cable").arg(bus.name)))
            return false;
    // A cable picked by mistake and deleted again.
    if (m_rnd.chance(10)) {
        if (!check(fault::AddBusCable(a, cell, cableForBus(m_rnd.between(0, a.FaultCurrentBlock.FaultCableCount - 1))),
                   QStringLiteral("bus %1 took no cable").arg(bus.name)) ||
            !check(fault::DeleteBusCable(a, cell, int(cell.Rows.size()) - 1),
                   QStringLiteral("bus %1 kept its cable").arg(bus.name)))
            return false;
    }
    return true;
}

// The column's buttons beside a cell, each confirmed: an empty page put before a bus (it and
// the buses below move one page down) or a bus's page removed (the buses below move up).
bool FaultProjectMaker::moveBusPages()
{
    if (m_buses.empty() || !m_rnd.chance(30))
        return true;
    const PlannedBus& bus = m_buses[std::size_t(m_rnd.between(0, int(m_buses.size()) - 1))];
    int lastSheet = 0;
    for (const PlannedBus& b : m_buses)
        if (b.transformer == bus.transformer)
            lastSheet = std::max(lastSheet, b.sheet);
    // An insertion is refused while the last page holds a bus.
    const bool insert = lastSheet < fault::kBusPagesPerWorkbook - 1 && m_rnd.chance(50);
    fault::BusColumn& column = m_pages.Columns[std::size_t(bus.transformer)];
    m_prompt->confirmAnswers.push_back(true);
    return check(insert ? fault::InsertBusCell(*m_app, column, bus.sheet) : fault::DeleteBusCell(*m_app, column, bus.sheet),
                 QStringLiteral("bus page %1 of TR-%2 not moved").arg(bus.sheet).arg(bus.transformer + 1));
}

bool FaultProjectMaker::make(const QString& dir, std::vector<CorpusProject>& out, QString& error)
{
    if (!openProject(dir, error)) {
        if (error.isEmpty())
            error = m_error;
        return false;
    }
    CSevrinApp& a = *m_app;
    // As the screen's pages: the inputs, a first "계산" for the factors and totals, the
    // transformers, a "계산" for their rows, motors and cables, the buses, a last "계산".
    bool ok = storeConditions() && addSourceRows(fault::LineSheet, false) &&
              addSourceRows(fault::IncomingCableSheet, true) &&
              check(fault::LoadFaultBusData(a, m_pages).ok(), QStringLiteral("bus pages not loaded")) &&
              calculate(QStringLiteral("of the source"));
    if (ok) {
        // Every workbook exists now: the many small stores that follow are saved once, as
        // they would stand one by one (a save per bus cable rewrites a 100-page workbook).
        CompanionBatch batch;
        ok = storeTransformers() && calculate(QStringLiteral("of the transformers")) && storeCablesAndBuses() &&
             storeMotors() && calculate(QStringLiteral("before the buses"));
        for (std::size_t b = 0; ok && b < m_buses.size(); ++b)
            ok = addBus(m_buses[b]);
        ok = ok && moveBusPages() && calculate(QStringLiteral("of the buses"));
        ok = check(batch.commit(ok), QStringLiteral("workbooks not saved")) && ok;
    }
    ok = ok && check(a.SaveFaultCurrentSection(m_project), QStringLiteral("fault section not stored"));
    if (!ok) {
        error = m_error;
        return false;
    }
    CorpusProject p;
    p.name = m_name;
    p.project = m_name + QStringLiteral("/P.pro");
    // A second run reads what the first one stored.
    p.commands = m_number % 5 == 3 ? QStringList{QStringLiteral("fault"), QStringLiteral("fault")}
                                   : QStringList{QStringLiteral("fault")};
    p.dumped = QStringList{QStringLiteral("_80.xlsx"),  QStringLiteral("_851.xlsx"), QStringLiteral("_852.xlsx"),
                           QStringLiteral("_853.xlsx"), QStringLiteral("_854.xlsx"), QStringLiteral("_855.xlsx")};
    out.push_back(p);
    return true;
}

}  // namespace

bool GenerateFaultCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    // The stores answer a refusal with a message box: recorded, and named in the error.
    RecordingPrompt* prompt = RecordingPrompt::Install();
    bool ok = true;
    for (int n = 0; ok && n < kProjects; ++n)
        ok = FaultProjectMaker(rnd, prompt, n).make(dir, out, error);
    // Back to the handler a process starts with.
    Prompt::SetHandler(nullptr);
    return ok;
}
