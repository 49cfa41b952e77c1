#pragma once
// What each list kept in a companion workbook is: where its rows start on their sheet, the
// cell that keeps a row in the list, how many rows the list takes and how many columns a row
// has. The readers, the row-limit checks, what is said of rows left out, and every append,
// insert and delete of a list take it from here (companion::ListShape operations in
// companionworkbook.h and companionrows.h).

namespace companion {

struct ListShape
{
    int firstRow;  // sheet row of the list's row 0
    int keyCol;    // a row is listed while this cell holds text; the first without ends the list
    int limit;     // rows the list takes; rows stored past them stay in the file
    int width;     // columns of a row; what lies below the list's end is looked for in these
    // True for a list whose rows are kept by a key cell that exists, empty text included:
    // only a missing key cell ends it.
    bool emptyKeyListed = false;

    constexpr int sheetRow(int row) const { return firstRow + row; }
};

// "_10", one sheet per panel: the MCC loads, from sheet row 6, kept by the equipment number.
inline constexpr ListShape kMccLoadList{6, 1, 1000, 40};
// "_20", one sheet per board: the branch circuits, from sheet row 6, kept by the load name.
inline constexpr ListShape kCircuitList{6, 1, 1000, 60};
// "_30", sheets "TR-1".."TR-5": the transformer's loads, from sheet row 4, kept by their first
// cell (a load written with an empty name is still one).
inline constexpr ListShape kTransformerLoadList{4, 0, 1000, 7, true};
// "_40", sheet 0: the cable schedule, kept by the cable number.
inline constexpr ListShape kCableList{0, 0, 1000, 112};
// "_50", per tray a sheet of cables and one of protective-earth conductors, from sheet row 8
// (rows 0..7 hold the tray's header and results), kept by the number.
inline constexpr ListShape kTrayCableList{8, 0, 1000, 13};
inline constexpr ListShape kTrayPeList{8, 0, 1000, 13};
// "_60", sheet 0: the generator loads, kept by the first cell.
inline constexpr ListShape kGeneratorLoadList{0, 0, 1000, 14};

// "_80", each list on its own sheet from row 0, kept by the number: the distribution lines
// (sheet 0), the incoming cables (1), the motors of each transformer (3..7) and the feeder
// cables (8). Sheet 2 holds the transformer rows, addressed by index: no list.
inline constexpr int kFaultListRows = 1000;
inline constexpr ListShape kFaultLineList{0, 0, kFaultListRows, 16};
inline constexpr ListShape kFaultIncomingCableList{0, 0, kFaultListRows, 16};
inline constexpr ListShape kFaultMotorList{0, 0, kFaultListRows, 27};
inline constexpr ListShape kFaultCableList{0, 0, kFaultListRows, 17};
// The list of sheet `sheet` of "_80"; a shape of width 0 for a sheet that holds none.
constexpr ListShape FaultDataList(int sheet)
{
    switch (sheet) {
    case 0: return kFaultLineList;
    case 1: return kFaultIncomingCableList;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: return kFaultMotorList;
    case 8: return kFaultCableList;
    default: return {0, 0, 0, 0};
    }
}
// "_851".."_855", one sheet per bus page: row 0 holds the bus's results, its cables follow from
// row 1, each carrying the bus name in column 16.
inline constexpr ListShape kBusCableList{1, 16, kFaultListRows, 20};

}  // namespace companion
