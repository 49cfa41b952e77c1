// A fault-current run that fails part-way stores nothing. The run changes several workbooks
// (the transformer rows of "_80", every bus's results in "_851".."_855", bus workbooks the
// pages' read creates) and keeps them in one batch: a step that fails after an earlier step
// was already computed and held must leave every workbook as it was, so that they never hold
// two runs. Each case fails one later step; the same run without the failure then stores, so
// the failure alone kept the files as they were.
//
// The network: the fixture's utility (%R1 2, %X1 20) and one line at 22.9 kV, TR-1 1000 kVA
// 5 % and TR-2 500 kVA 4.5 % to 0.38 kV, bus MCC-1 on TR-1 and MCC-2 on TR-2, each over 50 m
// of FCV 240 mm2, computed and stored. Before the failing run the utility's %X1 becomes 30
// (every transformer row of "_80" changes) and each bus page keeps "old" results (every bus's
// results change).
#include "faultfixture.h"
#include "faultscreenfixture.h"

#include "app/core/companionworkbook.h"
#include "app/core/projectfile.h"
#include "common/formcontrols.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "fault/core/buspages.h"
#include "fault/core/faultcurrent.h"
#include "fault/core/faultrows.h"
#include "fault/gui/faultscreen.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace fault;

namespace {

// Bus `name` on page 0 of transformer tr, fed over cable row 0 of the cable page.
void AddBus(CSevrinApp& a, FaultBusPages& pages, int tr, const QString& name)
{
    BusView& v = pages.Columns[std::size_t(tr)].Cells[0];
    for (std::size_t u = 0; u < 2; ++u)
        v.UpstreamRows[u] = pages.Columns[std::size_t(tr)].TransformerCell.Rows[u];
    QVERIFY(a.ReadFaultDataRow(CableSheet, 0));
    BusListRow cable;
    for (int c = 0; c < 16; ++c)
        cable[std::size_t(c)] = a.FaultCurrentBlock.FaultCableRow[std::size_t(c + 1)];
    QVERIFY(SetBusName(a, v, name));
    QVERIFY(AddBusCable(a, v, cable));
}

// The network of this file, computed and stored, then the inputs changed as said above.
void BuildTwoTransformers(CSevrinApp& a, FaultBusPages& pages)
{
    FillFaultList(a, LineSheet);  // creates the data workbook, as the page fill does
    LineRowInputs line;
    line.LibraryInput = false;
    line.Direct = {"0.5", "1.5", "1.5", "4.5"};
    QVERIFY(AddUtilityRow(a, LineSheet, line));
    QVERIFY(LoadFaultBusData(a, pages).ok());
    QVERIFY(CalcFaultCurrent(a, pages).ok());
    QVERIFY(ModifyTransformer(a, pages, 0, "1000", "5", "0.38", "0"));
    QVERIFY(ModifyTransformer(a, pages, 1, "500", "4.5", "0.38", "0"));
    const double d20 = CellQuantity(a.FaultCurrentBlock.FaultResult[Delta20], QuantitySign::Any, 0.0);
    const double d250 = CellQuantity(a.FaultCurrentBlock.FaultResult[Delta250], QuantitySign::Any, 0.0);
    const CableRowInputs cable{"S/S", "MCC-1", "50", "FCV", "240", "1", "4", "120", "1"};
    QVERIFY(AddFaultCableRow(a, cable, d20, d250));
    QVERIFY(CalcFaultCurrent(a, pages).ok());
    AddBus(a, pages, 0, QStringLiteral("MCC-1"));
    AddBus(a, pages, 1, QStringLiteral("MCC-2"));
    QVERIFY(CalcFaultCurrent(a, pages).ok());

    a.FaultCurrentBlock.UtilityInput[3] = QStringLiteral("30.0");
    a.FaultCurrentBlock.BusPageHeader.fill(QStringLiteral("old"));
    QVERIFY(a.WriteBusPageHeader(0, 0));
    QVERIFY(a.WriteBusPageHeader(1, 0));
    // No buffer of the run holds a transformer row yet.
    a.FaultCurrentBlock.TransformerImpedanceRow.fill(QString());
    companion::DropCache();
}

// Which part of the run is asked for.
enum class Entry { RecalcBuses, Calculation, Run };
// What fails, once an earlier step has been computed and held:
//   BusResults  "_852" takes no writes (TR-1's buses are computed before TR-2's)
//   TrRow       "_80" takes no write of TR-2's row (TR-1's row is computed and held first)
//   Damaged     "_80" is saved by another program while the run reads the bus workbooks,
//               after the run has created the missing "_855"
// A refused write inside the calculation discards the calculation's own batch, which abandons
// the batch of the run around it as well; only a step outside it, as the damaged "_80" that
// stops the calculation before it starts, shows whether the run itself keeps nothing.
enum class Failure { BusResults, TrRow, Damaged };

FaultStoreOutcome RunEntry(Entry entry, CSevrinApp& a, FaultBusPages& pages)
{
    switch (entry) {
    case Entry::RecalcBuses:
        return RecalcAllBuses(a, pages);
    case Entry::Calculation:
        return CalcFaultCurrent(a, pages);
    case Entry::Run:
        break;
    }
    return RunFaultCalculation(a, pages).outcome;
}

const QByteArray kDamaged = QByteArrayLiteral("saved by another program, no workbook");

// Sets the failure up for the run to come (EndFailure ends it); `refused` counts what it
// refused or changed. False when it cannot be set up.
bool Arrange(Failure failure, CSevrinApp& a, std::shared_ptr<int> refused)
{
    const QString data = a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    switch (failure) {
    case Failure::BusResults: {
        const QString bus2 = a.BusWorkbookPath(1);
        companion::SetWriteRefusal([bus2, refused](const QString& path) {
            if (path != bus2)
                return false;
            ++*refused;
            return true;
        });
        return true;
    }
    case Failure::TrRow: {
        // The write of TR-2's row is the first open of "_80" made while the run's buffer holds
        // TR-2's computed row (its read is made while the buffer still holds TR-1's).
        const auto* row = &a.FaultCurrentBlock.TransformerImpedanceRow;
        companion::SetWriteRefusal([data, row, refused](const QString& path) {
            if (path != data || (*row)[1] != QLatin1String("500"))
                return false;
            ++*refused;
            return true;
        });
        return true;
    }
    case Failure::Damaged: {
        const QString bus5 = a.BusWorkbookPath(4);
        if (!QFile::remove(bus5))
            return false;
        companion::SetLoadObserver([bus5, data, refused](const QString& path) {
            if (path == bus5 && *refused == 0 && WriteFile(data, kDamaged))
                ++*refused;
        });
        return true;
    }
    }
    return false;
}

void EndFailure()
{
    companion::SetWriteRefusal({});
    companion::SetLoadObserver({});
}

}  // namespace

Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Failure)

