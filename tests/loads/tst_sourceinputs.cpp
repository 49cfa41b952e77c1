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

// A probe: the text put into one column, and whether every reader takes it (written by hand
// from the rules, not from the tables under test).
struct Probe
{
    int id;
    const char* text;
    bool known;
};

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
    void generatorDemandOutsideItsCase();
    void generatorBothCapacities();
};

void TestSourceInputs::transformerColumnsAgree_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    // Loads at least 0, stored with an "m" after them; the percentage at least 0. Every cell
    // is needed: empty, blanks and "-" are unknown.
    const int cl = int(TransformerInput::ConnectedVA), pct = int(TransformerInput::DemandPct);
    const int dl = int(TransformerInput::DemandVA);
    const Probe probes[] = {
        {cl, "211500", true}, {cl, " 211500 ", true}, {cl, "0", true}, {cl, "", false}, {cl, " ", false},
        {cl, "-", false}, {cl, "abc", false}, {cl, "nan", false}, {cl, "-1", false}, {cl, "3 kA", false},
        {pct, "55", true}, {pct, "0", true}, {pct, "", false}, {pct, "-", false}, {pct, "-1", false},
        {pct, "55%", false},
        {dl, "116325", true}, {dl, "116325m", true}, {dl, "0", true}, {dl, "", false}, {dl, "-", false},
        {dl, "m", false}, {dl, "1m5", false}, {dl, "abc", false}, {dl, "-1", false},
    };
    for (const Probe& p : probes)
        QTest::addRow("%s \"%s\"", qPrintable(TransformerInputColumnOf(TransformerInput(p.id)).captionText()), p.text)
            << p.id << QString::fromUtf8(p.text) << p.known;
}

void TestSourceInputs::transformerColumnsAgree()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const TransformerInput input = TransformerInput(id);
    const ColumnRule& c = TransformerInputColumnOf(input);
    const QString connected = input == TransformerInput::ConnectedVA ? text : kConnected;
    const QString pct = input == TransformerInput::DemandPct ? text : kPct;

    // The load form, where it types the column.
    const QString refusal = CheckTransformerLoadInput(connected, pct);
    if (c.label) {
        QCOMPARE(refusal.isEmpty(), known);
        if (!known)
            QVERIFY2(refusal.contains(c.labelText()), qPrintable(refusal));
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
    if (known && ReadColumn(c, text).number == ReadColumn(c, TransformerInRange(input)).number)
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
    // Capacities above 0, one given; demand factors at least 0, empty leaving the load out of
    // that case; stored demands at least 0 (an "m" after them), empty or "-" none stored, which
    // a case the row counts in cannot sum.
    using G = GeneratorInput;
    const int kw = int(G::Kw), kva = int(G::Kva), pct = int(G::OutagePct), fire = int(G::FirePct);
    const int dkw = int(G::OutageKw), dkva = int(G::FireKva);
    const Probe probes[] = {
        {kw, "37", true}, {kw, "", false}, {kw, " ", false}, {kw, "-", false}, {kw, "0", false},
        {kw, "-1", false}, {kw, "abc", false}, {kw, "3 kA", false},
        {kva, "10", true}, {kva, "", false}, {kva, "-", false}, {kva, "0", false}, {kva, "nan", false},
        {pct, "100", true}, {pct, "0", true}, {pct, "", true}, {pct, " ", true}, {pct, "-", false},
        {pct, "-1", false}, {pct, "abc", false},
        {fire, "50", true}, {fire, "", true}, {fire, "-", false}, {fire, "50%", false},
        {dkw, "37.000", true}, {dkw, "37.000m", true}, {dkw, "0", true}, {dkw, "", false}, {dkw, "-", false},
        {dkw, "-1", false}, {dkw, "abc", false},
        {dkva, "0.000", true}, {dkva, "", false}, {dkva, "-", false}, {dkva, "1m5", false},
    };
    for (const Probe& p : probes)
        QTest::addRow("%s \"%s\"", qPrintable(GeneratorInputColumnOf(G(p.id)).captionText()), p.text)
            << p.id << QString::fromUtf8(p.text) << p.known;
}

