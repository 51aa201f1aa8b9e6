#include "service/ServiceFunctions.h"
#include "params/ParamRead.h"
#include "service/MemoryClear.h"
#include "ui/PageNavigation.h"
#include "unit/SentOrder.h"
#include "unit/SimContextFixture.h"

#include <algorithm>
#include <functional>

namespace zw {
namespace {

// The service page on a connected simulated device whose parameters the program has read, with the
// live internal value running.
struct ServicePage : test::SimContextFixture {
    void SetUp() override
    {
        connect();
        ReadAllParameters(c);
        c.meas.MeasPolling = true;
        c.Timer1.start();
        from = port.writes().size();
    }
    std::vector<std::string> sent() const { return sentSince(from); }
    // Position of text among the writes since the press; the end when it was not sent.
    std::ptrdiff_t position(const std::string& text) const
    {
        const auto texts = sent();
        return std::find(texts.begin(), texts.end(), text) - texts.begin();
    }
    std::string missingFromOrder(std::initializer_list<std::string> order) const
    {
        return test::missingFromOrder(sent(), order);
    }
    void expectFrameEnded()
    {
        EXPECT_TRUE(form.enabled("functionp"));
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(c.meas.MeasPolling);
        EXPECT_FALSE(dialogs.busy);
    }
    std::size_t from = 0;
};

TEST_F(ServicePage, DefaultCharacteristicThenItsWriteGivesNovBackAndStoresAsFactorySet)
{
    const int nov = device().parameters().get("NOV");
    ASSERT_EQ(c.par.parNOV, nov);

    SZA1Click(c, "SZA1");
    EXPECT_EQ(sent(),
              (std::vector<std::string>{"ACU69735;", "SZA0;SFA200000;", "CWT100000;", "LDW0;LWT200000;",
                                        "NOV0;RSN1;", "LIN1,0;LIN2,0;", "LIM1,0;LIM2,0;"}));
    EXPECT_EQ(device().parameters().get("NOV"), 0);
    EXPECT_EQ(device().storedParameters().get("NOV"), nov); // nothing stored yet
    EXPECT_FALSE(form.enabled("SZA1"));
    EXPECT_TRUE(form.enabled("SFA1"));
    expectFrameEnded();

    form.setText("ESZA1", " 12 ");
    form.setText("Esfa1", "190000");
    from = port.writes().size();
    SFA1Click(c, "SFA1");
    const auto factoryStore = position("SQZ4,864;");
    EXPECT_EQ(missingFromOrder({"SZA12;", "SFA190000;", "NOV" + std::to_string(nov) + ";"}), "");
    EXPECT_EQ(missingFromOrder({"CWT100000;", "SQZ4,864;"}), "");
    EXPECT_EQ(sent().at(factoryStore + 1), "COF2;");
    EXPECT_EQ(position("TDD1;"), std::ssize(sent())); // the factory store only
    EXPECT_EQ(device().storedParameters().get("NOV"), nov);
    EXPECT_EQ(device().storedParameters().get("SFA"), 190000);
    EXPECT_EQ(c.par.parSZA, 12); // read back
    EXPECT_TRUE(form.enabled("SZA1"));
    EXPECT_FALSE(form.enabled("SFA1"));
    expectFrameEnded();
}

TEST_F(ServicePage, DefaultSetIsStoredAsFactorySetThenAsWorkingSetAndOffersTheCharacteristicWrite)
{
    device().parameters().set("NOV", 5000);
    WriteDefaultClick(c, "WriteDefault");
    EXPECT_EQ(missingFromOrder({"SQZ4,864;", "TDD1;", "IDN?;"}), "");
    EXPECT_EQ(device().storedParameters().get("NOV"), c.par.parNOV);
    EXPECT_NE(c.par.parNOV, 5000);
    EXPECT_FALSE(form.enabled("SZA1"));
    EXPECT_TRUE(form.enabled("SFA1"));
    expectFrameEnded();
}

// The NOV written back with the factory characteristic is the one this device had before "Default"
// in this connection. After the default set or a memory clear the device holds its own NOV; after
// another connect the saved one may be another device's.
TEST_F(ServicePage, CharacteristicWriteGivesBackOnlyTheNovSavedOnThisDeviceInThisConnection)
{
    const std::pair<const char*, std::function<void()>> before[] = {
        {"default set", [&] { WriteDefaultClick(c, "WriteDefault"); }},
        {"default characteristic, then the default set",
         [&] {
             SZA1Click(c, "SZA1");
             WriteDefaultClick(c, "WriteDefault");
         }},
        {"default characteristic, then the memory clear",
         [&] {
             SZA1Click(c, "SZA1");
             dialogs.answers.push_back(true); // the operator confirms the clear, if asked
             CleraEEPROMClick(c, "CleraEEPROM");
         }},
        {"default characteristic, then another connect",
         [&] {
             SZA1Click(c, "SZA1");
             connect();
             offerCharacteristicWrite(form, true);
         }},
    };
    for (const auto& [name, prepare] : before) {
        prepare();
        const int nov = device().parameters().get("NOV");
        from = port.writes().size();
        SFA1Click(c, "SFA1");
        EXPECT_LT(position("SFA200000;"), position("SQZ4,864;")) << name;
        const auto texts = sent();
        EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("NOV") && t != "NOV?;";
        })) << name;
        EXPECT_EQ(device().storedParameters().get("NOV"), nov) << name;
    }
}

