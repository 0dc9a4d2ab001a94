#include "storage/panel/MeasureRecordPage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "MeasureDisplayIds.h"
#include "platform/ui/UserInterface.h"
#include "storage/DateTime.h"
#include "storage/MeasureRecordCsv.h"
#include "storage/MeasureRecordLog.h"
#include "storage/MeasureRecordRead.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/PageExits.h"
#include "ui/Pages.h"
#include "ui/PanelHandles.h"

int32_t gExportItem[MEASURE_EXPORT_ITEMS];
int32_t gExportItemGet;
int32_t gExportFileNameGet;
std::string gExportFileName;
double gMeasureAPoint[MEASURE_RECORD_POINTS];
double gMeasureBPoint[MEASURE_RECORD_POINTS];
double gMeasureCPoint[MEASURE_RECORD_POINTS];

namespace {

constexpr int PANEL_POS_TOP = 30;
constexpr int PANEL_POS_LEFT = 5;

// Indexed by MEASURE_ITEM_VOL .. MEASURE_ITEM_IPK.
constexpr int kExportChecks[MEASURE_EXPORT_ITEMS] = {
    MEASURE_PANEL_CHK_VOL, MEASURE_PANEL_CHK_CURR, MEASURE_PANEL_CHK_FREQ, MEASURE_PANEL_CHK_POWER,
    MEASURE_PANEL_CHK_VA,  MEASURE_PANEL_CHK_PF,   MEASURE_PANEL_CHK_CF,   MEASURE_PANEL_CHK_IPK};

// This page alone speaks Chinese for Language 0 and English for every other value.
bool PageChinese()
{
    return gPowerInfo.Language == LANGUAGE_CHINESE;
}

struct PageText {
    const char* chinese;
    const char* english;
};

const char* Text(const PageText& text)
{
    return PageChinese() ? text.chinese : text.english;
}

constexpr PageText kTipTitle = {"提示", "Tip"};
constexpr PageText kExportFailed = {"文件读写错误，请检查后再次尝试!",
                                    "File open error，please check and try again!"};
constexpr PageText kExportDone = {"数据导出完成!", "Data export finish!"};
constexpr PageText kClearTitle = {"警告", "Warning"};
constexpr PageText kClearQuestion = {"清除数据库将删除所有历史测量记录",
                                     "Database clear will delete all measure record"};
constexpr PageText kDatabaseLocked = {"数据库正被其他程序占用，请稍后再试!",
                                      "Database is in use by another program, please try again later!"};
constexpr PageText kClearing = {"正在清除...", "Clearing..."};

int IntOf(int control)
{
    int value = 0;
    GetCtrlVal(gMeasureDisplayPanel, control, &value);
    return value;
}

// A span of three controls; an empty span becomes one second, shown on the seconds control.
int32_t SpanOf(int hourControl, int minuteControl, int secondControl)
{
    const int32_t span =
        MeasureRecordSpanSeconds(IntOf(hourControl), IntOf(minuteControl), IntOf(secondControl));
    if (span != 0)
        return span;
    SetCtrlVal(gMeasureDisplayPanel, secondControl, 1);
    return 1;
}

double GraphTimeOf(const DateTime& start)
{
    double t = 0.0;
    MakeDateTime(start.hour, start.minute, start.second, start.month, start.day, start.year, &t);
    return t;
}

// The button's caption while it waits, and the caption it had before.
struct WaitingButton {
    int control;
    std::string caption;
};

// What the page waits for: the samples of a display, or the logging worker's clear. Meanwhile the
// display and clear buttons are dimmed, and the one pressed says that the page waits.
struct DatabaseWait {
    WaitingButton button;
    // The display the samples are for: the graph's start and the sampling of the span.
    double t = 0.0;
    MeasureRecordSamples plan{};
};

std::optional<DatabaseWait> gDatabaseWait;

constexpr int kDatabaseButtons[] = {MEASURE_PANEL_BT_DISPLAY, MEASURE_PANEL_BT_CLEAR_DB};

void DimDatabaseButtons(int dimmed)
{
    for (int control : kDatabaseButtons)
        SetCtrlAttribute(gMeasureDisplayPanel, control, ATTR_DIMMED, dimmed);
}

void BeginDatabaseWait(int control, const char* waitingCaption, double t, MeasureRecordSamples plan)
{
    char caption[64] = "";
    GetCtrlAttribute(gMeasureDisplayPanel, control, ATTR_LABEL_TEXT, caption);
    gDatabaseWait = DatabaseWait{.button = {.control = control, .caption = caption}, .t = t, .plan = plan};
    SetCtrlAttribute(gMeasureDisplayPanel, control, ATTR_LABEL_TEXT, waitingCaption);
    DimDatabaseButtons(1);
}

void EndDatabaseWait()
{
    SetCtrlAttribute(gMeasureDisplayPanel, gDatabaseWait->button.control, ATTR_LABEL_TEXT,
                     gDatabaseWait->button.caption.c_str());
    gDatabaseWait.reset();
    DimDatabaseButtons(0);
}

// Told by a pop-up outside the tick that found the read or the clear ended.
void TellDatabaseLocked()
{
    PostDeferredCall([] { MessagePopup(Text(kTipTitle), Text(kDatabaseLocked)); });
}

void PlotRecordGraph(double t, const MeasureRecordSamples& plan)
{
    DeleteGraphPlot(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    const struct {
        const double* points;
        int color;
    } phases[] = {{gMeasureCPoint, MakeColor(255, 0, 0)},
                  {gMeasureBPoint, MakeColor(0, 255, 0)},
                  {gMeasureAPoint, MakeColor(255, 255, 0)}};
    for (const auto& phase : phases)
        PlotWaveform(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, phase.points, plan.count, t,
                     plan.xStep, phase.color, VAL_THIN_LINE);
}

// A read that could not be done leaves the samples as they were, shown over the span asked for.
void ShowReadSamples(MeasureReadState state, const MeasureReadSamples& samples)
{
    if (state == MeasureReadState::Done) {
        std::copy(samples.a.begin(), samples.a.end(), gMeasureAPoint);
        std::copy(samples.b.begin(), samples.b.end(), gMeasureBPoint);
        std::copy(samples.c.begin(), samples.c.end(), gMeasureCPoint);
    }
    PlotRecordGraph(gDatabaseWait->t, gDatabaseWait->plan);
    if (state == MeasureReadState::Locked)
        TellDatabaseLocked();
}

// The samples are read off the window's thread; the tick shows them once they are in.
void DisplayRecordGraph()
{
    if (gDatabaseWait)
        return;
    DateTime start{};
    CorrectChooseYearMonthDay(&start);
    const int32_t span = GetDataChooseLongSecond();
    const double t = GraphTimeOf(start);
    SetAxisScalingMode(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_XAXIS, VAL_MANUAL, t, t + span);
    const int32_t item = IntOf(MEASURE_PANEL_RING_ITEM);
    const MeasureRecordSamples plan = MeasureRecordSamplePlan(span);
    if (!MeasureRecordReadStart(start, plan.readSpan, plan.count, item))
        return;
    BeginDatabaseWait(MEASURE_PANEL_BT_DISPLAY, "0%", t, plan);
}

// The read started last, while the page waits for it; true once it has ended.
bool FollowRead()
{
    int32_t done = 0;
    MeasureReadSamples samples;
    const MeasureReadState state = MeasureRecordReadPoll(&done, &samples);
    if (state == MeasureReadState::Reading) {
        const int64_t count = gDatabaseWait->plan.count;
        const std::string text = std::to_string(count > 0 ? done * 100 / count : 0) + "%";
        SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_DISPLAY, ATTR_LABEL_TEXT, text.c_str());
        return false;
    }
    // A read of a page since closed, opened afresh or left at the exit is dropped.
    const bool ended = state == MeasureReadState::Done || state == MeasureReadState::Locked ||
        state == MeasureReadState::Failed;
    if (ended && gCurrentPage == PAGE_MEASURE_DISPLAY)
        ShowReadSamples(state, samples);
    return true;
}

bool FollowClear()
{
    const MeasureClearResult result = MeasureLogClearResult();
    if (result == MeasureClearResult::Pending)
        return false;
    if (result == MeasureClearResult::Locked && gCurrentPage == PAGE_MEASURE_DISPLAY)
        TellDatabaseLocked();
    return true;
}

void ChooseExportFile()
{
    // Chosen into a buffer of its own: a cancelled choice keeps the file chosen before.
    const std::string path = ChooseFile("*.csv", VAL_SAVE_BUTTON);
    if (path.empty())
        return;
    gExportFileName = path;
    SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_STR_FILE_PATH, gExportFileName.c_str());
    gExportFileNameGet = 1;
    gExportItemGet = GetCheckItemCnt(gExportItem);
    DisplayBtExport(gExportItemGet, gExportFileNameGet);
}

