#include "transformerscreen.h"

#include "app/core/sevrin.h"
#include "app/gui/sevrinapp.h"
#include "loads/core/transformersizing.h"
#include "loads/gui/transformerloadpage.h"
#include "platform/blockingcall.h"
#include "platform/prompt.h"
#include "report/gui/outputdlg.h"
#include "platform/savefailure.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int kTransformerButton = 1701;  // "TR-1".."TR-5" are 1701..1705
constexpr int kPrevious = 1107, kNext = 1106, kCalculate = 1111;

// The page's motor-block inputs and where the calculation writes its results.
constexpr int kFirstMotorField = 1609;

// The motor block's results as `record` holds them, in their fields of the page.
void ShowMotorResults(CTransformerLoadPage* page, const TransformerRecordT& record)
{
    using namespace trfield;
    for (int f : {kS, kP1, kSinMs, kQ1, kP2, kQ2, kDecision})
        page->Edit(kFirstMotorField + f - kS)->setText(record[std::size_t(f)]);
}

}  // namespace

CTransformerScreen::CTransformerScreen(QWidget* parent) : CFormView(943, 537, parent)
{
    AddNavigationButtons(0, 0, 0);
    for (int n = 0; n < 5; ++n) {
        QPushButton* b = AddButton(kTransformerButton + n, QStringLiteral("TR-%1").arg(n + 1),
                                   70 + n * 52, 7, 50, 14);
        connect(b, &QPushButton::clicked, this, [this, n] { ChooseTransformer(n); });
    }
    connect(AddButton(1057, tr("저장하기"), 12, 40, 50, 14), &QPushButton::clicked, this,
            &CTransformerScreen::OnSave);
    connect(AddButton(1058, tr("출력하기"), 12, 58, 50, 14), &QPushButton::clicked, this,
            &CTransformerScreen::OnOutput);

    // The page sits in the tab area; the screen switches transformers with its own buttons.
    m_pages = new QTabWidget(this);
    Place(m_pages, 1548, 68, 25, 868, 482);
    m_pages->tabBar()->hide();
    m_loadPage = new CTransformerLoadPage;
    m_pages->addTab(m_loadPage, QString());
    connect(m_loadPage, &CTransformerLoadPage::TransformerCleared, this,
            &CTransformerScreen::OnTransformerCleared);

    // The five capacity fields under the page.
    for (int n = 1; n <= 5; ++n) {
        const int x = 68 + (n - 1) * 142;
        auto* check = new QCheckBox(QStringLiteral("TR-%1").arg(n), this);
        Place(check, 1741 + n, x, 513, 36, 12);
        auto* edit = new QLineEdit(this);
        Place(edit, 1034 + n, x + 38, 512, 60, 14);
        edit->setEnabled(false);
        auto* unit = new QLabel(QStringLiteral("kVA"), this);
        Place(unit, 0, x + 101, 514, 20, 10);
        m_capacityCheck[n - 1] = check;
        m_capacityEdit[n - 1] = edit;
        connect(check, &QCheckBox::clicked, this, [this, n] { OnCapacityCheckClicked(n); });
    }
    connect(AddButton(kCalculate, tr("계산"), 782, 512, 45, 14), &QPushButton::clicked, this,
            [this] {
                // A typed field that is no number is refused by its caption before anything
                // is computed or stored, as "저장하기" refuses it.
                if (!m_loadPage->CheckTransformerInputs())
                    return;
                CalcTransformerCapacity(m_current);
                if (!m_refusals.isEmpty() && !m_quietRefusals)
                    Prompt::Message(RefusalsShown(m_refusals));
            });
    connect(AddButton(kPrevious, tr("이전"), 837, 512, 45, 14), &QPushButton::clicked, this,
            &CTransformerScreen::OnPrevious);
    connect(AddButton(kNext, tr("다음"), 887, 512, 45, 14), &QPushButton::clicked, this,
            &CTransformerScreen::OnNext);
}

