// Rows of the line, incoming-cable, cable and motor lists and their impedances.
#include "fault/core/faultrows.h"
#include "app/core/quantity.h"

#include "app/core/calcutil.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultinputs.h"
#include "fault/core/faultvalues.h"
#include "loads/core/mccinputs.h"
#include "loads/core/mccpanel.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"
#include "platform/paths.h"

#include <QCoreApplication>

#include <cmath>

namespace fault {

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("Fault", text);
}

// A value of a row: "-" when it is the no-value marker or not finite.
QString RowValue(double v, int decimals)
{
    return IsNoValue(v) ? QStringLiteral("-") : FormatFaultNumber(v, decimals);
}

// Maps a list sheet to the shared row buffer in FaultCurrentBlock and sets count to its width: 16
// for the line and incoming-cable lists, 17 for feeder cables, and 27 for any of the five motor
// sheets, which share one buffer. The transformer sheet and unknown sheets give null with count 0.
// Callers treat null as "not a list".
QString* RowBuffer(CSevrinApp& app, int sheet, int& count)
{
    auto& b = app.FaultCurrentBlock;
    switch (sheet) {
    case LineSheet: count = 16; return b.LineRow.data();
    case IncomingCableSheet: count = 16; return b.IncomingCableRow.data();
    case CableSheet: count = 17; return b.FaultCableRow.data();
    default:
        if (sheet >= FirstMotorSheet && sheet < FirstMotorSheet + 5) {
            count = 27;
            return b.FaultMotorRow.data();
        }
        count = 0;
        return nullptr;
    }
}

// Any sheet other than LineSheet gives the incoming-cable row, so callers must check
// IsUtilitySheet first.
std::array<QString, 16>& UtilityRow(CSevrinApp& app, int sheet)
{
    return sheet == LineSheet ? app.FaultCurrentBlock.LineRow
                              : app.FaultCurrentBlock.IncomingCableRow;
}

bool IsUtilitySheet(int sheet)
{
    return sheet == LineSheet || sheet == IncomingCableSheet;
}

bool IsMotorTransformer(int t)
{
    return t >= 0 && t < 5;
}

// Fills the shared row of a line or incoming-cable list at position index, numbering it index+1.
// From the library, the "key1|key2" spec selects an 11-field record: its fields fill columns 1 to
// 7 and 12 to 15, and columns 8 to 11 are computed from the per-km values and the distance. With
// direct entry, the four impedances go straight into 8 to 11 and the library columns are emptied.
// On failure it prompts and returns false, leaving column 0 already written.
bool BuildLineRow(CSevrinApp& app, int sheet, int index, const LineRowInputs& in)
{
    auto& row = UtilityRow(app, sheet);
    row[0] = QString::number(index + 1);
    if (in.LibraryInput) {
        std::array<QString, 11> p;
        // SplitPart on "A|B" gives key1 "A" and key2 "B". A spec with no "|" gives an empty key1
        // and the whole spec as key2.
        const QString key1 = SplitPart(in.Spec, QStringLiteral("|"), 0);
        const QString key2 = SplitPart(in.Spec, QStringLiteral("|"), 1);
        if (!app.FindCableColumn(key1, key2, p)) {
            Prompt::Message(Tr("관련 설정을 라이브러리에서 찾을 수 없습니다.!!!"));
            return false;
        }
        row[1] = p[0];
        row[2] = p[3];
        row[3] = p[6];
        row[4] = p[7];
        row[5] = p[8];
        row[6] = p[9];
        row[7] = in.Distance;
        row[12] = p[1];
        row[13] = p[10];
        row[14] = p[4];
        row[15] = p[10];
        CalcUtilityLineImpedance(row);
        return true;
    }
    // Every direct value must be non-empty. One empty entry rejects the row before any column
    // other than 0 is touched.
    for (const QString& v : in.Direct) {
        if (v.isEmpty()) {
            Prompt::Message(Tr("설정 값이 필요합니다.!!!"));
            return false;
        }
    }
    // The buffer is shared with earlier rows, so library columns are emptied to stop a previous
    // row's values from being stored with this one.
    for (int c = 1; c <= 7; ++c)
        row[std::size_t(c)].clear();
    for (int i = 0; i < 4; ++i)
        row[std::size_t(8 + i)] = in.Direct[std::size_t(i)];
    for (int c = 12; c <= 15; ++c)
        row[std::size_t(c)].clear();
    return true;
}