// The Adjust sub-page runs the device at ACA in its ACU's place. A default set or factory
// characteristic written from the service page must end that first: the working set the store
// keeps carries the factory acceleration, never the swap's ACA, and no later page change brings
// the swap's values back.
TEST_F(ServicePage, FactoryWritesEndTheAdjustSubPagesAccelerationSwapFirst)
{
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"default set", [&] { WriteDefaultClick(c, "WriteDefault"); }},
        {"factory characteristic",
         [&] {
             SZA1Click(c, "SZA1");
             SFA1Click(c, "SFA1");
         }},
    };
    for (const auto& [name, write] : writes) {
        device().parameters().set("ACA", 98123);
        device().parameters().set("ACU", 98200);
        ReadAllParameters(c);
        form.setItemIndex("PageControlParameters1", AdjustSubPage);
        PageControlParameters1Change(c, "PageControlParameters1");
        ASSERT_EQ(device().parameters().get("ACU"), 98123) << name;
        form.setItemIndex("functionp", MainPage::ServicePage);
        functionpChange(c, "functionp");

        from = port.writes().size();
        write();
        EXPECT_EQ(sent().at(0), "ACU98200;") << name;
        EXPECT_EQ(position("ACU98123;"), std::ssize(sent())) << name;
        EXPECT_EQ(device().storedParameters().get("ACU"), 69735) << name;
        EXPECT_EQ(device().parameters().get("ACU"), 69735) << name;

        from = port.writes().size();
        form.setItemIndex("functionp", ParameterPage);
        functionpChange(c, "functionp");
        form.setItemIndex("PageControlParameters1", 7);
        PageControlParameters1Change(c, "PageControlParameters1");
        EXPECT_EQ(position("ACU98200;"), std::ssize(sent())) << name;
        EXPECT_EQ(device().parameters().get("ACU"), 69735) << name;
    }
}

// ESZA1 and Esfa1 go onto the wire as typed, the factory number inside quotes: nothing typed may
// end the command and start another ("LFT1" would make the scale legal for trade, and the factory
// store keep it so).
TEST_F(ServicePage, TypedEntriesThatCouldCarryACommandAreRefused)
{
    const std::pair<const char*, const char*> characteristics[] = {
        {"0;LFT1", "200000"}, {"0", "200000;LFT1"}, {"12a", "200000"}, {"", "200000"}, {"1 2", "200000"}};
    for (const auto& [zeroPoint, nominalValue] : characteristics) {
        form.setText("ESZA1", zeroPoint);
        form.setText("Esfa1", nominalValue);
        offerCharacteristicWrite(form, true);
        dialogs.messages.clear();
        SFA1Click(c, "SFA1");
        EXPECT_TRUE(sent().empty()) << zeroPoint << " " << nominalValue;
        EXPECT_EQ(dialogs.messages,
                  std::vector<std::string>{"Your input is wrong! (SZA, SFA: digits with an optional sign)"});
        EXPECT_TRUE(form.enabled("SFA1")); // still offered, for the correction
    }
    form.setText("ESZA1", "-12");
    form.setText("Esfa1", "+190000");
    SFA1Click(c, "SFA1");
    EXPECT_EQ(sent().at(0), "SZA-12;");
    EXPECT_EQ(sent().at(1), "SFA+190000;");

    from = port.writes().size();
    dialogs.messages.clear();
    form.setText("Eidn", "ZW3185,0;LFT1,P72");
    ButtonIDNClick(c, "ButtonIDN");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{"Your input is wrong! (the factory number takes no ; and no \")"});
    EXPECT_TRUE(form.enabled("ButtonIDN"));
    EXPECT_EQ(device().parameters().get("LFT"), 0);
    EXPECT_EQ(device().storedParameters().get("LFT"), 0);
}

