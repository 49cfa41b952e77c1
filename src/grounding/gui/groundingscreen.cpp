/*
 * Runs the grounding screen: a design-inputs page, five result pages and a summary page share one
 * frame, and only the page chosen by m_pageIndex is visible. StoreGroundingInputs copies the
 * pages' inputs into theApp.GroundingDesignBlock. The calculation reads that block, and
 * ShowGroundingFields writes its inputs and results back into every page's boxes, so the block is
 * the state all methods share. A page change stores and then redisplays; "계산" checks, stores,
 * calculates and redisplays. The pages exist only after OnInitialUpdate, and
 * RecalcGroundingForReport lets another thread run the recalculation on the screen's thread.
 */
#include "groundingscreen.h"

#include "app/core/calcutil.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "app/core/refusedinput.h"
#include "grounding/core/groundinginputs.h"
#include "grounding/core/groundingrefused.h"
#include "grounding/gui/groundconductorpage.h"
#include "grounding/gui/gridresistancepage.h"
#include "grounding/gui/safetyconditionspage.h"
#include "grounding/gui/steptouchpage.h"
#include "grounding/gui/layeredsoilpage.h"
#include "grounding/gui/soilresistivitypage.h"
#include "grounding/gui/groundingsummarypage.h"
#include "grounding/gui/groundinginputpage.h"
#include "platform/blockingcall.h"
#include "platform/prompt.h"
#include "report/gui/outputdlg.h"
#include "platform/savefailure.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The page buttons in page-index order; "안전전압" stands for pages 3 and 4.
constexpr int kPageButtons[7] = {1117, 1108, 1109, 1112, 1112, 1115, 1116};
// The highest page index: OnNext stops at it, and the "다음" button is disabled there.
constexpr int kLastPage = 6;

// Sets a stored index without emitting the combo's change signals. An index outside the list, such
// as 5 in a three-item combo or -1, leaves no item selected rather than a wrong one.
void SetCombo(QComboBox* combo, int index)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A combo without a choice keeps the position the block holds (one outside the list, read from
// the file), so a save without a new choice writes back what the file held.
void StoreCombo(const QComboBox* combo, int& index)
{
    if (combo->currentIndex() >= 0)
        index = combo->currentIndex();
}

}  // namespace

CGroundingScreen::CGroundingScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    AddNavigationButtons(1056, 1059, 1060);
    // Each page button's id, caption, horizontal position, width and the page index it opens;
    // "안전전압" opens page 3, so page 4 has no button of its own.
    struct PageButton
    {
        int id;
        const char* caption;
        int x;
        int w;
        int page;
    };
    const PageButton buttons[] = {
        {1117, "설계조건", 70, 55, 0},     {1108, "접지굵기", 127, 55, 1},
        {1109, "접지저항", 184, 55, 2},    {1112, "안전전압", 241, 55, 3},
        {1115, "평균대지저항률", 298, 70, 5}, {1116, "접지계산 종합표", 370, 75, 6},
    };
    for (const PageButton& b : buttons) {
        QPushButton* button = AddButton(b.id, tr(b.caption), b.x, 7, b.w, 14);
        const int page = b.page;
        // The index is set first because ShowGroundingPage shows Page(m_pageIndex), not the page
        // of its argument.
        connect(button, &QPushButton::clicked, this, [this, page] {
            m_pageIndex = page;
            ShowGroundingPage(page);
        });
    }
    // Button 1113 is created hidden, but EnableGroundingPageButtons still looks it up, so it must
    // exist.
    AddButton(1113, tr("대지저항률"), 447, 7, 55, 14)->setVisible(false);

    // Every page becomes a child of this frame and is sized to its contents rect in
    // OnInitialUpdate.
    m_frame = new QFrame(this);
    m_frame->setFrameShape(QFrame::StyledPanel);
    Place(m_frame, 1110, 70, 25, 868, 482);

    connect(AddButton(1057, tr("저장하기"), 12, 40, 50, 14), &QPushButton::clicked, this,
            &CGroundingScreen::OnSave);
    connect(AddButton(1058, tr("출력하기"), 12, 58, 50, 14), &QPushButton::clicked, this,
            &CGroundingScreen::OnOutput);
    connect(AddButton(1111, tr("계산"), 70, 512, 50, 14), &QPushButton::clicked, this,
            &CGroundingScreen::OnCalculateButton);
    connect(AddButton(1107, tr("이전"), 830, 512, 50, 14), &QPushButton::clicked, this,
            &CGroundingScreen::OnPrevious);
    connect(AddButton(1106, tr("다음"), 885, 512, 50, 14), &QPushButton::clicked, this,
            &CGroundingScreen::OnNext);
}

