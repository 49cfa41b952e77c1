// Grounding corpus: random grid designs typed on the design-inputs page and saved as its
// "저장하기" saves them. The grid is drawn as a set of square meshes of spacing D, so Lc, Lp, Lx
// and Ly always describe one real grid of the chosen shape.
#include "corpus.h"

#include "common/companionsuffixes.h"

#include "app/core/sevrin.h"
#include "grounding/core/groundingdesign.h"
#include "platform/xlsxbook.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// A grid of cols x rows meshes, cell (r, c) in use or not; r = 0 is the top row.
struct MeshGrid
{
    int cols = 1;
    int rows = 1;
    std::vector<bool> used;

    MeshGrid(int c, int r) : cols(c), rows(r), used(std::size_t(c * r), true) {}
    bool at(int r, int c) const
    {
        return r >= 0 && r < rows && c >= 0 && c < cols && used[std::size_t(r * cols + c)];
    }
    void clear(int r0, int r1, int c0, int c1)  // rows r0..r1-1, columns c0..c1-1
    {
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                used[std::size_t(r * cols + c)] = false;
    }
    // Mesh sides in use (conductors) and those on the outline (perimeter), in units of D.
    void count(int& conductors, int& outline) const
    {
        conductors = outline = 0;
        auto side = [&](bool a, bool b) {
            conductors += a || b;
            outline += a != b;
        };
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c < cols; ++c)
                side(at(r - 1, c), at(r, c));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c <= cols; ++c)
                side(at(r, c - 1), at(r, c));
    }
};

// What the generator may force for one design; -1 leaves the choice to the random source.
struct Plan
{
    int shape = -1;     // 0 square, 1 rectangle, 2 L shape, 3 other
    int layers = -1;    // soil layers with a thickness, 1..5
    int rods = -1;      // a RodMode
    int surface = -1;   // 0 crushed rock or asphalt, 1 none (uniform soil only)
    int material = -1;  // index of the conductor material
    int cols = -1;      // meshes across (with rows, a fixed grid size)
    int rows = -1;
    QString current;    // I in kA
    QString ambient;    // Ta
    int finalSize = -1;
};

enum RodMode {
    NoRodsZero,      // N = 0
    NoRodsBlank,     // N left empty
    RodOwnLength,    // diameter typed, length empty: the rod's own length
    RodTableLength,  // a length the rod table holds for that diameter
    RodOtherLength,  // a length of the user's own
    RodFullName,     // the whole designation, length empty
    RodBeyondTable,  // a diameter the rod table does not hold, no rods counted
    kRodModes
};

struct Rod
{
    const char* diameter;
    std::vector<const char*> lengths;
};

// The rods of the program's rod table, by diameter.
const std::vector<Rod>& Rods()
{
    static const std::vector<Rod> rods = {
        {"10Φ", {"1.0"}},
        {"12Φ", {"1.0"}},
        {"14Φ", {"1.0", "1.2", "1.5", "1.8"}},
        {"16Φ", {"1.5", "1.8", "2.4"}},
        {"18Φ", {"2.4"}},
        {"20Φ", {"3.0"}},
    };
    return rods;
}

// Fusing temperature of each material, in the order of the material combo.
constexpr int kFusing[9] = {1083, 1084, 657, 1084, 652, 654, 657, 419, 1400};

int Or(int forced, int random)
{
    return forced >= 0 ? forced : random;
}

