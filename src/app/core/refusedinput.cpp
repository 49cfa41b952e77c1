/*
 * Builds the texts that tell the user about stored inputs that cannot be read: workbook cells
 * described by RefusedInput, and keys of the project file. Each message stays on one line. OneLine
 * flattens the stored text so that the lists joined with "\n" by RefusedInputsMessage and
 * RefusalsShown hold exactly one refusal per line.
 */
#include "app/core/refusedinput.h"

#include "platform/xlsxutil.h"

#include <QStringList>

namespace {

// A stored text as it stands inside a one-line message.
QString OneLine(QString text)
{
    // A newline inside a cell would otherwise split one refusal over several lines of a joined
    // list.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

}  // namespace

QString RefusedInputCell(const RefusedInput& input)
{
    // Both indexes are 0-based, so one is added to each before naming the cell; column 5, row 11
    // gives "F12".
    return QString::fromStdString(xlsx::CellName(input.col + 1, input.sheetRow + 1));
}

QString RefusedInputMessage(const RefusedInput& input)
{
    // An empty `taken` means everything built on the cell is "-", so that standard sentence stands
    // in its place.
    const QString outcome =
        input.taken.isEmpty() ? QStringLiteral("이 값에 따른 결과는 \"-\"입니다.") : input.taken;
    return QStringLiteral("저장된 값을 읽을 수 없습니다: %1 시트 %2 셀 %3 (%4 \"%5\"). %6")
        .arg(input.workbook, input.sheet, RefusedInputCell(input), input.caption, OneLine(input.text),
             outcome);
}

QString RefusedInputsMessage(const std::vector<RefusedInput>& inputs)
{
    return RefusedInputMessages(inputs).join(QLatin1Char('\n'));
}

QStringList RefusedInputMessages(const std::vector<RefusedInput>& inputs)
{
    QStringList lines;
    lines.reserve(qsizetype(inputs.size()));
    for (const RefusedInput& input : inputs)
        lines << RefusedInputMessage(input);
    return lines;
}

QString RefusalsShown(const QStringList& messages, int shown)
{
    // For example, 13 messages with shown 10 give ten lines followed by "... 외 3개"; 10 or fewer
    // messages give all of them, and none gives "".
    if (messages.size() <= shown)
        return messages.join(QLatin1Char('\n'));
    return messages.mid(0, shown).join(QLatin1Char('\n')) +
           QStringLiteral("\n... 외 %1개").arg(messages.size() - shown);
}

QString RefusedConditionMessage(const QString& projectPath, const QString& section,
                                const QString& key, const QString& caption, const QString& text)
{
    return QStringLiteral("저장된 값을 읽을 수 없습니다: %1 섹션 %2 키 %3 (%4 \"%5\"). "
                          "이 값에 따른 결과는 \"-\"입니다.")
        .arg(projectPath, section, key, caption, OneLine(text));
}

QString MissingConditionMessage(const QString& projectPath, const QString& section,
                                const QString& key, const QString& caption)
{
    return QStringLiteral("값이 없습니다: %1 섹션 %2 키 %3 (%4). 이 값에 따른 결과는 \"-\"입니다.")
        .arg(projectPath, section, key, caption);
}
