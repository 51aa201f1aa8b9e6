#pragma once

#include "panel/HandlerTable.h"

#include <string_view>

namespace zw {

struct Context;

// The Adjust sub-page's scale adjustment. Measured: LDW1 sends the internal value of the empty
// scale as the dead load, LWT1 the internal value with the calibration weight on as the nominal
// load, and stores both. Typed: WriteLDWLWT1 sends LDW and LWT as entered in mV/V. All three act
// only on an industrial scale with an active link.
void LDW1Click(Context& context, std::string_view sender);
void LWT1Click(Context& context, std::string_view sender);
void WriteLDWLWT1Click(Context& context, std::string_view sender);

// After a language change: the operator prompt the memo shows, in the language now checked.
void translatePrompt(Context& context);

const HandlerTable& adjustmentHandlers();

} // namespace zw
