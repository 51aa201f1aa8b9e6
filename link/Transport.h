#pragma once

#include "link/Clock.h"
#include "link/Feedback.h"
#include "link/LinkState.h"
#include "link/OwnFormatMemory.h"
#include "link/Port.h"
#include "measure/MeasState.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The status line after a write the port did not take.
inline constexpr const char* WriteFailedText = "  write failed,  abort communication --> SELECT";

// Said instead of a store while the device's own output format is unknown.
inline constexpr const char* UnknownFormatStoreNote =
    " the device's own output format is unknown: nothing stored. Choose the Output Format and write again";

// The command transport: framing, addressing, waits, answers, time-outs and error counting.
// Every device exchange except the measured-value poll and the terminal goes through here.
class Transport {
public:
    Transport(Clock& clock, Port& port, StatusSink& status, DialogService& dialogs, LinkState& link,
              MeasState& meas, Identity& idn);

    // The message-pumping wait ("ComDelay").
    void ComDelay(std::int64_t ms);
    void ClearComBuffers();
    void SelectAddress(int adr);

    // Hands text to the port as it stands (the poll's own requests); false, and the link ended,
    // when the port did not take it all.
    bool send(std::string_view text);

    // Writes: 1 sent, 0 link inactive (nothing sent) or the port refused the write (the link ends).
    int WriteCmdValue(int adr, std::string_view mnemonic, std::int64_t value);
    int WriteCmdText(int adr, std::string_view command);
    int WriteCmdShort(int adr, std::string_view command);

    // Integer answer; 0 on time-out, inactive link or a non-numeric answer.
    int ReadCmdValue(int adr, std::string_view query);
    // The same read, telling a missing or unusable answer (nothing) from the answer 0. Callers that
    // must not take silence for a value (a mirror field, an address check) use this one.
    std::optional<int> ReadValue(int adr, std::string_view query);
    // Text answer; empty on time-out or inactive link. Alibi-record queries ("URD") leave their
    // fixed-length record in LinkState::UrdBuffer instead.
    std::string ReadCmdText(int adr, std::string_view query);
    // 1 identification read into IdnText, -1 error answer or inactive link, 0 time-out.
    int ReadIdn(int adr);

    // True while not timed out; reports and counts a time-out for addresses below 98.
    bool CheckTimeout(std::int64_t start, int timeout, int adr);

    // Writes COF with SavedCOF, the device's own output format, and remembers it as the device's own.
    // Nothing is sent (0) while that format is unknown.
    int WriteOwnFormat(int adr);
    // Gives the device its own output format back, stores, and returns it to format 2. While that
    // format is unknown nothing is stored (false): the store would keep the program's format 2 as the
    // device's own, and the device would answer in binary from then on.
    bool StoreToDevice(int adr);
    bool StoreToDeviceFactory(int adr);

    // Closes the port and pauses 300 ms, so that a re-open right after finds the line settled.
    void ClosePort();

    static int baudFactor(int baudRate);
    // Wait after a selection prefix: 50 ms at 1200 Bd, 30 ms at 2400 Bd, 20 ms otherwise.
    static int selectWait(int baudRate);
    static std::string selectionText(int adr);

    Clock& clock() { return clock_; }
    Port& port() { return port_; }
    StatusSink& status() { return status_; }
    DialogService& dialogs() { return dialogs_; }
    LinkState& link() { return link_; }
    MeasState& meas() { return meas_; }
    Identity& idn() { return idn_; }
    // Where the devices' own formats are kept across runs; none: not kept.
    void setOwnFormatMemory(OwnFormatMemory* memory) { ownFormats_ = memory; }
    OwnFormatMemory* ownFormatMemory() { return ownFormats_; }

    // A request to end the work early (the command line's Ctrl+C). Once it is made, the next exchange
    // finds the link ended, as after a loss, with LinkState::Stopped telling why: the exchange on
    // the line runs to its end, no later one begins, and every sequence above ends as it does when a
    // link ends.
    void setStopRequest(std::function<bool()> requested) { stopRequest_ = std::move(requested); }
    // A stop has been asked for and no sequence holds it off.
    bool stopRequested() const { return stopHolds_ == 0 && stopRequest_ && stopRequest_(); }
    // Holds a stop off while it lives: for sequences that must run whole, as a connect (cut after
    // the format switch, the device's own format would be unknown) or letting the device go.
    class StopHold {
    public:
        explicit StopHold(Transport& com) : com_(com) { ++com_.stopHolds_; }
        ~StopHold() { --com_.stopHolds_; }
        StopHold(const StopHold&) = delete;
        StopHold& operator=(const StopHold&) = delete;

    private:
        Transport& com_;
    };

private:
    // True when the device's own output format is known; otherwise says that nothing is stored.
    bool ownFormatKnownForStore();
    // CommActive, after ending the link when a stop has been asked for.
    bool linkActive();
    // Takes the next answer byte, passing over the LF that ends the previous answer.
    bool takeAnswerByte(char& c);
    void enterAbortState();
    // Ends a read: clears the status line unless the abort state has to stay visible.
    void finishRead(bool keepStatus);
    // Ends a read that never reached the line (link ended, or the port refused the query).
    void failRead(bool keepStatus);
    // The port closed under a read (device unplugged, other end gone): the link ends at once, as
    // the port has told the operator already.
    bool portGone();
    // Counts a read without a usable answer; past the limit the link ends in the abort state
    // (true). A vanished port counts as a failed read only.
    bool countMissedAnswer();
    // Ends a read whose answer did not come in time.
    void endWithoutAnswer();
    // A device that answers after the time-out would hand that answer to the next query, and every
    // value after it would land one query late. Waits (at most one more time-out) for such an
    // answer, until the line has been silent for a few character times, and throws it away.
    void letLineFallSilent();
    // Sleeps until a byte arrives or the read's time-out has run out.
    void waitForAnswer(std::int64_t start);
    // Collects an answer up to its CR (at most maxLength characters kept); nothing when the read's
    // time-out ran out first.
    std::optional<std::string> readAnswerLine(int adr, std::int64_t start, int maxLength);
    // Collects a fixed-length alibi record into UrdBuffer.
    void readRecord(int adr, std::int64_t start, std::int64_t number);
    // Counts a link error; past limit errors in a row the link ends in the abort state (true).
    bool countError(int limit);
    static std::int64_t urdRecordNumber(std::string_view query);

    Clock& clock_;
    Port& port_;
    StatusSink& status_;
    DialogService& dialogs_;
    LinkState& link_;
    MeasState& meas_;
    Identity& idn_;
    OwnFormatMemory* ownFormats_ = nullptr;
    std::function<bool()> stopRequest_;
    int stopHolds_ = 0;
};

} // namespace zw
