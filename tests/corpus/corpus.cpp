/*
 * Generates seeded projects for each corpus area, runs the recalculation driver over them on
 * worker threads, and turns the output into a transcript compared with golden files. Each area's
 * generator gets a CorpusRandom seeded from CorpusAreas, so the numbers it draws are fixed. Every
 * project lives under one `dir`, which also holds the program folder copied as "root". RunCorpus
 * writes one block per command: a "## name command exit code" header, stdout, stderr prefixed "!
 * ", then "= " cell lines. CorpusTranscriptFault, RunCorpusByProject and SplitCorpusTranscript
 * parse this format back.
 */
#include "corpus.h"

#include "common/calcdriver.h"
#include "common/companionsuffixes.h"
#include "common/golden.h"
#include "common/testsupport.h"
#include "app/core/sevrin.h"
#include "loads/core/designconditions.h"
#include "platform/xlsxbook.h"
#include "platform/xlsxutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <thread>

std::uint32_t CorpusRandom::next()
{
    // Knuth's MMIX constants; the high half is the better-mixed one.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return std::uint32_t(m_state >> 32);
}

int CorpusRandom::between(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // hi ≤ lo gives lo. Otherwise the offset is next() modulo the range size; between(1, 6) takes
    // next() % 6 and adds 1, giving 1 to 6.
    return lo + int(next() % std::uint32_t(hi - lo + 1));
}

bool CorpusRandom::chance(int percent)
{
    // between(0, 99) has 100 values, so chance(30) is true for 30 of them.
    return between(0, 99) < percent;
}

QString CorpusRandom::stepText(double lo, double hi, double step)
{
    // The 1e-9 absorbs floating error. In stepText(0, 0.3, 0.1), 0.3 / 0.1 is 2.9999999999999996,
    // which would truncate to 2; with the guard it gives 3, so four values from 0 to 0.3 can be
    // drawn.
    const int steps = int((hi - lo) / step + 1e-9);
    return CorpusNumber(lo + step * between(0, steps));
}

