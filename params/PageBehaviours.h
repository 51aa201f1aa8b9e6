#pragma once

#include "panel/HandlerTable.h"

#include <string_view>

namespace zw {

struct Context;

// The parameter pages reacting to their own selections, and the buttons that act on the device
// directly (clear sums, print protocol, print, the Scale page's write).
void PSFU1Change(Context& context, std::string_view sender);
void LIVInputChange(Context& context, std::string_view sender); // LIV1InputChange ... LIV4InputChange
void PFMD1Change(Context& context, std::string_view sender);
void PFUB1Change(Context& context, std::string_view sender); // also PEDP1 and PEDC1
void PFIN1Change(Context& context, std::string_view sender);
void PMAL1Change(Context& context, std::string_view sender);
void PLFT1Change(Context& context, std::string_view sender);
void B_CSNClick(Context& context, std::string_view sender);
void Button_write_prtClick(Context& context, std::string_view sender);
void ButtonPrintClick(Context& context, std::string_view sender);
void ButtonWriteSetScaleClick(Context& context, std::string_view sender);

const HandlerTable& pageBehaviourHandlers();

} // namespace zw