void CGroundingScreen::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_pageIndex = 0;
    const QRect area = m_frame->contentsRect();
    // Each page fills the frame's content area and starts hidden.
    auto place = [this, &area](auto* page) {
        page->setGeometry(area);
        page->setVisible(false);
        return page;
    };
    m_conductorPage = place(new CGroundConductorPage(m_frame));
    m_resistancePage = place(new CGridResistancePage(m_frame));
    m_safetyPage = place(new CSafetyConditionsPage(m_frame));
    m_voltagePage = place(new CStepTouchPage(m_frame));
    // The layer page has no page index, so Page never returns it and it is never shown;
    // ShowGroundingFields still fills its boxes.
    m_layerPage = place(new CLayeredSoilPage(m_frame));
    m_resistivityPage = place(new CSoilResistivityPage(m_frame));
    m_summaryPage = place(new CGroundingSummaryPage(m_frame));
    m_designPage = place(new CGroundingInputPage(m_frame));
    // The design page, index 0, is shown first; this matches m_pageIndex 0 and the disabled "설계조건"
    // button.
    m_designPage->setVisible(true);
    m_pageShown = m_designPage;
    EnableGroundingPageButtons(0);

    // The screen and the result pages discard Enter and Escape; the design-inputs page and
    // the summary page keep them.
    SetFilterEnterEscape(true);
    ExcludeFromKeyFilter(m_designPage);
    ExcludeFromKeyFilter(m_summaryPage);
    theApp.SetScreen(kScreen, this);
}

QWidget* CGroundingScreen::Page(int index) const
{
    // Indices 0 to 6 follow the button order; the layer page has no index.
    switch (index) {
    case 0: return m_designPage;
    case 1: return m_conductorPage;
    case 2: return m_resistancePage;
    case 3: return m_safetyPage;
    case 4: return m_voltagePage;
    case 5: return m_resistivityPage;
    case 6: return m_summaryPage;
    default: return nullptr;
    }
}

// Precondition: m_pageIndex already equals index, because the shown page comes from m_pageIndex
// while the buttons follow the argument. Inputs are stored before the redisplay, so typing on the
// page being left is not overwritten by older block values.
void CGroundingScreen::ShowGroundingPage(int index)
{
    EnableGroundingPageButtons(index);
    StoreGroundingInputs();
    ShowGroundingFields();
    // The old page is hidden first, so an index outside 0..6 leaves no page visible.
    if (m_pageShown) {
        m_pageShown->setVisible(false);
        m_pageShown = nullptr;
    }
    if (QWidget* page = Page(m_pageIndex)) {
        page->setVisible(true);
        m_pageShown = page;
    }
}

void CGroundingScreen::EnableGroundingPageButtons(int index)
{
    // Example: on page 4 both "이전" and "다음" are enabled and 1112 is disabled, since pages 3 and 4
    // share the "안전전압" button.
    Control<QPushButton>(1107)->setEnabled(index != 0);
    Control<QPushButton>(1106)->setEnabled(index != kLastPage);
    // Every button is enabled first, so the button of the page just left becomes usable again.
    for (int id : {1117, 1108, 1109, 1112, 1113, 1115, 1116})
        Control<QPushButton>(id)->setEnabled(true);
    if (index >= 0 && index <= kLastPage)
        Control<QPushButton>(kPageButtons[index])->setEnabled(false);
}

void CGroundingScreen::OnNext()
{
    // The index goes up to 6 at most: from 5 it moves to the summary page, and from 6 nothing
    // happens.
    if (m_pageIndex <= 5) {
        ++m_pageIndex;
        ShowGroundingPage(m_pageIndex);
    }
}

void CGroundingScreen::OnPrevious()
{
    if (m_pageIndex > 0) {
        --m_pageIndex;
        ShowGroundingPage(m_pageIndex);
    }
}

// Each field by the rule the calculation reads it with: the first one it cannot read is named,
// as is a rod designation that no rod of the library's table holds while rods are counted.
bool CGroundingScreen::CheckGroundingInputs() const
{
    // The design inputs are read straight from boxes 1461 onward rather than from the block, so
    // the check sees the current typing before StoreGroundingInputs copies it. The element count
    // of GroundingInputs sets how many boxes are read.
    GroundingInputs t;
    for (int i = 0; i < int(t.size()); ++i)
        t[std::size_t(i)] = m_designPage->Text(1461 + i);
    const QString refusal = GroundingInputsRefusal(t, &theApp.GroundingLibBlock);
    // An empty refusal means every field was accepted; otherwise the single message is shown and
    // nothing is calculated or saved.
    if (refusal.isEmpty())
        return true;
    Prompt::Message(refusal);
    return false;
}

