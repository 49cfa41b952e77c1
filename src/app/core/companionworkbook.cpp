#include "app/core/companionworkbook.h"

#include "app/core/projectfile.h"
#include "app/core/sevrin.h"
#include "platform/filecache.h"
#include "platform/regularfile.h"
#include "platform/savefailure.h"
#include "platform/stagedfile.h"
#include "platform/xlsxbook.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace companion {
namespace {

// A project has thirteen companion workbooks; a few more leave room for a second project.
constexpr std::size_t kCacheCapacity = 16;

std::function<bool(const QString&)>& SaveRefusal()
{
    static std::function<bool(const QString&)> refuses;
    return refuses;
}

bool Refused(const QString& path)
{
    const auto& refuses = SaveRefusal();
    return refuses && refuses(path);
}

std::function<bool(const QString&)>& WriteRefusal()
{
    static std::function<bool(const QString&)> refuses;
    return refuses;
}

std::function<void(const QString&)>& LoadObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

// Whether a save could put its copy in place (the check every save path runs); a refusal's
// cause is noted for the message that says it.
bool CanSave(const QString& path)
{
    if (Refused(path)) {
        // As a read-only file refuses it.
        NoteSaveRefusal(CauseOfRefusedStep(SaveStep::Write, QFileInfo(path).absoluteFilePath(), EACCES));
        return false;
    }
    return SaveTargetWritable(path);
}

struct Entry
{
    FileCache<Book> file;  // the book, and the file as we last loaded or saved it
    bool pending = false;    // changed in a batch, not yet saved
    bool stale = false;      // differs from the file: dropped once nobody uses it
    int users = 0;
    std::uint64_t lastUse = 0;
};

// A workbook that exists but could not be read, as the file was then. A run asks for the same
// workbook again and again (a feeder lookup for every panel, the same warning on every
// screen); a damaged file, or a small file that inflates past the layer's limits, is not read
// again until it changes.
using Unreadable = FileCache<Book>;  // held without a book

struct Cache
{
    std::recursive_mutex mutex;
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<Unreadable> unreadable;
    int batchDepth = 0;
    bool batchAbandoned = false;  // an inner batch was discarded: the outermost saves nothing
    std::uint64_t clock = 0;