CTransformerScreen::~CTransformerScreen()
{
    // The project file reaches these controls through theApp; they go with the screen.
    theApp.TransformerControls = CSevrinApp::TransformerControlsT{};
    if (theApp.ScreenView(kScreen) == this)
        theApp.SetScreen(kScreen, nullptr);
}

void CTransformerScreen::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    SetFilterEnterEscape(true);
    m_current = 0;
    m_pages->setCurrentWidget(m_loadPage);
    m_loadPage->show();
    EnableTransformerTabButtons(0);
    theApp.SetScreen(kScreen, this);

    CSevrinApp::TransformerControlsT& c = theApp.TransformerControls;
    c.IsChecked = [this](int n) { return m_capacityCheck[n - 1]->checkState() != Qt::Unchecked; };
    c.SetChecked = [this](int n, bool checked) {
        QSignalBlocker block(m_capacityCheck[n - 1]);
        m_capacityCheck[n - 1]->setChecked(checked);
    };
    c.CapacityText = [this](int n) { return m_capacityEdit[n - 1]->text(); };
    c.SetCapacityText = [this](int n, const QString& text) { m_capacityEdit[n - 1]->setText(text); };
    c.SetCapacityEnabled = [this](int n, bool enabled) { m_capacityEdit[n - 1]->setEnabled(enabled); };
}

ProjectFileSections CTransformerScreen::WouldWriteSections()
{
    return {TransformerSizingSectionOf(theApp)};
}

QString CTransformerScreen::UnsavedEditsName() const
{
    return tr("변압기용량");
}

bool CTransformerScreen::HasUnsavedEdits()
{
    return SectionEditor::HasUnsavedEdits() || !m_loadPage->InputsStored();
}

bool CTransformerScreen::CheckSaveInputs()
{
    return m_loadPage->CheckTransformerInputs();
}

bool CTransformerScreen::SaveEdits()
{
    return StoreTransformer();
}

void CTransformerScreen::StoreSectionEdits()
{
    // The section is read from the capacity controls themselves: nothing to carry.
}

bool CTransformerScreen::CheckSectionInputs()
{
    // The section's check boxes and capacities take any text; the checks of "저장하기" are
    // those of the load page, whose inputs go into the transformer workbook, not the section.
    return true;
}

bool CTransformerScreen::StoreTransformer()
{
    // A refused field and the sheet's failure are told by the page itself.
    if (!m_loadPage->StoreTransformerInputs())
        return false;
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    if (path.isEmpty() || !theApp.ProjectLoaded)
        return true;
    if (!theApp.SaveTransformerSizingSection(path)) {
        Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
        return false;
    }
    return true;
}

bool CTransformerScreen::ConfirmLeaveTransformer()
{
    if (m_loadPage->InputsStored())
        return true;
    const QString shown = QStringLiteral("TR-%1").arg(m_loadPage->GetTransformerIndex() + 1);
    switch (AskToSaveUnsavedEdits({UnsavedEditsName() + QLatin1Char(' ') + shown})) {
    case Prompt::Answer::Yes:
        return StoreTransformer();
    case Prompt::Answer::No:
        return true;
    default:
        return false;
    }
}

void CTransformerScreen::ChooseTransformer(int n)
{
    if (n < 0 || n > 4 || !ConfirmLeaveTransformer())
        return;
    SelectTransformerTab(n);
}

void CTransformerScreen::SetRefusalsQuiet(bool quiet)
{
    m_quietRefusals = quiet;
    if (quiet)
        m_projectNotSaved.clear();
}

void CTransformerScreen::SaveSection()
{
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    // Without a loaded project there is no file to keep the section in.
    if (path.isEmpty() || !theApp.ProjectLoaded)
        return;
    if (theApp.SaveTransformerSizingSection(path))
        return;
    // A report run computes every transformer: it names the file once among its warnings.
    if (m_quietRefusals)
        m_projectNotSaved = RefusedSaveText(QString(), {path}).trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    else
        Prompt::Message(RefusedSaveText(tr("프로젝트 파일을 저장하지 못했습니다."), {path}));
}