void CGroundingScreen::OnCalculateButton()
{
    if (CheckGroundingInputs()) {
        OnCalculate();
        // Clearing what was said makes SayRefusedInputs report this calculation's refusals, even
        // when they equal the ones it reported last time.
        m_refusalsSaid.clear();
        SayRefusedInputs();
    }
}

void CGroundingScreen::SayRefusedInputs()
{
    // Nothing is said when there are no refusals, or when the list equals the one said last.
    if (m_refusals.isEmpty() || m_refusals == m_refusalsSaid)
        return;
    m_refusalsSaid = m_refusals;
    Prompt::Message(RefusalsShown(m_refusals));
}

void CGroundingScreen::OnCalculate()
{
    // The order is store, calculate, display: the calculation reads only the block, so without the
    // store the display would show results of older inputs.
    StoreGroundingInputs();
    CalcGroundingDesign();
    ShowGroundingFields();
}

void CGroundingScreen::OnSave()
{
    if (SaveEdits())
        Prompt::Message(tr("설계조건을 저장 하였습니다."), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

bool CGroundingScreen::CheckSaveInputs()
{
    // Before its pages exist the screen holds no typing.
    return !m_designPage || CheckGroundingInputs();
}

bool CGroundingScreen::SaveEdits()
{
    // The check runs on the boxes before anything is copied, so a refused save leaves the block as
    // it was.
    if (!CheckGroundingInputs())
        return false;
    StoreGroundingInputs();
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    // On failure the message names the path that could not be written; the stored inputs stay in
    // the block.
    if (theApp.SaveGroundingDesignSection(path))
        return true;
    Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
    return false;
}

void CGroundingScreen::StoreSectionEdits()
{
    StoreGroundingInputs();
}

void CGroundingScreen::OnOutput()
{
    COutputDlg::RunForScreenReport(COutputDlg::Grounding, this);
}

ProjectFileSections CGroundingScreen::WouldWriteSections()
{
    // The KeepBlock is made before the pages' inputs are stored, so it holds the block as it was
    // before this call writes into it.
    const KeepBlock keep(theApp.GroundingDesignBlock);
    StoreGroundingInputs();
    return {GroundingDesignSectionOf(theApp)};
}

QString CGroundingScreen::UnsavedEditsName() const
{
    return tr("접지");
}

void CGroundingScreen::StoreGroundingInputs()
{
    // Before OnInitialUpdate there are no pages, and the block is left untouched.
    if (!m_designPage)
        return;
    auto& b = theApp.GroundingDesignBlock;
    // The design inputs.
    for (int i = 0; i < 3; ++i)
        StoreCombo(m_designPage->Combo(1458 + i), b.GroundingConditionIndex[i]);
    // Boxes 1461 to 1488 hold the 28 design inputs, the same boxes CheckGroundingInputs reads.
    for (int i = 0; i < 28; ++i)
        b.GroundingConditionInput[i] = m_designPage->Text(1461 + i);
    // The conductor-size page.
    b.ConductorSizeIndex[0] = m_conductorPage->MaterialCombo()->currentIndex();
    // The material index above is copied even when it is -1; the final size instead keeps the
    // block's index while nothing is chosen.
    StoreCombo(m_conductorPage->FinalSizeCombo(), b.ConductorSizeIndex[1]);
    const int conductorIds[5] = {1220, 1221, 1211, 1032, 1033};
    for (int i = 0; i < 5; ++i)
        b.ConductorSizeInput[i] = m_conductorPage->Text(conductorIds[i]);
    // Slot 12 keeps the material's name beside its index; slots 5 to 11 come from the resistance
    // page below.
    b.ConductorSizeInput[12] = m_conductorPage->MaterialCombo()->currentText();
    // The resistance page.
    const int resistanceIds[7] = {1212, 1213, 1214, 1217, 1218, 1215, 1216};
    // The ids are in slot order, so for example 1217, the fourth id, goes to slot 5 + 3 = 8.
    for (int i = 0; i < 7; ++i)
        b.ConductorSizeInput[5 + i] = m_resistancePage->Text(resistanceIds[i]);
    // The safety-voltage page.
    b.SafetyVoltageIndex = m_safetyPage->ShapeCombo()->currentIndex();
    const int safetyIds[4] = {1045, 1046, 1048, 1238};
    for (int i = 0; i < 4; ++i)
        b.SafetyVoltageInput[i] = m_safetyPage->Text(safetyIds[i]);
    // One value of each: the design inputs overwrite the copies.
    ApplyGroundingDesignInputs(b, theApp.GroundingLibBlock);
}

void CGroundingScreen::CalcGroundingDesign()
{
    // Refusals are gathered from the stored block before the calculation runs. The ::-qualified
    // call below reaches the free calculation function, not this member.
    m_refusals = RefusedGroundingMessages(theApp.ProjectPathTable.CurrentProjectPath,
                                          theApp.GroundingDesignBlock, theApp.GroundingLibBlock,
                                          &theApp.StoredConditionKeys);
    const GroundingSummaryValues summary =
        ::CalcGroundingDesign(theApp.GroundingDesignBlock, theApp.GroundingLibBlock);
    // Without a summary page the values are computed but not shown.
    if (m_summaryPage)
        m_summaryPage->WriteSummaryValues(summary);
}

void CGroundingScreen::ShowGroundingFields()
{
    if (!m_designPage)
        return;
    auto& b = theApp.GroundingDesignBlock;
    const auto& t = b.GroundingConditionInput;

    // Design inputs, grid factors and the shape table.
    for (int i = 0; i < 3; ++i)
        SetCombo(m_designPage->Combo(1458 + i), b.GroundingConditionIndex[i]);
    for (int i = 0; i < 28; ++i)
        m_designPage->SetText(1461 + i, t[i]);
    // Grid factors fill boxes 1489..1494. The shape table is row-major with three columns, but its
    // boxes run column by column from 1495, four per column: row 2, column 1 takes table entry 7
    // into box 1501.
    for (int i = 0; i < 6; ++i)
        m_designPage->SetText(1489 + i, b.GridFactors[i]);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 4; ++row)
            m_designPage->SetText(1495 + column * 4 + row, b.ShapeFactorTable[row * 3 + column]);

    // The material list of the conductor-size page, from the loaded table.
    QComboBox* material = m_conductorPage->MaterialCombo();
    {
        // Signals are blocked while the list is rebuilt from the loaded material table. The stored
        // index is applied afterwards, so it refers to the table's order.
        const QSignalBlocker block(material);
        material->clear();
        const LibTable& materials = theApp.GroundingLibBlock.ConductorMaterialTable;
        for (int i = 0; i < materials.Count; ++i)
            material->addItem(materials.Cell(i, 0));
    }
    SetCombo(material, b.ConductorSizeIndex[0]);

    // The final size follows a standard size that a calculation changed; otherwise the
    // choice (also the one loaded from the project, which has no standard size yet) stays.
    const QString shownStandard = m_conductorPage->Text(1036);
    // Both texts must be non-empty and differ. On a first display box 1036 is empty, so the stored
    // final-size index is used.
    if (!shownStandard.isEmpty() && !b.ConductorResults[5].isEmpty() && shownStandard != b.ConductorResults[5])
        m_conductorPage->SelectConductorSizeEntry();
    else
        SetCombo(m_conductorPage->FinalSizeCombo(), b.ConductorSizeIndex[1]);

    // Conductor size.
    const auto& ci = b.ConductorSizeInput;
    const auto& cr = b.ConductorResults;
    // Pairs of box id and text; cr[5] lands in 1036, the standard size compared above.
    const std::pair<int, QString> page1[] = {
        {1220, ci[0]}, {1221, ci[1]}, {1211, ci[2]}, {1223, cr[0]}, {1030, cr[1]}, {1031, cr[2]},
        {1032, ci[3]}, {1033, ci[4]}, {1034, cr[3]}, {1035, cr[4]}, {1036, cr[5]},
    };
    for (const auto& [id, text] : page1)
        m_conductorPage->SetText(id, text);

    // Grid resistance.
    ApplyGroundingDisplayCopies(b);
    const auto& rr = b.ResistanceResults;
    const std::pair<int, QString> page2[] = {
        {1041, rr[9]},  {1040, cr[7]},  {1212, ci[5]},  {1213, ci[6]},  {1214, ci[7]},  {1217, ci[8]},
        {1218, ci[9]},  {1039, cr[8]},  {1042, cr[9]},  {1043, cr[10]}, {1215, ci[10]}, {1216, ci[11]},
        {1224, cr[11]}, {1225, cr[12]}, {1226, cr[13]}, {1227, cr[14]}, {1228, cr[15]}, {1229, cr[16]},
        {1230, rr[0]},  {1031, rr[2]},  {1033, rr[4]},  {1035, rr[6]},  {1037, rr[8]},  {1038, rr[9]},
        {1030, rr[1]},  {1032, rr[3]},  {1034, rr[5]},  {1036, rr[7]},
    };
    for (const auto& [id, text] : page2)
        m_resistancePage->SetText(id, text);

    // Safety-voltage conditions.
    SetCombo(m_safetyPage->ShapeCombo(), b.SafetyVoltageIndex);
    const auto& si = b.SafetyVoltageInput;
    const auto& sc = b.SafetyConditions;
    const auto& sf = b.StepFactors;
    // The entries of sc and sf not listed here are written through kUnwrittenIds below.
    const std::pair<int, QString> page3[] = {
        {1045, si[0]},  {1046, si[1]},  {1047, sc[0]},  {1042, sc[1]},  {1043, sc[2]},  {1048, si[2]},
        {1051, sc[4]},  {1052, sc[5]},  {1053, sc[6]},  {1049, sc[7]},  {1050, sc[8]},  {1054, sc[9]},
        {1055, sc[10]}, {1232, sc[12]}, {1067, sc[14]}, {1233, sc[15]}, {1238, si[3]},  {1069, sc[16]},
        {1070, sc[17]}, {1235, sc[19]}, {1062, sf[3]},  {1068, sf[5]},  {1071, sf[7]},
    };
    for (const auto& [id, text] : page3)
        m_safetyPage->SetText(id, text);
    // These 13 texts go to CSafetyConditionsPage::kUnwrittenIds matched by position, so both lists
    // must keep the same order.
    const QString unwritten[13] = {sc[3],  sc[11], sc[13], sc[18], sc[20], sc[21], sc[22],
                                   sf[0],  sf[1],  sf[2],  sf[4],  sf[6],  sf[8]};
    for (int i = 0; i < 13; ++i)
        m_safetyPage->SetText(CSafetyConditionsPage::kUnwrittenIds[i], unwritten[i]);

    // Voltages and verdicts, the never-shown layer page and the average resistivity.
    const auto& vr = b.VoltageResults;
    // vr[i] goes to page4[i]; for example, vr[4] goes to box 1057.
    const int page4[13] = {1058, 1059, 1060, 1061, 1057, 1056, 1191, 1192, 1242, 1194, 1193, 1243, 1195};
    for (int i = 0; i < 13; ++i)
        m_voltagePage->SetText(page4[i], vr[i]);
    for (int i = 0; i < 14; ++i)
        m_layerPage->SetText(CLayeredSoilPage::kBoxIds[i], b.LayerSoilFields[i]);
    const auto& ar = b.AverageResistivityFields;
    for (int i = 0; i < 12; ++i)
        m_resistivityPage->SetText(1246 + i, ar[i]);
    // Boxes 1246..1257 take the first 12 values, and box 1258 takes the thirteenth.
    m_resistivityPage->SetText(1258, ar[12]);
}

GroundingReportTexts CGroundingScreen::RecalcForReport()
{
    // Recalculating first makes the report reflect the current typing, not only the last "계산".
    OnCalculate();
    GroundingReportTexts texts;
    texts.available = true;
    // The keys are the page class numbers the report looks up; the design, layer and summary pages
    // are not copied as boxes.
    const std::pair<int, CGroundingPage*> pages[] = {{91, m_conductorPage}, {92, m_resistancePage}, {93, m_safetyPage}, {95, m_voltagePage}, {97, m_resistivityPage}};
    for (const auto& [number, page] : pages) {
        QHash<int, QString>& boxes = texts.pages[number];
        for (const auto& [id, text] : page->Texts())
            boxes.insert(id, text);
    }
    // The summary goes in as its value column, together with the refusals of this calculation.
    texts.summary = m_summaryPage->SummaryValues();
    texts.refused = m_refusals;
    return texts;
}

GroundingReportTexts RecalcGroundingForReport()
{
    CGroundingScreen* screen = TheScreen<CGroundingScreen>();
    // With no grounding screen the result is default: available is false and there are no texts.
    if (!screen)
        return {};
    // The screen's widgets are touched only on the screen's own thread, and this call waits for
    // the result.
    return CallOnThreadOf(screen, [screen] { return screen->RecalcForReport(); });
}
