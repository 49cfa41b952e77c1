// A motor-control-centre panel of 200 loads with the shipped library: every row recomputed as
// a modification would and stored, then the panel totals computed and stored, as the driver
// and "계산" do. Target: recomputing and storing the panel under 0.3 s.
//
// Then the whole project: `sevrin-calc mcc` on projects of 10, 100 and 1000 panels (ten loads
// each), run as a user runs it. The time per panel must stay flat as the project grows (one
// save of the workbook per run, not per panel), and so must what the run asks of the system:
// the process's minor page faults, system time and peak memory are shown. Targets for 1000
// panels: under 1 s, system time under 0.2 s, under 20,000 minor page faults, peak under 100 MB.
//
// The user's own motors: `sevrin-calc mcc` on 200 panels of ten loads with 0, 50 and 500 user
// motors in the library workbook, none of them a motor the loads use, so that every motor
// lookup searches them all. Target: 500 user motors cost no more than 1.2 times none.
//
// A cable schedule that cannot be read: a crafted "_40" of about 1 MB whose sheet inflates to
// about 1.1 GB, under `sevrin-calc mcc` (200 panels) and `sevrin-calc boards` (200 boards).
// Every panel and board asks for its feeder; the file is tried once per run, so a run costs
// about one attempt more than with a sound schedule. Shown with the time of one attempt.
#include "benchchild.h"
#include "benchpaths.h"
#include "benchproject.h"
#include "app/core/calcutil.h"
#include "app/core/companionworkbook.h"
#include "app/core/sevrin.h"
#include "loads/core/mccpanel.h"

#include "platform/xlsxbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>


#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kLoads = 200;

double Ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void Report(const char* what, double ms, double targetMs)
{
    std::printf("%-52s %9.1f ms  (target < %.0f ms)%s\n", what, ms, targetMs,
                ms < targetMs ? "" : "  OVER");
}

// A project dir/P<panels>.pro with `panels` panels of `loads` loads in its "_10"; false when
// it could not be written.
bool MakeMccProject(CSevrinApp& a, const QString& dir, int panels, QString& project, int loads = 10)
{
    project = QDir(dir).filePath(QStringLiteral("P%1.pro").arg(panels));
    return WriteBenchMccProject(a, project, panels, loads);
}

// `sevrin-calc COMMAND` on the project with the program folder `root`: its time in ms, or a
// negative number when it failed; what the driver process asked of the system in `usage`.
double TimeDriver(const QString& root, const QString& project, const char* command, int expectedLines,
                  ChildRun* usage)
{
    *usage = RunChild(BenchCalcExe(), {QStringLiteral("--root"), root, QStringLiteral("--project"), project,
                                       QLatin1String(command)});
    if (!usage->succeeded()) {
        std::printf("sevrin-calc %s failed: %s\n", command, usage->err.constData());
        return -1;
    }
    const int lines = int(usage->out.count('\n'));
    if (lines != expectedLines) {
        std::printf("sevrin-calc %s printed %d lines, expected %d\n", command, lines, expectedLines);
        return -1;
    }
    return usage->wallMs;
}

double TimeDriverMcc(const QString& project, int expectedLines, ChildRun* usage)
{
    return TimeDriver(BenchProgramDir(), project, "mcc", expectedLines, usage);
}