// An export runs on a thread with a connection of its own, so the window answers and the tick
// goes on polling the instrument; the export button shows how far it has come.
struct ExportJob {
    std::thread thread;
    std::atomic<int32_t> secondsDone{0};
    std::atomic<bool> stop{false};
    std::promise<void> ended;
    std::future<void> finished = ended.get_future();
    int32_t span = 0;
    int32_t result = -1;
    std::string caption;
    // At an end of the process that the exit did not stop it for, the export ends at its next row,
    // its part removed.
    ~ExportJob()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

std::unique_ptr<ExportJob> gExportJob;

void RunExport(ExportJob* job, const std::string& fileName,
               const std::array<int32_t, MEASURE_EXPORT_ITEMS> select, DateTime start, int32_t step,
               int32_t chinese)
{
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    // A step below one second (which the step control does not allow) is refused as a failure.
    if (DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db) == 0)
        job->result = DatabaseRecordWriteToFileCvs(fileName.c_str(), select.data(), &db, &start, job->span,
                                                   step, chinese, &job->secondsDone, &job->stop);
    DatabaseClose(&db);
    job->ended.set_value();
}

void ExportRecords()
{
    if (gExportJob)
        return;
    DateTime start{};
    CorrectChooseYearMonthDay(&start);
    const int32_t step = IntOf(MEASURE_PANEL_NUM_EXPORT_STEP);
    gExportJob = std::make_unique<ExportJob>();
    gExportJob->span = GetDataExportLongSecond();
    char caption[64] = "";
    GetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_LABEL_TEXT, caption);
    gExportJob->caption = caption;
    SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED, 1);
    std::array<int32_t, MEASURE_EXPORT_ITEMS> select{};
    std::copy(std::begin(gExportItem), std::end(gExportItem), select.begin());
    gExportJob->thread =
        std::thread(RunExport, gExportJob.get(), gExportFileName, select, start, step, PageChinese() ? 1 : 0);
}

