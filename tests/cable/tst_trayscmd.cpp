// The driver's "trays" command on a small project with the shipped library: every tray of
// "_50" recomputed from its stored rows and choices, one line per tray, compared with a
// hand-checked file. The figures:
//   TR-A: the worked tray of tst_traysizing.cpp (ΣB 114.8 mm, ΣG 6.99 kg/m, margin 1.4 ->
//         200 mm tray, 57.4 %, ladder 5.9 + cover 3.3 kg/m, total 16.19).
//   TR-B: no rows: first tray width 150 mm, 0 %, ladder 5.4 + cover 2.8 = 8.2 kg/m.
//   TR-C: four FCV 300 mm2 4C x 4L: ΣB = 4 x 4 x 67.3 = 1076.8 mm over the 1000 mm tray,
//         107.7 %; ΣG = 4 x 4 x 13.29 = 212.64 kg/m; dust tray 11.7 kg/m (cover column),
//         no cover: total 224.34 kg/m (data/FCVOD.csv, FCVW.csv, TRAY.csv).
#include "common/companionsuffixes.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "cable/core/trayapp.h"
#include "common/calcdriver.h"
#include "common/testpaths.h"
#include "common/testsupport.h"
#include "common/golden.h"
#include "common/driverproject.h"

#include <QTest>

#include <array>

namespace {

struct RowSpec
{
    QString type, sq, core, line;
};

// The worked tray TR-A (114.8 mm in a 200 mm tray, 57.4 %, 16.2 kg/m in all; the hand
// calculation is in tst_traysizing): its cables, earth conductors and choices (H150, margin
// 1.4, ladder, cover).
const QList<RowSpec> kWorkedCables = {{"FCV", "35", "4", "2"}, {"FR8", "70", "1", "3"},
                                      {"FCV", "2.5", "3", "1"}};
const QList<RowSpec> kWorkedPes = {{"FGV", "16", "1", "1"}, {"FGV", "35", "1", "2"}};
const std::array<QString, 4> kWorkedChoices = {"1", "4", "0", "0"};

// The shipped library, read from the program folder's copy.
bool UseShippedLibrary(CSevrinApp& app, const TempDriverProject& where)
{
    app.ProjectPathTable.LibWorkbookPath = where.root() + "/LIB/lib_v3p4.xlsx";
    app.ProjectPathTable.CompanionSuffixTable = StandardCompanionSuffixes();
    app.LoadLibraryWorkbook();
    app.ProjectPathTable.CurrentProjectPath = where.project();
    return true;
}

// The refused stored inputs a run said on its warning line.
int RefusalsSaid(const CalcRun& run)
{
    return int(run.err.count(QStringLiteral("저장된 값을 읽을 수 없습니다")));
}

}  // namespace

class TestTraysCommand : public QObject
{
    Q_OBJECT

private slots:
    void recomputesEveryTray();
    void cableWithoutSizeLeavesNoSum();
    void storedFigureOfNoNumberLeavesNoSum_data();
    void storedFigureOfNoNumberLeavesNoSum();
    void rowTheTablesDoNotHoldLeavesNoSum_data();
    void rowTheTablesDoNotHoldLeavesNoSum();
    void nonsenseRowsPrintNoFigure();
    void refusedCellIsSaidOnce_data();
    void refusedCellIsSaidOnce();
    void rowsPastTheLimitAreSaid_data();
    void rowsPastTheLimitAreSaid();
    void rowsAfterAGapAreSaid_data();
    void rowsAfterAGapAreSaid();
    void workbookMissingPrintsNothingUnreadableFails();

private:
    bool AddTray(CSevrinApp& app, int t, const QString& name, const QList<RowSpec>& cables,
                 const QList<RowSpec>& pes, const std::array<QString, 4>& choices);
};