QString CorpusNumber(double v)
{
    // Rounded to what a user types (at most six decimals), then the shortest text of that.
    QString text = QLocale::c().toString(v, 'f', 6);
    // The C locale always uses '.' and no group separators. Traces: 2.5 gives "2.500000", then
    // "2.5"; 3 gives "3.", then "3". A value of -1e-7 goes "-0.000000", then "-0", then "0".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

const std::vector<CorpusArea>& CorpusAreas()
{
    static const std::vector<CorpusArea> areas = {
        {QStringLiteral("mcc"), 1001, &GenerateMccCorpus},
        {QStringLiteral("boards"), 2002, &GenerateBoardsCorpus},
        {QStringLiteral("sources"), 3003, &GenerateSourcesCorpus},
        {QStringLiteral("cables"), 4004, &GenerateCablesCorpus},
        {QStringLiteral("trays"), 5005, &GenerateTraysCorpus},
        {QStringLiteral("fault"), 6006, &GenerateFaultCorpus},
        {QStringLiteral("grounding"), 7007, &GenerateGroundingCorpus},
    };
    return areas;
}

bool MakeCorpusRoot(const QString& dir)
{
    const QString root = dir + QStringLiteral("/root");
    // form.pro marks a root already copied, so every project under `dir` shares one copy.
    if (QFileInfo::exists(root + QStringLiteral("/FORM/form.pro")))
        return true;
    return CopyProgramFolder(root);
}

QString NewCorpusProject(const QString& dir, const QString& name, QString& error)
{
    if (!MakeCorpusRoot(dir)) {
        error = QStringLiteral("cannot copy the program folder to ") + dir;
        return {};
    }
    const QString folder = dir + QLatin1Char('/') + name;
    const QString project = folder + QStringLiteral("/P.pro");
    // An existing project is removed first because QFile::copy does not overwrite. Owner
    // read-write is set because the copy keeps the source's permissions, which may be read-only.
    if (!QDir().mkpath(folder) || (QFile::exists(project) && !QFile::remove(project)) ||
        !QFile::copy(dir + QStringLiteral("/root/FORM/form.pro"), project) ||
        !QFile(project).setPermissions(QFile::ReadOwner | QFile::WriteOwner)) {
        error = QStringLiteral("cannot make the project ") + project;
        return {};
    }
    return project;
}

namespace {

QString Normalized(QString text, const QString& dir)
{
    // Replacing the run's folder with "<corpus>" lets transcripts from different temporary folders
    // compare equal.
    text.replace(dir, QStringLiteral("<corpus>"));
    return text;
}

void AppendLines(QString& out, const QString& text, const QString& prefix)
{
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out += prefix + line + QLatin1Char('\n');
}

// Every cell with a value of every sheet, row by row.
void DumpCells(QString& out, const QString& path, const QString& suffix)
{
    if (!QFileInfo::exists(path))
        return;
    Book book;
    if (!book.load(path)) {
        out += QStringLiteral("= %1 unreadable\n").arg(suffix);
        return;
    }
    // Only columns 0 to 255 are dumped. The row loop jumps to the next row with text and stops
    // when none is left (a negative row).
    constexpr int kLastCol = 255;
    for (int s = 0; s < book.sheetCount(); ++s) {
        Sheet* sheet = book.getSheet(s);
        for (int r = sheet->firstRowWithText(0, 0, kLastCol); r >= 0;
             r = sheet->firstRowWithText(r + 1, 0, kLastCol)) {
            for (int c = 0; c <= kLastCol; ++c) {
                const std::optional<QString> v = sheet->readText(r, c);
                if (!v || v->isEmpty())
                    continue;
                // Each line is "= suffix, sheet, cell name, value", tab-separated. The cell name
                // is built from the 1-based column and row.
                out += QStringLiteral("= %1\t%2\t%3\t%4\n")
                           .arg(suffix, sheet->name(), QString::fromStdString(xlsx::CellName(c + 1, r + 1)), *v);
            }
        }
    }
}

QString RunProject(const QString& dir, const CorpusProject& p, const QString& driver)
{
    QString out;
    const QString project = dir + QLatin1Char('/') + p.project;
    const QString folder = QFileInfo(project).absolutePath();
    const QString base = QFileInfo(project).completeBaseName();
    // Every command is a new driver run on the same project, and the dump follows each one, so
    // later dumps show the accumulated changes.
    for (const QString& command : p.commands) {
        QProcess proc;
        proc.start(driver, {QStringLiteral("--root"), dir + QStringLiteral("/root"),
                            QStringLiteral("--project"), project, command});
        // A driver that did not start or did not end is a failed command, never "exit 0".
        const bool finished = proc.waitForFinished(kPatienceMs);
        const QString why = finished ? QString() : proc.errorString();
        if (!finished) {
            proc.kill();
            proc.waitForFinished();
        }
        // A timeout or crash gives -1, so the header does not end in " exit 0" and
        // CorpusTranscriptFault reports it.
        const int code = finished && proc.exitStatus() == QProcess::NormalExit ? proc.exitCode() : -1;
        out += QStringLiteral("## %1 %2 exit %3\n").arg(p.name, command).arg(code);
        AppendLines(out, Normalized(QString::fromUtf8(proc.readAllStandardOutput()), dir), QString());
        // For a finished driver `why` is empty, and the extra line break vanishes under
        // SkipEmptyParts. A timeout's reason shows up as a "! " line.
        const QString err = QString::fromUtf8(proc.readAllStandardError()) + QLatin1Char('\n') + why;
        AppendLines(out, Normalized(err, dir), QStringLiteral("! "));
        for (const QString& suffix : p.dumped)
            DumpCells(out, folder + QLatin1Char('/') + base + suffix, suffix);
    }
    return out;
}

}  // namespace

QString RunCorpus(const QString& dir, const std::vector<CorpusProject>& projects,
                  const QString& driver, int jobs)
{
    // Each project has its own slot, and the atomic counter hands each index to exactly one
    // worker. The output therefore follows the order of `projects`, not the finishing order. A
    // `jobs` below 1 still gets one worker.
    std::vector<QString> parts(projects.size());
    std::atomic<std::size_t> nextProject{0};
    const auto work = [&] {
        for (std::size_t i = nextProject++; i < projects.size(); i = nextProject++)
            parts[i] = RunProject(dir, projects[i], driver);
    };
    std::vector<std::thread> workers;
    for (int j = 0; j < std::max(1, jobs); ++j)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    QString out;
    for (const QString& part : parts)
        out += part;
    return out;
}

std::map<QString, QString> RunCorpusByProject(const QString& dir, const std::vector<CorpusProject>& projects,
                                              const QString& driver, int jobs)
{
    std::map<QString, QString> byName;
    QString name;
    for (const QString& line : RunCorpus(dir, projects, driver, jobs).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("## ")))
            name = line.section(QLatin1Char(' '), 1, 1);
        byName[name] += line + QLatin1Char('\n');
    }
    return byName;
}

