// The one rule of every stored input of a tray: for each row column and each choice of the
// tray record, the tray form's check, the sums (and the figures resting on a choice) and the
// warning list agree on every text, and the warning names the cell by the form's caption.
// Rows are computed on the shipped reference library (LIB/lib_v3p4.xlsx).
#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "cable/core/trayapp.h"
#include "cable/core/trayinputs.h"
#include "cable/core/traysizing.h"
#include "common/recordingprompt.h"
#include "common/testpaths.h"

#include <QTest>

namespace {

// The texts every input is probed with; then a text its rule takes and one it does not.
const QStringList kTexts = {"", " ", "-", "abc", "nan", "-1", "0"};

struct Probe
{
    TrayInput id;
    bool pe;
    const char* inRange;
    const char* outside;
    const char* known;  // per text of kTexts, then inRange and outside: 1 taken, 0 refused
};

// By the rules: in a row that holds a cable every input must be given; the type is one of the
// tables' types as stored; a size above 0 that the tables list (an earth conductor's is found
// by floor match, so any size above 0); 1 to 4 cores; a line count above 0. A stored width or
// weight of at least 0, never empty or "-" where the tables give the row's figure. A PE row
// with no size at all holds no conductor and adds nothing; a size "-" is a cable the schedule
// could not size.
const Probe kProbes[] = {
    {TrayInput::Type, false, "FR8", "fcv", "000000010"},
    {TrayInput::Size, false, "25", "17", "000000010"},
    {TrayInput::Cores, false, "4", "5", "000000010"},
    {TrayInput::Lines, false, "2", "3 kV", "000000010"},
    {TrayInput::Width, false, "12.50mm", "3 kV", "000000110"},
    {TrayInput::Weight, false, "0.40kg/m", "3 kV", "000000110"},
    {TrayInput::Size, true, "25", "3 kV", "110000010"},
    {TrayInput::Lines, true, "2", "3 kV", "000000010"},
    {TrayInput::Weight, true, "0.40kg/m", "3 kV", "000000110"},
};

// A 16 mm2 cable row (FCV, 3 cores, 1 line) and its 16 mm2 earth conductor, computed.
TrayRow Base(bool pe, TrayLookup& lookup)
{
    TrayRow r;
    r[0] = "1";
    r[1] = pe ? "PE" : "동력간선";
    r[5] = pe ? "FGV" : "FCV";
    r[6] = "16";
    r[7] = pe ? "1" : "3";
    r[8] = "1";
    if (pe)
        CalcTrayPeRow(r, lookup);
    else
        CalcTrayCableRow(r, lookup);
    return r;
}

bool IsFigure(TrayInput id)
{
    return id == TrayInput::Width || id == TrayInput::Weight;
}

// The index texts of the record's choices; then an index inside each list and one past it.
struct ChoiceProbe
{
    const char* inRange;
    const char* outside;
    int slot;  // the stored result text that is "-" when the choice is unknown
};
const ChoiceProbe kChoiceProbes[4] = {{"1", "2", 0}, {"5", "6", 1}, {"1", "2", 8}, {"1", "2", 9}};
// An empty (or blank) index is a tray never applied: the first item; "0" is the first item;
// "-" is no index.
const char* const kChoiceKnown = "110000110";

}  // namespace

class TestTrayInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyColumnIsProbed();
    void everyColumnAgreesOnEveryText_data();
    void everyColumnAgreesOnEveryText();
    void everyChoiceAgreesOnEveryText_data();
    void everyChoiceAgreesOnEveryText();
    void lineCountIsWhole_data();
    void lineCountIsWhole();

private:
    RecordingPrompt* m_prompt = nullptr;
};

