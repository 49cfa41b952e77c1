#pragma once
// The cable schedule as a whole: its row limit, the rows that the load import makes from the
// panel-board and motor-control-centre records, and the bus index that the fault-current
// search looks feeders up in.
#include "app/core/refusedinput.h"
#include "cable/core/cablerow.h"

#include <QString>

#include <array>
#include <vector>

class CSevrinApp;

// Every reader and writer of the schedule stops at this many rows, so a row that was stored
// is always listed again after a reload.
inline constexpr int kCableRowLimit = companion::kCableList.limit;

// What the screen and the driver say of the stored rows the schedule's list of `listed` rows
// leaves out: those past its limit or below a row without a number; "" when none.
QString CableRowsLeftOut(CSevrinApp& app, int listed);

// The stored inputs of list row `listRow` that the engine cannot build a figure on
// (CableRowUnknownInputs), each named by the workbook, its sheet and cell and said by
// RefusedInputMessage. Of a row not yet computed, and shown so, only the inputs that hold a
// text nothing can read; an input it leaves empty is one not given yet. `computing`: the
// caller computes the row now (the driver computes every row), so every input its figures
// lack is said, an empty required cell as a text nothing can read; a row that holds no input
// at all (a route alone) stays a placeholder.
std::vector<RefusedInput> CableRowRefusedInputs(const QString& workbookPath,
                                                const QString& sheetName, int listRow,
                                                const CableRow& row, bool computing = false);

// Rows made by the import: the load data only, nothing computed, the separators empty.
// `number` is the row's running number (its position + 1).
CableRow MakeBoardCableRow(const std::array<QString, 13>& board, int number);
CableRow MakeMccPanelCableRow(const std::array<QString, 20>& panel, int number);
CableRow MakeMccLoadCableRow(const QString& panelName, const std::array<QString, 40>& load,
                             int number);

// The pages of the five bus workbooks, read once: the bus name of each page and its two
// result texts. Answers as FindBusFaultValues and FindBusFaultValuesContaining do, without
// opening a workbook per question.
class BusFaultIndex
{
public:
    explicit BusFaultIndex(CSevrinApp& app);

    // A found bus's currents; a value cell that is empty leaves its flag false.
    struct Hit
    {
        bool found = false;
        bool hasMinimum = false;
        bool hasMaximum = false;
        double minimum = 0;
        double maximum = 0;
    };
    // Transformer tr (0..4): the first page whose bus is named `name` exactly.
    Hit FindEqual(int tr, const QString& name);
    // The first page whose bus name contains `name` and differs from it. An empty name
    // matches nothing (it would otherwise match every named bus).
    Hit FindContaining(int tr, const QString& name);

private:
    struct Page
    {
        QString bus;
        QString minimum;
        QString maximum;
    };
    const std::vector<Page>& Pages(int tr);
    static Hit HitOf(const Page& page);

    CSevrinApp& m_app;
    std::array<std::vector<Page>, 5> m_pages;
    std::array<bool, 5> m_read{};
};
