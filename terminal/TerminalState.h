#pragma once

#include <cstdint>
#include <string>

namespace zw {

// State of the command terminal on the Commander page.
struct TerminalState {
    std::string CurrentCommand;
    int MemoLineIndex = 0;
    int HistoryIndex = 0;   // 1-based position in CommandsSent for recall; one past the newest after a send
    std::string AnswerLine; // answer characters collected until LF
    bool AwaitingAnswer = false;
    std::int64_t CommandSentTick = 0;
    bool HexDisplay = false; // show every answer byte as hexadecimal (binary measured values)
};

} // namespace zw
