// The motor-control-centre calculation sheet driven through its controls, offscreen, on the
// fixture library of tests/cable/cablefixture.h (motors 37 kW DOL, 55 kW Y-D, 15 kW S.S):
// panels and load rows with what they leave in "_10", the refused names, the input check's
// messages, the panel totals, the linked-load and breaker imports from fixture "_20" and
// "_40" workbooks, the panel copy, and failed stores.
#include "app/core/choicelists.h"
#include "app/core/companionworkbook.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "cable/cablefixture.h"
#include "common/formcontrols.h"
#include "common/generatorflags.h"
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "common/workbooksheetnames.h"
#include "loads/core/designconditions.h"
#include "loads/core/largestmotor.h"
#include "loads/core/mccpanel.h"
#include "loads/gui/mccconditionspage.h"
#include "loads/gui/mccscreen.h"
#include "loads/gui/mccsheetpage.h"
#include "mccfixture.h"
#include "platform/xlsxbook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using V = CMccSheetPage;

namespace {

const QString kExists = QStringLiteral("해당 부하가 존재합니다. !!!");

// A load row as the page stores it: its inputs and the figures computed from them.
MccLoadRow ComputedLoad(MccLoadRow row)
{
    CalcMccLoadRow(row, MccLoadConditionsOf(theApp), AppMotorLookup(theApp));
    return row;
}

}  // namespace

class TestMccScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelsAndRefusedNames();
    void insertedPanelKeepsTheSelectedPanel();
    void deletingTheOnlyPanelRemovesTheWorkbook();
    void selectPanelFillsInputs();
    void loadRowsFollowTheWorkbook();
    void refusedLoadChangesNothing();
    void modifyKeepsTheRowsBreaker();
    void calcShowsTotalsFeederAndFaults();
    void refusedLoadShowsNoFigureAndNoTotal_data();
    void refusedLoadShowsNoFigureAndNoTotal();
    void refusedStoredCellIsSaid_data();
    void refusedStoredCellIsSaid();
    void fedPanelFigureEmptiedIsSaid_data();
    void fedPanelFigureEmptiedIsSaid();
    void panelListAtOpenShowsTheStoredRowsTotals_data();
    void panelListAtOpenShowsTheStoredRowsTotals();
    void linkedLoadsImport();
    void fedPanelRowIsModifiedAsImported_data();
    void fedPanelRowIsModifiedAsImported();
    void breakerImport();
    void copyPanel();
    void failedStoreReloadsFromWorkbook();
    void calcButtonComputesTheShownPanel();
    void deletedUserMotorLeavesNoFigure();
    void rowsPastTheListLimitStayInTheWorkbook();
    void rowsBelowAGapAreSaidAndKept();
    void failedLaterStoreKeepsNothingOfTheAction_data();
    void failedLaterStoreKeepsNothingOfTheAction();
    void nonMotorWithoutMethodShowsDash_data();
    void nonMotorWithoutMethodShowsDash();
    void panelVoltageThatIsNoNumberIsSaid();
    void generatorFlagIsReadByItsList_data();
    void generatorFlagIsReadByItsList();

private:
    QString MccPath() const { return theApp.CompanionPath(CSevrinApp::MccWorkbook); }
    void Click(int id) { ClickButton(m_view.get(), id); }
    void Type(int id, const QString& text) { TypeText(m_view.get(), id, text); }
    // An unlisted text is typed into the combo's edit field.
    void Choose(int id, const QString& text) { ChooseOrType(m_view.get(), id, text); }
    void ClickPanel(int row) { ClickListRow(m_view->PanelList(), row, 1); }
    void ClickLoad(int row) { ClickListRow(m_view->LoadList(), row, 1); }
    void AddPanel(const QString& name, const QString& supply = QStringLiteral("3P4W"));
    void AddLoad(const QString& name, const QString& number, const QString& kind,
                 const QString& kw, const QString& kva, const QString& method,
                 const QString& phases = QStringLiteral("3P"), const QString& spare = QStringLiteral("N"),
                 const QString& demandFactor = QStringLiteral("1.00"));
    QString Field(int id) const { return m_view->findChild<QLineEdit*>(QString::number(id))->text(); }
    int Panels() const { return m_view->PanelList()->rows()->rowCount(); }
    int Loads() const { return m_view->LoadList()->rows()->rowCount(); }
    void CheckLoadsMatchWorkbook(int panel);
    static QList<QStringList> Rows(const RowListModel* model)
    {
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows << model->row(r);
        return rows;
    }

    QTemporaryDir m_lib;
    std::unique_ptr<QTemporaryDir> m_project;
    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<CMccSheetPage> m_view;
};

void TestMccScreen::initTestCase()
{
    QVERIFY(m_lib.isValid());
    m_prompt = RecordingPrompt::Install();
    QVERIFY(cablefixture::UseFixtureLibraryAndConditions(theApp, m_lib.path()));
    mccfixture::FillCtTable(theApp.SwitchgearLibBlock.CtRatioTable);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

void TestMccScreen::init()
{
    m_project = std::make_unique<QTemporaryDir>();
    QVERIFY(m_project->isValid());
    theApp.ProjectPathTable.CurrentProjectPath = m_project->filePath("P1.pro");
    theApp.MotorControlCenterBlock.MccPanelCount = 0;
    theApp.MotorControlCenterBlock.MccLoadCount = 0;
    theApp.CabinetSizingBlock.BoardCount = 0;  // the boards mccfixture::AddBoard has added
    m_prompt = RecordingPrompt::Install();
    m_view = std::make_unique<CMccSheetPage>();
    m_view->LoadMccPanels();
    m_view->resize(m_view->FormSize());
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestMccScreen::cleanup()
{
    m_view.reset();
    companion::DropCache();
    m_project.reset();
}

void TestMccScreen::AddPanel(const QString& name, const QString& supply)
{
    Type(V::IdPanelName, name);
    Choose(V::IdSupply, supply);
    Click(V::IdAddPanel);
}

void TestMccScreen::AddLoad(const QString& name, const QString& number, const QString& kind,
                            const QString& kw, const QString& kva, const QString& method,
                            const QString& phases, const QString& spare,
                            const QString& demandFactor)
{
    Type(V::IdEquipmentName, name);
    Type(V::IdEquipmentNumber, number);
    Choose(V::IdLoadKind, kind);
    Type(V::IdKw, kw);
    Type(V::IdKva, kva);
    Choose(V::IdStartMethod, method);
    Choose(V::IdPhases, phases);
    Choose(V::IdSpare, spare);
    Type(V::IdDemandFactor, demandFactor);
    Click(V::IdAddLoad);
}

// The load list shows exactly the panel's stored rows.
void TestMccScreen::CheckLoadsMatchWorkbook(int panel)
{
    const std::vector<MccLoadRow> stored = ReadMccLoadRows(theApp, panel);
    QCOMPARE(int(stored.size()), Loads());
    QCOMPARE(theApp.MotorControlCenterBlock.MccLoadCount, Loads());
    for (int r = 0; r < Loads(); ++r) {
        const QStringList shown = m_view->LoadList()->rows()->row(r);
        for (int c = 0; c < 40; ++c)
            QCOMPARE(shown[c], stored[std::size_t(r)][std::size_t(c)]);
    }
}

void TestMccScreen::panelsAndRefusedNames()
{
    QVERIFY(!QFile::exists(MccPath()));
    AddPanel("MCC-A");
    QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"MCC-A"}));
    QCOMPARE(m_view->PanelList()->rows()->row(0).mid(0, 8),
             QStringList({"1", "MCC-A", "B2", "돌출형", "TR-1", "0.38", "3P4W", "X"}));

    // Refused before anything changes: same name ignoring case, a name the workbook cannot
    // hold; an empty name does nothing at all.
    struct Case
    {
        QString name;
        QString message;
    };
    const QList<Case> refused = {
        {"mcc-a", kExists},
        {"MCC:1", MccPanelNameMessage(MccPanelNameCheck::Invalid)},
        {QString(32, 'M'), MccPanelNameMessage(MccPanelNameCheck::Invalid)},
        {"", QString()},
    };
    for (const Case& c : refused) {
        m_prompt->messages.clear();
        AddPanel(c.name);
        QCOMPARE(m_prompt->messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        QCOMPARE(Panels(), 1);
        QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"MCC-A"}));
    }

    // Modify: onto another panel's name (in any case) is refused; a new name renames the sheet.
    AddPanel("MCC-B");
    ClickPanel(1);
    Type(V::IdPanelName, "Mcc-A");
    m_prompt->messages.clear();
    Click(V::IdModifyPanel);
    QCOMPARE(m_prompt->messages, QStringList{kExists});
    QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"MCC-A", "MCC-B"}));
    Type(V::IdPanelName, "MCC-C");
    Type(V::IdLocation, "B3");
    Click(V::IdModifyPanel);
    QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"MCC-A", "MCC-C"}));
    QCOMPARE(m_view->PanelList()->rows()->text(1, 2), QStringLiteral("B3"));
    QCOMPARE(m_view->PanelList()->selectionMark(), -1);

    // "+" twice: the second "_____" is refused until the first is renamed.
    m_view->SetInsertButtonsVisible(true);
    ClickPanel(0);
    Click(V::IdInsertPanel);
    QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"_____", "MCC-A", "MCC-C"}));
    QCOMPARE(m_view->PanelList()->rows()->text(1, 0), QStringLiteral("2"));
    m_prompt->messages.clear();
    ClickPanel(0);
    Click(V::IdInsertPanel);
    QCOMPARE(m_prompt->messages, QStringList{kExists});
    QCOMPARE(Panels(), 3);
    QCOMPARE(theApp.MotorControlCenterBlock.MccPanelCount, 3);
}

