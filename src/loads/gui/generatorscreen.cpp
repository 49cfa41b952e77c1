/*
 * Builds the generator-capacity screen: two pages in a tab widget whose tab bar is hidden,
 * switched only by the screen's own input/result and previous/next buttons, plus save, output and
 * calculate buttons. Data moves between the page controls and theApp.GeneratorSizingBlock.
 * StoreGeneratorInputs copies the factor controls into the block. CalcGeneratorCapacity reads the
 * load rows from the project and writes result texts into both pages. ShowGeneratorInputs refills
 * the list and puts the block's values back into the controls. Each of these three hands a private
 * *OnGuiThread body to CallOnThreadOf, and saving writes only the generator-sizing section.
 */
#include "generatorscreen.h"

#include "app/core/sevrin.h"
#include "loads/core/generatorsizing.h"
#include "loads/gui/generatorloadpage.h"
#include "loads/gui/generatorresultpage.h"
#include "platform/blockingcall.h"
#include "platform/prompt.h"
#include "report/gui/outputdlg.h"
#include "platform/savefailure.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Control ids for the Control, Combo and Edit lookups below.
constexpr int kInputButton = 1651, kResultButton = 1652;
constexpr int kPrevious = 1107, kNext = 1106, kCalculate = 1111;
constexpr int kOutageA = 1554, kFireA = 1555;
// Index i here is index i of GeneratorConditionText, and CalcOnGuiThread reads 1531/1532 as the
// outage pair and 1533/1537 as the fire pair, so this order must stay in step with both.
constexpr int kFactorEdits[4] = {1531, 1532, 1533, 1537};  // c, k outage; c, k fire

}  // namespace

CGeneratorScreen::CGeneratorScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    AddNavigationButtons(0, 0, 0);
    connect(AddButton(kInputButton, tr("입력"), 70, 7, 50, 14), &QPushButton::clicked, this,
            [this] { ShowGeneratorPage(0); });
    connect(AddButton(kResultButton, tr("결과"), 122, 7, 50, 14), &QPushButton::clicked, this,
            [this] { ShowGeneratorPage(1); });
    connect(AddButton(1057, tr("저장하기"), 12, 40, 50, 14), &QPushButton::clicked, this,
            &CGeneratorScreen::OnSave);
    connect(AddButton(1058, tr("출력하기"), 12, 58, 50, 14), &QPushButton::clicked, this,
            &CGeneratorScreen::OnOutput);
    // The pages sit in the tab area; the screen switches them with its own buttons.
    m_pages = new QTabWidget(this);
    Place(m_pages, 1548, 68, 25, 868, 482);
    m_pages->tabBar()->hide();
    m_loadPage = new CGeneratorLoadPage;
    m_resultPage = new CGeneratorResultPage;
    m_pages->addTab(m_loadPage, QString());
    m_pages->addTab(m_resultPage, QString());
    // Store comes first so the block holds the factors the calculation checks. Show runs last so
    // the list and controls are refilled from the block. Refusal texts gathered by the calculation
    // are shown only after all three steps.
    connect(AddButton(kCalculate, tr("계산"), 70, 512, 50, 14), &QPushButton::clicked, this, [this] {
        StoreGeneratorInputs();
        CalcGeneratorCapacity();
        ShowGeneratorInputs();
        if (!m_refusals.isEmpty())
            Prompt::Message(RefusalsShown(m_refusals));
    });
    // With two pages, Previous only steps back from page 1 and Next only steps forward from page
    // 0.
    connect(AddButton(kPrevious, tr("이전"), 830, 512, 50, 14), &QPushButton::clicked, this, [this] {
        if (m_current > 0)
            ShowGeneratorPage(m_current - 1);
    });
    connect(AddButton(kNext, tr("다음"), 885, 512, 50, 14), &QPushButton::clicked, this, [this] {
        if (m_current == 0)
            ShowGeneratorPage(m_current + 1);
    });
}

// Clears the app's registration only while it still points to this screen, so another screen
// registered under kScreen is left in place.
CGeneratorScreen::~CGeneratorScreen()
{
    if (theApp.ScreenView(kScreen) == this)
        theApp.SetScreen(kScreen, nullptr);
}

void CGeneratorScreen::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetFilterEnterEscape(true);
    m_current = 0;
    m_pages->setCurrentIndex(0);
    EnableGeneratorPageButtons(0);
    theApp.SetScreen(kScreen, this);
}

// For n = 0, Previous and Input are disabled and Next and Result are enabled; for n = 1 it is the
// reverse.
void CGeneratorScreen::EnableGeneratorPageButtons(int n)
{
    Control<QPushButton>(kPrevious)->setEnabled(n != 0);
    Control<QPushButton>(kNext)->setEnabled(n != 1);
    Control<QPushButton>(kInputButton)->setEnabled(n > 0);
    Control<QPushButton>(kResultButton)->setEnabled(n <= 0);
}

void CGeneratorScreen::ShowGeneratorPage(int n)
{
    // Clamps any request to one of the two pages: -3 gives 0, 5 gives 1.
    m_current = n <= 0 ? 0 : 1;
    EnableGeneratorPageButtons(m_current);
    m_pages->setCurrentIndex(m_current);
}

void CGeneratorScreen::StoreGeneratorInputs()
{
    CallOnThreadOf(this, [this] { StoreOnGuiThread(); });
}

void CGeneratorScreen::StoreOnGuiThread()
{
    auto& b = theApp.GeneratorSizingBlock;
    // currentIndex is -1 when nothing is selected, and that value is stored as it is.
    b.GeneratorConditionIndex[0] = m_resultPage->Combo(kOutageA)->currentIndex();
    b.GeneratorConditionIndex[1] = m_resultPage->Combo(kFireA)->currentIndex();
    for (int i = 0; i < 4; ++i)
        b.GeneratorConditionText[std::size_t(i)] = m_resultPage->Edit(kFactorEdits[i])->text();
}