// An import whose rows the workbook did not take keeps none of them: the batch saves
// nothing and the list's count goes back to where the import started.
int AbandonImport(CompanionBatch& batch, int& count, int added)
{
    batch.discard();
    count -= added;
    // -1 is how the import functions report that nothing was kept.
    return -1;
}

}  // namespace

// ---- shared list operations ---------------------------------------------------------------

int& FaultListCount(CSevrinApp& app, int sheet)
{
    // Every sheet other than the three named, including the transformer sheet, maps to the motor
    // count. The motor sheets share one count, as they share one buffer.
    auto& b = app.FaultCurrentBlock;
    switch (sheet) {
    case LineSheet: return b.LineCount;
    case IncomingCableSheet: return b.IncomingCableCount;
    case CableSheet: return b.FaultCableCount;
    default: return b.FaultMotorCount;
    }
}

// Reloads a list from the workbook. It resets the count, then reads rows until ReadFaultDataRow
// fails or kMaxListRows is reached, and optionally copies each row into rows. Column 0 is
// renumbered by position, so a gap or stale number in the stored list is not kept. A sheet with no
// buffer returns 0, with the count and rows still cleared.
int FillFaultList(CSevrinApp& app, int sheet, std::vector<QStringList>* rows)
{
    int size = 0;
    QString* cells = RowBuffer(app, sheet, size);
    int& count = FaultListCount(app, sheet);
    count = 0;
    if (rows)
        rows->clear();
    if (!cells)
        return 0;
    for (int r = 0; r < kMaxListRows; ++r) {
        if (!app.ReadFaultDataRow(sheet, r))
            break;
        cells[0] = QString::number(count + 1);
        if (rows) {
            QStringList list;
            for (int c = 0; c < size; ++c)
                list << cells[c];
            rows->push_back(list);
        }
        ++count;
    }
    return count;
}

bool FaultListBeyondLimit(const CSevrinApp& app, int sheet)
{
    // The transformer sheet, and any index below LineSheet or above CableSheet, is never reported
    // as over the limit.
    if (sheet == TransformerSheet || sheet < LineSheet || sheet > CableSheet)
        return false;
    return companion::ListBeyondLimit(app.CompanionPath(CSevrinApp::FaultDataWorkbook), sheet,
                                      companion::FaultDataList(sheet));
}

// Returns empty when the sheet has no list shape (width 0), when the workbook file is missing, or
// when the sheet cannot be opened. Otherwise the message comes from ListGapMessage.
QString FaultListGap(const CSevrinApp& app, int sheet)
{
    const companion::ListShape list = companion::FaultDataList(sheet);
    const QString path = app.CompanionPath(CSevrinApp::FaultDataWorkbook);
    if (list.width == 0 || !FileExists(path))
        return QString();
    companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
    const Sheet* s = wb.sheet(sheet);
    return s ? companion::ListGapMessage(path, *s, list) : QString();
}

namespace {

// The list sheets of "_80", in the order their lists are said.
constexpr int kFaultListSheets[] = {LineSheet,           IncomingCableSheet,  FirstMotorSheet,
                                    FirstMotorSheet + 1, FirstMotorSheet + 2, FirstMotorSheet + 3,
                                    FirstMotorSheet + 4, CableSheet};

}  // namespace

// True as soon as any list sheet of "_80" holds more rows than its list takes.
bool FaultDataListsBeyondLimit(const CSevrinApp& app)
{
    for (int sheet : kFaultListSheets)
        if (FaultListBeyondLimit(app, sheet))
            return true;
    return false;
}

// Collects only non-empty gap messages, in the order of kFaultListSheets.
QStringList FaultDataListGaps(const CSevrinApp& app)
{
    QStringList gaps;
    for (int sheet : kFaultListSheets) {
        const QString gap = FaultListGap(app, sheet);
        if (!gap.isEmpty())
            gaps << gap;
    }
    return gaps;
}

