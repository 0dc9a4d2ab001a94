#include "storage/MeasureRecordCsv.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <unistd.h>

#include "platform/DiskFlush.h"
#include "platform/TextEncoding.h"
#include "platform/UniqueFile.h"

namespace {

constexpr int kMaxDecimals = 3;

struct CsvItem {
    const char* english;
    const char* chinese;
    int width;
    int decimals;
};

constexpr CsvItem kItems[8] = {
    {"VolU(V),VolV(V),VolW(V),", "U相电压(V),V相电压(V),W相电压(V),", 4, 1},
    {"CurrU(A),CurrV(A),CurrW(A),", "U相电流(A),V相电流(A),W相电流(A),", 4, 1},
    {"FreqU(Hz),FreqV(Hz),FreqW(Hz),", "U相频率(Hz),V相频率(Hz),W相频率(Hz),", 3, 2},
    {"PowerU(kW),PowerV(kW),PowerW(kW),", "U相有功(kW),V相有功(kW),W相有功(kW),", 4, 1},
    {"VA_U(kVA),VA_V(kVA),VA_W(kVA),", "U相总功(kVA),V相总功(kVA),W相总功(kVA),", 4, 1},
    {"PF_U,PF_V,PF_W,", "U相功率因数,V相功率因数,W相功率因数,", 1, 3},
    {"CF_U,CF_V,CF_W,", "U相波峰系数,V相波峰系数,W相波峰因数,", 1, 3},
    {"IpkU(A),IpkV(A),IpkW(A)", "U相电流波峰(A),V相电流峰值(A),W相电流波峰(A)", 4, 1},
};

std::string TitleLine(const DateTime* start, int32_t span, bool chinese)
{
    char line[160];
    std::snprintf(
        line, sizeof line,
        chinese ? "测量记录起始时间:%04d-%02d-%02d %02d:%02d:%02d 记录持续时间:%5d:%02d:%02d\r\n"
                : "MeasureRecordStartTime:%04d-%02d-%02d %02d:%02d:%02d LastTimes:%5d:%02d:%02d\r\n",
        static_cast<int>(start->year), static_cast<int>(start->month), static_cast<int>(start->day),
        static_cast<int>(start->hour), static_cast<int>(start->minute), static_cast<int>(start->second),
        static_cast<int>(span / 3600), static_cast<int>((span / 60) % 60), static_cast<int>(span % 60));
    return chinese ? Utf8ToGbk(line) : line;
}

std::string HeaderLine(const int32_t select[8], bool chinese)
{
    std::string line = chinese ? "电源型号,记录时间," : "PowerModel,RecordTime,";
    for (int q = 0; q < 8; ++q)
        if (select[q])
            line += chinese ? kItems[q].chinese : kItems[q].english;
    line += "\r\n";
    return chinese ? Utf8ToGbk(line) : line;
}

std::string RowLine(const MeasureCsvRow& row, const int32_t select[8])
{
    std::string line = MeasureCsvText(row.model) + "," + MeasureCsvText(row.timeText);
    for (int q = 0; q < 8; ++q) {
        if (!select[q])
            continue;
        for (int p = 0; p < MEASURE_PHASES; ++p)
            line += "," +
                MeasureCsvFixed(row.values[q * MEASURE_PHASES + p], kItems[q].width, kItems[q].decimals);
    }
    line += "\r\n";
    return line;
}

// The parts of the exports under way, for an exit that cannot wait for them to end. Each was made
// here, so removing one never removes somebody else's file.
std::mutex gPartsLock;

// Never destroyed: an export that an end of the process from outside stops still ends its part here.
std::set<std::string>& PartsUnderWay()
{
    static auto& parts = *new std::set<std::string>;
    return parts;
}

// A new file of the export's own in the chosen file's folder, so that no file somebody else made is
// ever written over.
std::FILE* CreatePart(const std::string& fileName, std::string* part)
{
    const std::lock_guard lock(gPartsLock);
    std::string name;
    const int fd =
        CreateUniqueFile(std::filesystem::path(fileName).parent_path(), "QorxExport-", ".part", &name);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(name.c_str());
        return nullptr;
    }
    PartsUnderWay().insert(name);
    *part = name;
    return file;
}

// A complete part takes the chosen name; any other goes. One the exit has removed meanwhile is not
// looked for again: its name may be somebody else's by now.
bool EndPart(const std::string& part, const char* fileName, bool complete)
{
    const std::lock_guard lock(gPartsLock);
    if (PartsUnderWay().erase(part) == 0)
        return false;
    std::error_code ec;
    if (complete) {
        std::filesystem::rename(part, fileName, ec);
        if (!ec)
            return true;
    }
    std::filesystem::remove(part, ec);
    return false;
}

}  // namespace

std::string MeasureCsvFixed(double value, int width, int decimals)
{
    std::string text;
    if (std::isnan(value)) {
        text = "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else {
        // Room for the largest double written out in full: 309 digits, sign, point and decimals.
        char digits[DBL_MAX_10_EXP + 8 + kMaxDecimals];
        const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                          std::clamp(decimals, 0, kMaxDecimals));
        if (result.ec != std::errc())
            return std::string(static_cast<size_t>(std::max(width, 1)), '?');
        text.assign(digits, result.ptr);
    }
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

std::string MeasureCsvText(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

double MeasureCsvCellValue(const std::string& text)
{
    // The C locale whatever the user's: a comma is never a decimal point here.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = strtod_l(begin, &end, cLocale);
    if (text.empty() || end != begin + text.size())
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

void MeasureCsvRemovePartsUnderWay()
{
    const std::lock_guard lock(gPartsLock);
    std::error_code ignored;
    for (const std::string& part : PartsUnderWay())
        std::filesystem::remove(part, ignored);
    PartsUnderWay().clear();
}

int32_t MeasureRecordCsvWrite(const char* fileName, const int32_t select[8], const DateTime* start,
                              int32_t span, int32_t chinese,
                              const std::function<bool(MeasureCsvRow&)>& nextRow,
                              const std::atomic<bool>* stop)
{
    const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
    // The export takes the place of a file only: a FIFO, a device or a folder under the name chosen is
    // not the operator's earlier export, and is left as it is.
    std::error_code noFile;
    const auto chosen = std::filesystem::status(fileName, noFile);
    if (stopped() || (std::filesystem::exists(chosen) && !std::filesystem::is_regular_file(chosen)))
        return -1;
    // A file chosen to be replaced stays until the whole new one takes its name: an export that
    // fails or is stopped leaves it as it was.
    std::string part;
    std::FILE* file = CreatePart(fileName, &part);
    if (!file)
        return -1;
    std::string text = TitleLine(start, span, chinese != 0) + HeaderLine(select, chinese != 0);
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    MeasureCsvRow row{.timeVar = start->TimeVar, .model = {}, .timeText = {}, .values = {}};
    while (ok && !stopped() && nextRow(row)) {
        text = RowLine(row, select);
        ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    }
    // On the disk before the rename, as a setting file is: a rename that reached it first would leave
    // the chosen file empty after a power cut.
    ok = ok && std::fflush(file) == 0 && FlushFileToDisk(::fileno(file));
    ok = std::fclose(file) == 0 && ok && !stopped();
    if (!EndPart(part, fileName, ok))
        return -1;
    FlushFolderToDisk(std::filesystem::path(fileName).parent_path().string());
    return 0;
}
