#pragma once
// The "비상발전기 연결" check box of the MCC and panel-board sheet pages. A stored flag that is
// unknown (ReadGeneratorLink) shows partly checked, never unchecked, and is stored back as it
// stands until the user clicks the box, which decides it.
#include <QCheckBox>
#include <QString>

class GeneratorLinkBox : public QCheckBox
{
public:
    explicit GeneratorLinkBox(const QString& text, QWidget* parent);

    // Shows the flag the panel's sheet holds; false when it is unknown.
    bool ShowStored(const QString& stored);
    // What the panel's record stores: "O" or "X", or the unknown flag as it was stored.
    QString Mark() const;

private:
    QString m_unread;  // the unknown flag shown, until a click decides it
};
