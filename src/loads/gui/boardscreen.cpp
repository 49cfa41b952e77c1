/*
 * Hosts the panel-board screen's five pages (four design-condition pages and the calculation
 * sheet) stacked in one frame, and moves their control values to and from
 * theApp.CabinetSizingBlock. m_pageIndex chooses the page: the navigation handlers set it and then
 * call ShowPanelBoardPage, which reads it. StorePanelBoardDesignConditions copies controls into
 * the block, ApplyPanelBoardDesignConditions derives the reference tables from the block, and
 * RefreshPanelBoardPages copies the block back into the controls and reloads the board list and
 * circuits. These run through CallOnThreadOf so the report worker can call them. Saving and
 * calculating both check the typed texts first, then store, then apply.
 */
#include "boardscreen.h"

#include "loads/core/conditiontable.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/sevrinapp.h"
#include "loads/core/designconditions.h"
#include "loads/gui/boardsheetpage.h"
#include "loads/gui/boardinstallationpage.h"
#include "loads/gui/boardconductorpage.h"
#include "loads/gui/boardmotorstartpage.h"
#include "loads/gui/boardbreakerpage.h"
#include "platform/blockingcall.h"
#include "platform/prompt.h"
#include "report/gui/outputdlg.h"
#include "platform/savefailure.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Index of the calculation sheet in Page() and also the last page index, so 0..kSheetPage covers
// all five pages and the previous/next buttons stop at 0 and at this value.
constexpr int kSheetPage = 4;


}  // namespace

CBoardScreen::CBoardScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    // Both "선택화면" buttons, top and bottom, are wired to the same handler; every button is created
    // with id 0 and connected by hand below.
    QPushButton* top = AddButton(0, tr("선택화면"), 12, 7, 50, 14);
    QPushButton* bottom = AddButton(0, tr("선택화면"), 12, 498, 50, 14);
    QPushButton* home = AddButton(0, tr("초기화면"), 12, 516, 50, 14);
    QPushButton* save = AddButton(0, tr("저장하기"), 12, 462, 50, 14);
    QPushButton* output = AddButton(0, tr("출력하기"), 12, 480, 50, 14);
    m_designButton = AddButton(0, tr("설계조건"), 68, 7, 50, 14);
    m_sheetButton = AddButton(0, tr("계산서"), 122, 7, 50, 14);
    m_prevButton = AddButton(0, tr("이전"), 832, 516, 50, 14);
    m_nextButton = AddButton(0, tr("다음"), 886, 516, 50, 14);
    QPushButton* calc = AddButton(0, tr("계산"), 760, 516, 50, 14);
    connect(top, &QPushButton::clicked, this, &CBoardScreen::OnPanelBoardSelectScreen);
    connect(bottom, &QPushButton::clicked, this, &CBoardScreen::OnPanelBoardSelectScreen);
    connect(home, &QPushButton::clicked, this, &CBoardScreen::OnPanelBoardStartScreen);
    connect(save, &QPushButton::clicked, this, &CBoardScreen::OnSavePanelBoards);
    connect(output, &QPushButton::clicked, this, &CBoardScreen::OnOutputPanelBoards);
    connect(m_designButton, &QPushButton::clicked, this, &CBoardScreen::OnShowPanelBoardDesignPage);
    connect(m_sheetButton, &QPushButton::clicked, this, &CBoardScreen::OnShowPanelBoardSheetPage);
    connect(m_prevButton, &QPushButton::clicked, this, &CBoardScreen::OnPrevPanelBoardPage);
    connect(m_nextButton, &QPushButton::clicked, this, &CBoardScreen::OnNextPanelBoardPage);
    connect(calc, &QPushButton::clicked, this, &CBoardScreen::OnCalcPanelBoard);

    // The frame of the pages (1423): no tabs, the pages fill it and the buttons switch them.
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    Place(m_frame, 1423, 68, 25, 868, 482);
    auto* grid = new QGridLayout(m_frame);
    grid->setContentsMargins(0, 0, 0, 0);
    m_installPage = new CBoardInstallationPage(m_frame);
    m_conductorPage = new CBoardConductorPage(m_frame);
    m_motorPage = new CBoardMotorStartPage(m_frame);
    m_breakerPage = new CBoardBreakerPage(m_frame);
    m_boardPage = new CBoardSheetPage(m_frame);
    // Every page sits in the same grid cell (0,0) and starts hidden; showing one page is hiding
    // m_currentPage and showing another, with no tab widget in between.
    for (int i = 0; i <= kSheetPage; ++i) {
        grid->addWidget(Page(i), 0, 0);
        Page(i)->hide();
    }
}

