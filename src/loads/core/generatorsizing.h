#pragma once
// Standby generator capacity, for the loads fed during a power outage and during a fire:
//
//   GP ≥ [ ΣP + (ΣPm − PL) · a + PL · a · c ] · k   [kVA]
//
// ΣP: demand of the loads other than motors [kVA]; ΣPm: motor demand [kW]; PL: the largest
// motor [kW]; a: input kVA per kW of motor (1.38 high efficiency, 1.45 standard); c: starting
// factor of the largest motor (DOL 6, Y-D 2, inverter 1.5, reactor 3 / 3.9 / 4.8 for the
// 50 / 65 / 80 % tap); k: the generator's allowable voltage-drop factor (1.07 to 1.13). The
// output in kW is 0.8 · GP; the larger case picks the rating.
//
// A case whose factor a, c or k is not a positive number has no GP ("-"), and without both
// GPs no rating is chosen: an empty factor never sizes a generator.
#include "app/core/refusedinput.h"
#include "loads/core/transformersizing.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class CSevrinApp;

using GeneratorLoadRowT = std::array<QString, 14>;

namespace gencol {
constexpr int kNumber = 0, kPanel = 1, kEquipment = 2, kTag = 3, kType = 4, kKw = 5, kKva = 6,
              kStart = 7, kOutagePct = 8, kOutageKw = 9, kOutageKva = 10, kFirePct = 11,
              kFireKw = 12, kFireKva = 13;
}

// Columns 9, 10, 12 and 13 from the kW and kVA columns and the two demand factors ("%.3f");
// an empty demand factor leaves its two columns empty; a capacity or a demand factor that is
// no number in its range gives "-".
void CalcGeneratorLoadDemand(GeneratorLoadRowT& row);

// The capacity check of a typed row: exactly one of kW and kVA. The message when it fails.
bool ValidateGeneratorLoadCapacity(const QString& kw, const QString& kva, QString* message);
// The whole input check of a typed row: the capacity check, the capacity given a number above
// 0, each demand factor given a number of at least 0 (empty leaves the load out of that case).
// The message, naming the field, when it fails.
bool ValidateGeneratorLoadInput(const QString& kw, const QString& kva, const QString& outagePct,
                                const QString& firePct, QString* message);

// A factor text as the driver echoes it: itself when it is a number above 0, "-" otherwise.
QString GeneratorFactorText(const QString& text);

struct GeneratorFactors
{
    QString a, c, k;  // as shown: the combo text of a, the edit texts of c and k
};

struct GeneratorCase
{
    // "%.3f" totals over the rows (empty when there are no rows); the formula takes these.
    QString kwSum, kvaSum, maxKw;
    double gp = 0, output = 0;  // NaN when undefined
    bool defined = false;
    QString gpText;      // "%.0f" or "-"
    QString outputText;  // "%.1f" or "-"
};

struct GeneratorCapacity
{
    bool hasRows = false;
    GeneratorCase outage, fire;
    double rating = 0, ratingKva = 0;  // NO_VALUE when not chosen
    std::array<QString, 3> summary;    // controls 1526, 1527, 1528
    std::array<QString, 2> gpLine;     // 1524 (outage), 1525 (fire)
    std::array<QString, 6> hidden;     // 1539, 1541, 1542, 1543, 1544, 1545
};

// The generator's figures from its stored rows; `gen` and `gen2` are the "GEN" (kW -> rating)
// and "GEN_2" (rating -> kVA) tables.
GeneratorCapacity CalcGeneratorOutput(const std::vector<GeneratorLoadRowT>& rows,
                                      const GeneratorFactors& outage, const GeneratorFactors& fire,
                                      const RatingLookup& gen, const RatingLookup& gen2);

// The stored cells of the generator's load rows (sheet `sheetName` of the workbook at
// `workbook`) that a case needs and cannot read, one each, in sheet order: of a row given a
// demand factor for the outage or the fire case, that factor when it is no number of at least
// 0, a capacity (kW or kVA, or both empty) that is no number above 0, else that case's demand
// kW or kVA when it is empty, "-" or no number. The case's sums, its GP and the rating are then
// "-". A row without a demand factor (empty or blanks) is left out of that case, but a demand
// it stores there is summed as it stands: one that is no number is said too. A capacity or
// demand of blanks is one not given.
std::vector<RefusedInput> RefusedGeneratorInputs(const QString& workbook, const QString& sheetName,
                                                 const std::vector<GeneratorLoadRowT>& rows);
