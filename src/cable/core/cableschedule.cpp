#include "cable/core/cableschedule.h"
#include "app/core/quantity.h"

#include "app/core/calcutil.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/cableinputs.h"
#include "cable/core/cablesizing.h"
#include "fault/core/busfault.h"
#include "loads/core/largestmotor.h"
#include "platform/xlsxbook.h"

#include <algorithm>
#include <cmath>

namespace {

// The character at `i` of a supply type such as "3P4W"; empty where the text is shorter.
QString CharAt(const QString& text, int i)
{
    return i < text.size() ? text.mid(i, 1) : QString();
}

void SetRoute(CableRow& row, int number, const QString& from, const QString& to)
{
    row[0] = QString::number(number);
    row[2] = from;
    row[3] = to;
    row[1] = CableRouteLabel(from, to);
}

// Phases and wires from a supply type: its first and third characters.
void SetSupply(CableRow& row, const QString& supply)
{
    row[8] = CharAt(supply, 0);
    row[9] = CharAt(supply, 2);
}

}  // namespace

std::vector<RefusedInput> CableRowRefusedInputs(const QString& workbookPath,
                                                const QString& sheetName, int listRow,
                                                const CableRow& row, bool computing)
{
    std::vector<RefusedInput> inputs;
    // A row the calculation has not reached (a placeholder, a row still being filled in) has
    // no figures resting on what it leaves empty: only what it holds and nothing can read is
    // said. A computed row, or one computed now that holds any input (a row of a route alone
    // is a placeholder), is said for every input its figures lack.
    const auto holdsInput = [&row] {
        for (const ColumnRule& c : CableInputColumns())
            if (!IsOpenEntry(row[std::size_t(c.column)]))
                return true;
        return false;
    };
    const bool computed = IsComputedCableRow(row) || (computing && holdsInput());
    for (int column : CableRowUnknownInputs(row)) {
        if (!computed && IsOpenEntry(row[std::size_t(column)]))
            continue;
        inputs.push_back({workbookPath, sheetName, companion::kCableList.sheetRow(listRow), column,
                          CableInputCaption(column), row[std::size_t(column)]});
    }
    return inputs;
}

QString CableRowsLeftOut(CSevrinApp& app, int listed)
{
    return companion::ListLeftOutMessage(app.CompanionPath(CSevrinApp::CableWorkbook), 0,
                                         companion::kCableList, listed);
}

CableRow MakeBoardCableRow(const std::array<QString, 13>& board, int number)
{
    CableRow row;
    SetRoute(row, number, board[3], board[0]);
    row[4] = QStringLiteral("L3P");
    // The board keeps its connected load in VA; the schedule wants kVA. A load that is not a
    // number (or beyond any real load) comes across as "-", never as "nan" or 309 digits.
    double va = 0.0;
    row[6] = ReadValue(board[7], &va) ? FormatFixed(va / 1000.0, 2) : QStringLiteral("-");
    row[7] = row[6];
    SetSupply(row, board[5]);
    row[10] = board[4];
    return row;
}

CableRow MakeMccPanelCableRow(const std::array<QString, 20>& panel, int number)
{
    CableRow row;
    SetRoute(row, number, panel[3], panel[0]);
    row[4] = QStringLiteral("L3P");
    row[6] = panel[7];  // kVA already, as the panel calculation wrote it
    row[7] = row[6];
    SetSupply(row, panel[5]);
    row[10] = panel[4];
    row[25] = panel[16];
    // The largest motor's start as the panel record holds it, in the one spelling of each
    // reading: none, unknown, or its figures as stored. A panel never computed gives none.
    const LargestMotorStart start = LargestMotorStartOfRecord(panel);
    LargestMotorStartTexts texts{panel[17], panel[18], panel[19]};
    if (start.kind == LargestMotorKind::Unknown)
        texts = UnknownMotorStartTexts();
    else if (start.kind == LargestMotorKind::None && start.given)
        texts = NoMotorStartTexts();
    row[26] = texts.kva;
    row[27] = texts.time;
    row[28] = texts.method;
    return row;
}

CableRow MakeMccLoadCableRow(const QString& panelName, const std::array<QString, 40>& load,
                             int number)
{
    CableRow row;
    SetRoute(row, number, panelName, load[1]);
    row[4] = load[2];
    row[5] = load[3];
    row[6] = load[4];
    row[7] = load[6];
    row[8] = QString(load[7]).remove(QLatin1Char('P'));
    row[9] = QString(load[8]).remove(QLatin1Char('W'));
    for (int c = 10; c <= 12; ++c)
        row[std::size_t(c)] = load[std::size_t(c - 1)];
    // Starting method to demand load; the design current (13) is left to the sizing.
    for (int c = 14; c <= 24; ++c)
        row[std::size_t(c)] = load[std::size_t(c - 1)];
    return row;
}

BusFaultIndex::BusFaultIndex(CSevrinApp& app) : m_app(app) {}

const std::vector<BusFaultIndex::Page>& BusFaultIndex::Pages(int tr)
{
    const std::size_t t = std::size_t(tr >= 0 && tr <= 3 ? tr : 4);
    if (m_read[t])
        return m_pages[t];
    m_read[t] = true;
    companion::WorkbookAccess wb(m_app.BusWorkbookPath(int(t)),
                                 companion::WorkbookAccess::Mode::Read);
    if (!wb.ok())
        return m_pages[t];
    const int count = wb.book().sheetCount();
    m_pages[t].reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Sheet* s = wb.sheet(i);
        // A bus page's name is the key of its first cable row; row 0 holds its results.
        const companion::ListShape& list = companion::kBusCableList;
        m_pages[t].push_back({companion::CellText(*s, list.sheetRow(0), list.keyCol),
                              companion::CellText(*s, 0, fault::ResIbMin),
                              companion::CellText(*s, 0, fault::ResIbMax)});
    }
    return m_pages[t];
}

BusFaultIndex::Hit BusFaultIndex::HitOf(const Page& page)
{
    Hit hit;
    hit.found = true;
    // An empty or unreadable value cell gives no value: the row keeps what it had. A fault
    // current is read strictly and is never negative.
    const auto take = [](const QString& text, bool& has, double& value) {
        double v = 0.0;
        if (ReadQuantity(text, QuantitySign::NonNegative, &v)) {
            has = true;
            value = v;
        }
    };
    take(page.minimum, hit.hasMinimum, hit.minimum);
    take(page.maximum, hit.hasMaximum, hit.maximum);
    return hit;
}

BusFaultIndex::Hit BusFaultIndex::FindEqual(int tr, const QString& name)
{
    if (name.isEmpty())
        return {};
    for (const Page& p : Pages(tr))
        if (p.bus == name)
            return HitOf(p);
    return {};
}

BusFaultIndex::Hit BusFaultIndex::FindContaining(int tr, const QString& name)
{
    if (name.isEmpty())
        return {};
    for (const Page& p : Pages(tr))
        if (p.bus != name && p.bus.contains(name, Qt::CaseSensitive))
            return HitOf(p);
    return {};
}