    // True when the file at `path`, as `stamp` finds it, is the one a load already refused.
    bool knownUnreadable(const QString& path, const FileStamp& stamp)
    {
        for (auto it = unreadable.begin(); it != unreadable.end(); ++it) {
            if (it->path() != path)
                continue;
            if (it->matches(path, stamp))
                return true;
            unreadable.erase(it);  // changed (mended, replaced or gone): read it again
            return false;
        }
        return false;
    }
    void rememberUnreadable(const QString& path, const FileStamp& stamp)
    {
        if (!stamp.exists)
            return;
        // A project's workbooks and a few more: the oldest refusal is forgotten first.
        if (unreadable.size() >= kCacheCapacity)
            unreadable.erase(unreadable.begin());
        unreadable.emplace_back();
        unreadable.back().hold(path, stamp, nullptr);
    }
    Entry* find(const QString& path)
    {
        for (auto& e : entries)
            if (e->file.path() == path)
                return e.get();
        return nullptr;
    }
    void drop(Entry* entry)
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [entry](const auto& e) { return e.get() == entry; }),
                      entries.end());
    }
    Entry* add(const QString& path, std::unique_ptr<Book> book, const FileStamp& stamp)
    {
        while (entries.size() >= kCacheCapacity) {
            Entry* oldest = nullptr;
            for (auto& e : entries)
                if (e->users == 0 && !e->pending && (!oldest || e->lastUse < oldest->lastUse))
                    oldest = e.get();
            if (!oldest)
                break;
            drop(oldest);
        }
        auto e = std::make_unique<Entry>();
        e->file.hold(path, stamp, std::move(book));
        entries.push_back(std::move(e));
        return entries.back().get();
    }
    // Forgets a batch's changes: the file still holds what it held.
    void forget(Entry* e)
    {
        e->pending = false;
        if (e->users == 0)
            drop(e);
        else
            e->stale = true;  // dropped when its last user ends
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// True when the file is still the one the book was read from, or still absent for a new book:
// a workbook that another program saved since the run read it is never written over.
bool Unchanged(const Entry& e)
{
    return StampFile(e.file.path()) == e.file.stamp();
}

// The checks every save runs before it writes anything: each target takes a save, and none
// changed since it was read. Adds the paths that fail to `failed` (and those that changed to
// `changed` as well).
void CheckTargets(const std::vector<Entry*>& entries, QStringList& failed, QStringList& changed)
{
    SaveCause first;  // the cause said is the first refused workbook's
    for (const Entry* e : entries) {
        const QString& path = e->file.path();
        if (!CanSave(path)) {
            if (first.target.isEmpty())
                static_cast<void>(LastSaveRefusal({path}, first));
            failed << path;
        } else if (!Unchanged(*e)) {
            failed << path;
            changed << path;
        }
    }
    if (!first.target.isEmpty())
        NoteSaveRefusal(first);
}

// Saves the books all or none. Every one is first written and flushed beside its target; a
// failure there (a full disk, a file-size limit) removes what was written and leaves every
// file as it was. Only when all are on the disk do they take their targets' places, each by
// a rename in its own folder. False when nothing was saved: the callers forget the changes.
bool SaveAll(const std::vector<Entry*>& entries, QStringList& failed, QStringList& changed,
             QStringList* storedAnyway = nullptr)
{
    ClearSaveRefusal();
    CheckTargets(entries, failed, changed);
    if (!failed.isEmpty())
        return false;
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (Entry* e : entries) {
        staged.push_back(std::make_unique<StagedFile>());
        const QString& path = e->file.path();
        // The disk refused a copy (its cause noted): the batch stores none of its workbooks,
        // those already written included, and the message names every one.
        if (Refused(path) || !e->file.value()->stage(path, *staged.back())) {
            for (const Entry* each : entries)
                failed << each->file.path();
            return false;  // the staged files are removed with `staged`
        }
    }
    // Writing takes a while: a file saved by another program meanwhile is found now.
    if (failed.isEmpty())
        CheckTargets(entries, failed, changed);
    if (!failed.isEmpty())
        return false;  // the staged files are removed with `staged`
    // All renamed or none: a rename that fails after others took their places puts those back.
    std::vector<StagedFile*> files;
    for (auto& s : staged)
        files.push_back(s.get());
    const StagedCommit commit = CommitStagedFiles(files);
    if (!commit.ok) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Every workbook the batch did not store is named, not only the one that failed.
            if (!commit.stored.contains(files[i]->target())) {
                failed << entries[i]->file.path();
                continue;
            }
            // Could not be put back: the file holds this run's bytes, and the cache says so.
            Entry* e = entries[i];
            e->file.restamp(StampFile(e->file.path()));
            e->pending = false;
            if (storedAnyway)
                *storedAnyway << e->file.path();
        }
        return false;
    }
    for (Entry* e : entries) {
        e->file.restamp(StampFile(e->file.path()));
        e->pending = false;
    }
    return true;
}

}  // namespace

QString CellText(const Sheet& sheet, int row, int col)
{
    return sheet.readText(row, col).value_or(QString());
}

void ReadCells(const Sheet& sheet, int row, int firstCol, QString* cells, int count)
{
    for (int c = 0; c < count; ++c)
        cells[c] = sheet.readText(row, firstCol + c).value_or(QString());
}

bool WriteCells(Sheet& sheet, int row, int firstCol, const QString* cells, int count)
{
    bool ok = true;
    for (int c = 0; c < count; ++c)
        ok = sheet.writeStr(row, firstCol + c, cells[c]) && ok;
    return ok;
}

bool SheetNameFree(const Book& book, const QString& name, const Sheet* except)
{
    return IsValidSheetName(name) && !book.hasSheetName(name, except);
}

