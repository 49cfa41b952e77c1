#pragma once
// Opening, caching and saving the companion workbooks of a project.
//
// The screens call a store for every row they list or change, so a parsed workbook is kept
// in memory between calls and checked against the file's stamp (FileCache) before each use;
// a file changed behind our back is parsed again. A file that exists but cannot be read
// is remembered the same way and not read again until it changes: a damaged workbook, or a
// small one that inflates past the workbook layer's limits, costs one attempt per change of
// the file, not one per lookup. A store writes through a
// WorkbookAccess: a missing file starts as an empty book that its first save creates, an
// existing file that cannot be read is never written, and a failed save drops the cached
// copy so the next call sees what the file really holds.
//
// CompanionBatch lets one handler that writes many rows save each workbook once, at its end.
#include "app/core/listshape.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <mutex>

class Book;
class Sheet;

namespace companion {

// A cell's value as text, "" for an empty cell. The stores write texts, but a spreadsheet
// program that saves the workbook turns a text such as "1" into a number cell: every kind of
// cell reads as the text it shows (Sheet::readText).
QString CellText(const Sheet& sheet, int row, int col);
// Reads cells (row, firstCol ..) into `cells` as CellText does.
void ReadCells(const Sheet& sheet, int row, int firstCol, QString* cells, int count);
// Writes `count` texts as text cells from (row, firstCol); false when a cell cannot be written.
[[nodiscard]] bool WriteCells(Sheet& sheet, int row, int firstCol, const QString* cells, int count);

template <std::size_t N>
void ReadRow(const Sheet& sheet, int row, std::array<QString, N>& cells)
{
    ReadCells(sheet, row, 0, cells.data(), int(N));
}
template <std::size_t N>
[[nodiscard]] bool WriteRow(Sheet& sheet, int row, const std::array<QString, N>& cells)
{
    return WriteCells(sheet, row, 0, cells.data(), int(N));
}

// True when `name` can become a new sheet of the book (valid and not used, ignoring case);
// `except` is a sheet that may already carry it (a rename).
bool SheetNameFree(const Book& book, const QString& name, const Sheet* except = nullptr);

class WorkbookAccess
{
public:
    // Read: ok() only when the file loads. Write: ok() also for a missing file (an empty book
    // that the first save creates), never for a file that exists but cannot be loaded.
    // ReadOrCreate: as Write, for the readers that create their workbook; an access that does
    // not save keeps the cached copy.
    enum class Mode { Read, ReadOrCreate, Write };
    WorkbookAccess(const QString& path, Mode mode);
    ~WorkbookAccess();
    WorkbookAccess(const WorkbookAccess&) = delete;
    WorkbookAccess& operator=(const WorkbookAccess&) = delete;

    bool ok() const { return m_book != nullptr; }
    // True when the file did not exist and the book is new.
    bool isNew() const { return m_new; }
    Book& book() { return *m_book; }
    Sheet* sheet(int index);  // nullptr when out of range (or the book is not open)

