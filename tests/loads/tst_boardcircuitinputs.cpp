// The one rule of every stored input column of a panel-board circuit row: the circuit form's
// check, the circuit sizing with the board sums it enters, and the warning list agree on every
// text, and the warning names the cell by the caption the form uses.
#include "boardfixture.h"
#include "circuitinputs.h"
#include "loads/core/boardcircuitinputs.h"
#include "loads/core/boardschedule.h"
#include "loads/core/branchcircuit.h"

#include <QTest>

#include <cmath>

namespace {

// pf 0.9, tN 0.01 s, expected fault current 80 % of the breaking capacity, SSC margin 1.0,
// single-core from 16 mm2 (as the branch-circuit tests).
BranchCircuitConditions Conditions()
{
    BranchCircuitConditions c;
    c.singleCoreThreshold = 16;
    c.breakerTripTime = 0.01;
    c.loadPowerFactor = 0.9;
    c.faultCurrentRatingPct = 80;
    c.conductorMarginFactor = 1.0;
    return c;
}

using In = CircuitInput;

bool IsPhaseLoad(In id)
{
    return id == In::L1 || id == In::L2 || id == In::L3;
}

// The breaker type, the conductor type and the installation method: choices of the form that
// decide the tables, not the load.
bool IsKindChoice(In id)
{
    return id == In::BreakerType || id == In::Conductor || id == In::Method;
}

// The row with `text` in the probed cell: the breaker type is the part of its cell before the
// bar, the curve ("10") stays.
void Put(CircuitCells& row, In id, const QString& text)
{
    const ColumnRule& c = CircuitInputColumnOf(id);
    row[std::size_t(c.column)] = id == In::BreakerType ? JoinBreakerText(text, QStringLiteral("10")) : text;
}

// A row every rule takes: 56 VA x 10 on L2, 20 m, a 2-pole 10 A CBR, HFIX method A, ISMIN
// 1.9586 kA, as an earlier run stored it (소계 560). The 소계 column is probed on a closing row
// (no NO.) carrying 1000 VA besides its own 560.
CircuitCells BaseRow(In probed, boardfixture::TableLookup& lookup)
{
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
    CalcBranchCircuitRow(row, 0, 0.0, NO_VALUE, Conditions(), lookup);
    if (probed == In::Subtotal) {
        row[CcNo].clear();
        row[CcSubtotal] = QStringLiteral("1560");
    }
    return row;
}

QString InRange(In id)
{
    switch (id) {
    case In::Subtotal: return QStringLiteral("1560");
    case In::Phase: return QStringLiteral("L2");
    case In::Poles: return QStringLiteral("2");
    case In::BreakerType: return QStringLiteral("CBR");
    case In::Conductor: return QStringLiteral("HFIX");
    case In::Method: return QStringLiteral("A");
    case In::IsMin: return QStringLiteral("1.9586");
    case In::L1: case In::L2: case In::L3: return QStringLiteral("560.00");
    case In::UnitLoad: return QStringLiteral("56");
    case In::Quantity: return QStringLiteral("10");
    default: return QStringLiteral("20");
    }
}

// Close to a text the rule takes, yet not one.
QString Outside(In id)
{
    switch (id) {
    case In::Phase: return QStringLiteral("l2");
    case In::Poles: return QStringLiteral("5");
    case In::BreakerType: return QStringLiteral("cbr");
    case In::Conductor: return QStringLiteral("H FIX");
    case In::Method: return QStringLiteral("a");
    default: return QStringLiteral("3 kA");
    }
}

// The form's own check for its fields; the columns it does not type by their rule.
QString FormRefusal(In id, const CircuitCells& row)
{
    switch (id) {
    case In::UnitLoad: case In::Quantity: case In::Length: case In::IsMin:
        return CheckCircuitQuantities(row[CcUnitLoad], row[CcQuantity], row[CcLength], row[CcIsMin]);
    case In::Phase: return CheckCircuitPhase(row[CcPhase]);
    case In::Poles: return CheckCircuitPoles(row[CcPoles]);
    case In::BreakerType: case In::Conductor: case In::Method: {
        QString type, curve;
        SplitBreakerText(row[CcBreaker], type, curve);
        return CheckCircuitKinds(type, row[CcConductor], row[CcMethod]);
    }
    default: {
        const ColumnRule& c = CircuitInputColumnOf(id);
        return ColumnRefusal(c, row[std::size_t(c.column)]);
    }
    }
}

bool Finite(const BoardPhaseLoads& s)
{
    return std::isfinite(s.l1) && std::isfinite(s.l2) && std::isfinite(s.l3);
}

}  // namespace

class TestBoardCircuitInputs : public QObject
{
    Q_OBJECT

private slots:
    void everyColumnAgreesOnEveryText_data();
    void everyColumnAgreesOnEveryText();
    void linkedPanelLoad_data();
    void linkedPanelLoad();
};

void TestBoardCircuitInputs::everyColumnAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (In id : {In::UnitLoad, In::Quantity, In::Subtotal, In::Phase, In::L1, In::L2, In::L3, In::Length,
                  In::BreakerType, In::Poles, In::Conductor, In::Method, In::IsMin}) {
        // Written out, not taken from the table under test: an ISMIN left open (empty or
        // blanks) is the expected fault current; a phase load left open or "-" loads no phase;
        // every quantity but ISMIN (above 0) takes 0; a quantity is a count, so 1.5 is none.
        const bool isMin = id == In::IsMin;
        const bool choice = id == In::Phase || id == In::Poles || IsKindChoice(id);
        const bool notGiven = isMin || IsPhaseLoad(id);
        const QList<QPair<QString, bool>> texts = {
            {QString(), notGiven},
            {QStringLiteral(" "), notGiven},
            {QStringLiteral("-"), IsPhaseLoad(id)},
            {QStringLiteral("abc"), false},
            {QStringLiteral("nan"), false},
            {QStringLiteral("-1"), false},
            {QStringLiteral("0"), !choice && !isMin},
            {QStringLiteral("1.5"), !choice && id != In::Quantity},
            {InRange(id), true},
            {Outside(id), false},
        };
        for (const auto& [text, known] : texts)
            QTest::addRow("%s \"%s\"", qPrintable(CircuitInputColumnOf(id).captionText()), qPrintable(text))
                << int(id) << text << known;
    }
}

