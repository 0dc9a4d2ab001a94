#include "storage/MeasureDatabase.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "common/Display.h"
#include "platform/Odbc.h"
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

std::map<int32_t, Session>& Sessions()
{
    static std::map<int32_t, Session> sessions;
    return sessions;
}

Session* SessionOf(const DatabaseInfo* db)
{
    if (db->isOpen != 1)
        return nullptr;
    auto found = Sessions().find(db->connection);
    return found == Sessions().end() ? nullptr : &found->second;
}

void ReportDatabaseError(const std::string& detail)
{
    std::fprintf(stderr, "measurement database: %s\n", detail.c_str());
    std::string text;
    if (gPowerInfo.Language == LANGUAGE_ENGLISH) {
        text = "The measurement database cannot be used: " + detail + "\nMeasurements are not logged.";
        DisplayCall(&DisplayOps::MessagePopup, "Error", text.c_str());
    } else {
        text = "测量数据库无法使用：" + detail + "\n测量数据将不被记录！";
        DisplayCall(&DisplayOps::MessagePopup, "出错", text.c_str());
    }
}

// The source is registered only when it is missing, as a user source (a system source needs root)
// over the file name as given, so that it follows the working folder as the file does. A source
// the operator set up, perhaps on another driver, stays as it is. A write-ahead log without a
// flush per commit keeps a store well under a millisecond; a crash of the program loses nothing
// committed, a power cut at most the last records.
void RegisterDataSourceWhenMissing(const char* fileName)
{
    if (odbc::DataSourceAttribute(MEASURE_DSN, "Driver").empty())
        odbc::AddUserDataSource(MEASURE_DSN, MEASURE_DSN_DRIVER,
                                {{"Description", "KDQ"},
                                 {"Database", fileName},
                                 {"JournalMode", "WAL"},
                                 {"SyncPragma", "NORMAL"}});
}

int32_t Connect(const char* fileName, DatabaseInfo* db, bool fresh)
{
    RegisterDataSourceWhenMissing(fileName);
    std::string error;
    Session session;
    session.connection = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    if (!session.connection) {
        ReportDatabaseError(error);
        return -1;
    }
    odbc::Connection& c = *session.connection;
    if (fresh && c.TableExists("MeasureRecord") && !c.Execute("DROP TABLE MeasureRecord")) {
        ReportDatabaseError(c.LastError());
        return -1;
    }
    if (!c.TableExists("MeasureRecord") && !(c.Execute(kCreateTable) && c.Execute(kCreateIndex))) {
        ReportDatabaseError(c.LastError());
        return -1;
    }
    session.insert = c.Prepare(kInsert);
    if (!session.insert) {
        ReportDatabaseError(c.LastError());
        return -1;
    }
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
    if (modelCode == POWER_MODEL_QZK)
        return outMode == 0 || outMode == phase + 2;
    if (modelCode == POWER_MODEL_QZY)
        return phase == 0;
    return phase == 0 || outMode != OUT_MODE_SINGLE_PHASE;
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

int32_t DatabaseClose(DatabaseInfo* db)
{
    if (db->isOpen != 1)
        return -1;
    Sessions().erase(db->connection);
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
    const bool qz = modelCode == POWER_MODEL_QZK || modelCode == POWER_MODEL_QZY;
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
    ReportDatabaseError(s->connection->LastError());
    DatabaseClose(db);
    return -1;
}

int32_t DatabaseMeasureRecordGetArr(DatabaseInfo* db, const DateTime* start, int32_t span, int32_t count,
                                    int32_t item, double* a, double* b, double* c)
{
    Session* s = SessionOf(db);
    if (!s || item < 0 || item >= MEASURE_EXPORT_ITEMS || count < 0)
        return -1;
    const std::string sql =
        std::string("SELECT ") + kItemColumns[item] + " FROM MeasureRecord WHERE TimeVar = ?";
    std::unique_ptr<odbc::Statement> select = s->connection->Prepare(sql);
    for (int32_t i = 0; i < count; ++i) {
        a[i] = b[i] = c[i] = 0.0;
        if (!select)
            continue;
        const int64_t offset = static_cast<int64_t>(span) * i / count;
        select->BindInt(1, static_cast<int32_t>(start->TimeVar + offset));
        if (select->Run() && select->Fetch()) {
            a[i] = select->ColumnDouble(1);
            b[i] = select->ColumnDouble(2);
            c[i] = select->ColumnDouble(3);
        }
    }
    return 0;
}

int32_t DatabaseRecordWriteToFileCvs(const char* fileName, const int32_t select[MEASURE_EXPORT_ITEMS],
                                     DatabaseInfo* db, const DateTime* start, int32_t span, int32_t step,
                                     int32_t chinese)
{
    Session* s = SessionOf(db);
    if (!s || step < 1 || span < 0)
        return -1;
    std::string columns = "PowerModelStr,TimeStr,TimeVar";
    for (const char* itemColumns : kItemColumns)
        columns += std::string(",") + itemColumns;
    // One pass over the span in time order instead of one query per second.
    std::unique_ptr<odbc::Statement> rows = s->connection->Prepare(
        "SELECT " + columns + " FROM MeasureRecord WHERE TimeVar > ? AND TimeVar <= ? ORDER BY TimeVar");
    if (!rows)
        return -1;
    const int64_t steps = (static_cast<int64_t>(span) + step - 1) / step;
    const int64_t last = start->TimeVar + steps * step;
    rows->BindInt(1, start->TimeVar);
    rows->BindInt(2, static_cast<int32_t>(last > INT32_MAX ? INT32_MAX : last));
    int32_t timeVar = 0;
    char model[32] = {};
    char timeText[32] = {};
    double values[kValueColumns] = {};
    rows->BindResult(1, model, sizeof model);
    rows->BindResult(2, timeText, sizeof timeText);
    rows->BindResult(3, &timeVar);
    for (int v = 0; v < kValueColumns; ++v)
        rows->BindResult(4 + v, &values[v]);
    if (!rows->Run())
        return -1;
    return MeasureRecordCsvWrite(fileName, select, start, span, chinese, [&](MeasureCsvRow& row) {
        while (rows->Fetch()) {
            if ((timeVar - start->TimeVar) % step != 0 || timeVar == row.timeVar)
                continue;
            row.timeVar = timeVar;
            row.model = model;
            row.timeText = timeText;
            std::copy(std::begin(values), std::end(values), row.values);
            return true;
        }
        return false;
    });
}
