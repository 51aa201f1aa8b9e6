#include "files/AlibiReader.h"

#include "files/AlibiRecords.h"
#include "files/PrintMenu.h"
#include "files/SaveFile.h"
#include "panel/Context.h"
#include "ui/HeadlineDialog.h"

#include <algorithm>
#include <limits>
#include <string>

namespace zw {

namespace {

constexpr const char* List = "Listurd1";
constexpr int CurrentSetQuery = 32766;
constexpr int CurrentPrintRecordQuery = 32767;

// Records take long to come over a slow line: the reading waits longer for each answer, and the
// link's own time-out comes back however the reading ends.
class LongAnswerTimeout {
public:
    explicit LongAnswerTimeout(LinkState& link) : link_(link), saved_(link.ReadTimeout)
    {
        link.ReadTimeout = 5500;
    }
    ~LongAnswerTimeout() { link_.ReadTimeout = saved_; }
    LongAnswerTimeout(const LongAnswerTimeout&) = delete;
    LongAnswerTimeout& operator=(const LongAnswerTimeout&) = delete;

private:
    LinkState& link_;
    int saved_;
};

// No second reading and no page change while the waits of a reading let window messages run.
void lockPage(Context& c, bool locked)
{
    for (const char* name : {"READ_Print", "Button_Print_Alibi", "ComboBoxURD", "Eurd"})
        c.form.setEnabled(name, !locked);
    c.dialogs.setBusyCursor(locked);
    c.form.setEnabled("functionp", !locked);
}

void beginReading(Context& c)
{
    lockPage(c, true);
    c.status(" Read data");
}

AlibiOutcome endReading(Context& c, std::string_view status, AlibiOutcome outcome)
{
    lockPage(c, false);
    c.status(status);
    return outcome;
}

std::string query(int number)
{
    return "URD" + std::to_string(number) + "?";
}

void tellFileNotWritten(Context& c, const std::string& path, const std::string& reason)
{
    c.dialogs.setBusyCursor(false);
    c.dialogs.information("Error opening File " + path + "\n" + reason);
}

bool saveRecordFile(Context& c, const std::string& text)
{
    const std::string reason = saveFile(c.alibi.RecordFileName, text);
    if (reason.empty()) return true;
    tellFileNotWritten(c, c.alibi.RecordFileName, reason);
    return false;
}

// Every request of the reading was answered: a request that failed (time-out, vanished port, link
// ended by a break) leaves an empty buffer that would decode as a record of zeros.
bool allAnswered(const Context& c)
{
    return c.link.CommErrorCount == 0 && c.link.ReadFailures == 0;
}

// Reads print record n into the list: its line, or the no-data line when it is absent. False when
// the request got no record at all.
bool readPrintRecord(Context& c, int n)
{
    c.com.ComDelay(50);
    c.com.ReadCmdText(c.link.DeviceAddress, query(n));
    if (!allAnswered(c)) return false;
    const auto record = decodePrintRecord(c.link.UrdBuffer.data());
    c.form.addItem(List, record ? printRecordLine(n, *record) : noPrintDataLine(n));
    return true;
}

} // namespace

AlibiOutcome readCalibrationSet(Context& c)
{
    beginReading(c);
    const int setNo = std::max(0, c.form.itemIndex("ComboBoxURD"));
    c.form.setItems(List, {});
    if (!c.link.CommActive) return endReading(c, " Read URD End", AlibiOutcome::NoAnswer);

    int currentSet = 0;
    {
        LongAnswerTimeout timeout(c.link);
        c.link.CommErrorCount = 0;
        c.link.ReadFailures = 0;
        currentSet = c.com.ReadCmdValue(c.link.DeviceAddress, query(CurrentSetQuery));
        if (allAnswered(c)) c.com.ReadCmdText(c.link.DeviceAddress, query(setNo));
        c.com.ComDelay(200);
    }
    const bool answered = allAnswered(c);
    const auto set = answered ? decodeCalibrationSet(c.link.UrdBuffer.data()) : std::nullopt;
    if (!set) {
        c.form.addItem(List, NoCalibrationLine);
        return endReading(c, " Read URD End", answered ? AlibiOutcome::Absent : AlibiOutcome::NoAnswer);
    }
    for (const auto& line : calibrationLines(*set, setNo, currentSet, c.idn.IdnText, c.dateTime.timeDate()))
        c.form.addItem(List, line);
    const bool written = WriteCalDataFile(c);
    return endReading(c, " Read URD End", written ? AlibiOutcome::Written : AlibiOutcome::FileNotWritten);
}

AlibiOutcome readPrintRecords(Context& c)
{
    beginReading(c);
    const auto first = printStartNumber(c.form.text("Eurd"));
    if (!first) {
        c.dialogs.setBusyCursor(false);
        c.dialogs.information(WrongNumberMessage);
        return endReading(c, " ready", AlibiOutcome::WrongNumber);
    }
    c.alibi.AlibiRecordNo = *first;
    c.form.setItems(List, {});
    LongAnswerTimeout timeout(c.link);
    c.link.CommErrorCount = 0;
    c.link.ReadFailures = 0;
    if (!c.link.CommActive) return endReading(c, " ready", AlibiOutcome::NoAnswer);
    // The file is written after a reading of half a minute: one that cannot be made is told first.
    const std::string file =
        c.paths.ProgramDir + printRecordFileName(printRecordFileNumber(*first, PrintRecordsPerReading));
    if (const std::string reason = checkSaveTarget(file); !reason.empty()) {
        tellFileNotWritten(c, file, reason);
        return endReading(c, " ready", AlibiOutcome::FileNotWritten);
    }

    const int currentRecord = c.com.ReadCmdValue(c.link.DeviceAddress, query(CurrentPrintRecordQuery));
    const std::string now = c.dateTime.timeDate();
    for (const auto& line : printHeadingLines(now, c.idn.IdnText, currentRecord)) c.form.addItem(List, line);
    const auto noCommunication = [&] {
        c.form.addItem(List, c.dateTime.timeDate() + "  no communication");
        return endReading(c, " ready", AlibiOutcome::NoAnswer);
    };
    if (!allAnswered(c)) return noCommunication();

    int& start = c.alibi.AlibiRecordNo;
    for (int i = 0; i < PrintRecordsPerReading; ++i) {
        // Past the last record the numbers run on from the first one; the file is then named
        // after the start that leads there.
        if (start + i > LastPrintRecord) start = FirstPrintRecord - i;
        // A record that did not come ends the reading: the file of an earlier reading is worth more
        // than one with gaps that only say the link failed. Eurd keeps the number to go on from.
        if (!readPrintRecord(c, start + i)) return noCommunication();
        c.form.setText("Eurd", std::to_string(start + i + 1));
    }
    const bool written = WritePrintRecordFile(c);
    return endReading(c, " ready", written ? AlibiOutcome::Written : AlibiOutcome::FileNotWritten);
}

void Button_URD1Click(Context& c, std::string_view)
{
    readCalibrationSet(c);
}

void READ_PrintClick(Context& c, std::string_view)
{
    readPrintRecords(c);
}

void Button_Print_AlibiClick(Context& c, std::string_view)
{
    // The whole list: a reading of 200 records and its heading is one printout.
    printShownLines(c, List, std::numeric_limits<std::size_t>::max());
}

bool WriteCalDataFile(Context& c)
{
    c.alibi.AlibiRecordNo = std::max(0, c.form.itemIndex("ComboBoxURD"));
    c.alibi.RecordFileName = c.paths.ProgramDir + calDataFileName(c.alibi.AlibiRecordNo, c.idn.SerialNumber);
    return saveRecordFile(c, calDataFileText(c.form.items(List)));
}

bool WritePrintRecordFile(Context& c)
{
    c.alibi.RecordFileName = c.paths.ProgramDir + printRecordFileName(c.alibi.AlibiRecordNo);
    c.dialogs.setBusyCursor(false);
    askHeadline(c, "Print record file : " + c.alibi.RecordFileName);
    return saveRecordFile(c, printRecordFileText(c.paths.FileHeadline, c.form.items(List)));
}

const HandlerTable& alibiHandlers()
{
    static const HandlerTable table{
        {"Button_URD1Click", Button_URD1Click},
        {"READ_PrintClick", READ_PrintClick},
        {"Button_Print_AlibiClick", Button_Print_AlibiClick},
    };
    return table;
}

} // namespace zw
