#pragma once

#include "params/PageArrangement.h"

#include <cstdint>
#include <string_view>

namespace zw {

struct Context;

// The scale buttons of the Measure page. Zero, tare and gross/net pause the poll, let the device
// finish its answer, send their command and clear maximum and minimum; they do nothing without a
// link. Clear only clears maximum and minimum.
void Zero1Click(Context& context, std::string_view sender);
void TARE1Click(Context& context, std::string_view sender);
void TAS1Click(Context& context, std::string_view sender);
void CLRMINMAX1Click(Context& context, std::string_view sender);

// The pause around a scale command: the device answers slower at the longer output rates (ICR).
std::int64_t commandPauseMs(int icr);

// The caption of TAS1 for a net or gross display, in a language.
std::string_view netCaption(Language language, bool net);

// After a language change: TAS1 says what it said, in the language now checked.
void translateNetCaption(Context& context);

} // namespace zw
