/*
 * Maps the device's numeric error codes to its own explanation texts through a fixed table
 * searched in order, and shows the explanation of the mirror's parERR on the form. The label LERR2
 * is rewritten on every call, the Measure page's status line only when an error is present.
 */
#include "params/ErrorCodes.h"

#include "panel/Context.h"

#include <string>

namespace zw {

namespace {

// One row of the table. The codes in it are all distinct, so at most one row matches.
struct ErrorText {
    int code;
    const char* text;
};

// The device's texts as they stand, blanks and spellings included: codes 16 and 32 differ only by
// the trailing blank.
constexpr ErrorText ErrorTexts[] = {
    {0, "no"},
    {16, " several errors simultaneously "},
    {17, " input parameter outside input range"},
    {18, " unknown command"},
    {19, " incorrect password (DPW command)"},
    {20, " write-protected parameter"},
    {21, " print time timeout"},
    {22, " Legal-for-trade counter overflow (TCR command)"},
    {23, " COM1 parity / framing error"},
    {32, " several errors simultaneously"},
    {33, " SFA - SZA < 2000 d (10 %), internal fac-tory characteristic curve too sensitive"},
    {34, " LWT - LDW < 2000 d, scale characteristic curve too sensitive"},
    {35, " faulty linearization parameter,LIN1 > LIN2 or LIM1 > LIM2 "},
    {36, " gross value overflow"},
    {37, " faulty linearization adjustment"},
    {38, " gross value underflow"},
    {39, " faulty initial zero setting ( outside range or no standstill)"},
    {40, " faulty zeroing"},
    {41, " faulty taring"},
    {42, " dosing time exceeded"},
    {43, " dosing start weight too high"},
    {44, " tank filling too low (not enough material for next batch)"},
    {45, " cumulative weight overflow"},
    {46, " Printing failed"},
    {64, " several load cell errors simultaneously"},
    {65, " input signal > 160 % (> 3.2 mV/V)"},
    {66, " input signal < -160 % (< -3.2 mV/V)"},
    {67, " bridge excitation voltage too small (< 3V)"},
    {128, " several hardware errors "},
    {129, " internal EEPROM --> service"},
    {130, " external EEPROM --> service"},
    {131, " ADC overflow --> service"},
    {132, " ADC underflow --> service"},
    {133, " external supply voltage to low"},
    {134, " digital outputs --> remove short cut"},
    {135, " internal power supply voltage to low --> service"},
    {136, " external EEPROM"},
};

} // namespace

// Walks the 37 rows front to back and returns the first text whose code matches. Code 0 gives
// "no", and a code such as 48 that has no row falls through to the fallback text.
const char* errorExplanation(int code)
{
    for (const auto& entry : ErrorTexts)
        if (entry.code == code) return entry.text;
    return " no classification";
}

void ShowErrorExplanation(Context& c)
{
    // The text is looked up once and reused for both labels. The table's pointer becomes a string
    // so it can be joined with a prefix.
    const std::string explanation = errorExplanation(c.par.parERR);
    // Code 0 leaves the Measure page's status as it is: it clears nothing there.
    if (c.par.parERR != 0 && c.page.ActivePage == MeasurePage)
        c.form.setText("LStatus1", " Status Error : " + explanation);
    c.form.setText("LERR2", "Error : " + explanation);
}

} // namespace zw
