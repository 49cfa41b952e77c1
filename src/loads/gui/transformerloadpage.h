#pragma once
// The transformer screen's load page: the data, load rows and largest-motor inputs of the
// transformer named by its label ("TR-1".."TR-5"), kept on that transformer's sheet of "_30".
#include "app/gui/formview.h"
#include "loads/core/transformersizing.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ReportListView;

// What the user can type of a transformer's data on the page: the type, the secondary
// voltage, the largest-motor option (with the stored text of one that could not be read) and
// the sixteen fields of its block (edits 1609..1624).
struct TransformerPageInputs
{
    QString type;
    QString secondary;
    TransformerMotorOption motorOption = TransformerMotorOption::Off;
    QString unreadOption;
    std::array<QString, 16> motorFields;
};

class CTransformerLoadPage : public CFormView
{
    Q_OBJECT

public:
    explicit CTransformerLoadPage(QWidget* parent = nullptr);

    // Shows or hides the page's "+" insert buttons.
    void SetInsertButtonsVisible(bool visible);

    // 0..4 for the label "TR-1".."TR-5", 0 for anything else.
    int GetTransformerIndex() const;
    void SetTransformerName(const QString& name);

    void ShowMotorInputs(bool show);
    // The largest-motor option as the check box shows it: set, clear, or a stored text its rule
    // could not read (partly checked) until the user sets or clears it.
    TransformerMotorOption MotorOptionShown() const;
    // What the record keeps of it: "Y", "N", or the text that could not be read, unchanged.
    QString MotorOptionText() const;
    // The checks of the typed inputs: the secondary voltage and, with the largest-motor
    // option, the motor inputs are positive numbers or left empty. False once the first
    // refused field has been named.
    bool CheckTransformerInputs() const;
    // Page inputs -> record -> the transformer's sheet, after CheckTransformerInputs; false
    // when a field was refused (nothing stored) or the sheet could not be written (said so).
    bool StoreTransformerInputs();
    // True when the transformer's sheet holds what the page's inputs show (or no project is
    // open); reads only.
    bool InputsStored();
    // The transformer's sheet -> record -> page inputs and the stored motor-block results;
    // the capacity decision and its hidden figures, which are not stored, are cleared.
    void ShowTransformerInputs();
    // Empties the capacity decision (1043) and its hidden figures (1625..1630).
    void ClearCapacityFigures();
    void FillTransformerLoadList();
    // The inputs as the page shows them, stored or not, and the same put back (a run that
    // shows other transformers on the page returns the user's typing to it).
    TransformerPageInputs PageInputs() const;
    void SetPageInputs(const TransformerPageInputs& inputs);
    void BuildTransformerLoadRow(int row, const QString& name);

    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnInsert();
    void OnClearTransformer();
    void OnImportTransformerLoads();
    void OnListClicked();

signals:
    // "삭제" at the top right emptied the transformer and stored it.
    void TransformerCleared(int index);

public:
    ReportListView* List() const { return m_list; }
    QLineEdit* Edit(int id) const;
    QCheckBox* MotorCheck() const { return m_motorCheck; }
    QComboBox* TypeCombo() const { return m_typeCombo; }

private:
    // Puts the option on the check box; `unread` is the stored text of an Unknown option.
    void ShowMotorOption(TransformerMotorOption option, const QString& unread);
    // The record's inputs and stored motor block on the page, the capacity figures emptied.
    void ShowRecordInputs();
    // A failed store: tell the user and show what the workbook really holds.
    bool Checked(bool ok);
    // The connected load and demand factor typed for a row; a refusal is shown.
    bool AcceptLoadInputs();
    // Creates "_30" with its five sheets when it does not exist yet.
    bool EnsureWorkbook();

    QLabel* m_name = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QComboBox* m_primaryCombo = nullptr;
    QCheckBox* m_motorCheck = nullptr;
    // The stored text of an option its rule refuses, kept while the check box shows it unknown.
    QString m_unreadOption;
    ReportListView* m_list = nullptr;
    // While a failed store reloads the lists: the failure's own message names the workbook,
    // so an unreadable one is not said twice.
    bool m_quietUnreadable = false;
};
