// Figures of the measurement database on a month of records (2.6 million rows, one a second):
// reading the 1,000 samples the record page plots, exporting one day as CSV beside the sqlite3
// command line writing the same rows, and storing one record as the logging worker does. Run from
// an empty folder: it builds "Measure.mdb" there first and keeps it for the next run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <vector>

#include "platform/Odbc.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"

namespace {

constexpr int32_t kDays = 30;
constexpr int32_t kRows = kDays * 86400;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

DateTime Start()
{
    DateTime t{.year = 2026, .month = 11, .day = 1, .hour = 0, .minute = 0, .second = 0, .TimeVar = 0};
    CalDateTimeFromTimeToVar(&t);
    return t;
}

// Made by SQLite itself in one statement: a row at a time through ODBC would take minutes. The
// time texts are those of the TimeVar (seconds since 2000-01-01) read as a calendar.
void Fill(const DateTime& first)
{
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    if (!c) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string values = "100.0 + (i % 500) + (i % 7) / 10.0";
    std::string columns;
    for (int v = 0; v < 24; ++v)
        columns += "," + values;
    const bool filled = c->Execute(
        "INSERT INTO MeasureRecord WITH RECURSIVE seq(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM seq WHERE "
        "i < " +
        std::to_string(kRows - 1) + ") SELECT 'ZJW-30KVA  ', " + std::to_string(POWER_MODEL_ZJW) + ", 0, " +
        std::to_string(first.TimeVar) + " + i, strftime('%Y-%m-%d %H:%M:%S', 946684800 + " +
        std::to_string(first.TimeVar) + " + i, 'unixepoch')" + columns + " FROM seq");
    if (!filled) {
        std::fprintf(stderr, "%s\n", c->LastError().c_str());
        std::exit(1);
    }
    std::printf("filled %d rows in %.0f s\n", kRows, MillisecondsSince(start) / 1000);
}

// The sqlite3 command line writing the same rows as CSV: the yardstick of the export.
double CommandLineMilliseconds(const DateTime& day)
{
    const std::string sql =
        "SELECT PowerModelStr,TimeStr,Ua,Ub,Uc,Ia,Ib,Ic,Fa,Fb,Fc,kPowera,kPowerb,kPowerc,kVAa,"
        "kVAb,kVAc,PFa,PFb,PFc,CFa,CFb,CFc,Ipka,Ipkb,Ipkc FROM MeasureRecord WHERE TimeVar > " +
        std::to_string(day.TimeVar) + " AND TimeVar <= " + std::to_string(day.TimeVar + 86400) +
        " ORDER BY TimeVar";
    const std::string command =
        std::string("sqlite3 -csv ") + MEASURE_DB_FILE + " \"" + sql + "\" > bench-day-cli.csv";
    const auto t0 = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "sqlite3 failed\n");
        std::exit(1);
    }
    return MillisecondsSince(t0);
}

}  // namespace

int main()
{
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    const bool fresh = !std::filesystem::exists(MEASURE_DB_FILE);
    if (DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db) != 0)
        return 1;
    if (fresh)
        Fill(Start());

    const DateTime start = Start();
    std::vector<double> a(1000), b(1000), c(1000);
    std::vector<double> reads;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        DatabaseMeasureRecordGetArr(&db, &start, kRows, 1000, MEASURE_ITEM_VOL, a.data(), b.data(), c.data());
        reads.push_back(MillisecondsSince(t0));
    }
    std::sort(reads.begin(), reads.end());
    std::printf("1,000 samples over %d days: median %.1f ms\n", kDays, reads[reads.size() / 2]);

    DateTime day = start;
    DateTimeAddSecond(10 * 86400, &day);
    const int32_t all[MEASURE_EXPORT_ITEMS] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Best of three of each, taken in turn, so that both meet the same cache.
    double exportMs = 1e9, commandLineMs = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto t1 = std::chrono::steady_clock::now();
        DatabaseRecordWriteToFileCvs("bench-day.csv", all, &db, &day, 86400, 1, 0);
        exportMs = std::min(exportMs, MillisecondsSince(t1));
        commandLineMs = std::min(commandLineMs, CommandLineMilliseconds(day));
    }
    std::printf("export of one day (86,400 rows, every quantity): %.0f ms, %ju bytes\n", exportMs,
                static_cast<uintmax_t>(std::filesystem::file_size("bench-day.csv")));
    std::printf("sqlite3 -csv of the same rows: %.0f ms, %ju bytes\n", commandLineMs,
                static_cast<uintmax_t>(std::filesystem::file_size("bench-day-cli.csv")));
    std::printf("export / sqlite3: %.2f (at most 1.5 and 2,000 ms wanted)\n", exportMs / commandLineMs);

    int32_t measure[MEASURE_ITEM_COUNT][MEASURE_PHASES] = {};
    DateTime t = start;
    DateTimeAddSecond(kRows + 1000, &t);
    std::vector<double> stores;
    for (int i = 0; i < 50; ++i) {
        const auto t2 = std::chrono::steady_clock::now();
        DatabaseMeasureSaveNewRecord("ZJW-30KVA  ", POWER_MODEL_ZJW, 0, &db, &t, measure);
        stores.push_back(MillisecondsSince(t2));
        DateTimeAddSecond(1, &t);
    }
    std::sort(stores.begin(), stores.end());
    std::printf("store one record: median %.3f ms, max %.3f ms\n", stores[stores.size() / 2], stores.back());
    DatabaseClose(&db);
    return 0;
}
