/*
 * Keeps a table from command name to function, filled by registrar objects as static objects are
 * constructed, then looked up by name or listed. The other functions format output and
 * diagnostics: result fields become one tab-separated line, and warnings or store failures become
 * single lines on the context's error stream.
 */
#include "calccommand.h"

#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "platform/savefailure.h"

#include <QStringList>
#include <map>

namespace {

// A function-local static is built on its first call, so registrars in other files can use it
// during static initialization, whatever order those files are initialized in.
std::map<QString, CalcCommandFn>& Registry()
{
    static std::map<QString, CalcCommandFn> commands;
    return commands;
}

}  // namespace

CalcCommandRegistrar::CalcCommandRegistrar(const char* name, CalcCommandFn fn)
{
    // A second registration under the same name replaces the first.
    Registry()[QString::fromLatin1(name)] = fn;
}

CalcCommandFn FindCalcCommand(const QString& name)
{
    const auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

QStringList CalcCommandNames()
{
    QStringList names;
    // std::map orders its keys, so the names come out sorted.
    for (const auto& entry : Registry())
        names << entry.first;
    return names;
}

void WriteCalcLine(QTextStream& out, const QStringList& fields)
{
    QStringList clean;
    clean.reserve(fields.size());
    // Each field is a copy, so the caller's list is untouched; "a\tb" is written as "a b" and
    // stays one field.
    for (QString f : fields) {
        f.replace(QLatin1Char('\t'), QLatin1Char(' '));
        f.replace(QLatin1Char('\r'), QLatin1Char(' '));
        f.replace(QLatin1Char('\n'), QLatin1Char(' '));
        clean << f;
    }
    out << clean.join(QLatin1Char('\t')) << '\n';
}

void WarnRowLimit(CalcContext& ctx, const QString& workbookPath, int limit)
{
    WarnRowsLeftOut(ctx, companion::RowLimitMessage(workbookPath, limit));
}

void WarnUnreadableFeeders(CalcContext& ctx)
{
    // As the MCC and board screens say it after their calculation.
    const QString path = theApp.CompanionPath(CSevrinApp::CableWorkbook);
    if (!companion::UnreadableMessage(path).isEmpty())
        SayUnreadable(ctx, path);
}

void SayUnreadable(CalcContext& ctx, const QString& workbookPath)
{
    ctx.err << companion::UnreadableText() << ' ' << workbookPath << '\n';
}

void SayNotStored(CalcContext& ctx, const QString& notStored, const QString& workbookPath)
{
    // The refused-save text may span lines; it is flattened to keep one message per line.
    ctx.err << RefusedSaveText(notStored, {workbookPath}).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
}

QString MccNotStoredText()
{
    return QStringLiteral("동력 파일을 저장하지 못했습니다.");
}

QString BoardNotStoredText()
{
    return QStringLiteral("분전반 파일을 저장하지 못했습니다.");
}

void WarnRowsLeftOut(CalcContext& ctx, const QString& message)
{
    // An empty message means no rows were left out, so nothing is written.
    if (message.isEmpty())
        return;
    QString text = message;
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    ctx.err << text << '\n';
}

void WarnRefusedInputs(CalcContext& ctx, const std::vector<RefusedInput>& inputs)
{
    for (const RefusedInput& input : inputs)
        ctx.err << RefusedInputMessage(input) << '\n';
}