// Bounds are checked against the loaded count. The count is lowered only after the workbook has
// removed the row, so a failed delete leaves the list as it was.
bool DeleteFaultListRow(CSevrinApp& app, int sheet, int s)
{
    int size = 0;
    if (!RowBuffer(app, sheet, size))
        return false;  // the transformer rows are emptied, never removed
    int& count = FaultListCount(app, sheet);
    if (s < 0 || s >= count)
        return false;
    if (!app.DeleteFaultDataRow(sheet, s))
        return false;
    --count;
    return true;
}

// ---- lines and incoming cables ------------------------------------------------------------

QString SplitPart(const QString& text, const QString& separator, int index)
{
    // Splits at the first separator only. Index 0 gives the part before it, and any other index
    // gives everything after it. For example, "a|b|c" gives "a" and "b|c". Without the separator,
    // index 0 gives an empty string and any other index gives the whole text.
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return index == 0 ? QString() : text;
    return index == 0 ? text.left(at) : text.mid(at + separator.size());
}

bool BuildUtilityLineRow(CSevrinApp& app, int index, const LineRowInputs& in)
{
    return BuildLineRow(app, LineSheet, index, in);
}

bool BuildIncomingCableRow(CSevrinApp& app, int index, const LineRowInputs& in)
{
    return BuildLineRow(app, IncomingCableSheet, index, in);
}

// Columns 8 to 11 are each a per-km value (columns 3 to 6) times the distance in column 7, written
// with four decimals. For example, a per-km value of 0.1 over a distance of 2 gives 0.2. A value
// the reader refuses shows as "-".
void CalcUtilityLineImpedance(std::array<QString, 16>& row)
{
    // A distance is positive and a per-km value never negative; otherwise no value.
    const double d = FaultCellValue(LineDistanceColumn(), row[7]);
    for (int i = 0; i < 4; ++i)
        row[std::size_t(8 + i)] = RowValue(FaultCellValue(LinePerKmColumn(i), row[std::size_t(3 + i)]) * d, 4);
}

// Returns false for a non-utility sheet, a full list or rejected inputs. It returns NotStored when
// the workbook write fails, in which case the count is not raised. The row is built at position
// count, so it is numbered count+1.
ListEdit AddUtilityRow(CSevrinApp& app, int sheet, const LineRowInputs& in)
{
    if (!IsUtilitySheet(sheet))
        return false;
    int& count = FaultListCount(app, sheet);
    if (!CheckListRoom(count) || !BuildLineRow(app, sheet, count, in))
        return false;
    if (!app.WriteFaultDataRow(sheet, count, false))
        return ListEdit::NotStored;
    ++count;
    return true;
}

// Rebuilds the row at s and overwrites it in place; the count is unchanged.
ListEdit ChangeUtilityRow(CSevrinApp& app, int sheet, int s, const LineRowInputs& in)
{
    if (!IsUtilitySheet(sheet) || s < 0 || s >= FaultListCount(app, sheet))
        return false;
    if (!BuildLineRow(app, sheet, s, in))
        return false;
    if (!app.WriteFaultDataRow(sheet, s, false))
        return ListEdit::NotStored;
    return true;
}

// ---- feeder cables ------------------------------------------------------------------------

