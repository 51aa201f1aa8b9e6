/*
 * Connects the program context to the simulated device and checks its identity, a read value and
 * the output format the connect leaves set.
 */
#include "unit/SimContextFixture.h"

namespace zw {
namespace {

using SimContext = test::SimContextFixture;

TEST_F(SimContext, ConnectsTheSimulatedDevice)
{
    connect();
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_EQ(c.idn.IdnText, "ZW3185,0012345,P73");
    EXPECT_EQ(c.com.ReadCmdValue(1, "NOV?"), device().parameters().get("NOV"));
    EXPECT_EQ(device().parameters().get("COF"), 2);
}

} // namespace
} // namespace zw