bool TestTraysCommand::AddTray(CSevrinApp& app, int t, const QString& name,
                               const QList<RowSpec>& cables, const QList<RowSpec>& pes,
                               const std::array<QString, 4>& choices)
{
    auto& block = app.CableTrayBlock;
    block.TrayRecord = {name, "전기실", "MDB", "MCC-1"};
    if (!app.AddTraySheets())
        return false;
    AppTrayLookup lookup(app);
    for (int k = 0; k < cables.size(); ++k) {
        TrayRow& r = block.TrayCableRow;
        r = TrayRow{};
        r[0] = QString::number(k + 1);
        r[1] = QStringLiteral("C%1").arg(k + 1);
        r[5] = cables[k].type;
        r[6] = cables[k].sq;
        r[7] = cables[k].core;
        r[8] = cables[k].line;
        CalcTrayCableRow(r, lookup);
        if (!app.WriteTrayCableRow(t, k, false))
            return false;
    }
    for (int k = 0; k < pes.size(); ++k) {
        TrayRow& r = block.TrayPeRow;
        r = TrayRow{};
        r[0] = QString::number(k + 1);
        r[1] = "PE";
        r[5] = "FGV";
        r[6] = pes[k].sq;
        r[8] = pes[k].line;
        CalcTrayPeRow(r, lookup);
        if (!app.WriteTrayPeRow(t, k, false))
            return false;
    }
    if (choices[0].isEmpty())
        return true;  // never applied
    block.TrayResult = choices;
    block.TrayResultRow.fill(QStringLiteral("stale"));  // what a former apply left: recomputed
    return app.WriteTrayResults(t);
}

void TestTraysCommand::recomputesEveryTray()
{
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddTray(app, 0, "TR-A", kWorkedCables, kWorkedPes, kWorkedChoices));
    QVERIFY(AddTray(app, 1, "TR-B", {}, {}, {}));
    const RowSpec big{"FCV", "300", "4", "4"};
    QVERIFY(AddTray(app, 2, "TR-C", {big, big, big, big}, {}, {"0", "0", "1", "1"}));

    const CalcRun r = p.run("trays");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    const QString diff = GoldenDifference(r.out, TestDataDir() + QStringLiteral("/cable/golden/trays.txt"));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    // The driver only reads: the stale stored texts are still there.
    std::vector<StoredTray> trays;
    QVERIFY(ReadStoredTrays(app, trays));
    QCOMPARE(trays.size(), std::size_t(3));
    QCOMPARE(trays[0].results[0], QStringLiteral("stale"));
}

// The worked tray TR-A (114.8 mm in a 200 mm tray, 57.4 %, 16.2 kg/m in all) with a cable
// picked from a cable schedule row that has no size (SQ, CORE, LINE "-") and its PE ("-"):
// the tray is not sized without it; every figure is "-". TR-A beside it stays as worked.
void TestTraysCommand::cableWithoutSizeLeavesNoSum()
{
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const QList<RowSpec>& cables = kWorkedCables;
    const QList<RowSpec>& pes = kWorkedPes;
    QVERIFY(AddTray(app, 0, "TR-A", cables, pes, kWorkedChoices));
    QVERIFY(AddTray(app, 1, "TR-D", cables + QList<RowSpec>{{"FCV", "-", "-", "-"}},
                    pes + QList<RowSpec>{{"FGV", "-", "1", "1"}}, kWorkedChoices));
    const CalcRun r = p.run("trays");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Both rows without a size are said, each at its SQ: the cable's and the PE's.
    QCOMPARE(RefusalsSaid(r), 2);
    QVERIFY2(r.err.contains(QStringLiteral("시트 TR-D 셀 G12 (SQ \"-㎟\")")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("시트 TR-D_ 셀 G11 (SQ \"-㎟\")")), qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("TRAY\tTR-A\tH150\t1.4\tW200\t57.4%\t7.0\t5.9\t3.3\t16.2\tLadder\t적용\n"
                                   "TRAY\tTR-D\tH150\t1.4\tW-\t-\t-\t-\t-\t-\tLadder\t적용\n"));
}

