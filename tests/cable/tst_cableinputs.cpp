// The one rule of every stored input column of a cable schedule row: the cable form's check,
// the sizing of the stored row (and whether the lists show it as stored) and the warning list
// agree on every text, and the warning names the cell by the caption the form uses.
#include "cable/core/cableapp.h"
#include "cable/core/cableinputs.h"
#include "cable/core/cableschedule.h"
#include "cable/core/cablesizing.h"

#include "app/core/sevrin.h"
#include "cablefixture.h"
#include "common/recordingprompt.h"
#include "loads/core/designconditions.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Cells = QList<QPair<int, QString>>;

// Sound rows of the fixture (tests/cable/cablefixture.h): a feeder given in kVA, a 37 kW DOL
// motor the motor tables hold, and an MCC feeder whose largest motor starts at 150 kVA for 10 s.
const Cells kFeeder = {
    {2, "MDB"}, {3, "PNL-1"}, {4, "L3P"}, {6, "100"}, {8, "3"}, {9, "4"}, {10, "0.38"},
    {23, "1.00"}, {30, "50"}, {33, "A"}, {44, "1"}, {51, "10"}, {71, "LSM"}, {103, "8"},
    {105, "FCV"}};
const Cells kMotor = {
    {2, "MCC-1"}, {3, "M-101"}, {4, "M"}, {5, "37"}, {8, "3"}, {9, "3"}, {10, "0.38"},
    {14, "DOL"}, {23, "1"}, {30, "80"}, {33, "E"}, {44, "1"}, {51, "16"}, {71, "LSS"},
    {103, "20"}, {105, "FCV"}};
const Cells kFedPanel = {
    {2, "MDB"}, {3, "MCC-1"}, {4, "L3P"}, {6, "400"}, {8, "3"}, {9, "4"}, {10, "0.38"},
    {23, "0.8"}, {25, "250"}, {26, "150"}, {27, "10"}, {28, "Y-D"}, {30, "60"}, {33, "E"},
    {44, "2"}, {51, "25"}, {71, "LSM"}, {103, "30"}, {105, "FCV"}};

enum Base { Feeder, Motor, FedPanel };

CableRow MakeRow(Base base)
{
    CableRow row;
    row[31] = row[43] = row[62] = QStringLiteral("|");
    for (const auto& [col, text] : base == Motor ? kMotor : base == FedPanel ? kFedPanel : kFeeder)
        row[std::size_t(col)] = text;
    return row;
}

// The texts every column is probed with; the last two are a text its rule takes and one close
// to it that it does not.
const QStringList kTexts = {"", " ", "-", "abc", "nan", "-1", "0"};

struct Probe
{
    CableInput id;
    Base base;
    const char* inRange;
    const char* outside;
    const char* known;  // per text of kTexts, then inRange and outside: 1 taken, 0 refused
    int dependent;      // a figure of the row that rests on the input: "-" when refused
};

// By the rules: a number above 0 refuses 0, one of at least 0 takes it, a fault current may
// carry its "kA"; an empty cell is not given where the row has a reading for none (a demand of
// 1, a single cable, no fault current, a panel without a motor, no load in kW) and unknown
// elsewhere; a "-" is not given only where the lists write it for none (a demand of 1, no fault
// current, a panel without a motor and so without a starting time), and refused elsewhere; a motor's starting method is any text the motor tables are asked with. A fed
// panel's starting time is needed as soon as its motor has a starting kVA. The cable type is
// required: its conduit rests on it, an empty or blank one is unknown as "abc" is.
const Probe kProbes[] = {
    {CableInput::LoadType, Feeder, "L3P", "l3p", "000000010", 7},
    {CableInput::Kw, Motor, "37", "3 kV", "000000010", 7},
    {CableInput::Kva, Feeder, "100", "3 kV", "000000010", 7},
    {CableInput::Phases, Feeder, "3", "3 kV", "000000010", 13},
    {CableInput::Wires, Feeder, "4", "3 kV", "000000010", 91},
    {CableInput::Voltage, Feeder, "0.38", "3 kV", "000000010", 13},
    {CableInput::StartMethod, Motor, "DOL", "dol", "001111111", 7},
    {CableInput::DemandFactor, Feeder, "0.8", "3 kV", "111000010", 24},
    {CableInput::ExcludedKva, FedPanel, "250", "3 kV", "110000110", 60},
    {CableInput::MotorStartKva, FedPanel, "150", "3 kV", "111000110", 60},
    {CableInput::MotorStartTime, FedPanel, "10", "3 kV", "000000110", 60},
    {CableInput::Length, Feeder, "50", "3 kV", "000000010", 49},
    {CableInput::Method, Feeder, "A", "a", "000000010", 60},
    {CableInput::Parallel, Feeder, "1", "3 kV", "110000010", 45},
    {CableInput::IsMin, Feeder, "10", "3 kV", "111000110", 60},
    {CableInput::Maker, Feeder, "LSM", "lsm", "000000010", 97},
    // Nothing is built on the maximum fault current but its own check.
    {CableInput::IsMax, Feeder, "8", "3 kV", "111000110", -1},
    {CableInput::CableType, Feeder, "FCV", "fcv", "000000010", 111},
};

