#pragma once
// Cable-tray fill and weight: each cable row gets its outer diameter, occupied width and unit
// weight from the cable dimension tables (F-CV, FR-8; F-GV for the earth conductors), and a
// tray sums its rows, takes its width from the tray table for the required width (sum of cable
// widths times the margin) and gives its occupancy and its cable, tray, cover and total weight
// per metre. Plain functions: the tray screen, the recalculation driver and tests call them.
#include "app/core/listshape.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One tray row, cable or PE: No., 용도, FROM, TO, VOLT, TYPE, SQ, CORE, LINE, 외경, 점유폭,
// 단위중량, 비고.
inline constexpr int kTrayColumnCount = companion::kTrayCableList.width;
static_assert(companion::kTrayPeList.width == kTrayColumnCount);
using TrayRow = std::array<QString, kTrayColumnCount>;
// Rows read per sheet, as every reader of the tray workbook stops.
inline constexpr int kTrayRowLimit = companion::kTrayCableList.limit;
static_assert(companion::kTrayPeList.limit == kTrayRowLimit);
// Trays read from a workbook (two sheets each).
inline constexpr int kTrayListLimit = 1000;
// Tray sheet t keeps its rows from this sheet row on.
inline constexpr int kFirstTrayRow = companion::kTrayCableList.firstRow;
static_assert(companion::kTrayPeList.firstRow == kFirstTrayRow);

// The reference lookups the tray calculation needs. AppTrayLookup serves them from theApp;
// tests may supply their own tables.
class TrayLookup
{
public:
    virtual ~TrayLookup() = default;
    // Floor match on a named table ("FGVSEC", "FGVW", "TRAY", "TRAYW"); NO_VALUE if missing.
    virtual double VLookup(double value, const QString& table, int column) = 0;
    // Diameter or weight ("FCVOD", "FR8OD", "FCVW", "FR8W") at a size entry and core index.
    virtual double LookupCableDimension(const QString& table, int entry, int core) = 0;
    // Size entry ("...SQ") or core index ("...C") for LookupCableDimension.
    virtual int FindCableDimensionIndex(double value, const QString& name) = 0;
};

// Computes a cable row in place: columns 6..8 get their units ("㎟", "C", "L"), 9..11 the
// diameter, width and weight ("-" where the tables give nothing), 12 is emptied.
void CalcTrayCableRow(TrayRow& row, TrayLookup& lookup);
// The same for an earth-conductor (F-GV) row; its core count is not used.
void CalcTrayPeRow(TrayRow& row, TrayLookup& lookup);

// The four tray choices and the texts their combo boxes list.
struct TrayChoices
{
    QString height;  // "H100", "H150": recorded with the results only
    QString margin;  // "1.0" .. "1.5"
    QString type;    // "Ladder", "Dust"
    QString cover;   // "적용", "미적용"
};
const QStringList& TrayHeightItems();
const QStringList& TrayMarginItems();
const QStringList& TrayTypeItems();
const QStringList& TrayCoverItems();
// The stored selection index of a choice ("%d"): an empty text (a tray never applied) selects
// the first item; a text that is no whole number of an item of the list (a hand edit, a
// damaged file) selects none: -1.
int TrayChoiceIndex(const QString& stored, const QStringList& items);
// The choices that stored indexes (height, margin, type, cover) select; a choice whose index
// selects no item is the empty text, a choice nobody knows, and what rests on it is "-".
TrayChoices TrayChoicesFromIndexes(const std::array<QString, 4>& indexes);
// The captions of the four choices, as their combo boxes are labelled.
const std::array<QString, 4>& TrayChoiceCaptions();

struct TrayResult
{
    double widthSum = 0;     // ΣB of the cable rows
    double weightSum = 0;    // ΣG of cable and PE rows
    double width = 0;        // tray width W from the tray table (NO_VALUE when none)
    double occupancy = 0;    // ΣB / W x 100 (NO_VALUE when W gives no value or 0)
    double cableWeight = 0;
    double trayWeight = 0;
    double coverWeight = 0;  // NO_VALUE without a cover
    double totalWeight = 0;
    // Over 100 % fill: the tray needs another tray beside it (design warning 5).
    bool overfilled = false;
    // The eight result fields as the screen shows them.
    QString widthSumText, weightSumText, widthText, occupancyText;
    QString cableWeightText, trayWeightText, coverWeightText, totalWeightText;
};

