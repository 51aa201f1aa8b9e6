/*
 * Checks what FormShow and ReadSetupFile make of the setup file in the program folder. Without a
 * file the form keeps its defaults, and a path that is not a regular file is reported in a dialog.
 * A valid file sets port, rate, parity, address, version, menu level and language. Out-of-range
 * values fall back to defaults and are named in the status line, and the access level decides
 * which tabs show.
 */
#include "app/Startup.h"
#include "app/SetupFile.h"
#include "unit/ContextFixture.h"

#include <sys/stat.h>

namespace zw {
namespace {

struct Startup : test::ContextFixture {
    // Only the access level and the language vary. The port field 5 shows as item index 4, rate
    // 19200 as index 4 and address 7 as " 7".
    void setupFileWith(int level, int language = 1)
    {
        writeProgramFile(SetupFileName, formatSetupFile({5, 19200, 7, 0, level, 73, language, "", ""}));
    }
};

TEST_F(Startup, WithoutSetupFileTheDefaultsHold)
{
    FormShow(c);
    EXPECT_EQ(form.itemIndex("comport1"), 0);
    EXPECT_EQ(form.itemIndex("baudrate1"), 3);
    EXPECT_EQ(form.itemIndex("parity1"), 1);
    EXPECT_EQ(form.text("NADR"), "31");
    EXPECT_FALSE(form.tabVisible("kvrSheet"));
    EXPECT_FALSE(form.tabVisible("CommanderSheet"));
    EXPECT_EQ(form.cell("BusGrid1", 2, 5), "  ADR 21   ---");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(c.access.LanguageSetting, 1);
    EXPECT_TRUE(form.checked("English1"));
    EXPECT_FALSE(form.checked("German1"));
}

TEST_F(Startup, SetupFileThatIsNoFileIsReportedAndTheDefaultsHold)
{
    ::mkfifo((dir / SetupFileName).c_str(), 0600);
    FormShow(c);
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error opening File " + c.paths.ProgramDir +
                                                         SetupFileName + "\nnot a regular file"});
    EXPECT_EQ(form.text("NADR"), "31");
    EXPECT_TRUE(form.checked("English1"));
}

TEST_F(Startup, SetupFileSetsPortAddressAndLanguage)
{
    setupFileWith(2, 3);
    FormShow(c);
    EXPECT_EQ(form.itemIndex("comport1"), 4);
    EXPECT_EQ(form.itemIndex("baudrate1"), 4);
    EXPECT_EQ(form.itemIndex("parity1"), 0);
    EXPECT_EQ(c.portSettings.BaudSetting, 19200);
    EXPECT_EQ(c.link.DeviceAddress, 7);
    EXPECT_EQ(form.text("SaedADR1"), "已选 ZW : 7"); // in the file's language
    EXPECT_EQ(form.text("NADR"), " 7");
    EXPECT_EQ(c.idn.IdnVersion, 73);
    EXPECT_EQ(form.itemIndex("PMAL1"), 2);
    EXPECT_EQ(c.par.parMAL, 2);
    for (const char* item : {"English1", "German1", "Spanish1", "Italian1", "French1"})
        EXPECT_FALSE(form.checked(item));
    EXPECT_TRUE(form.checked("Chinese1"));
}

TEST_F(Startup, ValuesReplacedByDefaultsAreNamedInTheStatusLine)
{
    std::string text = formatSetupFile({5, 19200, 7, 0, 2, 73, 1, "", ""});
    // Each replacement includes the CR LF on both sides, so it hits only the whole rate or address
    // line. 14400 is not an offered rate and 90 is beyond the address range, so they fall back to
    // 9600 and 31.
    text.replace(text.find("\r\n19200\r\n"), 9, "\r\n14400\r\n");
    text.replace(text.find("\r\n7\r\n"), 5, "\r\n90\r\n");
    writeProgramFile(SetupFileName, text);
    FormShow(c);
    EXPECT_EQ(form.text("Status1"), " " + c.paths.ProgramDir + SetupFileName +
                                        ": bad values replaced by defaults: baud rate \"14400\" -> 9600, "
                                        "address \"90\" -> 31");
    EXPECT_EQ(c.portSettings.BaudSetting, 9600);
    EXPECT_EQ(c.link.DeviceAddress, 31);

    // A correct file afterwards puts the program's title back in the status line, so the earlier
    // message does not linger.
    setupFileWith(2);
    FormShow(c);
    EXPECT_EQ(form.text("Status1"), " ZW3185_Panel  V1.0.8");
}

TEST_F(Startup, AccessLevelShowsTabs)
{
    struct Case {
        int level;
        bool commander, alibi, service;
    };
    // Each level shows one more sheet: 5 adds the commander, 6 the alibi sheet with its Eurd
    // control, and ServiceCode the KVR sheet with its caption and enabled box.
    for (const Case& k : {Case{4, false, false, false}, Case{5, true, false, false},
                          Case{6, true, true, false}, Case{ServiceCode, true, true, true}}) {
        setupFileWith(k.level);
        // ReadSetupFile alone, without FormShow, sets the tabs.
        ReadSetupFile(c);
        EXPECT_EQ(form.tabVisible("CommanderSheet"), k.commander) << k.level;
        EXPECT_EQ(form.tabVisible("ReadAlibisheet"), k.alibi) << k.level;
        EXPECT_EQ(form.visible("Eurd"), k.alibi) << k.level;
        EXPECT_EQ(form.tabVisible("kvrSheet"), k.service) << k.level;
        EXPECT_EQ(form.text("kvrSheet"), k.service ? "KVR" : "") << k.level;
        EXPECT_EQ(form.enabled("KVRBox1"), k.service) << k.level;
    }
}

TEST_F(Startup, HighAccessLevelLeavesTheMenuLevelAlone)
{
    // At level 2 the menu level follows the file, as shown above; at level 4 the value set here
    // stays.
    form.setItemIndex("PMAL1", 1);
    c.par.parMAL = 1;
    setupFileWith(4);
    ReadSetupFile(c);
    EXPECT_EQ(form.itemIndex("PMAL1"), 1);
    EXPECT_EQ(c.par.parMAL, 1);
}

} // namespace
} // namespace zw
