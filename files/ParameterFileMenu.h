#pragma once

#include "panel/HandlerTable.h"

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
// Reads the file named by ParFileName into the mirror and shows it; false (with a message) when it
// cannot be opened.
bool ReadParameterFile(Context& context);

const HandlerTable& parameterFileHandlers();

} // namespace zw
