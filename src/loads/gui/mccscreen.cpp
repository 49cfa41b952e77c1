/*
 * Hosts the two motor-control-centre pages in one frame and moves the design conditions between
 * the conditions page's controls and theApp.MotorControlCenterBlock. Page switching goes through
 * m_pageIndex: the button handlers set it, then ShowMccPage hides the current page and shows the
 * one the index names. Saving and calculating share one order: CheckSaveInputs, then
 * StoreMccDesignConditions, then the project-file save or the motor-table recomputation. The
 * methods that wrap their work in CallOnThreadOf run it on the widget's thread and return when
 * done, so report code can drive the screen and read its controls.
 */
#include "mccscreen.h"

#include "loads/core/conditiontable.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "app/gui/sevrinapp.h"
#include "loads/core/designconditions.h"
#include "loads/core/mccpanel.h"
#include "loads/gui/mccconditionspage.h"
#include "loads/gui/mccsheetpage.h"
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

CMccScreen::CMccScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    // The two "선택화면" buttons, one at the top and one at the bottom, both connect to
    // OnMccSelectScreen.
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
    connect(top, &QPushButton::clicked, this, &CMccScreen::OnMccSelectScreen);
    connect(bottom, &QPushButton::clicked, this, &CMccScreen::OnMccSelectScreen);
    connect(home, &QPushButton::clicked, this, &CMccScreen::OnMccStartScreen);
    connect(save, &QPushButton::clicked, this, &CMccScreen::OnSaveMcc);
    connect(output, &QPushButton::clicked, this, &CMccScreen::OnOutputMcc);
    connect(m_designButton, &QPushButton::clicked, this, &CMccScreen::OnShowMccDesignPage);
    connect(m_sheetButton, &QPushButton::clicked, this, &CMccScreen::OnShowMccSheetPage);
    connect(m_prevButton, &QPushButton::clicked, this, &CMccScreen::OnPrevMccPage);
    connect(m_nextButton, &QPushButton::clicked, this, &CMccScreen::OnNextMccPage);
    connect(calc, &QPushButton::clicked, this, &CMccScreen::OnCalcMcc);

    // The frame of the pages: no tabs, the pages fill it and the buttons switch them.
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    Place(m_frame, 0, 68, 25, 868, 482);
    auto* grid = new QGridLayout(m_frame);
    grid->setContentsMargins(0, 0, 0, 0);
    m_designPage = new CMccConditionsPage(m_frame);
    m_loadPage = new CMccSheetPage(m_frame);
    // Both pages sit in cell (0,0) of the frame's grid, so they overlap and only visibility tells
    // them apart; each starts hidden and OnInitialUpdate shows the design page.
    for (QWidget* page : {static_cast<QWidget*>(m_designPage), static_cast<QWidget*>(m_loadPage)}) {
        grid->addWidget(page, 0, 0);
        page->hide();
    }
}

CMccScreen::~CMccScreen()
{
    // The app's registration is cleared only while it still points at this screen, so a screen
    // registered later under kScreen keeps its entry.
    if (theApp.ScreenView(kScreen) == this)
        theApp.SetScreen(kScreen, nullptr);
}

void CMccScreen::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetFilterEnterEscape(true);
    // Page 0 is set before the screen registers with the app: the design page shows, previous and
    // "설계조건" are disabled, and next and "계산서" are enabled.
    m_pageIndex = 0;
    m_designPage->show();
    m_currentPage = m_designPage;
    EnableMccPageButtons(0);
    theApp.SetScreen(kScreen, this);
}

void CMccScreen::ShowMccPage(int page)
{
    // The button states follow the page argument, while the page shown follows m_pageIndex.
    CallOnThreadOf(this, [this, page] {
        EnableMccPageButtons(page);
        if (m_currentPage) {
            m_currentPage->hide();
            m_currentPage = nullptr;
        }
        // The page index chooses the page; callers set it first.
        if (m_pageIndex == 0)
            m_currentPage = m_designPage;
        else if (m_pageIndex == 1)
            m_currentPage = m_loadPage;
        if (m_currentPage)
            m_currentPage->show();
    });
}

