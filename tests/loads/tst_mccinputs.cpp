// The one rule of every stored input column of an MCC load row: the load form's check, the row
// calculation with the panel totals it enters, and the warning list agree on every text, and
// the warning names the cell by the caption the form uses.
#include "library/core/libraryblocks.h"
#include "loads/core/mccinputs.h"
#include "loads/core/mccload.h"
#include "loads/core/mccpanel.h"

#include <QTest>

namespace {

// A 37 kW DOL motor as the library holds it (eta 0.930, cos 0.860).
bool FakeMotor(double kW, const QString& method, MotorRow& fields)
{
    if (!qFuzzyCompare(kW, 37.0) || method != QLatin1String("DOL"))
        return false;
    fields = {"37DOL", "37", "3", "0.38", "0.930", "0.860", "", "DOL", "6.5", "1.000", "-", "1.400",
              "",      "",   "6", "100/5", "-",   "400",   ""};
    return true;
}

// The main CT is no part of these rules.
const LibTable& NoCtRatios()
{
    static const LibTable table(0, 0, 1, 2, 0);
    return table;
}

// A row every rule takes, with one capacity given: the motor by kW, or (for the kVA column) a
// single-phase load on L1 by kVA.
MccLoadRow BaseRow(MccInput probed)
{
    MccLoadRow row;
    row[MccCol::Name] = QStringLiteral("펌프");
    row[MccCol::Number] = QStringLiteral("P-1");
    row[MccCol::Spare] = QStringLiteral("N");
    row[MccCol::Phases] = QStringLiteral("3P");
    row[MccCol::DemandFactor] = QStringLiteral("0.8");
    if (probed == MccInput::Kva) {
        row[MccCol::Kind] = QStringLiteral("L1");
        row[MccCol::Kva] = QStringLiteral("10");
        row[MccCol::StartMethod] = QStringLiteral("-");
    } else {
        row[MccCol::Kind] = QStringLiteral("M");
        row[MccCol::Kw] = QStringLiteral("37");
        row[MccCol::StartMethod] = QStringLiteral("DOL");
    }
    return row;
}

// A text each rule takes, and one it does not though it is close to one.
QString InRange(const MccInputColumn& c)
{
    return QString(BaseRow(c.id)[std::size_t(c.column)]);
}

QString Outside(const MccInputColumn& c)
{
    return c.rule == MccInputColumn::Rule::Number ? QStringLiteral("3 kA") : InRange(c).toLower();
}

}  // namespace

class TestMccInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnAgreesOnEveryText_data();
    void everyColumnAgreesOnEveryText();
    void fedPanelRowAgreesOnEveryText_data();
    void fedPanelRowAgreesOnEveryText();
};

void TestMccInputs::everyColumnAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (const MccInputColumn& c : MccInputColumns()) {
        // A demand factor of 0 keeps a load listed without demand; nothing else takes 0. An
        // empty capacity with the other one empty too is no load.
        const bool zeroTaken = c.rule == MccInputColumn::Rule::Number && c.sign == QuantitySign::NonNegative;
        const QList<QPair<QString, bool>> texts = {
            {QString(), false},
            {QStringLiteral(" "), false},
            {QStringLiteral("abc"), false},
            {QStringLiteral("nan"), false},
            {QStringLiteral("-1"), false},
            {QStringLiteral("0"), zeroTaken},
            {InRange(c), true},
            {Outside(c), false},
        };
        for (const auto& [text, known] : texts)
            QTest::addRow("%s \"%s\"", qPrintable(QString::fromUtf16(c.caption)), qPrintable(text))
                << int(c.id) << text << known;
    }
}