bool CopyCorpusFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    // Only plain files are copied, without subfolders. A copy fails if the target file already
    // exists.
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        if (!QFile::copy(f.filePath(), to + QLatin1Char('/') + f.fileName()))
            return false;
    return true;
}

QString CorpusTranscriptFault(const QString& transcript)
{
    for (const QString& line : transcript.split(QLatin1Char('\n'))) {
        // The result is the first stderr line or the first header whose exit is not 0; it is empty
        // when there is none.
        if (line.startsWith(QLatin1String("! ")) ||
            (line.startsWith(QLatin1String("## ")) && !line.endsWith(QLatin1String(" exit 0"))))
            return line;
    }
    return QString();
}

QString CorpusDifference(const QString& transcript, const QString& goldenPath)
{
    const QString fault = CorpusTranscriptFault(transcript);
    if (!fault.isEmpty())
        return QStringLiteral("a valid project failed or warned: ") + fault;
    return GoldenDifference(transcript, goldenPath);
}

bool OpenCorpusProject(CSevrinApp& app, const QString& dir, const QString& project, QString& error)
{
    auto& p = app.ProjectPathTable;
    p.RootPath = dir + QStringLiteral("/root");
    p.LibFolder = QStringLiteral("LIB");
    p.OutFolder = QStringLiteral("OUT");
    p.ProFolder = QStringLiteral("PRO");
    p.CiFolder = QStringLiteral("CI");
    p.LibWorkbookPath = p.RootPath + QStringLiteral("/LIB/lib_v3p4.xlsx");
    p.BreakerWorkbookPath = p.RootPath + QStringLiteral("/LIB/breaker_v3p4.xlsx");
    p.FormProPath = p.RootPath + QStringLiteral("/FORM/form.pro");
    p.FormXlsxPath = p.RootPath + QStringLiteral("/FORM/form.xlsx");
    p.CompanionSuffixTable = StandardCompanionSuffixes();
    p.CurrentProjectPath = project;
    // The loader ends the program on a missing library: checked here so it never gets there.
    if (!QFileInfo(p.LibWorkbookPath).isFile()) {
        error = QStringLiteral("no reference library at ") + p.LibWorkbookPath;
        return false;
    }
    // The library must load before the project, and the design conditions are applied from the
    // loaded project.
    app.LoadLibraryWorkbook();
    if (!app.LoadProjectFile(project, false)) {
        error = QStringLiteral("cannot read the project ") + project;
        return false;
    }
    ApplyProjectDesignConditions(app);
    return true;
}

std::vector<CorpusProject> GenerateCorpusArea(const QString& dir, const QString& area, QString& error)
{
    std::vector<CorpusProject> made;
    for (const CorpusArea& a : CorpusAreas()) {
        if (a.name != area)
            continue;
        CorpusRandom rnd(a.seed);
        // An unknown area gives an empty list and leaves `error` untouched. A failing generator
        // also gives an empty list, with `error` as it set it.
        if (!a.generate(dir, rnd, made, error))
            return {};
    }
    return made;
}

const std::vector<CorpusProject>& SeededCorpus::projects(const QString& area)
{
    auto it = m_projects.find(area);
    if (it == m_projects.end()) {
        QString error;
        // Each area is generated once and cached, even when the result is empty after a failure;
        // the error is only warned about.
        it = m_projects.emplace(area, GenerateCorpusArea(m_dir, area, error)).first;
        if (!error.isEmpty())
            qWarning("%s: %s", qPrintable(area), qPrintable(error));
    }
    return it->second;
}

bool StoreCorpusCell(const QString& path, const QString& sheetName, int row, int col, const QString& text)
{
    Book book;
    if (!book.load(path))
        return false;
    for (int s = 0; s < book.sheetCount(); ++s) {
        Sheet* sheet = book.getSheet(s);
        // The first sheet with that name is written, and the whole book is saved. No such sheet
        // returns false without saving.
        if (sheet->name() == sheetName)
            return sheet->writeStr(row, col, text) && book.save(path);
    }
    return false;
}

