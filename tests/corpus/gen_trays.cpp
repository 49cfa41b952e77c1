// Trays: projects whose tray workbook is filled the way the tray screen fills it. Each tray
// gets cable rows typed on the form (FCV or FR8, every size, 1 to 4 cores and lines) or taken
// from the cable schedule (the schedule's size, core and line texts, and the cable's PE), PE
// rows of every size and line count, and the four choices. Most trays are filled up to a
// random required width, many to just under or just over a tray-width step, some beyond the
// widest tray; some are empty or hold earth conductors only. Rows are modified, deleted and
// inserted, trays renamed, inserted and deleted, and the choices applied at the end, before
// the last rows (stored results left stale) or never.
#include "corpus.h"

#include "app/core/companionworkbook.h"

#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "cable/core/cablerow.h"
#include "cable/core/trayapp.h"
#include "cable/core/trayinputs.h"
#include "common/companionsuffixes.h"
#include "common/recordingprompt.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int kProjects = 40;

// The tray form's combo items.
const QStringList kSizes = {"1.5", "2.5", "4",   "6",   "10",  "16",  "25",  "35",
                            "50",  "70",  "95",  "120", "150", "185", "240", "300"};
const QStringList kCableTypes = {"FCV", "FR8"};
// The widths of the tray table: the next width starts 0.1 mm above each.
const std::vector<double> kTrayWidths = {150, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

const QStringList kPlaces = {"전기실", "기계실", "지하 1층 피트", "옥외", "발전기실", "E/V 홀",
                             "2F 복도", "Pump Room"};
const QStringList kPanels = {"MDB",  "MCC-1", "MCC-2", "LP-1A", "PP-2", "ATS-1",
                             "GEN",  "S/S",   "UPS",   "EPP-B1", "LP-3F", "PE-EV-A"};
const QStringList kPurposes = {"동력간선", "전등간선", "비상동력", "제어", "소방", "Feeder"};

QString Name3(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// What one cable row of the form holds before it is computed.
struct CableSpec
{
    QString type, sq, core, line;
};

// One project's application, pointed at its files and the shipped library, and the tray
// being filled with the rows as they stand in the workbook.
class TrayFiller
{
public:
    TrayFiller(CSevrinApp& app, CorpusRandom& rnd, QString& error)
        : m_app(app), m_rnd(rnd), m_lookup(app), m_error(error)
    {
    }

    bool addTray(const QString& name);
    bool fill(int tray, int combo);
    bool renameTray(int tray, const QStringList& names);
    bool deleteTray(int tray);
    int trayCount() const { return m_trayCount; }

private:
    // Row builders, as the form and the cable picker build them.
    TrayRow formCableRow(int number, const CableSpec& spec);
    TrayRow formPeRow(int number, const QString& sq, const QString& line);
    CableSpec randomFormSpec();

    // Stores, each as the screen's handler calls them; false with m_error set.
    bool appendCable(const TrayRow& row);
    bool appendPe(const TrayRow& row);
    bool importCable();
    bool applyChoices(const std::array<QString, 4>& choices);
    bool failed(const QString& what);

    // The required width the rows give with margin `margin`.
    double required(double margin) const;
    // A form cable whose width brings the required width just under (or to or just over)
    // `key`: the nearest on that side among every size, core and line count.
    bool closeToKey(double key, double margin, bool over);

    CSevrinApp& m_app;
    CorpusRandom& m_rnd;
    AppTrayLookup m_lookup;
    QString& m_error;
    int m_trayCount = 0;
    int m_tray = 0;
    std::vector<TrayRow> m_cables, m_pes;
};

bool TrayFiller::failed(const QString& what)
{
    m_error = QStringLiteral("cannot store %1 of tray %2 in %3")
                  .arg(what)
                  .arg(m_tray)
                  .arg(m_app.CompanionPath(CSevrinApp::TrayWorkbook));
    return false;
}

TrayRow TrayFiller::formCableRow(int number, const CableSpec& spec)
{
    TrayRow r{};
    r[0] = QString::number(number);
    r[1] = m_rnd.pick(kPurposes);
    r[2] = m_rnd.pick(kPanels);
    r[3] = m_rnd.pick(kPanels);
    r[4] = QStringLiteral("0.6/1kV");
    r[5] = spec.type;
    r[6] = spec.sq;
    r[7] = spec.core;
    r[8] = spec.line;
    CalcTrayCableRow(r, m_lookup);
    return r;
}

TrayRow TrayFiller::formPeRow(int number, const QString& sq, const QString& line)
{
    TrayRow r{};
    r[0] = QString::number(number);
    r[1] = QStringLiteral("PE");
    r[2] = QStringLiteral("-");
    r[3] = QStringLiteral("-");
    r[4] = QStringLiteral("0.6/1kV");
    r[5] = QStringLiteral("FGV");
    r[6] = sq;
    r[7] = QStringLiteral("1");
    r[8] = line;
    CalcTrayPeRow(r, m_lookup);
    return r;
}

CableSpec TrayFiller::randomFormSpec()
{
    CableSpec s;
    s.type = m_rnd.pick(kCableTypes);
    s.sq = m_rnd.pick(kSizes);
    s.core = QString::number(m_rnd.between(1, 4));
    // Parallel lines are the exception.
    s.line = QString::number(m_rnd.chance(70) ? 1 : m_rnd.between(2, 4));
    return s;
}

bool TrayFiller::appendCable(const TrayRow& row)
{
    m_app.CableTrayBlock.TrayCableRow = row;
    if (!m_app.WriteTrayCableRow(m_tray, int(m_cables.size()), false))
        return failed(QStringLiteral("cable row ") + row[0]);
    m_cables.push_back(row);
    return true;
}

bool TrayFiller::appendPe(const TrayRow& row)
{
    m_app.CableTrayBlock.TrayPeRow = row;
    if (!m_app.WriteTrayPeRow(m_tray, int(m_pes.size()), false))
        return failed(QStringLiteral("PE row ") + row[0]);
    m_pes.push_back(row);
    return true;
}

// A cable of the cable schedule as the picker hands it over: the schedule's size (one
// decimal unless a whole ten), cores and lines of the cable engine (single cores from 16 mm²
// on, one line per wire; star-delta doubles them) and the PE of its size; a cable row whose
// purpose is "-" and its PE row of one line.
bool TrayFiller::importCable()
{
    const double size = kSizes[m_rnd.between(0, int(kSizes.size()) - 1)].toDouble();
    const int wires = m_rnd.between(2, 4);
    const int parallel = m_rnd.chance(75) ? 1 : m_rnd.between(2, 3);
    const bool multiCore = size < 16;
    double cores = multiCore ? wires : 1;
    double lines = multiCore ? parallel : wires * parallel;
    if (m_rnd.chance(15))
        lines *= 2;  // star-delta
    const double pe = m_app.VLookup(size, QStringLiteral("GV"), 2);
    if (IsNoValue(pe)) {
        m_error = QStringLiteral("the library gives no PE size for %1 mm²").arg(size);
        return false;
    }
    const QString mm2 = QStringLiteral("㎟");
    TrayRow c{};
    c[0] = QString::number(m_cables.size() + 1);
    c[1] = QStringLiteral("-");
    c[2] = m_rnd.pick(kPanels);
    c[3] = m_rnd.pick(kPanels);
    c[4] = QStringLiteral("0.6/1kV");
    c[5] = m_rnd.pick(kCableTypes);
    c[6] = FormatSize10(size).remove(mm2);
    c[7] = FormatCableColumn(108, cores).remove(QLatin1Char('C'));
    c[8] = FormatCableColumn(109, lines).remove(QLatin1Char('L'));
    CalcTrayCableRow(c, m_lookup);
    if (!appendCable(c))
        return false;
    TrayRow p{};
    p[0] = QString::number(m_pes.size() + 1);
    p[1] = QStringLiteral("PE");
    p[2] = QStringLiteral("-");
    p[3] = QStringLiteral("-");
    p[4] = QStringLiteral("0.6/1kV");
    p[5] = QStringLiteral("FGV");
    p[6] = FormatSize10(pe).remove(mm2);
    p[7] = QStringLiteral("1");
    p[8] = QStringLiteral("1");
    CalcTrayPeRow(p, m_lookup);
    return appendPe(p);
}

double TrayFiller::required(double margin) const
{
    return margin * SumTrayRows(m_cables, m_pes).width;
}

bool TrayFiller::closeToKey(double key, double margin, bool over)
{
    const double sum = SumTrayRows(m_cables, m_pes).width;
    CableSpec best;
    double bestRequired = 0;
    bool found = false;
    for (const QString& type : kCableTypes)
        for (const QString& sq : kSizes)
            for (int core = 1; core <= 4; ++core) {
                TrayRow probe{};
                probe[5] = type;
                probe[6] = sq;
                probe[7] = QString::number(core);
                probe[8] = QStringLiteral("1");
                CalcTrayCableRow(probe, m_lookup);
                const double d = ColumnPlainText(TrayInputColumnOf(TrayInput::Width), probe[10]).toDouble();
                for (int line = 1; line <= 4; ++line) {
                    const double req = margin * (sum + d * line);
                    const bool side = over ? req >= key : req < key;
                    if (side && (!found || (over ? req < bestRequired : req > bestRequired))) {
                        best = {type, sq, QString::number(core), QString::number(line)};
                        bestRequired = req;
                        found = true;
                    }
                }
            }
    if (!found)
        return true;  // already past the key: the tray stays as it is
    return appendCable(formCableRow(int(m_cables.size()) + 1, best));
}

bool TrayFiller::applyChoices(const std::array<QString, 4>& choices)
{
    auto& block = m_app.CableTrayBlock;
    block.TrayResult = choices;
    // The screen computes from the stored rows, then stores the choices with the texts shown.
    const TrayRows rows = ReadTrayRows(m_app, m_tray);
    const TrayChoices chosen = TrayChoicesFromIndexes(choices);
    block.TrayResultRow = MakeTraySpecText(chosen, CalcTray(rows.cables, rows.pes, chosen, m_lookup));
    if (!m_app.WriteTrayResults(m_tray))
        return failed(QStringLiteral("the choices"));
    return true;
}

bool TrayFiller::addTray(const QString& name)
{
    auto& record = m_app.CableTrayBlock.TrayRecord;
    record = {name, m_rnd.pick(kPlaces), m_rnd.pick(kPanels), m_rnd.pick(kPanels)};
    m_tray = m_trayCount;
    if (!m_app.AddTraySheets())
        return failed(QStringLiteral("the sheets of ") + name);
    ++m_trayCount;
    return true;
}

bool TrayFiller::renameTray(int tray, const QStringList& names)
{
    auto& record = m_app.CableTrayBlock.TrayRecord;
    m_tray = tray;
    if (!m_app.ReadTraySheet(tray))
        return failed(QStringLiteral("the name"));
    QStringList others = names;
    others.removeAt(tray);
    // The form's fields as the user retypes them: a new name or only a new route.
    if (m_rnd.chance(60)) {
        const QString renamed = record[0] + QStringLiteral("-R");
        if (CheckTrayName(renamed, others) == TrayNameCheck::Ok)
            record[0] = renamed;
    }
    record[1] = m_rnd.pick(kPlaces);
    record[3] = m_rnd.pick(kPanels);
    if (!m_app.UpdateTraySheets(tray))
        return failed(QStringLiteral("the new name ") + record[0]);
    return true;
}

bool TrayFiller::deleteTray(int tray)
{
    m_tray = tray;
    if (m_trayCount == 1) {
        // The last tray goes with its workbook.
        const QString path = m_app.CompanionPath(CSevrinApp::TrayWorkbook);
        if (QFile::exists(path) && !QFile::remove(path))
            return failed(QStringLiteral("the removal"));
    } else if (!m_app.DeleteTraySheets(tray)) {
        return failed(QStringLiteral("the removal"));
    }
    --m_trayCount;
    return true;
}

// Fills tray `tray` (just added) with rows and choices. `combo` chooses height, margin, type
// and cover, so that every combination comes round across the corpus.
bool TrayFiller::fill(int tray, int combo)
{
    m_tray = tray;
    m_cables.clear();
    m_pes.clear();
    const auto& heights = TrayHeightItems();
    const auto& margins = TrayMarginItems();
    const std::array<QString, 4> choices = {
        QString::number(combo % heights.size()),
        QString::number(combo / heights.size() % margins.size()),
        QString::number(combo / (heights.size() * margins.size()) % TrayTypeItems().size()),
        QString::number(combo / (heights.size() * margins.size() * TrayTypeItems().size()) %
                        TrayCoverItems().size())};
    // Applied at the end, before the last rows (its stored texts then stale), or never: a
    // tray never applied is computed with the first item of every choice.
    const int applyWhen = m_rnd.between(0, 99);
    const bool applyEnd = applyWhen < 70;
    const bool applyEarly = applyWhen >= 70 && applyWhen < 85;
    const double margin =
        applyEnd || applyEarly ? margins[choices[1].toInt()].toDouble() : margins[0].toDouble();

    const int plan = m_rnd.between(0, 99);
    if (plan < 3) {
        // An empty tray: the first width, no cable weight.
        return !applyEnd && !applyEarly ? true : applyChoices(choices);
    }
    if (plan < 6) {
        // Earth conductors only: no width, their weight.
        const int n = m_rnd.between(1, 4);
        for (int k = 0; k < n; ++k)
            if (!appendPe(formPeRow(k + 1, m_rnd.pick(kSizes), QString::number(m_rnd.between(1, 4)))))
                return false;
        return !applyEnd && !applyEarly ? true : applyChoices(choices);
    }
    // Up to a step of the tray table (just under, at or over it), or to a random width, past
    // the widest tray for some.
    const bool atStep = plan < 50;
    const double key = kTrayWidths[std::size_t(m_rnd.between(0, int(kTrayWidths.size()) - 2))] + 0.1;
    const bool over = m_rnd.chance(50);
    // A random width within one of the tray widths, or past the widest.
    const int step = std::min(m_rnd.between(0, int(kTrayWidths.size()) + 1), int(kTrayWidths.size()));
    const double low = step == 0 ? 10 : kTrayWidths[std::size_t(step - 1)];
    const double high = step < int(kTrayWidths.size()) ? kTrayWidths[std::size_t(step)] : 0;
    // Past the widest tray the cables alone fill most of it or more.
    const double target = atStep                            ? key - m_rnd.between(40, 140)
                          : step == int(kTrayWidths.size()) ? margin * m_rnd.between(950, 1350)
                                                            : m_rnd.between(int(low), int(high));
    const bool imports = m_rnd.chance(40);
    bool applied = false;
    while (required(margin) < target) {
        if (applyEarly && !applied && !m_cables.empty() && m_rnd.chance(30)) {
            if (!applyChoices(choices))
                return false;
            applied = true;
        }
        // Near a step only form cables, none that would pass it: the last one is chosen.
        if (imports && m_rnd.chance(40) && (!atStep || required(margin) + margin * 700 < key)) {
            if (!importCable())
                return false;
            continue;
        }
        // Near the width aimed at, a cable that does not pass it by much.
        const double room = (target - required(margin)) / margin + 20;
        TrayRow row = formCableRow(int(m_cables.size()) + 1, randomFormSpec());
        for (int tries = 0; tries < 30 && !atStep &&
                            ColumnPlainText(TrayInputColumnOf(TrayInput::Width), row[10]).toDouble() > room;
             ++tries)
            row = formCableRow(int(m_cables.size()) + 1, randomFormSpec());
        if (atStep) {
            std::vector<TrayRow> with = m_cables;
            with.push_back(row);
            if (margin * SumTrayRows(with, m_pes).width >= key - 5) {
                // Close to the step the last cable is chosen; far from it a smaller one.
                if (key - required(margin) < margin * 150)
                    break;
                continue;
            }
        }
        if (!appendCable(row))
            return false;
        if (m_rnd.chance(45) &&
            !appendPe(formPeRow(int(m_pes.size()) + 1, m_rnd.pick(kSizes),
                                QString::number(m_rnd.chance(80) ? 1 : m_rnd.between(2, 4)))))
            return false;
    }
    if (atStep && !closeToKey(key, margin, over))
        return false;

    if (!atStep && !m_cables.empty()) {
        // The list edited: a row retyped, a row deleted, a row inserted before another.
        auto& block = m_app.CableTrayBlock;
        if (m_rnd.chance(20)) {
            const int sel = m_rnd.between(0, int(m_cables.size()) - 1);
            block.TrayCableRow = formCableRow(sel + 1, randomFormSpec());
            if (!m_app.WriteTrayCableRow(tray, sel, false))
                return failed(QStringLiteral("the modified cable row"));
            m_cables[std::size_t(sel)] = block.TrayCableRow;
        }
        if (m_rnd.chance(15) && m_cables.size() > 1) {
            const int sel = m_rnd.between(0, int(m_cables.size()) - 1);
            if (!m_app.DeleteTrayCableRow(tray, sel))
                return failed(QStringLiteral("the deleted cable row"));
            m_cables.erase(m_cables.begin() + sel);
        }
        if (m_rnd.chance(10)) {
            const int sel = m_rnd.between(0, int(m_cables.size()) - 1);
            TrayRow r = formCableRow(sel + 1, randomFormSpec());
            const QString inserted = CSevrinApp::MakeInsertedItemName();
            r[1] = r[2] = r[3] = inserted;
            block.TrayCableRow = r;
            if (!m_app.WriteTrayCableRow(tray, sel, true))
                return failed(QStringLiteral("the inserted cable row"));
            m_cables.insert(m_cables.begin() + sel, r);
        }
        if (m_rnd.chance(15) && m_pes.size() > 1) {
            const int sel = m_rnd.between(0, int(m_pes.size()) - 1);
            if (!m_app.DeleteTrayPeRow(tray, sel))
                return failed(QStringLiteral("the deleted PE row"));
            m_pes.erase(m_pes.begin() + sel);
        }
    }
    if (applyEnd || (applyEarly && !applied))
        return applyChoices(choices);
    if (applyEarly && !appendCable(formCableRow(int(m_cables.size()) + 1, randomFormSpec())))
        return false;  // a cable added after the choices were applied
    return true;
}

// A tray name a user types, free among `names` (both sheets of every tray).
QString NewTrayName(CorpusRandom& rnd, const QStringList& names)
{
    for (;;) {
        QString name;
        switch (rnd.between(0, 7)) {
        case 0: name = QStringLiteral("TR-%1").arg(rnd.between(1, 20)); break;
        case 1: name = QStringLiteral("CT-%1%2").arg(rnd.between(101, 130)).arg(QChar(u'A' + rnd.between(0, 3))); break;
        case 2: name = QStringLiteral("LT-%1").arg(rnd.between(1, 9), 2, 10, QLatin1Char('0')); break;
        case 3: name = QStringLiteral("동력-%1").arg(rnd.between(1, 9)); break;
        case 4: name = QStringLiteral("E-TRAY %1").arg(rnd.between(1, 9)); break;
        case 5: name = QStringLiteral("tr-%1").arg(rnd.between(1, 20)); break;
        case 6: name = QStringLiteral("B1 트레이 (%1)").arg(rnd.between(1, 5)); break;
        default:
            // As long as a name may be: the PE sheet adds one character.
            name = QStringLiteral("MAIN-FEEDER-TRAY-ROUTE-NORTH-%1").arg(rnd.between(0, 9));
            break;
        }
        if (CheckTrayName(name, names) == TrayNameCheck::Ok)
            return name;
    }
}

bool GenerateProject(const QString& dir, int index, CorpusRandom& rnd, int& combo,
                     const RecordingPrompt& prompt, std::vector<CorpusProject>& out, QString& error)
{
    const QString name = QStringLiteral("trays-") + Name3(index);
    const QString project = NewCorpusProject(dir, name, error);
    if (project.isEmpty())
        return false;
    const QString library = dir + QStringLiteral("/root/LIB/lib_v3p4.xlsx");
    if (!QFileInfo::exists(library)) {
        error = QStringLiteral("no shipped library at ") + library;
        return false;
    }
    const auto app = std::make_unique<CSevrinApp>();
    app->ProjectPathTable.LibWorkbookPath = library;
    app->ProjectPathTable.CompanionSuffixTable = StandardCompanionSuffixes();
    try {
        app->LoadLibraryWorkbook();
    } catch (const Prompt::ProgramExit&) {
        error = QStringLiteral("the shipped library cannot be read: ") + library;
        return false;
    }
    app->ProjectPathTable.CurrentProjectPath = project;

    // One save per workbook for the whole project: every tray store rewrites its workbook. The
    // first project removes its workbook with its last tray, which a batch would not.
    std::optional<CompanionBatch> batch;
    if (index != 0)
        batch.emplace();
    TrayFiller filler(*app, rnd, error);
    QStringList names;
    const int trays = index == 0 ? 1 : rnd.between(1, 5);
    for (int t = 0; t < trays; ++t) {
        const QString trayName = NewTrayName(rnd, names);
        if (!filler.addTray(trayName) || !filler.fill(t, combo))
            return false;
        names << trayName;
        combo += 7;  // 7 is prime to the 48 combinations: each comes round
    }
    // The tray list edited: a tray renamed, a tray deleted, a tray added by "+" (it takes the
    // inserted-item name and stays empty). The first project loses its only tray and with it
    // the workbook.
    if (index == 0) {
        if (!filler.deleteTray(0))
            return false;
    } else {
        if (rnd.chance(25)) {
            const int t = rnd.between(0, filler.trayCount() - 1);
            if (!filler.renameTray(t, names))
                return false;
            app->ReadTraySheet(t);
            names[t] = app->CableTrayBlock.TrayRecord[0];
        }
        if (filler.trayCount() > 1 && rnd.chance(15)) {
            const int t = rnd.between(0, filler.trayCount() - 1);
            if (!filler.deleteTray(t))
                return false;
            names.removeAt(t);
        }
        const QString inserted = CSevrinApp::MakeInsertedItemName();
        if (rnd.chance(10) && CheckTrayName(inserted, names) == TrayNameCheck::Ok) {
            app->CableTrayBlock.TrayRecord.fill(inserted);
            if (!app->InsertTraySheets(filler.trayCount())) {
                error = QStringLiteral("cannot insert a tray in ") + project;
                return false;
            }
        }
    }
    if (batch && !batch->finish()) {
        error = QStringLiteral("cannot save the trays of ") + project;
        return false;
    }
    // Valid input: nothing was said on the way.
    if (!prompt.messages.isEmpty()) {
        error = name + QStringLiteral(": the program said: ") + prompt.messages.join(QLatin1String(" | "));
        return false;
    }
    out.push_back({name, name + QStringLiteral("/P.pro"), {QStringLiteral("trays")}, {}});
    return true;
}

}  // namespace

bool GenerateTraysCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    // The library load says a failure in a message box and ends the program: recorded and
    // turned into an exception instead.
    const RecordingPrompt* prompt = RecordingPrompt::Install();
    int combo = rnd.between(0, 47);
    for (int i = 0; i < kProjects; ++i)
        if (!GenerateProject(dir, i, rnd, combo, *prompt, out, error))
            return false;
    return true;
}