TEST_F(ServicePage, IdentificationWritesTheQuotedFactoryNumberAndStoresIt)
{
    form.setText("Eidn", "ZW3185,1234567,P72");
    ButtonIDNClick(c, "ButtonIDN");
    EXPECT_EQ(sent().at(0), "ESN\"1234567\";");
    EXPECT_EQ(device().config().idn, "ZW3185,1234567,P73");
    EXPECT_EQ(form.text("Eidn"), "ZW3185,1234567,P73");
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel            Selected:   ADR:  1         ZW3185,1234567,P73");
    EXPECT_EQ(missingFromOrder({"IDN?;", "TDD1;"}), "");
    EXPECT_TRUE(form.enabled("ButtonIDN"));
    EXPECT_TRUE(dialogs.messages.empty());
    expectFrameEnded();
}

TEST_F(ServicePage, IdentificationNotReadBackResetsTheCaptionWithoutStore)
{
    form.setText("Eidn", "1234567");
    device().faults().answer = sim::AnswerFault::Silence;
    ButtonIDNClick(c, "ButtonIDN");
    EXPECT_EQ(sent().at(0), "ESN\"1234567\";");
    EXPECT_EQ(form.text("Form1"), "ZW3185_Panel");
    ASSERT_FALSE(dialogs.messages.empty()); // after the transport's time-out note
    EXPECT_EQ(dialogs.messages.back(), "ZW3185 had not read IDN!!");
    EXPECT_EQ(position("TDD1;"), std::ssize(sent()));
    EXPECT_TRUE(form.enabled("ButtonIDN"));
}

TEST_F(ServicePage, EmptyIdentificationIsNotSent)
{
    form.setText("Eidn", "");
    ButtonIDNClick(c, "ButtonIDN");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"You should enter identifiction!"});
    EXPECT_TRUE(sent().empty());
}

TEST_F(ServicePage, AnalogOutputIsScaledFromTheMeasuredCurrentsAndStored)
{
    c.par.parAOZ = 160;
    c.par.parAOF = 840;
    form.setText("imin", "3.20");
    form.setText("imax", "21.00");
    AOF1Click(c, "AOF1");
    EXPECT_EQ(sent().at(0), "AOZ200;");
    EXPECT_EQ(sent().at(1), "AOF800;");
    EXPECT_EQ(device().storedParameters().get("AOZ"), 200);
    EXPECT_EQ(device().storedParameters().get("AOF"), 800);
    EXPECT_EQ(c.par.parAOF, 800);
    EXPECT_EQ(form.text("imin"), "04.00");
    EXPECT_EQ(form.text("imax"), "20.00");
    expectFrameEnded();
}

TEST_F(ServicePage, WrongMeasuredCurrentStopsWithItsRange)
{
    struct Case {
        const char* imin;
        const char* imax;
        std::vector<std::string> sent;
        const char* message;
    };
    const Case cases[] = {
        {"7", "20.00", {}, "Your input is wrong! (0.00...6.99 mA)"},
        {"04.00", "15.99", {"AOZ178;"}, "Your input is wrong! (16,00...24,99 mA)"},
    };
    for (const auto& [imin, imax, expected, message] : cases) {
        from = port.writes().size();
        dialogs.messages.clear();
        form.setText("imin", imin);
        form.setText("imax", imax);
        const auto start = clock.nowMs();
        AOF1Click(c, "AOF1");
        EXPECT_EQ(sent(), expected) << imin;
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{message});
        EXPECT_GE(clock.nowMs() - start, 2700); // the message stays a moment before the page comes back
        EXPECT_EQ(form.text("imax"), imax);     // the entry stays for its correction
        expectFrameEnded();
    }
}

TEST_F(ServicePage, NothingHappensWithoutLink)
{
    c.link.CommActive = false;
    for (auto handler : {WriteDefaultClick, SZA1Click, SFA1Click, ButtonIDNClick, AOF1Click}) handler(c, "");
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(form.enabled("SZA1"));
}

} // namespace
} // namespace zw
