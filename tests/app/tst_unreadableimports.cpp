// The actions that take rows from another screen's workbook, with that workbook damaged, a link
// to /dev/zero or a FIFO: the transformer's and the generator's load imports, the cable
// schedule's import of the boards and panels, the linked loads of the MCC and panel-board
// pages, the MCC page's breakers from the cable schedule and the tray screen's cable picker. Each says the workbook it could not read, takes nothing
// (not even from a second source that reads well), writes nothing into its own workbook and
// leaves the source as it was; a source that is merely missing is said by nobody. The screens
// are made once; each case has a project folder of its own.
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "common/listscreens.h"
#include "common/unreadablestand.h"
#include "loads/mccfixture.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "cable/gui/cablepickerdlg.h"
#include "cable/gui/cablescreen.h"
#include "loads/gui/boardsheetpage.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/mccsheetpage.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/transformerscreen.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A target workbook as the file holds it: absent, or its bytes.
QByteArray Snapshot(const QString& path)
{
    return QFileInfo::exists(path) ? ReadFile(path) : QByteArrayLiteral("<absent>");
}

}  // namespace

class TestUnreadableImports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void transformerImportTakesNothing_data();
    void transformerImportTakesNothing();
    void generatorImportTakesNothing_data();
    void generatorImportTakesNothing();
    void cableImportTakesNothing_data();
    void cableImportTakesNothing();
    void mccLinkedLoadsTakeNothing_data();
    void mccLinkedLoadsTakeNothing();
    void boardLinkedLoadsTakeNothing_data();
    void boardLinkedLoadsTakeNothing();
    void mccBreakerImportSetsNothing_data();
    void mccBreakerImportSetsNothing();
    void trayCablePickerSaysItOnce_data();
    void trayCablePickerSaysItOnce();

private:
    // Rows "<source> <stand>" for each source role: the unreadable stands, then missing.
    static void AddSourceRows(const QList<QPair<const char*, int>>& sources);
    // The project every case starts from: MCC-1 (fed from TR-1, on the generator) with load
    // L-1, MCC-2 fed from MCC-1, board LP-1 (fed from TR-1, on the generator), LP-2 fed from
    // LP-1, and a cable-schedule row from MCC-1 to L-1 carrying a breaker.
    void MakeProject();
    // Replaces the source of the current row with its stand, runs `action` and checks what is
    // said, that the list `rows` and the workbook `target` are as before and that the source
    // is as placed. `saidBefore` is the text the action puts before the workbook it could not
    // read (its result line), "" for none.
    void CheckImport(int targetRole, const std::function<int()>& rows,
                     const std::function<void()>& action, const QString& saidBefore,
                     int rowsWhenMissing);

    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<QTemporaryDir> m_project;
    ListScreens m_screens;
};

void TestUnreadableImports::initTestCase()
{
    m_prompt = RecordingPrompt::Install();
    m_screens.Open(false);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

void TestUnreadableImports::init()
{
    m_project = std::make_unique<QTemporaryDir>();
    QVERIFY(m_project->isValid());
    theApp.ProjectPathTable.CurrentProjectPath = m_project->filePath(QStringLiteral("P1.pro"));
    MakeProject();
    m_prompt = RecordingPrompt::Install();
}

void TestUnreadableImports::cleanup()
{
    companion::DropCache();
    theApp.ProjectPathTable.CurrentProjectPath.clear();
    m_project.reset();
}

void TestUnreadableImports::cleanupTestCase()
{
    m_screens.Close();
}

void TestUnreadableImports::MakeProject()
{
    auto& mcc = theApp.MotorControlCenterBlock;
    mcc.MccPanelCount = 0;
    mcc.MccPanelRecord = {};
    mcc.MccPanelRecord[0] = QStringLiteral("MCC-1");
    mcc.MccPanelRecord[3] = QStringLiteral("TR-1");
    mcc.MccPanelRecord[4] = QStringLiteral("0.38");
    mcc.MccPanelRecord[5] = QStringLiteral("3P4W");
    mcc.MccPanelRecord[6] = QStringLiteral("O");
    QVERIFY(theApp.AddMccPanelSheet());
    mcc.MccPanelCount = 1;
    QVERIFY(mccfixture::WriteLoads(
        theApp, 0, {mccfixture::LoadInputs("전등", "L-1", "L3P", "", "30", "N", "3P", "-", "1")}));
    mcc.MccPanelRecord[0] = QStringLiteral("MCC-2");
    mcc.MccPanelRecord[3] = QStringLiteral("MCC-1");
    mcc.MccPanelRecord[6] = QStringLiteral("X");
    QVERIFY(theApp.AddMccPanelSheet());
    mcc.MccPanelCount = 2;

    auto& board = theApp.CabinetSizingBlock;
    board.BoardCount = 0;
    board.BoardRecord = {};
    board.BoardRecord[0] = QStringLiteral("LP-1");
    board.BoardRecord[3] = QStringLiteral("TR-1");
    board.BoardRecord[4] = QStringLiteral("0.38");
    board.BoardRecord[5] = QStringLiteral("3P4W");
    board.BoardRecord[6] = QStringLiteral("O");
    board.BoardRecord[7] = QStringLiteral("20000");
    board.BoardRecord[8] = QStringLiteral("80");
    board.BoardRecord[9] = QStringLiteral("16");
    QVERIFY(theApp.AddPanelBoardSheet());
    QVERIFY(theApp.WritePanelBoardResults(0));
    board.BoardRecord[0] = QStringLiteral("LP-2");
    board.BoardRecord[3] = QStringLiteral("LP-1");
    board.BoardRecord[6] = QStringLiteral("X");
    QVERIFY(theApp.AddPanelBoardSheet());
    QVERIFY(theApp.WritePanelBoardResults(1));
    board.BoardCount = 2;

    QVERIFY(mccfixture::AddCable(theApp, 0, QStringLiteral("MCC-1"), QStringLiteral("L-1"),
                                 {{91, QStringLiteral("3")}, {96, QStringLiteral("50")}, {97, QStringLiteral("30")}}));
    companion::DropCache();
}

void TestUnreadableImports::AddSourceRows(const QList<QPair<const char*, int>>& sources)
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("stand");
    for (const auto& [name, role] : sources) {
        for (const auto& [standName, stand] : UnreadableStands())
            QTest::addRow("%s %s", name, standName) << role << int(stand);
        QTest::addRow("%s missing", name) << role << int(Stand::Missing);
    }
}

