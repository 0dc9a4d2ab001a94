#include "storage/MeasureDatabase.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/ModelTable.h"
#include "platform/Odbc.h"
#include "platform/SqliteFile.h"
#include "storage/MeasureRecordCsv.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE MeasureRecord(PowerModelStr varchar(20), ModelTypeVar int,OutMode int,TimeVar int,TimeStr "
    "varchar(20),Ua double,Ub double,Uc double,Ia double,Ib double,Ic double,Fa double,Fb double,Fc "
    "double,kPowera double,kPowerb double,kPowerc double,kVAa double,kVAb double,kVAc double,PFa double,PFb "
    "double,PFc double,CFa double,CFb double,CFc double,Ipka double,Ipkb double,Ipkc double)";
// Every sample and every exported second is found by its time: without this a month of records
// is scanned once per sample.
constexpr const char* kCreateIndex = "CREATE INDEX MeasureRecordTime ON MeasureRecord(TimeVar)";
constexpr const char* kInsert =
    "INSERT INTO MeasureRecord(PowerModelStr,ModelTypeVar,OutMode,TimeVar,TimeStr,Ua,Ub,Uc,Ia,Ib,Ic,Fa,Fb,Fc,"
    "kPowera,kPowerb,kPowerc,kVAa,kVAb,kVAc,PFa,PFb,PFc,CFa,CFb,CFc,Ipka,Ipkb,Ipkc) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
constexpr int kValueColumns = MEASURE_EXPORT_ITEMS * MEASURE_PHASES;
constexpr int kFirstValuePosition = 6;
constexpr int64_t kExportWindow = 3600;

// The three columns of each quantity, a, b and c.
constexpr const char* kItemColumns[MEASURE_EXPORT_ITEMS] = {
    "Ua,Ub,Uc",       "Ia,Ib,Ic",    "Fa,Fb,Fc",    "kPowera,kPowerb,kPowerc",
    "kVAa,kVAb,kVAc", "PFa,PFb,PFc", "CFa,CFb,CFc", "Ipka,Ipkb,Ipkc"};

// Divisors of the stored quantities; 0 where the family stores nothing.
constexpr double kZJDivisors[MEASURE_EXPORT_ITEMS] = {10, 10, 100, 1000, 1000, 1000, 1000, 10};
constexpr double kQZDivisors[MEASURE_EXPORT_ITEMS] = {10, 10, 10, 1000, 0, 0, 0, 0};

struct Session {
    std::unique_ptr<odbc::Connection> connection;
    std::unique_ptr<odbc::Statement> insert;
};

// The logging worker and the record page each hold a connection of their own; the table of
// connections is shared by both threads.
std::mutex gSessionsLock;

// Never destroyed: a worker stopped at the end of the process, or left inside the driver then, still
// closes its connection here.
std::map<int32_t, Session>& Sessions()
{
    static auto& sessions = *new std::map<int32_t, Session>;
    return sessions;
}

Session* SessionOf(const DatabaseInfo* db)
{
    if (db->isOpen != 1)
        return nullptr;
    std::lock_guard lock(gSessionsLock);
    auto found = Sessions().find(db->connection);
    return found == Sessions().end() ? nullptr : &found->second;
}

thread_local std::string tLastError;
thread_local bool tLastErrorLocked = false;

int32_t Failed(const std::string& detail)
{
    tLastError = detail;
    tLastErrorLocked = false;
    std::fprintf(stderr, "measurement database: %s\n", detail.c_str());
    return -1;
}

// How the SQLite driver keeps the file. A rollback journal, never a write-ahead log: the log's
// shared-memory file is mapped, and a fault of that file (unwritable, truncated, on a full disk)
// kills the program with SIGBUS inside SQLite. A full flush per commit keeps every committed record
// through a crash and a power cut; it costs milliseconds, paid by the logging worker. A writer
// waits up to five seconds for a reader (and a reader for a writer) before giving up.
constexpr int kBusyMilliseconds = 5000;
constexpr std::pair<const char*, const char*> kSqliteOptions[] = {
    {"JournalMode", "DELETE"}, {"SyncPragma", "FULL"}, {"Timeout", "5000"}};

int32_t FailedInFile(const sqlite::Database& file)
{
    Failed(file.LastError());
    tLastErrorLocked = file.Busy();
    return -1;
}

