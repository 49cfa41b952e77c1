// The user's own motor rows: sheet 9 of the library workbook, one row of the 19 motor fields
// each, preferred by every motor lookup.
//
// A project's calculation looks a motor up for every load, cable and fault-current motor it
// computes, so the sheet is read whole once per change of the file and kept as an index: the
// rows by row number, and each starting method's rows sorted by rated output. A lookup takes
// the file's stamp once (FileCache: a file replaced, also with its folder, is read again) and
// searches the index; the program's own writes drop it, so an edit on the screen is seen by
// the very next lookup. A workbook that cannot be read is remembered with its stamp too: it is
// tried again only once the file changed.
#include "app/core/calcutil.h"
#include "app/core/sevrin.h"
#include "library/core/libraryio.h"
#include "platform/filecache.h"
#include "platform/xlsxbook.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int UserMotorFields = 19;
constexpr int UserMotorSheet = 9;
using MotorFields = std::array<QString, UserMotorFields>;

// A stored rated output and a requested one are the same motor (texts print a few decimals).
double RatingTolerance(double ratedOutput)
{
    return 1e-9 * std::max(1.0, std::abs(ratedOutput));
}

struct UserMotorIndex
{
    // The rows that hold any text, in ascending row order; every other row is empty.
    std::vector<int> rowNumbers;
    std::vector<MotorFields> rows;

    // The rows a lookup can match (field 0 filled, field 1 a number), by starting method,
    // sorted by rated output and then by row.
    struct Candidate
    {
        double ratedOutput;
        int row;
        int slot;  // into rows
    };
    QHash<QString, std::vector<Candidate>> byMethod;

    // Row `row`'s fields; nullptr for a row without text.
    const MotorFields* find(int row) const
    {
        const auto it = std::lower_bound(rowNumbers.begin(), rowNumbers.end(), row);
        if (it == rowNumbers.end() || *it != row)
            return nullptr;
        return &rows[std::size_t(it - rowNumbers.begin())];
    }
};

// Sets the row buffer to a row of the index. Every lookup does, mostly to the row it already
// holds: texts that already share their data cost a pointer comparison, not a copy.
void Put(MotorFields& buffer, const MotorFields& row)
{
    for (std::size_t f = 0; f < buffer.size(); ++f) {
        if (buffer[f].constData() != row[f].constData() || buffer[f].size() != row[f].size())
            buffer[f] = row[f];
    }
}

std::mutex& UserMotorMutex()
{
    static std::mutex m;
    return m;
}

FileCache<UserMotorIndex>& UserMotors()
{
    static FileCache<UserMotorIndex> cache;
    return cache;
}

std::function<void(const QString&)>& ReadObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

// The index of the workbook at `path`; nullptr when it cannot be read or lacks the sheet.
std::unique_ptr<UserMotorIndex> Build(const QString& path)
{
    if (ReadObserver())
        ReadObserver()(path);
    Book book;
    if (!book.load(path))
        return nullptr;
    const Sheet* sheet = book.getSheet(UserMotorSheet);
    if (!sheet)
        return nullptr;
    auto index = std::make_unique<UserMotorIndex>();
    // Only the rows the sheet stores are visited: a stray cell a thousand rows down costs one
    // row, not a thousand.
    for (int r = sheet->firstRowWithText(0, 0, UserMotorFields - 1); r >= 0;
         r = sheet->firstRowWithText(r + 1, 0, UserMotorFields - 1)) {
        MotorFields fields;
        for (int f = 0; f < UserMotorFields; ++f)
            fields[std::size_t(f)] = libio::ReadText(*sheet, r, f);
        const int slot = int(index->rows.size());
        index->rowNumbers.push_back(r);
        index->rows.push_back(std::move(fields));
        const MotorFields& row = index->rows.back();
        // A row without field 0 is no user motor; a rated output that is no number matches no
        // lookup.
        if (row[0].isEmpty() || row[1].isEmpty())
            continue;
        const double ratedOutput = ReadLeadingNumber(row[1]);
        if (std::isfinite(ratedOutput))
            index->byMethod[row[7]].push_back({ratedOutput, r, slot});
    }
    for (auto& candidates : index->byMethod) {
        std::sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
            return a.ratedOutput < b.ratedOutput || (a.ratedOutput == b.ratedOutput && a.row < b.row);
        });
    }
    return index;
}

