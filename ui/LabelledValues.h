#pragma once

#include "ui/Form.h"

#include <array>
#include <string_view>

namespace zw {

// A label that shows a text and a value the program writes at run time ("Selected ZW : 5"). The text
// follows the language of the menu's check mark; the value stays as it is.
struct LabelledValue {
    std::string_view control;
    std::array<std::string_view, 3> text; // English, German, Chinese, as Language counts them
};

inline constexpr LabelledValue SelectedDevice{"SaedADR1",
                                              {"Selected ZW : ", "Gewählter ZW : ", "已选 ZW : "}};
inline constexpr LabelledValue CalibrationCounter{
    "LTCR2", {"Calibration Counter :  ", "Eichzähler :  ", "标定计数器 :  "}};

void showLabelledValue(Form& form, const LabelledValue& label, std::string_view value);

// After a language change: each such label says the same value behind the new language's text.
void translateLabelledValues(Form& form);

} // namespace zw
