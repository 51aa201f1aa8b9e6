/*
 * Checks the parameter read against a simulated device and a scripted port. It covers the order of
 * queries for each group, that a group changes only its own mirror fields, how answers fill the
 * mirror and the form, and what a lost, late or garbled answer does. In every case here,
 * ReadIdentificationAndParameters asks IDN first and the four bridge values last, with the group's
 * queries between them. ReadParameterGroup returns the query that went unanswered or could not be
 * used. After such a miss, the page write for that group is refused until a read of the group
 * succeeds.
 */
#include "params/ParamRead.h"
#include "app/Handlers.h"
#include "params/Catalogue.h"
#include "unit/ContextFixture.h"
#include "unit/SimContextFixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace zw {
namespace {

struct ParamRead : test::SimContextFixture {
    // Every test here starts connected, so each one takes a write count first to leave the connect
    // traffic out.
    ParamRead() { connect(); }

    // The queries the program sent since write number from, without their ";".
    std::vector<std::string> queriesSince(std::size_t from) const
    {
        std::vector<std::string> queries;
        for (const std::string& text : sentSince(from))
            if (text.ends_with("?;")) queries.push_back(text.substr(0, text.size() - 2));
        return queries;
    }
    std::vector<std::string> readGroup(int group)
    {
        const std::size_t from = port.writes().size();
        // ParamGroup chooses which group the read covers; 0 reads them all.
        c.par.ParamGroup = static_cast<std::uint8_t>(group);
        ReadIdentificationAndParameters(c);
        return queriesSince(from);
    }
};

using Queries = std::vector<std::string>;

TEST_F(ParamRead, EachGroupReadsItsQueriesBetweenIdentificationAndBridgeValues)
{
    const Queries bridge = {"SZA", "SFA", "AOZ", "AOF"};
    const std::map<int, Queries> groups = {
        {1, {"TME",  "TMM",  "TDT",  "ESC0", "ESC1", "ESC2", "ESC3", "ESC4", "ESC5", "ESC6",
             "ESC7", "ESC8", "ESC9", "PST0", "PST1", "PST2", "PID",  "PES",  "PLB",  "PLE"}},
        {2, {"FIN1", "TDL", "FIN2", "BFS1", "BFL1", "BFS2", "BFL2"}},
        {3, {"SFU", "MAL", "LFT"}},
        {4, {"LIV1", "LIV2", "LIV3", "LIV4", "MFT", "EPT", "RFT", "TAD"}},
        {5, {"ENU", "ZSE", "ZTR", "MDT", "RSN", "DPT", "NOV", "MRA", "MRB", "ACA", "ACU"}},
        {6, {"FMD", "ASF", "TAS", "TAV", "COF"}},
        {7, {"CWT", "LDW", "LWT", "LIN1", "LIM1", "LIN2", "LIM2"}},
        {8, {"FUB", "EDS", "EDP", "ED1", "ED2", "EDC"}},
    };
    for (const auto& [group, queries] : groups) {
        // A single-group read is IDN and PRT, then the group's queries, then the bridge values
        // SZA, SFA, AOZ and AOF.
        Queries expected = {"IDN", "PRT"};
        expected.insert(expected.end(), queries.begin(), queries.end());
        expected.insert(expected.end(), bridge.begin(), bridge.end());
        EXPECT_EQ(readGroup(group), expected) << "group " << group;
    }
    // Group 9 reads the info queries, TAV among them, before PRT.
    Queries info = {"IDN", "TCR", "SUM", "FRS", "ERR", "AOV", "SOV", "TAV", "PRT"};
    info.insert(info.end(), bridge.begin(), bridge.end());
    EXPECT_EQ(readGroup(9), info);

    Queries all = {"IDN", "TCR", "SUM", "FRS", "ERR", "AOV", "SOV", "TAV", "PRT"};
    // Group 0 reads the info block, then the groups in the order 4, 6, 8, 1, 2, 3, 5, 7, and the
    // bridge values only once at the end.
    for (int group : {4, 6, 8, 1, 2, 3, 5, 7})
        all.insert(all.end(), groups.at(group).begin(), groups.at(group).end());
    all.insert(all.end(), bridge.begin(), bridge.end());
    EXPECT_EQ(readGroup(0), all);
}

TEST_F(ParamRead, UartReadButtonReadsOnlyItsGroup)
{
    const std::size_t from = port.writes().size();
    c.par.ParamGroup = 5;
    // The button overrides the preset 5: the group comes from the name ButtonReadUART2, which
    // gives 8, and stays in ParamGroup. The read is preceded by S01;, the selection of address 1.
    dispatch(c, "All_Read_ZWParameter", "ButtonReadUART2");
    EXPECT_EQ(queriesSince(from),
              (Queries{"IDN", "PRT", "FUB", "EDS", "EDP", "ED1", "ED2", "EDC", "SZA", "SFA", "AOZ", "AOF"}));
    EXPECT_EQ(sentSince(from).front(), "S01;");
    EXPECT_EQ(c.par.ParamGroup, 8);
}

TEST_F(ParamRead, GroupReadTouchesOnlyItsOwnFields)
{
    for (int group = 1; group <= 9; ++group) {
        // Values the device does not hold (the clock mode keeps 0), so that a field the read touches changes.
        ParamMirror before;
        for (const ParamEntry& e : catalogue()) {
            if (isText(e)) {
                storeText(before, e, "untouched");
            } else {
                store(before, e, 7);
            }
        }
        c.par = before;
        c.par.ParamGroup = static_cast<std::uint8_t>(group);
        ReadParameterGroup(c);
        for (const ParamEntry& e : catalogue()) {
            // Entries of group 0 are read with every group, and TAV is also read with group 6. Any
            // other field must still hold its start value.
            const bool inGroup = e.group == group || e.group == 0 || (e.name == "TAV" && group == 6);
            const bool same =
                isText(e) ? textOf(c.par, e) == textOf(before, e) : valueOf(c.par, e) == valueOf(before, e);
            EXPECT_TRUE(inGroup || same) << e.name << " changed by group " << group;
        }
    }
}

TEST_F(ParamRead, FillsTheMirrorFromTheDevice)
{
    // Switch index 2 of the device gets input 1, output 1, on -500 and off 4800. The read must
    // place these values in the LIV3 fields.
    device().parameters().switches[2] = {1, 1, -500, 4800};
    // The blanks at both ends and inside the printer string must reach PST1 unchanged.
    device().parameters().printerStrings[1] = " two  blanks ";
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    EXPECT_EQ(c.par.parLIV3Input, 1);
    EXPECT_EQ(c.par.parLIV3Output, 1);
    EXPECT_EQ(c.par.parLIV3On, -500);
    EXPECT_EQ(c.par.parLIV3Off, 4800);
    EXPECT_EQ(c.par.parPST1, " two  blanks ");
    EXPECT_EQ(c.par.parLWT, 210000);
    EXPECT_EQ(c.par.parNOV, 3000);
    EXPECT_EQ(c.par.parTMEHour, 8);
    EXPECT_EQ(c.par.parTDTYear, 25);
    EXPECT_EQ(form.text("PNOV1"), "3000");
    EXPECT_EQ(form.text("LIV3ONLevel"), "-500");
    // A complete read leaves the status as a single blank and enables the page list again.
    EXPECT_EQ(form.text("Status1"), " ");
    EXPECT_TRUE(form.enabled("functionp"));
}

// A device busy for a moment answers ESC6? after the time-out. Taken as the answer to ESC7?, it
// would shift every later value by one query.
TEST_F(ParamRead, StalledAnswerLeavesEveryLaterValueInItsPlace)
{
    for (int k = 0; k < 10; ++k) device().parameters().set("ESC" + std::to_string(k), 10 + k);
    device().parameters().printerStrings[0] = "first";
    c.par.parESC6 = 99;
    // IDN, PRT, TME, TMM, TDT and ESC0 ... ESC5 are answered in time.
    device().faults().stall = sim::Stall{11, 2600};
    c.par.ParamGroup = 1;
    ReadIdentificationAndParameters(c);
    const std::vector<int> escapes = {c.par.parESC0, c.par.parESC1, c.par.parESC2, c.par.parESC3,
                                      c.par.parESC4, c.par.parESC5, c.par.parESC6, c.par.parESC7,
                                      c.par.parESC8, c.par.parESC9};
    EXPECT_EQ(escapes, (std::vector<int>{10, 11, 12, 13, 14, 15, 99, 17, 18, 19}));
    EXPECT_EQ(c.par.parPST0, "first");
    EXPECT_EQ(c.par.parPLE, device().parameters().get("PLE"));
    // A late answer does not drop the link, and the status names the missed query.
    EXPECT_TRUE(c.link.CommActive);
    EXPECT_EQ(form.text("Status1"), " read incomplete, no answer to ESC6?");
}

TEST_F(ParamRead, ButtonRestoresPollAndTimer)
{
    timer.start();
    c.meas.MeasPolling = true;
    // Button1 selects group 0. Afterwards the timer, polling, exchange flag and page control are
    // back as they were, and no busy dialog remains.
    dispatch(c, "All_Read_ZWParameter", "Button1");
    EXPECT_EQ(c.par.ParamGroup, 0);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(c.meas.MeasPolling);
    EXPECT_TRUE(c.meas.ParExchangeIdle);
    EXPECT_TRUE(form.enabled("PageControlParameters1"));
    EXPECT_FALSE(dialogs.busy);
}

TEST_F(ParamRead, WithoutLinkNothingIsRead)
{
    c.link.CommActive = false;
    const std::size_t from = port.writes().size();
    dispatch(c, "All_Read_ZWParameter", "ButtonReadSetAdjust");
    // Without a link the button sends nothing, and the IDN label keeps its empty caption.
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(form.text("LIDN0"), "IDN :");
}

// The Adjust page runs the device at the calibration place's acceleration and gives it its own
// back when left.
TEST_F(ParamRead, AdjustPageSwapsAcu)
{
    // ACU 98200 is read into the mirror first, so that leaving the adjust page has the device's
    // own value to give back.
    device().parameters().set("ACU", 98200);
    c.par.ParamGroup = 0;
    ReadIdentificationAndParameters(c);
    const std::size_t from = port.writes().size();
    form.setItemIndex("PageControlParameters1", 9);
    PageControlParameters1Change(c, "PageControlParameters1");
    // Entering the adjust sub-page sends only ACU98100, keeps that value in the mirror and starts
    // the timer for the internal value.
    EXPECT_EQ(sentSince(from), std::vector<std::string>{"ACU98100;"});
    EXPECT_EQ(c.par.parACU, 98100);
    EXPECT_TRUE(c.meas.AdjustViewActive);
    EXPECT_TRUE(timer.isActive());

    const std::size_t left = port.writes().size();
    form.setItemIndex("PageControlParameters1", 7);
    PageControlParameters1Change(c, "PageControlParameters1");
    // Leaving sends the device's own ACU back and then COF4. It also stops the timer, resets
    // ParamGroup to 0 and records 7 as the last sub-page.
    EXPECT_EQ(sentSince(left), (std::vector<std::string>{"ACU98200;", "COF4;"}));
    EXPECT_EQ(c.par.parACU, 98200);
    EXPECT_EQ(c.page.LastParamPage, 7);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(c.par.ParamGroup, 0);
}

TEST_F(ParamRead, AdjustPageWithoutLinkOnlyShowsTheForm)
{
    c.link.CommActive = false;
    const std::size_t from = port.writes().size();
    form.setItemIndex("PageControlParameters1", 9);
    PageControlParameters1Change(c, "PageControlParameters1");
    EXPECT_TRUE(sentSince(from).empty());
    // Without a link the sub-page change sends nothing and is not recorded as the last page.
    EXPECT_NE(c.page.LastParamPage, 9);
}

TEST_F(ParamRead, LockedPageGetsANote)
{
    // At level 0 with MAL 1 and LFT 1, pages 1 and 7 stay open with an empty status. Page 2 is
    // locked by the access level, and pages 8 and 9 by the access level or the legal-for-trade
    // mode.
    c.access.InternalLevel = 0;
    c.par.parMAL = 1;
    c.par.parLFT = 1;
    const std::pair<int, const char*> pages[] = {
        {1, ""},
        {2, " no access,  see Parameter / Scale / Access level"},
        {8, " no access,  Parameter / Scale / Access level or Legal for trade mode"},
        {9, " no access,  see Parameter / Scale / Access level or Legal for trade mode"},
        {7, ""},
    };
    for (auto [page, note] : pages) {
        form.setItemIndex("PageControlParameters1", page);
        PageControlParameters1Change(c, "PageControlParameters1");
        EXPECT_EQ(form.text("Status1"), note) << page;
        // LFT 1 keeps LDW1 disabled on every page.
        EXPECT_FALSE(form.enabled("LDW1"));
    }
}

// Text answers of the clock, the date and the switches from a scripted device.
struct TextAnswers : test::ContextFixture {
    // Whole answers of the queries with several fields; every other query is answered "0".
    static std::map<std::string, std::string> wholeAnswers()
    {
        return {{"TME", "14,05"}, {"TDT", "07,03,24"}, {"LIV1", "1,0,5000,4800"}, {"LIV2", " "}};
    }
    std::map<std::string, std::string> answers = wholeAnswers();
    std::set<std::string> silent; // queries the device does not answer
    TextAnswers()
    {
        port.Open({});
        c.link.CommActive = true;
        c.link.DeviceAddress = 1;
        c.link.SavedCOF = 4;
        port.setResponder([this](const std::string& w) -> std::pair<std::string, std::int64_t> {
            // Commands, and queries in the silent set, get an empty answer. Every other query gets
            // its scripted text, or "0", followed by CR LF.
            if (!w.ends_with("?;") || silent.contains(w.substr(0, w.size() - 2))) return {"", 0};
            const auto it = answers.find(w.substr(0, w.size() - 2));
            return {(it == answers.end() ? std::string("0") : it->second) + "\r\n", 2};
        });
    }
};

TEST_F(TextAnswers, BadPartsLeaveTheMirrorUnchanged)
{
    struct Case {
        const char* query;
        const char* answer;
        std::vector<int> fields; // expected after the read; the mirror starts at 9 each
        bool whole = false;      // the answer counts as one: a garbled part leaves an old value
    };
    const std::pair<const char*, std::vector<std::string>> commands[] = {
        {"TME", {"TMEHour", "TMEMinute"}},
        {"TDT", {"TDTDay", "TDTMonth", "TDTYear"}},
        {"LIV1", {"LIV1Input", "LIV1Output", "LIV1On", "LIV1Off"}},
    };
    const Case cases[] = {
        {"TME", "14,05", {14, 5}, true},
        {"TME", "25,61", {9, 9}},
        {"TME", "x,30", {9, 30}},
        {"TME", "1405", {9, 9}},
        {"TME", "  ", {9, 9}, true}, // empty: nothing to take, as for a switch the device lacks
        {"TME", "12, 7 ", {12, 7}, true},
        {"TDT", "07,03,24", {7, 3, 24}, true},
        {"TDT", "7,13,100", {7, 9, 9}},
        {"TDT", "7,3", {9, 9, 9}},
        {"LIV1", "1,0,5000,4800", {1, 0, 5000, 4800}, true},
        {"LIV1", "2,x,-5,4", {2, 9, -5, 4}},
        {"LIV1", "1,0,5000", {9, 9, 9, 9}},
    };
    for (const Case& k : cases) {
        answers = wholeAnswers();
        answers[k.query] = k.answer;
        std::vector<std::string> names;
        for (const auto& [command, fields] : commands)
            if (std::string_view(command) == k.query) names = fields;
        // Only the fields of the queried command are preset to 9, so any part the read rejects
        // shows up as a kept 9.
        for (const auto& name : names) store(c.par, entry(name), 9);
        // LIV1 belongs to group 4, while TME and TDT belong to group 1.
        c.par.ParamGroup = std::string_view(k.query) == "LIV1" ? 4 : 1;
        const std::string missed = ReadParameterGroup(c);
        // A usable answer returns an empty string, and any bad part returns the query. "x,30"
        // still takes the minute 30 but returns "TME?"; "1405" has no comma and takes nothing.
        EXPECT_EQ(missed, k.whole ? "" : std::string(k.query) + "?") << k.query << " \"" << k.answer << "\"";
        std::vector<int> got;
        for (const auto& name : names) got.push_back(static_cast<int>(valueOf(c.par, entry(name))));
        EXPECT_EQ(got, k.fields) << k.query << " \"" << k.answer << "\"";
    }
}

// A lost answer is no value: the field keeps what it held, and writing the page back would send
// that older value as a new setting.
TEST_F(TextAnswers, LostAnswerKeepsTheFieldAndHoldsBackThePageWrite)
{
    // NOV and ACA belong to the adjust page's group 5, and PST1 to group 1. All three keep their
    // old values when they go unanswered.
    silent = {"NOV", "ACA", "PST1"};
    c.par.parNOV = 3000;
    c.par.parACA = 98100;
    c.par.parPST1 = "kept";
    dispatch(c, "All_Read_ZWParameter", "ButtonReadSetAdjust");
    c.par.ParamGroup = 1;
    ReadIdentificationAndParameters(c);
    EXPECT_EQ(c.par.parNOV, 3000);
    EXPECT_EQ(c.par.parACA, 98100);
    EXPECT_EQ(c.par.parPST1, "kept");
    EXPECT_EQ(form.text("PNOV1"), "3000");
    // The status names the miss of the most recent read, the group 1 read, even though the group 5
    // read also missed.
    EXPECT_EQ(form.text("Status1"), " read incomplete, no answer to PST1?");

    silent.clear();
    ReadIdentificationAndParameters(c); // group 1 whole again; group 5 is not
    std::size_t sent = port.sent().size();
    // The adjust write is refused because the last group 5 read missed NOV, although group 1 has
    // since been read whole. Each group keeps its own record of misses.
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetAdjust");
    EXPECT_EQ(port.sent().size(), sent);
    EXPECT_EQ(form.text("Status1"), " not written: no answer to NOV? at the last read, read again");
    EXPECT_TRUE(form.enabled("functionp"));

    // A whole read of group 5 clears that record, the status returns to a blank, and the write
    // goes out.
    dispatch(c, "All_Read_ZWParameter", "ButtonReadSetAdjust");
    EXPECT_EQ(form.text("Status1"), " ");
    sent = port.sent().size();
    dispatch(c, "All_write_ZWParameter", "ButtonWriteSetAdjust");
    EXPECT_GT(port.sent().size(), sent);
}

// The Scale page's own Write sends SFU and MAL as the page shows them: after a read of its group that
// missed an answer it refuses as the other pages' Writes do.
TEST_F(TextAnswers, ScalePageWriteIsHeldBackAfterAnIncompleteRead)
{
    // An unanswered MAL holds back the Scale write just as a miss does for the other pages. After
    // a whole read, MAL0, built from the scripted answer 0, is sent.
    silent = {"MAL"};
    dispatch(c, "All_Read_ZWParameter", "ButtonReadSetScale");
    const std::size_t sent = port.sent().size();
    dispatch(c, "ButtonWriteSetScaleClick", "ButtonWriteSetScale");
    EXPECT_EQ(port.sent().size(), sent);
    EXPECT_EQ(form.text("Status1"), " not written: no answer to MAL? at the last read, read again");
    EXPECT_TRUE(form.enabled("functionp"));

    silent.clear();
    dispatch(c, "All_Read_ZWParameter", "ButtonReadSetScale");
    dispatch(c, "ButtonWriteSetScaleClick", "ButtonWriteSetScale");
    std::vector<std::string> written;
    for (std::size_t i = sent; i < port.sent().size(); ++i) written.push_back(port.sent()[i].text);
    EXPECT_NE(std::find(written.begin(), written.end(), "MAL0;"), written.end());
}

TEST_F(TextAnswers, SwitchWithoutAnswerEndsTheSwitches)
{
    // A blank LIV2 answer counts as a switch the device lacks. LIV3 and LIV4 are then never asked,
    // so LIV3Input keeps 9.
    answers = {{"LIV1", "1,0,5000,4800"}, {"LIV2", " "}, {"LIV3", "2,1,7,8"}};
    c.par.parLIV3Input = 9;
    c.par.ParamGroup = 4;
    ReadParameterGroup(c);
    std::vector<std::string> queries;
    for (const auto& s : port.sent()) queries.push_back(s.text);
    // Called directly, ReadParameterGroup sends no IDN query and starts at PRT.
    EXPECT_EQ(queries, (std::vector<std::string>{"PRT?;", "LIV1?;", "LIV2?;", "MFT?;", "EPT?;", "RFT?;",
                                                 "TAD?;", "SZA?;", "SFA?;", "AOZ?;", "AOF?;"}));
    EXPECT_EQ(c.par.parLIV1On, 5000);
    EXPECT_EQ(c.par.parLIV3Input, 9);
}

TEST_F(TextAnswers, IdentificationGivesVersionAndSerialNumber)
{
    // The version starts at 61, so the first case shows that P72 sets it and the third shows that
    // the 73 from the second case is kept.
    c.idn.IdnVersion = 61;
    const std::tuple<const char*, int, int> cases[] = {
        {"ZW3185,0000000,P72", 72, 0},
        {"ZW3185,0012345,P73", 73, 12345},
        {"ZW3185,0012345,X9", 73, 12345}, // no "P": the version stays
    };
    for (auto [idn, version, serial] : cases) {
        answers = {{"IDN", idn}};
        ReadIdentificationAndParameters(c);
        EXPECT_EQ(c.idn.IdnVersion, version) << idn;
        EXPECT_EQ(c.idn.SerialNumber, serial) << idn;
        EXPECT_EQ(form.text("LIDN0"), idn);
    }
    // A "?" answer replaces the identification with a dashed text and sets the version to 0.
    answers = {{"IDN", "?"}};
    ReadIdentificationAndParameters(c);
    EXPECT_EQ(c.idn.IdnText, "ZW3185,------,P00");
    EXPECT_EQ(c.idn.IdnVersion, 0);
}

} // namespace
} // namespace zw
