/*
 * Turns reference workbook cells into table texts by a chosen reading rule, and stops the program
 * when a workbook it cannot do without is missing. ReadCell picks, for each Read kind, either the
 * cell's text through ReadText or its number printed by FormatFixed with a fixed count of
 * decimals.
 */
#include "library/core/libraryio.h"

#include "app/core/calcutil.h"
#include "platform/prompt.h"
#include "platform/xlsxbook.h"

#include <QCoreApplication>


namespace libio {

void ExitWorkbookNotFound(const QString& path)
{
    Prompt::Message(
        QCoreApplication::translate("Library", "적합한 Lib 파일을 찾지 못했습니다.\n%1").arg(path));
    Prompt::ExitProgram(1);
}

QString ReadText(const Sheet& sheet, int row, int col)
{
    // A hand-edited workbook may hold a number where a text is expected (a rated output, a
    // starting time): it reads as the text it shows.
    return sheet.readText(row, col).value_or(QString());
}

QString ReadCell(const Sheet& sheet, int row, int col, Read how)
{
    switch (how) {
    case Read::Text:
        return ReadText(sheet, row, col);
    case Read::F0:
        return FormatFixed(sheet.readNum(row, col), 0);
    case Read::F1:
        return FormatFixed(sheet.readNum(row, col), 1);
    case Read::F2:
        return FormatFixed(sheet.readNum(row, col), 2);
    case Read::F3:
        return FormatFixed(sheet.readNum(row, col), 3);
    case Read::F4:
        return FormatFixed(sheet.readNum(row, col), 4);
    case Read::F6:
        return FormatFixed(sheet.readNum(row, col), 6);
    // A cell holding the text "-" keeps it, so a dash in the workbook is not printed as a number.
    case Read::DashF2: {
        const std::optional<QString> s = sheet.readStr(row, col);
        if (s && *s == QLatin1String("-"))
            return *s;
        return FormatFixed(sheet.readNum(row, col), 2);
    }
    case Read::F0Dash: {
        // Any number whose printed form is "0" is shown as "-".
        QString t = FormatFixed(sheet.readNum(row, col), 0);
        if (t == QLatin1String("0"))
            t = QStringLiteral("-");
        return t;
    }
    }
    // Reached only for a Read value outside the listed kinds, and gives empty text.
    return QString();
}

}  // namespace libio