ProjectFileSections CGeneratorScreen::WouldWriteSections()
{
    // The section is built from the block after the current controls are stored into it, so the
    // question about unsaved edits sees what the controls hold now.
    const KeepBlock keep(theApp.GeneratorSizingBlock);
    StoreGeneratorInputs();
    return {GeneratorSizingSectionOf(theApp)};
}

QString CGeneratorScreen::UnsavedEditsName() const
{
    return tr("발전기용량");
}

void CGeneratorScreen::ShowGeneratorInputs()
{
    CallOnThreadOf(this, [this] { ShowOnGuiThread(); });
}

void CGeneratorScreen::ShowOnGuiThread()
{
    // The load list is refilled before the factors are restored.
    m_loadPage->FillGeneratorLoadList();
    const auto& b = theApp.GeneratorSizingBlock;
    for (int i = 0; i < 2; ++i) {
        QComboBox* combo = m_resultPage->Combo(i == 0 ? kOutageA : kFireA);
        // Blocks the combo's signals so restoring the index does not run any change handlers.
        const QSignalBlocker block(combo);
        const int index = b.GeneratorConditionIndex[std::size_t(i)];
        // A stored index outside the combo's items clears the selection: index 5 with 3 items
        // gives -1.
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
    for (int i = 0; i < 4; ++i)
        m_resultPage->Edit(kFactorEdits[i])->setText(b.GeneratorConditionText[std::size_t(i)]);
}

void CGeneratorScreen::CalcGeneratorCapacity()
{
    CallOnThreadOf(this, [this] { CalcOnGuiThread(); });
}

void CGeneratorScreen::CalcOnGuiThread()
{
    CGeneratorResultPage* r = m_resultPage;
    const GeneratorFactors outage{r->Combo(kOutageA)->currentText(), r->Edit(1531)->text(),
                                  r->Edit(1532)->text()};
    const GeneratorFactors fire{r->Combo(kFireA)->currentText(), r->Edit(1533)->text(),
                                r->Edit(1537)->text()};
    std::vector<GeneratorLoadRowT> rows;
    // Rows are read only when a project path is set and the block counts at least one load.
    // Otherwise the calculation still runs on an empty row list, and no refusals are gathered.
    if (!theApp.ProjectPathTable.CurrentProjectPath.isEmpty() &&
        theApp.GeneratorSizingBlock.GeneratorLoadCount > 0)
        rows = ReadGeneratorLoadRows(theApp);
    const GeneratorCapacity c = CalcGeneratorOutput(rows, outage, fire, GeneratorRatingLookup(theApp),
                                                    GeneratorApparentLookup(theApp));
    // The factors as the page shows them: StoreGeneratorInputs has put them into the block.
    m_refusals.clear();
    // Refusals are collected only when rows were read; an empty calculation leaves m_refusals
    // empty.
    if (!rows.empty()) {
        m_refusals = RefusedInputMessages(RefusedGeneratorInputs(
            theApp.CompanionPath(CSevrinApp::GeneratorWorkbook), GeneratorLoadSheetName(theApp), rows));
        m_refusals += RefusedGeneratorFactors(theApp);
    }
    CGeneratorLoadPage* in = m_loadPage;
    // The six totals go to the load page, and the same texts are repeated on the result page.
    in->Edit(1511)->setText(c.outage.kwSum);
    in->Edit(1512)->setText(c.outage.kvaSum);
    in->Edit(1513)->setText(c.fire.kwSum);
    in->Edit(1033)->setText(c.fire.kvaSum);
    in->Edit(1514)->setText(c.outage.maxKw);
    in->Edit(1515)->setText(c.fire.maxKw);
    r->Edit(1523)->setText(c.outage.kvaSum);
    r->Edit(1529)->setText(c.outage.kwSum);
    r->Edit(1530)->setText(c.outage.maxKw);
    r->Edit(1534)->setText(c.fire.kvaSum);
    r->Edit(1535)->setText(c.fire.kwSum);
    r->Edit(1536)->setText(c.fire.maxKw);
    // The three summary texts fill edits 1526 to 1528.
    for (int i = 0; i < 3; ++i)
        r->Edit(1526 + i)->setText(c.summary[std::size_t(i)]);
    r->Edit(1524)->setText(c.gpLine[0]);
    r->Edit(1525)->setText(c.gpLine[1]);
    const int hidden[6] = {1539, 1541, 1542, 1543, 1544, 1545};
    for (int i = 0; i < 6; ++i)
        r->Edit(hidden[i])->setText(c.hidden[std::size_t(i)]);
}

void CGeneratorScreen::OnSave()
{
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    // Without a loaded project the inputs are taken and there is no file to keep them in.
    if (SaveEdits() && !path.isEmpty() && theApp.ProjectLoaded)
        Prompt::Message(tr("설계조건을 저장 하였습니다."), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

bool CGeneratorScreen::SaveEdits()
{
    StoreGeneratorInputs();
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    // An empty path or an unloaded project counts as success without writing anything. Only a
    // failed section write shows the message and returns false.
    if (path.isEmpty() || !theApp.ProjectLoaded || theApp.SaveGeneratorSizingSection(path))
        return true;
    Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
    return false;
}

// Only copies the controls into the block; no file is written here.
void CGeneratorScreen::StoreSectionEdits()
{
    StoreGeneratorInputs();
}

void CGeneratorScreen::OnOutput()
{
    COutputDlg::RunForScreenReport(COutputDlg::GeneratorCapacity, nullptr);
}
