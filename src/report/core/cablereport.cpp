#include "report/core/cablereport.h"

#include "app/core/calcutil.h"
#include "app/core/companionrows.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableinputs.h"
#include "cable/core/cableschedule.h"
#include "cable/core/cablesizing.h"
#include "platform/xlsxbook.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

// Report column offset within a page and the cable-row column it copies (0..45; +0 is the
// row number, +44 and +45 the two halves of column 111).
constexpr std::array<int, 43> kSourceColumns = {
    2,  3,  4,  5,  6,  8,  9,  10, 13, 23, 24,  30,  32,  42,  45,  47,  50,  51,  54,  57,  59, 60,
    61, 67, 68, 69, 70, 71, 80, 85, 86, 90, 91, 96, 97, 102, 103, 105, 106, 107, 108, 109, 110};

const QString kLabel = QStringLiteral("케이블&차단기");

// ISMIN and ISMAX, the two fault currents of a row.
constexpr int kIsMinColumn = 51;
constexpr int kIsMaxColumn = 103;

// The figures a row is checked on against their limits, as the cable screen warns of them:
// the two voltage drops (the mark goes to the size the drop was computed at, the cell the page
// prints under the drop's caption) and the maximum fault current against the breaker's
// breaking capacity (the mark goes to the breaking capacity).
struct LimitCheck
{
    int alarm;  // the code CheckCableAlarms gives for the figure over its limit
    int limitColumn, valueColumn, markColumn;
    const char16_t* warning;  // %1 count, %2 the rows with their figures, %3 the mark
    int unknownAlarm = -1;    // the code for a limit that has no figure, marked alike
    // Said of the rows whose limit has no figure: no comparison was made, so none is claimed.
    // %2 names the rows with their figure.
    const char16_t* unknownWarning = nullptr;
};
constexpr LimitCheck kLimitChecks[] = {
    {8, 48, 49, 50, u"SVD% 계산값이 기준값을 초과하는 케이블 %1개 (No. %2), SVD% 칸에 %3 표시"},
    {1, 55, 56, 57, u"SMSVD% 계산값이 기준값을 초과하는 케이블 %1개 (No. %2), SMSVD% 칸에 %3 표시"},
    {4, 102, 103, 102,
     u"ISMAX가 차단기 차단용량(kA)을 초과하는 케이블 %1개 (No. %2), kA 칸에 %3 표시", 9,
     u"차단기 차단용량(kA)을 알 수 없어 ISMAX와 비교하지 못한 케이블 %1개 (No. %2), kA 칸에 %3 표시"},
};
// What follows the cell of a figure over its limit, as the panel-board sheet's "SVD Chk".
const QString kDropMark = QStringLiteral("Chk");
// Refused stored inputs and unknown design conditions named one by one among the warnings.
constexpr int kRefusedShown = 30;

// A fault current in kA as the report prints both of them, read by its column's rule as the
// sizing reads it: two decimals and the unit. None given (empty, "-") prints as it stands;
// a text the rule refuses ("nan" edited by hand, "10.00ka") prints "-", never as a figure.
QString FaultCurrentText(const QString& text, CableInput id)
{
    const InputValue v = ReadColumn(CableInputColumnOf(id), text);
    if (!v.given)
        return text;
    if (!v.number)
        return QStringLiteral("-");
    return FormatFixed(*v.number, 2) + QStringLiteral("kA");
}

// Up to twenty entries joined by commas, and how many more there are.
QString ShortList(const QStringList& items)
{
    constexpr int kShown = 20;
    if (items.size() <= kShown)
        return items.join(QStringLiteral(", "));
    return items.mid(0, kShown).join(QStringLiteral(", ")) +
           QStringLiteral(" 외 %1개").arg(items.size() - kShown);
}

void WritePageHeader(Sheet& sheet, int page, int pictureId, const QString& revision,
                     const ProjectScreenTexts& project)
{
    const int c = kCablePageColumns * page;
    PlaceLogo(sheet, c, kCableLogoColumns, pictureId);
    sheet.writeStr(0, c + 41, revision);
    sheet.writeStr(1, c + 2, project.projectName);
    sheet.writeStr(1, c + 41, project.date);
}