// The worked tray TR-A (114.8 mm in a 200 mm tray, 57.4 %, 7.0 + 5.9 + 3.3 = 16.2 kg/m) with one
// stored width or weight edited by hand into no number of at least 0: the cable lies in the
// tray all the same, so the sum that cell enters, and everything built on it, is "-", as for
// a cable without size; never the figures of a tray without it (W150 40.4 %). A width unknown
// leaves no tray (no width, occupancy, tray or cover weight, total), a weight unknown leaves
// the cables' weight and the total. Nothing is written.
void TestTraysCommand::storedFigureOfNoNumberLeavesNoSum_data()
{
    QTest::addColumn<bool>("pe");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("figures");  // W, occupancy, cable, tray, cover and total weight
    const QString noWidth = QStringLiteral("W-\t-\t7.0\t-\t-\t-");
    const QString noWeight = QStringLiteral("W200\t57.4%\t-\t5.9\t3.3\t-");
    QTest::newRow("cable width abc") << false << 10 << "abc" << noWidth;
    QTest::newRow("cable width nan") << false << 10 << "nanmm" << noWidth;
    QTest::newRow("cable width negative") << false << 10 << "-20.00mm" << noWidth;
    QTest::newRow("cable weight abc") << false << 11 << "abc" << noWeight;
    QTest::newRow("cable weight 1e999") << false << 11 << "1e999kg/m" << noWeight;
    QTest::newRow("PE weight abc") << true << 11 << "abc" << noWeight;
}

void TestTraysCommand::storedFigureOfNoNumberLeavesNoSum()
{
    QFETCH(bool, pe);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, figures);
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddTray(app, 0, "TR-A", kWorkedCables, kWorkedPes, kWorkedChoices));
    // The first row again, as computed, with the one cell edited.
    AppTrayLookup lookup(app);
    auto& block = app.CableTrayBlock;
    TrayRow& r = pe ? block.TrayPeRow : block.TrayCableRow;
    r = TrayRow{};
    r[0] = QStringLiteral("1");
    if (pe) {
        r[1] = QStringLiteral("PE");
        r[5] = QStringLiteral("FGV");
        r[6] = QStringLiteral("16");
        r[8] = QStringLiteral("1");
        CalcTrayPeRow(r, lookup);
    } else {
        r[1] = QStringLiteral("C1");
        r[5] = QStringLiteral("FCV");
        r[6] = QStringLiteral("35");
        r[7] = QStringLiteral("4");
        r[8] = QStringLiteral("2");
        CalcTrayCableRow(r, lookup);
    }
    QVERIFY(!r[std::size_t(column)].isEmpty() && r[std::size_t(column)] != QStringLiteral("-"));
    r[std::size_t(column)] = text;
    QVERIFY(pe ? app.WriteTrayPeRow(0, 0, false) : app.WriteTrayCableRow(0, 0, false));
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    const QByteArray before = ReadFile(path);

    const CalcRun run = p.run("trays");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The edited cell is said, once.
    QCOMPARE(RefusalsSaid(run), 1);
    QVERIFY2(run.err.contains(QStringLiteral("\"%1\")").arg(text)), qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("TRAY\tTR-A\tH150\t1.4\t") + figures +
                          QStringLiteral("\tLadder\t적용\n"));
    QCOMPARE(ReadFile(path), before);
}

