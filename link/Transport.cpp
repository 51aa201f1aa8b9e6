/*
 * Runs the command and answer dialogue with a device over a Port, timing it with Clock and keeping
 * its progress in the shared LinkState, MeasState and Identity. Each write purges stale input,
 * sends the command with a closing ';' and waits a time scaled by length and baud rate; each read
 * does the same, then collects the answer up to its CR. An LF after that CR belongs to the answer
 * before it and is dropped with LineEndPending. Failed reads raise CommErrorCount, and past a
 * limit the link goes inactive and the operator is sent back to select; a stop request or a
 * vanished port also ends the link.
 */
#include "link/Transport.h"

#include "link/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace zw {

namespace {

constexpr char CR = 13;
constexpr char LF = 10;
// Silence after which a late answer counts as over.
constexpr int QuietCharacters = 5;

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

// Only references are kept: every argument must outlive the Transport.
Transport::Transport(Clock& clock, Port& port, StatusSink& status, DialogService& dialogs, LinkState& link,
                     MeasState& meas, Identity& idn)
    : clock_(clock), port_(port), status_(status), dialogs_(dialogs), link_(link), meas_(meas), idn_(idn)
{
}

// Scales the waits after writes; example: at 1200 baud they are eight times those at 9600, and any
// rate not listed gives 1.
int Transport::baudFactor(int baudRate)
{
    switch (baudRate) {
    case 1200: return 8;
    case 2400: return 4;
    case 4800: return 2;
    default: return 1;
    }
}

int Transport::selectWait(int baudRate)
{
    if (baudRate == 1200) return 50;
    if (baudRate == 2400) return 30;
    return 20;
}

std::string Transport::selectionText(int adr)
{
    // Every address from 32 up selects as "S98;"; below that two digits, e.g. 5 gives "S05;".
    if (adr >= 32) return "S98;";
    char text[16];
    std::snprintf(text, sizeof text, "S%02d;", adr);
    return text;
}

void Transport::ComDelay(std::int64_t ms)
{
    // Zero or negative delays never reach the clock.
    if (ms > 0) clock_.delay(ms);
}

void Transport::ClearComBuffers()
{
    // Bytes already waiting go with the purge, the previous answer's LF among them; once one
    // character time has passed since the CR, that LF has come (and goes now) or never will.
    if (link_.LineEndPending && (port_.ReadBufUsed() > 0 || lineEndOverdue(link_, clock_.nowMs())))
        link_.LineEndPending = false;
    port_.Purge();
    // Only the first 80 bytes of each answer buffer are zeroed; the reset indices make the next
    // answer start at the front.
    std::fill(link_.RxBuffer.begin(), link_.RxBuffer.begin() + 80, 0);
    std::fill(link_.UrdBuffer.begin(), link_.UrdBuffer.begin() + 80, 0);
    link_.MeasBuffer.fill(0);
    link_.MeasIndex = 0;
    link_.RxIndex = 0;
}

bool Transport::send(std::string_view text)
{
    if (port_.WriteText(text)) return true;
    // A port that refuses a write takes no later command either (a vanished device has closed the
    // port and told the operator why): the link ends, and what was asked did not happen.
    link_.CommActive = false;
    meas_.MeasRequestPending = false;
    status_.showStatus(WriteFailedText);
    return false;
}

bool Transport::takeAnswerByte(char& c)
{
    if (!port_.ReadChar(c)) {
        // Nothing within one character time of the CR: the device ends its answers without LF.
        if (link_.LineEndPending && lineEndOverdue(link_, clock_.nowMs())) link_.LineEndPending = false;
        return false;
    }
    if (link_.LineEndPending) {
        link_.LineEndPending = false;
        // The LF is swallowed and the next byte returned in its place; example: "\n12" after a CR
        // yields '1'.
        if (c == LF) return port_.ReadChar(c);
    }
    return true;
}

bool Transport::linkActive()
{
    // A stop request is noticed at the next operation; Stopped tells it apart from a failure.
    if (link_.CommActive && stopRequested()) {
        link_.CommActive = false;
        link_.Stopped = true;
    }
    return link_.CommActive;
}

void Transport::SelectAddress(int adr)
{
    if (!linkActive()) return;
    ClearComBuffers();
    // The wait after the selection is made only when the send succeeded.
    if (send(selectionText(adr))) ComDelay(selectWait(link_.BaudRate));
}

int Transport::WriteCmdValue(int /*adr*/, std::string_view mnemonic, std::int64_t value)
{
    if (!linkActive()) {
        status_.showStatus("");
        return 0;
    }
    status_.showStatus("  writing  ," + std::string(mnemonic));
    ComDelay(5);
    ClearComBuffers();
    const std::string text = std::string(mnemonic) + std::to_string(value) + ";";
    if (!send(text)) return 0;
    const auto length = static_cast<std::int64_t>(text.size());
    // The length includes ';'; example: "COF2;" at 2400 baud waits ((5+1)*2+20)*4 = 128 ms.
    ComDelay(((length + 1) * 2 + 20) * baudFactor(link_.BaudRate));
    if (mnemonic == "TDD") ComDelay(2500);
    if (contains(mnemonic, "PST")) ComDelay(250);
    if (contains(mnemonic, "LIV")) ComDelay(100);
    status_.showStatus("");
    return 1;
}

int Transport::WriteCmdText(int /*adr*/, std::string_view command)
{
    if (!linkActive()) {
        status_.showStatus("");
        return 0;
    }
    status_.showStatus("  writing  ," + std::string(command));
    ClearComBuffers();
    if (!send(std::string(command) + ";")) return 0;
    const auto length = static_cast<std::int64_t>(command.size());
    // Here the length leaves out ';'; example: "IDN" at 9600 baud waits (4*2+25)*1 = 33 ms, then
    // another 250 ms for IDN.
    ComDelay(((length + 1) * 2 + 25) * baudFactor(link_.BaudRate));
    if (command == "TDD") ComDelay(2500);
    if (contains(command, "IDN")) ComDelay(250);
    if (contains(command, "PST")) ComDelay(250);
    if (contains(command, "LIV")) ComDelay(100);
    status_.showStatus("");
    return 1;
}

int Transport::WriteCmdShort(int /*adr*/, std::string_view command)
{
    if (!linkActive()) {
        status_.showStatus("");
        return 0;
    }
    status_.showStatus("  writing  " + std::string(command));
    ComDelay(10);
    ClearComBuffers();
    if (!send(std::string(command) + ";")) return 0;
    // No baud factor here; example: "TDD1" waits (4+2)*2 = 12 ms before its own 2500 ms.
    ComDelay((static_cast<std::int64_t>(command.size()) + 2) * 2);
    if (command == "DPW47193" || command == "SPW47193") ComDelay(100);
    if (command == "TDD1" || command == "SQZ4,864") ComDelay(2500);
    status_.showStatus("");
    return 1;
}

void Transport::enterAbortState()
{
    link_.CommActive = false;
    status_.showStatus("  abort communication --> SELECT");
}

void Transport::finishRead(bool keepStatus)
{
    if (!keepStatus) status_.showStatus("");
    // Every read ends with this 5 ms pause, whether it succeeded or not.
    ComDelay(5);
}

void Transport::failRead(bool keepStatus)
{
    ++link_.ReadFailures;
    finishRead(keepStatus);
}

bool Transport::portGone()
{
    if (port_.Active()) return false;
    link_.CommActive = false;
    return true;
}

bool Transport::countMissedAnswer()
{
    // ReadFailures counts every miss; with limit 3 the fourth consecutive miss aborts the link.
    ++link_.ReadFailures;
    // A vanished port has told the operator itself; there is nothing to count towards.
    if (!port_.Active()) return false;
    return countError(3);
}

void Transport::endWithoutAnswer()
{
    const bool aborted = countMissedAnswer();
    // A late answer is waited out so that it is not taken as the answer to the next command.
    if (link_.CommActive) letLineFallSilent();
    finishRead(aborted);
}

void Transport::letLineFallSilent()
{
    // Reads and discards until QuietCharacters character times pass without a byte, or ReadTimeout
    // from now, whichever comes first; with no byte at all it waits the whole ReadTimeout.
    const std::int64_t quiet = QuietCharacters * charTimeMs(link_.BaudRate);
    const std::int64_t end = clock_.nowMs() + link_.ReadTimeout;
    std::optional<std::int64_t> lastByte;
    while (port_.Active()) {
        const std::int64_t now = clock_.nowMs();
        if (!port_.ReadText().empty()) lastByte = now;
        const std::int64_t until = lastByte ? std::min(*lastByte + quiet, end) : end;
        if (now >= until) break;
        port_.waitForData(until - now);
    }
    // Cleared before the purge, so ClearComBuffers has no pending LF to weigh.
    link_.LineEndPending = false;
    ClearComBuffers();
}

void Transport::waitForAnswer(std::int64_t start)
{
    // The extra millisecond lets the wait run past the time-out, so CheckTimeout then sees elapsed
    // > timeout; at least 1 ms is always waited.
    const std::int64_t left = start + link_.ReadTimeout - clock_.nowMs() + 1;
    port_.waitForData(left > 0 ? left : 1);
}

bool Transport::CheckTimeout(std::int64_t start, int timeout, int adr)
{
    const std::int64_t elapsed = clock_.nowMs() - start;
    if (elapsed <= timeout) return true;
    // Addresses from 98 up fail in silence, with no dialog and no count.
    if (adr < 98) {
        dialogs_.setBusyCursor(false);
        ComDelay(1);
        char text[40];
        std::snprintf(text, sizeof text, " time out time = %5lld ms", static_cast<long long>(elapsed));
        dialogs_.information(text);
        // The fourth time-out in a row sends the selection again while the link is still active,
        // then ends it.
        if (++link_.CommErrorCount > 3) {
            dialogs_.information("break communication, --> SELECT");
            SelectAddress(link_.DeviceAddress);
            ComDelay(100);
            link_.CommActive = false;
            meas_.MeasRequestPending = false;
        }
    }
    return false;
}

std::optional<std::string> Transport::readAnswerLine(int adr, std::int64_t start, int maxLength)
{
    for (;;) {
        char c;
        if (takeAnswerByte(c)) {
            // LineEndAtMs lets takeAnswerByte and ClearComBuffers judge when the LF can no longer
            // come.
            if (c == CR) {
                link_.RxBuffer[link_.RxIndex] = 0;
                link_.LineEndPending = true;
                link_.LineEndAtMs = clock_.nowMs();
                return std::string(link_.RxBuffer.data(), link_.RxIndex);
            }
            // Longer answers than the buffer holds do not occur; their tail is dropped.
            if (link_.RxIndex < maxLength) link_.RxBuffer[link_.RxIndex++] = c;
            continue;
        }
        if (portGone() || !CheckTimeout(start, link_.ReadTimeout, adr)) return std::nullopt;
        waitForAnswer(start);
    }
}

void Transport::readRecord(int adr, std::int64_t start, std::int64_t number)
{
    for (;;) {
        char c;
        if (!takeAnswerByte(c)) {
            // No waiting out a late record: past the last record the time-out is the normal end.
            if (portGone() || !CheckTimeout(start, link_.ReadTimeout, adr)) {
                finishRead(countMissedAnswer());
                return;
            }
            waitForAnswer(start);
            continue;
        }
        // Alibi records are fixed-length binary: only their length ends the read (or the
        // time-out, for numbers the device does not have).
        const bool complete = number > 32 ? (number <= 8032 && link_.RxIndex >= 17) : link_.RxIndex > 71;
        if (complete) {
            link_.CommErrorCount = 0;
            link_.LineEndPending = c == CR;
            link_.LineEndAtMs = clock_.nowMs();
            return;
        }
        // Bytes beyond RxSize are counted in RxIndex but not kept.
        if (link_.RxIndex < LinkState::RxSize) link_.UrdBuffer[link_.RxIndex] = static_cast<unsigned char>(c);
        ++link_.RxIndex;
    }
}

bool Transport::countError(int limit)
{
    // The call that pushes the count past limit aborts; example: with limit 4 the fifth
    // consecutive error.
    if (++link_.CommErrorCount <= limit) return false;
    enterAbortState();
    return true;
}

int Transport::ReadCmdValue(int adr, std::string_view query)
{
    // 0 stands both for an answer of 0 and for no value.
    return ReadValue(adr, query).value_or(0);
}

std::optional<int> Transport::ReadValue(int adr, std::string_view query)
{
    if (!linkActive()) {
        failRead(false);
        return std::nullopt;
    }
    status_.showStatus("  reading ," + std::string(query));
    ClearComBuffers();
    ComDelay(25);
    if (!send(std::string(query) + ";")) {
        failRead(true);
        return std::nullopt;
    }
    const std::int64_t start = clock_.nowMs();
    ComDelay(5);
    const auto line = readAnswerLine(adr, start, LinkState::RxSize - 1);
    if (!line) {
        endWithoutAnswer();
        return std::nullopt;
    }
    // Only a whole signed decimal counts: anything else is a garbled or error answer.
    const std::optional<int> result = parseDecimal(*line);
    if (result) {
        link_.CommErrorCount = 0;
    } else {
        ++link_.ReadFailures;
    }
    // An abort keeps its status message; otherwise the status line is cleared.
    finishRead(!result && countError(4));
    return result;
}

std::int64_t Transport::urdRecordNumber(std::string_view query)
{
    // Example: "URD123?" skips "URD", cuts at '?' and gives 123; no digits leave 0.
    std::string_view digits = query.size() > 3 ? query.substr(3) : std::string_view();
    if (auto q = digits.find('?'); q != std::string_view::npos) digits = digits.substr(0, q);
    std::int64_t n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return n;
}

std::string Transport::ReadCmdText(int adr, std::string_view query)
{
    if (!linkActive()) {
        failRead(false);
        return {};
    }
    status_.showStatus("  reading  " + std::string(query));
    ClearComBuffers();
    ComDelay(25);
    if (!send(std::string(query) + ";")) {
        failRead(true);
        return {};
    }
    const std::int64_t start = clock_.nowMs();
    if (contains(query, "URD")) {
        // The record stays in UrdBuffer with its length in RxIndex; the text returned is always
        // empty.
        readRecord(adr, start, urdRecordNumber(query));
        return {};
    }
    const auto line = readAnswerLine(adr, start, LinkState::RxSize - 1);
    if (!line) {
        endWithoutAnswer();
        return {};
    }
    // The status line keeps showing the query.
    link_.CommErrorCount = 0;
    return *line;
}

int Transport::ReadIdn(int adr)
{
    if (!linkActive()) {
        failRead(false);
        return -1;
    }
    status_.showStatus("  reading  IDN");
    ComDelay(25);
    idn_.IdnText.clear();
    ClearComBuffers();
    ComDelay(5);
    if (!send("IDN?;")) {
        failRead(true);
        return -1;
    }
    // The read's time-out counts from after this 150 ms pause.
    ComDelay(150);
    const std::int64_t start = clock_.nowMs();
    constexpr int MaxIdnLength = 43;
    const auto line = readAnswerLine(adr, start, MaxIdnLength);
    if (!line) {
        endWithoutAnswer();
        // 0 means no answer, -1 a refused read or an error answer, 1 success.
        return 0;
    }
    // An answer beginning with '?' fails the read and counts towards an abort at the fifth.
    if (!line->empty() && line->front() == '?') {
        ++link_.ReadFailures;
        finishRead(countError(4));
        return -1;
    }
    link_.CommErrorCount = 0;
    idn_.IdnText = *line;
    finishRead(false);
    return 1;
}

int Transport::WriteOwnFormat(int adr)
{
    // A format guessed here would become the device's own at the next store.
    if (!link_.SavedCOF) return 0;
    const int sent = WriteCmdValue(adr, "COF", *link_.SavedCOF);
    // The format is remembered only when it was actually sent.
    if (sent > 0 && ownFormats_) ownFormats_->remember(idn_.SerialNumber, *link_.SavedCOF);
    return sent;
}

bool Transport::ownFormatKnownForStore()
{
    if (!link_.CommActive) return false; // nothing would be sent
    if (link_.SavedCOF) return true;
    status_.showStatus(UnknownFormatStoreNote);
    dialogs_.information(UnknownFormatStoreNote);
    return false;
}

bool Transport::StoreToDevice(int adr)
{
    if (!ownFormatKnownForStore()) return false;
    WriteOwnFormat(adr);
    // WriteCmdValue already waits 2500 ms after TDD; the wait below comes on top of it.
    WriteCmdValue(adr, "TDD", 1);
    ComDelay(2500);
    WriteCmdValue(adr, "COF", 2);
    ComDelay(200);
    return true;
}

bool Transport::StoreToDeviceFactory(int adr)
{
    if (!ownFormatKnownForStore()) return false;
    WriteOwnFormat(adr);
    // WriteCmdText has no long wait for this command, so the wait below is the only one.
    WriteCmdText(adr, "SQZ4,864");
    ComDelay(2500);
    WriteCmdValue(adr, "COF", 2);
    ComDelay(200);
    return true;
}

void Transport::ClosePort()
{
    port_.Close();
    // Closing is followed by a fixed 300 ms pause.
    ComDelay(300);
}

} // namespace zw
