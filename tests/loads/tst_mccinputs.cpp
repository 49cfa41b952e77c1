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

}  // namespace

class TestMccInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnAgreesOnEveryText_data();
    void everyColumnAgreesOnEveryText();
    void bothCapacitiesAreRefusedInBothCells_data();
    void bothCapacitiesAreRefusedInBothCells();
    void fedPanelRowAgreesOnEveryText_data();
    void fedPanelRowAgreesOnEveryText();
    void fedPanelRowByItsWholeKeys_data();
    void fedPanelRowByItsWholeKeys();
    void rowThatMayBeAFedPanelsRefusedForItsKind_data();
    void rowThatMayBeAFedPanelsRefusedForItsKind();
    void nonMotorStartMethodAgreesOnEveryText_data();
    void nonMotorStartMethodAgreesOnEveryText();
    void fedPanelDemandEmptiedBesideItsLines_data();
    void fedPanelDemandEmptiedBesideItsLines();
};

// The outcome of each text written by hand from the load form's rules: a kind, spare flag and
// phase count exactly as the combos list them; capacities above 0, one of them given; a demand
// factor of at least 0; a motor's starting method one the library holds a motor of.
void TestMccInputs::everyColumnAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("named");  // the cell the warning names; -1 for none
    using I = MccInput;
    const int kind = MccCol::Kind, kw = MccCol::Kw, kva = MccCol::Kva, spare = MccCol::Spare;
    const int phases = MccCol::Phases, demand = MccCol::DemandFactor;
    const struct
    {
        I id;
        const char* text;
        int named;
    } cases[] = {
        {I::Kind, "M", -1}, {I::Kind, "", kind}, {I::Kind, " ", kind}, {I::Kind, "-", kind},
        {I::Kind, "m", kind}, {I::Kind, "M ", -1}, {I::Kind, "M M", kind},
        // An empty kW with the kVA empty too is no load: said at the kVA.
        {I::Kw, "37", -1}, {I::Kw, " 37 ", -1}, {I::Kw, "", kva}, {I::Kw, " ", kva}, {I::Kw, "-", kw},
        {I::Kw, "0", kw}, {I::Kw, "-1", kw}, {I::Kw, "nan", kw}, {I::Kw, "37 kW", kw},
        {I::Kva, "10", -1}, {I::Kva, "", kva}, {I::Kva, "-", kva}, {I::Kva, "0", kva},
        {I::Kva, "abc", kva}, {I::Kva, "1e400", kva},
        {I::Spare, "N", -1}, {I::Spare, "Y", -1}, {I::Spare, "", spare}, {I::Spare, "-", spare},
        {I::Spare, "y", spare},
        {I::Phases, "3P", -1}, {I::Phases, "", phases}, {I::Phases, "-", phases}, {I::Phases, "3p", phases},
        {I::Phases, "3", phases},
        // Refused by the motor lookup: said with the motor, never as a cell.
        {I::StartMethod, "DOL", -1}, {I::StartMethod, "", -2}, {I::StartMethod, "-", -2},
        {I::StartMethod, "dol", -2},
        // 0 keeps a load listed without demand; no upper bound.
        {I::DemandFactor, "0.8", -1}, {I::DemandFactor, "0", -1}, {I::DemandFactor, "1.5", -1},
        {I::DemandFactor, "", demand}, {I::DemandFactor, " ", demand}, {I::DemandFactor, "-", demand},
        {I::DemandFactor, "-1", demand}, {I::DemandFactor, "80%", demand},
    };
    for (const auto& c : cases)
        QTest::addRow("%s \"%s\"", qPrintable(MccInputColumnOf(c.id).captionText()), c.text)
            << int(c.id) << QString::fromUtf8(c.text) << c.named;
}