// The logging worker clears, once no other program holds the database; the tick follows it.
void ClearDatabase()
{
    if (gDatabaseWait || ConfirmPopup(Text(kClearTitle), Text(kClearQuestion)) != 1)
        return;
    BeginDatabaseWait(MEASURE_PANEL_BT_CLEAR_DB, Text(kClearing), 0.0, {});
    MeasureLogClear();
}

int OnEvent(int event, int wanted, void (*action)())
{
    if (event == wanted)
        action();
    return 0;
}

}  // namespace

void CorrectChooseYearMonthDay(DateTime* rec)
{
    rec->year = IntOf(MEASURE_PANEL_NUM_YEAR);
    rec->month = IntOf(MEASURE_PANEL_NUM_MONTH);
    rec->day = IntOf(MEASURE_PANEL_NUM_DAY);
    rec->hour = IntOf(MEASURE_PANEL_NUM_HOUR);
    rec->minute = IntOf(MEASURE_PANEL_NUM_MINUTE);
    rec->second = IntOf(MEASURE_PANEL_NUM_SECOND);
    const int32_t day = MeasureRecordClampDay(rec->year, rec->month, rec->day);
    if (day != rec->day) {
        rec->day = day;
        SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_DAY, static_cast<int>(day));
    }
    CalDateTimeFromTimeToVar(rec);
}

void UpdataChooseDataTime(const DateTime* rec)
{
    const struct {
        int control;
        int32_t value;
    } fields[] = {
        {MEASURE_PANEL_NUM_YEAR, rec->year},     {MEASURE_PANEL_NUM_MONTH, rec->month},
        {MEASURE_PANEL_NUM_DAY, rec->day},       {MEASURE_PANEL_NUM_HOUR, rec->hour},
        {MEASURE_PANEL_NUM_MINUTE, rec->minute}, {MEASURE_PANEL_NUM_SECOND, rec->second},
    };
    for (const auto& f : fields)
        SetCtrlVal(gMeasureDisplayPanel, f.control, static_cast<int>(f.value));
}

int32_t GetDataChooseLongSecond()
{
    return SpanOf(MEASURE_PANEL_NUM_SPAN_HOUR, MEASURE_PANEL_NUM_SPAN_MINUTE, MEASURE_PANEL_NUM_SPAN_SECOND);
}

int32_t GetDataExportLongSecond()
{
    return SpanOf(MEASURE_PANEL_NUM_EXPORT_HOUR, MEASURE_PANEL_NUM_EXPORT_MINUTE,
                  MEASURE_PANEL_NUM_EXPORT_SECOND);
}