// The index of the workbook at `path` as the file now is: built again when the file changed
// (one look at the file); nullptr when the workbook cannot be read or lacks the sheet.
const UserMotorIndex* Current(const QString& path)
{
    return UserMotors().get(path, Build);
}

}  // namespace

namespace libio {

void InvalidateUserMotorCache()
{
    const std::lock_guard<std::mutex> lock(UserMotorMutex());
    UserMotors().clear();
}

void SetUserMotorReadObserver(std::function<void(const QString& path)> observer)
{
    const std::lock_guard<std::mutex> lock(UserMotorMutex());
    ReadObserver() = std::move(observer);
}

bool FindUserMotor(CSevrinApp& app, double ratedOutput, const QString& startingMethod,
                   std::array<QString, 19>& fields)
{
    const int count = app.MotorControlCenterBlock.UserMotorCount;
    if (count <= 0)
        return false;  // no user motor: the file is not looked at
    const std::lock_guard<std::mutex> lock(UserMotorMutex());
    const UserMotorIndex* index = Current(app.ProjectPathTable.LibWorkbookPath);
    if (!index)
        return false;

    // The first of rows 0 .. count - 1 with this rated output and starting method.
    const UserMotorIndex::Candidate* match = nullptr;
    const auto method = index->byMethod.constFind(startingMethod);
    if (method != index->byMethod.cend() && std::isfinite(ratedOutput)) {
        const double tolerance = RatingTolerance(ratedOutput);
        const auto& candidates = *method;
        auto it = std::lower_bound(candidates.begin(), candidates.end(), ratedOutput - 2 * tolerance,
                                   [](const auto& c, double v) { return c.ratedOutput < v; });
        for (; it != candidates.end() && it->ratedOutput <= ratedOutput + 2 * tolerance; ++it) {
            if (it->row < count && std::abs(it->ratedOutput - ratedOutput) <= tolerance &&
                (!match || it->row < match->row))
                match = &*it;
        }
    }

    // The row buffer holds the last row the search read, as a row-by-row search leaves it: the
    // match, or else the last user motor.
    auto& buffer = app.MotorControlCenterBlock.UserMotorRow;
    if (match) {
        Put(buffer, index->rows[std::size_t(match->slot)]);
        // Field 0 is the caller's (the row number of its own list).
        for (int f = 1; f < UserMotorFields; ++f)
            fields[std::size_t(f)] = buffer[std::size_t(f)];
        return true;
    }
    if (const MotorFields* last = index->find(count - 1))
        Put(buffer, *last);
    else
        Put(buffer, MotorFields{});
    return false;
}

}  // namespace libio

namespace {

// Loads the library workbook, applies an edit to its user motor sheet and saves. False when
// the workbook or the sheet is missing (nothing written) or the save fails: the user's motors
// exist only in this file, so a failed save is no success.
template <typename Edit>
bool EditUserMotorSheet(const QString& path, Edit edit)
{
    Book book;
    if (!book.load(path))
        return false;
    Sheet* sheet = book.getSheet(UserMotorSheet);
    if (!sheet)
        return false;
    edit(*sheet);
    const bool saved = book.save(path);
    libio::InvalidateUserMotorCache();
    return saved;
}

}  // namespace

bool CSevrinApp::WriteUserLibraryRow(int row)
{
    if (row < 0)
        return false;
    const auto& fields = MotorControlCenterBlock.UserMotorRow;
    return EditUserMotorSheet(ProjectPathTable.LibWorkbookPath, [&](Sheet& sheet) {
        for (int f = 0; f < UserMotorFields; ++f)
            sheet.writeStr(row, f, fields[std::size_t(f)]);
    });
}

bool CSevrinApp::DeleteUserLibraryRow(int row)
{
    if (row < 0)
        return false;
    return EditUserMotorSheet(ProjectPathTable.LibWorkbookPath,
                              [&](Sheet& sheet) { sheet.removeRow(row, row); });
}

bool CSevrinApp::ReadUserLibraryRow(int row)
{
    const std::lock_guard<std::mutex> lock(UserMotorMutex());
    const UserMotorIndex* index = Current(ProjectPathTable.LibWorkbookPath);
    if (!index || row < 0)
        return false;
    auto& buffer = MotorControlCenterBlock.UserMotorRow;
    if (const MotorFields* fields = index->find(row))
        buffer = *fields;
    else
        buffer.fill(QString());
    return !buffer[0].isEmpty();
}
