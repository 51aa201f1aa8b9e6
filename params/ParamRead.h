#pragma once

#include <string>
#include <string_view>

namespace zw {

struct Context;
struct ParamMirror;

// Read button of a parameter page, and Button1 of the service page (all groups).
void All_Read_ZWParameter(Context& context, std::string_view sender);

// Reads the identification, then the page group ParamGroup (0: all) into the mirror, and shows it.
// A query without usable answer leaves its field as it was; the status line names the first one,
// and the groups read are noted as incomplete (ParamMirror::MissedQuery) until a whole read.
void ReadIdentificationAndParameters(Context& context);

// Reads the identification and every page group, and shows them: after the device changed under
// the pages (a new device, the terminal, a store).
void ReadAllParameters(Context& context);

// Reads the page group ParamGroup (0: all) into the mirror. Returns the first query without usable
// answer, empty when every answer came.
std::string ReadParameterGroup(Context& context);

// The first query the last read of group (0: of any group) got no usable answer to; empty when
// those reads were whole.
std::string missedQueryOf(const ParamMirror& mirror, int group);

// Every page group was read from a device since the program started, and the last read of each
// was whole: the mirror holds a device's set, not the start values.
bool wholeSetRead(const ParamMirror& mirror);

// Change of the parameter sub-page: the Adjust page's ACU, the mirror shown again, and a note
// when the new page is locked.
void PageControlParameters1Change(Context& context, std::string_view sender);

} // namespace zw