// The source is registered only when it is missing, as a user source (a system source needs root)
// over the file name as given, so that it follows the working folder as the file does. A source
// the operator set up, perhaps on another driver, stays as it is.
void RegisterDataSourceWhenMissing(const char* fileName)
{
    if (!odbc::DataSourceAttribute(MEASURE_DSN, "Driver").empty())
        return;
    std::vector<std::pair<std::string, std::string>> attributes = {{"Description", "KDQ"},
                                                                   {"Database", fileName}};
    for (const auto& [key, value] : kSqliteOptions)
        attributes.emplace_back(key, value);
    odbc::AddUserDataSource(MEASURE_DSN, MEASURE_DSN_DRIVER, attributes);
}

// The SQLite options go into the connection text too, so that a source registered by an earlier
// version (with a write-ahead log) is opened the safe way; another driver gets the plain text.
std::string ConnectionText()
{
    std::string text = std::string("DSN=") + MEASURE_DSN;
    if (odbc::DataSourceAttribute(MEASURE_DSN, "Driver") != MEASURE_DSN_DRIVER)
        return text;
    for (const auto& [key, value] : kSqliteOptions)
        text += std::string(";") + key + "=" + value;
    return text;
}

// The installer keeps its configuration mode process-wide, so the worker and the page never ask it
// at the same time.
std::mutex gSourceLock;

std::string DataSourceConnectionText(const char* fileName)
{
    std::lock_guard lock(gSourceLock);
    RegisterDataSourceWhenMissing(fileName);
    return ConnectionText();
}

int32_t Connect(const char* fileName, DatabaseInfo* db, bool fresh)
{
    std::string error;
    Session session;
    session.connection = odbc::Connection::Open(DataSourceConnectionText(fileName), &error);
    if (!session.connection)
        return Failed(error);
    odbc::Connection& c = *session.connection;
    if (fresh && c.TableExists("MeasureRecord") && !c.Execute("DROP TABLE MeasureRecord"))
        return Failed(c.LastError());
    if (!c.TableExists("MeasureRecord") && !(c.Execute(kCreateTable) && c.Execute(kCreateIndex)))
        return Failed(c.LastError());
    // Prepared once a connection: preparing it for every record cost up to half a second a store.
    session.insert = c.Prepare(kInsert);
    if (!session.insert)
        return Failed(c.LastError());
    std::lock_guard lock(gSessionsLock);
    static int32_t lastHandle = 0;
    db->connection = ++lastHandle;
    db->isOpen = 1;
    Sessions()[db->connection] = std::move(session);
    return 0;
}

std::string TimeText(const DateTime* t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(t->year),
                  static_cast<int>(t->month), static_cast<int>(t->day), static_cast<int>(t->hour),
                  static_cast<int>(t->minute), static_cast<int>(t->second));
    return text;
}

// Which phases a record holds: the QZK by its output mode, the QZY phase a alone, the three-phase
// models all three unless they run single-phase.
bool PhaseStored(int32_t modelCode, int32_t outMode, int32_t phase)
{
    const ModelRow& row = ModelRowOf(modelCode);
    if (row.singlePhaseOnly)
        return phase == 0;
    if (row.family == ModelFamily::QZ)
        return outMode == 0 || outMode == phase + 2;
    return phase == 0 || outMode != OUT_MODE_SINGLE_PHASE;
}

// The columns of an export row: model, time text, time, then the 24 values.
std::string ExportSelect()
{
    std::string sql = "SELECT PowerModelStr,TimeStr,TimeVar";
    for (const char* itemColumns : kItemColumns)
        sql += std::string(",") + itemColumns;
    return sql + " FROM MeasureRecord WHERE TimeVar > ? AND TimeVar <= ? ORDER BY TimeVar";
}

// The rows of an export, one window of time after another.
class ExportRows {
public:
    virtual ~ExportRows() = default;
    // Starts the rows with from < TimeVar <= to.
    virtual bool Run(int32_t from, int32_t to) = 0;
    // The next row's time, model, time text and values; false after the window's last.
    virtual bool Next(int32_t* timeVar, MeasureCsvRow& row) = 0;
    // The last Next ended on a read error (a lock held past the busy time-out, a damaged page), not
    // at the window's end.
    virtual bool Failed() const = 0;
};

