// "transformers": the transformer screen's "계산" for TR-1 to TR-5 without a window. The
// largest-motor block runs when the stored record has its option set ("Y"), with the record's
// stored inputs, as the screen computes it from the fields it shows after a refill; an option
// that is neither "Y", "N" nor empty leaves the capacity and the largest-motor results "-".
// Stored quantities of the record are printed through the strict reader ("-" for nonsense),
// the option as its rule reads it.
//
//   TR     n  <the record's 20 fields after the calculation>
//   TRCAP  n  ΣCL  DF  ΣDL  rating  decision  capacity text ("-" each without load rows)
//
// Every stored input the calculation cannot read (a load row's connected or demand load, a
// largest-motor input with the option set) is said on a warning line naming its cell; what
// rests on it prints "-".
#include "calccommand.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "platform/paths.h"
#include "app/core/quantity.h"
#include "loads/core/transformersizing.h"

#include <QStringList>

namespace {

// A record field as printed: the secondary voltage, the motor inputs and the motor results
// through the strict reader (one that is no number in its range prints "-"); the option as its
// rule reads it ("Y", "N", empty, or "-" for a text it refuses); the type, primary voltage and
// decision texts as they stand.
QString RecordField(const TransformerRecordT& record, int f)
{
    using namespace trfield;
    const QString& text = record[std::size_t(f)];
    switch (f) {
    case kSecondary:
    case kPm:
    case kCosM:
    case kBeta:
    case kZ:
    case kEpsilon:
    case kCos:
    case kEtaM:
    case kCosMs:
    case kC:
        return QuantityText(text, QuantitySign::Positive);
    case kS:
    case kP1:
    case kSinMs:
    case kQ1:
    case kP2:
    case kQ2:
        return QuantityText(text, QuantitySign::NonNegative);
    case kMotorOption: {
        const InputValue option = ReadColumn(TransformerMotorOptionRule(), text);
        return option.refused ? QStringLiteral("-") : option.text;
    }
    default:
        return text;
    }
}

int RunTransformers(CalcContext& ctx)
{
    const QString path = theApp.CompanionPath(CSevrinApp::TransformerWorkbook);
    // A project without "_30" has five empty transformers; the driver creates nothing.
    const bool exists = FileExists(path);
    if (exists) {
        companion::WorkbookAccess wb(path, companion::WorkbookAccess::Mode::Read);
        if (!wb.ok()) {
            SayUnreadable(ctx, path);
            return 1;
        }
    }
    const RatingLookup lookup = TransformerRatingLookup(theApp);
    for (int n = 0; n < 5; ++n) {
        TransformerRecordT& record = theApp.TransformerSizingBlock.TransformerRecord;
        record = TransformerRecordT{};
        if (exists && !theApp.ReadTransformerSheet(n))
            record = TransformerRecordT{};
        const std::vector<TransformerLoadRowT> rows =
            exists ? ReadTransformerLoadRows(theApp, n) : std::vector<TransformerLoadRowT>{};
        if (exists)
            WarnRowsLeftOut(ctx, TransformerLoadRowsLeftOut(theApp, n, int(rows.size())));
        if (!rows.empty())
            WarnRefusedInputs(ctx, RefusedTransformerInputs(path, theApp.TransformerSizingBlock.TransformerSheetName,
                                                            rows, record));
        const TransformerMotorOption option = ReadTransformerMotorOption(record[trfield::kMotorOption]);
        const bool motor = option == TransformerMotorOption::On;
        const TransformerCapacity cap = CalcTransformerCapacityFigures(
            CalcTransformerTotals(rows), option, ReadTransformerMotorInputs(record), lookup);
        // Without load rows the motor block has nothing to start against: its computed fields
        // print empty, as "계산" leaves them, never a figure stored by an earlier run.
        // An option nothing can read leaves them "-": the start may or may not be checked.
        if (motor || cap.motorOptionUnknown)
            ApplyMotorBlockToRecord(cap.motor, record);

        QStringList fields{QStringLiteral("TR"), QString::number(n + 1)};
        for (int f = 0; f < int(record.size()); ++f)
            fields << RecordField(record, f);
        WriteCalcLine(ctx.out, fields);
        // A transformer without load rows has no decision: "-" like its figures.
        WriteCalcLine(ctx.out, {QStringLiteral("TRCAP"), QString::number(n + 1), cap.connectedText,
                                cap.demandFactorText, cap.demandText, cap.ratingText,
                                cap.hasLoads ? cap.decision : QStringLiteral("-"), cap.capacityText});
    }
    return 0;
}

const CalcCommandRegistrar reg("transformers", &RunTransformers);

}  // namespace
