// sevrin-calc cables: recomputes every stored row of the project's cable schedule ("_40") as
// the fault-current search does (automatic sizes; the starting method and the fed-panel values
// from the stored row) and prints each row as one line of its 112 texts, in row order; the No.
// as a label, a number the program would refuse as the row's running number. The workbook is
// not written. A typed design condition the engine cannot read, and each stored input of a
// row it cannot build on, is said on a warning line of its own.
#include "calccommand.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "platform/paths.h"
#include "cable/core/cableapp.h"
#include "cable/core/cableschedule.h"
#include "loads/core/largestmotor.h"
#include "app/core/quantity.h"
#include "platform/xlsxbook.h"


namespace {

int RunCables(CalcContext& ctx)
{
    const QString path = theApp.CompanionPath(CSevrinApp::CableWorkbook);
    if (!FileExists(path))
        return 0;  // no cable schedule yet: nothing to print
    QString sheetName;
    {
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        if (!wb.ok()) {
            SayUnreadable(ctx, path);
            return 1;
        }
        if (const Sheet* sheet = wb.sheet(0))
            sheetName = sheet->name();
    }

    const CableConditions cond = CableConditionsFromApp(theApp);
    std::vector<RefusedInput> refused;
    AppCableLookup lookup(theApp);
    QStringList fields;
    fields.reserve(kCableColumnCount);
    int listed = 0;
    for (int i = 0; i < kCableRowLimit; ++i, ++listed) {
        if (!theApp.ReadCableRow(i))
            break;
        CableRow row = theApp.CableScheduleBlock.CableRow;
        // Every row is computed here: an empty required cell is said as "abc" there is.
        const std::vector<RefusedInput> inputs =
            CableRowRefusedInputs(path, sheetName, i, row, true);
        refused.insert(refused.end(), inputs.begin(), inputs.end());
        RecalcStoredCableRow(row, cond, lookup);
        fields.clear();
        for (const QString& cell : row)
            fields.append(cell);
        // The fed panel's figures (25 to 28): an unknown one prints "-", as every unknown figure.
        for (int c = 25; c <= 28; ++c)
            fields[c] = ShownLargestMotorText(fields[c]);
        // The No. is the list's running number: a label stored there is echoed, a number the
        // program would refuse ("nan", "-5", 21 digits) is the row's number as the list shows it.
        fields[0] = LabelText(row[0], QString::number(i + 1));
        WriteCalcLine(ctx.out, fields);
    }
    // An unknown design condition is said once the rows are there to rest on it.
    if (listed > 0) {
        for (const QString& message : UnknownCableConditionMessages(theApp))
            ctx.err << message << '\n';
    }
    WarnRefusedInputs(ctx, refused);
    WarnRowsLeftOut(ctx, CableRowsLeftOut(theApp, listed));
    return 0;
}

const CalcCommandRegistrar reg("cables", &RunCables);

}  // namespace