MeshGrid DrawGrid(CorpusRandom& rnd, int shape, const Plan& plan)
{
    switch (shape) {
    case 0: {
        const int k = Or(plan.cols, rnd.between(1, 12));
        return MeshGrid(k, k);
    }
    case 1: {
        const int cols = Or(plan.cols, rnd.between(2, 14));
        int rows = Or(plan.rows, rnd.between(1, 10));
        if (rows == cols)
            rows = cols > 1 ? cols - 1 : 2;
        return MeshGrid(cols, rows);
    }
    case 2: {
        const int cols = rnd.between(2, 12);
        MeshGrid g(cols, rnd.between(2, 10));
        // The top right corner left out.
        const int depth = rnd.between(1, g.rows - 1);
        const int width = rnd.between(1, g.cols - 1);
        g.clear(0, depth, g.cols - width, g.cols);
        return g;
    }
    default: {
        // The random draws are sequenced one per statement: argument order is unspecified.
        const int cols = rnd.between(3, 12);
        MeshGrid g(cols, rnd.between(3, 10));
        switch (rnd.between(0, 2)) {
        case 0: {  // U: a notch in the top side
            const int from = rnd.between(1, g.cols - 2);
            const int to = rnd.between(from + 1, g.cols - 1);
            g.clear(0, rnd.between(1, g.rows - 1), from, to);
            break;
        }
        case 1: {  // T: both bottom corners left out, a middle column kept
            const int depth = rnd.between(1, g.rows - 1);
            const int left = rnd.between(1, (g.cols - 1) / 2);
            const int right = rnd.between(1, (g.cols - 1) / 2);
            g.clear(g.rows - depth, g.rows, 0, left);
            g.clear(g.rows - depth, g.rows, g.cols - right, g.cols);
            break;
        }
        default: {  // cross: all four corners left out
            const int w = rnd.between(1, (g.cols - 1) / 2);
            const int h = rnd.between(1, (g.rows - 1) / 2);
            g.clear(0, h, 0, w);
            g.clear(0, h, g.cols - w, g.cols);
            g.clear(g.rows - h, g.rows, 0, w);
            g.clear(g.rows - h, g.rows, g.cols - w, g.cols);
            break;
        }
        }
        return g;
    }
    }
}

// A soil resistivity as a survey gives it, Ω-m.
QString SoilResistivity(CorpusRandom& rnd)
{
    static const QStringList rho{"20", "50", "80", "100", "150", "200", "300", "400",
                                 "500", "800", "1000", "2000", "3000"};
    return rnd.pick(rho);
}

// The 28 design inputs, the three choices and the final size of one design.
struct Design
{
    std::array<int, 3> choice{};
    std::array<QString, 28> input;
    int finalSize = 0;
};