void TestMccScreen::insertedPanelKeepsTheSelectedPanel()
{
    AddPanel("MCC-A");
    AddPanel("MCC-B");
    m_view->SetInsertButtonsVisible(true);
    ClickPanel(0);
    // Panel MCC-A is selected (position 0); "+" before it moves it to sheet 1.
    Click(V::IdInsertPanel);
    QCOMPARE(m_view->PanelPosition(), 1);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    QCOMPARE(int(ReadMccLoadRows(theApp, 1).size()), 1);  // MCC-A's sheet
    QCOMPARE(int(ReadMccLoadRows(theApp, 0).size()), 0);  // the new "_____"
}

void TestMccScreen::deletingTheOnlyPanelRemovesTheWorkbook()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    QVERIFY(QFile::exists(MccPath()));
    ClickPanel(0);
    Click(V::IdDeletePanel);
    QVERIFY(!QFile::exists(MccPath()));
    QCOMPARE(Panels(), 0);
    QCOMPARE(Loads(), 0);
    QCOMPARE(Field(V::IdLoadPanelName), QString());
    // Two of three: the workbook stays, the list renumbers and shows the first panel's loads.
    AddPanel("MCC-A");
    AddPanel("MCC-B");
    AddPanel("MCC-C");
    ClickPanel(2);
    Click(V::IdDeletePanel);
    ClickPanel(0);
    Click(V::IdDeletePanel);
    QCOMPARE(WorkbookSheetNames(MccPath()), QStringList({"MCC-B"}));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 0), QStringLiteral("1"));
    QCOMPARE(Field(V::IdLoadPanelName), QStringLiteral("MCC-B"));
}

void TestMccScreen::selectPanelFillsInputs()
{
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-A", "TR-3", "3P3W", "0.44"}));
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-B", "MCC-A"}));
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-C", "TR-9"}));
    m_view->LoadMccPanels();
    QCOMPARE(Panels(), 3);

    m_view->SelectMccPanel(0);
    QCOMPARE(Field(V::IdPanelName), QStringLiteral("MCC-A"));
    QCOMPARE(Field(V::IdVoltage), QStringLiteral("0.44"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdTransformer)->currentText(), QStringLiteral("TR-3"));
    QVERIFY(m_view->Control<QRadioButton>(V::IdFromRoom)->isChecked());
    QCOMPARE(m_view->Control<QComboBox>(V::IdSupply)->currentText(), QStringLiteral("3P3W"));
    QCOMPARE(Field(V::IdPanelSupply), QStringLiteral("3P3W"));
    QCOMPARE(Field(V::IdLoadPanelName), QStringLiteral("MCC-A"));

    m_view->SelectMccPanel(1);
    QVERIFY(m_view->Control<QRadioButton>(V::IdFromPanel)->isChecked());
    QCOMPARE(Field(V::IdFromPanelName), QStringLiteral("MCC-A"));
    QCOMPARE(m_view->PanelPosition(), 1);

    // "TR-9" is no transformer of the combo: it shows none.
    m_view->SelectMccPanel(2);
    QCOMPARE(m_view->Control<QComboBox>(V::IdTransformer)->currentIndex(), -1);
}

void TestMccScreen::loadRowsFollowTheWorkbook()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D");
    AddLoad("전등", "L-1", "L1", "", "10", "-", "2P");
    QCOMPARE(Loads(), 3);
    // 37 kW DOL: IMS = 70.29 A x 6.5 x 1 = 456.87 A (see tst_mccload).
    QCOMPARE(m_view->LoadList()->rows()->text(0, MccCol::Ims), QStringLiteral("456.87"));
    CheckLoadsMatchWorkbook(0);

    // Click copies the row back; modify replaces it.
    ClickLoad(1);
    QCOMPARE(Field(V::IdEquipmentNumber), QStringLiteral("DP-1"));
    QCOMPARE(m_view->Control<QComboBox>(V::IdStartMethod)->currentText(), QStringLiteral("Y-D"));
    Type(V::IdDemandFactor, "0.9");
    Click(V::IdModifyLoad);
    QCOMPARE(m_view->LoadList()->rows()->text(1, MccCol::DemandKva), QStringLiteral("60.53"));
    QCOMPARE(m_view->LoadList()->selectionMark(), -1);

    // "+" before row 1: "_____" as name and number, stored by a row insertion.
    m_view->SetInsertButtonsVisible(true);
    ClickLoad(1);
    Click(V::IdInsertLoad);
    QCOMPARE(Loads(), 4);
    QCOMPARE(m_view->LoadList()->rows()->text(1, 0), QStringLiteral("_____"));
    QCOMPARE(m_view->LoadList()->rows()->text(1, 1), QStringLiteral("_____"));
    CheckLoadsMatchWorkbook(0);

    // Deleting the last row marks the new last row.
    ClickLoad(3);
    Click(V::IdDeleteLoad);
    QCOMPARE(m_view->LoadList()->selectionMark(), 2);
    CheckLoadsMatchWorkbook(0);

    // A reload shows the same; the input column set hides the result columns.
    m_view->LoadMccLoads(0);
    CheckLoadsMatchWorkbook(0);
    m_view->OnShowInputMccColumns();
    QVERIFY(m_view->LoadList()->isColumnHidden(MccCol::Ims));
    QVERIFY(!m_view->LoadList()->isColumnHidden(MccCol::DemandFactor));
    CheckLoadsMatchWorkbook(0);
    m_view->OnShowAllMccColumns();
    QVERIFY(!m_view->LoadList()->isColumnHidden(MccCol::Ims));
}