const Probe& ProbeOf(CableInput id)
{
    for (const Probe& p : kProbes)
        if (p.id == id)
            return p;
    qFatal("no probe");
}

// What the cable screen says on "추가" and "수정": its three checks in the order it runs them.
QString ScreenRefusal(const CableRow& row, bool mccPanel)
{
    for (const QString& refusal :
         {CableCapacityRefusal(row), CableQuantityRefusal(row, mccPanel), CableChoiceRefusal(row)})
        if (!refusal.isEmpty())
            return refusal;
    return QString();
}

}  // namespace

class TestCableInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyColumnIsProbed();
    void everyColumnAgreesOnEveryText_data();
    void everyColumnAgreesOnEveryText();
    void bothCapacitiesAreRefused_data();
    void bothCapacitiesAreRefused();
    void countsAreWhole_data();
    void countsAreWhole();

private:
    QTemporaryDir m_dir;
    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<CSevrinApp> m_app;
    CableConditions m_cond;
};

void TestCableInputs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_prompt = RecordingPrompt::Install();
    QVERIFY(cablefixture::WriteLibrary(m_dir.filePath("lib_v3p4.xlsx")));
    QVERIFY(cablefixture::WriteBreakers(m_dir.filePath("breaker_v3p4.xlsx")));
    m_app = std::make_unique<CSevrinApp>();
    cablefixture::UseLibrary(*m_app, m_dir.path());
    cablefixture::SetConditions(*m_app);
    ApplyProjectDesignConditions(*m_app);
    m_cond = CableConditionsFromApp(*m_app);
}

// A column added to the descriptions without a probe here would go untested.
void TestCableInputs::everyColumnIsProbed()
{
    for (std::size_t i = 0; i < CableInputColumns().size(); ++i) {
        const Probe& p = ProbeOf(CableInput(i));
        QCOMPARE(qsizetype(qstrlen(p.known)), kTexts.size() + 2);
    }
}

void TestCableInputs::everyColumnAgreesOnEveryText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (const Probe& p : kProbes) {
        const QStringList texts = kTexts + QStringList{p.inRange, p.outside};
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s \"%s\"", qPrintable(CableInputCaption(CableInputColumnOf(p.id).column)),
                          qPrintable(texts[i]))
                << int(p.id) << texts[i] << (p.known[i] == '1');
    }
}

void TestCableInputs::everyColumnAgreesOnEveryText()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const Probe& p = ProbeOf(CableInput(id));
    const ColumnRule& c = CableInputColumnOf(p.id);
    AppCableLookup lookup(*m_app);

    // A row computed by an earlier run, then edited by hand.
    CableRow stored = MakeRow(p.base);
    RecalcStoredCableRow(stored, m_cond, lookup);
    QVERIFY(IsComputedCableRow(stored));
    QVERIFY(CableRowUnknownInputs(stored).empty());
    if (p.dependent >= 0)
        QVERIFY2(stored[std::size_t(p.dependent)] != QLatin1String("-"),
                 qPrintable(stored[std::size_t(p.dependent)]));
    CableRow edited = MakeRow(p.base);
    edited[std::size_t(c.column)] = text;
    for (std::size_t col = 0; col < edited.size(); ++col)
        if (CableInputCaption(int(col)).isEmpty() && col != 28)
            edited[col] = stored[col];

    // The form, holding the same fields (the fed panel's only on a fed panel's row).
    const QString refusal = ScreenRefusal(edited, p.base == FedPanel);
    QVERIFY2(refusal.isEmpty() == known, qPrintable(refusal));

    // The sizing of the stored row, and the lists' reading of it.
    CableRow fresh = edited;
    RecalcStoredCableRow(fresh, m_cond, lookup);
    if (p.dependent >= 0) {
        const QString& figure = fresh[std::size_t(p.dependent)];
        QVERIFY2((figure != QLatin1String("-") && !figure.endsWith(QLatin1String("|-"))) == known,
                 qPrintable(figure));
    }
    QCOMPARE(CableRowShownAsStored(edited, m_cond), known);

    // The warning.
    const std::vector<RefusedInput> cells =
        CableRowRefusedInputs(QStringLiteral("P_40.xlsx"), QStringLiteral("Data"), 0, edited);
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    // The cell named is the column's own; an empty capacity leaves no load, named in the kVA cell.
    const bool noLoad = (p.id == CableInput::Kw || p.id == CableInput::Kva) && IsOpenEntry(text);
    const int named = noLoad ? CableInputColumnOf(CableInput::Kva).column : c.column;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].col, named);
    QCOMPARE(cells[0].text, edited[std::size_t(named)]);
    QCOMPARE(cells[0].caption, CableInputCaption(named));
    // The form refuses the field by the same caption (a missing capacity is asked for as such).
    if (!noLoad)
        QVERIFY2(refusal.contains(c.captionText()), qPrintable(refusal));
}