Design DrawDesign(CorpusRandom& rnd, const Plan& plan)
{
    Design d;
    auto& t = d.input;
    const int shape = Or(plan.shape, rnd.between(0, 3));
    const int material = Or(plan.material, rnd.chance(50) ? 0 : rnd.between(0, 8));
    d.choice = {rnd.between(0, 2), material, shape};

    // Fault current, duration and conductor temperatures.
    t[0] = !plan.current.isEmpty() ? plan.current
           : rnd.chance(20)         ? CorpusNumber(rnd.between(100, 5000) / 100.0)
           : rnd.chance(70)         ? CorpusNumber(rnd.between(10, 150) / 10.0)
                                    : CorpusNumber(rnd.between(150, 400) / 10.0);
    t[1] = rnd.pick(QStringList{"0.1", "0.2", "0.25", "0.3", "0.4", "0.5", "0.6", "0.75", "0.8", "1"});
    t[2] = rnd.chance(50) ? QStringLiteral("1") : rnd.stepText(0.5, 0.95, 0.05);
    const int fusing = kFusing[material];
    const int tm = rnd.chance(60) ? fusing : rnd.pick(std::vector<int>{250, 300, 450, fusing});
    t[3] = QString::number(tm < fusing ? tm : fusing);
    t[4] = !plan.ambient.isEmpty() ? plan.ambient : rnd.stepText(10, 50, 5);

    // Burial depth and rods.
    t[5] = rnd.chance(40) ? QStringLiteral("0.5") : rnd.stepText(0.3, 1.5, 0.1);
    const int rodMode = Or(plan.rods, rnd.between(0, kRodModes - 2));
    const Rod& rod = rnd.pick(Rods());
    const QString count = QString::number(rnd.chance(30) ? 4 * rnd.between(1, 4) : rnd.between(2, 60));
    switch (rodMode) {
    case NoRodsZero:
        t[6] = QString::fromUtf8(rod.diameter);
        t[7] = QString::fromUtf8(rnd.pick(rod.lengths));
        t[8] = QStringLiteral("0");
        break;
    case NoRodsBlank:
        t[6] = QString::fromUtf8(rod.diameter);
        t[7] = QString();
        t[8] = QString();
        break;
    case RodOwnLength:
        t[6] = QString::fromUtf8(rod.diameter);
        t[8] = count;
        break;
    case RodTableLength:
        t[6] = QString::fromUtf8(rod.diameter);
        t[7] = QString::fromUtf8(rnd.pick(rod.lengths));
        t[8] = count;
        break;
    case RodOtherLength:
        t[6] = QString::fromUtf8(rod.diameter);
        t[7] = rnd.stepText(1, 6, 0.5);
        t[8] = count;
        break;
    case RodFullName: {
        const QString length = QString::fromUtf8(rnd.pick(rod.lengths));
        t[6] = QString::fromUtf8(rod.diameter) + QStringLiteral("×") + length + QLatin1Char('M');
        t[8] = count;
        break;
    }
    default:
        // No rods counted: with rods, a diameter no rod holds is refused (not a valid project).
        t[6] = rnd.pick(QStringList{"22Φ", "25Φ"});
        t[7] = rnd.stepText(2, 3, 0.5);
        static_cast<void>(count);
        t[8] = QStringLiteral("0");
        break;
    }

    // The soil layers: those past the model's count left out, as 0 or empty.
    const int layers = Or(plan.layers, rnd.chance(45) ? 1 : rnd.chance(75) ? 2 : rnd.between(3, 5));
    const bool blankUnused = rnd.chance(40);
    int highestSoil = 0;
    for (int i = 0; i < 5; ++i) {
        if (i < layers) {
            // A deep last layer; the upper ones a few metres each.
            t[17 + i] = i == layers - 1 ? rnd.stepText(5, 60, 5) : rnd.stepText(0.5, 10, 0.5);
            t[22 + i] = SoilResistivity(rnd);
            highestSoil = std::max(highestSoil, t[22 + i].toInt());
        } else {
            t[17 + i] = blankUnused ? QString() : QStringLiteral("0");
            t[22 + i] = blankUnused ? QString() : QStringLiteral("0");
        }
    }
    t[27] = rnd.chance(40) ? QStringLiteral("1.0") : rnd.stepText(1, 2, 0.1);

    // Surface layer and split factor. Without one (uniform soil only) the surface is the soil
    // itself: hs 0 and ρs the soil's, with no margin on it. A surface layer is crushed rock
    // or asphalt of a higher resistivity than the soil under it, margin included.
    const bool noSurface = Or(plan.surface, layers == 1 && rnd.chance(25) ? 1 : 0) == 1;
    if (noSurface) {
        t[27] = QStringLiteral("1.0");
        t[9] = t[22];
        t[10] = QStringLiteral("0");
    } else {
        std::vector<int> above;
        for (int rho : {1000, 1200, 2000, 2500, 3000, 5000, 10000})
            if (rho > highestSoil * t[27].toDouble())
                above.push_back(rho);
        t[9] = QString::number(rnd.pick(above));
        t[10] = rnd.chance(30) ? rnd.pick(QStringList{"0.08", "0.1", "0.102", "0.15"})
                               : rnd.stepText(0.05, 0.3, 0.01);
    }
    t[11] = rnd.stepText(0.2, 1, 0.05);

    // The grid, mesh by mesh.
    const MeshGrid grid = DrawGrid(rnd, shape, plan);
    const double spacing = rnd.pick(std::vector<double>{2.5, 3, 4, 5, 6, 7, 8, 10, 12, 15});
    int conductors = 0;
    int outline = 0;
    grid.count(conductors, outline);
    t[12] = CorpusNumber(conductors * spacing);
    t[13] = CorpusNumber(outline * spacing);
    t[14] = CorpusNumber(grid.cols * spacing);
    t[15] = CorpusNumber(grid.rows * spacing);
    t[16] = CorpusNumber(spacing);

    d.finalSize = Or(plan.finalSize, rnd.between(0, int(GroundingFinalSizes().size()) - 1));
    return d;
}

