#pragma once
// The transformer-capacity screen (Screen::Transformer): one load page showing TR-1..TR-5 in turn,
// the calculation of the chosen transformer and the five capacity fields of the project file.
#include "app/gui/formview.h"

#include <QStringList>

#include <array>
#include <vector>

class CTransformerLoadPage;
class QCheckBox;
class QLineEdit;
class QTabWidget;
struct TransformerCapacity;

class CTransformerScreen : public CFormView, public SectionEditor
{
    Q_OBJECT

public:
    static constexpr Screen kScreen = Screen::Transformer;

    explicit CTransformerScreen(QWidget* parent = nullptr);
    ~CTransformerScreen() override;

    void OnInitialUpdate() override;
    // What its "저장하기" would write into the project file, for the unsaved-edits question.
    ProjectFileSections WouldWriteSections() override;
    QString UnsavedEditsName() const override;
    // The page's inputs count too: "저장하기" stores them on the transformer's sheet.
    bool HasUnsavedEdits() override;
    bool CheckSaveInputs() override;
    bool SaveEdits() override;
    void StoreSectionEdits() override;
    bool CheckSectionInputs() override;

    // Shows transformer `pageIndex` (0..4, "TR-1".."TR-5") and refills its inputs and load
    // list. It also makes that transformer the current one, so that "계산" after a project
    // load computes the transformer the page shows. A transformer with stored load rows shows
    // its capacity decision as "계산" would give it from what is stored; nothing is written.
    void FillTransformerPage(int pageIndex);
    // The user's choice of transformer n (its button, "이전", "다음"): the page shows one
    // transformer's inputs at a time, so inputs typed and not stored are asked about first
    // (예 stores them, 아니요 drops them, 취소 stays on the transformer shown).
    void ChooseTransformer(int n);
    // Makes transformer n current and shows it. Callable from the report worker thread (the
    // call runs on the GUI thread and the caller waits).
    void SelectTransformerTab(int n);
    // Computes transformer n from its stored rows and the page's motor inputs; writes the
    // page's result fields, the record's motor block and (unless locked) the capacity field,
    // then saves the project file's transformer section. Callable from the report worker.
    // A transformer without load rows has no rating: its figures are emptied and nothing is
    // written (capacity field, project file).
    void CalcTransformerCapacity(int n);
    void EnableTransformerTabButtons(int n);
    int CurrentIndex() const { return m_current; }
    // What the last showing or calculation found of the transformer's inputs that cannot be
    // read (its load rows' loads, the largest motor's inputs with the option set), one text
    // each; empty when none. Said in a message unless `quiet` is set (a report run names them
    // among its warnings instead).
    QStringList RefusalMessages() const { return m_refusals; }
    void SetRefusalsQuiet(bool quiet);
    // While quiet: the project file that did not take a computed capacity ("" when all did).
    QString ProjectNotSaved() const { return m_projectNotSaved; }

    CTransformerLoadPage* LoadPage() const { return m_loadPage; }

    // Transformer n (1..5): check box "TR-n" (1742..1746) set = the capacity is entered by
    // hand; capacity edit (1035..1039), kVA as typed, enabled only while the box is set.
    QCheckBox* CapacityCheck(int n) const { return m_capacityCheck[n - 1]; }
    QLineEdit* CapacityEdit(int n) const { return m_capacityEdit[n - 1]; }
    // A click enables or disables the edit and stores the transformer settings at once
    // (nothing is written while no project is loaded).
    void OnCapacityCheckClicked(int n);

    // After "삭제" emptied transformer n (0..4): an unlocked capacity field is emptied and
    // the section stored.
    void OnTransformerCleared(int n);
    void OnPrevious();
    void OnNext();
    void OnSave();
    void OnOutput();

private:
    void CalcOnGuiThread(int n);
    // Before another transformer is shown: true when the page may be refilled.
    bool ConfirmLeaveTransformer();
    // What "저장하기" stores: the page's inputs on the transformer's sheet and the project
    // file's transformer section, after the page's checks. False when a field was refused
    // (nothing written) or either could not be written (said so).
    bool StoreTransformer();
    // The capacity decision and its hidden figures of the page (1043, 1625..1630).
    void ShowCapacityFigures(const TransformerCapacity& cap, bool motorOn);
    void ShowStoredDecision(int n);
    // m_refusals of transformer n's rows and the record as it stands; said unless quiet.
    void NoteRefusals(int n, const std::vector<std::array<QString, 7>>& rows, bool say);
    void SelectOnGuiThread(int n);
    // Saves "Transformer_Sizing" of the loaded project; a failure is shown.
    void SaveSection();

    QTabWidget* m_pages;
    CTransformerLoadPage* m_loadPage;
    int m_current = 0;
    std::array<QCheckBox*, 5> m_capacityCheck{};
    std::array<QLineEdit*, 5> m_capacityEdit{};
    QStringList m_refusals;
    bool m_quietRefusals = false;
    QString m_projectNotSaved;
};
