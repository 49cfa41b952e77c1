/*
 * A dialog that picks the ambient air temperature for the in-air cable derating and shows its TDF
 * correction factor. The combo lists kAirTemperatureKeys with a degree sign, and FactorAt reads a
 * factor by combo index from theApp's TDF row, so the list and the row must stay in the same
 * order. SetValues must come before OnInitDialog, which selects the stored temperature and shows
 * its factor. A change of selection refreshes the factor, and accept checks the typed temperature
 * before keeping it.
 */
#include "ambienttemperaturedlg.h"

#include "app/core/calcutil.h"
#include "app/core/quantity.h"
#include "app/core/sevrin.h"
#include "library/core/temperaturerows.h"
#include "platform/prompt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Added to every list entry, and removed before a text is compared or read as a number.
const QString kDegree = QStringLiteral("℃");

}  // namespace

CAmbientTemperatureDlg::CAmbientTemperatureDlg(QWidget* parent) : CLibraryEditorDlg(parent)
{
    setWindowTitle(tr("입력 창"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("1588"));
    // The user may type a temperature, but it is never added to the list.
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    for (double t : kAirTemperatureKeys)
        m_combo->addItem(QString::number(t) + kDegree);
    m_factorEdit = new QLineEdit(this);
    m_factorEdit->setObjectName(QStringLiteral("1177"));
    // Shown only: the factor always comes from the TDF row or from the caller.
    m_factorEdit->setEnabled(false);
    m_factorEdit->setAlignment(Qt::AlignCenter);
    m_factorEdit->setMinimumWidth(64);
    m_combo->setMinimumWidth(90);
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CAmbientTemperatureDlg::OnSelchangeTemperature);

    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addWidget(MakeGridCell(tr("구분"), this), 0, 0);
    grid->addWidget(MakeGridCell(tr("공사방법"), this), 0, 1);
    grid->addWidget(MakeGridCell(tr("적정 주위 온도"), this), 0, 2);
    grid->addWidget(MakeGridCell(tr("보정계수"), this), 0, 3);
    grid->addWidget(MakeGridCell(tr("기중"), this), 1, 0);
    grid->addWidget(MakeGridCell(tr("A, B ,E, F"), this), 1, 1);
    grid->addWidget(m_combo, 1, 2);
    grid->addWidget(m_factorEdit, 1, 3);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("확인"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    QPushButton* cancel = buttons->addButton(tr("취소"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CAmbientTemperatureDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAmbientTemperatureDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CAmbientTemperatureDlg::SetValues(const QString& temperature, const QString& factor)
{
    m_temperature = temperature;
    m_factor = factor;
}

int CAmbientTemperatureDlg::SelectComboText(const QString& text)
{
    // Blocks currentIndexChanged while selecting, so OnSelchangeTemperature does not replace the
    // caller's factor here.
    const QSignalBlocker block(m_combo);
    for (int i = 0; i < m_combo->count(); ++i) {
        if (QString(m_combo->itemText(i)).remove(kDegree) == text) {
            m_combo->setCurrentIndex(i);
            return i;
        }
    }
    // A temperature that is none of the entries stays in the edit field as it is.
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(text);
    // The count is returned as an index past the listed entries.
    return m_combo->count();
}

// Gives false for an index outside the TDF row and leaves factor as it was.
bool CAmbientTemperatureDlg::FactorAt(int entry, QString& factor) const
{
    const LibRow& tdf = theApp.CableLibBlock.TDF;
    if (entry < 0 || entry >= tdf.size())
        return false;
    factor = tdf.Cell(entry);
    return true;
}

void CAmbientTemperatureDlg::OnInitDialog()
{
    const int entry = SelectComboText(m_temperature);
    // The factor of a temperature that is not in the list is the one the caller passed in.
    FactorAt(entry, m_factor);
    m_factorEdit->setText(m_factor);
}

void CAmbientTemperatureDlg::OnSelchangeTemperature()
{
    QString factor;
    // A typed temperature gives index -1, which keeps the factor already shown.
    if (FactorAt(m_combo->currentIndex(), factor)) {
        m_factor = factor;
        m_factorEdit->setText(m_factor);
    }
}

void CAmbientTemperatureDlg::accept()
{
    // The derating multiplies by the TDF factor of the temperature: one without a factor in the
    // row is refused, said, and the editor stays open with nothing changed.
    const QString typed = m_combo->currentText().remove(kDegree);
    double t = 0.0;
    // Example: 22 reads as a quantity but is no TDF key, so the lookup gives NO_VALUE and the
    // allowed entries are listed to the user.
    if (!ReadQuantity(typed, QuantitySign::Any, &t) || IsNoValue(theApp.HLookup(t, QStringLiteral("TDF")))) {
        QStringList entries;
        for (int i = 0; i < m_combo->count(); ++i)
            entries << m_combo->itemText(i);
        Prompt::Message(ChoiceRefusal(tr("적정 주위 온도"), entries));
        return;
    }
    m_temperature = typed;
    // The factor kept is the one on screen: from the last listed selection, or the one the caller
    // passed in.
    m_factor = m_factorEdit->text();
    QDialog::accept();
}