// Through ODBC, for a source on another driver: the result columns bound once.
class OdbcRows : public ExportRows {
public:
    explicit OdbcRows(std::unique_ptr<odbc::Statement> statement)
        : rows_(std::move(statement))
    {
        rows_->BindResult(1, model_, sizeof model_);
        rows_->BindResult(2, timeText_, sizeof timeText_);
        rows_->BindResult(3, &timeVar_);
        for (int v = 0; v < kValueColumns; ++v)
            rows_->BindResult(4 + v, &values_[v]);
    }
    bool Run(int32_t from, int32_t to) override
    {
        rows_->BindInt(1, from);
        rows_->BindInt(2, to);
        return rows_->Run();
    }
    bool Next(int32_t* timeVar, MeasureCsvRow& row) override
    {
        if (!rows_->Fetch())
            return false;
        *timeVar = timeVar_;
        row.model = model_;
        row.timeText = timeText_;
        std::copy(std::begin(values_), std::end(values_), row.values);
        return true;
    }
    bool Failed() const override { return rows_->Failed(); }

private:
    std::unique_ptr<odbc::Statement> rows_;
    int32_t timeVar_ = 0;
    char model_[32] = {};
    char timeText_[32] = {};
    double values_[kValueColumns] = {};
};

// Through SQLite itself, for the embedded default. The SQLite ODBC driver hands every value over
// as text of 16 digits, which costs most of an export's time and turns the largest doubles into
// infinities; SQLite gives the doubles as stored.
class SqliteRows : public ExportRows {
public:
    SqliteRows(std::unique_ptr<sqlite::Database> file, std::unique_ptr<sqlite::Statement> statement)
        : file_(std::move(file))
        , rows_(std::move(statement))
    {
    }
    bool Run(int32_t from, int32_t to) override
    {
        rows_->Run();
        rows_->BindInt(1, from);
        rows_->BindInt(2, to);
        return true;
    }
    bool Next(int32_t* timeVar, MeasureCsvRow& row) override
    {
        if (!rows_->Step())
            return false;
        row.model = rows_->ColumnText(0);
        row.timeText = rows_->ColumnText(1);
        *timeVar = rows_->ColumnInt(2);
        for (int v = 0; v < kValueColumns; ++v) {
            const int column = 3 + v;
            row.values[v] = rows_->ColumnIsNumber(column) ? rows_->ColumnDouble(column)
                                                          : MeasureCsvCellValue(rows_->ColumnText(column));
        }
        return true;
    }
    bool Failed() const override { return rows_->Failed(); }

private:
    std::unique_ptr<sqlite::Database> file_;
    std::unique_ptr<sqlite::Statement> rows_;
};

std::unique_ptr<ExportRows> OdbcExportRows(odbc::Connection& c)
{
    std::unique_ptr<odbc::Statement> rows = c.Prepare(ExportSelect());
    if (!rows)
        return nullptr;
    return std::make_unique<OdbcRows>(std::move(rows));
}

std::unique_ptr<ExportRows> SqliteExportRows(const std::string& path)
{
    std::string error;
    std::unique_ptr<sqlite::Database> file = sqlite::Database::OpenExisting(path, kBusyMilliseconds, &error);
    if (!file) {
        Failed(error);
        return nullptr;
    }
    std::unique_ptr<sqlite::Statement> rows = file->Prepare(ExportSelect());
    if (!rows) {
        Failed(file->LastError());
        return nullptr;
    }
    return std::make_unique<SqliteRows>(std::move(file), std::move(rows));
}

// The file behind the source when it is the embedded SQLite default; empty for another driver.
std::string EmbeddedDatabaseFile()
{
    std::lock_guard lock(gSourceLock);
    if (odbc::DataSourceAttribute(MEASURE_DSN, "Driver") != MEASURE_DSN_DRIVER)
        return {};
    return odbc::DataSourceAttribute(MEASURE_DSN, "Database");
}

std::string SampleSelect(int32_t item)
{
    return std::string("SELECT ") + kItemColumns[item] + " FROM MeasureRecord WHERE TimeVar = ?";
}

int32_t SampleTime(const DateTime* start, int32_t span, int32_t count, int32_t i)
{
    return static_cast<int32_t>(start->TimeVar + static_cast<int64_t>(span) * i / count);
}