void BuildFaultCableRow(CSevrinApp& app, const CableRowInputs& in, const QString& name,
                        double delta20, double delta250)
{
    // With a name given (an inserted row), the name stands for both ends. The row's name is
    // "P-from/to". With neither end named, the conductor names the run: HFIX with Sq "2.5" gives
    // "HFIX 2.5SQ", FCV or FR8 with "16" gives "FCV 16" or "FR8 16", and any other type leaves it
    // empty. Both ends then read "-".
    auto& row = app.FaultCurrentBlock.FaultCableRow;
    // Numbered as if appended; the change path overwrites this number afterwards.
    row[0] = QString::number(app.FaultCurrentBlock.FaultCableCount + 1);
    QString from = name.isEmpty() ? in.From : name;
    QString to = name.isEmpty() ? in.To : name;
    if (from.isEmpty() && to.isEmpty()) {
        // Nothing names the run: the conductor names it.
        if (in.Type == QLatin1String("HFIX"))
            row[1] = QStringLiteral("HFIX %1SQ").arg(in.Sq);
        else if (in.Type == QLatin1String("FCV") || in.Type == QLatin1String("FR8"))
            row[1] = QStringLiteral("%1 %2").arg(in.Type, in.Sq);
        else
            row[1].clear();
        from = QStringLiteral("-");
        to = QStringLiteral("-");
    } else {
        row[1] = QStringLiteral("P-%1/%2").arg(from, to);
    }
    row[2] = from;
    row[3] = to;
    row[4] = in.Length;
    row[5] = in.Type;
    row[6] = in.Sq;
    row[7] = in.Core;
    row[8] = in.Line;
    row[9] = in.Pe;
    row[10] = in.N;
    // Impedance columns are emptied so that a failed lookup cannot leave a previous row's figures
    // behind.
    for (int c = 11; c <= 16; ++c)
        row[std::size_t(c)].clear();
    // HFIX is matched exactly here, while the import matches it through IsStoredKey.
    if (in.Type == QLatin1String("HFIX"))
        CalcWireImpedance(app, row, delta20, delta250);
    else
        CalcCableImpedance(app, row, delta20, delta250);
}

namespace {

// A per-km table value, NaN where the table has none.
double TableValue(CSevrinApp& app, double key, const QString& table, int column)
{
    return app.VLookup(key, table, column);
}

}  // namespace

// Resistance (CBLRX column 4) and reactance (column 5) per km, times the length in km, divided by
// the parallel count. Column 11 is R90; columns 12 and 13 are R90 times delta20 and delta250;
// column 14 is X; columns 15 and 16 are the PE conductor's. The PE resistance is scaled straight
// by delta250. For example, 500 m with 0.2 per km and N of 2 gives 0.5 × 0.2 / 2 = 0.05.
void CalcCableImpedance(CSevrinApp& app, std::array<QString, 17>& row, double delta20,
                        double delta250)
{
    // Length, sizes and the parallel count are positive or they are no value.
    const auto cell = [&row](CableCell c) {
        const ColumnRule& rule = CableColumn(c);
        return FaultCellValue(rule, row[std::size_t(rule.column)]);
    };
    const double km = cell(CableCell::Length) / 1000.0;
    const double sq = cell(CableCell::Size);
    const double n = cell(CableCell::Parallel);
    const double pe = cell(CableCell::Pe);
    const QString table = QStringLiteral("CBLRX");
    // Per parallel conductor; with N = 0 there is no conductor and no value.
    const double r90 = km * TableValue(app, sq, table, 4) / n;
    const double x = km * TableValue(app, sq, table, 5) / n;
    const double rpe = km * TableValue(app, pe, table, 4) / n * delta250;
    const double xpe = km * TableValue(app, pe, table, 5) / n;
    row[11] = FormatFaultNumber(r90, 6);
    row[12] = FormatFaultNumber(r90 * delta20, 6);
    row[13] = FormatFaultNumber(r90 * delta250, 6);
    row[14] = FormatFaultNumber(x, 6);
    row[15] = FormatFaultNumber(rpe, 6);
    row[16] = FormatFaultNumber(xpe, 6);
}

// Uses HFIX table columns 2 and 3. There is no division by a parallel count; the line factor
// multiplies instead. For example, 20 m at 8 per km with two lines gives 8 × 20 / 1000 × 2 = 0.32.
// A wire has no PE figures, so columns 15 and 16 are "-".
void CalcWireImpedance(CSevrinApp& app, std::array<QString, 17>& row, double delta20,
                       double delta250)
{
    const double m = FaultCellValue(CableColumn(CableCell::Length), row[4]);
    const double sq = FaultCellValue(CableColumn(CableCell::Size), row[6]);
    // Two lines: out and back; left open, one line; a count nobody can read, no value.
    const InputValue lines = ReadColumn(CableColumn(CableCell::Lines), row[8]);
    // Only a count of exactly 2 doubles the run. A count of 3, or any other readable number,
    // counts as one line.
    const double k = lines.refused ? NO_VALUE : lines.number.value_or(1.0) == 2.0 ? 2.0 : 1.0;
    const QString table = QStringLiteral("HFIX");
    const double r90 = TableValue(app, sq, table, 2) * m / 1000.0 * k;
    const double x = TableValue(app, sq, table, 3) * m / 1000.0 * k;
    row[11] = FormatFaultNumber(r90, 6);
    row[12] = FormatFaultNumber(r90 * delta20, 6);
    row[13] = FormatFaultNumber(r90 * delta250, 6);
    row[14] = FormatFaultNumber(x, 6);
    row[15] = QStringLiteral("-");
    row[16] = QStringLiteral("-");
}

