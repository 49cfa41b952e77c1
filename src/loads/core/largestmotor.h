#pragma once
// How a motor-control-centre panel's largest motor travels as text: in the panel record
// (items 10 to 15 and 17 to 19), into the transformer's and the cable schedule's imports and
// into the feeder row's "최대M기동" cells. A panel without a motor stores its starting kVA and
// time as "-" and no method, as files have always held it; a largest motor that is not known
// (a motor whose load is refused or that the motor library does not hold may be it) stores
// kUnknownMotorText instead, which no reader takes for a figure or for "no motor".
#include <QString>
#include <QStringView>

inline constexpr char16_t kUnknownMotorChars[] = u"?";

inline QString UnknownMotorText()
{
    return QString::fromUtf16(kUnknownMotorChars);
}

// True for the stored mark of an unknown largest motor (blanks around it ignored).
inline bool IsUnknownMotorText(QStringView text)
{
    return text.trimmed() == QStringView(kUnknownMotorChars);
}