// The worked tray TR-A with one more row entered as the screen computes it. By hand (F-CV,
// FR-8 and F-GV tables of the shipped library): FCV 35 4C x 2L 2 x 27.1 = 54.2 mm, 3.48 kg/m;
// FR8 70 1C x 3L 3 x 15.9 = 47.7 mm, 2.40 kg/m; FCV 2.5 3C x 1L 12.9 mm, 0.22 kg/m; PE 16 0.17
// and PE 35 x 2L 0.72 kg/m: ΣB 114.8 mm, ΣG 6.99 kg/m; margin 1.4 asks for 160.72 mm, so W200;
// 114.8 / 200 = 57.4 %; 6.99 (7.0) + ladder 5.9 + cover 3.3 = 16.2 kg/m. A cable the tables do
// not hold (7 mm², HFIX, five cores) or laid 0 times stores width and weight "-": it lies in
// the tray all the same, so the tray has no figure at all, never the W200 of the tray without
// it; a PE of 0 lines leaves the weights "-" and the tray sized. A PE row without any size
// has no conductor and adds nothing: the worked figures.
void TestTraysCommand::rowTheTablesDoNotHoldLeavesNoSum_data()
{
    QTest::addColumn<bool>("pe");
    QTest::addColumn<QStringList>("extra");  // TYPE, SQ, CORE, LINE; empty: no extra row
    QTest::addColumn<QString>("figures");    // W, occupancy, cable, tray, cover and total weight
    const QString worked = QStringLiteral("W200\t57.4%\t7.0\t5.9\t3.3\t16.2");
    const QString none = QStringLiteral("W-\t-\t-\t-\t-\t-");
    QTest::newRow("all rows known") << false << QStringList{} << worked;
    QTest::newRow("cable of 7 mm2") << false << QStringList{"FCV", "7", "4", "1"} << none;
    QTest::newRow("cable type HFIX") << false << QStringList{"HFIX", "35", "4", "1"} << none;
    QTest::newRow("cable of 5 cores") << false << QStringList{"FCV", "35", "5", "1"} << none;
    QTest::newRow("cable of 0 lines") << false << QStringList{"FCV", "35", "4", "0"} << none;
    QTest::newRow("cable of 2.5 lines") << false << QStringList{"FCV", "35", "4", "2.5"} << none;
    QTest::newRow("PE of 0 lines") << true << QStringList{"FGV", "16", "1", "0"}
                                   << QStringLiteral("W200\t57.4%\t-\t5.9\t3.3\t-");
    QTest::newRow("PE without any size") << true << QStringList{"FGV", "", "1", "1"} << worked;
}

void TestTraysCommand::rowTheTablesDoNotHoldLeavesNoSum()
{
    QFETCH(bool, pe);
    QFETCH(QStringList, extra);
    QFETCH(QString, figures);
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    QList<RowSpec> cables = kWorkedCables;
    QList<RowSpec> pes = kWorkedPes;
    if (!extra.isEmpty())
        (pe ? pes : cables).append(RowSpec{extra[0], extra[1], extra[2], extra[3]});
    QVERIFY(AddTray(p.app(), 0, "TR-A", cables, pes, kWorkedChoices));
    const CalcRun run = p.run("trays");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A row the tables do not hold is said once; a tray of known rows says nothing.
    QCOMPARE(RefusalsSaid(run), figures == QStringLiteral("W200\t57.4%\t7.0\t5.9\t3.3\t16.2") ? 0 : 1);
    QCOMPARE(run.out, QStringLiteral("TRAY\tTR-A\tH150\t1.4\t") + figures +
                          QStringLiteral("\tLadder\t적용\n"));
}

// Stored rows whose size, width and weight cells hold no usable figure (hand-edited or
// damaged): a size "nan㎟" has no dimensions, so the cables' width and weight are unknown
// rather than the sums of a tray without them; two widths just under MAX_QUANTITY would add
// up beyond it as well. So the tray has no width: "W-", no occupancy, no cable, tray or cover
// weight and no total, never 0, nan or 13 digits.
void TestTraysCommand::nonsenseRowsPrintNoFigure()
{
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QVERIFY(AddTray(app, 0, "TN", {}, {}, {}));
    const QList<QPair<QString, QString>> cells = {
        {"nan", "inf"},          {"-50.00mm", "-3.00kg/m"},  {"1e308mm", "1e308kg/m"},
        {"999999999999mm", ""},  {"999999999999mm", "-"},
    };
    auto& block = app.CableTrayBlock;
    for (int k = 0; k < cells.size(); ++k) {
        TrayRow& r = block.TrayCableRow;
        r = TrayRow{};
        r[0] = QString::number(k + 1);
        r[5] = "FCV";
        r[6] = "nan㎟";
        r[10] = cells[k].first;
        r[11] = cells[k].second;
        QVERIFY(app.WriteTrayCableRow(0, k, false));
    }
    block.TrayResult = {"0", "0", "0", "0"};
    QVERIFY(app.WriteTrayResults(0));

    const PrintedRun r = RunPrinting(p, "trays");
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.out, QStringLiteral("TRAY\tTN\tH100\t1.0\tW-\t-\t-\t-\t-\t-\tLadder\t적용\n"));
}