class TestFaultPartway : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void failedStepStoresNothing_data();
    void failedStepStoresNothing();
    void screenCalculationStoresNothing_data();
    void screenCalculationStoresNothing();

private:
    RecordingPrompt* m_prompt = nullptr;
};

void TestFaultPartway::init()
{
    m_prompt = RecordingPrompt::Install();
}

void TestFaultPartway::cleanup()
{
    EndFailure();
    companion::DropCache();
}

void TestFaultPartway::failedStepStoresNothing_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("named");  // the workbook the outcome names: "_80" or "_852"
    QTest::newRow("bus recalculation, _852 refuses its results") << Entry::RecalcBuses << Failure::BusResults << "_852";
    QTest::newRow("calculation, _80 refuses TR-2's row") << Entry::Calculation << Failure::TrRow << "_80";
    QTest::newRow("calculation, _852 refuses its results") << Entry::Calculation << Failure::BusResults << "_852";
    QTest::newRow("whole run, _852 refuses its results") << Entry::Run << Failure::BusResults << "_852";
    QTest::newRow("whole run, _80 changed while the buses are read") << Entry::Run << Failure::Damaged << "_80";
}

void TestFaultPartway::failedStepStoresNothing()
{
    QFETCH(Entry, entry);
    QFETCH(Failure, failure);
    QFETCH(QString, named);

    faultfixture::Project p;
    CSevrinApp& a = *p.app;
    BuildTwoTransformers(a, p.pages);
    if (QTest::currentTestFailed())
        return;
    const QString folder = p.dir.path();
    const QString data = a.CompanionPath(CSevrinApp::FaultDataWorkbook);
    const QByteArray storedData = ReadFile(data);
    auto refused = std::make_shared<int>(0);
    QVERIFY(Arrange(failure, a, refused));
    const QMap<QString, QByteArray> before = FolderSnapshot(folder);

    const FaultStoreOutcome outcome = RunEntry(entry, a, p.pages);
    EndFailure();
    companion::DropCache();

    QVERIFY(*refused > 0);
    QVERIFY(!outcome.ok());
    const QString path = ProjectBasePath(a.ProjectPathTable.CurrentProjectPath) + named + QStringLiteral(".xlsx");
    QVERIFY2((outcome.unreadable + outcome.unsaved).contains(path),
             qPrintable((outcome.unreadable + outcome.unsaved).join(QLatin1Char(' '))));
    const QStringList changed = ChangedEntries(before, FolderSnapshot(folder));
    if (failure == Failure::Damaged) {
        // Only what the other program wrote; the bus workbook the run created went with it.
        QCOMPARE(changed, QStringList{QFileInfo(data).fileName()});
        QCOMPARE(ReadFile(data), kDamaged);
        QVERIFY(!QFileInfo::exists(a.BusWorkbookPath(4)));
        QVERIFY(WriteFile(data, storedData));
    } else {
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
    }

    // The same run, nothing failing, stores: the workbooks it failed to change were due to change.
    const QMap<QString, QByteArray> kept = FolderSnapshot(folder);
    QVERIFY(RunEntry(entry, a, p.pages).ok());
    companion::DropCache();
    const QStringList stored = ChangedEntries(kept, FolderSnapshot(folder));
    QStringList expected{QFileInfo(a.BusWorkbookPath(0)).fileName(), QFileInfo(a.BusWorkbookPath(1)).fileName()};
    if (entry != Entry::RecalcBuses)
        expected << QFileInfo(data).fileName();
    if (failure == Failure::Damaged)
        expected << QFileInfo(a.BusWorkbookPath(4)).fileName();
    for (const QString& file : expected)
        QVERIFY2(stored.contains(file), qPrintable(file + QStringLiteral(" not in ") + stored.join(QLatin1Char(' '))));
}