// The row's inputs that are quantities (kW, kVA, phases, wires, voltage, demand factor,
// length): one that is no positive number is printed as "-", as the sizing writes it, never
// as the text a hand-edited schedule holds ("nan", "-5").
constexpr int kQuantityInputColumns[] = {5, 6, 8, 9, 10, 23, 30};

}  // namespace

void WriteCableScheduleReport(Sheet& sheet, int pictureId, const QString& revision, ReportHost& host,
                              bool screenExists)
{
    if (!screenExists)
        return;
    host.SetOutputProgress(kLabel, 0);
    ProjectScreenTexts project;
    host.ReadProjectScreen(project);

    int pages = 0;
    int printed = 0;
    bool rowsLeftOut = false;
    QString gap;
    QStringList notComputed;
    // Per check: "<No.>: <figure> > <limit>" of every row over its limit, and "<No.>: <figure>"
    // of every row whose limit has no figure.
    std::array<QStringList, std::size(kLimitChecks)> overLimit;
    std::array<QStringList, std::size(kLimitChecks)> limitUnknown;
    std::vector<RefusedInput> refused;
    {
        const QString path = theApp.CompanionPath(CSevrinApp::CableWorkbook);
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        const Sheet* cables = wb.ok() ? wb.sheet(0) : nullptr;
        if (cables) {
            // An empty schedule still prints its one page with the header.
            WritePageHeader(sheet, pages++, pictureId, revision, project);
            // A row whose inputs the engine refuses prints what they give ("-", "Check"),
            // never an earlier run's figures.
            const CableConditions cond = CableConditionsFromApp(theApp);
            AppCableLookup lookup(theApp);
            CableRow row;
            // The rows the cable screen lists: up to the first without a number. A row the
            // calculation has not reached yet is printed too, and named below.
            const int listed = companion::ListedRows(*cables, companion::kCableList);
            printed = listed;
            for (int r = 0; r < listed; ++r) {
                companion::ReadListRow(*cables, companion::kCableList, r, row);
                // A page is started only for a row that is there: no page of a header alone.
                if (r > 0 && r % kCableRowsPerPage == 0)
                    WritePageHeader(sheet, pages++, pictureId, revision, project);
                if (!IsComputedCableRow(row))
                    notComputed << QString::number(r + 1);
                const std::vector<RefusedInput> inputs =
                    CableRowRefusedInputs(path, cables->name(), r, row);
                refused.insert(refused.end(), inputs.begin(), inputs.end());
                row = CableRowShown(row, cond, lookup);
                // A figure over its limit, as the cable screen warns of it: its cell is marked
                // and the row is named below with its figures.
                const std::vector<int> alarms = CheckCableAlarms(row);
                std::array<bool, std::size(kLimitChecks)> over{};
                for (size_t d = 0; d < std::size(kLimitChecks); ++d) {
                    const LimitCheck& check = kLimitChecks[d];
                    const auto raised = [&alarms](int code) {
                        return code >= 0 && std::find(alarms.begin(), alarms.end(), code) != alarms.end();
                    };
                    over[d] = raised(check.alarm) || raised(check.unknownAlarm);
                    if (raised(check.alarm))
                        overLimit[d] << QStringLiteral("%1: %2 > %3")
                                            .arg(r + 1)
                                            .arg(row[size_t(check.valueColumn)], row[size_t(check.limitColumn)]);
                    else if (raised(check.unknownAlarm))
                        limitUnknown[d] << QStringLiteral("%1: %2").arg(r + 1).arg(row[size_t(check.valueColumn)]);
                }
                const int c = kCablePageColumns * (r / kCableRowsPerPage);
                const int sheetRow = r % kCableRowsPerPage + 6;
                sheet.writeStr(sheetRow, c, QString::number(r + 1));
                for (int k = 0; k < int(kSourceColumns.size()); ++k) {
                    const int source = kSourceColumns[size_t(k)];
                    QString text = row[size_t(source)];
                    if (source == kIsMinColumn || source == kIsMaxColumn)
                        text = FaultCurrentText(text, source == kIsMinColumn ? CableInput::IsMin
                                                                             : CableInput::IsMax);
                    if (std::find(std::begin(kQuantityInputColumns), std::end(kQuantityInputColumns),
                                  source) != std::end(kQuantityInputColumns))
                        text = QuantityText(text, QuantitySign::Positive);
                    for (size_t d = 0; d < std::size(kLimitChecks); ++d)
                        if (over[d] && source == kLimitChecks[d].markColumn)
                            text = text.isEmpty() ? kDropMark : text + QLatin1Char(' ') + kDropMark;
                    sheet.writeStr(sheetRow, c + 1 + k, text);
                }
                const QString& conduit = row[111];
                const qsizetype bar = conduit.indexOf(QLatin1Char('|'));
                sheet.writeStr(sheetRow, c + 44, bar < 0 ? QString() : conduit.left(bar));
                sheet.writeStr(sheetRow, c + 45, bar < 0 ? conduit : conduit.mid(bar + 1));
            }
            rowsLeftOut = companion::ListBeyondLimit(*cables, companion::kCableList);
            // Rows below a row without a number are in no page, as in no list: said.
            gap = companion::ListGapMessage(theApp.CompanionPath(CSevrinApp::CableWorkbook),
                                            *cables, companion::kCableList);
        }
    }

    // Pages beyond the template's blocks carry none of its frames or formats; rows beyond the
    // report's limit are not printed; rows without results print with empty cells. None of it
    // passes without a word.
    if (pages > kCableTemplatePages)
        host.ReportWarning(QStringLiteral("%1: %2쪽부터 서식 없이 출력").arg(kLabel).arg(kCableTemplatePages + 1));
    if (rowsLeftOut)
        host.ReportWarning(
            QStringLiteral("%1: %2개를 넘는 케이블은 출력하지 않음").arg(kLabel).arg(kCableReportMaxRows));
    if (!gap.isEmpty())
        host.ReportWarning(QStringLiteral("%1: %2").arg(kLabel, gap.replace(QLatin1Char('\n'), QLatin1Char(' '))));
    // What the printed rows rest on and nothing can read, as the cable screen says it: the
    // project's design conditions, then each row's refused stored inputs.
    if (printed > 0) {
        for (const QString& message : UnknownCableConditionMessages(theApp))
            host.ReportWarning(kLabel + QStringLiteral(": ") + message);
    }
    const int refusedCount = int(refused.size());
    for (int i = 0; i < std::min(refusedCount, kRefusedShown); ++i)
        host.ReportWarning(kLabel + QStringLiteral(": ") + RefusedInputMessage(refused[size_t(i)]));
    if (refusedCount > kRefusedShown)
        host.ReportWarning(QStringLiteral("%1: 읽을 수 없는 저장된 값 %2개 더 (\"-\"로 출력)")
                               .arg(kLabel)
                               .arg(refusedCount - kRefusedShown));
    const auto warnRows = [&host](const char16_t* warning, const QStringList& rows) {
        if (!rows.isEmpty())
            host.ReportWarning(kLabel + QStringLiteral(": ") +
                               QString::fromUtf16(warning).arg(rows.size()).arg(ShortList(rows), kDropMark));
    };
    for (size_t d = 0; d < std::size(kLimitChecks); ++d) {
        warnRows(kLimitChecks[d].warning, overLimit[d]);
        warnRows(kLimitChecks[d].unknownWarning, limitUnknown[d]);
    }
    if (!notComputed.isEmpty())
        host.ReportWarning(QStringLiteral("%1: 계산되지 않은 케이블 %2개 (No. %3) - 계산 후 다시 출력하십시오")
                               .arg(kLabel)
                               .arg(notComputed.size())
                               .arg(ShortList(notComputed)));

    const int first = kCablePageColumns * pages;
    const int last = kCablePageColumns * kCableTemplatePages;
    if (first <= last)
        sheet.removeCol(first, last);
}

void CableScheduleReportWriter::WriteSheet(const ReportSheetJob& job)
{
    if (!job.sheet || !job.host)
        return;
    WriteCableScheduleReport(*job.sheet, job.pictureId, job.revision, *job.host,
                             theApp.ScreenView(Screen::Cable) != nullptr);
}
