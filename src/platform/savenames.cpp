/*
 * Makes and recognises the hidden names of the save path: a prefix followed by exactly 16
 * lower-case hex digits. RandomName draws 64 system-random bits; IsRandomName accepts only that
 * exact form.
 */
#include "savenames.h"

#include <QRandomGenerator>

namespace {

constexpr int kRandomDigits = 16;

}  // namespace

QByteArray SavePath::RandomName(const char* prefix)
{
    // number(...,16) gives lower-case hex without leading zeros, and rightJustified pads to 16,
    // e.g. 0xabc becomes "0000000000000abc".
    return prefix + QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(kRandomDigits, '0');
}

bool SavePath::IsRandomName(QByteArrayView name, QByteArrayView prefix)
{
    // The length is checked first, so a longer or shorter name is refused before any character is
    // looked at.
    if (name.size() != prefix.size() + kRandomDigits || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        // Upper-case hex is refused, matching only what RandomName makes.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

bool SavePath::IsStagedName(QByteArrayView name)
{
    return IsRandomName(name, kStagedPrefix);
}
