// One stored input that cannot be read, through each command of the load schedules ("boards",
// "transformers", "generator"): the run succeeds, says that input on its warning line once,
// naming the workbook, the sheet and the cell, and prints "-" for the figure built on it and
// for the total it enters, never a total short of it.
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "boardfixture.h"
#include "circuitinputs.h"
#include "common/driverproject.h"
#include "loads/core/branchcircuit.h"
#include "loads/core/generatorsizing.h"
#include "loads/core/transformersizing.h"
#include "sourcesfixture.h"

#include <QPoint>
#include <QTest>

namespace {

// The worked lighting circuit of the board tests (tst_boardscmd): 56 VA x 10 on L2, 20 m, CBR
// curve 10, two poles, HFIX in method A, ISMIN 1.9586 kA; 560 VA, IB 2.55 A.
CircuitCells Lighting()
{
    CircuitCells row = CircuitInputs("56", "10", "L2", "20", "CBR|10", "2", "HFIX", "A", "1.9586");
    row[CcNo] = "1";
    row[CcName] = "전등";
    row[CcSubtotal] = "560.00";
    return row;
}

// The project every case starts from: the board LN-1 with the lighting circuit at 70 %, sized
// with pf 0.9, 100 % of the breaking capacity and a margin of 1.0; TR-1 with one load of
// 200000 VA at 80 % and the worked largest motor (Pm 100 kW, 400 kVA of demand would start
// it); the hand-worked generator (sourcesfixture).
bool StoreLoads(CSevrinApp& app, const TempDriverProject& where)
{
    if (!sourcesfixture::StoreHandWorkedGenerator(app, where))
        return false;
    auto& b = app.CabinetSizingBlock;
    b.DemandFactorPct() = "80";
    b.ConductorCriteriaText = {"0.9", "0.95", "3", "3", "5", "100", "1.0"};
    if (!app.SaveCabinetSizingSection(where.project()))
        return false;
    auto& r = b.PanelBoardRecord();
    r = {"LN-1", "B2", "매립형", "TR-1", "0.38", "3P4W", "X"};
    r[8] = "70";
    if (!app.AddPanelBoardSheet() || !app.WritePanelBoardResults(0) ||
        !boardfixture::WriteCircuitRows(app, 0, {Lighting()}))
        return false;
    auto& t = app.TransformerSizingBlock;
    if (!app.ReadTransformerSheet(0))
        return false;
    t.TransformerRecord = {};
    t.TransformerRecord[trfield::kMotorOption] = "Y";
    const QStringList in = {"100", "0.85", "6", "6", "15", "0.8", "0.9", "0.3", "1"};
    const int fields[] = {trfield::kPm, trfield::kCosM, trfield::kBeta, trfield::kZ, trfield::kEpsilon,
                          trfield::kCos, trfield::kEtaM, trfield::kCosMs, trfield::kC};
    for (int i = 0; i < 9; ++i)
        t.TransformerRecord[std::size_t(fields[i])] = in[i];
    if (!app.WriteTransformerSheet(0))
        return false;
    t.TransformerLoadRow = {"1", "LP-1", "전등", "200000", "80", "160000", ""};
    return app.WriteTransformerLoadRow(0, 0, false);
}

// Puts `text` into the stored input `input` ("circuit|col", "board|8", "tr-row|col",
// "tr-record|field", "gen|col").
bool Spoil(CSevrinApp& app, const QString& input, const QString& text)
{
    const QString kind = input.section('|', 0, 0);
    const int at = input.section('|', 1, 1).toInt();
    if (kind == "circuit") {
        CircuitCells row = Lighting();
        row[std::size_t(at)] = text;
        return boardfixture::WriteCircuitRows(app, 0, {row});
    }
    if (kind == "board") {
        if (!app.ReadPanelBoardSheet(0))
            return false;
        app.CabinetSizingBlock.PanelBoardRecord()[std::size_t(at)] = text;
        return app.WritePanelBoardResults(0);
    }
    auto& t = app.TransformerSizingBlock;
    if (kind == "tr-row") {
        t.TransformerLoadRow = {"1", "LP-1", "전등", "200000", "80", "160000", ""};
        t.TransformerLoadRow[std::size_t(at)] = text;
        return app.WriteTransformerLoadRow(0, 0, false);
    }
    if (kind == "tr-record") {
        if (!app.ReadTransformerSheet(0))
            return false;
        t.TransformerRecord[std::size_t(at)] = text;
        return app.WriteTransformerSheet(0);
    }
    GeneratorLoadRowT row = sourcesfixture::HandWorkedGeneratorLoads()[0];
    row[std::size_t(at)] = text;
    app.GeneratorSizingBlock.GeneratorLoadRow = row;
    return app.WriteGeneratorLoadRow(0, false);
}

}  // namespace

class TestLoadsRefusedCommand : public QObject
{
    Q_OBJECT

private slots:
    void refusedCellIsSaidAndDashed_data();
    void refusedCellIsSaidAndDashed();
};

