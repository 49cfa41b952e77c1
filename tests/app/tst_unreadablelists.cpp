// The lists of the calculation screens over companion workbooks that exist but cannot be read
// (damaged, a link to /dev/zero, a FIFO, a link that leads to no file): each listing says so
// once, naming the workbook, and leaves the file as it was; a workbook that is merely missing
// is a new, empty list, said by nobody and not created by a listing. The screens are made once and listed again for each
// case, with the project in a folder of its own.
#include "common/recordingprompt.h"
#include "common/testsupport.h"
#include "common/listscreens.h"
#include "common/unreadablestand.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/rowlistmodel.h"
#include "cable/gui/cablescreen.h"
#include "cable/gui/trayscreen.h"
#include "loads/gui/boardsheetpage.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorscreen.h"
#include "loads/gui/mccsheetpage.h"
#include "loads/gui/transformerloadpage.h"
#include "loads/gui/transformerscreen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString kUnreadable = UnreadableHead();

}  // namespace

class TestUnreadableLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void everyListSaysItsUnreadableWorkbook_data();
    void everyListSaysItsUnreadableWorkbook();
    void loadsOfAPanelListedBeforeTheDamage();

private:
    struct Listing
    {
        const char* name;
        int role;
        std::function<void()> list;
        std::function<int()> rows;
    };
    QList<Listing> Listings();

    RecordingPrompt* m_prompt = nullptr;
    std::unique_ptr<QTemporaryDir> m_project;
    ListScreens m_screens;
};

void TestUnreadableLists::initTestCase()
{
    m_prompt = RecordingPrompt::Install();
    m_screens.Open(true);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));
}

void TestUnreadableLists::init()
{
    m_project = std::make_unique<QTemporaryDir>();
    QVERIFY(m_project->isValid());
    theApp.ProjectPathTable.CurrentProjectPath = m_project->filePath(QStringLiteral("P1.pro"));
    m_prompt = RecordingPrompt::Install();
}

void TestUnreadableLists::cleanup()
{
    companion::DropCache();
    theApp.ProjectPathTable.CurrentProjectPath.clear();
    m_project.reset();
}

void TestUnreadableLists::cleanupTestCase()
{
    m_screens.Close();
}

// Each list as a project load fills it (the panel and board lists first: with nothing readable
// there is no panel or board whose loads would follow), and the rows it shows.
QList<TestUnreadableLists::Listing> TestUnreadableLists::Listings()
{
    return {
        {"MCC panels", CSevrinApp::MccWorkbook, [this] { m_screens.mcc->LoadMccPanels(); },
         [this] { return m_screens.mcc->PanelList()->rows()->rowCount(); }},
        {"panel boards", CSevrinApp::PanelBoardWorkbook, [this] { m_screens.board->LoadPanelBoards(); },
         [this] { return m_screens.board->BoardList()->rows()->rowCount(); }},
        {"transformer loads", CSevrinApp::TransformerWorkbook,
         [this] { m_screens.transformer->FillTransformerPage(0); },
         [this] { return m_screens.transformer->LoadPage()->List()->rows()->rowCount(); }},
        {"generator loads", CSevrinApp::GeneratorWorkbook, [this] { m_screens.generator->ShowGeneratorInputs(); },
         [this] { return m_screens.generator->LoadPage()->List()->rows()->rowCount(); }},
        {"cable schedule", CSevrinApp::CableWorkbook, [this] { m_screens.cable->LoadCableSchedule(); },
         [this] { return m_screens.cable->CableList()->rows()->rowCount(); }},
        {"trays", CSevrinApp::TrayWorkbook, [this] { m_screens.tray->FillTrayList(); },
         [this] { return m_screens.tray->TrayList()->rows()->rowCount(); }},
    };
}

void TestUnreadableLists::everyListSaysItsUnreadableWorkbook_data()
{
    QTest::addColumn<int>("stand");
    QTest::newRow("missing") << int(Stand::Missing);
    for (const auto& [name, stand] : UnreadableStands())
        QTest::newRow(name) << int(stand);
}

void TestUnreadableLists::everyListSaysItsUnreadableWorkbook()
{
    QFETCH(int, stand);
    const QList<Listing> listings = Listings();
    for (const Listing& l : listings)
        QVERIFY(PlaceStand(theApp.CompanionPath(l.role), Stand(stand)));
    for (const Listing& l : listings) {
        const QString path = theApp.CompanionPath(l.role);
        m_prompt->messages.clear();
        l.list();
        QCOMPARE(l.rows(), 0);
        // Once per listing, by its own workbook; nothing for a missing one.
        const QStringList expected =
            Stand(stand) == Stand::Missing ? QStringList() : QStringList{kUnreadable + path};
        QVERIFY2(m_prompt->messages == expected,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(l.name), m_prompt->messages.join(" | "))));
        // Listed again, said again.
        m_prompt->messages.clear();
        l.list();
        QVERIFY2(m_prompt->messages == expected, l.name);
    }
    for (const Listing& l : listings) {
        const QString change = StandChange(theApp.CompanionPath(l.role), Stand(stand));
        QVERIFY2(change.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(l.name), change)));
    }
}

// A panel and a board listed while their workbooks were readable, the workbooks damaged
// before the panel's loads and the board's circuits are listed: the load lists say it, once.
void TestUnreadableLists::loadsOfAPanelListedBeforeTheDamage()
{
    theApp.MotorControlCenterBlock.MccPanelRecord = {};
    theApp.MotorControlCenterBlock.MccPanelRecord[0] = QStringLiteral("MCC-A");
    QVERIFY(theApp.AddMccPanelSheet());
    theApp.CabinetSizingBlock.PanelBoardRecord() = {};
    theApp.CabinetSizingBlock.PanelBoardRecord()[0] = QStringLiteral("LP-1");
    // A voltage, as the board form always stores one (an empty one is named when listed).
    theApp.CabinetSizingBlock.PanelBoardRecord()[4] = QStringLiteral("0.38");
    QVERIFY(theApp.AddPanelBoardSheet());
    m_screens.mcc->LoadMccPanels();
    m_screens.board->LoadPanelBoards();
    QCOMPARE(m_screens.mcc->PanelList()->rows()->rowCount(), 1);
    QCOMPARE(m_screens.board->BoardList()->rows()->rowCount(), 1);
    QVERIFY2(m_prompt->messages.isEmpty(), qPrintable(m_prompt->messages.join('\n')));

    for (int role : {int(CSevrinApp::MccWorkbook), int(CSevrinApp::PanelBoardWorkbook)}) {
        const QString path = theApp.CompanionPath(role);
        QVERIFY(QFile::remove(path));
        QVERIFY(PlaceStand(path, Stand::Damaged));
    }
    m_screens.mcc->LoadMccLoads(0);
    QCOMPARE(m_prompt->messages, QStringList{kUnreadable + theApp.CompanionPath(CSevrinApp::MccWorkbook)});
    QCOMPARE(m_screens.mcc->LoadList()->rows()->rowCount(), 0);
    m_prompt->messages.clear();
    m_screens.board->LoadCircuits(0);
    QCOMPARE(m_prompt->messages, QStringList{kUnreadable + theApp.CompanionPath(CSevrinApp::PanelBoardWorkbook)});
    QCOMPARE(m_screens.board->CircuitList()->rows()->rowCount(), 0);
    for (int role : {int(CSevrinApp::MccWorkbook), int(CSevrinApp::PanelBoardWorkbook)})
        QCOMPARE(StandChange(theApp.CompanionPath(role), Stand::Damaged), QString());
}

QTEST_MAIN(TestUnreadableLists)
#include "tst_unreadablelists.moc"
