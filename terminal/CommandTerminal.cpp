#include "terminal/CommandTerminal.h"

#include "files/TextLines.h"
#include "panel/Context.h"
#include "terminal/TerminalCommand.h"

namespace zw {

namespace {

constexpr std::size_t MaxMemoLines = 1000;

// Every change the terminal makes to the memo leaves the caret at the end, in view: the operator
// types the next command after the prompt there, not into the top line.
void setLines(Form& f, const std::vector<std::string>& lines)
{
    f.setItems("CMNDMemo1", lines);
    f.moveCaretToEnd("CMNDMemo1");
}

void addLine(Form& f, const std::string& line)
{
    f.addItem("CMNDMemo1", line);
    if (f.items("CMNDMemo1").size() > MaxMemoLines) f.setItems("CMNDMemo1", {});
    f.moveCaretToEnd("CMNDMemo1");
}

void sendTypedCommand(Context& c)
{
    Form& f = c.form;
    TerminalState& t = c.terminal;
    c.status("");
    auto lines = f.items("CMNDMemo1");
    if (lines.empty()) lines.emplace_back();
    int index = static_cast<int>(lines.size()) - 1;
    while (lines[index].empty() && index >= 1) --index;
    t.MemoLineIndex = index;

    const TerminalCommand command =
        protectTerminalCommand(typedCommandOf(lines[index]), terminalFormat(c.link));
    t.CurrentCommand = command.text;
    t.HexDisplay = command.hex;

    lines[index] = ">" + t.CurrentCommand;
    if (lines.size() > MaxMemoLines) {
        lines = {">" + t.CurrentCommand};
        t.MemoLineIndex = 0;
        lines.emplace_back(">");
    }
    setLines(f, lines);

    if (t.CurrentCommand.empty()) return;
    f.addItem("CommandsSent", t.CurrentCommand);
    // Recall starts just past the newest command: the first Up brings back the one just sent.
    t.HistoryIndex = static_cast<int>(f.items("CommandsSent").size()) + 1;
    t.AnswerLine.clear();
    // Straight to the port: the command goes to the device selected when the page was entered.
    if (!c.port.WriteText(t.CurrentCommand + ";")) {
        c.status(" write failed");
        return;
    }
    t.AwaitingAnswer = true;
    t.CommandSentTick = c.clock.nowMs();
    c.status("waiting for response");
}

void recallCommand(Context& c, int key)
{
    Form& f = c.form;
    TerminalState& t = c.terminal;
    const auto sentCommands = f.items("CommandsSent");
    const int count = static_cast<int>(sentCommands.size());
    if (key == KeyUp && t.HistoryIndex > 1) --t.HistoryIndex;
    if (key == KeyDown && t.HistoryIndex < count) ++t.HistoryIndex;
    // Down before any Up is still past the newest: nothing to recall.
    if (t.HistoryIndex <= 0 || t.HistoryIndex > count) return;
    const std::string& entry = sentCommands[t.HistoryIndex - 1];
    if (entry.size() < 2) return;
    std::string_view recalled = entry;
    while (!recalled.empty() &&
           (recalled.front() == '>' || recalled.front() == '\r' || recalled.front() == '\n'))
        recalled.remove_prefix(1);
    t.CurrentCommand = recalled;
    auto lines = f.items("CMNDMemo1");
    lines.back() = ">" + t.CurrentCommand;
    setLines(f, lines);
}

} // namespace

int CMNDMemo1KeyDown(Context& c, int key)
{
    // While the help is shown the memo holds no commands: the keys only move through the text.
    if (c.form.checked("CmndHelp")) return key;
    const bool onTerminal = c.page.ActivePage == CommanderPage;
    if (key == KeyEnter) {
        // A second Enter within 300 ms of a send is a bounce, not a command.
        if (c.clock.nowMs() - c.terminal.CommandSentTick >= 301 && onTerminal && c.port.Active())
            sendTypedCommand(c);
        // The memo gets its new lines from the terminal, not from the key.
        return 0;
    }
    if ((key == KeyUp || key == KeyDown) && onTerminal && !c.form.items("CMNDMemo1").empty()) {
        recallCommand(c, key);
        // The caret goes to the end of the recalled line instead of moving up.
        return key == KeyUp ? KeyEnd : key;
    }
    return key;
}

void CommanderReceive(Context& c)
{
    if (!c.port.Active()) return;
    Form& f = c.form;
    TerminalState& t = c.terminal;
    const std::string bytes = c.port.ReadText();
    if (bytes.empty()) {
        // The device needs its answer time: only a silence as long as a read's time-out is no answer.
        if (t.AwaitingAnswer && c.clock.nowMs() - t.CommandSentTick > c.link.ReadTimeout) {
            c.status(" no answer from ZW3185 during parameter input");
            t.CommandSentTick = c.clock.nowMs();
            addLine(f, ">");
            t.AnswerLine.clear();
            t.AwaitingAnswer = false;
        }
        return;
    }
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        c.status(" ");
        t.AnswerLine += terminalByteText(byte, t.HexDisplay);
        if (byte == 10) {
            addLine(f, t.AnswerLine);
            addLine(f, ">");
            t.AnswerLine.clear();
            t.AwaitingAnswer = false;
            c.status(" time (send and receive) " + std::to_string(c.clock.nowMs() - t.CommandSentTick) +
                     " ms");
            t.CommandSentTick = c.clock.nowMs();
        }
    }
}

void CmndHelpClick(Context& c, std::string_view)
{
    Form& f = c.form;
    c.terminal.AwaitingAnswer = false;
    if (f.checked("CmndHelp")) {
        // The help is read, not typed into.
        f.setEnabled("CMNDMemo1", true);
        const std::string path = c.paths.ProgramDir + "help/zw3185_bfd.txt";
        if (const FileText file = readFileText(path); file.text)
            f.setItems("CMNDMemo1", splitLines(*file.text));
        else
            c.dialogs.information("Error opening File " + path + "\n" + file.error);
        f.setScrollBars("CMNDMemo1", true);
        f.setReadOnly("CMNDMemo1", true);
    } else {
        f.setItems("CMNDMemo1", {});
        f.setScrollBars("CMNDMemo1", false);
        f.setReadOnly("CMNDMemo1", false);
        f.setFocus("CMNDMemo1");
    }
}

} // namespace zw
