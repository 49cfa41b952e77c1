#pragma once
// The seeded corpus of valid projects: each area's generator writes random projects that the
// program accepts as they are, the runner runs the driver's commands on them and prints one
// transcript per area, which the golden files hold. The projects are made anew from their seed
// on every run, so the corpus itself is the generators and their seeds.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct CorpusProject
{
    QString name;          // unique in the corpus, e.g. "boards-017": the transcript's block header
    QString project;       // the project file, relative to the corpus folder
    QStringList commands;  // driver commands, run in this order on the one project folder
    QStringList dumped;    // companion suffixes ("_20.xlsx") whose cells are printed after each command
};

// A random source whose sequence is the same on every machine and standard library: a
// 64-bit linear congruential generator, no std distributions (their results are not fixed).
class CorpusRandom
{
public:
    explicit CorpusRandom(std::uint64_t seed) : m_state(seed * 2862933555777941757ULL + 3037000493ULL) {}
    std::uint32_t next();
    int between(int lo, int hi);           // lo..hi, both included
    bool chance(int percent);              // true in `percent` of 100 draws
    // lo, lo + step, ... up to hi, as a text the way a user types it ("2.5", "10").
    QString stepText(double lo, double hi, double step);
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[std::size_t(between(0, int(items.size()) - 1))];
    }
    QString pick(const QStringList& items) { return items[between(0, int(items.size()) - 1)]; }

private:
    std::uint64_t m_state;
};

// A number as a user types it: the shortest text, no exponent, locale-free.
QString CorpusNumber(double v);

// Writes the area's projects below `dir` (the program folder is `dir`/root); false with `error`
// set when a file could not be made.
using CorpusGenerator =
    std::function<bool(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)>;

struct CorpusArea
{
    QString name;          // the golden file is golden/<name>.txt
    std::uint64_t seed;
    CorpusGenerator generate;
};
const std::vector<CorpusArea>& CorpusAreas();

class CSevrinApp;

// Copies the build's program folder to `dir`/root once; true when it is there.
bool MakeCorpusRoot(const QString& dir);
// `dir`/`name`/P.pro made from the program folder's blank project form; the project file's
// absolute path, or empty text with `error` set.
QString NewCorpusProject(const QString& dir, const QString& name, QString& error);
// A fresh application on `project` (its program folder `dir`/root), as the program has it after
// the project was opened: the reference library loaded, the project's sections read and its
// design conditions applied. False with `error` set when either cannot be read.
bool OpenCorpusProject(CSevrinApp& app, const QString& dir, const QString& project, QString& error);

// Runs every project's commands with `driver` (root `dir`/root) on `jobs` projects at a time
// and gives the transcript: per command a header line "## name command exit N" (-1 for a
// driver that did not start, crashed or did not end within kPatienceMs, with the reason as a
// stderr line), its stdout, its stderr lines prefixed "! ", then every non-empty cell of the
// dumped workbooks as "= suffix sheet cell value". The corpus folder's path is written as
// "<corpus>".
QString RunCorpus(const QString& dir, const std::vector<CorpusProject>& projects,
                  const QString& driver, int jobs);

// RunCorpus, its transcript split by project: each project's name and its part.
std::map<QString, QString> RunCorpusByProject(const QString& dir, const std::vector<CorpusProject>& projects,
                                              const QString& driver, int jobs);
// Copies the files of folder `from` (a corpus project) into folder `to`, made if need be.
bool CopyCorpusFolder(const QString& from, const QString& to);

// ---- one-cell edits of a seeded project, for the sweeps of stored inputs ----
// The area's seeded projects, written below `dir`; none, with `error` set, when one cannot be.
std::vector<CorpusProject> GenerateCorpusArea(const QString& dir, const QString& area, QString& error);
// Each area's seeded projects, generated below `dir` at their first use and kept; none (and a
// warning) when they cannot be written.
class SeededCorpus
{
public:
    explicit SeededCorpus(QString dir) : m_dir(std::move(dir)) {}
    const std::vector<CorpusProject>& projects(const QString& area);

private:
    QString m_dir;
    std::map<QString, std::vector<CorpusProject>> m_projects;
};
// Sets one cell of a workbook's sheet to `text` and saves it; false when either cannot be had.
bool StoreCorpusCell(const QString& path, const QString& sheetName, int row, int col, const QString& text);

// A cell wanted: in `suffix`'s workbook (sheets named `sheet`, any where empty), column
// `column` holding a text that matches `find` on a row whose columns `where` match their
// patterns (whole texts); `row` fixes the sheet row (0-based) instead of any.
struct CorpusCellQuery
{
    QString suffix;
    QString sheet;
    int column = 0;
    QString find;
    std::vector<std::pair<int, QString>> where = {};
    int row = -1;
};
struct CorpusCell
{
    CorpusProject project;
    QString sheet;
    int row = -1;
    QString text;
};
// The first such cell among `projects` (below `dir`); false when none holds one.
bool FindCorpusCell(const QString& dir, const std::vector<CorpusProject>& projects, const CorpusCellQuery& query,
                    CorpusCell& found);

// A project's transcript split by what it holds: the printed lines in order (a command's
// header without the project's name), the stored cells by place and the lines said on stderr;
// the path of the copy `folder` written as that of the project `original`.
struct CorpusTranscript
{
    QStringList printed;
    std::map<QString, QString> stored;  // "= suffix\tsheet\tcell" -> value
    QStringList said;
};
CorpusTranscript SplitCorpusTranscript(const QString& text, const QString& folder, const QString& original);
// Whether `after` is `before` with some of its numbers "-" ("168KVA (134.5kW)" ->
// "-KVA (-kW)"), every other character as it was.
bool CorpusNumbersDashed(const QString& before, const QString& after);

// The first line of a transcript that shows a failed command (an exit other than 0) or a
// stderr line; empty when there is none, as for every valid project.
QString CorpusTranscriptFault(const QString& transcript);
// tst_corpus's verdict on a transcript: that fault first (a golden file rewritten with it
// would still fail), then the difference from the golden file; empty when both agree.
QString CorpusDifference(const QString& transcript, const QString& goldenPath);

// A field that shows no figure: "-" (in each part of a composite one, "-|-"), a verdict that
// cannot pass, the unknown largest motor, a sentence saying what it could not compare.
bool CorpusNoFigure(const QString& field);
// Whether `after` is `before` with some of its figures "-": a whole field, or the figures of
// a composite one ("FEP|40" -> "FEP|-", "168KVA (134.5kW)" -> "-KVA (-kW)").
bool CorpusFiguresDashed(const QString& before, const QString& after);

// The areas' generators, one file each.
bool GenerateMccCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateBoardsCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateSourcesCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateCablesCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateTraysCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateFaultCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
bool GenerateGroundingCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error);