// A program folder of our own under `dir`: the shipped LIB and FORM, with `userMotors` user
// motors on sheet 9 of the library workbook (rated outputs 1000 kW and up, which no load of
// the bench uses, in the starting methods the loads use).
bool MakeProgramFolder(const QString& dir, int userMotors, QString& root)
{
    root = QDir(dir).filePath(QStringLiteral("program-%1").arg(userMotors));
    const QString from = BenchProgramDir();
    if (!QDir().mkpath(root + "/LIB") || !QDir().mkpath(root + "/FORM"))
        return false;
    for (const char* file : {"LIB/lib_v3p4.xlsx", "LIB/breaker_v3p4.xlsx", "FORM/form.pro", "FORM/form.xlsx"}) {
        const QString name = QLatin1String(file);
        QFile::remove(root + "/" + name);
        if (!QFile::copy(from + "/" + name, root + "/" + name))
            return false;
        QFile(root + "/" + name).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    if (userMotors == 0)
        return true;
    Book book;
    const QString lib = root + "/LIB/lib_v3p4.xlsx";
    if (!book.load(lib) || !book.getSheet(9))
        return false;
    Sheet* sheet = book.getSheet(9);
    static const char* methods[] = {"DOL", "Y-D", "S.S", "INV", "리액터"};
    for (int r = 0; r < userMotors; ++r) {
        const QString kw = QString::number(1000 + r);
        const QString method = QString::fromUtf8(methods[r % 5]);
        const QString fields[19] = {kw + method, kw, "3", "0.38", "0.955", "0.88", "1807.11", method, "6.0", "1.000",
                                    "-", "1.400", "10843", "15180", "6", "2000/5", "300", "800", "7137.34"};
        for (int f = 0; f < 19; ++f)
            if (!sheet->writeStr(r, f, fields[f]))
                return false;
    }
    return book.save(lib);
}

bool BenchUserMotors(CSevrinApp& a, const QString& dir)
{
    constexpr int kPanels = 200;
    constexpr int kRuns = 9;
    constexpr int kUserMotors[] = {0, 50, 500};
    std::printf("\nsevrin-calc mcc, %d panels of ten loads, with user motors (median of %d, taken in turn):\n",
                kPanels, kRuns);
    QString project;
    if (!MakeMccProject(a, dir, kPanels, project)) {
        std::printf("could not write the %d-panel project\n", kPanels);
        return false;
    }
    companion::DropCache();
    const Pristine pristine(a.CompanionPath(CSevrinApp::MccWorkbook));
    if (!pristine.ok())
        return false;
    QString roots[3];
    for (int k = 0; k < 3; ++k) {
        if (!MakeProgramFolder(dir, kUserMotors[k], roots[k])) {
            std::printf("could not write the program folder with %d user motors\n", kUserMotors[k]);
            return false;
        }
    }
    // The three taken in turn, so that a machine busy with something else for a while weighs
    // on all of them alike. On a busy machine the process's processor time (user and system)
    // says more than its wall time.
    std::vector<double> times[3], systemMs[3], cpuMs[3];
    for (int run = 0; run < kRuns; ++run) {
        for (int k = 0; k < 3; ++k) {
            if (!pristine.restore())
                return false;
            ChildRun usage;
            const double ms = TimeDriver(roots[k], project, "mcc", kPanels * 11, &usage);
            if (ms < 0)
                return false;
            times[k].push_back(ms);
            systemMs[k].push_back(usage.systemMs);
            cpuMs[k].push_back(usage.userMs + usage.systemMs);
        }
    }
    // The median, and the best run: a run is only ever slowed by what else the machine does.
    const auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    for (int k = 0; k < 3; ++k) {
        std::printf("  %3d user motors: wall %6.1f ms median, %6.1f best (%.2fx none); processor %6.1f ms median, "
                    "%6.1f best (%.2fx none), system %.0f ms\n",
                    kUserMotors[k], Median(times[k]), best(times[k]), best(times[k]) / best(times[0]),
                    Median(cpuMs[k]), best(cpuMs[k]), best(cpuMs[k]) / best(cpuMs[0]), Median(systemMs[k]));
    }
    const double ratio = best(cpuMs[2]) / best(cpuMs[0]);
    std::printf("%-52s %9.2f x   (target < 1.20 x)%s\n", "500 user motors against none, best processor time",
                ratio, ratio < 1.2 ? "" : "  OVER");

    // The lookup itself, in this process: the library's motors looked up with the user motors
    // of each folder in place (every lookup searches them and falls through to the library).
    const QString shipped = a.ProjectPathTable.LibWorkbookPath;
    const int savedCount = a.MotorControlCenterBlock.UserMotorCount;
    const LibTable& motors = a.MotorLibBlock.MotorTable2;
    constexpr int kLookups = 100000;
    std::array<QString, 19> fields;
    for (int k = 0; k < 3; ++k) {
        a.ProjectPathTable.LibWorkbookPath = roots[k] + QStringLiteral("/LIB/lib_v3p4.xlsx");
        a.MotorControlCenterBlock.UserMotorCount = kUserMotors[k];
        int found = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kLookups; ++i) {
            const int e = i % std::max(1, motors.Count);
            found += a.FindMotorData(ReadLeadingNumber(motors.Cell(e, 1)), motors.Cell(e, 7), fields);
        }
        std::printf("  %3d user motors: %6.2f us a motor lookup (%d of %d found)\n", kUserMotors[k],
                    double(t.nsecsElapsed()) / 1e3 / kLookups, found, kLookups);
    }
    a.ProjectPathTable.LibWorkbookPath = shipped;
    a.MotorControlCenterBlock.UserMotorCount = savedCount;
    return pristine.restore();
}

