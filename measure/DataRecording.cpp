#include "measure/DataRecording.h"

#include "files/ChosenPath.h"
#include "measure/DataFile.h"
#include "measure/MeasDisplay.h"
#include "panel/Context.h"
#include "params/NumberText.h"
#include "ui/HeadlineDialog.h"
#include "ui/TableTexts.h"

#include <cmath>

namespace zw {

namespace {

constexpr int RecordTimerMs = 5;
constexpr const char* DefaultRecordCount = "30000";
constexpr const char* StoreButton = "ButtonRecordbyHand32";

const char* startCaption(const Context& c)
{
    return c.chinese() ? "开始" : "Start";
}
const char* stopCaption(const Context& c)
{
    return c.chinese() ? "停止" : "Stop";
}

// The menus whose commands would use the line or the files while a recording runs.
void enableMenus(Context& c, bool enabled)
{
    for (const char* menu : {"file1", "Print1", "Option1", "Help1"}) c.form.setEnabled(menu, enabled);
}

bool byHand(const Context& c)
{
    return c.form.itemIndex("RecordTime32") >= RecordByHandIndex;
}

// "Store" is offered only in the by-hand mode.
void showStoreByInterval(Context& c)
{
    c.form.setVisible(StoreButton, byHand(c));
    c.form.setEnabled(StoreButton, byHand(c));
}

// The recording controls as they are before any recording.
void showIdleControls(Context& c)
{
    Form& f = c.form;
    f.setText("Start32", startCaption(c));
    f.setChecked("FileRecord32", false);
    f.setEnabled("FileRecord32", true);
    f.setText("NumberRecord32", DefaultRecordCount);
    f.setEnabled("NumberRecord32", true);
    f.setEnabled("RecordTime32", true);
    f.setVisible("FileBox32", false);
    enableMenus(c, true);
}

int typedRecordCount(const Context& c)
{
    const auto number = parseNumber(trimmed(c.form.text("NumberRecord32")));
    // Anything but a count the five-digit field can hold means none: the recording then completes at
    // once. ("1e9" is a number too, but no count.)
    const bool count = number && *number >= 0 && *number <= 99999 && *number == std::floor(*number);
    return count ? static_cast<int>(*number) : 0;
}

// Asks for the file and the headline and writes the header. False when the operator cancelled the
// file dialog: then nothing is to be recorded.
bool OpenDataFile(Context& c)
{
    RecordState& r = c.record;
    Form& f = c.form;
    r.RecordsLeft = typedRecordCount(c);
    r.RecordInterval = recordIntervalMs(f.itemIndex("RecordTime32"), trimmed(f.text("RecordTime32")));

    // The dialog adds the extension itself, so that its question before replacing a file is asked
    // about the file that will be written.
    const auto path =
        takeChosenPath(c.dialogs,
                       c.dialogs.saveFileName({textIn(c.lang.siLang1, c.lang.column, tableText::RecordDialogTitle),
                                               textIn(c.lang.siLang1, c.lang.column, tableText::RecordDialogFilter),
                                               c.paths.DatFileName, "dat"}),
                       ".dat");
    if (!path) return false;
    c.paths.DatFileName = *path;
    askHeadline(c);

    std::string reason = r.DatFile.create(c.paths.DatFileName);
    f.setEnabled("FileRecord32", false);
    f.setEnabled("NumberRecord32", false);
    f.setEnabled("RecordTime32", false);
    f.setText("Start32", stopCaption(c));
    enableMenus(c, false);
    if (reason.empty()) {
        const DataFileHeader header{
            c.paths.DatFileName, c.paths.FileHeadline, c.dateTime.shortDate(), c.dateTime.longTime(),
            c.idn.IdnText,       c.link.DeviceAddress, r.RecordInterval,       byHand(c),
            r.RecordsLeft};
        reason = r.DatFile.append(dataFileHeader(header, c.par));
    }
    if (!reason.empty()) {
        r.DatFile.close();
        c.status(" error opening file   *.dat ");
        c.dialogs.information("Error opening File *.dat\n" + c.paths.DatFileName + ": " + reason);
        showIdleControls(c);
        f.setEnabled(StoreButton, false);
        r.DatFileOpen = false;
        r.Recording = false;
        c.com.ComDelay(800);
        return true;
    }
    r.DatFileOpen = true;
    showStoreByInterval(c);
    if (c.link.CommActive) r.Recording = true;
    return true;
}

// The measured values go on as before the start; no controls were locked yet.
void cancelRecording(Context& c, int timerInterval)
{
    RecordState& r = c.record;
    r.Recording = false;
    r.RecordsLeft = 0;
    r.RecordByHandRequest = false;
    c.form.setText("Start32", startCaption(c));
    c.form.setEnabled(StoreButton, false);
    c.meas.MeasRequestPending = false;
    c.meas.MeasPolling = true;
    c.Timer1.setInterval(timerInterval);
    c.Timer1.start();
}

void startRecording(Context& c)
{
    RecordState& r = c.record;
    MeasState& m = c.meas;
    r.Recording = true;
    r.RecordByHandRequest = false;
    c.form.setText("Start32", stopCaption(c));
    // The end of the recording before is no news during this one.
    c.status("");
    // The line is quiet before the file dialog and the header take their time.
    m.MeasPolling = false;
    const int timerInterval = c.Timer1.interval();
    c.Timer1.stop();
    c.com.ComDelay((c.par.parICR + 2) * 50);
    if (c.form.checked("FileRecord32")) {
        if (!OpenDataFile(c)) return cancelRecording(c, timerInterval);
    } else {
        r.DatFileOpen = false;
        r.RecordsLeft = 0;
    }
    r.RecordStartTick = c.clock.nowMs();
    r.LastRecordTick = r.RecordStartTick;
    c.form.setEnabled("Start32", true);
    r.RecordSavedAddress = c.link.DeviceAddress;
    m.MeasRequestPending = false;
    m.MeasPolling = true;
    c.Timer1.setInterval(RecordTimerMs);
    c.Timer1.start();
}

void stopRecording(Context& c)
{
    RecordState& r = c.record;
    if (c.link.CommActive) c.port.SetDTR(false);
    c.Timer1.stop();
    c.meas.MeasRequestPending = false;
    r.Recording = false;
    r.RecordByHandRequest = false;
    c.form.setEnabled(StoreButton, false);
    r.RecordStartTick = 0;
    r.RecordsLeft = 0;
    showIdleControls(c);
    std::string reason;
    if (r.DatFileOpen) reason = r.DatFile.append({AbortLine});
    r.DatFile.close();
    r.DatFileOpen = false;
    c.status("");
    if (!reason.empty())
        c.dialogs.information("Error writing File *.dat\n" + c.paths.DatFileName + ": " + reason);
    // A stop before any recording has no device to go back to.
    if (r.RecordSavedAddress >= 0) c.link.DeviceAddress = r.RecordSavedAddress;
    c.Timer1.setInterval(RecordTimerMs);
    c.Timer1.start();
}

// Back to idle after the last record, or after a record that could not be written.
void endRecording(Context& c)
{
    RecordState& r = c.record;
    r.Recording = false;
    r.RecordStartTick = 0;
    r.RecordsLeft = 0;
    showIdleControls(c);
    r.DatFile.close();
    showStoreByInterval(c);
    r.RecordByHandRequest = false;
    r.DatFileOpen = false;
}

} // namespace

void StartStopRecording(Context& c)
{
    if (!c.record.Recording && c.link.CommActive)
        startRecording(c);
    else
        stopRecording(c);
}

void RecordStep(Context& c)
{
    RecordState& r = c.record;
    if (!r.Recording || !c.link.CommActive || r.RecordsLeft < 0 || r.RecordStartTick == 0) return;
    if (r.RecordsLeft == 0) {
        endRecording(c);
        c.status("   File record is finished !      ");
        return;
    }
    const std::int64_t now = c.clock.nowMs();
    if (now - r.LastRecordTick < r.RecordInterval && !r.RecordByHandRequest) return;
    --r.RecordsLeft;
    c.form.setText("NumberRecord32", rightAligned(r.RecordsLeft, 5));
    r.LastRecordTick = now;
    r.RecordByHandRequest = false;
    if (!r.DatFileOpen) return;
    // The display keeps the last value while the device fails to answer; the file must not.
    const std::string shown = c.meas.MeasFailed ? DashedValue : c.form.text("AnzMeas1");
    const std::string line =
        recordLine(c.dateTime.longTime(), (now - r.RecordStartTick) / 1000.0, shown, c.form.text("AnzUnit1"));
    if (const std::string reason = r.DatFile.append({line}); !reason.empty()) {
        // The records written so far stay; the operator must learn that no more follow.
        endRecording(c);
        c.status(" error writing file   *.dat ");
        c.dialogs.information("Error writing File *.dat\n" + c.paths.DatFileName + ": " + reason +
                              "\nThe recording has ended.");
    }
}

void FileRecord32Click(Context& c, std::string_view)
{
    c.form.setVisible("FileBox32", c.form.checked("FileRecord32"));
}

void RecordTime32Change(Context& c, std::string_view)
{
    c.form.setVisible(StoreButton, byHand(c));
    c.form.setVisible("NumberRecord32", !byHand(c));
}

void Start32Click(Context& c, std::string_view)
{
    if (!c.record.Recording) return StartStopRecording(c);
    if (c.dialogs.question(c.german() ? "Sie möchten die Aufzeichnung beenden ??"
                                      : "You will stop the file record ??"))
        StartStopRecording(c);
}

void ButtonRecordbyHand32Click(Context& c, std::string_view)
{
    if (c.record.DatFileOpen) c.record.RecordByHandRequest = true;
}

} // namespace zw