void TestMccScreen::refusedLoadChangesNothing()
{
    AddPanel("MCC-1", "1P3W");
    ClickPanel(0);
    struct Case
    {
        QString kind, kw, kva, method, phases, number, message;
        QString df = QStringLiteral("1.00");
        QString spare = QStringLiteral("N");
    };
    const QString kwField = QStringLiteral("용량[kW] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    const QString kvaField = QStringLiteral("용량[kVA] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    const QString dfField = QStringLiteral("수용률 값은 0 이상의 숫자여야 합니다. 값을 확인하시기 바랍니다.");
    const QList<Case> cases = {
        {"M", "37", "", "DOL", "3P", "FP-1",
         "전원방식이 단상인 분전반입니다.\n분전반 전원방식을 확인하시기 바랍니다."},
        {"L1", "", "5", "DOL", "2P", "L-1", MccLoadRefusalText(MccLoadRefusal::StartMethodNotMotor)},
        {"M", "", "40", "DOL", "2P", "FP-1", MccLoadRefusalText(MccLoadRefusal::MotorNotFound)},
        // Without an equipment number the row would end the list on the next reload.
        {"L1", "", "5", "-", "2P", "", MccLoadRefusalText(MccLoadRefusal::NoEquipmentNumber)},
        // Quantities that cannot be: the message names the field.
        {"M", "-37", "", "DOL", "2P", "FP-1", kwField},
        {"M", "nan", "", "DOL", "2P", "FP-1", kwField},
        {"L1", "", "-5", "-", "2P", "L-1", kvaField},
        {"L1", "", "12,5", "-", "2P", "L-1", kvaField},
        {"L1", "", "1e308", "-", "2P", "L-1", kvaField},
        {"L1", "", "5", "-", "2P", "L-1", dfField, "-0.5"},
        {"L1", "", "5", "-", "2P", "L-1", dfField, "inf"},
        {"L1", "", "5", "-", "2P", "L-1", dfField, ""},
        // The combos take typed text: a kind, spare flag or phase count none of the choices
        // would be computed as another one (a "3p" as three-phase, an "n" as spare).
        {"l1", "", "5", "-", "2P", "L-1", ChoiceRefusal("부하종류", LoadKindChoices())},
        {"L1", "", "5", "-", "2P", "L-1", ChoiceRefusal("예비부하", FlagChoices()), "1", "n"},
        {"L1", "", "5", "-", "2P", "L-1", ChoiceRefusal("예비부하", FlagChoices()), "1", ""},
        {"L1", "", "5", "-", "2p", "L-1", ChoiceRefusal("전원방식", LoadPhaseChoices())},
    };
    for (const Case& c : cases) {
        m_prompt->messages.clear();
        AddLoad("부하", c.number, c.kind, c.kw, c.kva, c.method, c.phases, c.spare, c.df);
        QCOMPARE(m_prompt->messages, QStringList{c.message});
        QCOMPARE(Loads(), 0);
        QCOMPARE(int(ReadMccLoadRows(theApp, 0).size()), 0);
    }
    // A two-phase load on the single-phase panel is accepted, with a demand factor of 0 too.
    m_prompt->messages.clear();
    AddLoad("전등", "L-1", "L1", "", "5", "-", "2P", "N", "0");
    QCOMPARE(m_prompt->messages, QStringList());
    QCOMPARE(Loads(), 1);

    // Modifying the row with a negative load is refused in the same way; the row stays.
    ClickLoad(0);
    Type(V::IdKva, "-5");
    m_prompt->messages.clear();
    Click(V::IdModifyLoad);
    QCOMPARE(m_prompt->messages, QStringList{kvaField});
    QCOMPARE(ReadMccLoadRows(theApp, 0)[0][MccCol::Kva], QStringLiteral("5"));

    // A panel's voltage sizes its main CT: one that is no number above 0 is refused.
    for (const char* volt : {"-0.38", "0", "nan", "0,38"}) {
        m_prompt->messages.clear();
        Type(V::IdVoltage, volt);
        AddPanel("MCC-2");
        QCOMPARE(m_prompt->messages,
                 QStringList{"전압[kV] 값은 0보다 큰 숫자여야 합니다. 값을 확인하시기 바랍니다."});
        QCOMPARE(Panels(), 1);
        QCOMPARE(WorkbookSheetNames(MccPath()), QStringList{"MCC-1"});
    }
}

void TestMccScreen::modifyKeepsTheRowsBreaker()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D");
    QVERIFY(mccfixture::AddCable(theApp, 0, "MCC-A", "FP-1", {{91, "3"}, {96, "100"}, {97, "100"}}));
    Click(V::IdImportBreakers);
    // Modifying the second row leaves its own (empty) breaker, and the first keeps its own.
    ClickLoad(1);
    Click(V::IdModifyLoad);
    ClickLoad(0);
    Type(V::IdDemandFactor, "0.8");
    Click(V::IdModifyLoad);
    const std::vector<MccLoadRow> rows = ReadMccLoadRows(theApp, 0);
    QCOMPARE(rows[0][27] + rows[0][28] + rows[0][29], QStringLiteral("3100100"));
    QCOMPARE(rows[1][27] + rows[1][28] + rows[1][29], QString());
    CheckLoadsMatchWorkbook(0);
}

void TestMccScreen::calcShowsTotalsFeederAndFaults()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    // An empty panel: zeros, and "-" in the motor fields.
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdConnected), QStringLiteral("0"));
    QCOMPARE(Field(V::IdMotorKw), QStringLiteral("-"));
    QCOMPARE(Field(V::IdMotorStartKva), QStringLiteral("-"));
    QCOMPARE(Field(V::IdMotorStartTime), QStringLiteral("-"));
    QCOMPARE(Field(V::IdMaxFault), QStringLiteral("-"));

    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D", "3P", "Y");
    QVERIFY(mccfixture::AddCable(theApp, 0, "MDB", "MCC-A",
                                 {{91, "3"}, {96, "225"}, {97, "125"}, {102, "35"}, {104, "0.6/1kV"},
                                  {105, "FCV"}, {106, "50"}, {108, "4"}, {109, "1"}, {110, "25"},
                                  {111, "ST|54"}}));
    QVERIFY(mccfixture::WriteBusWorkbook(theApp, 1, {{"MCC-A", "18.2", "9.1"}}));
    m_view->CalcMccPanel(0);
    // Counted: the 37 kW motor only (46.26 kVA, 15.42 a line); the spare 55 kW Y-D is out of
    // the sums. Largest motor by IMS: the 37 kW DOL (456.87 A) over the 55 kW Y-D (102.18 x 6.5
    // x 0.333 = 221.17 A). Without the largest load: 46.26 - 46.26 = 0.
    // CT: 46.26 / (sqrt3 x 0.38) = 70.3 A -> first primary above is 75, label "50".
    QCOMPARE(Field(V::IdConnected), QStringLiteral("46"));
    QCOMPARE(Field(V::IdDemandPct), QStringLiteral("100"));
    QCOMPARE(Field(V::IdDemand), QStringLiteral("46"));
    QCOMPARE(Field(V::IdLineL1), QStringLiteral("15"));
    QCOMPARE(Field(V::IdMotorKw), QStringLiteral("37.00"));
    QCOMPARE(Field(V::IdMotorMethod), QStringLiteral("DOL"));
    QCOMPARE(Field(V::IdMotorWord), QStringLiteral("기동"));
    QCOMPARE(Field(V::IdMotorStartKva), QStringLiteral("301"));
    QCOMPARE(Field(V::IdMotorStartTime), QStringLiteral("6s"));
    QCOMPARE(Field(V::IdBreakerPoles), QStringLiteral("3P"));
    QCOMPARE(Field(V::IdBreakerFrame), QStringLiteral("225"));
    QCOMPARE(Field(V::IdBreakerTrip), QStringLiteral("125AT"));
    QCOMPARE(Field(V::IdCt), QStringLiteral("50/5"));
    QCOMPARE(Field(V::IdBreakingKa), QStringLiteral("35"));
    QCOMPARE(Field(V::IdCable), QStringLiteral("0.6/1kV FCV 50/4-1,E-25(ST|54)"));
    QCOMPARE(Field(V::IdWithoutLargest), QStringLiteral("0"));
    QCOMPARE(Field(V::IdMaxFault), QStringLiteral("18.200"));
    QCOMPARE(Field(V::IdMinFault), QStringLiteral("9.100"));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 8), QStringLiteral("46"));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 9), QStringLiteral("0"));
    QVERIFY(theApp.ReadMccPanelSheet(0));
    QCOMPARE(theApp.MotorControlCenterBlock.MccPanelRecord[9], QStringLiteral("46"));

    // Selecting the panel again shows what its sheet, the cable schedule and the bus workbook
    // hold: the same totals, without "계산" and without writing anything.
    QStringList computed;
    for (int id : V::TotalsFieldIds)
        computed << Field(id);
    computed << Field(V::IdMaxFault) << Field(V::IdMinFault);
    for (int id : V::TotalsFieldIds)
        m_view->findChild<QLineEdit*>(QString::number(id))->setText(QStringLiteral("x"));
    const QByteArray stored = ReadFile(theApp.CompanionPath(CSevrinApp::MccWorkbook));
    m_view->SelectMccPanel(0);
    QStringList shown;
    for (int id : V::TotalsFieldIds)
        shown << Field(id);
    shown << Field(V::IdMaxFault) << Field(V::IdMinFault);
    QCOMPARE(shown, computed);
    QCOMPARE(ReadFile(theApp.CompanionPath(CSevrinApp::MccWorkbook)), stored);
}

// A load whose kW or demand factor was changed by hand in "_10" after it was computed: the list
// shows none of its stored figures that depend on it, and "계산" leaves every total that needs
// it "-" (and no main CT), never the earlier figures nor a total without the row.
// FP-1 37 kW DOL: 46.26 kVA, 70.29 A, IMS 456.87 A (37 / 0.86 / 0.93; / (sqrt3 x 0.38); x 6.5).
// DP-1 55 kW Y-D, DF 0.9: 67.25 kVA (55 / 0.87 / 0.94), IB 102.18 A, DL 60.53 kVA.
// Both valid: ΣCL = 46.26 + 67.25 = 113.51 -> "114", ΣDL = 46.26 + 60.53 = 106.79 -> "107".
void TestMccScreen::refusedLoadShowsNoFigureAndNoTotal_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::newRow("kW nan") << int(MccCol::Kw) << "nan";
    QTest::newRow("kW abc") << int(MccCol::Kw) << "abc";
    QTest::newRow("demand factor nan") << int(MccCol::DemandFactor) << "nan";
}

