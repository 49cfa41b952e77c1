// The one rule of every stored input column of a transformer's and the generator's load rows:
// the load form's check, the capacity sums and the warning list agree on every text, and the
// warning names the cell by the column's caption.
#include "loads/core/generatorsizing.h"
#include "loads/core/sourceinputs.h"
#include "loads/core/transformersizing.h"

#include <QTest>

#include <algorithm>

namespace {

// Every standard rating large enough: the figures, not the table, are under test.
double AnyRating(double)
{
    return 100000.0;
}

// The texts every column is probed with, and whether its rule takes each; `inRange` is a text
// the rule takes. An empty demand factor leaves the load out of that case; every other empty
// cell is refused (a capacity neither given, a stored load the sum needs).
QList<QPair<QString, bool>> Probes(const SourceInputColumn& c, const QString& inRange, bool emptyTaken)
{
    return {
        {QString(), emptyTaken},
        {QStringLiteral(" "), emptyTaken},
        {QStringLiteral("abc"), false},
        {QStringLiteral("nan"), false},
        {QStringLiteral("-1"), false},
        {QStringLiteral("0"), c.sign == QuantitySign::NonNegative},
        {inRange, true},
        {QStringLiteral("3 kA"), false},
    };
}

// ---- Transformer: a row typed as connected 211500 VA at 55 % ----
const QString kConnected = QStringLiteral("211500");
const QString kPct = QStringLiteral("55");

QString TransformerInRange(TransformerInput id)
{
    return id == TransformerInput::ConnectedVA ? kConnected
           : id == TransformerInput::DemandPct ? kPct
                                                : QStringLiteral("116325");
}

// ---- Generator: a 37 kW motor at 100 % on outage and 50 % on fire (or a 10 kVA load) ----
GeneratorLoadRowT GeneratorRow(GeneratorInput probed)
{
    using namespace gencol;
    GeneratorLoadRowT row;
    row[kNumber] = QStringLiteral("1");
    row[kPanel] = QStringLiteral("MCC-FA");
    row[kType] = probed == GeneratorInput::Kva ? QStringLiteral("L3P") : QStringLiteral("M");
    row[probed == GeneratorInput::Kva ? kKva : kKw] = probed == GeneratorInput::Kva ? QStringLiteral("10")
                                                                                    : QStringLiteral("37");
    row[kStart] = QStringLiteral("DOL");
    row[kOutagePct] = QStringLiteral("100");
    row[kFirePct] = QStringLiteral("50");
    return row;
}

bool Typed(GeneratorInput id)
{
    return id == GeneratorInput::Kw || id == GeneratorInput::Kva || id == GeneratorInput::OutagePct ||
           id == GeneratorInput::FirePct;
}

}  // namespace

class TestSourceInputs : public QObject
{
    Q_OBJECT

private slots:
    void transformerColumnsAgree_data();
    void transformerColumnsAgree();
    void generatorColumnsAgree_data();
    void generatorColumnsAgree();
};

void TestSourceInputs::transformerColumnsAgree_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (int i = 0; i < int(TransformerInput::Count); ++i) {
        const SourceInputColumn& c = TransformerInputColumnOf(TransformerInput(i));
        for (const auto& [text, known] : Probes(c, TransformerInRange(TransformerInput(i)), false))
            QTest::addRow("%s \"%s\"", qPrintable(QString::fromUtf16(c.caption)), qPrintable(text)) << i << text << known;
    }
}