void TestLoadsRefusedCommand::refusedCellIsSaidAndDashed_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("workbook");  // the companion suffix
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("caption");
    // The figure built on it and the total it enters: output line and field.
    QTest::addColumn<QPoint>("figure");
    QTest::addColumn<QPoint>("total");
    // "boards": CIRCUIT line 0 (field 2 + column), BOARD line 1 (2 + record field: 7 connected load,
    // 9 demand). The circuit's first row is sheet row 7 as the spreadsheet counts.
    QTest::newRow("boards: 수량 three") << "boards" << "circuit|3" << "three" << "_20" << "LN-1" << "D7"
                                        << "수량[EA]" << QPoint(0, 2 + CcSubtotal) << QPoint(1, 2 + 7);
    QTest::newRow("boards: P 2P") << "boards" << "circuit|12" << "2P" << "_20" << "LN-1" << "M7" << "P"
                                  << QPoint(0, 2 + CcIb) << QPoint(1, 2 + 7);
    QTest::newRow("boards: Ph L9") << "boards" << "circuit|5" << "L9" << "_20" << "LN-1" << "F7" << "Ph"
                                   << QPoint(0, 2 + CcIb) << QPoint(1, 2 + 7);
    QTest::newRow("boards: ISMIN abc") << "boards" << "circuit|43" << "abc" << "_20" << "LN-1" << "AR7"
                                       << "ISMIN[kA]" << QPoint(0, 2 + CcSize) << QPoint(0, 2 + 50);
    QTest::newRow("boards: 수용률 abc") << "boards" << "board|8" << "abc" << "_20" << "LN-1" << "B2"
                                        << "수용률[%]" << QPoint(1, 2 + 9) << QPoint(1, 2 + 9);
    // "transformers": TRCAP 1 on line 1 (2 ΣCL, 3 DF, 4 ΣDL, 5 rating, 7 capacity); the load
    // row on sheet row 5, the motor inputs on row 4.
    QTest::newRow("transformers: 연결부하 nan") << "transformers" << "tr-row|3" << "nan" << "_30" << "TR-1"
                                               << "D5" << "연결부하[VA]" << QPoint(1, 2) << QPoint(1, 7);
    QTest::newRow("transformers: 수용부하 abc") << "transformers" << "tr-row|5" << "abc" << "_30" << "TR-1"
                                               << "F5" << "수용부하[VA]" << QPoint(1, 4) << QPoint(1, 7);
    QTest::newRow("transformers: Pm x") << "transformers" << "tr-record|6" << "x" << "_30" << "TR-1" << "D4"
                                        << "최대전동기 출력용량(Pm [kW])" << QPoint(0, 2 + trfield::kP2)
                                        << QPoint(1, 7);
    // "generator": the outage case on line 0 (2 ΣPm, 4 PL, 8 GP), the rating on line 2 (2).
    // The fan is row 1 of the sheet.
    QTest::newRow("generator: kW nan") << "generator" << "gen|5" << "nan" << "_60" << "Data" << "F1"
                                       << "용량[kW]" << QPoint(0, 2) << QPoint(2, 2);
    QTest::newRow("generator: 정전시 수용률 12,5") << "generator" << "gen|8" << "12,5" << "_60" << "Data"
                                                 << "I1" << "정전시 수용률[%]" << QPoint(0, 8) << QPoint(2, 2);
    QTest::newRow("generator: 정전시 수용부하 abc") << "generator" << "gen|9" << "abc" << "_60" << "Data"
                                                   << "J1" << "정전시 수용부하[kW]" << QPoint(0, 4) << QPoint(2, 2);
}

void TestLoadsRefusedCommand::refusedCellIsSaidAndDashed()
{
    QFETCH(QString, command);
    QFETCH(QString, input);
    QFETCH(QString, text);
    QFETCH(QString, workbook);
    QFETCH(QString, sheet);
    QFETCH(QString, cell);
    QFETCH(QString, caption);
    QFETCH(QPoint, figure);
    QFETCH(QPoint, total);
    const CommandProject p(StoreLoads);
    QVERIFY(p.ok());

    // The sound project says nothing and prints the figures.
    const PrintedRun sound = RunPrinting(p, command);
    QVERIFY2(sound.failure.isEmpty(), qPrintable(sound.failure));
    QVERIFY2(sound.run.err.isEmpty(), qPrintable(sound.run.err));
    QVERIFY(sound.field(figure.x(), figure.y()) != "-");
    QVERIFY(sound.field(total.x(), total.y()) != "-");

    QVERIFY(Spoil(p.app(), input, text));
    companion::DropCache();
    const PrintedRun r = RunPrinting(p, command);
    QVERIFY2(r.failure.isEmpty(), qPrintable(r.failure));
    QCOMPARE(r.run.exitCode, 0);
    const QString said = QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 %2 셀 %3 (%4 \"%5\"). "
                                        "이 값에 따른 결과는 \"-\"입니다.")
                             .arg(p.filePath(QStringLiteral("P1%1.xlsx").arg(workbook)), sheet, cell, caption, text);
    QCOMPARE(r.run.err.count('\n'), 1);
    QCOMPARE(r.run.err.count(QStringLiteral("읽을 수 없습니다")), 1);
    QVERIFY2(r.run.err.contains(said), qPrintable(r.run.err));
    QCOMPARE(r.field(figure.x(), figure.y()), QStringLiteral("-"));
    QCOMPARE(r.field(total.x(), total.y()), QStringLiteral("-"));
}

QTEST_GUILESS_MAIN(TestLoadsRefusedCommand)
#include "tst_loadsrefusedcmd.moc"
