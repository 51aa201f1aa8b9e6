#pragma once

#include <optional>
#include <string>

namespace zw {

struct Context;

// The headline dialog Header1: one line of text that files and printouts carry as their headline.
class HeadlineDialog {
public:
    virtual ~HeadlineDialog() = default;
    // Shows the dialog (anew, on top) offering text; caption empty keeps its own caption. Chinese
    // texts when chinese is set.
    virtual void open(const std::string& text, const std::string& caption, bool chinese) = 0;
    // True until the operator closes it, by OK or by the window frame.
    virtual bool isOpen() const = 0;
    // The text confirmed with OK; nothing when it was closed by the frame.
    virtual std::optional<std::string> confirmedText() const = 0;
};

// Asks for the headline and waits, letting window messages run, until the dialog is closed.
// FileHeadline takes the confirmed text (at most 255 characters, never part of one).
void askHeadline(Context& context, const std::string& caption = {});

} // namespace zw