void TestMccScreen::refusedLoadShowsNoFigureAndNoTotal()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D", "3P", "N", "0.9");
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdConnected), QStringLiteral("114"));
    QCOMPARE(Field(V::IdDemand), QStringLiteral("107"));

    // The hand edit keeps the row's stored figures.
    std::vector<MccLoadRow> rows = ReadMccLoadRows(theApp, 0);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[1][MccCol::InputKva], QStringLiteral("67.25"));
    rows[1][std::size_t(column)] = text;
    QVERIFY(mccfixture::WriteLoads(theApp, 0, rows));

    m_view->SelectMccPanel(0);
    const bool loadRefused = column == MccCol::Kw;
    const QStringList first = m_view->LoadList()->rows()->row(0);
    QCOMPARE(first[MccCol::InputKva], QStringLiteral("46.26"));
    QCOMPARE(first[MccCol::Ims], QStringLiteral("456.87"));
    const QStringList refused = m_view->LoadList()->rows()->row(1);
    QCOMPARE(refused[MccCol::DemandKva], QStringLiteral("-"));
    QCOMPARE(refused[MccCol::L1], QStringLiteral("-"));
    QCOMPARE(refused[MccCol::MotorDemand], QStringLiteral("-"));
    QCOMPARE(refused[MccCol::InputKva], loadRefused ? QStringLiteral("-") : QStringLiteral("67.25"));
    QCOMPARE(refused[MccCol::DesignCurrent], loadRefused ? QStringLiteral("-") : QStringLiteral("102.18"));
    QCOMPARE(refused[MccCol::Ims], loadRefused ? QStringLiteral("-") : QStringLiteral("221.17"));
    QCOMPARE(refused[MccCol::MotorStartKva], loadRefused ? QStringLiteral("-") : QStringLiteral("145.57"));

    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdConnected), loadRefused ? QStringLiteral("-") : QStringLiteral("114"));
    for (int id : {V::IdDemandPct, V::IdDemand, V::IdLineL1, V::IdLineL2, V::IdLineL3,
                   V::IdWithoutLargest})
        QVERIFY2(Field(id) == QStringLiteral("-"), qPrintable(QString("%1: %2").arg(id).arg(Field(id))));
    QCOMPARE(Field(V::IdCt), QStringLiteral("-"));  // no demand current to choose it by
    // The largest motor: unknown while a motor's load is; by IMS the 37 kW DOL otherwise.
    const QStringList motor = {Field(V::IdMotorKw), Field(V::IdMotorMethod),
                               Field(V::IdMotorStartKva), Field(V::IdMotorStartTime)};
    QCOMPARE(motor, loadRefused ? QStringList({"-", "-", "-", "-"})
                                : QStringList({"37.00", "DOL", "301", "6s"}));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 8), Field(V::IdConnected));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 9), QStringLiteral("-"));
}

// A stored cell of "_10" that nothing can read, edited by hand after "계산" into DP-1's row
// (loads as in the test above: FP-1 37 kW DOL, 46.26 kVA; DP-1 55 kW Y-D at DF 0.9, 67.25
// kVA, 60.53 demand; ΣCL 114, ΣDL 107; the largest motor FP-1 by IMS 456.87 > 221.17, its
// starting kVA 301). Listing the panel says it once, naming the workbook, the sheet and the
// cell (list row 1, sheet row 7); "계산" gives "-" for every total it enters:
//  a spare flag neither "Y" nor "N": whether DP-1 counts nobody can tell, so ΣCL, ΣDL and the
//    demand without the largest load are "-" (never the 46 of leaving it out); the largest
//    motor is FP-1 still.
//  a kind or phase count none of the choices: DP-1 has no figure, every total is "-", and it
//    might be the largest motor.
//  an IMS that is no number: DP-1 counts (114, 107), but it might be the largest motor: "-",
//    and so is the demand without the largest load.
void TestMccScreen::refusedStoredCellIsSaid_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("totals");  // ΣCL, ΣDL, without the largest, motor kW
    QTest::newRow("kW nan") << int(MccCol::Kw) << "nan" << "용량[kW]"
                            << QStringList{"-", "-", "-", "-"};
    QTest::newRow("demand factor nan") << int(MccCol::DemandFactor) << "nan" << "수용률"
                                       << QStringList{"114", "-", "-", "37.00"};
    QTest::newRow("spare flag n") << int(MccCol::Spare) << "n" << "예비부하"
                                  << QStringList{"-", "-", "-", "37.00"};
    QTest::newRow("spare flag empty") << int(MccCol::Spare) << "" << "예비부하"
                                      << QStringList{"-", "-", "-", "37.00"};
    QTest::newRow("kind Q") << int(MccCol::Kind) << "Q" << "부하종류"
                            << QStringList{"-", "-", "-", "-"};
    QTest::newRow("phases x") << int(MccCol::Phases) << "x" << "전원방식"
                              << QStringList{"-", "-", "-", "-"};
    QTest::newRow("IMS abc") << int(MccCol::Ims) << "abc" << "기동전류 IMS[A]"
                             << QStringList{"114", "107", "-", "-"};
}

void TestMccScreen::refusedStoredCellIsSaid()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QStringList, totals);
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D", "3P", "N", "0.9");
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdWithoutLargest), QStringLiteral("46"));
    std::vector<MccLoadRow> rows = ReadMccLoadRows(theApp, 0);
    rows[1][std::size_t(column)] = text;
    QVERIFY(mccfixture::WriteLoads(theApp, 0, rows));

    m_prompt->messages.clear();
    m_view->SelectMccPanel(0);
    QCOMPARE(m_prompt->messages,
             QStringList{RefusedInputMessage({MccPath(), "MCC-A", 7, column, caption, text})});
    m_view->CalcMccPanel(0);
    QCOMPARE(QStringList({Field(V::IdConnected), Field(V::IdDemand), Field(V::IdWithoutLargest),
                          Field(V::IdMotorKw)}),
             totals);
    QCOMPARE(m_view->PanelList()->rows()->text(0, 9), totals[2]);
    // The record never holds the unknown largest motor as a panel without one.
    QVERIFY(theApp.ReadMccPanelSheet(0));
    const auto& record = theApp.MotorControlCenterBlock.MccPanelRecord;
    if (totals[3] == "-")
        QCOMPARE(QStringList({record[10], record[17], record[18], record[19]}),
                 QStringList(4, UnknownMotorText()));
    else
        QCOMPARE(QStringList({record[10], record[17], record[18], record[19]}),
                 QStringList({"37", "301", "6s", "DOL"}));
}

// FP-1 (37 kW DOL, 46.26 kVA) and the row "연계부하 불러오기" brings for the fed panel MCC-B
// (20 kVA, demand 20) on sheet row 8, whose input load or demand is then emptied by hand (a cell
// of blanks is an empty one). Selecting the panel names the cell; "계산" gives "-" for the
// totals resting on it, never 46 (the fed load left out) nor the other cell's figure. By hand:
// ΣCL = ΣDL = 46.26 + 20 = 66.26 -> "66"; without the largest load 66.26 - 46.26 = 20.
void TestMccScreen::fedPanelFigureEmptiedIsSaid_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("totals");  // ΣCL, DF, ΣDL, without the largest
    for (const QString& blank : {QString(), QStringLiteral(" "), QStringLiteral("\u00a0"), QStringLiteral("\u3000")}) {
        const QByteArray shown = blank.isEmpty() ? QByteArray("emptied")
                                                 : "U+" + QByteArray::number(blank.at(0).unicode(), 16);
        QTest::addRow("input load %s", shown.constData()) << int(MccCol::InputKva) << blank << "입력부하[kVA]"
                                                          << QStringList{"-", "-", "66", "20"};
        QTest::addRow("demand %s", shown.constData()) << int(MccCol::DemandKva) << blank << "수용부하[kVA]"
                                                      << QStringList{"66", "-", "-", "-"};
    }
}

void TestMccScreen::fedPanelFigureEmptiedIsSaid()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(QStringList, totals);
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    std::vector<MccLoadRow> rows = ReadMccLoadRows(theApp, 0);
    rows.push_back(MakeMccLinkedLoadRow("MCC-B", "20", 20.0));
    QVERIFY(mccfixture::WriteLoads(theApp, 0, rows));
    m_view->SelectMccPanel(0);
    m_view->CalcMccPanel(0);
    QCOMPARE(QStringList({Field(V::IdConnected), Field(V::IdDemandPct), Field(V::IdDemand),
                          Field(V::IdWithoutLargest)}),
             QStringList({"66", "100", "66", "20"}));
    rows[1][std::size_t(column)] = text;
    QVERIFY(mccfixture::WriteLoads(theApp, 0, rows));

    m_prompt->messages.clear();
    m_view->SelectMccPanel(0);
    QCOMPARE(m_prompt->messages,
             QStringList{RefusedInputMessage({MccPath(), "MCC-A", 7, column, caption, text})});
    m_view->CalcMccPanel(0);
    QCOMPARE(QStringList({Field(V::IdConnected), Field(V::IdDemandPct), Field(V::IdDemand),
                          Field(V::IdWithoutLargest)}),
             totals);
    // The fed panel's row is the import's: "계산" keeps it as stored.
    QCOMPARE(ReadMccLoadRows(theApp, 0)[1], rows[1]);
}