int32_t GetCheckItemCnt(int32_t* items)
{
    int32_t count = 0;
    for (int q = 0; q < MEASURE_EXPORT_ITEMS; ++q) {
        items[q] = IntOf(kExportChecks[q]) != 0 ? 1 : 0;
        count += items[q];
    }
    return count;
}

int32_t DisplayBtExport(int32_t count, int32_t fileChosen)
{
    const int dimmed = count != 0 && fileChosen != 0 ? 0 : 1;
    SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_DIMMED, dimmed);
    return 0;
}

void PollMeasureExport()
{
    if (!gExportJob)
        return;
    if (gExportJob->finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        const int64_t done = gExportJob->secondsDone.load(std::memory_order_relaxed);
        const std::string text =
            std::to_string(gExportJob->span > 0 ? done * 100 / gExportJob->span : 0) + "%";
        SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_LABEL_TEXT, text.c_str());
        return;
    }
    gExportJob->thread.join();
    SetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, ATTR_LABEL_TEXT,
                     gExportJob->caption.c_str());
    const int32_t result = gExportJob->result;
    gExportJob.reset();
    DisplayBtExport(gExportItemGet, gExportFileNameGet);
    // Told by a pop-up outside the tick that found the export finished.
    PostDeferredCall(
        [result] { MessagePopup(Text(kTipTitle), Text(result < 0 ? kExportFailed : kExportDone)); });
}

bool StopMeasureExport(std::chrono::steady_clock::time_point deadline)
{
    if (!gExportJob)
        return true;
    gExportJob->stop = true;
    if (gExportJob->finished.wait_until(deadline) == std::future_status::ready) {
        gExportJob.reset();
        return true;
    }
    // Still inside a database call: the thread keeps its job to the end of the process, and what it
    // has written so far goes now.
    MeasureCsvRemovePartsUnderWay();
    gExportJob->thread.detach();
    static_cast<void>(gExportJob.release());
    return false;
}

void PollMeasureRecordDatabase()
{
    if (!gDatabaseWait)
        return;
    const bool ended =
        gDatabaseWait->button.control == MEASURE_PANEL_BT_DISPLAY ? FollowRead() : FollowClear();
    if (ended)
        EndDatabaseWait();
}

void MEA_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    if (menuItem == MEASURE_MENU_HELP)
        CallHelpFile();
    else if (menuItem == MEASURE_MENU_EXIT)
        ExitMearsureDisplayToNormalPanel();
}

int NUM_DATA_CHOOSE_CHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_VAL_CHANGED, [] {
        DateTime start{};
        CorrectChooseYearMonthDay(&start);
    });
}

int NUM_DATA_LONG_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_VAL_CHANGED, [] { GetDataChooseLongSecond(); });
}

int NUM_REPORT_LONG_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_VAL_CHANGED, [] { GetDataExportLongSecond(); });
}

int CB_REPORT_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_VAL_CHANGED, [] {
        gExportItemGet = GetCheckItemCnt(gExportItem);
        DisplayBtExport(gExportItemGet, gExportFileNameGet);
    });
}

int BT_DISPLAY_DB_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_COMMIT, DisplayRecordGraph);
}

int BT_DATA_TO_FILE_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_COMMIT, ChooseExportFile);
}

int BT_MEA_TO_FILE_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_COMMIT, ExportRecords);
}

int BT_CLEAR_DB_CALLBACK(int, int, int event, void*, int, int)
{
    return OnEvent(event, EVENT_COMMIT, ClearDatabase);
}

int32_t DisplayMeasureDisplayPanel()
{
    // What a read started before the page was last closed finds belongs to that opening.
    MeasureRecordReadCancel();
    gCurrentPage = PAGE_MEASURE_DISPLAY;
    ShowPageOverHiddenMain(gMeasureDisplayPanel);
    DateTime start{};
    DateTimeGetNow(&start);
    UpdataChooseDataTime(&start);
    const int32_t span = GetDataChooseLongSecond();
    double t = 0.0;
    MakeDateTime(start.hour, start.minute, start.second, start.month, start.day, start.year, &t);
    SetAxisScalingMode(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_XAXIS, VAL_MANUAL, t, t + span);
    DeleteGraphPlot(gMeasureDisplayPanel, MEASURE_PANEL_GRAPH_RECORD, VAL_ALL_PLOTS, VAL_IMMEDIATE_DRAW);
    return 1;
}