    // Saves the book to its path (within a CompanionBatch: at the batch's end), with the checks
    // and the staged write of a batch's end. False when the save failed; the cached copy is
    // dropped then.
    [[nodiscard]] bool save();

private:
    QString m_path;
    Mode m_mode;
    std::unique_lock<std::recursive_mutex> m_lock;  // the cache is shared with the report worker
    Book* m_book = nullptr;
    bool m_new = false;
    bool m_saved = false;
};

// A workbook that exists but cannot be read (damaged, or a device, FIFO, folder or oversized
// file in its place) shows as an empty list; the user is told, or the rows would look lost.
// The first line of what is said, the same for every list and calculation.
QString UnreadableText();
// UnreadableText and the path, for a workbook that exists and does not load; "" when it loads
// or is missing (a missing workbook is a new, empty list).
QString UnreadableMessage(const QString& workbookPath);
// For an action that takes rows from other areas' workbooks: UnreadableText and, one a line,
// each of `workbookPaths` that exists and does not load; "" when all load or are missing. The
// action takes nothing when this is not "", not even from the sources that load, so that the
// user never gets half an import.
QString UnreadableSourcesMessage(const QStringList& workbookPaths);

// Forgets every cached workbook (used when a project's files are copied or deleted).
void DropCache();

// The lists keep their row limits: a list that finds more stored rows than it takes uses the
// first `limit` and leaves the rest in the file, untouched by any later store. This is what
// the screens and the driver tell the user then.
QString RowLimitMessage(const QString& workbookPath, int limit);
// A list on a sheet, as its shape (listshape.h) describes it: what it lists, where it ends,
// and what it leaves out.
//
// True when list row `row` holds its key (the list's rows before it may not).
bool RowListed(const Sheet& sheet, const ListShape& list, int row);
// The rows the list takes: up to its limit, ending at the first row without a key.
int ListedRows(const Sheet& sheet, const ListShape& list);
// True when the list runs past its limit: rows 0 .. limit all hold a key.
bool ListBeyondLimit(const Sheet& sheet, const ListShape& list);
// ListBeyondLimit for sheet `index` of the workbook at `workbookPath`; false when the workbook
// or the sheet cannot be had.
bool ListBeyondLimit(const QString& workbookPath, int index, const ListShape& list);

// A list ends at its first row without a key (a gap). Rows stored below the gap take no part
// in it: they are not listed, enter no sum, and stay in the file, untouched by any later store
// (a list's end is where adding appends and inserting and deleting shift). The screens and the
// driver say so each time they list them, as for the row limit.
//
// The 0-based sheet row of the first row from `endRow` (the list's end) on that holds text in
// the list's columns 0 .. columns - 1; -1 when nothing is stored below the end. A row whose
// cells carry only a style holds nothing; a cell of blanks is text, as the readers take it.
int FirstRowLeftOut(const Sheet& sheet, int endRow, int columns);
// What is said of rows below a gap: the workbook, the sheet and the first row left out, as a
// spreadsheet program numbers rows (from 1).
QString RowGapMessage(const QString& workbookPath, const QString& sheetName, int sheetRow);
// Before a row is written over at sheet row `row` (no insertion asked): when that row is not a
// row of its list (`listed` false: an append at the list's end) and text is stored from it
// down, an empty row is inserted there first, so the rows the list leaves out move down one
// row and are never written over, and still lie below a gap. False when the row cannot be
// inserted.
[[nodiscard]] bool KeepRowsLeftOut(Sheet& sheet, int row, bool listed, int columns);
// RowGapMessage for the list on `sheet` (of the workbook at `workbookPath`); "" when nothing
// is stored below its end, and for a list past its limit (RowLimitMessage says that).
QString ListGapMessage(const QString& workbookPath, const Sheet& sheet, const ListShape& list);
// What the screens and the driver say of the stored rows a list of `listed` rows on sheet
// `index` leaves out: those past its limit (RowLimitMessage) or below its end
// (RowGapMessage); "" when it lists every stored row (or the workbook or the sheet cannot be
// had).
QString ListLeftOutMessage(const QString& workbookPath, int index, const ListShape& list,
                           int listed);

// Makes list row `row` ready to be written: with `insert`, an empty row is inserted there (the
// rows below move down one row); without, a row at the list's end goes in front of the rows
// the list leaves out (KeepRowsLeftOut). False when the row cannot be had.
[[nodiscard]] bool OpenListRow(Sheet& sheet, const ListShape& list, int row, bool insert);
// Removes list row `row`; the rows below move up one row.
[[nodiscard]] bool RemoveListRow(Sheet& sheet, const ListShape& list, int row);

// Test seam: while a refusal is set, a save to a path it answers true for fails as a save to
// a read-only file does, and the file stays as it is. A test run as root writes through file
// permissions, so a read-only file cannot make a save fail there. An empty function restores
// ordinary saves.
void SetSaveRefusal(std::function<bool(const QString& path)> refuses);
// Test seam: while a refusal is set, opening a path it answers true for to change it (Write or
// ReadOrCreate) fails as opening a damaged workbook does, and the store that asked changes
// nothing. A refusal that counts the opens makes a later step of one action fail. An empty
// function restores ordinary opens.
void SetWriteRefusal(std::function<bool(const QString& path)> refuses);
// Test seam: called with the path each time a workbook file is parsed (a book served from the
// cache is not, nor a file a parse refused and that has not changed since), also when the
// parse fails. An empty function ends it.
void SetLoadObserver(std::function<void(const QString& path)> observer);

}  // namespace companion

// Within its lifetime the stores save each workbook they change once, when the outermost
// batch ends. The handler that opens a batch ends it before it returns or shows a message,
// so the files hold every completed action.
class CompanionBatch
{
public:
    CompanionBatch();
    ~CompanionBatch();
    CompanionBatch(const CompanionBatch&) = delete;
    CompanionBatch& operator=(const CompanionBatch&) = delete;

    // Saves what the batch deferred, all or nothing; false when nothing was saved. Every
    // workbook is checked first (it takes a save, and no other program changed it since the
    // batch read it), then written and flushed beside its file, and only when all are written
    // do they take their files' places: a workbook that fails on the way (read-only, a full
    // disk, a file-size limit) leaves every file as it was. Called by the destructor when the
    // handler did not call it.
    [[nodiscard]] bool finish();
    // The workbooks that stopped finish() or check(), in the batch's order (none when an inner
    // batch abandoned it).
    const QStringList& failedPaths() const { return m_failed; }
    // Those of failedPaths() that another program changed after the batch read them.
    const QStringList& changedPaths() const { return m_changed; }
    // After a failed finish(): workbooks that hold this batch's bytes all the same, because a
    // rename failed after theirs and what they held could not be put back (almost never).
    const QStringList& storedPaths() const { return m_stored; }
    // What finish() checks before it writes, saving nothing: false when a step's batch was
    // abandoned or a workbook cannot take its copy or changed (named in failedPaths()). Lets a
    // caller that writes a file of its own besides the workbooks check both before either is
    // written.
    [[nodiscard]] bool check();
    // Ends the batch without saving: the files keep what they held and the deferred changes
    // are forgotten. Within an outer batch the outer one is abandoned as well (its finish()
    // saves nothing and answers false), so a failed step never leaves half its work behind.
    void discard();
    // Ends the batch of one action: finish() when all its steps stored (`stepsStored`),
    // discard() otherwise, so that the files hold the whole action or nothing of it. True when
    // the action reached the files.
    [[nodiscard]] bool commit(bool stepsStored);

private:
    bool m_finished = false;
    QStringList m_failed;
    QStringList m_changed;
    QStringList m_stored;
};
