/*
 * Fills an InputValue from a cell's text, as a number or a listed choice, marking what neither
 * takes as refused.
 */
#include "app/core/inputvalue.h"

void ReadNumberInput(QStringView text, QuantitySign sign, InputValue& v)
{
    double d = 0.0;
    if (ReadQuantity(text, sign, &d))
        v.number = d;
    v.refused = !v.number;
}

void ReadChoiceInput(const QString& text, const QStringList* choices, InputValue& v)
{
    // A null choice list refuses every text, and a refused text leaves v.text as it was.
    v.refused = !(choices && choices->contains(text));
    if (!v.refused)
        v.text = text;
}