ListEdit AddFaultCableRow(CSevrinApp& app, const CableRowInputs& in, double delta20,
                          double delta250)
{
    int& count = app.FaultCurrentBlock.FaultCableCount;
    if (!CheckListRoom(count))
        return false;
    BuildFaultCableRow(app, in, QString(), delta20, delta250);
    if (!app.WriteFaultDataRow(CableSheet, count, false))
        return ListEdit::NotStored;
    ++count;
    return true;
}

ListEdit ChangeFaultCableRow(CSevrinApp& app, int s, const CableRowInputs& in, double delta20,
                             double delta250)
{
    if (s < 0 || s >= app.FaultCurrentBlock.FaultCableCount)
        return false;
    BuildFaultCableRow(app, in, QString(), delta20, delta250);
    // The number is set again after the build, because the build numbers the row by count+1.
    app.FaultCurrentBlock.FaultCableRow[0] = QString::number(s + 1);
    if (!app.WriteFaultDataRow(CableSheet, s, false))
        return ListEdit::NotStored;
    return true;
}

ListEdit InsertFaultCableRow(CSevrinApp& app, int s, const CableRowInputs& in, double delta20,
                             double delta250)
{
    int& count = app.FaultCurrentBlock.FaultCableCount;
    if (s < 0 || s >= count || !CheckListRoom(count))
        return false;
    // The inserted-item name becomes both ends, so the row reads "P-name/name". The write passes
    // true, as the motor insert does, where add and change pass false.
    BuildFaultCableRow(app, in, CSevrinApp::MakeInsertedItemName(), delta20, delta250);
    if (!app.WriteFaultDataRow(CableSheet, s, true))
        return ListEdit::NotStored;
    ++count;
    return true;
}

// Reads schedule rows until a read fails or kCableRowLimit is reached, taking only kinds "L3P" and
// "A". Every write runs inside one CompanionBatch: a failed write or a failed finish discards the
// batch, rolls the count back and returns -1. Otherwise it returns the number of rows added.
int ImportScheduleCables(CSevrinApp& app, double delta20, double delta250, QStringList* leftOut)
{
    int& count = app.FaultCurrentBlock.FaultCableCount;
    const auto& src = app.CableScheduleBlock.CableRow;
    auto& row = app.FaultCurrentBlock.FaultCableRow;
    CompanionBatch batch;
    int added = 0;
    int listed = 0;
    bool full = false;
    for (; listed < kCableRowLimit; ++listed) {
        if (!app.ReadCableRow(listed))
            break;
        const QString& kind = src[4];
        if (!IsStoredKey(kind, QLatin1String("L3P")) && !IsStoredKey(kind, QLatin1String("A")))
            continue;
        // A full list stops the import, and with full set no left-out message is added.
        if (!CheckListRoom(count)) {
            full = true;
            break;
        }
        // The row's figures as the cable list shows them: none of an earlier run built on an
        // input the engine cannot use.
        const CableRow shown = StoredCableRowShown(app, src);
        row[0] = QString::number(count + 1);
        row[1] = shown[1];
        row[2] = shown[2];
        row[3] = shown[3];
        // Unit suffixes are stripped so the figures read as numbers: "16㎟" becomes "16", "3C"
        // becomes "3", and "2L" becomes "2".
        row[4] = shown[30];
        row[5] = shown[105];
        row[6] = QString(shown[106]).remove(QStringLiteral("㎟"));
        row[7] = QString(shown[108]).remove(QLatin1Char('C'));
        row[8] = QString(shown[109]).remove(QLatin1Char('L'));
        row[9] = QString(shown[110]).remove(QStringLiteral("㎟"));
        // A schedule row without a parallel count has one conductor per phase.
        row[10] = IsOpenEntry(src[44]) ? QStringLiteral("1") : src[44];
        for (int c = 11; c <= 16; ++c)
            row[std::size_t(c)].clear();
        if (IsStoredKey(row[5], QLatin1String("HFIX")))
            CalcWireImpedance(app, row, delta20, delta250);
        else
            CalcCableImpedance(app, row, delta20, delta250);
        if (!app.WriteFaultDataRow(CableSheet, count, false))
            return AbandonImport(batch, count, added);
        ++count;
        ++added;
    }
    if (!batch.finish())
        return AbandonImport(batch, count, added);
    if (leftOut && !full) {
        // listed is how many schedule rows were read, which lets CableRowsLeftOut name the rows
        // that were skipped.
        const QString said = CableRowsLeftOut(app, listed);
        if (!said.isEmpty())
            *leftOut << said;
    }
    return added;
}

