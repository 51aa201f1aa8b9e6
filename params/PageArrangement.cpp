/*
 * Arranges the setpoint page, the filter list and the UART2 boxes for the scale mode and the menu
 * language. Each of the four setpoint blocks names its input list, output list, two level labels
 * and two level fields. arrangeSetpoints picks per mode which of these show and which captions
 * they carry. Mode 0 texts are built by showNawiTexts, the other modes copy theirs from the dosing
 * or tank tables, where a null entry keeps the existing text. filterItems and arrangeUart2Boxes
 * work on their own, apart from the blocks.
 */
#include "params/PageArrangement.h"

#include <array>

namespace zw {

namespace {

// The controls of one setpoint block.
struct Block {
    // input is a list whose item index 0 hides the block's output list, labels and fields in mode
    // 0.
    const char* input;
    const char* output;
    const char* onLabel;
    const char* offLabel;
    const char* onField;
    const char* offField;
};

constexpr std::array<Block, 4> Blocks = {{
    {"LIV1Input", "LIV1OutputLevel", "LLIV11", "LLIV12", "LIV1ONLevel", "LIV1OFFLevel"},
    {"LIV2Input", "LIV2OutputLevel", "Lliv21", "Lliv22", "LIV2ONLevel", "LIV2OFFLevel"},
    {"LIV3Input", "LIV3OutputLevel", "Lliv31", "Lliv32", "LIV3ONLevel", "LIV3OFFLevel"},
    {"LIV4Input", "LIV4OutputLevel", "Lliv41", "Lliv42", "LIV4ONLevel", "LIV4OFFLevel"},
}};

// Captions of a block's two labels and hints of its two fields; a null text stays as it is.
struct LevelTexts {
    const char* onLabel = nullptr;
    const char* offLabel = nullptr;
    const char* onHint = nullptr;
    const char* offHint = nullptr;
};

// Per language (English, German, Chinese), per block 1..4.
using ModeTexts = std::array<std::array<LevelTexts, 4>, 3>;

// Block 1 has no texts at all, and block 4 only its off caption and hint. This matches the
// controls that mode 1 leaves visible.
const ModeTexts DosingTexts = {{
    {{{},
      {"Target weight", "Disconnection point", "Target weight", "Coarse flow disconnection point"},
      {"Tolerance +", "Tolerance -", "Tolerance weight +", "Tolerance weight -"},
      {nullptr, "Max start weight", nullptr, "Maximum start weight"}}},
    {{{},
      {"Sollgewicht", "Abschaltpunkt", "Sollgewicht", "Abschaltwert Grobstrom"},
      {"Toleranz +", "Toleranz -", "Toleranz Gewicht +", "Toleranz Gewicht -"},
      {nullptr, "Max Startgewicht", nullptr, "Maximales Startgewicht"}}},
    {{{},
      {"定量给料目标值", "定量给料关断点", "定量给料目标值", "定量给料关断点"},
      {"给料误差 +", "给料误差 -", "给料误差+", "给料误差-"},
      {nullptr, "最大开始重量", nullptr, "最大开始重量"}}},
}};

// Every block and field is filled, since modes 2 and 3 show all four blocks.
const ModeTexts TankTexts = {{
    {{{"Target weight tank (T)", "Disconn. point tank (T)", "Tank filling, target weight",
       "Tank filling , flow disconnection point"},
      {"Target weight (D)", "Disconn. point (D)", "Target weight dosing (portion weighing)",
       "Coarse flow disconnection point (portion weighing)"},
      {"Tolerance + (D)", "Tolerance - (D)", "Tolerance weight + dosing", "Tolerance weight - dosing"},
      {"Max filling weight (T)", "Min filling weight (T)", "Maximum filling weight of the tank",
       "Minimum filling weight of the tank"}}},
    {{{"Sollgewicht Tank (T)", "Abschaltpunkt Tank (T)", "Tank fuellen, Sollgwicht",
       "Tank fuellen, Abschaltpunkt"},
      {"Sollgewicht (D)", "Abschaltpunkt (D)", "Sollgewicht Dosieren", "Abschaltpunkt Dosieren"},
      {"Toleranz + (D)", "Toleranz - (D)", "Toleranz +  Dosieren", "Toleranz -  Dosieren"},
      {"Max Fuellgewicht (T)", "Min Fuellgewicht (T)", "Maximales Fuellgewicht Tank",
       "Minimales Fuellgewicht Tank"}}},
    {{{"灌装目标值", "灌装关断点", "目标灌装重量", "灌装关断点"},
      {"定量给料目标值", "定量给料关断点", "定量给料目标重量", "定量给料关断点"},
      {"给料误差 +", "给料误差 -", "定量给料误差重量 + ", "定量给料误差重量 - "},
      {"最大灌装量", "最小灌装量", "最大灌装重量", "最小灌装重量"}}},
}};

// The NAWI captions and hints of block n (1..4); the hints name the switch. All four blocks spell
// them alike, whether the scale mode or a parameter read wrote them.
void showNawiTexts(Form& form, int n, Language language)
{
    const Block& b = Blocks[n - 1];
    const std::string liv = "(LIV" + std::to_string(n) + ", ";
    std::string on, off, onHint, offHint;
    // Chinese uses the captions as hints, without the switch name. In the other languages the hint
    // names the switch: block 2 in English gets "ON_Level (LIV2, par4)".
    if (language == Language::Chinese) {
        on = onHint = "开启重量";
        off = offHint = "关闭重量";
    } else if (language == Language::German) {
        on = "ON_Pegel";
        off = "OFF_Pegel";
        onHint = on + " " + liv + "par4)";
        offHint = off + " " + liv + "par5)";
    } else {
        on = "ON_Level";
        off = "OFF_Level";
        onHint = on + " " + liv + "par4)";
        offHint = off + " " + liv + "par5)";
    }
    form.setText(b.onLabel, on);
    form.setText(b.offLabel, off);
    form.setHint(b.onField, onHint);
    form.setHint(b.offField, offHint);
}

void showTexts(Form& form, const ModeTexts& texts, Language language)
{
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
        const Block& b = Blocks[i];
        // The row is chosen by the Language's underlying value, so the table rows must follow that
        // enum's order.
        const LevelTexts& t = texts[static_cast<std::size_t>(language)][i];
        if (t.onLabel) form.setText(b.onLabel, t.onLabel);
        if (t.offLabel) form.setText(b.offLabel, t.offLabel);
        if (t.onHint) form.setHint(b.onField, t.onHint);
        if (t.offHint) form.setHint(b.offField, t.offHint);
    }
}

void showLabelsAndFields(Form& form, const Block& b, bool visible)
{
    for (const char* control : {b.onLabel, b.offLabel, b.onField, b.offField})
        form.setVisible(control, visible);
}

} // namespace

