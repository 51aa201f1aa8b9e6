/*
 * Checks the static parameter tables against one another, and the value rules built on them,
 * without a device or a context. catalogue lists each parameter with its window control, write
 * form, prefix, group and default. readOrder, writeOrder and defaultSet refer to its entries by
 * command through entriesOf. acceptedValue, store and valueOf hold the range and conversion rules
 * that the read and write paths depend on.
 */
#include "params/Catalogue.h"
#include "params/CommandOrder.h"
#include "ui/MemoryForm.h"

#include <gtest/gtest.h>

#include <set>

namespace zw {
namespace {

// The catalogue, the three orders and the window table are separate data; a name that does not
// match between them would only show as a silently missing parameter.
TEST(ParamCatalogue, NamesMatchTheWindowAndTheOrders)
{
    MemoryForm form;
    std::set<std::string_view> names;
    for (const ParamEntry& e : catalogue()) {
        // insert returns false for a name already in the set, so any duplicate name is reported.
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        // EXPECT_NO_THROW here is the check that the form knows the entry's control.
        EXPECT_NO_THROW(form.enabled(e.control)) << e.name << " shown on " << e.control;
        // An entry has a write prefix exactly when it has a write form.
        EXPECT_EQ(e.form == WriteForm::None, e.prefix.empty()) << e.name;
    }
    for (const ReadStep& step : readOrder()) EXPECT_FALSE(entriesOf(step.command).empty()) << step.command;
    for (const WriteStep& step : writeOrder()) {
        ASSERT_FALSE(entriesOf(step.command).empty()) << step.command;
        // The first entry of each write step must be writable, or the step would have nothing to
        // send.
        EXPECT_NE(entriesOf(step.command).front()->form, WriteForm::None) << step.command;
    }
    for (const DefaultStep& step : defaultSet()) {
        if (step.kind != DefaultKind::Parameter) continue;
        for (const ParamEntry* e : entriesOf(step.command))
            EXPECT_TRUE(isText(*e) || e->defaultValue) << "no default: " << e->name;
    }
}

TEST(ParamCatalogue, EveryParameterIsReadOnceInItsGroup)
{
    std::multiset<std::string_view> read;
    for (const ReadStep& step : readOrder())
        for (const ParamEntry* e : entriesOf(step.command)) {
            read.insert(e->name);
            // TAV is the only entry read outside its own group, since the info read takes it as
            // well.
            EXPECT_TRUE(step.group == e->group || e->name == "TAV")
                << e->name << " read with group " << step.group;
        }
    for (const ParamEntry& e : catalogue())
        EXPECT_EQ(read.count(e.name), e.name == "ICR" ? 0u : e.name == "TAV" ? 2u : 1u) << e.name;
}

TEST(ParamCatalogue, FormValuesAcceptedOrReplaced)
{
    struct Case {
        const char* name;
        std::int64_t value;
        int version;
        std::optional<std::int64_t> expected;
    };
    // Each case gives the typed value, the device version and the result. A value out of range is
    // replaced by a fallback, as NOV 99 becomes 6000, and nullopt means the value is refused. The
    // version matters: EDP 7 is kept at version 73 but becomes 5 at 72.
    const Case cases[] = {
        {"NOV", 99, 73, 6000},
        {"NOV", 100, 73, 100},
        {"NOV", 99999, 73, 99999},
        {"NOV", 100000, 73, 6000},
        {"MRA", 1599999, 73, 1599999},
        {"MRB", 1600000, 73, 0},
        {"CWT", 9999, 73, 100000},
        {"CWT", 120000, 73, 120000},
        {"LWT", -400000, 73, 200000},
        {"EDP", 7, 73, 7},
        {"EDP", 7, 72, 5},
        {"BFS1", 14, 72, 14},
        {"BFL2", 14, 72, 13},
        {"TMEHour", 24, 73, 24},
        {"TMEHour", 25, 73, std::nullopt},
        {"TDTMonth", 13, 73, std::nullopt},
        {"TMM", 3, 73, std::nullopt},
        {"ACA", -5, 73, -5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptedValue(entry(c.name), c.value, c.version), c.expected) << c.name << " " << c.value;
}

TEST(ParamCatalogue, ClockBytesNeverTakeAValueOutsideTheirRange)
{
    ParamMirror mirror;
    // store returns false and leaves the field as it was when a value does not fit: year 100
    // leaves 99, and day -1 leaves 0.
    EXPECT_TRUE(store(mirror, entry("TDTYear"), 99));
    EXPECT_FALSE(store(mirror, entry("TDTYear"), 100));
    EXPECT_FALSE(store(mirror, entry("TDTDay"), -1));
    EXPECT_EQ(mirror.parTDTYear, 99);
    EXPECT_EQ(mirror.parTDTDay, 0);

    // Bridge values are counts in doubles, sent truncated toward zero.
    mirror.parLDW = -1234.9;
    // Truncation toward zero turns -1234.9 into -1234, not -1235.
    EXPECT_EQ(valueOf(mirror, entry("LDW")), -1234);
}

TEST(ParamCatalogue, ButtonsChooseTheirGroupByName)
{
    // The group is taken from the button's name: UART2 gives 8, SetPoints 4 and Info 9. A name
    // with no known part gives 0, the read of every group.
    EXPECT_EQ(groupOfButton("ButtonReadUART2"), 8);
    EXPECT_EQ(groupOfButton("ButtonWriteSetPoints1"), 4);
    EXPECT_EQ(groupOfButton("ButtonReadInfo1"), 9);
    EXPECT_EQ(groupOfButton("Button1"), 0);
}

} // namespace
} // namespace zw