// ---- motors -------------------------------------------------------------------------------

bool ValidateFaultMotorInput(CSevrinApp& app, const QString& kw, const QString& method,
                             double& kv, double& eta, double& pf)
{
    // An empty kW prompts and returns without touching kv, eta or pf.
    if (kw.isEmpty()) {
        Prompt::Message(Tr("용량(kW) 값을 지정해 주세요!!!"));
        return false;
    }
    std::array<QString, 19> fields;
    const double kwValue = QuantityOr(kw, QuantitySign::Positive);
    // The kW must read as a positive finite number and have a library entry for the starting
    // method. Otherwise the prompt shows and all three outputs become NO_VALUE.
    if (!std::isfinite(kwValue) || !app.FindMotorData(kwValue, method, fields)) {
        Prompt::Message(Tr("전동기 라이브러리에서 해당 값을 찾을 수 없습니다."));
        kv = eta = pf = NO_VALUE;
        return false;
    }
    // Fields 3 to 5 of the library record become kV, efficiency and power factor, read with any
    // sign allowed.
    kv = QuantityOr(fields[3], QuantitySign::Any);
    eta = QuantityOr(fields[4], QuantitySign::Any);
    pf = QuantityOr(fields[5], QuantitySign::Any);
    return true;
}

void BuildFaultMotorRow(CSevrinApp& app, const MotorRowInputs& in, double kv, double eta,
                        double pf, const QString& name)
{
    auto& row = app.FaultCurrentBlock.FaultMotorRow;
    row[0] = QString::number(app.FaultCurrentBlock.FaultMotorCount + 1);
    // With a name given, column 1 gets a fresh inserted-item name and column 2 gets name. Without
    // one, the panel and equipment come from the inputs.
    row[1] = name.isEmpty() ? in.Panel : CSevrinApp::MakeInsertedItemName();
    row[2] = name.isEmpty() ? in.Equipment : name;
    row[3] = in.Kw;
    row[4] = in.Kva;
    row[5] = in.Method;
    row[6] = RowValue(kv, 2);
    row[7] = RowValue(eta, 2);
    row[8] = RowValue(pf, 2);
    // When both efficiency and power factor have values, kVA is replaced by kW divided by both.
    // For example, 100 kW at 0.9 and 0.85 gives 100 / 0.765 ≈ 130.72.
    if (row[7] != QLatin1String("-") && row[8] != QLatin1String("-"))
        row[4] = RowValue(FaultCellValue(MotorColumn(MotorCell::Kw), row[3]) / eta / pf, 2);
    row[9] = in.Lrc;
    row[10] = in.Pole;
    row[11] = in.XR;
    for (int c = 12; c <= 26; ++c)
        row[std::size_t(c)].clear();
    CalcMotorImpedance(row);
}