// The worked tray TR-A (114.8 mm in a 200 mm tray, 57.4 %, 7.0 + 5.9 + 3.3 = 16.2 kg/m; hand
// calculation in rowTheTablesDoNotHoldLeavesNoSum) with one stored input nothing can read: a
// width or weight edited into no number, a fourth cable or third PE the tables do not hold
// (its type, core count, line count or size), a cable without a size, or a stored choice index
// that selects no item. Each is said in exactly one warning naming the workbook, the sheet and
// the cell with its caption and text, and every figure resting on it is "-": a width unknown
// leaves no tray; a weight unknown no cable weight and no total; a margin unknown no tray; a
// tray type unknown no tray weight; a cover unknown no cover weight; both the total. A height
// unknown is recorded as "-" and changes no figure. Cable rows start at sheet row 9, the
// choices are A4..A7 of the tray's first sheet.
void TestTraysCommand::refusedCellIsSaidOnce_data()
{
    QTest::addColumn<QString>("edit");        // "cable", "pe": row 1 of that list; "" none
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("extraCable");  // TYPE, SQ, CORE, LINE of a fourth cable
    QTest::addColumn<QStringList>("extraPe");     // SQ, LINE of a third PE
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("cell");        // sheet and cell named
    QTest::addColumn<QString>("said");        // caption and text named
    QTest::addColumn<QString>("line");        // the tray's printed results
    const QStringList worked = {"1", "4", "0", "0"};
    const QString noWidth = QStringLiteral("H150\t1.4\tW-\t-\t7.0\t-\t-\t-\tLadder\t적용");
    const QString noWeight = QStringLiteral("H150\t1.4\tW200\t57.4%\t-\t5.9\t3.3\t-\tLadder\t적용");
    const QString none = QStringLiteral("H150\t1.4\tW-\t-\t-\t-\t-\t-\tLadder\t적용");
    const QStringList no;
    QTest::newRow("cable width abc") << "cable" << 10 << "abc" << no << no << worked
                                     << "시트 TR-A 셀 K9" << "점유폭 \"abc\"" << noWidth;
    QTest::newRow("cable weight nan") << "cable" << 11 << "nankg/m" << no << no << worked
                                      << "시트 TR-A 셀 L9" << "단위중량 \"nankg/m\"" << noWeight;
    QTest::newRow("PE weight abc") << "pe" << 11 << "abc" << no << no << worked
                                   << "시트 TR-A_ 셀 L9" << "단위중량 \"abc\"" << noWeight;
    // A width or weight left empty, blank or "-" of a row the tables hold: the cell itself is
    // named, never the size the tables do hold.
    QTest::newRow("cable width empty") << "cable" << 10 << "" << no << no << worked
                                       << "시트 TR-A 셀 K9" << "점유폭 \"\"" << noWidth;
    QTest::newRow("cable width blank") << "cable" << 10 << " " << no << no << worked
                                       << "시트 TR-A 셀 K9" << "점유폭 \" \"" << noWidth;
    QTest::newRow("cable width -") << "cable" << 10 << "-" << no << no << worked
                                   << "시트 TR-A 셀 K9" << "점유폭 \"-\"" << noWidth;
    QTest::newRow("cable weight -") << "cable" << 11 << "-" << no << no << worked
                                    << "시트 TR-A 셀 L9" << "단위중량 \"-\"" << noWeight;
    QTest::newRow("PE weight empty") << "pe" << 11 << "" << no << no << worked
                                     << "시트 TR-A_ 셀 L9" << "단위중량 \"\"" << noWeight;
    QTest::newRow("PE weight blank") << "pe" << 11 << "  " << no << no << worked
                                     << "시트 TR-A_ 셀 L9" << "단위중량 \"  \"" << noWeight;
    QTest::newRow("cable type HFIX") << "" << 0 << "" << QStringList{"HFIX", "35", "4", "1"} << no
                                     << worked << "시트 TR-A 셀 F12" << "TYPE \"HFIX\"" << none;
    QTest::newRow("cable of 5 cores") << "" << 0 << "" << QStringList{"FCV", "35", "5", "1"} << no
                                      << worked << "시트 TR-A 셀 H12" << "CORE \"5C\"" << none;
    QTest::newRow("cable of 0 lines") << "" << 0 << "" << QStringList{"FCV", "35", "4", "0"} << no
                                      << worked << "시트 TR-A 셀 I12" << "LINE \"0L\"" << none;
    // A line count is whole: 2.5 lines are no count of cables, whatever the tables give for
    // one; also where an earlier run stored a width and weight computed from it.
    QTest::newRow("cable of 2.5 lines") << "" << 0 << "" << QStringList{"FCV", "35", "4", "2.5"} << no
                                        << worked << "시트 TR-A 셀 I12" << "LINE \"2.5L\"" << none;
    QTest::newRow("cable lines edited 2.5") << "cable" << 8 << "2.5" << no << no << worked
                                            << "시트 TR-A 셀 I9" << "LINE \"2.5\"" << none;
    // Any other text its rule refuses is no count either (a hand edit of LT-07 I10): the width
    // and weight stored beside it rest on it, so the tray has no figure, never the sums of the
    // stored widths with nothing said.
    for (const char* line : {"abc", "-", "nan", "１", "１L"})
        QTest::addRow("cable lines edited %s", line)
            << "cable" << 8 << QString::fromUtf8(line) << no << no << worked << "시트 TR-A 셀 I9"
            << QStringLiteral("LINE \"%1\"").arg(QString::fromUtf8(line)) << none;
    QTest::newRow("PE lines edited abc") << "pe" << 8 << "abc" << no << no << worked
                                         << "시트 TR-A_ 셀 I9" << "LINE \"abc\"" << noWeight;
    // So are a cable's type and core count, which its dimensions rest on.
    QTest::newRow("cable type edited abc") << "cable" << 5 << "abc" << no << no << worked
                                           << "시트 TR-A 셀 F9" << "TYPE \"abc\"" << none;
    QTest::newRow("cable cores edited abc") << "cable" << 7 << "abc" << no << no << worked
                                            << "시트 TR-A 셀 H9" << "CORE \"abc\"" << none;
    QTest::newRow("PE of 1.5 lines") << "" << 0 << "" << no << QStringList{"16", "1.5"} << worked
                                     << "시트 TR-A_ 셀 I11" << "LINE \"1.5L\"" << noWeight;
    QTest::newRow("cable of 7 mm2") << "" << 0 << "" << QStringList{"FCV", "7", "4", "1"} << no
                                    << worked << "시트 TR-A 셀 G12" << "SQ \"7㎟\"" << none;
    QTest::newRow("cable without size") << "" << 0 << "" << QStringList{"FCV", "-", "-", "-"} << no
                                        << worked << "시트 TR-A 셀 G12" << "SQ \"-㎟\"" << none;
    QTest::newRow("PE of 0 lines") << "" << 0 << "" << no << QStringList{"16", "0"} << worked
                                   << "시트 TR-A_ 셀 I11" << "LINE \"0L\"" << noWeight;
    QTest::newRow("PE of size nan") << "" << 0 << "" << no << QStringList{"nan", "1"} << worked
                                    << "시트 TR-A_ 셀 G11" << "SQ \"nan㎟\"" << noWeight;
    QTest::newRow("margin index 9") << "" << 0 << "" << no << no << QStringList{"1", "9", "0", "0"}
                                    << "시트 TR-A 셀 A5" << "계산적용 여유율 \"9\""
                                    << "H150\t-\tW-\t-\t7.0\t-\t-\t-\tLadder\t적용";
    QTest::newRow("margin index 1.0") << "" << 0 << "" << no << no << QStringList{"1", "1.0", "0", "0"}
                                      << "시트 TR-A 셀 A5" << "계산적용 여유율 \"1.0\""
                                      << "H150\t-\tW-\t-\t7.0\t-\t-\t-\tLadder\t적용";
    QTest::newRow("tray type x") << "" << 0 << "" << no << no << QStringList{"1", "4", "x", "0"}
                                 << "시트 TR-A 셀 A6" << "선정 TYPE \"x\""
                                 << "H150\t1.4\tW200\t57.4%\t7.0\t-\t3.3\t-\t-\t적용";
    QTest::newRow("cover index 2") << "" << 0 << "" << no << no << QStringList{"1", "4", "0", "2"}
                                   << "시트 TR-A 셀 A7" << "COVER \"2\""
                                   << "H150\t1.4\tW200\t57.4%\t7.0\t5.9\t-\t-\tLadder\t-";
    QTest::newRow("height abc") << "" << 0 << "" << no << no << QStringList{"abc", "4", "0", "0"}
                                << "시트 TR-A 셀 A4" << "트레이 높이(H) \"abc\""
                                << "-\t1.4\tW200\t57.4%\t7.0\t5.9\t3.3\t16.2\tLadder\t적용";
}

