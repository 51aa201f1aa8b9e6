#pragma once

#include "ui/Form.h"

#include <string>
#include <vector>

namespace zw {

// How the parameter pages rearrange themselves for what is selected on them: the setpoint blocks
// for the scale mode, the filter list for the filter mode, the UART2 boxes for the UART2 function.
// Showing the mirror uses them, and so do the change handlers of those lists.

enum class Language { English, German, Chinese };

// The language of the texts the program sets itself: the check mark in the Options menu.
Language menuLanguage(const Form& form);

// Shows, hides and labels the four setpoint blocks and the dosing box for a scale mode (item index
// of PSFU1: 0 NAWI, 1 Dosing, 2 and 3 Tank Filling).
void arrangeSetpoints(Form& form, int scaleMode, Language language);

// Shows the level controls of setpoint block 1..4 (output list, labels, ON and OFF fields), or hides
// them while its input list shows OFF.
void showSetpointLevels(Form& form, int block);

// The items of the digital filter list PASF1: fast settling has cut-off frequencies of its own.
std::vector<std::string> filterItems(bool fastSettling);

// The external display box and the two print boxes for a UART2 function (item index of PFUB1).
void arrangeUart2Boxes(Form& form, int function);

} // namespace zw