// zPct = 100 / LRC and zm = zPct/100 × U²/S × 1000. rm and xm split zm so that xm/rm equals X/R
// and rm² + xm² = zm². For example, LRC 6, U 0.38 and S 100 give zPct ≈ 16.667 and zm ≈ 0.2407. μ
// = 0.71 + 0.51e^(−0.3·LRC), which is about 0.794 for LRC 6. The contribution impedances are zm,
// rm and xm divided by μ and q.
void CalcMotorImpedance(std::array<QString, 27>& row)
{
    // Every figure of a motor is positive; one that is not makes the motor's figures "-".
    // A motor without voltage (empty or "-") has P, S and U of 0: no contribution.
    const auto cell = [&row](MotorCell c) {
        const ColumnRule& rule = MotorColumn(c);
        return FaultCellValue(rule, row[std::size_t(rule.column)]);
    };
    double p = 0.0, s = 0.0, u = 0.0;
    // With no voltage given, p, s and u stay 0. Then q is the log of 0, which is not finite, and
    // the motor is marked as contributing nothing.
    if (ReadColumn(MotorColumn(MotorCell::Voltage), row[6]).given) {
        p = cell(MotorCell::Kw);
        s = cell(MotorCell::Kva);
        u = cell(MotorCell::Voltage);
    }
    const double lrc = cell(MotorCell::Lrc);
    const double pole = cell(MotorCell::Pole);
    const double xr = cell(MotorCell::XR);

    const double zPct = 100.0 / lrc;
    const double zm = (zPct / 100.0) * (u * u / s) * 1000.0;
    const double rm = zm / std::sqrt(xr * xr + 1.0);
    const double xm = zm / std::sqrt(1.0 / (xr * xr) + 1.0);
    const double mu = 0.71 + 0.51 * std::exp(-0.3 * lrc);
    // q of IEC 60909 with the output in MW divided by the pole figure as entered.
    const double q = 0.79 + 0.12 * std::log(p / 1000.0 / pole);
    const double zq = zm / mu / q;
    const double rq = rm / mu / q;
    const double xq = xm / mu / q;

    const auto put = [&](int c, double v) { row[std::size_t(c)] = FormatFaultNumber(v, 6); };
    put(12, zPct);
    put(13, zm);
    put(14, 1.0 / zm);
    put(15, rm);
    put(16, 1.0 / rm);
    put(17, xm);
    put(18, 1.0 / xm);
    put(19, mu);
    put(20, q > 0.0 ? q : NO_VALUE);  // a factor of 0 or below is none: "-", as its contribution
    // A motor contributes only with a positive q and finite, positive impedances; anything else
    // (q <= 0 for small outputs per pole, a zero LRC, kVA, voltage or X/R) contributes nothing.
    const bool valid = std::isfinite(q) && q > 0.0 && std::isfinite(zq) && zq > 0.0 &&
                       std::isfinite(rq) && rq > 0.0 && std::isfinite(xq) && xq > 0.0;
    // Only columns 21 to 26 become "-"; columns 12 to 20 keep the figures written above.
    if (!valid) {
        for (int c = 21; c <= 26; ++c)
            row[std::size_t(c)] = QStringLiteral("-");
        return;
    }
    put(21, zq);
    put(22, 1.0 / zq);
    put(23, rq);
    put(24, 1.0 / rq);
    put(25, xq);
    put(26, 1.0 / xq);
}

ListEdit AddFaultMotorRow(CSevrinApp& app, int t, const MotorRowInputs& in)
{
    if (!IsMotorTransformer(t))
        return false;
    double kv = 0, eta = 0, pf = 0;
    // Validation comes before the room check, so a bad kW or a missing library entry is reported
    // even when the list is full.
    if (!ValidateFaultMotorInput(app, in.Kw, in.Method, kv, eta, pf))
        return false;
    int& count = app.FaultCurrentBlock.FaultMotorCount;
    if (!CheckListRoom(count))
        return false;
    BuildFaultMotorRow(app, in, kv, eta, pf, QString());
    if (!app.WriteFaultDataRow(FirstMotorSheet + t, count, false))
        return ListEdit::NotStored;
    ++count;
    return true;
}