// The width and weight sums of one tray's stored rows, for the tray screen and the report
// alike: cable rows add width and weight, PE rows weight only. A sum beyond any real tray is
// NO_VALUE, and so is a sum that a cell holding no number of at least 0 ("abc", "nan",
// "-20.00mm"), a row without a size (TrayRowUnsized) or a row whose type, core or line count
// its rule refuses would enter, and one that a row holding
// a cable (a type, size, core or line count) or a conductor (a size) enters with a width or
// weight that is empty or "-" (a size, type, core or line count the dimension tables do not
// hold): never the sum of a tray without it. An empty row, and a PE row without a size (no
// conductor), add nothing.
struct TraySums
{
    double width = 0;   // ΣB
    double weight = 0;  // ΣG
};
// True for a row whose SQ is "-" (with or without its unit): the cable schedule's mark of a
// cable that has no size, as the cable picker hands it over; and for a SQ that is given but no
// positive number ("nan㎟" edited by hand), which no dimension can be looked up for.
bool TrayRowUnsized(const TrayRow& row);
TraySums SumTrayRows(const std::vector<TrayRow>& cables, const std::vector<TrayRow>& pes);
// A sum as the screen shows it and the report prints it: two decimals, "-" for NO_VALUE.
QString TraySumText(double sum);

// A stored cell of a tray that the calculation cannot read: where it lies among the tray's
// sheets (0 the cable sheet, 1 the PE sheet), its 0-based sheet row and column, its caption
// and its text. Every figure and sum it enters is "-".
struct TrayRefusedCell
{
    int sheetOffset = 0;
    int sheetRow = 0;
    int col = 0;
    QString caption;
    QString text;
};
// The cells of one tray that leave a figure unknown, in sheet order: a stored choice index
// that selects no item (sheet 0, rows 3..6 of column 0); for a cable or PE row, a width or
// weight that is no number of at least 0; for a row that holds a cable or conductor, a type,
// core or line count its rule refuses (what the row adds rests on it); for a row that holds a cable or conductor whose
// width or weight is empty, blanks or "-": that cell where the tables (`lookup`) give the
// row's dimension, else the input they lack: the type ("FCV", "FR8" only), the core count
// (1 to 4), the line count, or else the size. A row without a size ("-") is said once, at
// its SQ. Each cell is named once.
std::vector<TrayRefusedCell> RefusedTrayCells(const std::array<QString, 4>& choices,
                                              const std::vector<TrayRow>& cables,
                                              const std::vector<TrayRow>& pes, TrayLookup& lookup);

// Sums the stored rows of one tray (SumTrayRows) and sizes it. A margin that is no positive
// number, a tray type other than "Ladder" and "Dust" and a cover other than "적용" and "미적용"
// (a choice nobody knows, the empty text) leave what rests on them "-": the width and all after
// it, the tray weight, the cover weight, and the total.
TrayResult CalcTray(const std::vector<TrayRow>& cables, const std::vector<TrayRow>& pes,
                    const TrayChoices& choices, TrayLookup& lookup);

// The ten result texts a tray stores and the report prints: height, margin, "W%.0f" of the
// width field ("W-" without a width), occupancy, cable, tray, cover and total weight, type,
// cover.
std::array<QString, 10> MakeTraySpecText(const TrayChoices& choices, const TrayResult& result);


// Whether a tray may take a name: both of its sheets (the name, and the name followed by "_")
// must be valid sheet names, and neither may equal, ignoring case, a sheet of the other trays
// (`others`: their names). A tray "A_" beside a tray "A" would need a second sheet "A_".
enum class TrayNameCheck { Ok, Invalid, Taken };
TrayNameCheck CheckTrayName(const QString& name, const QStringList& others);
