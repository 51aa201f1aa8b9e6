#include "link/OpenFailure.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace zw;

// Each cause in plain words; only missing rights name the fix, and only an unknown cause passes the
// system's own words on.
TEST(OpenFailure, SaysWhyAndForMissingRightsHowToGetThem)
{
    const std::vector<std::tuple<OpenFailure, std::string>> cases{
        {OpenFailure::NoRights,
         "permission denied.\nSerial ports belong to the group dialout: add your user to it "
         "with\nsudo adduser $USER dialout\nthen log out and in again."},
        {OpenFailure::InUse, "in use by another program"},
        {OpenFailure::NoDevice, "no such serial device"},
        {OpenFailure::Other, "Input/output error"},
    };
    for (const auto& [cause, text] : cases) EXPECT_EQ(openFailureText(cause, "Input/output error"), text);
}