// The design typed into a fresh application on the project and saved as the screen saves it:
// the inputs stored, the copies the pages keep taken from them, then the section written.
bool StoreDesign(const QString& project, const Design& d, const GroundingLibBlockT& lib, QString& error)
{
    auto app = std::make_unique<CSevrinApp>();
    app->ProjectPathTable.CompanionSuffixTable = StandardCompanionSuffixes();
    app->ProjectPathTable.CurrentProjectPath = project;
    if (!app->LoadProjectFile(project, false)) {
        error = QStringLiteral("cannot load the project ") + project;
        return false;
    }
    auto& b = app->GroundingDesignBlock;
    b.GroundingConditionIndex = d.choice;
    b.GroundingConditionInput = d.input;
    b.ConductorSizeIndex[1] = d.finalSize;
    ApplyGroundingDesignInputs(b, lib);
    ApplyGroundingDisplayCopies(b);
    if (!app->SaveGroundingDesignSection(project)) {
        error = QStringLiteral("cannot save the grounding design of ") + project;
        return false;
    }
    return true;
}

}  // namespace

bool GenerateGroundingCorpus(const QString& dir, CorpusRandom& rnd, std::vector<CorpusProject>& out, QString& error)
{
    if (!MakeCorpusRoot(dir)) {
        error = QStringLiteral("cannot copy the program folder to ") + dir;
        return false;
    }
    // The material names and the rod table come from the program's own library.
    const QString libPath = dir + QStringLiteral("/root/LIB/lib_v3p4.xlsx");
    {
        Book probe;
        if (!probe.load(libPath)) {
            error = QStringLiteral("cannot read the library workbook ") + libPath;
            return false;
        }
    }
    auto library = std::make_unique<CSevrinApp>();
    library->ProjectPathTable.LibWorkbookPath = libPath;
    library->LoadLibraryWorkbook();
    if (library->GroundingLibBlock.ConductorMaterialTable.Cell(8, 0).isEmpty()) {
        error = QStringLiteral("the library workbook holds no grounding materials: ") + libPath;
        return false;
    }

    std::vector<Plan> plans;
    // Every shape over one- and two-layer soil and a deeper profile, the rods drawn at random.
    for (int i = 0; i < 28; ++i) {
        Plan p;
        p.shape = i % 4;
        p.layers = (i / 4) % 7 < 3 ? 1 : (i / 4) % 7 < 6 ? 2 : 3 + i % 3;
        p.rods = i % kRodModes == RodBeyondTable ? -1 : i % kRodModes;
        plans.push_back(p);
    }
    // The table's edges: a single mesh, a strip, a current sized beyond the largest standard
    // conductor, a rod larger than any in the rod table, no surface layer, frost, the smallest
    // and the largest final size.
    {
        Plan p;
        p.shape = 0;
        p.cols = 1;
        p.rods = RodTableLength;
        plans.push_back(p);
    }
    {
        Plan p;
        p.shape = 1;
        p.cols = 14;
        p.rows = 1;
        plans.push_back(p);
    }
    for (int material : {7, 8}) {
        Plan p;
        p.material = material;
        p.current = QStringLiteral("63");
        plans.push_back(p);
    }
    {
        Plan p;
        p.material = 0;
        p.current = QStringLiteral("0.5");
        p.finalSize = 0;
        plans.push_back(p);
    }
    {
        Plan p;
        p.rods = RodBeyondTable;
        plans.push_back(p);
        p.shape = 3;
        plans.push_back(p);
    }
    for (int shape : {1, 3}) {
        Plan p;
        p.surface = 1;
        p.layers = 1;
        p.shape = shape;
        plans.push_back(p);
    }
    {
        // A modest fault on a dense grid: the designs that pass.
        Plan p;
        p.shape = 0;
        p.cols = 12;
        p.current = QStringLiteral("2.5");
        p.rods = RodOwnLength;
        plans.push_back(p);
    }
    {
        Plan p;
        p.ambient = QStringLiteral("-10");
        p.finalSize = int(GroundingFinalSizes().size()) - 1;
        plans.push_back(p);
        p.ambient = QStringLiteral("0");
        p.layers = 5;
        plans.push_back(p);
    }

    for (std::size_t i = 0; i < plans.size(); ++i) {
        const QString name = QStringLiteral("grounding-%1").arg(int(i), 3, 10, QLatin1Char('0'));
        const QString project = NewCorpusProject(dir, name, error);
        if (project.isEmpty())
            return false;
        const Design design = DrawDesign(rnd, plans[i]);
        if (!StoreDesign(project, design, library->GroundingLibBlock, error))
            return false;
        out.push_back({name, name + QStringLiteral("/P.pro"), {QStringLiteral("grounding")}, {}});
    }
    return true;
}
