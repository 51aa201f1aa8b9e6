#pragma once

#include <string_view>

namespace zw {

struct Context;

// Key codes the terminal reacts to, as the window's key filter hands them over.
inline constexpr int KeyEnter = 13;
inline constexpr int KeyEnd = 35;
inline constexpr int KeyUp = 38;
inline constexpr int KeyDown = 40;

// A key pressed in the terminal memo CMNDMemo1: Enter sends the typed command, Up and Down recall
// earlier ones. Returns the key the memo goes on with (0: none).
int CMNDMemo1KeyDown(Context& context, int key);

// Timer1's step on the Commander page: shows what the device answered, line by line.
void CommanderReceive(Context& context);

// The "Help" check box: the command help text in the memo, or the terminal back.
void CmndHelpClick(Context& context, std::string_view sender);

} // namespace zw