// A row with both a kW and a kVA is a load nobody can tell: the screen refuses it, the sizing
// gives "-" for every figure built on the load, and the warning names both cells. An L3P
// feeder of 750 kVA is sized on its kVA alone: IB = 750 / (√3 · 0.38) = 1139.51 A.
void TestCableInputs::bothCapacitiesAreRefused_data()
{
    QTest::addColumn<QString>("kw");
    QTest::addRow("kW 1") << QStringLiteral("1");
    QTest::addRow("kW -") << QStringLiteral("-");
    QTest::addRow("kW abc") << QStringLiteral("abc");
}

void TestCableInputs::bothCapacitiesAreRefused()
{
    QFETCH(QString, kw);
    AppCableLookup lookup(*m_app);
    CableRow row = MakeRow(Feeder);
    row[6] = QStringLiteral("750");
    CableRow alone = row;
    RecalcStoredCableRow(alone, m_cond, lookup);
    QCOMPARE(alone[13], QStringLiteral("1139.51"));
    QVERIFY(CableRowRefusedInputs(QStringLiteral("P_40.xlsx"), QStringLiteral("Data"), 0, alone).empty());

    row[5] = kw;
    QCOMPARE(ScreenRefusal(row, false), QStringLiteral("용량 값을 하나만 지정해 주세요!!!"));
    RecalcStoredCableRow(row, m_cond, lookup);
    // The input load, the current, the size and the breaker.
    for (int col : {7, 13, 60, 61, 67, 97})
        QVERIFY2(row[std::size_t(col)] == QLatin1String("-") || row[std::size_t(col)].endsWith(QLatin1String("|-")),
                 qPrintable(QStringLiteral("%1: %2").arg(col).arg(row[std::size_t(col)])));
    const std::vector<RefusedInput> cells =
        CableRowRefusedInputs(QStringLiteral("P_40.xlsx"), QStringLiteral("Data"), 0, row);
    QCOMPARE(cells.size(), std::size_t(2));
    QCOMPARE(cells[0].col, 5);
    QCOMPARE(cells[1].col, 6);
    QCOMPARE(cells[0].caption, QStringLiteral("용량 kW"));
    QCOMPARE(cells[1].caption, QStringLiteral("용량 kVA"));
}

// Phases, wires and conductors in parallel are counts: a whole number from 1. "3.0" is three;
// "2.5" or "0.5" is no count, refused by the form by the field's name, "-" for the figure that
// rests on it (never a count rounded or taken as one) and named in the warning.
void TestCableInputs::countsAreWhole_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    const struct
    {
        CableInput id;
        const char* whole;
    } counts[] = {{CableInput::Phases, "3.0"}, {CableInput::Wires, "4.0"}, {CableInput::Parallel, "2.0"}};
    for (const auto& c : counts) {
        const QString caption = CableInputCaption(CableInputColumnOf(c.id).column);
        QTest::addRow("%s %s", qPrintable(caption), c.whole) << int(c.id) << c.whole << true;
        for (const char* text : {"2.5", "0.5", "1e-9"})
            QTest::addRow("%s %s", qPrintable(caption), text) << int(c.id) << text << false;
    }
}

void TestCableInputs::countsAreWhole()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const Probe& p = ProbeOf(CableInput(id));
    const ColumnRule& c = CableInputColumnOf(p.id);
    AppCableLookup lookup(*m_app);
    CableRow row = MakeRow(p.base);
    row[std::size_t(c.column)] = text;

    const QString refusal = ScreenRefusal(row, false);
    QVERIFY2(refusal.isEmpty() == known, qPrintable(refusal));
    if (!known)
        QVERIFY2(refusal.startsWith(c.captionText() + QStringLiteral(" 값은")), qPrintable(refusal));
    CableRow fresh = row;
    RecalcStoredCableRow(fresh, m_cond, lookup);
    QCOMPARE(fresh[std::size_t(p.dependent)] != QLatin1String("-"), known);
    const std::vector<RefusedInput> cells =
        CableRowRefusedInputs(QStringLiteral("P_40.xlsx"), QStringLiteral("Data"), 0, row);
    QCOMPARE(cells.empty(), known);
    if (!known) {
        QCOMPARE(cells.size(), std::size_t(1));
        QCOMPARE(cells[0].col, c.column);
        QCOMPARE(cells[0].text, text);
    }
}

QTEST_GUILESS_MAIN(TestCableInputs)
#include "tst_cableinputs.moc"
