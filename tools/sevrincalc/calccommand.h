#pragma once
// Commands of the headless recalculation driver. Each command lives in its own cmd_<name>.cpp
// and registers itself with a file-scope CalcCommandRegistrar; main() has loaded the reference
// workbooks and the project (with its design conditions applied) before a command runs.
#include "app/core/refusedinput.h"

#include <QString>
#include <QTextStream>

#include <vector>

struct CalcContext
{
    QString root;         // program folder (LIB/ below it)
    QString projectPath;  // the loaded project file
    // UTF-8 result lines: kind and key first, fields separated by one tab. They reach stdout
    // only when the command succeeds: a failed run prints no half a result.
    QTextStream& out;
    // What went wrong, or a warning: a line per message. main() writes everything said during
    // the run as one stderr line with the driver's prefix (CalcDiagnostics).
    QTextStream& err;
};

// Returns the process exit code: 0 on success, 1 when something the command needs is missing
// or unreadable or a result could not be stored (after a line on ctx.err). A command that
// fails leaves every file as it found it.
using CalcCommandFn = int (*)(CalcContext& ctx);

struct CalcCommandRegistrar
{
    CalcCommandRegistrar(const char* name, CalcCommandFn fn);
};

// The registered command of that name, or nullptr.
CalcCommandFn FindCalcCommand(const QString& name);
// Registered names, sorted (for the usage line).
QStringList CalcCommandNames();

// One output line: fields joined by tabs; tabs and line breaks inside a field become blanks so
// a field can never split a line.
void WriteCalcLine(QTextStream& out, const QStringList& fields);

// A list whose workbook holds more rows than the list takes: the rows past the limit are not
// computed (and stay in the file). Says so on ctx.err; the run still succeeds.
void WarnRowLimit(CalcContext& ctx, const QString& workbookPath, int limit);
// Stored rows a list leaves out (past its limit, or below a row that ends it), as the list's
// own ...LeftOut or ...Gap function says them: on ctx.err; nothing for "". The run still
// succeeds.
void WarnRowsLeftOut(CalcContext& ctx, const QString& message);
// A cable schedule that exists and cannot be read: the feeders' breakers and cables the MCC
// panels and boards take from it are "-". Says so on ctx.err; the run still succeeds.
void WarnUnreadableFeeders(CalcContext& ctx);
// A workbook the command cannot read, or whose results it cannot store: the screens' words,
// one line on ctx.err naming the workbook. `notStored` is the screen's first words; the line
// names the workbook, the cause and whether anything was stored (RefusedSaveText).
void SayUnreadable(CalcContext& ctx, const QString& workbookPath);
void SayNotStored(CalcContext& ctx, const QString& notStored, const QString& workbookPath);
// The screens' messages for a store into the MCC and panel-board workbooks that failed.
QString MccNotStoredText();
QString BoardNotStoredText();
// Stored inputs a command could not read: one message each, naming the workbook, the sheet and
// the cell (RefusedInputMessage). The run still succeeds; what rests on them prints "-".
void WarnRefusedInputs(CalcContext& ctx, const std::vector<RefusedInput>& inputs);