CBoardScreen::~CBoardScreen()
{
    // The registry is cleared only while it still names this screen, so destroying a screen that
    // has already been replaced leaves its successor registered.
    if (theApp.ScreenView(kScreen) == this)
        theApp.SetScreen(kScreen, nullptr);
}

QWidget* CBoardScreen::Page(int index) const
{
    // Any index outside 0..4 gives nullptr, which ShowPanelBoardPage shows as no page and
    // DesignControlText answers with an empty text.
    switch (index) {
    case 0: return m_installPage;
    case 1: return m_conductorPage;
    case 2: return m_motorPage;
    case 3: return m_breakerPage;
    case 4: return m_boardPage;
    default: return nullptr;
    }
}

void CBoardScreen::OnInitialUpdate()
{
    // Only the installation and sheet pages get OnInitDialog here. The screen starts on page 0 and
    // registers itself with the app only after that page is shown and its buttons are set.
    CFormView::OnInitialUpdate();
    SetFilterEnterEscape(true);
    m_installPage->OnInitDialog();
    m_boardPage->OnInitDialog();
    m_pageIndex = 0;
    m_installPage->show();
    m_currentPage = m_installPage;
    EnablePanelBoardPageButtons(0);
    theApp.SetScreen(kScreen, this);
}

void CBoardScreen::ShowPanelBoardPage(int page)
{
    // `page` only sets the buttons; the page shown comes from m_pageIndex. RestoreShown and the
    // handlers set m_pageIndex to the same value just before calling, so the two agree.
    CallOnThreadOf(this, [this, page] {
        EnablePanelBoardPageButtons(page);
        if (m_currentPage) {
            m_currentPage->hide();
            m_currentPage = nullptr;
        }
        // The page index chooses the page; callers set it first.
        m_currentPage = Page(m_pageIndex);
        if (m_currentPage)
            m_currentPage->show();
    });
}

void CBoardScreen::EnablePanelBoardPageButtons(int page)
{
    // Example for page 4: previous on, next off, design on, sheet off. For page 0: previous off,
    // next on, design off, sheet on.
    m_prevButton->setEnabled(page != 0);
    m_nextButton->setEnabled(page != kSheetPage);
    m_designButton->setEnabled(page >= kSheetPage);
    m_sheetButton->setEnabled(page < kSheetPage);
}

void CBoardScreen::StorePanelBoardDesignConditions()
{
    CallOnThreadOf(this, [this] {
        // A reference, so every assignment below writes straight into theApp's block. Combo
        // indices are stored, not texts, so a combo with no selection stores -1.
        CSevrinApp::CabinetSizingBlockT& b = theApp.CabinetSizingBlock;
        // The field shows the chosen board's demand factor too: choosing a board is no edit of
        // the project's, a figure typed there is.
        if (m_boardPage->DemandFactorTyped())
            b.DemandFactorPct() = m_boardPage->DemandFactorEdit()->text();
        for (int i = 0; i < 5; ++i)
            b.InstallConditionIndex[std::size_t(i)] = m_installPage->ConditionCombo(i)->currentIndex();
        b.SingleCoreThresholdIndex() = m_conductorPage->ThresholdCombo()->currentIndex();
        // The copy is kept equal to the index; RefreshPanelBoardPages selects both threshold
        // combos from the one stored index.
        b.SingleCoreThresholdCopy() = b.SingleCoreThresholdIndex();
        b.ConductorTripTimeIndex() = m_conductorPage->TripTimeCombo()->currentIndex();
        for (int i = 0; i < 5; ++i)
            b.ConductorCriteriaText[std::size_t(i)] =
                m_conductorPage->Edit(CBoardConductorPage::FirstEditId + i)->text();
        b.FaultCurrentRatingPct() = m_conductorPage->Edit(CBoardConductorPage::FaultRatingEditId)->text();
        b.ConductorMarginFactor() = m_conductorPage->Edit(CBoardConductorPage::MarginEditId)->text();
        b.MotorStartPowerFactorIndex() = m_motorPage->PowerFactorCombo()->currentIndex();
        b.MotorFeederStartDropPct() = m_motorPage->Edit(CBoardMotorStartPage::FeederDropEditId)->text();
        b.MotorStartDropPct() = m_motorPage->Edit(CBoardMotorStartPage::MotorDropEditId)->text();
        b.MotorStartMarginFactor() = m_motorPage->Edit(CBoardMotorStartPage::MarginEditId)->text();
        // The maker is stored twice: as the list index here and, further down, as the shown name.
        b.BreakerMakerIndex() = m_breakerPage->MakerCombo()->currentIndex();
        b.InrushMultipleIndex() = m_breakerPage->InrushCombo()->currentIndex();
        b.BreakerTripTimeIndex() = m_breakerPage->TripTimeCombo()->currentIndex();
        b.InrushMarginFactor() = m_breakerPage->MarginEdit()->text();
        // A maker none of the list's (a hand edit) keeps its stored name.
        if (m_breakerPage->MakerCombo()->currentIndex() >= 0)
            b.BreakerMakerName() = m_breakerPage->MakerCombo()->currentText();
    });
}

