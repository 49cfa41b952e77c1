/*
 * Recomputes the generator screen as its "계산" does and copies what it then shows into the report
 * sheet. RecalcGeneratorForReport runs store, compute and redisplay in one blocking call on the
 * screen's thread, then snapshots the result boxes, the load list and the refusal messages.
 * WriteGeneratorReport puts the boxes on the result page and up to five pages of loads from column
 * 10, one header per started page, and removes the unused template load pages. The writer skips
 * the sheet when the generator screen is missing.
 */
#include "report/gui/generatorreport.h"

#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorresultpage.h"
#include "platform/blockingcall.h"
#include "platform/xlsxbook.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString kLabel = QStringLiteral("발전기용량");

// Where a result box lands on the sheet (row, col) and the box identifier it copies.
struct ResultCell
{
    int row, col, id;
};

// Result-page cell and the box of the formula page it copies: outage (rows 21..27), fire
// (rows 30..36), the two GP again and the chosen generator.
constexpr ResultCell kResultCells[] = {
    {21, 8, 1523}, {22, 8, 1529}, {23, 8, 1530}, {24, 8, 1554}, {25, 8, 1531}, {26, 8, 1532},
    {27, 5, 1539}, {30, 8, 1534}, {31, 8, 1535}, {32, 8, 1536}, {33, 8, 1555}, {34, 8, 1533},
    {35, 8, 1537}, {36, 5, 1541}, {38, 5, 1542}, {39, 5, 1543}, {41, 5, 1544}, {41, 7, 1545},
};

GeneratorReportTexts Snapshot(CGeneratorScreen* screen)
{
    GeneratorReportTexts s;
    s.available = true;
    const CGeneratorResultPage* page = screen->ResultPage();
    for (const ResultCell& cell : kResultCells) {
        // A box is read from a combo first, otherwise from a line edit; an identifier that is
        // neither stays out of the map and prints empty.
        if (const QComboBox* combo = page->Combo(cell.id))
            s.result[cell.id] = combo->currentText();
        else if (const QLineEdit* edit = page->Edit(cell.id))
            s.result[cell.id] = edit->text();
    }
    const RowListModel* rows = screen->LoadPage()->List()->rows();
    for (int r = 0; r < rows->rowCount(); ++r)
        s.loads.push_back(rows->row(r).mid(0, 14));
    return s;
}

}  // namespace

GeneratorReportTexts RecalcGeneratorForReport()
{
    CGeneratorScreen* screen = TheScreen<CGeneratorScreen>();
    if (!screen)
        return {};
    // The snapshot is taken inside the same call, after redisplay, so it holds the freshly
    // computed values.
    return CallOnThreadOf(screen, [screen] {
        screen->StoreGeneratorInputs();
        screen->CalcGeneratorCapacity();
        screen->ShowGeneratorInputs();
        GeneratorReportTexts texts = Snapshot(screen);
        texts.refusals = screen->RefusalMessages();
        return texts;
    });
}

void WriteGeneratorReport(Sheet& sheet, const GeneratorReportTexts& texts, int pictureId,
                          const QString& revision, const ProjectScreenTexts& project,
                          ReportHost& host)
{
    PlaceLogo(sheet, 0, 2, pictureId);  // the result page's logo cells
    sheet.writeStr(0, 9, revision);
    sheet.writeStr(1, 1, project.projectName);
    sheet.writeStr(1, 9, project.date);
    for (const ResultCell& cell : kResultCells) {
        const auto it = texts.result.find(cell.id);
        sheet.writeStr(cell.row, cell.col, it == texts.result.end() ? QString() : it->second);
    }

    // 36 rows × 5 pages = 180 loads at most.
    constexpr int limit = kGeneratorRowsPerPage * kGeneratorLoadPages;
    const int total = int(texts.loads.size());
    const int n = std::min(total, limit);
    int pages = 0;
    for (int j = 0; j < n; ++j) {
        // For j = 40: page 40 / 36 = 1, so c = 10 + 14 = 24, and the row is 6 + 40 % 36 = 10.
        const int c = kGeneratorLoadPageFirstColumn + kGeneratorLoadPageColumns * (j / kGeneratorRowsPerPage);
        // A page's header is written at its first load, so pages counts only the pages that hold
        // loads.
        if (j % kGeneratorRowsPerPage == 0) {
            PlaceLogo(sheet, c, 3, pictureId);  // a load page's logo cells
            sheet.writeStr(0, c + 13, revision);
            sheet.writeStr(1, c + 2, project.projectName);
            sheet.writeStr(1, c + 13, project.date);
            ++pages;
        }
        const QStringList& row = texts.loads[std::size_t(j)];
        for (int k = 0; k < kGeneratorLoadPageColumns; ++k)
            sheet.writeStr(6 + j % kGeneratorRowsPerPage, c + k, row.value(k));
    }
    for (const QString& refusal : texts.refusals)
        host.ReportWarning(QStringLiteral("%1: %2").arg(kLabel, refusal));
    // The report has room for five pages of loads; the calculation above counts them all.
    if (total > limit)
        host.ReportWarning(QStringLiteral("%1: %2개를 넘는 부하는 출력하지 않음").arg(kLabel).arg(limit));

    // With 50 loads pages is 2, so first = 38 and last = 10 + 140 = 150; with no loads first is 10
    // and every load page goes.
    const int first = kGeneratorLoadPageFirstColumn + kGeneratorLoadPageColumns * pages;
    const int last = kGeneratorLoadPageFirstColumn + kGeneratorLoadPageColumns * kGeneratorTemplateLoadPages;
    if (first <= last)
        sheet.removeCol(first, last);
}

void GeneratorReportWriter::WriteSheet(const ReportSheetJob& job)
{
    if (!job.sheet || !job.host || !theApp.ScreenView(Screen::Generator))
        return;
    job.host->SetOutputProgress(kLabel, 0);
    const GeneratorReportTexts texts = RecalcGeneratorForReport();
    // False when the generator screen does not exist, as RecalcGeneratorForReport then returns
    // default texts.
    if (!texts.available)
        return;
    ProjectScreenTexts project;
    job.host->ReadProjectScreen(project);
    WriteGeneratorReport(*job.sheet, texts, job.pictureId, job.revision, project, *job.host);
}