void TestTraysCommand::refusedCellIsSaidOnce()
{
    QFETCH(QString, edit);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, extraCable);
    QFETCH(QStringList, extraPe);
    QFETCH(QStringList, choices);
    QFETCH(QString, cell);
    QFETCH(QString, said);
    QFETCH(QString, line);
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    QList<RowSpec> cables = kWorkedCables;
    QList<RowSpec> pes = kWorkedPes;
    if (!extraCable.isEmpty())
        cables.append(RowSpec{extraCable[0], extraCable[1], extraCable[2], extraCable[3]});
    if (!extraPe.isEmpty())
        pes.append(RowSpec{"FGV", extraPe[0], "1", extraPe[1]});
    QVERIFY(AddTray(app, 0, "TR-A", cables, pes,
                    {choices[0], choices[1], choices[2], choices[3]}));
    if (!edit.isEmpty()) {
        // Row 1 of the list as stored, with the one cell edited by hand.
        const bool pe = edit == QLatin1String("pe");
        std::vector<StoredTray> trays;
        QVERIFY(ReadStoredTrays(app, trays));
        TrayRow& r = pe ? app.CableTrayBlock.TrayPeRow : app.CableTrayBlock.TrayCableRow;
        r = pe ? trays[0].rows.pes[0] : trays[0].rows.cables[0];
        r[std::size_t(column)] = text;
        QVERIFY(pe ? app.WriteTrayPeRow(0, 0, false) : app.WriteTrayCableRow(0, 0, false));
    }
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    const QByteArray before = ReadFile(path);

    const CalcRun run = p.run("trays");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(RefusalsSaid(run), 1);
    QVERIFY2(run.err.contains(path + QLatin1Char(' ') + cell), qPrintable(run.err));
    QVERIFY2(run.err.contains(QLatin1Char('(') + said + QLatin1Char(')')), qPrintable(run.err));
    QCOMPARE(run.out, QStringLiteral("TRAY\tTR-A\t") + line + QLatin1Char('\n'));
    QCOMPARE(ReadFile(path), before);
}