// The SQLite ODBC driver waits out a lock several times before its connection is even made; SQLite
// itself waits once, at the first statement.
int32_t ReadSqliteSamples(const std::string& path, int32_t busyMilliseconds, const DateTime* start,
                          int32_t span, int32_t count, int32_t item, double* a, double* b, double* c,
                          std::atomic<int32_t>* samplesDone, const std::atomic<bool>* stop)
{
    std::fill(a, a + count, 0.0);
    std::fill(b, b + count, 0.0);
    std::fill(c, c + count, 0.0);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return 0;
    std::string error;
    std::unique_ptr<sqlite::Database> file = sqlite::Database::OpenExisting(path, busyMilliseconds, &error);
    if (!file)
        return Failed(error);
    std::unique_ptr<sqlite::Statement> select = file->Prepare(SampleSelect(item));
    if (!select)
        return FailedInFile(*file);
    for (int32_t i = 0; i < count; ++i) {
        if (stop && stop->load(std::memory_order_relaxed))
            return -1;
        select->Run();
        select->BindInt(1, SampleTime(start, span, count, i));
        if (select->Step()) {
            a[i] = select->ColumnDouble(0);
            b[i] = select->ColumnDouble(1);
            c[i] = select->ColumnDouble(2);
        } else if (select->Failed()) {
            return FailedInFile(*file);
        }
        if (samplesDone)
            samplesDone->store(i + 1, std::memory_order_relaxed);
    }
    return 0;
}

}  // namespace

int32_t DatabaseOpenMeasureRecordByName(const char* fileName, DatabaseInfo* db)
{
    if (db->isOpen == 1)
        DatabaseClose(db);
    return Connect(fileName, db, false);
}

int32_t DatabaseCreatMeasureRecordByName(const char* fileName, DatabaseInfo* db)
{
    if (db->isOpen == 1)
        DatabaseClose(db);
    std::error_code ec;
    std::filesystem::remove(fileName, ec);
    return Connect(fileName, db, true);
}

const std::string& DatabaseLastError()
{
    return tLastError;
}

bool DatabaseLastErrorLocked()
{
    return tLastErrorLocked;
}

int32_t DatabaseRemoveWhenFree(const char* fileName, int32_t busyMilliseconds,
                               const std::function<void()>& remove)
{
    std::string error;
    std::unique_ptr<sqlite::Database> file =
        sqlite::Database::OpenExisting(fileName, busyMilliseconds, &error);
    // Waits for the readers and writers of every other connection, in this process or another, and
    // keeps them out until the file is gone.
    if (file && !file->Execute("BEGIN EXCLUSIVE") && file->Busy())
        return FailedInFile(*file);
    remove();
    return 0;
}

int32_t DatabaseClose(DatabaseInfo* db)
{
    if (db->isOpen != 1)
        return -1;
    // Moved out first: the disconnect runs outside the lock.
    Session closing;
    {
        std::lock_guard lock(gSessionsLock);
        auto found = Sessions().find(db->connection);
        if (found != Sessions().end()) {
            closing = std::move(found->second);
            Sessions().erase(found);
        }
    }
    db->connection = 0;
    db->isOpen = 0;
    return 0;
}

int32_t DatabaseMeasureSaveNewRecord(const char* modelStr, int32_t modelCode, int32_t outMode,
                                     DatabaseInfo* db, const DateTime* time,
                                     const int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES])
{
    Session* s = SessionOf(db);
    if (!s)
        return -1;
    const bool qz = ModelRowOf(modelCode).family == ModelFamily::QZ;
    const double* divisors = qz ? kQZDivisors : kZJDivisors;
    odbc::Statement& insert = *s->insert;
    insert.BindText(1, modelStr);
    insert.BindInt(2, modelCode);
    insert.BindInt(3, outMode);
    insert.BindInt(4, time->TimeVar);
    insert.BindText(5, TimeText(time));
    for (int q = 0; q < MEASURE_EXPORT_ITEMS; ++q)
        for (int p = 0; p < MEASURE_PHASES; ++p) {
            const bool stored = divisors[q] != 0 && PhaseStored(modelCode, outMode, p);
            insert.BindDouble(kFirstValuePosition + q * MEASURE_PHASES + p,
                              stored ? measure[q][p] / divisors[q] : 0.0);
        }
    if (insert.Run())
        return 0;
    return Failed(s->connection->LastError());
}

