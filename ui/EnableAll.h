#pragma once

#include "ui/Form.h"

#include <string_view>

namespace zw {

// Sets the enabled state of every button and drop-down list directly inside group, and of the
// buttons directly inside the group boxes directly inside it. Edit fields, labels and deeper
// controls are left alone, and so is the group itself.
void EnableAll(Form& form, std::string_view group, bool on);

} // namespace zw