// A tray list holds 1000 trays and a tray 1000 cable and 1000 PE rows. A workbook with more
// computes the first 1000 (the tray "CASE" sums what the tray "FULL" of exactly 1000 rows
// sums) and says so in one warning line naming the workbook and the limit, exit code 0; at
// exactly 1000 nothing is said. Every row is one FCV 2.5 mm² 3C cable, or one F-GV 2.5 mm².
void TestTraysCommand::rowsPastTheLimitAreSaid_data()
{
    QTest::addColumn<int>("cables");
    QTest::addColumn<int>("pes");
    QTest::addColumn<int>("trays");
    QTest::addColumn<bool>("said");
    QTest::newRow("1000 cable rows") << 1000 << 0 << 2 << false;
    QTest::newRow("1001 cable rows") << 1001 << 0 << 2 << true;
    QTest::newRow("1001 PE rows") << 1 << 1001 << 2 << true;
    QTest::newRow("1001 trays") << 1 << 0 << 1001 << true;
}

void TestTraysCommand::rowsPastTheLimitAreSaid()
{
    QFETCH(int, cables);
    QFETCH(int, pes);
    QFETCH(int, trays);
    QFETCH(bool, said);
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const RowSpec cable{"FCV", "2.5", "3", "1"};
    const RowSpec pe{"FGV", "2.5", "1", "1"};
    {
        CompanionBatch batch;  // one save for the thousands of rows
        const std::array<QString, 4> choices{"0", "0", "0", "0"};
        QVERIFY(AddTray(app, 0, "FULL", QList<RowSpec>(std::min(cables, 1000), cable),
                        QList<RowSpec>(std::min(pes, 1000), pe), choices));
        QVERIFY(AddTray(app, 1, "CASE", QList<RowSpec>(cables, cable), QList<RowSpec>(pes, pe),
                        choices));
        for (int t = 2; t < trays; ++t)
            QVERIFY(AddTray(app, t, QStringLiteral("T%1").arg(t), {cable}, {}, choices));
        QVERIFY(batch.finish());
    }
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    const QByteArray before = ReadFile(path);

    const CalcRun r = p.run("trays");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.err, said ? QStringLiteral("sevrin-calc: ") +
                               companion::RowLimitMessage(path, 1000).replace('\n', ' ') + '\n'
                         : QString());
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), std::min(trays, 1000));
    QCOMPARE(lines[1].section('\t', 2), lines[0].section('\t', 2));
    QCOMPARE(ReadFile(path), before);  // the rows past the limit stay as they are
}

