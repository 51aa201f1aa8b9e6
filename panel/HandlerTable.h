#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zw {

struct Context;

// Event handlers by the names the window table gives them ("TARE1Click", "PFUB1Change"). The
// sender is the component that raised the event: several buttons share one handler and the
// handler tells them apart by name.
using Handler = std::function<void(Context&, std::string_view sender)>;
using HandlerTable = std::map<std::string, Handler, std::less<>>;

} // namespace zw
