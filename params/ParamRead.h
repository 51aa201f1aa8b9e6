#pragma once

#include <string_view>

namespace zw {

struct Context;

// Read button of a parameter page, and Button1 of the service page (all groups).
void All_Read_ZWParameter(Context& context, std::string_view sender);

// Reads the identification, then the page group ParamGroup (0: all) into the mirror, and shows it.
void ReadIdentificationAndParameters(Context& context);

// Reads the identification and every page group, and shows them: after the device changed under
// the pages (a new device, the terminal, a store).
void ReadAllParameters(Context& context);

// Reads the page group ParamGroup (0: all) into the mirror.
void ReadParameterGroup(Context& context);

// Change of the parameter sub-page: the Adjust page's ACU, the mirror shown again, and a note
// when the new page is locked.
void PageControlParameters1Change(Context& context, std::string_view sender);

} // namespace zw