void TestMccInputs::everyColumnAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const MccInputColumn& c = MccInputColumnOf(MccInput(id));
    MccLoadRow row = BaseRow(c.id);
    row[std::size_t(c.column)] = text;

    // The load form.
    const MccLoadRefusal refusal = ValidateMccLoadInput(MccLoadInputOf(row, QStringLiteral("3P4W")), FakeMotor);
    QCOMPARE(refusal == MccLoadRefusal::None, known);

    // The engine: the row as "계산" stores it, and the panel totals it enters.
    CalcMccLoadRow(row, MccLoadConditions{}, FakeMotor);
    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    const bool engine = totals.totals[MccTotal::ConnectedKva] != QLatin1String("-") &&
                        totals.totals[MccTotal::DemandKva] != QLatin1String("-");
    QCOMPARE(engine, known);
    if (known && text == InRange(c)) {
        // By hand: 37 / 0.930 / 0.860 = 46.26 kVA for the motor; the load's own 10 kVA.
        QCOMPARE(totals.shown[0][MccCol::InputKva],
                 c.id == MccInput::Kva ? QStringLiteral("10.00") : QStringLiteral("46.26"));
    }

    // The warnings: the refused cells, and the motors the library does not hold.
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    const QString motors = MccRefusedMotorsMessage(QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.empty() && motors.isEmpty(), known);
    if (known)
        return;
    if (c.rule == MccInputColumn::Rule::MotorMethod) {
        // Refused by the motor lookup: said with the motor, never as a cell.
        QVERIFY(cells.empty());
        QCOMPARE(refusal, MccLoadRefusal::MotorNotFound);
        QVERIFY2(motors.contains(QStringLiteral("P-1")), qPrintable(motors));
        return;
    }
    // The cell named is the column's own; an empty capacity leaves the load in its kVA cell.
    const bool noLoad = c.empty == MccInputColumn::Empty::NotGiven && IsOpenEntry(text);
    const int named = noLoad ? int(MccCol::Kva) : c.column;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].col, named);
    QCOMPARE(cells[0].text, row[std::size_t(named)]);
    QCOMPARE(cells[0].caption, MccInputCaption(named));
    // The form refuses the field by the same caption (a kind that is no motor's, with a motor's
    // starting method, is refused for the method first).
    if (!noLoad && refusal != MccLoadRefusal::StartMethodNotMotor)
        QVERIFY2(MccLoadRefusalText(refusal).contains(QString::fromUtf16(c.caption)),
                 qPrintable(MccLoadRefusalText(refusal)));
}

// The row of a fed panel or board, made by the import: its kVA (empty while that panel has no
// result, which counts 0) and its spare flag (empty counts, as imported).
void TestMccInputs::fedPanelRowAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (MccInput id : {MccInput::Kva, MccInput::Spare}) {
        const bool kva = id == MccInput::Kva;
        const QList<QPair<QString, bool>> texts = {
            {QString(), true},
            {QStringLiteral(" "), false},
            {QStringLiteral("abc"), false},
            {QStringLiteral("nan"), false},
            {QStringLiteral("-1"), false},
            {QStringLiteral("0"), kva},
            {kva ? QStringLiteral("12") : QStringLiteral("Y"), true},
            {kva ? QStringLiteral("3 kA") : QStringLiteral("y"), false},
        };
        for (const auto& [text, known] : texts)
            QTest::addRow("%s \"%s\"", kva ? "kVA" : "spare", qPrintable(text)) << int(id) << text << known;
    }
}

void TestMccInputs::fedPanelRowAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const MccInputColumn& c = MccLinkedInputColumnOf(MccInput(id));
    MccLoadRow row = MakeMccLinkedLoadRow(QStringLiteral("LP-1"), QStringLiteral("12"), 12.0);
    row[std::size_t(c.column)] = text;

    QCOMPARE(!ReadMccInput(c, text).refused, known);
    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    QCOMPARE(totals.totals[MccTotal::ConnectedKva] != QLatin1String("-"), known);
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.empty(), known);
    if (!known) {
        QCOMPARE(cells[0].col, c.column);
        QCOMPARE(cells[0].caption, QString::fromUtf16(c.caption));
    }
}

QTEST_GUILESS_MAIN(TestMccInputs)
#include "tst_mccinputs.moc"