// A tray's cable or PE list ends at its first row without a number: a 300 mm² 4C cable stored
// one row below an empty row after the tray's one FCV 2.5 mm² 3C cable is in no sum. The tray
// "CASE" computes exactly what the tray "FULL" (the same first row, nothing below) computes, the
// run says which workbook, sheet and spreadsheet row it left out (sheet row 10, the third row of
// the list below its first at row 8: spreadsheet row 11), exit code 0, and no byte changes.
void TestTraysCommand::rowsAfterAGapAreSaid_data()
{
    QTest::addColumn<bool>("pe");
    QTest::newRow("cable rows") << false;
    QTest::newRow("PE rows") << true;
}

void TestTraysCommand::rowsAfterAGapAreSaid()
{
    QFETCH(bool, pe);
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    CSevrinApp& app = p.app();
    const RowSpec cable{"FCV", "2.5", "3", "1"};
    const RowSpec earth{"FGV", "2.5", "1", "1"};
    const std::array<QString, 4> choices{"0", "0", "0", "0"};
    QVERIFY(AddTray(app, 0, "FULL", {cable}, {earth}, choices));
    QVERIFY(AddTray(app, 1, "CASE", {cable}, {earth}, choices));
    // List row 2 of tray 1, below the empty list row 1.
    AppTrayLookup lookup(app);
    auto& block = app.CableTrayBlock;
    TrayRow& r = pe ? block.TrayPeRow : block.TrayCableRow;
    r = TrayRow{};
    r[0] = QStringLiteral("3");
    r[1] = pe ? QStringLiteral("PE") : QStringLiteral("BIG");
    r[5] = pe ? QStringLiteral("FGV") : QStringLiteral("FCV");
    r[6] = QStringLiteral("300");
    r[7] = pe ? QString() : QStringLiteral("4");
    r[8] = QStringLiteral("4");
    if (pe) {
        CalcTrayPeRow(r, lookup);
        QVERIFY(app.WriteTrayPeRow(1, 2, false));
    } else {
        CalcTrayCableRow(r, lookup);
        QVERIFY(app.WriteTrayCableRow(1, 2, false));
    }
    const QString path = app.CompanionPath(CSevrinApp::TrayWorkbook);
    const QByteArray before = ReadFile(path);

    const CalcRun run = p.run("trays");
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(run.err, QStringLiteral("sevrin-calc: ") +
                          companion::RowGapMessage(path, pe ? "CASE_" : "CASE", kFirstTrayRow + 2)
                              .replace('\n', ' ') +
                          '\n');
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].section('\t', 2), lines[0].section('\t', 2));
    QCOMPARE(ReadFile(path), before);
}

void TestTraysCommand::workbookMissingPrintsNothingUnreadableFails()
{
    const CommandProject p(UseShippedLibrary);
    QVERIFY(p.ok());
    VerifyWorkbookMissingThenUnreadable(p, "P1_50.xlsx", "trays");
}

QTEST_GUILESS_MAIN(TestTraysCommand)
#include "tst_trayscmd.moc"