// Writes a one-sheet workbook package whose sheet holds `padding` blanks inside its sheet data,
// deflated as tightly as deflate goes (about 1000 to 1): a small file that inflates past every
// limit of the workbook layer. The zip is written by hand, its one large entry streamed
// through zlib, so the bench never holds the inflated gigabyte.
bool WriteInflatingWorkbook(const QString& path, qint64 padding)
{
    struct Entry
    {
        QByteArray name, data;  // data: raw deflate
        quint32 crc = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    const std::pair<QByteArray, QByteArray> small[] = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + ct + "sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + ct + "worksheet+xml\"/></Types>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" +
                                           rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
    };
    // Raw deflate of `pieces`, each repeated its count of times.
    const auto pack = [](Entry& e, const std::vector<std::pair<QByteArray, qint64>>& pieces) {
        z_stream z{};
        if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        QByteArray out(1 << 20, Qt::Uninitialized);
        const auto feed = [&](const QByteArray& in, int flush) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
            z.avail_in = uInt(in.size());
            e.crc = quint32(crc32(e.crc, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size())));
            e.size += quint64(in.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                if (::deflate(&z, flush) == Z_STREAM_ERROR)
                    return false;
                e.data.append(out.constData(), out.size() - qsizetype(z.avail_out));
            } while (z.avail_out == 0);
            return true;
        };
        bool ok = true;
        for (const auto& [piece, count] : pieces)
            for (qint64 i = 0; i < count && ok; ++i)
                ok = feed(piece, Z_NO_FLUSH);
        ok = ok && feed(QByteArray(), Z_FINISH);
        deflateEnd(&z);
        return ok;
    };
    std::vector<Entry> entries;
    for (const auto& [name, text] : small) {
        Entry e;
        e.name = name;
        if (!pack(e, {{text, 1}}))
            return false;
        entries.push_back(std::move(e));
    }
    {
        Entry sheet;
        sheet.name = "xl/worksheets/sheet1.xml";
        const QByteArray blanks(1 << 20, ' ');
        if (!pack(sheet, {{"<worksheet xmlns=\"" + main + "\"><sheetData>", 1},
                             {blanks, padding >> 20},
                             {"</sheetData></worksheet>", 1}}))
            return false;
        entries.push_back(std::move(sheet));
    }
    QByteArray zip;
    const auto put16 = [&](quint32 v) { zip.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto put32 = [&](quint32 v) { put16(v & 0xffff); put16(v >> 16); };
    for (Entry& e : entries) {
        e.offset = quint64(zip.size());
        put32(0x04034b50); put16(20); put16(0); put16(8); put16(0); put16(0x21);
        put32(e.crc); put32(quint32(e.data.size())); put32(quint32(e.size));
        put16(quint32(e.name.size())); put16(0);
        zip += e.name;
        zip += e.data;
    }
    const quint64 directory = quint64(zip.size());
    for (const Entry& e : entries) {
        put32(0x02014b50); put16(20); put16(20); put16(0); put16(8); put16(0); put16(0x21);
        put32(e.crc); put32(quint32(e.data.size())); put32(quint32(e.size));
        put16(quint32(e.name.size())); put16(0); put16(0); put16(0); put16(0); put32(0);
        put32(quint32(e.offset));
        zip += e.name;
    }
    const quint64 directorySize = quint64(zip.size()) - directory;
    put32(0x06054b50); put16(0); put16(0); put16(quint32(entries.size())); put16(quint32(entries.size()));
    put32(quint32(directorySize)); put32(quint32(directory)); put16(0);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(zip) == zip.size();
}

