/*
 * Compares a run's output with an expected text and reports the first differing tab-separated
 * field, or else the two line counts. GoldenDifference reads the expected text from a file,
 * rewriting that file from the output first when asked, and hands both texts to TextDifference.
 */
#include "golden.h"

#include "testsupport.h"

#include <QFile>
#include <QStringList>
#include <algorithm>

QString GoldenDifference(const QString& output, const QString& goldenPath)
{
    // With the variable set, the file is overwritten before the comparison, so the comparison that
    // follows passes unless the write failed.
    if (qEnvironmentVariableIsSet("SEVRIN_UPDATE_GOLDEN") && !WriteFile(goldenPath, output.toUtf8()))
        return QStringLiteral("cannot rewrite %1").arg(goldenPath);
    if (!QFile::exists(goldenPath))
        return QStringLiteral("no golden file %1").arg(goldenPath);
    const QString difference = TextDifference(output, QString::fromUtf8(ReadFile(goldenPath)));
    return difference.isEmpty() ? difference : goldenPath + QStringLiteral(": ") + difference;
}

QString TextDifference(const QString& output, const QString& expected)
{
    if (output == expected)
        return QString();
    const QStringList got = output.split(QLatin1Char('\n'));
    const QStringList want = expected.split(QLatin1Char('\n'));
    // Only the lines both texts have are compared field by field; lines count from 1 and fields
    // from 0.
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i) {
        const QStringList g = got[i].split(QLatin1Char('\t'));
        const QStringList w = want[i].split(QLatin1Char('\t'));
        for (qsizetype c = 0; c < std::max(g.size(), w.size()); ++c) {
            const QString gc = c < g.size() ? g[c] : QStringLiteral("(none)");
            const QString wc = c < w.size() ? w[c] : QStringLiteral("(none)");
            if (gc != wc)
                return QStringLiteral("line %1 field %2: got \"%3\", expected \"%4\"")
                    .arg(i + 1).arg(c).arg(gc, wc);
        }
    }
    // Reached when every shared line matches: "a\n" splits to ["a", ""] against ["a"], giving "2
    // lines, expected 1".
    return QStringLiteral("%1 lines, expected %2").arg(got.size()).arg(want.size());
}