int32_t DatabaseMeasureRecordGetArr(DatabaseInfo* db, const DateTime* start, int32_t span, int32_t count,
                                    int32_t item, double* a, double* b, double* c,
                                    std::atomic<int32_t>* samplesDone, const std::atomic<bool>* stop)
{
    Session* s = SessionOf(db);
    if (!s || item < 0 || item >= MEASURE_EXPORT_ITEMS || count < 0)
        return -1;
    std::unique_ptr<odbc::Statement> select = s->connection->Prepare(SampleSelect(item));
    if (!select)
        return Failed(s->connection->LastError());
    // A failed statement ends the read: each one waits out another's lock, and a thousand of them
    // would add up to hours.
    for (int32_t i = 0; i < count; ++i) {
        if (stop && stop->load(std::memory_order_relaxed))
            return -1;
        select->BindInt(1, SampleTime(start, span, count, i));
        if (!select->Run())
            return Failed(s->connection->LastError());
        a[i] = b[i] = c[i] = 0.0;
        if (select->Fetch()) {
            a[i] = select->ColumnDouble(1);
            b[i] = select->ColumnDouble(2);
            c[i] = select->ColumnDouble(3);
        }
        if (samplesDone)
            samplesDone->store(i + 1, std::memory_order_relaxed);
    }
    return 0;
}

int32_t DatabaseMeasureRecordReadArr(const char* fileName, int32_t busyMilliseconds, const DateTime* start,
                                     int32_t span, int32_t count, int32_t item, double* a, double* b,
                                     double* c, std::atomic<int32_t>* samplesDone,
                                     const std::atomic<bool>* stop)
{
    if (item < 0 || item >= MEASURE_EXPORT_ITEMS || count < 0)
        return -1;
    const std::string embedded = EmbeddedDatabaseFile();
    if (!embedded.empty())
        return ReadSqliteSamples(embedded, busyMilliseconds, start, span, count, item, a, b, c, samplesDone,
                                 stop);
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    int32_t result = DatabaseOpenMeasureRecordByName(fileName, &db);
    if (result == 0)
        result = DatabaseMeasureRecordGetArr(&db, start, span, count, item, a, b, c, samplesDone, stop);
    DatabaseClose(&db);
    return result;
}

int32_t DatabaseRecordWriteToFileCvs(const char* fileName, const int32_t select[MEASURE_EXPORT_ITEMS],
                                     DatabaseInfo* db, const DateTime* start, int32_t span, int32_t step,
                                     int32_t chinese, std::atomic<int32_t>* secondsDone,
                                     const std::atomic<bool>* stop)
{
    Session* s = SessionOf(db);
    if (!s || step < 1 || span < 0)
        return -1;
    const std::string embedded = EmbeddedDatabaseFile();
    std::unique_ptr<ExportRows> rows =
        embedded.empty() ? OdbcExportRows(*s->connection) : SqliteExportRows(embedded);
    if (!rows)
        return -1;
    const int64_t steps = (static_cast<int64_t>(span) + step - 1) / step;
    const int64_t last = std::min<int64_t>(start->TimeVar + steps * step, INT32_MAX);
    int64_t windowEnd = start->TimeVar;
    // The span is read in time order an hour at a time instead of one query per second; between
    // the hours the file is free for the logging worker, which a day-long read would lock out.
    const auto nextWindow = [&] {
        const int64_t from = windowEnd;
        windowEnd = std::min(from + kExportWindow, last);
        return rows->Run(static_cast<int32_t>(from), static_cast<int32_t>(windowEnd));
    };
    if (!nextWindow())
        return -1;
    int32_t timeVar = 0;
    // A read that fails part way stops the export as the exit does, so that a file cut short is never
    // kept or reported as complete.
    std::atomic<bool> cutShort = stop && stop->load(std::memory_order_relaxed);
    const auto cut = [&] {
        cutShort.store(true, std::memory_order_relaxed);
        return false;
    };
    const auto nextRow = [&](MeasureCsvRow& row) {
        for (;;) {
            if (stop && stop->load(std::memory_order_relaxed))
                return cut();
            while (rows->Next(&timeVar, row)) {
                if ((timeVar - start->TimeVar) % step != 0 || timeVar == row.timeVar)
                    continue;
                row.timeVar = timeVar;
                if (secondsDone)
                    secondsDone->store(timeVar - start->TimeVar, std::memory_order_relaxed);
                return true;
            }
            if (rows->Failed())
                return cut();
            if (windowEnd >= last)
                return false;
            if (!nextWindow())
                return cut();
        }
    };
    return MeasureRecordCsvWrite(fileName, select, start, span, chinese, nextRow, &cutShort);
}