ProjectFileSections CBoardScreen::WouldWriteSections()
{
    // The section is built from the controls as they stand now: they are stored into the block
    // while `keep`, built from the block beforehand, is still alive, and the section is taken from
    // the block as filled.
    const KeepBlock keep(theApp.CabinetSizingBlock);
    StorePanelBoardDesignConditions();
    return {CabinetSizingSectionOf(theApp)};
}

QString CBoardScreen::UnsavedEditsName() const
{
    return tr("부하 설계조건");
}

void CBoardScreen::ApplyPanelBoardDesignConditions()
{
    // theApp and the reference tables only; no control is touched, but the GUI thread may be
    // reading the same tables, so the report worker's call runs there too.
    CallOnThreadOf(this, [] { ::ApplyPanelBoardDesignConditions(theApp); });
}

void CBoardScreen::RefreshPanelBoardPages(int boardIndex)
{
    // The order matters: conditions first, then the breaker workbook is loaded and the maker combo
    // is refilled from it, then the stored indices are selected, since clearing the combo drops
    // its selection.
    CallOnThreadOf(this, [this, boardIndex] {
        CSevrinApp::CabinetSizingBlockT& b = theApp.CabinetSizingBlock;
        m_boardPage->ShowDemandFactor(b.DemandFactorPct());

        for (int i = 0; i < 5; ++i)
            SelectStoredIndex(m_installPage->ConditionCombo(i), b.InstallConditionIndex[std::size_t(i)]);
        for (int i = 0; i < 9; ++i)
            m_installPage->FactorEdit(i)->setText(b.CorrectionFactors()[std::size_t(i)]);

        SelectStoredIndex(m_conductorPage->ThresholdCombo(), b.SingleCoreThresholdIndex());
        SelectStoredIndex(m_conductorPage->ThresholdCopyCombo(), b.SingleCoreThresholdIndex());
        SelectStoredIndex(m_conductorPage->TripTimeCombo(), b.ConductorTripTimeIndex());
        for (int i = 0; i < 5; ++i)
            m_conductorPage->Edit(CBoardConductorPage::FirstEditId + i)
                ->setText(b.ConductorCriteriaText[std::size_t(i)]);
        m_conductorPage->Edit(CBoardConductorPage::FaultRatingEditId)->setText(b.FaultCurrentRatingPct());
        m_conductorPage->Edit(CBoardConductorPage::MarginEditId)->setText(b.ConductorMarginFactor());
        m_conductorPage->Edit(CBoardConductorPage::FirstTotalEditId)->setText(b.TotalDropPct()[0]);
        m_conductorPage->Edit(CBoardConductorPage::FirstTotalEditId + 1)->setText(b.TotalDropPct()[1]);

        SelectStoredIndex(m_motorPage->PowerFactorCombo(), b.MotorStartPowerFactorIndex());
        m_motorPage->Edit(CBoardMotorStartPage::FeederDropEditId)->setText(b.MotorFeederStartDropPct());
        m_motorPage->Edit(CBoardMotorStartPage::MotorDropEditId)->setText(b.MotorStartDropPct());
        m_motorPage->Edit(CBoardMotorStartPage::MarginEditId)->setText(b.MotorStartMarginFactor());

        // The maker names below are read from BreakerLibBlock, so the workbook is loaded before
        // the combo is filled.
        theApp.LoadBreakerWorkbook(true, 0);
        QComboBox* maker = m_breakerPage->MakerCombo();
        {
            // Signals are blocked while the combo is cleared and refilled, so the intermediate
            // index changes reach no slot; the blocker ends before the stored index is selected.
            const QSignalBlocker block(maker);
            maker->clear();
            const LibNameList& makers = theApp.BreakerLibBlock.BreakerMakerList;
            // Bounded by both the count and the array's capacity, so a count larger than the array
            // never reads past its end.
            for (int i = 0; i < makers.Count && i < LibNameList::Capacity; ++i)
                maker->addItem(makers.Names[std::size_t(i)]);
        }
        SelectStoredIndex(maker, b.BreakerMakerIndex());
        SelectStoredIndex(m_breakerPage->InrushCombo(), b.InrushMultipleIndex());
        SelectStoredIndex(m_breakerPage->TripTimeCombo(), b.BreakerTripTimeIndex());
        m_breakerPage->MarginEdit()->setText(b.InrushMarginFactor());

        m_boardPage->LoadPanelBoards();
        // Circuits are loaded only when there is at least one board; boardIndex itself is passed
        // on unchecked.
        if (b.PanelBoardCount() > 0)
            m_boardPage->LoadCircuits(boardIndex);
    });
}