void TestUnreadableImports::CheckImport(int targetRole, const std::function<int()>& rows,
                                        const std::function<void()>& action,
                                        const QString& saidBefore, int rowsWhenMissing)
{
    QFETCH(int, source);
    QFETCH(int, stand);
    const QString sourcePath = theApp.CompanionPath(source);
    const QString targetPath = theApp.CompanionPath(targetRole);
    const int rowsBefore = rows();
    QVERIFY(PlaceStand(sourcePath, Stand(stand)));
    const QByteArray targetBefore = Snapshot(targetPath);
    m_prompt->messages.clear();
    action();
    QCOMPARE(StandChange(sourcePath, Stand(stand)), QString());
    if (Stand(stand) == Stand::Missing) {
        // An empty source: the other one is taken, and nobody says a word of the missing one.
        for (const QString& said : m_prompt->messages)
            QVERIFY2(!said.contains(UnreadableHead()), qPrintable(said));
        QCOMPARE(rows(), rowsBefore + rowsWhenMissing);
        return;
    }
    const QString expected = saidBefore + UnreadableHead() + sourcePath;
    QVERIFY2(m_prompt->messages == QStringList{expected}, qPrintable(m_prompt->messages.join(" | ")));
    QCOMPARE(rows(), rowsBefore);
    QVERIFY(Snapshot(targetPath) == targetBefore);
}

void TestUnreadableImports::transformerImportTakesNothing_data()
{
    AddSourceRows({{"MCC panels", CSevrinApp::MccWorkbook}, {"panel boards", CSevrinApp::PanelBoardWorkbook}});
}

// "계통정보 불러오기" of TR-1, whose panel and board would bring a row each.
void TestUnreadableImports::transformerImportTakesNothing()
{
    m_screens.transformer->FillTransformerPage(0);
    CTransformerLoadPage* page = m_screens.transformer->LoadPage();
    QCOMPARE(page->List()->rows()->rowCount(), 0);
    CheckImport(CSevrinApp::TransformerWorkbook, [page] { return page->List()->rows()->rowCount(); },
                [page] { page->OnImportTransformerLoads(); }, QString(), 1);
}

void TestUnreadableImports::generatorImportTakesNothing_data()
{
    AddSourceRows({{"MCC panels", CSevrinApp::MccWorkbook}, {"panel boards", CSevrinApp::PanelBoardWorkbook}});
}

// "부하 정보 불러오기": the panel's load and the board, both marked for the generator.
void TestUnreadableImports::generatorImportTakesNothing()
{
    m_screens.generator->ShowGeneratorInputs();
    CGeneratorLoadPage* page = m_screens.generator->LoadPage();
    QCOMPARE(page->List()->rows()->rowCount(), 0);
    CheckImport(CSevrinApp::GeneratorWorkbook, [page] { return page->List()->rows()->rowCount(); },
                [page] { page->OnImportGeneratorLoads(); },
                QStringLiteral("동력 0, 부하 0가 연계 되었습니다.\n"), 1);
}