void TestMccInputs::everyColumnAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(int, named);
    const bool known = named == -1;
    const ColumnRule& c = MccInputColumnOf(MccInput(id));
    MccLoadRow row = BaseRow(MccInput(id));
    const QString base = row[std::size_t(c.column)];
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
    if (known && text == base) {
        // By hand: 37 / 0.930 / 0.860 = 46.26 kVA for the motor; the load's own 10 kVA.
        QCOMPARE(totals.shown[0][MccCol::InputKva],
                 MccInput(id) == MccInput::Kva ? QStringLiteral("10.00") : QStringLiteral("46.26"));
    }

    // The warnings: the refused cells, and the motors the library does not hold.
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    const QString motors = MccRefusedMotorsMessage(QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.empty() && motors.isEmpty(), known);
    if (known)
        return;
    if (named == -2) {
        QVERIFY(cells.empty());
        QCOMPARE(refusal, MccLoadRefusal::MotorNotFound);
        QVERIFY2(motors.contains(QStringLiteral("P-1")), qPrintable(motors));
        return;
    }
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].col, named);
    QCOMPARE(cells[0].text, row[std::size_t(named)]);
    QCOMPARE(cells[0].caption, MccInputCaption(named));
    // The form refuses the field by the same caption (a kind that is no motor's, with a motor's
    // starting method, is refused for the method first).
    if (named == c.column && !IsOpenEntry(text) && refusal != MccLoadRefusal::StartMethodNotMotor)
        QVERIFY2(MccLoadRefusalText(refusal).contains(c.captionText()), qPrintable(MccLoadRefusalText(refusal)));
}

// A row that gives both capacities is a load nobody can tell, whatever either holds: the form
// refuses it, its figures are "-" and both cells are named.
void TestMccInputs::bothCapacitiesAreRefusedInBothCells_data()
{
    QTest::addColumn<QString>("kva");
    for (const char* kva : {"10", "-", "0", "abc"})
        QTest::addRow("kVA \"%s\"", kva) << QString::fromUtf8(kva);
}

void TestMccInputs::bothCapacitiesAreRefusedInBothCells()
{
    QFETCH(QString, kva);
    MccLoadRow row = BaseRow(MccInput::Kw);
    row[MccCol::Kva] = kva;
    QCOMPARE(ValidateMccLoadInput(MccLoadInputOf(row, QStringLiteral("3P4W")), FakeMotor),
             MccLoadRefusal::BothCapacities);
    QCOMPARE(MccLoadRefusalText(MccLoadRefusal::BothCapacities), QStringLiteral("용량 값을 하나만 지정해 주세요!!!"));
    CalcMccLoadRow(row, MccLoadConditions{}, FakeMotor);
    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    QCOMPARE(totals.totals[MccTotal::ConnectedKva], QStringLiteral("-"));
    QCOMPARE(totals.shown[0][MccCol::InputKva], QStringLiteral("-"));
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.size(), std::size_t(2));
    QCOMPARE(cells[0].col, int(MccCol::Kw));
    QCOMPARE(cells[1].col, int(MccCol::Kva));
}

// The row of a fed panel or board, made by the import: its kVA (empty while that panel has no
// result, which counts 0) and its spare flag (empty counts, as imported); a cell of blanks is an
// empty cell.
void TestMccInputs::fedPanelRowAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (MccInput id : {MccInput::Kva, MccInput::Spare}) {
        const bool kva = id == MccInput::Kva;
        const QList<QPair<QString, bool>> texts = {
            {QString(), true},
            {QStringLiteral(" "), true},
            {QStringLiteral("-"), false},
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
    const ColumnRule& c = MccLinkedInputColumnOf(MccInput(id));
    MccLoadRow row = MakeMccLinkedLoadRow(QStringLiteral("LP-1"), QStringLiteral("12"), 12.0);
    row[std::size_t(c.column)] = text;

    QCOMPARE(!ReadColumn(c, text).refused, known);
    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    QCOMPARE(totals.totals[MccTotal::ConnectedKva] != QLatin1String("-"), known);
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.empty(), known);
    if (!known) {
        QCOMPARE(cells[0].col, c.column);
        QCOMPARE(cells[0].caption, c.captionText());
    }
}

// A fed panel's row holds "-" in its No. and "L3P" in its kind, each the whole text without
// the blanks around it (any Unicode space): "-1" is a load's number, "L3P1" no kind of the
// fed panel's row.
void TestMccInputs::fedPanelRowByItsWholeKeys_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("linked");
    QTest::newRow("- L3P") << "-" << "L3P" << true;
    QTest::newRow("padded") << " -\u00a0" << "\u3000L3P " << true;
    QTest::newRow("-1 L3P") << "-1" << "L3P" << false;
    QTest::newRow("-- L3P") << "--" << "L3P" << false;
    QTest::newRow("- L3P1") << "-" << "L3P1" << false;
    QTest::newRow("- L3") << "-" << "L3" << false;
}