// The panel list as a project open fills it, after a hand edit of "_10" following "계산": its
// connected load and its demand without the largest load are those the totals area shows for
// the stored rows ("-" for a total that needs a refused row), never the stored results of the
// earlier run; nothing is written. Loads as in the test above: ΣCL 114, ΣDL 107, the largest
// counted demand DP-1's 60.53 kVA, so 107 - 61 = 46 without it.
void TestMccScreen::panelListAtOpenShowsTheStoredRowsTotals_data()
{
    QTest::addColumn<int>("column");  // -1: the rows as computed
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("connected");
    QTest::addColumn<QString>("withoutLargest");
    QTest::newRow("as computed") << -1 << "" << "114" << "46";
    QTest::newRow("kW nan") << int(MccCol::Kw) << "nan" << "-" << "-";
    QTest::newRow("kW -5") << int(MccCol::Kw) << "-5" << "-" << "-";
    QTest::newRow("demand factor nan") << int(MccCol::DemandFactor) << "nan" << "114" << "-";
    QTest::newRow("demand kVA nan") << int(MccCol::DemandKva) << "nan" << "114" << "-";
}

void TestMccScreen::panelListAtOpenShowsTheStoredRowsTotals()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, connected);
    QFETCH(QString, withoutLargest);
    AddPanel("MCC-A");
    AddPanel("MCC-B");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D", "3P", "N", "0.9");
    m_view->CalcMccPanel(0);
    QCOMPARE(m_view->PanelList()->rows()->text(0, 8), QStringLiteral("114"));
    QCOMPARE(m_view->PanelList()->rows()->text(0, 9), QStringLiteral("46"));
    if (column >= 0) {
        std::vector<MccLoadRow> rows = ReadMccLoadRows(theApp, 0);
        QCOMPARE(rows.size(), std::size_t(2));
        rows[1][std::size_t(column)] = text;
        QVERIFY(mccfixture::WriteLoads(theApp, 0, rows));
    }
    const QByteArray stored = ReadFile(theApp.CompanionPath(CSevrinApp::MccWorkbook));

    // A new page, filled as at a project's open.
    m_view = std::make_unique<CMccSheetPage>();
    m_view->LoadMccPanels();
    QCOMPARE(Panels(), 2);
    QCOMPARE(m_view->PanelList()->rows()->text(0, 8), connected);
    QCOMPARE(m_view->PanelList()->rows()->text(0, 9), withoutLargest);
    // A panel never computed shows no results.
    QCOMPARE(m_view->PanelList()->rows()->text(1, 8), QString());
    QCOMPARE(m_view->PanelList()->rows()->text(1, 9), QString());
    // The same as the panel's own totals area.
    m_view->SelectMccPanel(0);
    QCOMPARE(Field(V::IdConnected), connected);
    QCOMPARE(Field(V::IdWithoutLargest), withoutLargest);
    QCOMPARE(ReadFile(theApp.CompanionPath(CSevrinApp::MccWorkbook)), stored);
}

void TestMccScreen::linkedLoadsImport()
{
    AddPanel("MCC-A");
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-B", "MCC-A", "3P4W", "0.38", "35"}));
    QVERIFY(mccfixture::AddBoard(theApp, "LP-1", "MCC-A", "12345", "77", "9.5"));
    QVERIFY(mccfixture::AddBoard(theApp, "LP-2", "MCC-B", "5000", "100", "5"));
    m_view->LoadMccPanels();
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    m_prompt->messages.clear();
    Click(V::IdImportLinked);
    QCOMPARE(m_prompt->messages, QStringList{"동력 1, 부하 1가 연계 되었습니다."});
    QCOMPARE(Loads(), 3);
    QCOMPARE(m_view->LoadList()->rows()->text(1, 0), QStringLiteral("MCC-B"));
    QCOMPARE(m_view->LoadList()->rows()->text(2, 4), QStringLiteral("12"));
    CheckLoadsMatchWorkbook(0);

    // The fed panel and board count in the totals without being modified:
    // ΣCL = 46.26 + 35 + 12 = 93.26; ΣDL = 46.26 + 35 + 9.5 = 90.76.
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdConnected), QStringLiteral("93"));
    QCOMPARE(Field(V::IdDemand), QStringLiteral("91"));
    // L1 = 15.42 + 35 / 3 + 9.5 / 3 = 30.25.
    QCOMPARE(Field(V::IdLineL1), QStringLiteral("30"));
}

// "수정" on the row the import brought for the fed panel MCC-B, marked "N" to count it: a
// fed panel that carries nothing yet (its loads all spare, or its demand below 0.5 kVA)
// stores a demand of "0", and its row is modified as any other fed panel's. By hand: an
// "L3P" of S kVA at DF 1.00 has an input load and a demand of S, 3P4W at 0.38 kV, IB =
// S / (sqrt3 x 0.38): 35 kVA -> 53.18 A; the panel counts 37 kW DOL (46.26 kVA) and S.
void TestMccScreen::fedPanelRowIsModifiedAsImported_data()
{
    QTest::addColumn<QString>("demand");     // MCC-B's stored demand, the row's kVA
    QTest::addColumn<QString>("figures");    // input load, wires, voltage, IB, demand, L1
    QTest::addColumn<QString>("connected");  // MCC-A's ΣCL after "계산"
    QTest::newRow("35 kVA") << "35" << "35.00 4W 0.38 53.18 35.00 11.67" << "81";
    QTest::newRow("carrying nothing yet") << "0" << "0.00 4W 0.38 0.00 0.00 0.00" << "46";
}

void TestMccScreen::fedPanelRowIsModifiedAsImported()
{
    QFETCH(QString, demand);
    QFETCH(QString, figures);
    QFETCH(QString, connected);
    AddPanel("MCC-A");
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-B", "MCC-A", "3P4W", "0.38", demand}));
    m_view->LoadMccPanels();
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    Click(V::IdImportLinked);
    QCOMPARE(Loads(), 2);
    QCOMPARE(m_view->LoadList()->rows()->text(1, MccCol::Kva), demand);

    ClickLoad(1);
    Choose(V::IdSpare, "N");
    Choose(V::IdPhases, "3P");
    Choose(V::IdStartMethod, "-");
    m_prompt->messages.clear();
    Click(V::IdModifyLoad);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    const MccLoadRow row = ReadMccLoadRows(theApp, 0)[1];
    QCOMPARE(QStringList({row[MccCol::Name], row[MccCol::Number], row[MccCol::Kind], row[MccCol::Kva],
                          row[MccCol::Spare]}),
             QStringList({"MCC-B", "-", "L3P", demand, "N"}));
    QCOMPARE(QStringList({row[MccCol::InputKva], row[MccCol::Wires], row[MccCol::Voltage],
                          row[MccCol::DesignCurrent], row[MccCol::DemandKva], row[MccCol::L1]})
                 .join(' '),
             figures);
    CheckLoadsMatchWorkbook(0);
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdConnected), connected);
}

void TestMccScreen::breakerImport()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("펌프1", "M-1", "M", "37", "", "DOL");
    AddLoad("펌프2", "M-2", "M", "37", "", "DOL");
    AddLoad("펌프2 예비", "M-2", "M", "37", "", "DOL", "3P", "Y");
    // No cable schedule: nothing changes and nothing is said.
    m_prompt->messages.clear();
    Click(V::IdImportBreakers);
    QCOMPARE(m_prompt->messages, QStringList());

    QVERIFY(mccfixture::AddCable(theApp, 0, "MCC-A", "M-2", {{91, "3"}, {96, "100"}, {97, "75"}}));
    QVERIFY(mccfixture::AddCable(theApp, 1, "MCC-B", "M-1", {{91, "4"}, {96, "400"}, {97, "300"}}));
    QVERIFY(mccfixture::AddCable(theApp, 2, "MCC-A", "M-1", {{91, "3"}, {96, "50"}, {97, "30"}}));
    QVERIFY(mccfixture::AddCable(theApp, 3, "MCC-A", "X-9", {{91, "3"}, {96, "50"}, {97, "20"}}));
    Click(V::IdImportBreakers);
    QCOMPARE(m_prompt->messages, QStringList{"총 4개 중 일치된 2 개의 MCCB 항목을 설정하였습니다."});
    const RowListModel* rows = m_view->LoadList()->rows();
    QCOMPARE(rows->text(0, 29), QStringLiteral("30"));
    QCOMPARE(rows->text(1, 29), QStringLiteral("75"));
    QCOMPARE(rows->text(2, 29), QString());  // only the first row of a number
    CheckLoadsMatchWorkbook(0);
}

