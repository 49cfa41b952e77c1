#pragma once
// A stored input that nothing can read (a hand edit, a figure that is no number, a choice the
// tables do not hold): where it lies and what it holds, and the one text that says it on the
// screens, among the report's warnings and on the driver's warning line. Every figure built on
// such a cell is "-"; the text tells the user which cell to mend.
#include <QString>
#include <QStringList>

#include <vector>

struct RefusedInput
{
    QString workbook;  // the file's path
    QString sheet;     // the sheet's name
    int sheetRow = 0;  // 0-based row of the sheet
    int col = 0;       // 0-based column of the sheet
    QString caption;   // what the cell holds for the user ("설치방법", "폭[mm]")
    QString text;      // what it holds
    // What the calculation did without it, where that is not "-" for what rests on it (a
    // table it takes instead); empty for "-".
    QString taken = {};
};

// The cell as a spreadsheet names it, "F12".
QString RefusedInputCell(const RefusedInput& input);
// One input: "저장된 값을 읽을 수 없습니다: PATH 시트 SHEET 셀 F12 (CAPTION "TEXT"). 이 값에
// 따른 결과는 "-"입니다." (or, where the calculation took something else, `taken`)
QString RefusedInputMessage(const RefusedInput& input);
// Every input, one line each; "" for none.
QString RefusedInputsMessage(const std::vector<RefusedInput>& inputs);
// One text per input, in order.
QStringList RefusedInputMessages(const std::vector<RefusedInput>& inputs);
// What a message box says of many refusals: the first `shown` texts, one a line, then how many
// more there are ("... 외 N개"); "" for none.
QString RefusalsShown(const QStringList& messages, int shown = 10);

// A design condition of the project file that a calculation needs and cannot read (a text that
// is no number in its range, a hand edit), said as a stored cell is: "저장된 값을 읽을 수
// 없습니다: PATH 섹션 SECTION 키 KEY (CAPTION "TEXT"). 이 값에 따른 결과는 "-"입니다."
QString RefusedConditionMessage(const QString& projectPath, const QString& section,
                                const QString& key, const QString& caption, const QString& text);

// A design condition the project file lacks, whose default the calculation cannot read:
// "값이 없습니다: PATH 섹션 SECTION 키 KEY (CAPTION). 이 값에 따른 결과는 "-"입니다."
QString MissingConditionMessage(const QString& projectPath, const QString& section,
                                const QString& key, const QString& caption);