Language menuLanguage(const Form& form)
{
    // Chinese wins when both menu items are checked, and with neither checked English is used.
    if (form.checked("Chinese1")) return Language::Chinese;
    if (form.checked("German1")) return Language::German;
    return Language::English;
}

void showSetpointLevels(Form& form, int block)
{
    const Block& b = Blocks[block - 1];
    // Only item index 0 hides. Any other index, also -1 when nothing is selected, shows the output
    // list and the level controls.
    const bool on = form.itemIndex(b.input) != 0;
    form.setVisible(b.output, on);
    showLabelsAndFields(form, b, on);
}

void arrangeSetpoints(Form& form, int scaleMode, Language language)
{
    form.setVisible("LIV1box", true);
    // In mode 0 all lists show and the NAWI texts are written first. Then each block's level
    // controls are shown or hidden by its own input list.
    if (scaleMode == 0) {
        for (int n = 1; n <= 4; ++n) {
            form.setVisible(Blocks[n - 1].input, true);
            form.setVisible(Blocks[n - 1].output, true);
            showNawiTexts(form, n, language);
        }
        form.setVisible("DosingBox", false);
        for (int n = 1; n <= 4; ++n) showSetpointLevels(form, n);
        return;
    }

    // Dosing and tank filling: the blocks carry target weights and limits, the lists do not apply.
    form.setVisible("LIV1box", scaleMode != 1);
    // LIV1box, shown just above, stays visible in every mode except 1. The input and output lists
    // hide in every mode other than 0.
    for (const Block& b : Blocks) {
        form.setVisible(b.input, false);
        form.setVisible(b.output, false);
    }
    form.setVisible("DosingBox", true);
    if (scaleMode == 2 || scaleMode == 3) {
        for (const Block& b : Blocks) showLabelsAndFields(form, b, true);
        showTexts(form, TankTexts, language);
    } else if (scaleMode == 1) {
        // Mode 1 uses blocks 2 and 3 fully and only the off side of block 4 (Lliv42 and
        // LIV4OFFLevel), and it hides block 1.
        showLabelsAndFields(form, Blocks[0], false);
        showLabelsAndFields(form, Blocks[1], true);
        showLabelsAndFields(form, Blocks[2], true);
        form.setVisible("Lliv41", false);
        form.setVisible("LIV4ONLevel", false);
        form.setVisible("Lliv42", true);
        form.setVisible("LIV4OFFLevel", true);
        showTexts(form, DosingTexts, language);
    }
}

std::vector<std::string> filterItems(bool fastSettling)
{
    // Both lists have nine entries, so the item index keeps its range when FMD switches lists.
    // ShowMirror passes FMD = 1 as fastSettling.
    if (fastSettling)
        return {"    0 = 10    Hz", "    1 = 8     Hz", "    2 = 7     Hz",
                "    3 = 6     Hz", "    4 = 5     Hz", "    5 = 4     Hz",
                "    6 = 3     Hz", "    7 = 2.5   Hz", "    8 = 2     Hz"};
    return {"    0 = 25    Hz", "    1 =  8    Hz", "    2 =  4    Hz",
            "    3 =  2    Hz", "    4 =  1    Hz", "    5 = 0.5   Hz",
            "    6 = 0.25  Hz", "    7 = 0.125 Hz", "    8 = 0.062 Hz"};
}

void arrangeUart2Boxes(Form& form, int function)
{
    // Function 3 and above shows the display box and leaves the print boxes as they stand.
    // Function 0 hides all three, and 1 or 2 hide the display box and show the print boxes.
    if (function >= 3) {
        form.setVisible("EDisplayBox1", true);
        return;
    }
    const bool printing = function == 1 || function == 2;
    form.setVisible("EDisplayBox1", false);
    form.setVisible("ParPrintSetupBox1", printing);
    form.setVisible("ParPrintBox1", printing);
}

} // namespace zw
