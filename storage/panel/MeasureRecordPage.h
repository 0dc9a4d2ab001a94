// The measurement-record page: the start and spans the operator chooses, the graph of one measured
// quantity of the three phases over the span, the CSV export and the clearing of the database.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "common/Records.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordSpan.h"

// Page state, kept for the whole run, also between openings of the page.
extern int32_t gExportItem[MEASURE_EXPORT_ITEMS];
extern int32_t gExportItemGet;
extern int32_t gExportFileNameGet;
// Any length: a path the operator can choose is one the export can write.
extern std::string gExportFileName;
extern double gMeasureAPoint[MEASURE_RECORD_POINTS];
extern double gMeasureBPoint[MEASURE_RECORD_POINTS];
extern double gMeasureCPoint[MEASURE_RECORD_POINTS];

// Reads the six start controls into rec with its TimeVar; a day beyond the month's last is set to
// that day, on the day control too.
void CorrectChooseYearMonthDay(DateTime* rec);
// Writes the record's year, month, day, hour, minute and second into the six start controls.
void UpdataChooseDataTime(const DateTime* rec);
// The display span in seconds; a span of 0 becomes 1 s, on the seconds control too.
int32_t GetDataChooseLongSecond();
// The export span in seconds, with the same rule.
int32_t GetDataExportLongSecond();
// Reads the eight export check boxes into items[0..7]; the number checked.
int32_t GetCheckItemCnt(int32_t* items);
// The export button is enabled only with a file chosen and at least one quantity checked; 0.
int32_t DisplayBtExport(int32_t count, int32_t fileChosen);

// Follows a running export: its progress on the export button, and its result once it has ended.
// The tick calls it.
void PollMeasureExport();
// For the exit: stops a running export, whose part written is removed, and waits for its thread no
// later than deadline. False when the thread is still inside a database call then: it is left
// running, and the process must end without running its static destructors.
bool StopMeasureExport(std::chrono::steady_clock::time_point deadline);
// Follows the page's wait for the database: the samples of a display, shown once they are read, or
// a clear; a database held locked by another program is told. The tick calls it.
void PollMeasureRecordDatabase();

// Opens the page in the main window's place, at the present time with an empty graph over the display
// span; returns 1.
int32_t DisplayMeasureDisplayPanel();

void MEA_MENU_ITEM_CALLBACK(int menuBar, int menuItem, void* callbackData, int panel);
int NUM_DATA_CHOOSE_CHANGE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                                    int eventData2);
int NUM_DATA_LONG_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int NUM_REPORT_LONG_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int CB_REPORT_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1, int eventData2);
int BT_DISPLAY_DB_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int BT_DATA_TO_FILE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int BT_MEA_TO_FILE_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
int BT_CLEAR_DB_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                         int eventData2);