QString CBoardScreen::DesignControlText(int page, int id)
{
    return CallOnThreadOf(this, [this, page, id] {
        // Only design pages 0..3 are searched; the sheet page and any other index give an empty
        // text.
        const QWidget* p = page >= 0 && page < kSheetPage ? Page(page) : nullptr;
        if (!p)
            return QString();
        // The control is found by its object name equal to the decimal id; a combo of that name
        // wins over a line edit of the same name.
        if (auto* combo = p->findChild<QComboBox*>(QString::number(id)))
            return combo->currentText();
        if (auto* edit = p->findChild<QLineEdit*>(QString::number(id)))
            return edit->text();
        return QString();
    });
}

CBoardScreen::ShownState CBoardScreen::SaveShown() const
{
    ShownState state;
    state.page = m_pageIndex;
    state.demandFactorPct = theApp.CabinetSizingBlock.DemandFactorPct();
    state.sheet = m_boardPage->SaveShown();
    return state;
}

void CBoardScreen::RestoreShown(const ShownState& state)
{
    // The block's demand factor and the sheet's controls are written back first, and the page is
    // shown last.
    theApp.CabinetSizingBlock.DemandFactorPct() = state.demandFactorPct;
    m_boardPage->RestoreShown(state.sheet);
    m_pageIndex = state.page;
    ShowPanelBoardPage(state.page);
}

void CBoardScreen::OnPanelBoardSelectScreen()
{
    SwitchView(Screen::Project);
}

void CBoardScreen::OnPanelBoardStartScreen()
{
    SwitchView(Screen::Start);
}

