#pragma once
// Stored generator-connection flags ("비상발전기 연결", A6 of an MCC panel's or a board's sheet)
// and how each reads, for the tests of the generator import and of the two sheet pages: "O" and
// "X" with blanks around them (a space, a tab, a no-break, ideographic or zero-width space), an
// empty cell and one of blanks, and texts outside the list.
#include "app/core/refusedinput.h"

#include <QString>
#include <QTest>

namespace generatorflags {

// Columns "flag" (as stored) and "read": "O", "X", or "?" for a flag outside the list, which is
// never "X" and is named.
inline void AddCases()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("read");
    const struct
    {
        const char* flag;
        const char* read;
    } cases[] = {
        {"O", "O"}, {"O ", "O"}, {" O", "O"}, {"\u3000O", "O"}, {"O\t", "O"}, {"\u200bO\u00a0", "O"},
        {"\u2060O", "O"},
        {"X", "X"}, {"X ", "X"}, {"", "X"}, {" ", "X"}, {"\u200b", "X"},
        {"o", "?"}, {"x", "?"}, {"abc", "?"}, {"OX", "?"}, {"O X", "?"}, {"-", "?"}, {"0", "?"},
    };
    for (const auto& c : cases)
        QTest::addRow("\"%s\"", c.flag) << QString::fromUtf8(c.flag) << QString::fromUtf8(c.read);
}

// What the import and the sheet pages say of a flag outside the list of the panel or board on
// sheet `sheet` of `workbook`.
inline QString UnknownFlagMessage(const QString& workbook, const QString& sheet, const QString& flag)
{
    return RefusedInputMessage(
        {workbook, sheet, 5, 0, QStringLiteral("비상발전기 연결"), flag,
         QStringLiteral("비상발전기 연결 여부를 알 수 없어 이 판넬은 발전기 부하로 불러오지 않습니다. "
                        "O 또는 X로 정하시기 바랍니다.")});
}

}  // namespace generatorflags