WorkbookAccess::WorkbookAccess(const QString& path, Mode mode)
    : m_path(path), m_mode(mode), m_lock(TheCache().mutex)
{
    if (path.isEmpty())
        return;
    if (mode != Mode::Read && WriteRefusal() && WriteRefusal()(path))
        return;
    Cache& cache = TheCache();
    const FileStamp stamp = StampFile(path);
    Entry* e = cache.find(path);
    if (e && e->users == 0 && (e->stale || (!e->pending && !e->file.matches(path, stamp)))) {
        cache.drop(e);  // the file changed or went away since we read it
        e = nullptr;
    }
    if (!e) {
        // A reader of a file that is not there has nothing to read: no book is built for it
        // (a whole-project run asks for the missing bus and cable workbooks once a panel).
        if (mode == Mode::Read && !stamp.exists)
            return;
        if (cache.knownUnreadable(path, stamp))
            return;
        auto book = std::make_unique<Book>();
        if (LoadObserver())
            LoadObserver()(path);
        if (!book->load(path)) {
            // Only a missing file may become a new book; an unreadable one is never written.
            if (book->lastLoadResult() != Book::LoadResult::Missing) {
                cache.rememberUnreadable(path, stamp);
                return;
            }
            if (mode == Mode::Read)
                return;
            book = std::make_unique<Book>();
            m_new = true;
        }
        e = cache.add(path, std::move(book), m_new ? FileStamp() : stamp);
    }
    ++e->users;
    e->lastUse = ++cache.clock;
    m_book = e->file.value();
}

WorkbookAccess::~WorkbookAccess()
{
    if (!m_book)
        return;
    Cache& cache = TheCache();
    Entry* e = cache.find(m_path);
    if (!e)
        return;
    --e->users;
    // A writer that ends without saving may have left changes the file does not hold, and a
    // new book that was never saved is no file at all: neither stays cached.
    if (!m_saved && !e->pending && (m_mode == Mode::Write || m_new))
        e->stale = true;
    if (e->stale && e->users == 0)
        cache.drop(e);
}

Sheet* WorkbookAccess::sheet(int index)
{
    return m_book ? m_book->getSheet(index) : nullptr;
}

bool WorkbookAccess::save()
{
    if (!m_book)
        return false;
    Cache& cache = TheCache();
    Entry* e = cache.find(m_path);
    if (!e)
        return false;
    m_saved = true;
    if (cache.batchDepth > 0) {
        e->pending = true;
        return true;
    }
    // The same checks and the same staged write as a batch's end.
    QStringList failed;
    QStringList changed;
    if (SaveAll({e}, failed, changed))
        return true;
    e->stale = true;  // the file still holds what it held: read it again next time
    return false;
}

void SetSaveRefusal(std::function<bool(const QString& path)> refuses)
{
    std::lock_guard<std::recursive_mutex> lock(TheCache().mutex);
    SaveRefusal() = std::move(refuses);
}

void SetWriteRefusal(std::function<bool(const QString& path)> refuses)
{
    std::lock_guard<std::recursive_mutex> lock(TheCache().mutex);
    WriteRefusal() = std::move(refuses);
}

void SetLoadObserver(std::function<void(const QString& path)> observer)
{
    std::lock_guard<std::recursive_mutex> lock(TheCache().mutex);
    LoadObserver() = std::move(observer);
}

void DropCache()
{
    Cache& cache = TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    cache.unreadable.clear();
    std::vector<Entry*> idle;
    std::vector<Entry*> pending;
    for (auto& e : cache.entries) {
        if (e->users == 0)
            idle.push_back(e.get());
        if (e->users == 0 && e->pending)
            pending.push_back(e.get());
    }
    QStringList failed;
    QStringList changed;
    static_cast<void>(SaveAll(pending, failed, changed));
    for (Entry* e : idle)
        cache.drop(e);
}

QString UnreadableText()
{
    return QStringLiteral("파일을 읽을 수 없습니다. 파일은 바꾸지 않았습니다.");
}