ListEdit ChangeFaultMotorRow(CSevrinApp& app, int t, int s, const MotorRowInputs& in)
{
    if (!IsMotorTransformer(t))
        return false;
    double kv = 0, eta = 0, pf = 0;
    if (!ValidateFaultMotorInput(app, in.Kw, in.Method, kv, eta, pf))
        return false;
    // Validation, with its prompts, runs before the bounds check here.
    if (s < 0 || s >= app.FaultCurrentBlock.FaultMotorCount)
        return false;
    BuildFaultMotorRow(app, in, kv, eta, pf, QString());
    // Renumbered after the build, which numbers by the motor count.
    app.FaultCurrentBlock.FaultMotorRow[0] = QString::number(s + 1);
    if (!app.WriteFaultDataRow(FirstMotorSheet + t, s, false))
        return ListEdit::NotStored;
    return true;
}

ListEdit InsertFaultMotorRow(CSevrinApp& app, int t, int s, const MotorRowInputs& in)
{
    int& count = app.FaultCurrentBlock.FaultMotorCount;
    if (!IsMotorTransformer(t) || s < 0 || s >= count)
        return false;
    double kv = 0, eta = 0, pf = 0;
    // Here the bounds come first, then validation, then the room check.
    if (!ValidateFaultMotorInput(app, in.Kw, in.Method, kv, eta, pf) || !CheckListRoom(count))
        return false;
    BuildFaultMotorRow(app, in, kv, eta, pf, CSevrinApp::MakeInsertedItemName());
    if (!app.WriteFaultDataRow(FirstMotorSheet + t, s, true))
        return ListEdit::NotStored;
    ++count;
    return true;
}

// Reads up to 100 MCC panel sheets, stopping at the first that cannot be read. It takes panels
// whose record field 3 equals "TR-<t+1>" (t 0 gives "TR-1") and copies their loads of kind "M".
// Every column is emptied first, so LRC, pole, X/R and the impedance columns stay empty on
// imported rows. A failed write or batch finish rolls everything back and returns -1.
int ImportMccMotors(CSevrinApp& app, int t, QStringList* leftOut)
{
    if (!IsMotorTransformer(t))
        return 0;
    const QString name = QStringLiteral("TR-%1").arg(t + 1);
    auto& mcc = app.MotorControlCenterBlock;
    auto& row = app.FaultCurrentBlock.FaultMotorRow;
    int& count = app.FaultCurrentBlock.FaultMotorCount;
    CompanionBatch batch;
    int added = 0;
    bool full = false;
    QStringList gaps;
    // Once full is set, the outer loop also ends, so no panels after the full one are read.
    for (int n = 0; n < 100 && !full; ++n) {
        if (!app.ReadMccPanelSheet(n))
            break;
        if (mcc.MccPanelRecord[3] != name)
            continue;
        const QString panel = mcc.MccPanelRecord[0];
        const std::vector<MccLoadRow> loads = ReadMccLoadRows(app, n);
        for (const MccLoadRow& load : loads) {
            if (!IsStoredKey(load[MccCol::Kind], QLatin1String("M")))
                continue;
            if (!CheckListRoom(count)) {
                full = true;
                break;
            }
            row.fill(QString());
            row[0] = QString::number(count + 1);
            row[1] = panel;
            row[2] = load[MccCol::Number];
            row[3] = load[MccCol::Kw];
            row[4] = load[MccCol::Kva];
            row[5] = MccStartMethodOf(load[MccCol::StartMethod]);
            row[6] = load[MccCol::Voltage];
            row[7] = load[MccCol::Efficiency];
            row[8] = load[MccCol::PowerFactor];
            if (!app.WriteFaultDataRow(FirstMotorSheet + t, count, false))
                return AbandonImport(batch, count, added);
            ++count;
            ++added;
        }
        // A left-out message is gathered only for panels whose loads were all walked. The panel
        // where the list filled up gets none.
        if (!full)
            gaps << MccLoadRowsLeftOut(app, n, int(loads.size()));
    }
    if (!batch.finish())
        return AbandonImport(batch, count, added);
    if (leftOut) {
        // Panels with nothing left out give empty strings, which are dropped before the messages
        // are passed on.
        gaps.removeAll(QString());
        *leftOut << gaps;
    }
    return added;
}

}  // namespace fault