bool FindCorpusCell(const QString& dir, const std::vector<CorpusProject>& projects, const CorpusCellQuery& q,
                    CorpusCell& found)
{
    const auto matches = [](const QString& pattern, const QString& text) {
        // The non-capturing group makes an alternation such as "a|b" match the whole text, not
        // just one end of it.
        return QRegularExpression(QStringLiteral("^(?:%1)$").arg(pattern)).match(text).hasMatch();
    };
    for (const CorpusProject& p : projects) {
        const QFileInfo pro(QDir(dir).filePath(p.project));
        const QString path = pro.absolutePath() + QLatin1Char('/') + pro.completeBaseName() + q.suffix;
        Book book;
        if (!QFileInfo::exists(path) || !book.load(path))
            continue;
        for (int s = 0; s < book.sheetCount(); ++s) {
            const Sheet* sheet = book.getSheet(s);
            if (!q.sheet.isEmpty() && sheet->name() != q.sheet)
                continue;
            // A negative q.row scans rows 0 to 1000. Every (column, pattern) pair in q.where must
            // match on the same row, and the first hit in project order wins.
            const int first = q.row >= 0 ? q.row : 0;
            const int last = q.row >= 0 ? q.row : 1000;
            for (int r = first; r <= last; ++r) {
                const QString text = sheet->readText(r, q.column).value_or(QString());
                if (text.isEmpty() || !matches(q.find, text))
                    continue;
                const bool where = std::all_of(q.where.begin(), q.where.end(), [&](const auto& w) {
                    return matches(w.second, sheet->readText(r, w.first).value_or(QString()));
                });
                if (!where)
                    continue;
                found = {p, sheet->name(), r, text};
                return true;
            }
        }
    }
    return false;
}

CorpusTranscript SplitCorpusTranscript(const QString& text, const QString& folder, const QString& original)
{
    CorpusTranscript t;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Paths of the copy's folder are rewritten to the original's, so a transcript of a copied
        // project compares with the original one.
        line.replace(QStringLiteral("<corpus>/") + folder + QLatin1Char('/'),
                     QStringLiteral("<corpus>/") + original + QLatin1Char('/'));
        if (line.startsWith(QLatin1String("## ")))
            line = line.section(QLatin1Char(' '), 2);  // the command and its exit code
        if (line.startsWith(QLatin1String("! "))) {
            t.said << line;
        } else if (line.startsWith(QLatin1String("= "))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            // The key is the first three tab fields ("= suffix", sheet, cell), and the rest is
            // rejoined so tabs inside a value survive. A later line for the same cell overwrites,
            // so the last command's value wins.
            t.stored[f.mid(0, 3).join(QLatin1Char('\t'))] = f.mid(3).join(QLatin1Char('\t'));
        } else {
            t.printed << line;
        }
    }
    return t;
}

bool CorpusNoFigure(const QString& field)
{
    const QStringList parts = field.split(QLatin1Char('|'));
    // "-" and "-|-|-" count as no figure, but the empty string does not, because splitting it
    // gives [""].
    return std::all_of(parts.begin(), parts.end(), [](const QString& p) { return p == QLatin1String("-"); }) ||
           field == QLatin1String("Chk") || field == QLatin1String("Check") || field == QLatin1String("?") ||
           field.contains(QStringLiteral("알 수 없어"));
}

bool CorpusFiguresDashed(const QString& before, const QString& after)
{
    // True when `after` has no figure at all, or equals `before` with some numbers replaced by
    // "-".
    return CorpusNoFigure(after) || CorpusNumbersDashed(before, after);
}

bool CorpusNumbersDashed(const QString& before, const QString& after)
{
    static const QRegularExpression number(QStringLiteral("[0-9]+(?:\\.[0-9]+)?"));
    QString pattern;
    qsizetype at = 0;
    for (auto it = number.globalMatch(before); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pattern += QRegularExpression::escape(before.mid(at, m.capturedStart() - at));
        // Each number becomes an alternative with "-". Before "3.5 kA" gives the pattern
        // (?:3\.5|-) kA, and the anchored match accepts "- kA" and "3.5 kA" but not "4 kA".
        pattern += QStringLiteral("(?:%1|-)").arg(QRegularExpression::escape(m.captured()));
        at = m.capturedEnd();
    }
    pattern += QRegularExpression::escape(before.mid(at));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(after).hasMatch();
}
