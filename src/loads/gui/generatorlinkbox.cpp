/*
 * Shows a stored generator-link flag as a check box: ReadGeneratorLink decides the state, an
 * unknown flag shows partly checked and is kept in m_unread so Mark() returns it unchanged, and
 * any click clears it, leaving a plain two-state box.
 */
#include "loads/gui/generatorlinkbox.h"

#include "loads/core/generatorsizing.h"

GeneratorLinkBox::GeneratorLinkBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(this, &QCheckBox::clicked, this, [this] {
        m_unread.clear();
        setTristate(false);
    });
}

bool GeneratorLinkBox::ShowStored(const QString& stored)
{
    const GeneratorLink link = ReadGeneratorLink(stored);
    if (link == GeneratorLink::Unknown) {
        m_unread = stored;
        setCheckState(Qt::PartiallyChecked);
        return false;
    }
    m_unread.clear();
    setTristate(false);
    setChecked(link == GeneratorLink::On);
    return true;
}

QString GeneratorLinkBox::Mark() const
{
    if (checkState() == Qt::PartiallyChecked)
        return m_unread;
    return isChecked() ? QStringLiteral("O") : QStringLiteral("X");
}