QString UnreadableMessage(const QString& workbookPath)
{
    // A link that leads nowhere is there, and refused by the load as a link to a device is.
    if (NothingNamed(workbookPath))
        return QString();
    if (WorkbookAccess(workbookPath, WorkbookAccess::Mode::Read).ok())
        return QString();
    return UnreadableText() + QLatin1Char('\n') + workbookPath;
}

QString UnreadableSourcesMessage(const QStringList& workbookPaths)
{
    QString text;
    for (const QString& path : workbookPaths) {
        if (!UnreadableMessage(path).isEmpty())
            text += QLatin1Char('\n') + path;
    }
    return text.isEmpty() ? text : UnreadableText() + text;
}

QString RowLimitMessage(const QString& workbookPath, int limit)
{
    return QStringLiteral("목록이 담을 수 있는 %1행보다 많은 행이 저장되어 있어 처음 %1행만 "
                          "불러왔습니다. 나머지 행은 계산에 쓰지 않으며 파일에 그대로 남아 "
                          "있습니다.\n%2")
        .arg(limit)
        .arg(workbookPath);
}

bool RowListed(const Sheet& sheet, const ListShape& list, int row)
{
    const int r = list.sheetRow(row);
    if (row < 0)
        return false;
    if (list.emptyKeyListed)
        return sheet.readText(r, list.keyCol).has_value();
    return !CellText(sheet, r, list.keyCol).isEmpty();
}

int ListedRows(const Sheet& sheet, const ListShape& list)
{
    int n = 0;
    while (n < list.limit && RowListed(sheet, list, n))
        ++n;
    return n;
}

bool ListBeyondLimit(const Sheet& sheet, const ListShape& list)
{
    // Cheap first: the last row the list takes and the one after it.
    if (list.limit <= 0 || !RowListed(sheet, list, list.limit - 1) ||
        !RowListed(sheet, list, list.limit))
        return false;
    return ListedRows(sheet, list) == list.limit;
}

bool ListBeyondLimit(const QString& workbookPath, int index, const ListShape& list)
{
    if (NothingNamed(workbookPath))
        return false;
    WorkbookAccess wb(workbookPath, WorkbookAccess::Mode::Read);
    const Sheet* sheet = index >= 0 ? wb.sheet(index) : nullptr;
    return sheet && ListBeyondLimit(*sheet, list);
}

int FirstRowLeftOut(const Sheet& sheet, int endRow, int columns)
{
    if (columns <= 0)
        return -1;
    return sheet.firstRowWithText(endRow, 0, columns - 1);
}

bool KeepRowsLeftOut(Sheet& sheet, int row, bool listed, int columns)
{
    if (listed || FirstRowLeftOut(sheet, row, columns) < 0)
        return true;
    return sheet.insertRow(row, row);
}

QString RowGapMessage(const QString& workbookPath, const QString& sheetName, int sheetRow)
{
    return QStringLiteral("목록이 빈 행에서 끝나 그 아래에 저장된 행은 불러오지 않았습니다. "
                          "시트 \"%1\"의 %2행부터는 계산에 쓰지 않으며 파일에 그대로 남아 "
                          "있습니다.\n%3")
        .arg(sheetName)
        .arg(sheetRow + 1)
        .arg(workbookPath);
}

namespace {

QString GapBelow(const QString& workbookPath, const Sheet& sheet, const ListShape& list,
                 int listed)
{
    const int row = FirstRowLeftOut(sheet, list.sheetRow(listed), list.width);
    return row < 0 ? QString() : RowGapMessage(workbookPath, sheet.name(), row);
}

}  // namespace

QString ListGapMessage(const QString& workbookPath, const Sheet& sheet, const ListShape& list)
{
    if (ListBeyondLimit(sheet, list))
        return QString();
    return GapBelow(workbookPath, sheet, list, ListedRows(sheet, list));
}

QString ListLeftOutMessage(const QString& workbookPath, int index, const ListShape& list,
                           int listed)
{
    if (NothingNamed(workbookPath))
        return QString();
    WorkbookAccess wb(workbookPath, WorkbookAccess::Mode::Read);
    const Sheet* sheet = index >= 0 ? wb.sheet(index) : nullptr;
    if (!sheet)
        return QString();
    if (ListBeyondLimit(*sheet, list))
        return RowLimitMessage(workbookPath, list.limit);
    return GapBelow(workbookPath, *sheet, list, listed);
}