void TestTrayInputs::initTestCase()
{
    m_prompt = RecordingPrompt::Install();
    theApp.ProjectPathTable.LibWorkbookPath = ProgramDir() + QStringLiteral("/LIB/lib_v3p4.xlsx");
    theApp.LoadLibraryWorkbook();
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

// A column added to the descriptions without a probe here would go untested.
void TestTrayInputs::everyColumnIsProbed()
{
    // A PE row reads its size, line count and weight.
    for (std::size_t i = 0; i < TrayInputColumns().size(); ++i) {
        const TrayInput id = TrayInput(i);
        for (bool pe : {false, true}) {
            if (pe && id != TrayInput::Size && id != TrayInput::Lines && id != TrayInput::Weight)
                continue;
            bool probed = false;
            for (const Probe& p : kProbes)
                probed = probed || (p.id == id && p.pe == pe);
            QVERIFY2(probed, qPrintable(TrayInputColumns()[i].captionText()));
        }
    }
    for (const Probe& p : kProbes)
        QCOMPARE(qsizetype(qstrlen(p.known)), kTexts.size() + 2);
}

void TestTrayInputs::everyColumnAgreesOnEveryText_data()
{
    QTest::addColumn<int>("probe");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (std::size_t k = 0; k < std::size(kProbes); ++k) {
        const Probe& p = kProbes[k];
        const QStringList texts = kTexts + QStringList{p.inRange, p.outside};
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s %s \"%s\"", p.pe ? "PE" : "cable",
                          qPrintable(TrayColumnCaption(TrayInputColumnOf(p.id).column)),
                          qPrintable(texts[i]))
                << int(k) << texts[i] << (p.known[i] == '1');
    }
}

void TestTrayInputs::everyColumnAgreesOnEveryText()
{
    QFETCH(int, probe);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const Probe& p = kProbes[probe];
    const int col = TrayInputColumnOf(p.id).column;
    AppTrayLookup lookup(theApp);

    const TrayRow base = Base(p.pe, lookup);
    QVERIFY(ReadColumn(TrayInputColumnOf(TrayInput::Weight), base[11]).number);
    QCOMPARE(ReadTrayRowInputs(base, p.pe, &lookup).refusedColumns.size(), std::size_t(0));

    // An input as the form would store it (computed from it); a width or weight edited by hand
    // in a stored row.
    TrayRow row = base;
    row[std::size_t(col)] = text;
    if (!IsFigure(p.id)) {
        if (p.pe)
            CalcTrayPeRow(row, lookup);
        else
            CalcTrayCableRow(row, lookup);
    }

    // The form.
    const QString refusal = TrayRowRefusal(row, p.pe, lookup);
    QVERIFY2(refusal.isEmpty() == known, qPrintable(refusal));

    // The sums: the width an earth conductor never adds, else the figure resting on the input.
    const std::vector<TrayRow> one = {row};
    const TraySums sums = p.pe ? SumTrayRows({}, one) : SumTrayRows(one, {});
    const double figure = p.pe || p.id == TrayInput::Weight ? sums.weight : sums.width;
    QCOMPARE(!IsNoValue(figure), known);
    if (p.pe)
        QCOMPARE(sums.width, 0.0);

    // The warning names the cell by the form's caption.
    const std::vector<TrayRefusedCell> cells =
        p.pe ? RefusedTrayCells({"0", "0", "0", "0"}, {}, one, lookup)
             : RefusedTrayCells({"0", "0", "0", "0"}, one, {}, lookup);
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].sheetOffset, p.pe ? 1 : 0);
    QCOMPARE(cells[0].sheetRow, kFirstTrayRow);
    QCOMPARE(cells[0].col, col);
    QCOMPARE(cells[0].text, row[std::size_t(col)]);
    QCOMPARE(cells[0].caption, TrayColumnCaption(col));
    QVERIFY2(refusal.contains(TrayColumnCaption(col)), qPrintable(refusal));
}

void TestTrayInputs::everyChoiceAgreesOnEveryText_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    for (int k = 0; k < 4; ++k) {
        const ChoiceProbe& p = kChoiceProbes[k];
        const QStringList texts = kTexts + QStringList{p.inRange, p.outside};
        for (int i = 0; i < texts.size(); ++i)
            QTest::addRow("%s \"%s\"", qPrintable(TrayChoiceCaptions()[std::size_t(k)]),
                          qPrintable(texts[i]))
                << k << texts[i] << (kChoiceKnown[i] == '1');
    }
}

