/*
 * Builds throwaway driver projects for tests and checks the driver's runs on them. Each project is
 * a copy of the build's program folder under "root" plus one project file copied from
 * FORM/form.pro. TempDriverProject makes its project in its own temporary folder when constructed.
 * CommandProject also creates an app object and installs the recording prompt, then runs an
 * optional prepare step. The Verify helpers compare exit code, stdout and stderr exactly, and
 * check that files stay unchanged.
 */
#include "driverproject.h"

#include "companionsuffixes.h"
#include "recordingprompt.h"
#include "testsupport.h"
#include "unprintable.h"

#include "app/core/sevrin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

DriverProject MakeDriverProject(const QString& dir, const QString& name)
{
    DriverProject p;
    p.root = dir + QStringLiteral("/root");
    p.project = dir + QLatin1Char('/') + name;
    // Each step runs only if the one before succeeded, so ok is false at the first failure.
    p.ok = CopyProgramFolder(p.root) && QDir().mkpath(QFileInfo(p.project).absolutePath()) &&
           QFile::copy(p.root + QStringLiteral("/FORM/form.pro"), p.project) &&
           QFile(p.project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return p;
}

TempDriverProject::TempDriverProject(const QString& name)
{
    // When the temporary folder is invalid, m_made stays default-constructed.
    if (m_dir.isValid())
        m_made = MakeDriverProject(m_dir.path(), name);
}

CalcRun TempDriverProject::run(const QString& command) const
{
    return RunSevrinCalc(root(), project(), command);
}

CommandProject::CommandProject(const Prepare& prepare, const QString& name)
    : TempDriverProject(name), m_app(std::make_unique<CSevrinApp>())
{
    RecordingPrompt::Install();
    // Prepare runs only on a made project; a null prepare counts as success.
    m_ready = TempDriverProject::ok() && (!prepare || prepare(*m_app, *this));
}

CommandProject::~CommandProject() = default;

bool UseDriverProject(CSevrinApp& app, const TempDriverProject& where)
{
    app.ProjectPathTable.CompanionSuffixTable = StandardCompanionSuffixes();
    app.ProjectPathTable.CurrentProjectPath = where.project();
    return true;
}

QString PrintedRun::field(int line, int column) const
{
    // value() gives an empty string for a line or column out of range, so a missing field reads as
    // empty.
    return lines.value(line).split(QLatin1Char('\t')).value(column);
}

bool EditProjectKey(const QString& project, const QByteArray& key, const QByteArray& text)
{
    QFile f(project);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray all = f.readAll();
    f.close();
    const QByteArray start = key + '=';
    // The key must begin a line; for "A=1\nB=2" and key B, indexOf finds 3, and the next line
    // moves past "\nB=" to 6.
    qsizetype at = all.startsWith(start) ? 0 : all.indexOf('\n' + start);
    if (at < 0)
        return false;
    at += at == 0 ? start.size() : start.size() + 1;
    qsizetype end = at;
    // The value ends before '\n' or '\r', so a CRLF line ending is kept.
    while (end < all.size() && all[end] != '\n' && all[end] != '\r')
        ++end;
    all.replace(at, end - at, text);
    // The whole file is rewritten; a short write counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(all) == all.size();
}

PrintedRun RunPrinting(const TempDriverProject& p, const QString& command)
{
    PrintedRun r;
    r.run = p.run(command);
    // Blank lines are dropped, so line indexes count only non-empty lines.
    r.lines = r.run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString unprintable = FindUnprintableFigure(r.run.out);
    // A nonzero exit code is reported in preference to an unprintable figure.
    if (r.run.exitCode != 0)
        r.failure = QStringLiteral("exit code %1: %2").arg(r.run.exitCode).arg(r.run.err);
    else if (!unprintable.isEmpty())
        r.failure = QStringLiteral("printed ") + unprintable;
    return r;
}

void VerifyWorkbookMissingThenUnreadable(const TempDriverProject& p, const QString& file,
                                         const QString& command)
{
    const QString path = QFileInfo(p.project()).absolutePath() + QLatin1Char('/') + file;
    QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    // With no workbook present, the command must succeed and print nothing.
    const CalcRun none = p.run(command);
    QVERIFY2(none.exitCode == 0, qPrintable(none.err));
    QVERIFY2(none.out.isEmpty(), qPrintable(none.out));
    QVERIFY2(none.err.isEmpty(), qPrintable(none.err));
    VerifyUnreadableWorkbookRefused(p, path, command);
}

void VerifyUnstorableWorkbookRefused(const TempDriverProject& p, const QString& path,
                                     const QString& command, const QString& notStored)
{
    const QMap<QString, QByteArray> before = FolderSnapshot(p.dir());
    const CalcRun r = RunSevrinCalcRefusingWrites(p.root(), p.project(), command);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    // The driver refuses writes by a file-size limit of zero: that cause, and nothing stored.
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: ") + notStored + QLatin1Char(' ') + path +
                        QStringLiteral(" 원인: 파일 크기 제한에 걸렸습니다: ") + path +
                        QStringLiteral(" 이번 저장으로 바뀐 파일은 없습니다.\n"));
    // The folder must be byte for byte as before the run.
    QCOMPARE(ChangedEntries(before, FolderSnapshot(p.dir())), QStringList());
}

void VerifyUnreadableWorkbookRefused(const TempDriverProject& p, const QString& path, const QString& command)
{
    const QByteArray junk("not a workbook");
    QVERIFY(WriteFile(path, junk));
    const CalcRun r = p.run(command);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    // One line in the screens' words, naming the workbook.
    QCOMPARE(r.err, QStringLiteral("sevrin-calc: 파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다. ") + path +
                        QLatin1Char('\n'));
    QCOMPARE(ReadFile(path), junk);
}