bool OpenListRow(Sheet& sheet, const ListShape& list, int row, bool insert)
{
    if (row < 0)
        return false;
    const int r = list.sheetRow(row);
    if (insert)
        return sheet.insertRow(r, r);
    return KeepRowsLeftOut(sheet, r, RowListed(sheet, list, row), list.width);
}

bool RemoveListRow(Sheet& sheet, const ListShape& list, int row)
{
    if (row < 0)
        return false;
    const int r = list.sheetRow(row);
    return sheet.removeRow(r, r);
}

}  // namespace companion

CompanionBatch::CompanionBatch()
{
    auto& cache = companion::TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    ++cache.batchDepth;
}

CompanionBatch::~CompanionBatch()
{
    // A handler that must know whether its rows reached the files calls finish() itself.
    static_cast<void>(finish());
}

bool CompanionBatch::finish()
{
    if (m_finished)
        return true;
    m_finished = true;
    auto& cache = companion::TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    if (--cache.batchDepth > 0)
        return true;  // an outer batch saves
    const bool abandoned = cache.batchAbandoned;
    cache.batchAbandoned = false;
    std::vector<companion::Entry*> pending;
    for (auto& e : cache.entries)
        if (e->pending)
            pending.push_back(e.get());
    // A batch saves all its workbooks or none (SaveAll): one that cannot take its copy, one
    // that another program changed since it was read, or a disk that refuses a write on the
    // way stops the batch with every file as it was.
    const bool saved = !abandoned && companion::SaveAll(pending, m_failed, m_changed, &m_stored);
    if (!saved)
        for (companion::Entry* e : pending)
            cache.forget(e);
    return saved;
}

bool CompanionBatch::check()
{
    m_stored.clear();
    m_failed.clear();
    m_changed.clear();
    if (m_finished)
        return true;
    auto& cache = companion::TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    if (cache.batchDepth > 1)
        return true;  // the outer batch checks its own
    if (cache.batchAbandoned)
        return false;
    std::vector<companion::Entry*> pending;
    for (auto& e : cache.entries)
        if (e->pending)
            pending.push_back(e.get());
    companion::CheckTargets(pending, m_failed, m_changed);
    return m_failed.isEmpty();
}

void CompanionBatch::discard()
{
    if (m_finished)
        return;
    m_finished = true;
    auto& cache = companion::TheCache();
    std::lock_guard<std::recursive_mutex> lock(cache.mutex);
    if (--cache.batchDepth > 0) {
        cache.batchAbandoned = true;
        return;
    }
    cache.batchAbandoned = false;
    std::vector<companion::Entry*> pending;
    for (auto& e : cache.entries)
        if (e->pending)
            pending.push_back(e.get());
    for (companion::Entry* e : pending)
        cache.forget(e);
}

bool CompanionBatch::commit(bool stepsStored)
{
    if (stepsStored)
        return finish();
    discard();
    return false;
}

// ---- paths --------------------------------------------------------------------------------

QString CSevrinApp::CompanionPathOf(const QString& projectPath, const QString& suffix)
{
    if (projectPath.isEmpty())
        return QString();
    return ProjectBasePath(projectPath) + suffix;
}

QString CSevrinApp::CompanionPath(int role) const
{
    const auto& table = ProjectPathTable.CompanionSuffixTable;
    if (role < 0 || role >= int(table.size()) || table[std::size_t(role)].isEmpty())
        return QString();
    return CompanionPathOf(ProjectPathTable.CurrentProjectPath, table[std::size_t(role)]);
}

QString CSevrinApp::BusWorkbookPath(int transformer) const
{
    const int role = transformer >= 0 && transformer <= 3 ? BusWorkbook1 + transformer
                                                          : BusWorkbook1 + 4;
    return CompanionPath(role);
}