void TestMccScreen::copyPanel()
{
    AddPanel("MCC-A");
    AddPanel("MCC-B");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    AddLoad("전등", "L-1", "L1", "", "10", "-", "2P");
    // The load list shows MCC-B's (no) rows; the copy still takes every row of MCC-A.
    ClickPanel(0);
    m_view->SelectMccPanel(1);
    QCOMPARE(Loads(), 0);
    Type(V::IdPanelName, "MCC-A");
    m_prompt->messages.clear();
    Click(V::IdCopyPanel);
    ClickPanel(0);
    Click(V::IdCopyPanel);
    QCOMPARE(m_prompt->messages, QStringList());
    const QStringList names = WorkbookSheetNames(MccPath());
    QCOMPARE(names.size(), 4);
    // Two copies within the same second get distinct names.
    QVERIFY(names[2].startsWith("MCC-A_"));
    QVERIFY(names[3].startsWith("MCC-A_"));
    QVERIFY(names[2] != names[3]);
    for (int target : {2, 3}) {
        const std::vector<MccLoadRow> copied = ReadMccLoadRows(theApp, target);
        QCOMPARE(int(copied.size()), 2);
        QCOMPARE(copied[1][MccCol::Number], QStringLiteral("L-1"));
    }
    QCOMPARE(m_view->PanelList()->selectionMark(), -1);
    // No panel marked: nothing.
    Click(V::IdCopyPanel);
    QCOMPARE(WorkbookSheetNames(MccPath()).size(), 4);
}

void TestMccScreen::failedStoreReloadsFromWorkbook()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    // The workbook is replaced behind the screen's back by something unreadable.
    const QByteArray junk("not a workbook");
    QVERIFY(WriteFile(MccPath(), junk));
    m_prompt->messages.clear();
    AddLoad("배수펌프", "DP-1", "M", "55", "", "Y-D");
    QCOMPARE(m_prompt->messages.size(), 1);
    QVERIFY(m_prompt->messages[0].contains(MccPath()));
    // The lists show what the file holds (nothing readable), and the file is untouched.
    QCOMPARE(Panels(), 0);
    QCOMPARE(Loads(), 0);
    QCOMPARE(ReadFile(MccPath()), junk);
    m_prompt->messages.clear();
    AddPanel("MCC-B");
    QCOMPARE(m_prompt->messages.size(), 1);
    QCOMPARE(ReadFile(MccPath()), junk);
}

void TestMccScreen::calcButtonComputesTheShownPanel()
{
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-A"}));
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-B"}));
    MccLoadRow fan = mccfixture::LoadInputs("팬", "F-1", "L3P", "", "20", "N", "3P", "-", "1.0");
    CalcMccLoadRow(fan, MccLoadConditionsOf(theApp), AppMotorLookup(theApp));
    QVERIFY(mccfixture::WriteLoads(theApp, 1, {fan}));

    // As after a project load with panel 1 shown: panels and that panel's loads refilled.
    CMccScreen screen;
    screen.OnInitialUpdate();
    screen.ApplyMccDesignConditions(1, true);
    CMccSheetPage* page = screen.LoadPage();
    QCOMPARE(page->PanelCount(), 2);
    QCOMPARE(page->PanelPosition(), 1);
    QCOMPARE(page->LoadRows().size(), std::size_t(1));
    QCOMPARE(page->FieldText(V::IdLoadPanelName), QStringLiteral("MCC-B"));

    // "계산" on the design-conditions page computes no panel; on the sheet it does.
    screen.OnCalcMcc();
    QCOMPARE(page->FieldText(V::IdConnected), QString());
    screen.OnShowMccSheetPage();
    m_prompt->messages.clear();
    screen.OnCalcMcc();
    QCOMPARE(page->FieldText(V::IdConnected), QStringLiteral("20"));
    QCOMPARE(page->PanelRow(1).value(8), QStringLiteral("20"));
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));  // no schedule yet

    // The feeder comes from the cable schedule: one that cannot be read is said, the panel is
    // computed all the same, and the schedule stays as it was.
    const QString schedule = theApp.CompanionPath(CSevrinApp::CableWorkbook);
    const QByteArray junk("PK\x03\x04 not a workbook");
    QVERIFY(WriteFile(schedule, junk));
    screen.OnCalcMcc();
    QCOMPARE(m_prompt->messages, QStringList{companion::UnreadableMessage(schedule)});
    QVERIFY(m_prompt->messages[0].endsWith(schedule));
    QCOMPARE(page->FieldText(V::IdConnected), QStringLiteral("20"));
    QCOMPARE(ReadFile(schedule), junk);
    QVERIFY(QFile::remove(schedule));
}

