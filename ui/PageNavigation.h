#pragma once

#include <string_view>

namespace zw {

struct Context;

// The operator changed the main page.
void functionpChange(Context& context, std::string_view sender);

// Leaves the page in PageState::ActivePage for the one functionp now shows: stops the polling,
// lets the old page's traffic settle, then sets up the new page's menus, polling and device state.
void NewFunctionP(Context& context);

} // namespace zw