void CBoardScreen::OnSavePanelBoards()
{
    // The message appears only on success; each refusal or failure has already been said inside
    // SaveEdits.
    if (SaveEdits())
        Prompt::Message(tr("분전반 내용을 저장 하였습니다."), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

bool CBoardScreen::CheckSaveInputs()
{
    // What the engines would refuse is refused here, by the same rule, in page order.
    using Id = ConditionId;
    const auto conductor = [this](int id) { return m_conductorPage->Edit(id)->text(); };
    const auto motor = [this](int id) { return m_motorPage->Edit(id)->text(); };
    // The array order, not the edit ids, decides which refusal is said: the two drop fields come
    // before power factor and efficiency. Only the first refused text is shown, so if both the
    // feeder drop and the margin are refused, only the feeder drop is said.
    const std::pair<ConditionId, QString> typed[] = {
        {Id::FeederDropPct, conductor(CBoardConductorPage::FirstEditId + 2)},
        {Id::BranchDropPct, conductor(CBoardConductorPage::FirstEditId + 3)},
        {Id::MotorBranchDropPct, conductor(CBoardConductorPage::FirstEditId + 4)},
        {Id::FaultCurrentRatingPct, conductor(CBoardConductorPage::FaultRatingEditId)},
        {Id::ConductorMarginFactor, conductor(CBoardConductorPage::MarginEditId)},
        {Id::LoadPowerFactor, conductor(CBoardConductorPage::FirstEditId)},
        {Id::LoadEfficiency, conductor(CBoardConductorPage::FirstEditId + 1)},
        {Id::MotorFeederStartDropPct, motor(CBoardMotorStartPage::FeederDropEditId)},
        {Id::MotorStartDropPct, motor(CBoardMotorStartPage::MotorDropEditId)},
        {Id::MotorStartMarginFactor, motor(CBoardMotorStartPage::MarginEditId)},
        {Id::InrushMarginFactor, m_breakerPage->MarginEdit()->text()},
    };
    for (const auto& [id, text] : typed) {
        const QString message = ConditionTextRefusal(id, text);
        if (!message.isEmpty()) {
            Prompt::Message(message);
            return false;
        }
    }
    return true;
}

bool CBoardScreen::SaveEdits()
{
    if (!CheckSaveInputs())
        return false;
    // The controls are stored into the block before the file is saved; when the save fails the
    // block keeps the stored values, but the derived tables are not applied again.
    StorePanelBoardDesignConditions();
    const QString path = theApp.ProjectPathTable.CurrentProjectPath;
    if (theApp.SaveCabinetSizingSection(path)) {
        // The derived tables and factors follow what the file now holds.
        ApplyPanelBoardDesignConditions();
        return true;
    }
    Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
    return false;
}

void CBoardScreen::StoreSectionEdits()
{
    StorePanelBoardDesignConditions();
}

void CBoardScreen::OnOutputPanelBoards()
{
    COutputDlg::RunForScreenReport(COutputDlg::PanelBoard, nullptr);
}

void CBoardScreen::OnShowPanelBoardDesignPage()
{
    // m_pageIndex is set before the call because ShowPanelBoardPage reads the page from it, not
    // from its argument.
    m_pageIndex = 0;
    ShowPanelBoardPage(0);
}

void CBoardScreen::OnShowPanelBoardSheetPage()
{
    m_pageIndex = kSheetPage;
    ShowPanelBoardPage(kSheetPage);
}

void CBoardScreen::OnNextPanelBoardPage()
{
    // Clamped at the sheet page; the next button is also disabled there, but the handler can still
    // be reached through other calls.
    if (m_pageIndex >= kSheetPage)
        return;
    ++m_pageIndex;
    ShowPanelBoardPage(m_pageIndex);
}

void CBoardScreen::OnPrevPanelBoardPage()
{
    if (m_pageIndex <= 0)
        return;
    --m_pageIndex;
    ShowPanelBoardPage(m_pageIndex);
}

void CBoardScreen::OnCalcPanelBoard()
{
    // On the sheet page the demand factor is checked first, so a refused demand factor stops the
    // calculation before the design pages are checked.
    if (m_pageIndex == kSheetPage && m_boardPage->RefuseDemandFactor())
        return;
    // The calculation takes the design pages' texts: what 저장하기 refuses it refuses too,
    // before anything of the pages reaches the project's conditions.
    if (!CheckSaveInputs())
        return;
    // Store and apply run on every page, so "계산" on a design page updates the project's conditions
    // and derived tables without computing any board.
    StorePanelBoardDesignConditions();
    ApplyPanelBoardDesignConditions();
    // The board index is read once, so the same board is computed and then reloaded by
    // RefreshPanelBoardPages.
    const int board = m_boardPage->BoardIndex();
    if (m_pageIndex == kSheetPage) {
        m_boardPage->CalcPanelBoard(board);
        // The board's breaker comes from the cable schedule.
        const QString unreadable =
            companion::UnreadableMessage(theApp.CompanionPath(CSevrinApp::CableWorkbook));
        if (!unreadable.isEmpty())
            Prompt::Message(unreadable);
    }
    // The calculation has said a refused circuit; the refill that shows its results says it
    // no more.
    const bool quiet = m_boardPage->RefusalsQuiet();
    // On the sheet page the refill is quiet; on a design page the flag keeps its current value, so
    // the refill may say refusals itself. The old value is put back after the refill in either
    // case.
    if (m_pageIndex == kSheetPage)
        m_boardPage->SetRefusalsQuiet(true);
    RefreshPanelBoardPages(board);
    m_boardPage->SetRefusalsQuiet(quiet);
}