// A user motor of 38 kW DOL (eta 0.93, cos 0.87) on the design page, a 38 kW DOL load of it on
// MCC-A, "계산"; then the user motor deleted and "계산" again. With it (beta 6.5, C 1, k 1.4):
// S = 38 / 0.93 / 0.87 = 46.97 kVA -> ΣCL "47"; IB = 46.97 / (sqrt3 x 0.38) = 71.36 A (the
// figure of the reported case); IMS = 71.36 x 6.5 = 463.82 A, II = 649.35 A; starting kVA =
// 46.97 x 6.5 = 305.27 -> "305". Without it the library holds no 38 kW DOL motor: the input
// check's message, "-" for the row and every total, and "_10" keeps none of those figures,
// also when the project is opened again.
void TestMccScreen::deletedUserMotorLeavesNoFigure()
{
    CMccScreen screen;
    screen.OnInitialUpdate();
    screen.ApplyMccDesignConditions(0, true);
    CMccConditionsPage* design = screen.DesignPage();
    const auto areaButton = [design](const QString& caption) {
        for (QPushButton* b : design->UserMotorArea()->findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return static_cast<QPushButton*>(nullptr);
    };
    design->RatedOutputEdit()->setText("38");
    design->PhaseCombo()->setCurrentText("3");
    design->VoltageEdit()->setText("0.38");
    design->EfficiencyEdit()->setText("0.93");
    design->PowerFactorEdit()->setText("0.87");
    design->StartingMethodCombo()->setCurrentText("DOL");
    areaButton("추가")->click();
    QCOMPARE(design->UserMotorList()->rows()->rowCount(), 1);

    screen.OnShowMccSheetPage();
    CMccSheetPage* page = screen.LoadPage();
    page->resize(page->FormSize());
    page->show();
    TypeText(page, V::IdPanelName, "MCC-A");
    ChooseOrType(page, V::IdSupply, "3P4W");
    ClickButton(page, V::IdAddPanel);
    ClickListRow(page->PanelList(), 0, 1);
    TypeText(page, V::IdEquipmentName, "펌프");
    TypeText(page, V::IdEquipmentNumber, "P-38");
    ChooseOrType(page, V::IdLoadKind, "M");
    TypeText(page, V::IdKw, "38");
    TypeText(page, V::IdKva, "");
    ChooseOrType(page, V::IdStartMethod, "DOL");
    ChooseOrType(page, V::IdPhases, "3P");
    ChooseOrType(page, V::IdSpare, "N");
    TypeText(page, V::IdDemandFactor, "1");
    ClickButton(page, V::IdAddLoad);
    m_prompt->messages.clear();
    screen.OnCalcMcc();
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    const auto cell = [page](int c) { return page->LoadRows().at(0).value(c); };
    QCOMPARE(QStringList({cell(MccCol::InputKva), cell(MccCol::DesignCurrent), cell(MccCol::Ims),
                          cell(MccCol::Ii)}),
             QStringList({"46.97", "71.36", "463.82", "649.35"}));
    const auto totals = [page] {
        QStringList t;
        for (int id : {V::IdConnected, V::IdDemandPct, V::IdDemand, V::IdLineL1,
                       V::IdWithoutLargest, V::IdMotorKw, V::IdMotorStartKva, V::IdMotorStartTime})
            t << page->FieldText(id);
        return t;
    };
    QCOMPARE(totals(), QStringList({"47", "100", "47", "16", "0", "38.00", "305", "6s"}));

    // The user motor deleted: nothing else changes, "계산" again.
    screen.OnShowMccDesignPage();
    design->UserMotorList()->show();
    ClickListRow(design->UserMotorList(), 0, 1);
    areaButton("삭제")->click();
    QCOMPARE(design->UserMotorList()->rows()->rowCount(), 0);
    screen.OnShowMccSheetPage();
    m_prompt->messages.clear();
    screen.OnCalcMcc();
    const QString said = MccLoadRefusalText(MccLoadRefusal::MotorNotFound) +
                         "\nMCC 분전반 MCC-A의 부하 P-38: 계산값과 이 부하가 들어가는 합계는 \"-\"입니다.";
    QCOMPARE(m_prompt->messages, QStringList{said});
    for (int c : {MccCol::InputKva, MccCol::DesignCurrent, MccCol::Ims, MccCol::Ii,
                  MccCol::DemandKva, MccCol::L1, MccCol::MotorKw, MccCol::MotorStartKva})
        QCOMPARE(cell(c), QStringLiteral("-"));
    QCOMPARE(totals(), QStringList(8, QStringLiteral("-")));
    QCOMPARE(page->PanelRow(0).value(8), QStringLiteral("-"));

    // "_10" holds none of the figures of the deleted motor: the row's are "-", the panel's
    // totals "-" and its largest motor marked unknown (not "-", a panel without a motor).
    const MccLoadRow row = ReadMccLoadRows(theApp, 0).at(0);
    QCOMPARE(row[MccCol::Kw], QStringLiteral("38"));
    QCOMPARE(QStringList({row[MccCol::InputKva], row[MccCol::DesignCurrent], row[MccCol::Ims],
                          row[MccCol::DemandKva]}),
             QStringList(4, QStringLiteral("-")));
    QVERIFY(theApp.ReadMccPanelSheet(0));
    const auto& record = theApp.MotorControlCenterBlock.MccPanelRecord;
    QCOMPARE(QStringList({record[7], record[9], record[16]}), QStringList(3, QStringLiteral("-")));
    QCOMPARE(QStringList({record[10], record[17], record[18], record[19]}),
             QStringList(4, UnknownMotorText()));
    const QByteArray stored = ReadFile(MccPath());

    // Opened again: said as the panel's loads are listed, the same "-", nothing written.
    m_prompt->messages.clear();
    CMccScreen reopened;
    reopened.OnInitialUpdate();
    reopened.ApplyMccDesignConditions(0, true);
    QCOMPARE(m_prompt->messages, QStringList{said});
    CMccSheetPage* again = reopened.LoadPage();
    QCOMPARE(again->PanelRow(0).value(8), QStringLiteral("-"));
    QCOMPARE(again->FieldText(V::IdConnected), QStringLiteral("-"));
    QCOMPARE(again->FieldText(V::IdMotorKw), QStringLiteral("-"));
    QCOMPARE(again->LoadRows().at(0).value(MccCol::Ims), QStringLiteral("-"));
    QCOMPARE(ReadFile(MccPath()), stored);

    // The user motor added again: the next "계산" gives the row its figures back (the row "계산"
    // stored as "-" is computed again now that its motor is known), and the totals theirs,
    // without a "수정" of the row; nothing more is said.
    screen.OnShowMccDesignPage();
    areaButton("추가")->click();
    QCOMPARE(design->UserMotorList()->rows()->rowCount(), 1);
    screen.OnShowMccSheetPage();
    m_prompt->messages.clear();
    screen.OnCalcMcc();
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(QStringList({cell(MccCol::InputKva), cell(MccCol::DesignCurrent), cell(MccCol::Ims),
                          cell(MccCol::Ii)}),
             QStringList({"46.97", "71.36", "463.82", "649.35"}));
    QCOMPARE(totals(), QStringList({"47", "100", "47", "16", "0", "38.00", "305", "6s"}));
    QCOMPARE(ReadMccLoadRows(theApp, 0).at(0)[MccCol::Ims], QStringLiteral("463.82"));
    QVERIFY(theApp.ReadMccPanelSheet(0));
    QCOMPARE(QStringList({record[7], record[10], record[17], record[18], record[19]}),
             QStringList({"47", "38", "305", "6s", "DOL"}));
}

// A panel whose sheet holds 1005 load rows (the list takes 1000): the screen says so once when
// it lists them, refuses to grow past the limit, and no add, modify or delete on the screen
// touches rows 1001..1005. A delete at the limit lists the next stored row, so a later "추가"
// appends after it instead of writing over it.
void TestMccScreen::rowsPastTheListLimitStayInTheWorkbook()
{
    constexpr int kStored = kMaxMccLoadRows + 5;
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-A"}));
    {
        CompanionBatch batch;
        for (int k = 0; k < kStored; ++k) {
            const QString number = (k < kMaxMccLoadRows ? QStringLiteral("L-%1")
                                                        : QStringLiteral("TAIL-%1")).arg(k + 1);
            theApp.MotorControlCenterBlock.MccLoadRow =
                ComputedLoad(mccfixture::LoadInputs("전등", number, "L1", "", "10", "N", "3P", "-", "1.0"));
            QVERIFY(theApp.WriteMccLoadRow(0, k, false));
        }
        QVERIFY(batch.finish());
    }
    // Equipment numbers of list positions first.. of the stored sheet.
    const auto stored = [this](int first, int count) {
        QStringList numbers;
        Book book;
        if (!book.load(MccPath()))
            return numbers;
        for (int r = first; r < first + count; ++r)
            numbers << companion::CellText(*book.getSheet(0), 6 + r, MccCol::Number);
        return numbers;
    };
    const QStringList tail = {"TAIL-1001", "TAIL-1002", "TAIL-1003", "TAIL-1004", "TAIL-1005", ""};
    QCOMPARE(stored(kMaxMccLoadRows, 6), tail);

    const QString limitMessage = companion::RowLimitMessage(MccPath(), kMaxMccLoadRows);
    m_view->LoadMccPanels();
    m_prompt->messages.clear();
    ClickPanel(0);
    QCOMPARE(m_prompt->messages, QStringList{limitMessage});
    QCOMPARE(Loads(), kMaxMccLoadRows);

    // "추가" at the limit is refused with the list's own message; nothing is written.
    const QString full = QStringLiteral("동력 부하는 최대 1000개까지 입력할 수 있습니다.");
    m_prompt->messages.clear();
    AddLoad("새 부하", "N-1", "L1", "", "5", "-");
    QCOMPARE(m_prompt->messages, QStringList{full});
    QCOMPARE(Loads(), kMaxMccLoadRows);
    QCOMPARE(stored(kMaxMccLoadRows, 6), tail);

    // Modify a listed row: only that row changes.
    ClickLoad(0);
    Type(V::IdKva, "20");
    Click(V::IdModifyLoad);
    QCOMPARE(stored(0, 1), QStringList{"L-1"});
    QCOMPARE(stored(kMaxMccLoadRows, 6), tail);

    // Delete a row: the first row past the limit moves up into the list and is shown.
    m_prompt->messages.clear();
    ClickLoad(1);
    Click(V::IdDeleteLoad);
    QCOMPARE(m_prompt->messages, QStringList{limitMessage});  // 1004 rows: still more than 1000
    QCOMPARE(Loads(), kMaxMccLoadRows);
    QCOMPARE(m_view->LoadList()->rows()->text(kMaxMccLoadRows - 1, MccCol::Number),
             QStringLiteral("TAIL-1001"));
    QCOMPARE(stored(kMaxMccLoadRows - 1, 6), tail.mid(0, 5) + QStringList{""});
    CheckLoadsMatchWorkbook(0);
}

// A panel whose list ends at an empty row (sheet row 7) with two loads stored below it, the
// second with a blank equipment number: the screen lists the first load only and says, each
// time it lists the panel, which workbook, sheet and spreadsheet row it left out (sheet row 8 is
// spreadsheet row 9). "추가" appends at the list's end without writing over what lies below:
// the rows left out move down one row, keep every cell, and are still said.
void TestMccScreen::rowsBelowAGapAreSaidAndKept()
{
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-A"}));
    {
        CompanionBatch batch;
        theApp.MotorControlCenterBlock.MccLoadRow =
            ComputedLoad(mccfixture::LoadInputs("전등", "L-1", "L1", "", "10", "N", "3P", "-", "1.0"));
        QVERIFY(theApp.WriteMccLoadRow(0, 0, false));
        theApp.MotorControlCenterBlock.MccLoadRow =
            ComputedLoad(mccfixture::LoadInputs("전열", "TAIL-3", "L1", "", "500", "N", "3P", "-", "1.0"));
        QVERIFY(theApp.WriteMccLoadRow(0, 2, false));
        // A row whose equipment number was cleared by hand: it holds text, and no list takes it.
        theApp.MotorControlCenterBlock.MccLoadRow =
            ComputedLoad(mccfixture::LoadInputs("히터", "", "L1", "", "700", "N", "3P", "-", "1.0"));
        QVERIFY(theApp.WriteMccLoadRow(0, 3, false));
        QVERIFY(batch.finish());
    }
    // Name, equipment number and kVA of sheet rows 6.. as the file holds them.
    const auto stored = [this](int count) {
        QStringList rows;
        Book book;
        if (!book.load(MccPath()))
            return rows;
        for (int r = 6; r < 6 + count; ++r)
            rows << companion::CellText(*book.getSheet(0), r, MccCol::Name) + '|' +
                        companion::CellText(*book.getSheet(0), r, MccCol::Number) + '|' +
                        companion::CellText(*book.getSheet(0), r, MccCol::Kva);
        return rows;
    };
    const QStringList below = {"전열|TAIL-3|500", "히터||700"};
    QCOMPARE(stored(4), QStringList({"전등|L-1|10", "||"}) + below);

    m_view->LoadMccPanels();
    m_prompt->messages.clear();
    ClickPanel(0);
    QCOMPARE(m_prompt->messages,
             QStringList{companion::RowGapMessage(MccPath(), QStringLiteral("MCC-A"), 8)});
    QCOMPARE(Loads(), 1);
    QCOMPARE(m_view->LoadList()->rows()->text(0, MccCol::Number), QStringLiteral("L-1"));

    m_prompt->messages.clear();
    AddLoad("새 부하", "N-1", "L1", "", "5", "-");
    QCOMPARE(Loads(), 2);
    QCOMPARE(m_view->LoadList()->rows()->text(1, MccCol::Number), QStringLiteral("N-1"));
    QCOMPARE(stored(5).mid(2), QStringList{"||"} + below);
    m_prompt->messages.clear();
    ClickPanel(0);
    QCOMPARE(m_prompt->messages,
             QStringList{companion::RowGapMessage(MccPath(), QStringLiteral("MCC-A"), 9)});
    QCOMPARE(Loads(), 2);
    CheckLoadsMatchWorkbook(0);
}

// An import or a copy whose later store fails: the workbook keeps nothing of it, the lists stay
// as they were and the failure is named.
void TestMccScreen::failedLaterStoreKeepsNothingOfTheAction_data()
{
    QTest::addColumn<int>("button");
    // MCC-B and LP-1 are fed from MCC-A: LP-1's row is refused.
    QTest::newRow("linked loads") << int(V::IdImportLinked);
    // M-1 and M-2 have a schedule row each: M-2's breaker is refused.
    QTest::newRow("breakers") << int(V::IdImportBreakers);
    // The copy's sheet is added, the copy of MCC-A's rows into it refused.
    QTest::newRow("copy panel") << int(V::IdCopyPanel);
}

void TestMccScreen::failedLaterStoreKeepsNothingOfTheAction()
{
    QFETCH(int, button);
    AddPanel("MCC-A");
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-B", "MCC-A", "3P4W", "0.38", "35"}));
    QVERIFY(mccfixture::AddBoard(theApp, "LP-1", "MCC-A", "12345", "77", "9.5"));
    QVERIFY(mccfixture::AddCable(theApp, 0, "MCC-A", "M-1", {{91, "3"}, {96, "50"}, {97, "30"}}));
    QVERIFY(mccfixture::AddCable(theApp, 1, "MCC-A", "M-2", {{91, "3"}, {96, "100"}, {97, "75"}}));
    m_view->LoadMccPanels();
    ClickPanel(0);
    AddLoad("펌프1", "M-1", "M", "37", "", "DOL");
    AddLoad("펌프2", "M-2", "M", "37", "", "DOL");
    QCOMPARE(Loads(), 2);
    m_prompt->messages.clear();

    const QMap<QString, QByteArray> before = FolderSnapshot(m_project->path());
    const QList<QStringList> panels = Rows(m_view->PanelList()->rows());
    const QList<QStringList> loads = Rows(m_view->LoadList()->rows());
    ClickPanel(0);
    {
        WorkbookWritesRefusedAfter refusal(MccPath(), 1);
        Click(button);
        QCOMPARE(refusal.refused(), 1);
    }
    QCOMPARE(m_prompt->messages, QStringList{"동력 파일을 저장하지 못했습니다.\n" + MccPath()});
    QCOMPARE(ChangedEntries(before, FolderSnapshot(m_project->path())), QStringList());
    QCOMPARE(Rows(m_view->PanelList()->rows()), panels);
    QCOMPARE(Rows(m_view->LoadList()->rows()), loads);
    CheckLoadsMatchWorkbook(0);
}

QTEST_MAIN(TestMccScreen)
// A load that is no motor, added with no starting method typed (or blanks, or "-" between
// blanks): the form takes it as "-", and the motor summary's method of the row is "-" in the
// list and in the workbook, never the blank text. Hand calculation of the 10 kVA light on L1,
// two-phase, DF 1: S = 10.00 kVA, IB = 10 / 0.22 = 45.45 A.
void TestMccScreen::nonMotorWithoutMethodShowsDash_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  ";
    QTest::newRow("- between blanks") << " - ";
    QTest::newRow("-") << "-";
}