void CMccScreen::EnableMccPageButtons(int page)
{
    // Page 1 enables previous and "설계조건" and disables next and "계산서"; page 0 gives the reverse.
    m_prevButton->setEnabled(page != 0);
    m_nextButton->setEnabled(page != 1);
    m_designButton->setEnabled(page >= 1);
    m_sheetButton->setEnabled(page < 1);
}

void CMccScreen::StoreMccDesignConditions()
{
    CallOnThreadOf(this, [this] {
        CSevrinApp::MotorControlCenterBlockT& b = theApp.MotorControlCenterBlock;
        // The ten condition combos map one to one onto MccConditionIndex[0..9]; a combo with no
        // selection stores currentIndex -1.
        for (int i = 0; i < 10; ++i)
            b.MccConditionIndex[std::size_t(i)] = m_designPage->ConditionCombo(i)->currentIndex();
        b.MccReactorTap() = m_designPage->TapEdit()->text();
        b.MccCtFactor() = m_designPage->CtFactorEdit()->text();
    });
}

ProjectFileSections CMccScreen::WouldWriteSections()
{
    // keep wraps the block for the store below, so the section built on the next line holds the
    // controls' current values.
    const KeepBlock keep(theApp.MotorControlCenterBlock);
    StoreMccDesignConditions();
    return {MotorControlCenterSectionOf(theApp)};
}

QString CMccScreen::UnsavedEditsName() const
{
    return tr("동력 설계조건");
}

void CMccScreen::SetReactorCoefficient()
{
    CSevrinApp::MotorControlCenterBlockT& b = theApp.MotorControlCenterBlock;
    // The coefficient takes the tap text as the block holds it, so StoreMccDesignConditions must
    // run first for it to follow the edit box.
    CallOnThreadOf(this, [&b] { b.MccReactorCoefficient() = b.MccReactorTap(); });
}

void CMccScreen::PutDesignConditions()
{
    CSevrinApp::MotorControlCenterBlockT& b = theApp.MotorControlCenterBlock;
    // This is the inverse of StoreMccDesignConditions, plus the coefficient, which only
    // SetReactorCoefficient sets from the tap.
    for (int i = 0; i < 10; ++i)
        SelectStoredIndex(m_designPage->ConditionCombo(i), b.MccConditionIndex[std::size_t(i)]);
    m_designPage->TapEdit()->setText(b.MccReactorTap());
    m_designPage->CtFactorEdit()->setText(b.MccCtFactor());
    m_designPage->CoefficientEdit()->setText(b.MccReactorCoefficient());
}

void CMccScreen::ApplyMccDesignConditions(int panelPosition, bool refresh)
{
    CallOnThreadOf(this, [this, panelPosition, refresh] {
        if (refresh) {
            PutDesignConditions();
            m_designPage->LoadUserMotorList();
            m_loadPage->LoadMccPanels();
            // Load rows are listed only when at least one panel exists, since LoadMccLoads
            // addresses a row of the panel list.
            if (theApp.MotorControlCenterBlock.MccPanelCount > 0)
                m_loadPage->LoadMccLoads(panelPosition);
        }
        ::ApplyMccDesignConditions(theApp);
    });
}

QString CMccScreen::DesignControlText(int id)
{
    return CallOnThreadOf(this, [this, id] {
        // A combo is tried before an edit; an id that names neither gives an empty string.
        if (auto* combo = m_designPage->Control<QComboBox>(id))
            return combo->currentText();
        if (auto* edit = m_designPage->Control<QLineEdit>(id))
            return edit->text();
        return QString();
    });
}

void CMccScreen::OnMccSelectScreen()
{
    SwitchView(Screen::Project);
}

void CMccScreen::OnMccStartScreen()
{
    SwitchView(Screen::Start);
}

