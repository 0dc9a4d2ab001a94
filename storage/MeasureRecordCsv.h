// The CSV export of measurement records: title, header and one row a recorded second, CR LF line
// ends, numbers in the C locale whatever the user's locale, the Chinese texts in GBK.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "common/Codes.h"
#include "common/Records.h"

struct MeasureCsvRow {
    int32_t timeVar;
    std::string model;
    std::string timeText;
    double values[8 * MEASURE_PHASES];  // quantity q of phase p at 3 q + p
};

// Writes the file, asking nextRow for each row until it returns false. Returns 0, or -1 when the
// new file cannot be made, a write or its flush to the disk fails, it cannot take the chosen name, or
// stop (when given) is set before the last row. The rows go into a part file of the export's own in
// the same folder, "QorxExport-XXXXXX.part" made new under a name no file had, flushed to the disk
// and renamed to fileName once complete, and removed otherwise: a file cut short, by a kill as well,
// is never found under the name the operator chose, a file of that name stays as it was until then,
// and no file the program did not make is written over or removed.
int32_t MeasureRecordCsvWrite(const char* fileName, const int32_t select[8], const DateTime* start,
                              int32_t span, int32_t chinese,
                              const std::function<bool(MeasureCsvRow&)>& nextRow,
                              const std::atomic<bool>* stop = nullptr);
// Removes the part files of the exports still under way, which then fail: for an exit that cannot
// wait for an export to end.
void MeasureCsvRemovePartsUnderWay();
// A text field as RFC 4180 wants it: as it is, or, when it holds a comma, a double quote, a CR or
// an LF, between double quotes with each inner quote doubled, so that a record stays one line.
std::string MeasureCsvText(const std::string& text);
// The value of a cell that does not hold a number (a text, a NULL read as an empty text): the text
// read as a number in the C locale ("nan", "inf" and "-inf" included), else NaN, so that a value
// the export cannot read is written as "nan" and never as a made-up 0.
double MeasureCsvCellValue(const std::string& text);
// value as printf's "%W.Df" would write it in the C locale, every finite double in full (the
// largest has 309 digits); decimals up to 3. Infinities are "inf" and "-inf", every NaN "nan",
// padded to the width like numbers.
std::string MeasureCsvFixed(double value, int width, int decimals);