void TestSourceInputs::transformerColumnsAgree()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const TransformerInput input = TransformerInput(id);
    const SourceInputColumn& c = TransformerInputColumnOf(input);
    const QString connected = input == TransformerInput::ConnectedVA ? text : kConnected;
    const QString pct = input == TransformerInput::DemandPct ? text : kPct;

    // The load form, where it types the column.
    const QString refusal = CheckTransformerLoadInput(connected, pct);
    if (c.formCaption) {
        QCOMPARE(refusal.isEmpty(), known);
        if (!known)
            QVERIFY2(refusal.contains(QString::fromUtf16(c.formCaption)), qPrintable(refusal));
    }

    // The engine: the row as "추가" stores it (a stored demand probed as it stands).
    TransformerLoadRowT row;
    row[trcol::kNumber] = QStringLiteral("1");
    row[trcol::kPanel] = QStringLiteral("LP-1");
    CalcTransformerLoadDemand(row, connected, pct);
    if (input == TransformerInput::DemandVA)
        row[trcol::kDemandVA] = text;
    const TransformerTotals totals = CalcTransformerTotals({row});
    const TransformerCapacity cap = CalcTransformerCapacityFigures(totals, false, {}, AnyRating);
    QCOMPARE(totals.withoutFigure == 0 && cap.demandText != QLatin1String("-"), known);
    if (known && text == TransformerInRange(input))
        QCOMPARE(cap.demandText, QStringLiteral("116325"));  // by hand: 211500 × 55 / 100

    // The warnings: the cell the engine could not read. The demand percentage is the form's
    // only: a refused one leaves the stored demand "-", and that cell is named.
    const std::vector<RefusedInput> cells =
        RefusedTransformerInputs(QStringLiteral("P_30.xlsx"), QStringLiteral("TR-1"), {row}, TransformerRecordT{});
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    const int named = input == TransformerInput::DemandPct ? trcol::kDemandVA : c.column;
    const auto it = std::find_if(cells.begin(), cells.end(), [&](const RefusedInput& r) { return r.col == named; });
    QVERIFY(it != cells.end());
    QCOMPARE(it->text, row[std::size_t(named)]);
    QCOMPARE(it->caption, TransformerInputCaption(named));
}

void TestSourceInputs::generatorColumnsAgree_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (int i = 0; i < int(GeneratorInput::Count); ++i) {
        const GeneratorInput id = GeneratorInput(i);
        const SourceInputColumn& c = GeneratorInputColumnOf(id);
        const bool factor = id == GeneratorInput::OutagePct || id == GeneratorInput::FirePct;
        GeneratorLoadRowT row = GeneratorRow(id);
        CalcGeneratorLoadDemand(row);
        for (const auto& [text, known] : Probes(c, row[std::size_t(c.column)], factor))
            QTest::addRow("%s \"%s\"", qPrintable(QString::fromUtf16(c.caption)), qPrintable(text)) << i << text << known;
    }
}

void TestSourceInputs::generatorColumnsAgree()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    using namespace gencol;
    const GeneratorInput input = GeneratorInput(id);
    const SourceInputColumn& c = GeneratorInputColumnOf(input);
    GeneratorLoadRowT row = GeneratorRow(input);

    // The load form types the capacities and the demand factors; "추가" then computes the
    // demands. A stored demand is probed as it stands.
    if (Typed(input)) {
        row[std::size_t(c.column)] = text;
        QString refusal;
        const bool taken = ValidateGeneratorLoadInput(row[kKw], row[kKva], row[kOutagePct], row[kFirePct], &refusal);
        QCOMPARE(taken, known);
        if (!known && !IsOpenEntry(text))
            QVERIFY2(refusal.contains(QString::fromUtf16(c.formCaption)), qPrintable(refusal));
        CalcGeneratorLoadDemand(row);
    } else {
        CalcGeneratorLoadDemand(row);
        row[std::size_t(c.column)] = text;
    }

    // The engine: both cases' sums and GP.
    const GeneratorFactors factors{QStringLiteral("1.38"), QStringLiteral("6"), QStringLiteral("1.1")};
    const GeneratorCapacity cap = CalcGeneratorOutput({row}, factors, factors, AnyRating, AnyRating);
    const bool engine = cap.outage.defined && cap.fire.defined;
    QCOMPARE(engine, known);
    if (known && input == GeneratorInput::Kw && text == QLatin1String("37")) {
        // By hand: [0 + (37 − 37)·1.38 + 37·1.38·6]·1.1 = 336.996 kVA on outage.
        QCOMPARE(cap.outage.gpText, QStringLiteral("337"));
    }
    if (known && input == GeneratorInput::Kva && text == QLatin1String("10"))
        QCOMPARE(cap.outage.gpText, QStringLiteral("11"));  // by hand: 10 kVA · 1.1

    // The warnings: exactly the cell refused, by its caption; a capacity neither given is
    // named by its kW cell.
    const std::vector<RefusedInput> cells =
        RefusedGeneratorInputs(QStringLiteral("P_60.xlsx"), QStringLiteral("GEN"), {row});
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    const bool noCapacity = (input == GeneratorInput::Kw || input == GeneratorInput::Kva) && IsOpenEntry(text);
    const int named = noCapacity ? int(kKw) : c.column;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].col, named);
    QCOMPARE(cells[0].text, row[std::size_t(named)]);
    QCOMPARE(cells[0].caption, GeneratorInputCaption(named));
}

QTEST_GUILESS_MAIN(TestSourceInputs)
#include "tst_sourceinputs.moc"