void CMccScreen::OnSaveMcc()
{
    // The information prompt appears only after SaveEdits returns true; each refusal or failure
    // shows its own message inside SaveEdits.
    if (SaveEdits())
        Prompt::Message(tr("동력 내용을 저장 하였습니다."), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

bool CMccScreen::CheckSaveInputs()
{
    // What the engines would refuse is refused here, by the same rule.
    const QString refusal[] = {
        ConditionTextRefusal(ConditionId::ReactorTap, m_designPage->TapEdit()->text()),
        ConditionTextRefusal(ConditionId::CtFactor, m_designPage->CtFactorEdit()->text()),
    };
    // Only the first non-empty refusal is shown: a refused tap hides a refused CT factor until the
    // tap is corrected.
    for (const QString& message : refusal) {
        if (!message.isEmpty()) {
            Prompt::Message(message);
            return false;
        }
    }
    return true;
}

bool CMccScreen::SaveEdits()
{
    if (!CheckSaveInputs())
        return false;
    // The controls go into the block before the save, as WouldWriteSections does before it builds
    // the section.
    StoreMccDesignConditions();
    const QString path = theApp.ProjectPathTable.CurrentProjectPath;
    if (theApp.SaveMotorControlCenterSection(path)) {
        // The motor tables follow what the file now holds.
        ::ApplyMccDesignConditions(theApp);
        return true;
    }
    // The failure message names the project path that could not be written.
    Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
    return false;
}

void CMccScreen::StoreSectionEdits()
{
    StoreMccDesignConditions();
}

void CMccScreen::OnOutputMcc()
{
    COutputDlg::RunForScreenReport(COutputDlg::MotorControlCenter, nullptr);
}

void CMccScreen::OnShowMccDesignPage()
{
    m_pageIndex = 0;
    ShowMccPage(0);
}

void CMccScreen::OnShowMccSheetPage()
{
    m_pageIndex = 1;
    ShowMccPage(1);
}

void CMccScreen::OnNextMccPage()
{
    // Next moves only from page 0 to page 1; on page 1 it does nothing.
    if (m_pageIndex != 0)
        return;
    m_pageIndex = 1;
    ShowMccPage(1);
}

void CMccScreen::OnPrevMccPage()
{
    // Previous steps back from page 1 to page 0 and stops at page 0.
    if (m_pageIndex <= 0)
        return;
    --m_pageIndex;
    ShowMccPage(m_pageIndex);
}

void CMccScreen::OnCalcMcc()
{
    // The calculation takes the design page's texts: what 저장하기 refuses it refuses too,
    // before anything of the page reaches the project's conditions.
    if (!CheckSaveInputs())
        return;
    StoreMccDesignConditions();
    SetReactorCoefficient();
    // The panel position is read once, before the recomputation, and the same value serves the
    // panel calculation and the refusal message.
    const int position = m_loadPage->PanelPosition();
    // The motor tables first, so that the panel is computed with the conditions the page
    // shows rather than with those of the previous press.
    ApplyMccDesignConditions(position, false);
    // Only the sheet page computes the panel itself; on the design page the press ends after the
    // motor tables are recomputed.
    if (m_pageIndex == 1) {
        m_loadPage->CalcMccPanel(position);
        // Stored motors the library no longer holds, cells nothing can read and design
        // conditions that are no number are computed as "-" and said.
        const QString refused = MccPanelRefusalsMessage(
            theApp, position, m_loadPage->FieldText(CMccSheetPage::IdLoadPanelName),
            ReadMccLoadRows(theApp, position));
        if (!refused.isEmpty())
            Prompt::Message(refused);
        // The feeder's breaker and cable come from the cable schedule.
        const QString unreadable =
            companion::UnreadableMessage(theApp.CompanionPath(CSevrinApp::CableWorkbook));
        if (!unreadable.isEmpty())
            Prompt::Message(unreadable);
    }
}