void CTransformerScreen::OnCapacityCheckClicked(int n)
{
    m_capacityEdit[n - 1]->setEnabled(m_capacityCheck[n - 1]->isChecked());
    SaveSection();
}

void CTransformerScreen::EnableTransformerTabButtons(int n)
{
    Control<QPushButton>(kPrevious)->setEnabled(n != 0);
    Control<QPushButton>(kNext)->setEnabled(n != 4);
    for (int i = 0; i < 5; ++i)
        Control<QPushButton>(kTransformerButton + i)->setEnabled(true);
    const int shown = n <= 0 ? 0 : std::min(n, 4);
    Control<QPushButton>(kTransformerButton + shown)->setEnabled(false);
}

void CTransformerScreen::SelectTransformerTab(int n)
{
    CallOnThreadOf(this, [this, n] { SelectOnGuiThread(n); });
}

void CTransformerScreen::SelectOnGuiThread(int n)
{
    m_current = std::clamp(n, 0, 4);
    EnableTransformerTabButtons(m_current);
    m_loadPage->hide();
    FillTransformerPage(m_current);
    m_loadPage->show();
}

void CTransformerScreen::FillTransformerPage(int pageIndex)
{
    const int n = std::clamp(pageIndex, 0, 4);
    m_current = n;
    EnableTransformerTabButtons(n);
    m_loadPage->SetTransformerName(QStringLiteral("TR-%1").arg(n + 1));
    m_loadPage->ShowTransformerInputs();
    m_loadPage->FillTransformerLoadList();
    ShowStoredDecision(n);
}

void CTransformerScreen::ShowCapacityFigures(const TransformerCapacity& cap, bool motorOn)
{
    CTransformerLoadPage* page = m_loadPage;
    page->Edit(1043)->setText(cap.decision);
    page->Edit(1625)->setText(cap.connectedText);
    page->Edit(1626)->setText(cap.demandFactorText);
    page->Edit(1627)->setText(cap.demandText);
    page->Edit(1628)->setText(cap.ratingText);
    if (motorOn || cap.motorOptionUnknown) {
        page->Edit(1629)->setText(cap.motor.ptrText);
        page->Edit(1630)->setText(cap.motor.ptrRatingText);
    }
    // With the option unknown the motor's results are unknown too ("-"), never the stored ones.
    if (cap.motorOptionUnknown) {
        TransformerRecordT shown{};
        ApplyMotorBlockToRecord(cap.motor, shown);
        ShowMotorResults(page, shown);
    }
}

void CTransformerScreen::ShowStoredDecision(int n)
{
    // The decision is never stored: it is derived again from the stored load rows and the
    // stored largest-motor inputs (the record just read), leaving the record, the capacity
    // field and every file as they are. A transformer without load rows has none.
    m_refusals.clear();
    if (theApp.ProjectPathTable.CurrentProjectPath.isEmpty())
        return;
    const std::vector<TransformerLoadRowT> rows = ReadTransformerLoadRows(theApp, n);
    if (rows.empty())
        return;
    // What the decision shown cannot read is said each time the transformer is shown.
    NoteRefusals(n, rows, true);
    const TransformerRecordT& record = theApp.TransformerSizingBlock.TransformerRecord;
    const TransformerMotorOption option = ReadTransformerMotorOption(record[trfield::kMotorOption]);
    ShowCapacityFigures(CalcTransformerCapacityFigures(CalcTransformerTotals(rows), option,
                                                       ReadTransformerMotorInputs(record),
                                                       TransformerRatingLookup(theApp)),
                        option == TransformerMotorOption::On);
}