bool BenchUnreadableCables(CSevrinApp& a, const QString& dir)
{
    constexpr int kPanels = 200;
    constexpr int kBoards = 200;
    constexpr int kCircuits = 5;
    constexpr int kRuns = 3;
    QString project;
    if (!MakeMccProject(a, dir, kPanels, project) || !WriteBenchBoards(a, kBoards, kCircuits)) {
        std::printf("could not write the project of panels and boards\n");
        return false;
    }
    companion::DropCache();
    const QString cables = a.CompanionPath(CSevrinApp::CableWorkbook);
    QElapsedTimer t;
    t.start();
    if (!WriteInflatingWorkbook(cables, 1100LL << 20))
        return false;
    std::printf("\nA crafted cable schedule of %.2f MB that inflates to 1.1 GB (written in %.1f s):\n",
                double(QFile(cables).size()) / (1 << 20), double(t.elapsed()) / 1000);
    t.restart();
    {
        Book book;
        if (book.load(cables)) {
            std::printf("the crafted schedule loads: it proves nothing\n");
            return false;
        }
    }
    std::printf("  one attempt to read it:        %8.1f ms\n", double(t.nsecsElapsed()) / 1e6);
    const Pristine mcc(a.CompanionPath(CSevrinApp::MccWorkbook));
    const Pristine boards(a.CompanionPath(CSevrinApp::PanelBoardWorkbook));
    if (!mcc.ok() || !boards.ok())
        return false;
    const struct
    {
        const char* command;
        const Pristine& workbook;
        int lines;
        int count;
    } runs[] = {{"mcc", mcc, kPanels * 11, kPanels}, {"boards", boards, kBoards * (kCircuits + 1), kBoards}};
    for (const auto& r : runs) {
        std::vector<double> times;
        bool warned = true;
        for (int run = 0; run < kRuns; ++run) {
            if (!r.workbook.restore())
                return false;
            ChildRun usage;
            const double ms = TimeDriver(BenchProgramDir(), project, r.command, r.lines, &usage);
            if (ms < 0)
                return false;
            warned = warned && usage.err.contains("cannot read cable schedule");
            times.push_back(ms);
        }
        std::printf("  sevrin-calc %-6s (%d %s): %8.1f ms median of %d%s\n", r.command, r.count,
                    std::strcmp(r.command, "mcc") == 0 ? "panels" : "boards", Median(times), kRuns,
                    warned ? ", the schedule said unreadable" : ", NO WARNING of the unreadable schedule");
    }
    // The same runs with no schedule at all, for the time the runs themselves take.
    QFile::remove(cables);
    for (const auto& r : runs) {
        std::vector<double> times;
        for (int run = 0; run < kRuns; ++run) {
            if (!r.workbook.restore())
                return false;
            ChildRun usage;
            const double ms = TimeDriver(BenchProgramDir(), project, r.command, r.lines, &usage);
            if (ms < 0)
                return false;
            times.push_back(ms);
        }
        std::printf("  the same without a schedule:   %8.1f ms (%s)\n", Median(times), r.command);
    }
    return true;
}

