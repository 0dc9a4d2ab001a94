// Figures of the measurement database on a month of records (2.6 million rows, one a second):
// reading the 1,000 samples the record page plots, exporting one day as CSV, and storing one
// record as the tick does. Run from an empty folder: it builds "Measure.mdb" there first, which
// takes a few minutes, and keeps it for the next run.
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

// Loaded in large transactions straight through ODBC: a row at a time with a commit each, as the
// tick stores, would take hours for a month.
void Fill()
{
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    if (!c) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    auto insert =
        c->Prepare("INSERT INTO MeasureRecord(PowerModelStr,ModelTypeVar,OutMode,TimeVar,TimeStr,Ua,Ub,Uc,"
                   "Ia,Ib,Ic,Fa,Fb,Fc,kPowera,kPowerb,kPowerc,kVAa,kVAb,kVAc,PFa,PFb,PFc,CFa,CFb,CFc,Ipka,"
                   "Ipkb,Ipkc) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    DateTime t = Start();
    const auto start = std::chrono::steady_clock::now();
    c->SetAutoCommit(false);
    insert->BindText(1, "ZJW-30KVA  ");
    insert->BindInt(2, POWER_MODEL_ZJW);
    insert->BindInt(3, 0);
    for (int32_t i = 0; i < kRows; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        insert->BindInt(4, t.TimeVar);
        insert->BindText(5, text);
        for (int v = 6; v <= 29; ++v)
            insert->BindDouble(v, 100.0 + i % 500);
        insert->Run();
        DateTimeAddSecond(1, &t);
        if (i % 100000 == 99999)
            c->Commit();
    }
    c->Commit();
    std::printf("filled %d rows in %.0f s\n", kRows, MillisecondsSince(start) / 1000);
}

}  // namespace

int main()
{
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    const bool fresh = !std::filesystem::exists(MEASURE_DB_FILE);
    if (DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db) != 0)
        return 1;
    if (fresh)
        Fill();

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
    const auto t1 = std::chrono::steady_clock::now();
    DatabaseRecordWriteToFileCvs("bench-day.csv", all, &db, &day, 86400, 1, 0);
    std::printf("export of one day (86,400 rows, every quantity): %.0f ms, %ju bytes\n",
                MillisecondsSince(t1), static_cast<uintmax_t>(std::filesystem::file_size("bench-day.csv")));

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