void TestTrayInputs::everyChoiceAgreesOnEveryText()
{
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(bool, known);
    const TrayChoiceInput& c = TrayChoiceInputs()[std::size_t(choice)];
    AppTrayLookup lookup(theApp);
    std::array<QString, 4> indexes = {"0", "0", "0", "0"};
    indexes[std::size_t(choice)] = text;

    // The form: the combo the screen selects (none for a choice nobody knows).
    QCOMPARE(TrayChoiceIndex(text, *c.items) >= 0, known);

    // The tray: the stored result text resting on the choice.
    const std::vector<TrayRow> cables = {Base(false, lookup)};
    const TrayChoices choices = TrayChoicesFromIndexes(indexes);
    const auto texts = MakeTraySpecText(choices, CalcTray(cables, {}, choices, lookup));
    const QString& shown = texts[std::size_t(kChoiceProbes[choice].slot)];
    QCOMPARE(shown != QLatin1String("-"), known);
    if (known)
        QCOMPARE(shown, c.items->at(*ReadTrayChoice(text, *c.items)));

    // The warning.
    const std::vector<TrayRefusedCell> cells = RefusedTrayCells(indexes, cables, {}, lookup);
    QCOMPARE(cells.empty(), known);
    if (known)
        return;
    QCOMPARE(cells.size(), std::size_t(1));
    QCOMPARE(cells[0].sheetRow, c.sheetRow);
    QCOMPARE(cells[0].col, 0);
    QCOMPARE(cells[0].caption, *c.caption);
    QCOMPARE(cells[0].text, text);
}

// A line count is a count of cables: a whole number from 1. A number that is none ("2.5",
// "0.5") is refused by the form, leaves the sums it enters unknown and is named, also in a row
// stored with a width or weight computed from it before (the figure was built on the count, so
// it goes with it). "2" and "2.0" are two lines.
void TestTrayInputs::lineCountIsWhole_data()
{
    QTest::addColumn<bool>("pe");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("known");
    for (bool pe : {false, true}) {
        const char* kind = pe ? "PE" : "cable";
        for (const char* line : {"2", "2.0", "2L"})
            QTest::addRow("%s %s", kind, line) << pe << line << true;
        for (const char* line : {"2.5", "0.5", "1.5L", "1e-3"})
            QTest::addRow("%s %s", kind, line) << pe << line << false;
    }
}

void TestTrayInputs::lineCountIsWhole()
{
    QFETCH(bool, pe);
    QFETCH(QString, line);
    QFETCH(bool, known);
    AppTrayLookup lookup(theApp);
    const int col = TrayInputColumnOf(TrayInput::Lines).column;
    const TrayRow one = Base(pe, lookup);

    // Computed from the count, as the form would; and a row computed with 2 lines whose count
    // is then edited by hand, its stored figures left in place.
    TrayRow computed = one;
    computed[std::size_t(col)] = line;
    if (pe)
        CalcTrayPeRow(computed, lookup);
    else
        CalcTrayCableRow(computed, lookup);
    TrayRow edited = one;
    edited[std::size_t(col)] = QStringLiteral("2");
    if (pe)
        CalcTrayPeRow(edited, lookup);
    else
        CalcTrayCableRow(edited, lookup);
    edited[std::size_t(col)] = line;

    for (const TrayRow& row : {computed, edited}) {
        QCOMPARE(TrayRowRefusal(row, pe, lookup).isEmpty(), known);
        const std::vector<TrayRow> rows = {row};
        const TraySums sums = pe ? SumTrayRows({}, rows) : SumTrayRows(rows, {});
        QCOMPARE(!IsNoValue(pe ? sums.weight : sums.width), known);
        QCOMPARE(!IsNoValue(sums.weight), known);
        const std::vector<TrayRefusedCell> cells =
            pe ? RefusedTrayCells({"0", "0", "0", "0"}, {}, rows, lookup)
               : RefusedTrayCells({"0", "0", "0", "0"}, rows, {}, lookup);
        if (known) {
            QVERIFY(cells.empty());
            continue;
        }
        QCOMPARE(cells.size(), std::size_t(1));
        QCOMPARE(cells[0].col, col);
        QCOMPARE(cells[0].text, row[std::size_t(col)]);
        QCOMPARE(cells[0].caption, QStringLiteral("LINE"));
    }
}

QTEST_GUILESS_MAIN(TestTrayInputs)
#include "tst_trayinputs.moc"