void TestBoardCircuitInputs::everyColumnAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const ColumnRule& c = CircuitInputColumnOf(In(id));
    boardfixture::TableLookup lookup = boardfixture::MakeLookup();
    CircuitCells row = BaseRow(In(id), lookup);
    Put(row, In(id), text);

    if (In(id) == In::Subtotal && text.trimmed().isEmpty()) {
        // A row without NO. and 소계 (empty, or blanks only: the same empty cell) is a subtotal
        // group's open line: no circuit, nothing read.
        QCOMPARE(ClassifyCircuitRow(row[CcNo], row[CcSubtotal]), CircuitRowKind::SubtotalLine);
        QVERIFY(RefusedCircuitColumns(row).empty());
        return;
    }

    // The form.
    const QString refusal = FormRefusal(In(id), row);
    QCOMPARE(refusal.isEmpty(), known);

    // The engine: the row as "계산" computes it (a phase load as a run stored it), and
    // the board sums it enters.
    const CircuitCells stored = row;
    if (!IsPhaseLoad(In(id)))
        CalcBranchCircuitRow(row, 0, CarriedLoadOf(row), NO_VALUE, Conditions(), lookup);
    const BoardPhaseLoads sums = SumBoardPhaseLoads({row});
    if (IsPhaseLoad(In(id))) {
        QCOMPARE(Finite(sums), known);
    } else if (In(id) == In::IsMin || In(id) == In::Conductor || In(id) == In::Method) {
        // An unknown fault current, conductor or method leaves the size unknown; the current
        // and the board's sums stay.
        QCOMPARE(row[CcIb], QStringLiteral("2.55"));
        QCOMPARE(row[CcSize] != QLatin1String("-"), known);
        QVERIFY(Finite(sums));
    } else if (In(id) == In::BreakerType) {
        // An unknown breaker type has no I2 factor: I2 unknown, the thermal verdict "Chk"; the
        // current and the board's sums stay.
        QCOMPARE(row[CcIb], QStringLiteral("2.55"));
        QCOMPARE(row[36] != QLatin1String("-"), known);
        QCOMPARE(row[CcThermal] == QLatin1String("OK"), known);
        QVERIFY(Finite(sums));
    } else {
        QCOMPARE(row[CcIb] != QLatin1String("-"), known);
        QCOMPARE(Finite(sums), known);
    }
    if (known && text == InRange(In(id))) {
        // By hand: IB = 560 VA / 220 V = 2.55 A; the closing row 1560 / 220 = 7.09 A.
        QCOMPARE(row[CcIb], In(id) == In::Subtotal ? QStringLiteral("7.09") : QStringLiteral("2.55"));
        if (IsPhaseLoad(In(id)))
            QCOMPARE(sums.l2, 560.0);
    }

    // The warnings, on the row as it stood before the run (whose phase loads the run rewrites).
    const std::vector<RefusedInput> cells = RefusedCircuitInputs(
        QStringLiteral("P_20.xlsx"), QStringLiteral("LN-1"), {stored}, !IsPhaseLoad(In(id)));
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].col, c.column);
    QCOMPARE(cells[0].text, stored[std::size_t(c.column)]);
    QCOMPARE(cells[0].caption, CircuitInputCaption(c.column));
    // The form refuses the field by the same caption.
    QVERIFY2(refusal.contains(c.captionText()), qPrintable(refusal));
}

// A fed panel's row: its 소계 is its load; "-" is that panel's total its run could not give,
// unknown here too but no input anybody typed.
void TestBoardCircuitInputs::linkedPanelLoad_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("summed");
    QTest::addRow("empty") << QString() << true << false;
    QTest::addRow("blank") << " " << true << false;
    QTest::addRow("abc") << "abc" << true << false;
    QTest::addRow("nan") << "nan" << true << false;
    QTest::addRow("-1") << "-1" << true << false;
    QTest::addRow("dash") << "-" << false << false;
    QTest::addRow("0") << "0" << false << true;
    QTest::addRow("1200") << "1200" << false << true;
    QTest::addRow("3 kA") << "3 kA" << true << false;
}

void TestBoardCircuitInputs::linkedPanelLoad()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(bool, summed);
    CircuitCells row = MakeLinkedPanelRow(QStringLiteral("LP-1"), QStringLiteral("1200"));
    row[CcSubtotal] = text;
    QCOMPARE(ReadColumn(CircuitLinkedSubtotalColumn(), text).refused, refused);
    const BoardPhaseLoads sums = SumBoardPhaseLoads({row});
    QCOMPARE(Finite(sums), summed);
    if (text == QLatin1String("1200"))
        QCOMPARE(sums.l1, 400.0);  // a third on each phase
    const std::vector<RefusedInput> cells =
        RefusedCircuitInputs(QStringLiteral("P_20.xlsx"), QStringLiteral("LN-1"), {row});
    QCOMPARE(cells.empty(), !refused);
    if (refused) {
        QCOMPARE(cells[0].col, int(CcSubtotal));
        QCOMPARE(cells[0].caption, QStringLiteral("소계[VA]"));
    }
}

QTEST_GUILESS_MAIN(TestBoardCircuitInputs)
#include "tst_boardcircuitinputs.moc"
