#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zw {

// The texts a display panel that the poll rewrites can show at their widest: the extreme values of
// the 24-bit measured value in every decimal setting, the dashes and the error texts, each as the
// display formatters produce it. The window makes these panels wide enough for the widest of them,
// so that no sign or digit is ever cut off and a new value never moves the page's layout. Empty for
// a control the poll does not write.
std::vector<std::string> widestDisplayTexts(std::string_view display);

} // namespace zw