void TestSourceInputs::generatorColumnsAgree()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    using namespace gencol;
    const GeneratorInput input = GeneratorInput(id);
    const ColumnRule& c = GeneratorInputColumnOf(input);
    GeneratorLoadRowT row = GeneratorRow(input);

    // The load form types the capacities and the demand factors; "추가" then computes the
    // demands. A stored demand is probed as it stands.
    if (Typed(input)) {
        row[std::size_t(c.column)] = text;
        QString refusal;
        const bool taken = ValidateGeneratorLoadInput(row[kKw], row[kKva], row[kOutagePct], row[kFirePct], &refusal);
        QCOMPARE(taken, known);
        if (!known && !IsOpenEntry(text))
            QVERIFY2(refusal.contains(c.labelText()), qPrintable(refusal));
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

// A row without a demand factor is left out of that case: a demand stored there that is empty
// or "-" is none stored and adds nothing; one that is no number is still said.
void TestSourceInputs::generatorDemandOutsideItsCase()
{
    using namespace gencol;
    const GeneratorFactors factors{QStringLiteral("1.38"), QStringLiteral("6"), QStringLiteral("1.1")};
    for (const char* text : {"", "-", " - ", "abc"}) {
        GeneratorLoadRowT row = GeneratorRow(GeneratorInput::Kw);
        CalcGeneratorLoadDemand(row);
        row[kOutagePct].clear();
        row[kOutageKw] = QString::fromUtf8(text);
        const bool refused = QByteArray(text) == "abc";
        const GeneratorCapacity cap = CalcGeneratorOutput({row}, factors, factors, AnyRating, AnyRating);
        QCOMPARE(cap.outage.defined, !refused);
        const std::vector<RefusedInput> cells =
            RefusedGeneratorInputs(QStringLiteral("P_60.xlsx"), QStringLiteral("GEN"), {row});
        QCOMPARE(cells.size(), std::size_t(refused ? 1 : 0));
        if (refused)
            QCOMPARE(cells[0].col, int(kOutageKw));
        else
            QCOMPARE(cap.outage.gpText, QStringLiteral("0"));  // nothing in the outage case
    }
}

// The generator's rows read both capacities on purpose: a motor-control-centre row brought in
// with a kW and a kVA gives its kW demand from the kW and its kVA demand from the kVA. The form
// refuses such a row when it is changed, as every form refuses a pair with both given.
void TestSourceInputs::generatorBothCapacities()
{
    using namespace gencol;
    GeneratorLoadRowT row = GeneratorRow(GeneratorInput::Kw);
    row[kKva] = QStringLiteral("10");
    QString refusal;
    QVERIFY(!ValidateGeneratorLoadInput(row[kKw], row[kKva], row[kOutagePct], row[kFirePct], &refusal));
    QCOMPARE(refusal, QStringLiteral("용량 값을 하나만 지정해 주세요!!!"));
    row[kKw] = QString();
    row[kKva] = QString();
    QVERIFY(!ValidateGeneratorLoadInput(row[kKw], row[kKva], row[kOutagePct], row[kFirePct], &refusal));
    QCOMPARE(refusal, QStringLiteral("용량 값을 하나를 지정해 주세요!!!"));

    row = GeneratorRow(GeneratorInput::Kw);
    row[kKva] = QStringLiteral("10");
    CalcGeneratorLoadDemand(row);
    // By hand: outage 100 %: 37 × 1.00 = 37.000 kW, 10 × 1.00 = 10.000 kVA; fire 50 %: 18.500
    // kW and 5.000 kVA.
    QCOMPARE(row[kOutageKw], QStringLiteral("37.000"));
    QCOMPARE(row[kOutageKva], QStringLiteral("10.000"));
    QCOMPARE(row[kFireKw], QStringLiteral("18.500"));
    QCOMPARE(row[kFireKva], QStringLiteral("5.000"));
    QVERIFY(RefusedGeneratorInputs(QStringLiteral("P_60.xlsx"), QStringLiteral("GEN"), {row}).empty());
}

QTEST_GUILESS_MAIN(TestSourceInputs)
#include "tst_sourceinputs.moc"
