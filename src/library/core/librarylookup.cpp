// Named-table lookups over the reference tables, and the few searches that go with them.
#include "app/core/calcutil.h"
#include "app/core/companionrows.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "library/core/libraryio.h"
#include "library/core/temperaturerows.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"

#include <QCoreApplication>
#include <QHash>

#include <cmath>

namespace {

// Two numbers read from table texts are the same figure (texts print at most a few decimals).
bool SameNumber(double a, double b)
{
    // The tolerance scales with b and is absolute below 1: for b = 400 the two may differ by up to
    // 4e-7, for b = 0.5 by 1e-9.
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

// A table as the lookups see it: its cells and the number of entries they hold.
struct Source
{
    const LibCells* cells;
    int count;
};
using SourceFn = Source (*)(const CSevrinApp&);

// How an entry's key is found for the floor match of VLookup.
enum class KeyKind : std::uint8_t {
    Prop,     // the key column is a property of the table
    Ordinal,  // entry i is keyed i + 1
    Bucket,   // "0.01", then each previous entry's property 0 plus 0.01
};

// How one table name is looked up: where its cells come from, how its entries are keyed and which
// property gives the answer.
struct VTable
{
    SourceFn source;
    KeyKind keyKind;
    // The property read as the key when keyKind is Prop; the other kinds ignore it.
    int keyProp;
    int valueOffset;  // value property = column + valueOffset ...
    int fixedValue;   // ... unless this is 0 or more
    int makerSheet;   // maker sheet of the breaker workbook to load first, or -1
};

// Both kinds of table are seen through their cells, each with its own entry count.
Source Of(const LibTable& t)
{
    return {&t, t.Count};
}

Source Of(const LibColumns& c)
{
    return {&c, c.count()};
}

// The table a name searches, as a block of theApp and a table of that block.
template <auto Block, auto Table>
Source From(const CSevrinApp& a)
{
    // Block and Table are member pointers: first the block of the app, then the table inside that
    // block.
    return Of((a.*Block).*Table);
}

constexpr auto kCable = &LibraryBlocks::CableLibBlock;
constexpr auto kBreaker = &LibraryBlocks::BreakerLibBlock;
constexpr auto kDimension = &LibraryBlocks::CableDimensionLibBlock;
constexpr auto kTransformer = &LibraryBlocks::TransformerLibBlock;
constexpr auto kGenerator = &LibraryBlocks::GeneratorLibBlock;

// Built on first use and kept for the rest of the run; each name maps to one VTable, and several
// names may share one table.
const QHash<QString, VTable>& VTables()
{
    static const QHash<QString, VTable> tables = [] {
        QHash<QString, VTable> h;
        // Every name in the list gets the same entry, keyed on property key, with the value at
        // column plus offset and no maker sheet.
        const auto prop = [&](std::initializer_list<const char*> names, SourceFn src, int key,
                              int offset) {
            for (const char* n : names)
                h.insert(QLatin1String(n), VTable{src, KeyKind::Prop, key, offset, -1, -1});
        };
        // The answer is property value, whatever column the caller passes.
        const auto fixed = [&](const char* name, SourceFn src, int key, int value) {
            h.insert(QLatin1String(name), VTable{src, KeyKind::Prop, key, 0, value, -1});
        };
        // Applied impedances sit after the read ones: column 2..5 -> properties 10..13.
        prop({"CBLIMP", "CABLEZ", "CBLRX"}, From<kCable, &CableLibBlockT::CBLIMP>, 0, 8);
        prop({"FR8IMP"}, From<kCable, &CableLibBlockT::FR8IMP>, 0, -1);
        prop({"HFIXIMP", "HFIX"}, From<kCable, &CableLibBlockT::HFIXIMP>, 0, -1);
        prop({"CABLE1A"}, From<kCable, &CableLibBlockT::CABLE1A>, 0, -1);
        prop({"CABLE1B"}, From<kCable, &CableLibBlockT::CABLE1B>, 0, -1);
        prop({"CABLE1D"}, From<kCable, &CableLibBlockT::CABLE1D>, 0, -1);
        prop({"CABLE1E"}, From<kCable, &CableLibBlockT::CABLE1E>, 0, -1);
        prop({"CABLE3A"}, From<kCable, &CableLibBlockT::CABLE3A>, 0, -1);
        prop({"CABLE3B"}, From<kCable, &CableLibBlockT::CABLE3B>, 0, -1);
        prop({"CABLE3D"}, From<kCable, &CableLibBlockT::CABLE3D>, 0, -1);
        prop({"CABLE3E"}, From<kCable, &CableLibBlockT::CABLE3E>, 0, -1);
        prop({"HFIXSQ"}, From<kCable, &CableLibBlockT::HFIXSQ>, 0, -1);
        // Keyed on property 1 with offset 0, so column c reads property c. The HFIX2A..HFIX3B rows
        // below each key on one property and read from the property before it: HFIX2A with column
        // 2 reads property 7.
        prop({"HFIXAC"}, From<kCable, &CableLibBlockT::HFIXSQ>, 1, 0);
        prop({"HFIX2A"}, From<kCable, &CableLibBlockT::HFIXSQ>, 6, 5);
        prop({"HFIX2B"}, From<kCable, &CableLibBlockT::HFIXSQ>, 8, 7);
        prop({"HFIX3A"}, From<kCable, &CableLibBlockT::HFIXSQ>, 10, 9);
        prop({"HFIX3B"}, From<kCable, &CableLibBlockT::HFIXSQ>, 12, 11);
        // Entry i is keyed i + 1, and offset -2 makes column 2 read property 0.
        h.insert(QStringLiteral("TRAYDF"),
                 VTable{From<kCable, &CableLibBlockT::TRAYDF>, KeyKind::Ordinal, 0, -2, -1, -1});
        prop({"MCB"}, From<kBreaker, &BreakerLibBlockT::MCBExt>, 0, -1);
        prop({"MCBAF"}, From<kBreaker, &BreakerLibBlockT::MCBExt>, 1, 0);
        prop({"RCBO"}, From<kBreaker, &BreakerLibBlockT::RCBOExt>, 0, -1);
        prop({"RCBOAF"}, From<kBreaker, &BreakerLibBlockT::RCBOExt>, 1, 0);
        prop({"MCCB2"}, From<kBreaker, &BreakerLibBlockT::MCCB2Ext>, 0, -1);
        prop({"MCCB2AF"}, From<kBreaker, &BreakerLibBlockT::MCCB2Ext>, 1, 0);
        prop({"MCCB3", "CB"}, From<kBreaker, &BreakerLibBlockT::MCCB3Ext>, 0, -1);
        prop({"MCCB3AF"}, From<kBreaker, &BreakerLibBlockT::MCCB3Ext>, 1, 0);
        prop({"CBR"}, From<kBreaker, &BreakerLibBlockT::CBRExt>, 0, -1);
        prop({"CBRAF"}, From<kBreaker, &BreakerLibBlockT::CBRExt>, 1, 0);
        prop({"CABLESQ"}, From<kCable, &CableLibBlockT::CABLESQ>, 0, -1);
        prop({"CABLEC"}, From<kCable, &CableLibBlockT::CABLEC>, 0, -1);
        const char* ratingNames[] = {"LSMAT", "LSSAT", "HGMAT", "USERAT"};
        const char* frameNames[] = {"LSMAF", "LSSAF", "HGMAF", "USERAF"};
        // Sheets 0..3 of the breaker workbook. The rating names share one table and the frame
        // names another, filled from the named maker's sheet before each lookup and keyed by
        // buckets.
        for (int sheet = 0; sheet < 4; ++sheet) {
            h.insert(QLatin1String(ratingNames[sheet]),
                     VTable{From<kBreaker, &BreakerLibBlockT::MakerRatingTable>, KeyKind::Bucket, 0, -2,
                            -1, sheet});
            h.insert(QLatin1String(frameNames[sheet]),
                     VTable{From<kBreaker, &BreakerLibBlockT::MakerFrameTable>, KeyKind::Bucket, 0, -2, -1,
                            sheet});
        }
        prop({"FCVSQ"}, From<kDimension, &CableDimensionLibBlockT::FCVSQ>, 0, -1);
        prop({"FR8SQ"}, From<kDimension, &CableDimensionLibBlockT::FR8SQ>, 0, -1);
        prop({"FGVSEC", "GVSQ"}, From<kDimension, &CableDimensionLibBlockT::FGVSEC>, 0, -1);
        prop({"GV"}, From<kDimension, &CableDimensionLibBlockT::GV>, 0, -1);
        prop({"FGVW"}, From<kDimension, &CableDimensionLibBlockT::FGVW>, 0, -1);
        // Conduits are keyed on their fourth column, the allowed cable area.
        prop({"ST"}, From<kDimension, &CableDimensionLibBlockT::ST>, 3, 2);
        prop({"CD"}, From<kDimension, &CableDimensionLibBlockT::CD>, 3, 2);
        prop({"FEP"}, From<kDimension, &CableDimensionLibBlockT::FEP>, 3, 2);
        prop({"TRAY"}, From<kDimension, &CableDimensionLibBlockT::TRAY>, 0, -1);
        prop({"TRAYW"}, From<kDimension, &CableDimensionLibBlockT::TRAY>, 1, 0);
        // TR and GEN always answer property 1; GEN_2 keys on property 2 and answers property 3.
        fixed("TR", From<kTransformer, &TransformerLibBlockT::TR>, 0, 1);
        prop({"TRIMP"}, From<kTransformer, &TransformerLibBlockT::TRIMP>, 0, -1);
        fixed("GEN", From<kGenerator, &GeneratorLibBlockT::GEN>, 0, 1);
        fixed("GEN_2", From<kGenerator, &GeneratorLibBlockT::GEN>, 2, 3);
        return h;
    }();
    return tables;
}

double EntryKey(const VTable& t, const Source& src, int entry)
{
    switch (t.keyKind) {
    case KeyKind::Prop:
        return ReadLeadingNumber(src.cells->Cell(entry, t.keyProp));
    case KeyKind::Ordinal:
        return entry + 1;
    case KeyKind::Bucket:
        // Entry 0 is keyed 0.01, and entry i is keyed entry i-1's property 0 plus 0.01. A previous
        // figure of "100" gives 100.01, so values from 100.01 up to the next key pick entry i.
        if (entry == 0)
            return 0.01;
        // Printed and read back, as stored bucket keys are, so both kinds round alike.
        return ReadLeadingNumber(FormatFixed(ReadLeadingNumber(src.cells->Cell(entry - 1, 0)) + 0.01, 2));
    }
    // Reached only for a kind outside the three listed.
    return 0.0;
}

}  // namespace

// Finds a table by name, picks the entry with the largest key not above value, and reads the
// column's property as a number. Gives NO_VALUE for an unknown name, an empty table, or an empty
// or "-" cell.
double CSevrinApp::VLookup(double value, const QString& table, int column)
{
    const auto& tables = VTables();
    const auto it = tables.constFind(table);
    if (it == tables.cend()) {
        Prompt::Message(
            QCoreApplication::translate("Library", "VLOOKUP %1 Table을 지원하지 않습니다.!!!").arg(table));
        return NO_VALUE;
    }
    const VTable& t = *it;
    // The maker tables hold one maker's sheet at a time, so that sheet is loaded before the source
    // is read.
    if (t.makerSheet >= 0)
        LoadBreakerWorkbook(false, t.makerSheet);

    const Source src = t.source(*this);
    // Never more entries than the cells can hold, whatever the count says.
    const int n = std::min(src.count, src.cells->capacity());
    if (n <= 0)
        return NO_VALUE;

    // Floor match: the entry with the largest key not above the value; the first entry below
    // every key (and for NO_VALUE), the last above every key. Keys are in ascending order.
    int chosen = IsNoValue(value) ? 0 : n - 1;
    // With keys 10, 20 and 30: value 25 stops at 30 and takes entry 1; value 20 takes entry 1
    // itself; value 5 stops at entry 0 and keeps it; value 40 never stops and keeps entry 2.
    for (int i = 0; i < n && !IsNoValue(value); ++i) {
        const double key = EntryKey(t, src, i);
        if (key >= value) {
            chosen = (key > value && i > 0) ? i - 1 : i;
            break;
        }
    }

    // Example: CBLIMP with column 2 reads property 10, while TR reads property 1 for any column.
    const int prop = t.fixedValue >= 0 ? t.fixedValue : column + t.valueOffset;
    const QString& text = src.cells->Cell(chosen, prop);  // empty outside the table
    if (text.isEmpty() || text == QLatin1String("-"))
        return NO_VALUE;
    return ReadLeadingNumber(text);
}

// Exact match against a fixed key list, where a key's position is the row cell it reads. UGDF with
// 1.5 reads cell 3, while 1.6 gives NO_VALUE, as does an unknown name after a message.
double CSevrinApp::HLookup(double value, const QString& table)
{
    static const double ugtdf[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    static const double ugdf[] = {0.5, 0.7, 1.0, 1.5, 2.0, 2.5, 3.0};
    static const double ugddf[] = {0.6, 0.8, 1.0, 1.2};

    const LibRow* row = nullptr;
    const double* keys = nullptr;
    int keyCount = 0;
    if (table == QLatin1String("TDF")) {
        row = &CableLibBlock.TDF;
        keys = kAirTemperatureKeys.data();
        keyCount = int(kAirTemperatureKeys.size());
    } else if (table == QLatin1String("UGTDF") || table == QLatin1String("UGTHD")) {
        row = &CableLibBlock.UGTDF;
        keys = ugtdf;
        keyCount = int(std::size(ugtdf));
    } else if (table == QLatin1String("UGDF")) {
        row = &CableLibBlock.UGDF;
        keys = ugdf;
        keyCount = int(std::size(ugdf));
    } else if (table == QLatin1String("UGDDF")) {
        row = &CableLibBlock.UGDDF;
        keys = ugddf;
        keyCount = int(std::size(ugddf));
    } else {
        Prompt::Message(
            QCoreApplication::translate("Library", "HLOOKUP %1 Table을 지원하지 않습니다.!!!").arg(table));
        return NO_VALUE;
    }
    // Keys are compared with SameNumber, so 30 and 30.0000000001 match.
    for (int i = 0; i < keyCount; ++i) {
        if (SameNumber(value, keys[i]))
            return ReadLeadingNumber(row->Cell(i));
    }
    return NO_VALUE;
}

// Gives the text of a maker's rating entry at a time column. Gives fallback for an unknown maker,
// a time other than 4, 6, 10, 15 or 20, or a rating that no entry holds.
QString CSevrinApp::GetBreakerDelta(const QString& maker, int rating, int time,
                                    const QString& fallback)
{
    int sheet = -1;
    if (maker == QLatin1String("LSM"))
        sheet = 0;
    else if (maker == QLatin1String("LSS"))
        sheet = 1;
    else if (maker == QLatin1String("HG"))
        sheet = 2;
    else if (maker == QLatin1String("USERT"))
        sheet = 3;
    if (sheet < 0)
        return fallback;

    // Fills MakerRatingTable with this maker's sheet before it is searched.
    LoadBreakerWorkbook(false, sheet);

    int prop = 0;
    switch (time) {
    case 4: prop = 1; break;
    case 6: prop = 2; break;
    case 10: prop = 3; break;
    case 15: prop = 4; break;
    case 20: prop = 5; break;
    default: return fallback;
    }

    const LibTable& t = BreakerLibBlock.MakerRatingTable;
    const int n = std::min(t.Count, t.capacity());
    for (int e = 0; e < n; ++e) {
        // The entry's rating is truncated, so a stored "100.5" matches rating 100; a cell that
        // reads as no finite number matches nothing.
        const double at = std::trunc(ReadLeadingNumber(t.Cell(e, 0)));
        if (std::isfinite(at) && SameNumber(at, rating))
            return t.Cell(e, prop);
    }
    return fallback;
}

namespace {

// The four dimension tables by name, or nullptr for any other name.
const LibTable* DimensionTable(const CSevrinApp& a, QStringView name)
{
    const CableDimensionLibBlockT& b = a.CableDimensionLibBlock;
    if (name == u"FCVOD")
        return &b.FCVOD;
    if (name == u"FR8OD")
        return &b.FR8OD;
    if (name == u"FCVW")
        return &b.FCVW;
    if (name == u"FR8W")
        return &b.FR8W;
    return nullptr;
}

}  // namespace

// Core indexes 0..3 read properties 1..4, and property 0 holds the size. An entry of Count or
// more, such as the Count that FindCableDimensionIndex gives for an unknown size, answers
// NO_VALUE.
double CSevrinApp::LookupCableDimension(const QString& table, int entry, int core)
{
    const LibTable* t = DimensionTable(*this, table);
    // The callers pass the size count or kNoDimensionIndex when a size or core count is not in
    // the table.
    if (!t || entry < 0 || entry >= t->Count || core < 0 || core > 3)
        return NO_VALUE;
    return ReadLeadingNumber(t->Cell(entry, core + 1));
}

// Maps a name made of a table name and a suffix to an index. "FCVODSQ" finds the entry whose size
// equals value, or Count when none does; "FCVODC" turns a core count into 0..3. Any other name, or
// a core count outside 0 < value < 5 such as 5, gives kNoDimensionIndex.
int CSevrinApp::FindCableDimensionIndex(double value, const QString& name)
{
    const QStringView n(name);
    if (n.endsWith(u"SQ")) {
        if (const LibTable* t = DimensionTable(*this, n.chopped(2))) {
            for (int e = 0; e < t->Count; ++e) {
                if (SameNumber(ReadLeadingNumber(t->Cell(e, 0)), value))
                    return e;
            }
            return t->Count;
        }
    } else if (n.endsWith(u"C")) {
        if (DimensionTable(*this, n.chopped(1))) {
            if (value > 0 && value < 5)
                return int(value - 1);  // truncated toward zero: 1..4 cores -> 0..3
            return kNoDimensionIndex;
        }
    }
    return kNoDimensionIndex;
}

// Takes the first entry whose properties 0 and 3 equal the two keys as texts and copies its
// properties 0..10. out is left unchanged when no entry matches.
bool CSevrinApp::FindCableColumn(const QString& key1, const QString& key2,
                                 std::array<QString, 11>& out)
{
    const LibTable& t = CableLibBlock.LineImpedanceTable;
    for (int e = 0; e < t.Count; ++e) {
        if (t.Cell(e, 0) == key1 && t.Cell(e, 3) == key2) {
            for (int p = 0; p < 11; ++p)
                out[std::size_t(p)] = t.Cell(e, p);
            return true;
        }
    }
    return false;
}

// Fills out with four texts of the stored cable schedule row whose field 3 equals key. All four
// are empty when nothing matches or the sheet is absent, and all "-" when the workbook cannot be
// read and a reason is given.
void CSevrinApp::FindCableScheduleRow(const QString& key, std::array<QString, 4>& out)
{
    // Cleared first, so every early return leaves no text from an earlier call.
    for (QString& s : out)
        s.clear();
    const QString path = CompanionPath(CableWorkbook);

    // Through the companion cache: a run asks once per board, and a schedule is parsed once
    // per change of its file (a damaged one tried once, not once per board).
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    if (!wb.ok()) {
        // A schedule that cannot be read may hold the board's breaker: unknown, not none.
        if (!companion::UnreadableMessage(path).isEmpty())
            out.fill(QStringLiteral("-"));
        return;
    }
    const Sheet* sheet = wb.sheet(0);
    if (!sheet)
        return;
    // The shared row buffer is overwritten row by row and keeps the last row read.
    std::array<QString, 112>& row = CableScheduleBlock.CableRow;
    for (int r = 0; r < companion::kCableList.limit; ++r) {
        // The rows the cable list shows; nothing past its end is a feeder.
        if (!companion::ReadListRow(*sheet, companion::kCableList, r, row))
            return;
        if (row[3] == key) {
            // A row whose inputs are refused gives no breaker of an earlier run.
            const CableRow shown = StoredCableRowShown(*this, row);
            out[0] = shown[91];
            out[1] = shown[96];
            out[2] = shown[97];
            out[3] = shown[102];
            return;
        }
    }
}