// The name of the generator workbook's load sheet ("" when it has none).
QString GeneratorLoadSheetName(CSevrinApp& app);

// How many rows the generator's load list takes; the screen adds no row past it.
inline constexpr int kMaxGeneratorLoadRows = companion::kGeneratorLoadList.limit;

// The stored rows of "_60" up to the first row with an empty number (at most 1000).
std::vector<GeneratorLoadRowT> ReadGeneratorLoadRows(CSevrinApp& app);
// What the screen and the driver say of the stored rows the list of `listed` rows leaves out:
// those past its limit or below a row without a number; "" when none.
QString GeneratorLoadRowsLeftOut(CSevrinApp& app, int listed);
RatingLookup GeneratorRatingLookup(CSevrinApp& app);     // "GEN"
RatingLookup GeneratorApparentLookup(CSevrinApp& app);  // "GEN_2"

// The factor texts the result page shows for the stored factor members: index 0 "1.38",
// 1 "1.45", anything else empty.
QString GeneratorInputFactorText(int index);
// Outage and fire factors of the generator block (StoreGeneratorInputs fills it).
GeneratorFactors GeneratorOutageFactors(const CSevrinApp& app);
GeneratorFactors GeneratorFireFactors(const CSevrinApp& app);
// The factors of the generator block that a case reads and cannot (a of a position outside its
// list, c or k no number above 0): one RefusedConditionMessage each, naming its key of the
// project file's "Generator_Sizing" section. That case's GP and the rating are then "-".
QStringList RefusedGeneratorFactors(const CSevrinApp& app);

// "비상발전기 연결" of a motor-control-centre panel or a panel board (element 6 of its record,
// cell A6 of its sheet), one of GeneratorLinkChoices(): "O" connects it to the standby
// generator, "X" or an empty cell does not. Any other text ("o", "abc"; the blanks around it
// are no part of it) is unknown: never read as "X", and named.
enum class GeneratorLink { Off, On, Unknown };
const ColumnRule& GeneratorLinkRule();
GeneratorLink ReadGeneratorLink(const QString& text);
// The flag of the panel or board on sheet `sheet` of `workbook` when it is unknown: its cell,
// telling that the import leaves the panel out; none when it reads.
std::vector<RefusedInput> RefusedGeneratorLink(const QString& workbook, const QString& sheet,
                                               const QString& text);

// The rows "부하 정보 불러오기" appends: every load of every motor-control-centre panel
// marked "O" for the standby generator, then every panel board marked "O".
struct GeneratorImport
{
    std::vector<GeneratorLoadRowT> rows;  // numbered from firstNumber
    int mccLoads = 0;
    int boards = 0;
    // Panels and boards whose flag is unknown (RefusedGeneratorLink), panels first: nothing of
    // them is brought in, and each is named.
    std::vector<RefusedInput> unknownLinks;
    // Loads ("panel number") and boards brought in without a capacity ("-": a refused load, a
    // board never computed): given a demand factor they leave the case's totals "-".
    QStringList withoutLoad;
    // What is said of the load rows a marked panel's list leaves out (MccLoadRowsLeftOut), one
    // text per panel: they are not brought in.
    QStringList leftOut;
    // companion::UnreadableSourcesMessage of "_10" and "_20": when not "", nothing is brought
    // in.
    QString unreadable;
};
// "동력 %d, 부하 %d가 연계 되었습니다.", naming below it the rows brought in without a capacity,
// then the load rows of the panels that were left out, then the panels and boards whose flag
// is unknown; or that line and the workbooks that could not be read.
QString GeneratorImportMessage(const GeneratorImport& imp);
GeneratorLoadRowT GeneratorRowFromMccLoad(const QString& panel, const std::array<QString, 40>& load,
                                          int number);
// A board's demand load is kept in kVA and goes into the kVA column as it is.
GeneratorLoadRowT GeneratorRowFromBoard(const std::array<QString, 13>& board, int number);
// Reads "_10" and "_20" through the stores, or neither when one exists and cannot be read;
// nothing is written. A panel brings the rows its list takes (ReadMccLoadRows), never the
// rows stored below its end.
GeneratorImport BuildGeneratorImport(CSevrinApp& app, int firstNumber);