void TestUnreadableImports::cableImportTakesNothing_data()
{
    AddSourceRows({{"MCC panels", CSevrinApp::MccWorkbook}, {"panel boards", CSevrinApp::PanelBoardWorkbook}});
}

// The cable schedule's "계통정보 불러오기" appends to the schedule that holds one row: the
// boards bring a row each, the panels three (MCC-1, its load, MCC-2).
void TestUnreadableImports::cableImportTakesNothing()
{
    m_screens.cable->LoadCableSchedule();
    QCOMPARE(m_screens.cable->CableList()->rows()->rowCount(), 1);
    const bool boardsMissing = QTest::currentDataTag() == QByteArray("panel boards missing");
    CheckImport(CSevrinApp::CableWorkbook, [this] { return m_screens.cable->CableList()->rows()->rowCount(); },
                [this] { m_screens.cable->OnImportCableLoads(); },
                QStringLiteral("부하 0, 동력 0 가 연계 되었습니다.\n"), boardsMissing ? 3 : 2);
}

void TestUnreadableImports::mccLinkedLoadsTakeNothing_data()
{
    AddSourceRows({{"panel boards", CSevrinApp::PanelBoardWorkbook}});
}

// The MCC page's "부하 연계" of MCC-1: MCC-2 from its own workbook, LP-2 from the boards'.
void TestUnreadableImports::mccLinkedLoadsTakeNothing()
{
    m_screens.mcc->LoadMccPanels();
    m_screens.mcc->SelectMccPanel(0);
    const RowListModel* loads = m_screens.mcc->LoadList()->rows();
    QCOMPARE(loads->rowCount(), 1);
    CheckImport(CSevrinApp::MccWorkbook, [loads] { return loads->rowCount(); },
                [this] { m_screens.mcc->OnImportMccLinkedLoads(); },
                QStringLiteral("동력 0, 부하 0가 연계 되었습니다.\n"), 1);
}

void TestUnreadableImports::boardLinkedLoadsTakeNothing_data()
{
    AddSourceRows({{"MCC panels", CSevrinApp::MccWorkbook}});
}

// The panel-board page's "부하 연계" of LP-1: LP-2 from its own workbook, no panel of the MCC
// workbook.
void TestUnreadableImports::boardLinkedLoadsTakeNothing()
{
    m_screens.board->LoadPanelBoards();
    m_screens.board->SelectPanelBoard(0);
    const RowListModel* circuits = m_screens.board->CircuitList()->rows();
    CheckImport(CSevrinApp::PanelBoardWorkbook, [circuits] { return circuits->rowCount(); },
                [this] { m_screens.board->OnImportCircuitLinkedLoads(); },
                QStringLiteral("동력 0, 부하 0가 연계 되었습니다.\n"), 1);
}

void TestUnreadableImports::mccBreakerImportSetsNothing_data()
{
    AddSourceRows({{"cable schedule", CSevrinApp::CableWorkbook}});
}

// "MCCB 불러오기" of MCC-1, whose load L-1 the schedule's row would give a 3P 50AF 30AT
// breaker.
void TestUnreadableImports::mccBreakerImportSetsNothing()
{
    m_screens.mcc->LoadMccPanels();
    m_screens.mcc->SelectMccPanel(0);
    const RowListModel* loads = m_screens.mcc->LoadList()->rows();
    QCOMPARE(loads->rowCount(), 1);
    const QStringList before = loads->row(0);
    CheckImport(CSevrinApp::MccWorkbook, [loads] { return loads->rowCount(); },
                [this] { m_screens.mcc->OnImportMccBreakers(); },
                QStringLiteral("총 0개 중 일치된 0 개의 MCCB 항목을 설정하였습니다.\n"), 0);
    QCOMPARE(loads->row(0), before);
}

void TestUnreadableImports::trayCablePickerSaysItOnce_data()
{
    AddSourceRows({{"cable schedule", CSevrinApp::CableWorkbook}});
}

// The tray screen's cable picker says it as it opens, once however often it is shown.
void TestUnreadableImports::trayCablePickerSaysItOnce()
{
    CCablePickerDlg picker;
    CheckImport(CSevrinApp::TrayWorkbook, [&picker] { return picker.CableList()->rows()->rowCount(); },
                [&picker] {
                    picker.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&picker));
                    picker.hide();
                    picker.show();
                    picker.hide();
                },
                QString(), 0);
    QVERIFY(picker.PickedCableTexts[0].isEmpty());
}

QTEST_MAIN(TestUnreadableImports)
#include "tst_unreadableimports.moc"