void CTransformerScreen::NoteRefusals(int n, const std::vector<TransformerLoadRowT>& rows, bool say)
{
    QString sheet = theApp.TransformerSizingBlock.TransformerSheetName;
    if (sheet.isEmpty())
        sheet = QStringLiteral("TR-%1").arg(n + 1);
    m_refusals = RefusedInputMessages(
        RefusedTransformerInputs(theApp.CompanionPath(CSevrinApp::TransformerWorkbook), sheet, rows,
                                 theApp.TransformerSizingBlock.TransformerRecord));
    if (say && !m_quietRefusals && !m_refusals.isEmpty())
        Prompt::Message(RefusalsShown(m_refusals));
}

void CTransformerScreen::OnTransformerCleared(int n)
{
    if (n < 0 || n > 4)
        return;
    // An emptied transformer has no rating: a computed capacity goes with its loads and is
    // stored at once, as the page stored the emptied sheet. One typed by hand (locked) stays.
    if (m_capacityCheck[std::size_t(n)]->isChecked())
        return;
    m_capacityEdit[std::size_t(n)]->clear();
    SaveSection();
}

void CTransformerScreen::OnPrevious()
{
    if (m_current > 0)
        ChooseTransformer(m_current - 1);
}

void CTransformerScreen::OnNext()
{
    if (m_current <= 3)
        ChooseTransformer(m_current + 1);
}

void CTransformerScreen::OnSave()
{
    // A store that failed has said so: no word of success after it.
    if (!StoreTransformer())
        return;
    const QString& path = theApp.ProjectPathTable.CurrentProjectPath;
    if (path.isEmpty() || !theApp.ProjectLoaded)
        return;
    Prompt::Message(tr("설계조건을 저장 하였습니다."), Prompt::Buttons::Ok, Prompt::Icon::Information);
}

void CTransformerScreen::OnOutput()
{
    COutputDlg::RunForScreenReport(COutputDlg::TransformerCapacity, nullptr);
}

void CTransformerScreen::CalcTransformerCapacity(int n)
{
    CallOnThreadOf(this, [this, n] { CalcOnGuiThread(n); });
}

void CTransformerScreen::CalcOnGuiThread(int n)
{
    if (n < 0 || n > 4)
        return;
    CTransformerLoadPage* page = m_loadPage;
    auto& record = theApp.TransformerSizingBlock.TransformerRecord;
    const std::vector<TransformerLoadRowT> rows =
        theApp.ProjectPathTable.CurrentProjectPath.isEmpty() ? std::vector<TransformerLoadRowT>{}
                                                             : ReadTransformerLoadRows(theApp, n);
    const TransformerMotorOption option = page->MotorOptionShown();
    const bool motorOn = option == TransformerMotorOption::On;
    if (motorOn) {
        using namespace trfield;
        for (int f : {kPm, kCosM, kBeta, kZ, kEpsilon, kCos, kEtaM, kCosMs, kC})
            record[std::size_t(f)] = page->Edit(kFirstMotorField + f - kS)->text();
    }
    const TransformerCapacity cap =
        CalcTransformerCapacityFigures(CalcTransformerTotals(rows), option,
                                       ReadTransformerMotorInputs(record),
                                       TransformerRatingLookup(theApp));
    // The motor inputs as the page shows them, with the option as the page has it (one that
    // could not be read as stored): the button says them after the calculation, a report run
    // among its warnings.
    {
        const KeepBlock keep(record);
        record[trfield::kMotorOption] = page->MotorOptionText();
        NoteRefusals(n, rows, false);
    }
    if (cap.hasLoads)
        ShowCapacityFigures(cap, motorOn);
    else
        page->ClearCapacityFigures();
    if (motorOn) {
        ApplyMotorBlockToRecord(cap.motor, record);
        ShowMotorResults(page, record);
    }
    // Without load rows there is no rating: the capacity field and the project file stay.
    if (!cap.hasLoads)
        return;
    if (!m_capacityCheck[std::size_t(n)]->isChecked())
        m_capacityEdit[std::size_t(n)]->setText(cap.capacityText);
    SaveSection();
}