void TestMccInputs::fedPanelRowByItsWholeKeys()
{
    QFETCH(QString, number);
    QFETCH(QString, kind);
    QFETCH(bool, linked);
    MccLoadRow row = MakeMccLinkedLoadRow(QStringLiteral("LP-1"), QStringLiteral("12"), 12.0);
    row[MccCol::Number] = number;
    row[MccCol::Kind] = kind;
    QCOMPARE(IsMccLinkedRow(row), linked);
}

// A fed panel's row (carrying 0 or 12 kVA) whose kind was edited to none of the choices:
// numbered "-", it may be a fed panel's, and the input check ("수정" of the row) and the stored
// row's reader decide that alike: both refuse its kind, and neither its kVA, which a fed
// panel's rule takes.
void TestMccInputs::rowThatMayBeAFedPanelsRefusedForItsKind_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("kva");
    for (const char* kva : {"0", "12"}) {
        QTest::addRow("kind abc, %s kVA", kva) << "-" << "abc" << kva;
        QTest::addRow("kind emptied, %s kVA", kva) << "-" << "" << kva;
        QTest::addRow("kind of blanks, padded No., %s kVA", kva) << QString::fromUtf16(u" -\u00a0")
                                                                  << QString::fromUtf16(u"\u3000") << kva;
    }
}

void TestMccInputs::rowThatMayBeAFedPanelsRefusedForItsKind()
{
    QFETCH(QString, number);
    QFETCH(QString, kind);
    QFETCH(QString, kva);
    MccLoadRow row = MakeMccLinkedLoadRow(QStringLiteral("MCC-B"), kva, kva.toDouble());
    row[MccCol::Number] = number;
    row[MccCol::Kind] = kind;
    row[MccCol::Spare] = QStringLiteral("N");
    row[MccCol::Phases] = QStringLiteral("3P");
    QCOMPARE(ReadMccRowInputs(row).refusedColumns, std::vector<int>{MccCol::Kind});
    QCOMPARE(ValidateMccLoadInput(MccLoadInputOf(row, QStringLiteral("3P4W")), FakeMotor),
             MccLoadRefusal::KindInvalid);
}

// The row the import stores for a fed panel of 20 kVA (demand 20.00, 6.67 on each line), its
// demand emptied by hand together with some of its lines (a cell of blanks is an empty one).
// Only with all three lines empty is it the import's layout without a demand: its demand is
// its input load at demand factor 1.00, 20 x 1.00 = 20 kVA, and nothing is said. While any line
// still holds its share, the row carried a demand that is now gone: unknown, said in its own
// cell, and ΣDL "-", never the input load taken for it.
void TestMccInputs::fedPanelDemandEmptiedBesideItsLines_data()
{
    QTest::addColumn<QList<int>>("emptied");  // the lines emptied beside the demand
    QTest::addColumn<bool>("known");
    const int l1 = MccCol::L1, l2 = MccCol::L2, l3 = MccCol::L3;
    QTest::newRow("lines kept") << QList<int>{} << false;
    QTest::newRow("L1 emptied") << QList<int>{l1} << false;
    QTest::newRow("L2 emptied") << QList<int>{l2} << false;
    QTest::newRow("L3 emptied") << QList<int>{l3} << false;
    QTest::newRow("L1 and L2 emptied") << QList<int>{l1, l2} << false;
    QTest::newRow("L2 and L3 emptied") << QList<int>{l2, l3} << false;
    QTest::newRow("all three emptied") << QList<int>{l1, l2, l3} << true;
}