void TestMccScreen::nonMotorWithoutMethodShowsDash()
{
    QFETCH(QString, method);
    AddPanel("MCC-A");
    ClickPanel(0);
    m_prompt->messages.clear();
    AddLoad("전등", "L-1", "L1", "", "10", method, "2P");
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
    QCOMPARE(Loads(), 1);
    const QStringList row = m_view->LoadList()->rows()->row(0);
    QCOMPARE(QStringList({row[MccCol::InputKva], row[MccCol::DesignCurrent], row[MccCol::MotorMethod]}),
             QStringList({"10.00", "45.45", "-"}));
    QCOMPARE(ReadMccLoadRows(theApp, 0)[0][MccCol::MotorMethod], QStringLiteral("-"));
    CheckLoadsMatchWorkbook(0);
}

// The panel's voltage edited by hand in "_10" (A4 "abc") after "계산": listing the panel names
// the cell as every refused stored cell is, and "계산" shows no main CT ("-"), while the loads
// and totals, which rest on the standard low voltages, stay. Loads: the 37 kW DOL pump (46.26
// kVA); with 0.38 kV its CT is chosen on 46.26 / (sqrt3 x 0.38) = 70.3 A: "50/5".
void TestMccScreen::panelVoltageThatIsNoNumberIsSaid()
{
    AddPanel("MCC-A");
    ClickPanel(0);
    AddLoad("주펌프", "FP-1", "M", "37", "", "DOL");
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdCt), QStringLiteral("50/5"));
    QVERIFY(theApp.ReadMccPanelSheet(0));
    theApp.MotorControlCenterBlock.MccPanelRecord[4] = QStringLiteral("abc");
    QVERIFY(theApp.UpdateMccPanelSheet(0));

    m_prompt->messages.clear();
    m_view->SelectMccPanel(0);
    QCOMPARE(m_prompt->messages,
             QStringList{RefusedInputMessage({MccPath(), "MCC-A", 3, 0, "전압[kV]", "abc"})});
    m_view->CalcMccPanel(0);
    QCOMPARE(Field(V::IdCt), QStringLiteral("-"));
    QCOMPARE(QStringList({Field(V::IdConnected), Field(V::IdDemand), Field(V::IdMotorKw)}),
             QStringList({"46", "46", "37.00"}));
}

// "비상발전기 연결" (A6 of the panel's sheet) as the box shows it: "O" checked and "X" or empty
// unchecked, the blanks around either no part of it; any other text is no "X": the box shows
// it partly checked, the page names its cell, and "수정" stores it as it stands until a click
// on the box decides it.
void TestMccScreen::generatorFlagIsReadByItsList_data()
{
    generatorflags::AddCases();
}

void TestMccScreen::generatorFlagIsReadByItsList()
{
    QFETCH(QString, flag);
    QFETCH(QString, read);
    const Qt::CheckState shown = read == QLatin1String("O")   ? Qt::Checked
                                 : read == QLatin1String("X") ? Qt::Unchecked
                                                              : Qt::PartiallyChecked;
    QVERIFY(mccfixture::AddPanel(theApp, {"MCC-A", "TR-1"}));
    QVERIFY(theApp.ReadMccPanelSheet(0));
    theApp.MotorControlCenterBlock.MccPanelRecord[6] = flag;
    QVERIFY(theApp.UpdateMccPanelSheet(0));
    m_view->LoadMccPanels();
    const auto stored = [&] {
        return theApp.ReadMccPanelSheet(0) ? theApp.MotorControlCenterBlock.MccPanelRecord[6] : QStringLiteral("?");
    };

    m_prompt->messages.clear();
    ClickPanel(0);
    auto* box = m_view->Control<QCheckBox>(V::IdGenerator);
    QCOMPARE(box->checkState(), shown);
    const bool unknown = shown == Qt::PartiallyChecked;
    QCOMPARE(m_prompt->messages,
             unknown ? QStringList{generatorflags::UnknownFlagMessage(MccPath(), "MCC-A", flag)}
                     : QStringList{});
    // Only reading it leaves the cell as stored.
    QCOMPARE(stored(), flag);

    Click(V::IdModifyPanel);
    QCOMPARE(stored(), unknown ? flag : read);
    if (!unknown)
        return;
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->checkState(), Qt::Checked);
    m_view->PanelList()->setSelectionMark(0);
    Click(V::IdModifyPanel);
    QCOMPARE(stored(), QStringLiteral("O"));
}

#include "tst_mccscreen.moc"