// The driver's run over growing projects. Linear growth shows as a flat time per panel.
bool BenchDriverMcc(CSevrinApp& a, const QString& dir)
{
    std::printf("\nsevrin-calc mcc over whole projects (10 loads a panel):\n");
    double perPanel10 = 0;
    for (const int panels : {10, 100, 1000}) {
        QString project;
        if (!MakeMccProject(a, dir, panels, project)) {
            std::printf("could not write the %d-panel project\n", panels);
            return false;
        }
        companion::DropCache();
        // The driver changes the workbook: every run starts from the project as written.
        const QString workbook = a.CompanionPath(CSevrinApp::MccWorkbook);
        const QString pristine = workbook + QStringLiteral(".orig");
        QFile::remove(pristine);
        if (!QFile::copy(workbook, pristine))
            return false;
        std::vector<double> times;
        ChildRun best;
        for (int run = 0; run < (panels == 1000 ? 3 : 1); ++run) {
            QFile::remove(workbook);
            QFile::copy(pristine, workbook);
            ChildRun usage;
            const double ms = TimeDriverMcc(project, panels * 11, &usage);
            if (ms < 0)
                return false;
            if (times.empty() || ms < *std::min_element(times.begin(), times.end()))
                best = usage;
            times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        const double ms = times[times.size() / 2];
        const double perPanel = ms / panels;
        if (panels == 10)
            perPanel10 = perPanel;
        std::printf("  %5d panels: %9.1f ms median of %zu, best %.1f ms  (%.2f ms a panel, %.2fx the 10-panel "
                    "rate)\n",
                    panels, ms, times.size(), times.front(), perPanel, perPanel10 > 0 ? perPanel / perPanel10 : 1.0);
        std::printf("               best run: user %.0f ms, system %.0f ms, %ld minor page faults, peak %.0f MB\n",
                    best.userMs, best.systemMs, best.minorFaults, double(best.peakKb) / 1024);
        if (panels == 1000) {
            Report("sevrin-calc mcc, 1000 panels (median)", ms, 1000);
            Report("  its system time (best run)", best.systemMs, 200);
            std::printf("%-52s %9ld     (target < 20000)%s\n", "  its minor page faults (best run)", best.minorFaults,
                        best.minorFaults < 20000 ? "" : "  OVER");
            std::printf("%-52s %9.0f MB  (target < 100 MB)%s\n", "  its peak resident memory",
                        double(best.peakKb) / 1024, best.peakKb < 100 * 1024 ? "" : "  OVER");
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (const int measured = MeasureChildIfAsked(argc, argv); measured >= 0)
        return measured;
    // "--write-project DIR [PANELS [LOADS]]": only writes the project (DIR/P<PANELS>.pro and
    // its workbooks, 1000 panels of 10 loads unless told) for a run of the driver by hand, e.g.
    // under /usr/bin/time -v, or under valgrind --tool=callgrind to compare the instructions of
    // two builds' drivers on one project (3 panels of 1000 loads, the most a panel lists: the
    // per-row reading, little else). The driver stores its results in the project's workbook:
    // each run starts from a fresh copy of the folder.
    QString keepDir;
    int keepPanels = 1000;
    int keepLoads = 10;
    if (argc >= 3 && std::strcmp(argv[1], "--write-project") == 0) {
        keepDir = QString::fromLocal8Bit(argv[2]);
        if (argc >= 4)
            keepPanels = std::atoi(argv[3]);
        if (argc >= 5)
            keepLoads = std::atoi(argv[4]);
        if (keepPanels < 1 || keepLoads < 1 || keepLoads > kMaxMccLoadRows || !QDir().mkpath(keepDir)) {
            std::printf("usage: bench_mcc [--write-project DIR [PANELS [LOADS]]] (LOADS 1 to %d)\n",
                        kMaxMccLoadRows);
            return 1;
        }
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    auto app = std::make_unique<CSevrinApp>();
    CSevrinApp& a = *app;
    SetUpBenchMcc(a);
    a.ProjectPathTable.CurrentProjectPath = dir.filePath("P1.pro");

    if (!keepDir.isEmpty()) {
        QString project;
        if (!MakeMccProject(a, keepDir, keepPanels, project, keepLoads)) {
            std::printf("could not write the %d-panel project\n", keepPanels);
            return 1;
        }
        companion::DropCache();
        std::printf("%s\n%s --root %s --project %s mcc\n", qPrintable(project),
                    qPrintable(BenchCalcExe()), qPrintable(BenchProgramDir()), qPrintable(project));
        return 0;
    }

    // The motors of the library, taken in turn; every fifth load is a lighting load.
    const LibTable& motors = a.MotorLibBlock.MotorTable2;
    auto& rec = a.MotorControlCenterBlock.MccPanelRecord;
    rec = {};
    rec[0] = QStringLiteral("MCC-1");
    rec[3] = QStringLiteral("TR-1");
    rec[4] = QStringLiteral("0.38");
    rec[5] = QStringLiteral("3P4W");
    if (!a.AddMccPanelSheet())
        return 1;
    {
        CompanionBatch batch;
        for (int k = 0; k < kLoads; ++k) {
            MccLoadRow row = BenchMccLoad(motors, 0, k);
            row[MccCol::Number] = QStringLiteral("M-%1").arg(k + 1, 3, 10, QLatin1Char('0'));
            a.MotorControlCenterBlock.MccLoadRow = row;
            if (!a.WriteMccLoadRow(0, k, false))
                return 1;
        }
        if (!batch.finish())
            return 1;
    }

    QElapsedTimer t;
    std::vector<MccLoadRow> rows;
    companion::DropCache();
    t.start();
    const bool recomputed = RecalcMccPanelLoads(a, 0, rows);
    const double recalcMs = Ms(t);
    t.restart();
    const MccPanelCalc calc = CalcMccPanelResults(a, 0);
    const double totalsMs = Ms(t);
    if (!recomputed || !calc.stored || int(rows.size()) != kLoads) {
        std::printf("panel not recomputed or stored\n");
        return 1;
    }
    std::printf("%d loads, cold workbook: rows recomputed and stored %.1f ms, totals %.1f ms\n",
                kLoads, recalcMs, totalsMs);
    Report("200 loads recomputed and stored, with the totals", recalcMs + totalsMs, 300);

    // Again with the workbook already parsed (a second "계산" on the same panel).
    t.restart();
    RecalcMccPanelLoads(a, 0, rows);
    CalcMccPanelResults(a, 0);
    Report("the same, workbook cached", Ms(t), 300);

    t.restart();
    const std::vector<MccLoadRow> listed = ReadMccLoadRows(a, 0);
    Report("listing the 200 rows", Ms(t), 100);
    std::printf("totals: CL %s kVA, DF %s %%, DL %s kVA, largest motor %s kW %s\n",
                qPrintable(calc.totals[0]), qPrintable(calc.totals[1]), qPrintable(calc.totals[2]),
                qPrintable(calc.totals[9]), qPrintable(calc.totals[10]));
    if (listed.size() != std::size_t(kLoads))
        return 1;
    if (!BenchDriverMcc(a, dir.path()))
        return 1;
    // Each of the following in a project folder of its own.
    const QString users = dir.filePath(QStringLiteral("users"));
    const QString unreadable = dir.filePath(QStringLiteral("unreadable"));
    if (!QDir().mkpath(users) || !QDir().mkpath(unreadable))
        return 1;
    if (!BenchUserMotors(a, users))
        return 1;
    return BenchUnreadableCables(a, unreadable) ? 0 : 1;
}
