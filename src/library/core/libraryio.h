#pragma once
// Reading the reference workbooks: cell reading rules, the caches of the breaker workbook and of the user's
// motor rows, and the search of the user's motor rows.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class CSevrinApp;
class Sheet;
class LibCells;

namespace libio {

// How a workbook cell becomes a table text.
enum class Read : std::uint8_t {
    Text,    // the cell's text; a number cell as its shortest decimal text; empty otherwise
    F0,      // the number printed with 0..4 or 6 decimals; text or empty reads as 0
    F1,
    F2,
    F3,
    F4,
    F6,
    DashF2,  // "-" kept, otherwise F2
    F0Dash,  // F0, with "0" replaced by "-"
};

QString ReadCell(const Sheet& sheet, int row, int col, Read how);
// Any cell's value as text (Sheet::readText); empty for an empty cell.
QString ReadText(const Sheet& sheet, int row, int col);

// A reference workbook the program cannot work without is missing or unreadable: tells the
// user which file and ends the program with exit code 1.
[[noreturn]] void ExitWorkbookNotFound(const QString& path);

// Forgets what was parsed of a workbook, after the program itself wrote it.
void InvalidateBreakerCache();
void InvalidateUserMotorCache();

// The first of the user's motor rows 0 .. UserMotorCount - 1 (library workbook sheet 9) with
// field 0 filled, field 1 read as a number equal to `ratedOutput` and field 7 equal to
// `startingMethod`: copies its fields 1..18 into `fields` (field 0 is the caller's) and
// answers true. The row buffer UserMotorRow is left holding the last row a row-by-row search
// reads (the match, or the last user motor). Looks at the file at most once; not at all
// without user motors.
bool FindUserMotor(CSevrinApp& app, double ratedOutput, const QString& startingMethod,
                   std::array<QString, 19>& fields);
// Test seam: called with the path each time the user motor rows are read from the library
// workbook (not when they are served from the index), also when the read fails. An empty
// function ends it.
void SetUserMotorReadObserver(std::function<void(const QString& path)> observer);

}  // namespace libio
