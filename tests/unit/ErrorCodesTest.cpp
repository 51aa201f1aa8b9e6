/*
 * Checks the text errorExplanation returns for a device error code and how ShowErrorExplanation
 * puts that text on the form. One parameterised suite compares the returned C string exactly,
 * blanks included. The other sets parERR and ActivePage on the fixture's context, calls
 * ShowErrorExplanation, and reads the LERR2 and LStatus1 texts back from the fixture's form.
 */
#include "params/ErrorCodes.h"
#include "unit/ContextFixture.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// One expected pair: a code and the exact text for it. EXPECT_STREQ compares every character, so a
// missing leading or trailing blank fails the case.
struct ExplanationCase {
    int code;
    const char* text;
};

class ErrorExplanation : public ::testing::TestWithParam<ExplanationCase> {};

TEST_P(ErrorExplanation, IsTheDevicesTextToTheLastBlank)
{
    EXPECT_STREQ(errorExplanation(GetParam().code), GetParam().text);
}

// The texts whose blanks or spelling are easy to get wrong, the class boundaries, and codes the
// device does not define.
INSTANTIATE_TEST_SUITE_P(
    Codes, ErrorExplanation,
    ::testing::Values(ExplanationCase{0, "no"}, ExplanationCase{16, " several errors simultaneously "},
                      ExplanationCase{23, " COM1 parity / framing error"},
                      ExplanationCase{32, " several errors simultaneously"},
                      ExplanationCase{
                          33, " SFA - SZA < 2000 d (10 %), internal fac-tory characteristic curve too "
                              "sensitive"},
                      ExplanationCase{35, " faulty linearization parameter,LIN1 > LIN2 or LIM1 > LIM2 "},
                      ExplanationCase{46, " Printing failed"},
                      ExplanationCase{67, " bridge excitation voltage too "
                                          "small (< 3V)"},
                      ExplanationCase{128, " several hardware errors "},
                      ExplanationCase{133, " external supply voltage to low"},
                      ExplanationCase{134, " digital outputs --> remove short cut"},
                      ExplanationCase{136, " external EEPROM"}, ExplanationCase{15, " no classification"},
                      ExplanationCase{48, " no classification"}, ExplanationCase{137, " no classification"},
                      ExplanationCase{-19, " no classification"}));

// One ShowErrorExplanation scenario. name only labels the case; the name generator below also
// turns it into the test's name.
struct ShowCase {
    const char* name;
    int code;
    int page;
    const char* errorLabel;
    const char* status; // LStatus1 afterwards; it starts as "Stat :"
};

// Prints only the case name, so gtest's parameter listing and failure output show the readable
// label instead of a byte dump of the struct.
void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShowErrorExplanationTest : public test::ContextFixture,
                                 public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowErrorExplanationTest, LabelsTheErrorAndTellsTheMeasurePage)
{
    const ShowCase& t = GetParam();
    c.par.parERR = t.code;
    c.page.ActivePage = t.page;
    // LERR2 always gets "Error : " plus the explanation. From the cases, LStatus1 changes only
    // when the code is nonzero and the active page is MeasurePage; code 0, or code 19 on
    // ParameterPage, leaves "Stat :".
    ShowErrorExplanation(c);
    EXPECT_EQ(form.text("LERR2"), t.errorLabel);
    EXPECT_EQ(form.text("LStatus1"), t.status);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowErrorExplanationTest,
    ::testing::Values(
        ShowCase{"no error leaves the status", 0, MeasurePage, "Error : no", "Stat :"},
        ShowCase{"error on the Measure page", 19, MeasurePage, "Error :  incorrect password (DPW command)",
                 " Status Error :  incorrect password (DPW command)"},
        ShowCase{"error elsewhere", 19, ParameterPage, "Error :  incorrect password (DPW command)", "Stat :"},
        ShowCase{"unlisted code", 48, MeasurePage, "Error :  no classification",
                 " Status Error :  no classification"}),
    [](const auto& info) {
        // gtest test names may hold only letters, digits and underscores, so each blank becomes an
        // underscore, e.g. "error elsewhere" becomes error_elsewhere.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

} // namespace
} // namespace zw
