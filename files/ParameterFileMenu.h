#pragma once

#include "files/ParameterFile.h"
#include "panel/HandlerTable.h"

#include <optional>
#include <string_view>

namespace zw {

struct Context;

// File menu: store the parameter set shown on the pages in a file, and load a file into the pages
// and the device.
void Writeparfile1Click(Context& context, std::string_view sender);
void Readparfile1Click(Context& context, std::string_view sender);

// Writes the set the pages show into the file named by ParFileName; false (with a message) when
// the file cannot be written.
bool WriteParameterFile(Context& context);
// Reads the file named by ParFileName into the mirror and shows it; nothing (with a message) when
// it cannot be read.
std::optional<ParameterFileRead> ReadParameterFile(Context& context);
// Takes the text of a parameter file into the mirror and shows it, with one message per bad key.
ParameterFileRead TakeParameterFile(Context& context, std::string_view text);

// The note on a file that goes on after its end line.
inline constexpr const char* TextAfterEndNote = " file goes on after line 173, the rest was not read";

const HandlerTable& parameterFileHandlers();

} // namespace zw