// The screen's "계산" holds the bus workbooks its pages' read creates and the calculation's
// stores in one batch: a calculation that stops on a workbook changed behind it while the
// pages were read, or one whose bus workbook takes no results, changes no file, the project
// file included, and says so once.
void TestFaultPartway::screenCalculationStoresNothing_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::newRow("_80 changed while the bus pages are read") << Failure::Damaged;
    QTest::newRow("_852 refuses its results") << Failure::BusResults;
}

void TestFaultPartway::screenCalculationStoresNothing()
{
    QFETCH(Failure, failure);
    QTemporaryDir dir;
    faultfixture::UseFaultProject(dir.filePath(QStringLiteral("P1.pro")));
    theApp.CabinetSizingBlock.ConductorCriteriaIndex[2] = 0;  // 0.01 s
    theApp.FaultCurrentBlock.UtilityInput = {"변전소", "00 S/S", "2.0", "20.0", "4.0", "40.0"};
    FaultBusPages pages;
    BuildTwoTransformers(theApp, pages);
    if (QTest::currentTestFailed())
        return;
    std::unique_ptr<CFaultScreen> view = faultfixture::ShowFaultScreen();
    const auto close = qScopeGuard([&view] { faultfixture::CloseFaultScreen(view); });
    QVERIFY(view);
    const QString data = theApp.CompanionPath(CSevrinApp::FaultDataWorkbook);
    const QByteArray storedData = ReadFile(data);
    auto refused = std::make_shared<int>(0);
    QVERIFY(Arrange(failure, theApp, refused));
    // The pages are read again by the next "계산" (and "_855", removed, is created by it).
    view->InvalidateBusPages();
    const QMap<QString, QByteArray> before = FolderSnapshot(dir.path());
    m_prompt->messages.clear();

    ClickButton(view.get(), 1645);
    EndFailure();
    companion::DropCache();

    QVERIFY(*refused > 0);
    const QString named = failure == Failure::Damaged ? data : theApp.BusWorkbookPath(1);
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY2(m_prompt->messages[0].contains(named), qPrintable(m_prompt->messages[0]));
    const QStringList changed = ChangedEntries(before, FolderSnapshot(dir.path()));
    if (failure == Failure::Damaged) {
        QCOMPARE(changed, QStringList{QFileInfo(data).fileName()});
        QVERIFY(!QFileInfo::exists(theApp.BusWorkbookPath(4)));
        QVERIFY(WriteFile(data, storedData));
    } else {
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));
    }

    // "계산" again, nothing failing: the run stores.
    m_prompt->messages.clear();
    const QMap<QString, QByteArray> kept = FolderSnapshot(dir.path());
    ClickButton(view.get(), 1645);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join(QLatin1Char('\n'))));
    companion::DropCache();
    const QStringList stored = ChangedEntries(kept, FolderSnapshot(dir.path()));
    for (const QString& path : {data, theApp.BusWorkbookPath(0), theApp.BusWorkbookPath(1)})
        QVERIFY2(stored.contains(QFileInfo(path).fileName()), qPrintable(stored.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestFaultPartway)
#include "tst_faultpartway.moc"