void TestMccInputs::fedPanelDemandEmptiedBesideItsLines()
{
    QFETCH(QList<int>, emptied);
    QFETCH(bool, known);
    MccLoadRow row = MakeMccLinkedLoadRow(QStringLiteral("MCC-B"), QStringLiteral("20"), 20.0);
    QCOMPARE(row[MccCol::L2], QStringLiteral("6.67"));
    row[MccCol::DemandKva].clear();
    for (int c : emptied)
        row[std::size_t(c)] = c == MccCol::L2 ? QStringLiteral(" ") : QString();

    const MccLinkedLoad load = ReadMccLinkedLoad(row);
    QCOMPARE(load.connected.number.value_or(-1.0), 20.0);
    QCOMPARE(load.demand.refused, !known);
    QCOMPARE(load.demand.number.value_or(-1.0), known ? 20.0 : -1.0);
    QCOMPARE(load.refusedColumns, known ? std::vector<int>{} : std::vector<int>{MccCol::DemandKva});

    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    QCOMPARE(totals.totals[MccTotal::ConnectedKva], QStringLiteral("20"));
    QCOMPARE(totals.totals[MccTotal::DemandKva], known ? QStringLiteral("20") : QStringLiteral("-"));
    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    QCOMPARE(cells.empty(), known);
    if (!known) {
        QCOMPARE(int(cells.size()), 1);
        QCOMPARE(cells[0].col, int(MccCol::DemandKva));
        QCOMPARE(cells[0].caption, QStringLiteral("수용부하[kVA]"));
    }
}

QTEST_GUILESS_MAIN(TestMccInputs)
// A load that is no motor (the 10 kVA light on L1 of BaseRow, 3P, DF 0.8) takes "-" as its
// starting method, or none: a cell of blanks is an empty cell. Any other text, a motor's
// method or the dash of the form's message ("\u2013") included, is refused by the form, leaves
// the row and its totals without a figure and is named in its own cell. Hand calculation of
// the row taken: S = 10.00 kVA, DL = 10 x 0.8 = 8.00 kVA, on 3P a third of it on L1: 2.67 kVA;
// ΣCL 10, ΣDL 8.
void TestMccInputs::nonMotorStartMethodAgreesOnEveryText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::newRow("-") << "-" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank") << " " << true;
    QTest::newRow("- between blanks") << " - " << true;
    QTest::newRow("DOL") << "DOL" << false;
    QTest::newRow("INV") << "INV" << false;
    QTest::newRow("S.S") << "S.S" << false;
    QTest::newRow("abc") << "abc" << false;
    QTest::newRow("en dash") << QString::fromUtf16(u"\u2013") << false;
    QTest::newRow("--") << "--" << false;
}

void TestMccInputs::nonMotorStartMethodAgreesOnEveryText()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    MccLoadRow row = BaseRow(MccInput::Kva);
    row[MccCol::StartMethod] = text;

    const MccLoadRefusal refusal = ValidateMccLoadInput(MccLoadInputOf(row, QStringLiteral("3P4W")), FakeMotor);
    QCOMPARE(int(refusal), int(known ? MccLoadRefusal::None : MccLoadRefusal::StartMethodNotMotor));

    CalcMccLoadRow(row, MccLoadConditions{}, FakeMotor);
    const MccTotalsResult totals = CalcMccPanelTotals({row}, QStringLiteral("0.38"), NoCtRatios(), FakeMotor);
    const QString dash = QStringLiteral("-");
    QCOMPARE(QStringList({totals.shown[0][MccCol::InputKva], totals.shown[0][MccCol::DemandKva],
                          totals.shown[0][MccCol::L1]}),
             known ? QStringList({"10.00", "8.00", "2.67"}) : QStringList({dash, dash, dash}));
    QCOMPARE(QStringList({totals.totals[MccTotal::ConnectedKva], totals.totals[MccTotal::DemandKva]}),
             known ? QStringList({"10", "8"}) : QStringList({dash, dash}));

    const std::vector<RefusedInput> cells =
        MccRefusedInputCells(QStringLiteral("P_10.xlsx"), QStringLiteral("MCC-1"), {row}, FakeMotor);
    QVERIFY(MccRefusedMotorsMessage(QStringLiteral("MCC-1"), {row}, FakeMotor).isEmpty());
    QCOMPARE(int(cells.size()), known ? 0 : 1);
    if (known)
        return;
    QCOMPARE(cells[0].col, int(MccCol::StartMethod));
    QCOMPARE(cells[0].caption, QStringLiteral("기동방식"));
    QCOMPARE(cells[0].text, text);
}

#include "tst_mccinputs.moc"
