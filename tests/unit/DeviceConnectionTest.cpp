#include "link/DeviceConnection.h"
#include "link/Identification.h"
#include "unit/LinkFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zw {
namespace {

struct ConnectionFixture : test::LinkFixture {
    // A device that answers the listed queries (without ";") after 3 ms.
    void device(std::map<std::string, std::string> answers)
    {
        port.setResponder([answers](const std::string& w) -> std::pair<std::string, std::int64_t> {
            auto it = answers.find(w.substr(0, w.size() - 1));
            if (it == answers.end()) return {"", 0};
            return {it->second, 3};
        });
    }
};

TEST_F(ConnectionFixture, ProbeResults)
{
    struct Case {
        int adr;
        const char* answer;
        ProbeResult result;
    };
    for (const Case& c : {Case{5, "05\r\n", ProbeResult::Found}, Case{6, "05\r\n", ProbeResult::Other},
                          Case{17, "xx17xx\r\n", ProbeResult::Found},
                          Case{17, "xx16xx\r\n", ProbeResult::Other}, Case{5, "", ProbeResult::Nothing}}) {
        device({{"ADR?", c.answer}});
        EXPECT_EQ(FindDevice(com, c.adr), c.result) << c.adr << " " << c.answer;
    }
}

TEST_F(ConnectionFixture, ProbeFramingAndSilenceWindow)
{
    link.BaudRate = 9600;
    const auto start = clock.nowMs();
    EXPECT_EQ(FindDevice(com, 5), ProbeResult::Nothing);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{";S05;", "ADR?;"}));
    // 1 ms, the 20 ms selection wait, then silence for more than 150 ms.
    EXPECT_EQ(clock.nowMs() - start, 1 + 20 + 151);

    link.BaudRate = 1200;
    const auto slow = clock.nowMs();
    FindDevice(com, 12);
    EXPECT_EQ(clock.nowMs() - slow, 1 + 60 + 251);
}

TEST_F(ConnectionFixture, ConnectReadsIdentificationAndSwitchesFormat)
{
    device({{"ADR?", "05\r\n"}, {"IDN?", "ZW3185,012345,P07\r\n"}, {"COF?", "4\r\n"}});
    EXPECT_EQ(ConnectDevice(com, 5), ConnectResult::Connected);
    EXPECT_TRUE(link.CommActive);
    EXPECT_EQ(link.DeviceAddress, 5);
    EXPECT_EQ(idn.SerialNumber, 12345);
    EXPECT_EQ(idn.FirmwareVersion, 7);
    EXPECT_EQ(idn.IdnVersion, 7);
    EXPECT_EQ(link.SavedCOF, 4);
    EXPECT_EQ(link.ReadTimeout, 2400);
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"S05;", "ADR?;", "IDN?;", "COF?;", "COF2;", "DPW47193;",
                                                     "SPW47193;"}));
}

// The device's own output format is what it answers to "COF?", unless that is the program's own
// format 2 and another is remembered for it. Without a usable answer (silence, a number no device
// has) and nothing remembered it is unknown: nothing is remembered, nothing given back, and the
// operator is told.
TEST_F(ConnectionFixture, OwnOutputFormatFromTheAnswerOrTheMemoryNeverInvented)
{
    struct Memory : OwnFormatMemory {
        std::map<int, int> formats;
        std::optional<int> recall(int serial) const override
        {
            const auto it = formats.find(serial);
            return it == formats.end() ? std::nullopt : std::optional<int>(it->second);
        }
        void remember(int serial, int format) override { formats[serial] = format; }
    };
    struct Case {
        const char* answer; // to "COF?", "" for silence
        std::optional<int> remembered;
        std::optional<int> own;
    };
    const Case cases[] = {
        {"4\r\n", std::nullopt, 4},
        {"4\r\n", 3, 4},
        {"2\r\n", 3, 3},
        {"2\r\n", std::nullopt, 2},
        {"", 3, 3},
        {"", std::nullopt, std::nullopt},
        {"5\r\n", std::nullopt, std::nullopt},
        {"-1\r\n", 1, 1},
    };
    for (const Case& k : cases) {
        const std::string name = std::string("answer \"") + k.answer + "\", remembered " +
                                 (k.remembered ? std::to_string(*k.remembered) : "none");
        Memory memory;
        if (k.remembered) memory.formats[12345] = *k.remembered;
        com.setOwnFormatMemory(&memory);
        device({{"ADR?", "05\r\n"}, {"IDN?", "ZW3185,012345,P07\r\n"}, {"COF?", k.answer}});
        status.texts.clear();

        ASSERT_EQ(ConnectDevice(com, 5), ConnectResult::Connected) << name;
        EXPECT_EQ(link.SavedCOF, k.own) << name;
        // The memory holds what was learnt; an unknown format leaves it as it was.
        EXPECT_EQ(memory.recall(12345), k.own ? k.own : k.remembered) << name;
        EXPECT_EQ(status.showed(UnknownFormatNote), !k.own) << name;

        // The store gives the own format back first; with none known it stores nothing at all, as
        // the device would keep the program's format 2 as its own, and says so.
        const std::size_t from = port.sent().size();
        EXPECT_EQ(com.StoreToDevice(5), k.own.has_value()) << name;
        std::vector<std::string> store;
        for (std::size_t i = from; i < port.sent().size(); ++i) store.push_back(port.sent()[i].text);
        if (k.own)
            EXPECT_EQ(store,
                      (std::vector<std::string>{"COF" + std::to_string(*k.own) + ";", "TDD1;", "COF2;"}))
                << name;
        else
            EXPECT_TRUE(store.empty()) << name;
        EXPECT_EQ(status.showed(UnknownFormatStoreNote), !k.own) << name;
        com.setOwnFormatMemory(nullptr);
    }
}

TEST_F(ConnectionFixture, ConnectWithoutDeviceTellsTheOperator)
{
    idn.FirmwareVersion = 73;
    const auto start = clock.nowMs();
    EXPECT_EQ(ConnectDevice(com, 5), ConnectResult::NoDevice);
    EXPECT_FALSE(link.CommActive);
    EXPECT_EQ(dialogs.messages.back(), " Sorry, no ZW found, try it again ");
    EXPECT_EQ(idn.FirmwareVersion, 73);
    EXPECT_EQ(link.ReadTimeout, 2400);
    // While connecting an absent device costs half a second, and as long again for an answer that
    // might come late; not 2.4 s.
    EXPECT_LT(clock.nowMs() - start, 1200);
}

TEST_F(ConnectionFixture, ConnectWithUnreadableIdentification)
{
    device({{"ADR?", "05\r\n"}, {"IDN?", "?\r\n"}});
    idn.IdnVersion = 73;
    EXPECT_EQ(ConnectDevice(com, 5), ConnectResult::NoIdentification);
    EXPECT_FALSE(link.CommActive);
    EXPECT_EQ(idn.IdnText, "ZW3185,------,P00");
    EXPECT_EQ(idn.IdnVersion, 0);
    EXPECT_EQ(idn.FirmwareVersion, -1);
    EXPECT_EQ(link.SavedCOF, std::nullopt);
    EXPECT_EQ(sentTexts().back(), "IDN?;");
}

TEST(Identification, VersionAndSerialNumber)
{
    struct Case {
        const char* idn;
        std::optional<int> version;
        int serial;
    };
    for (const Case& c : {Case{"ZW3185,0012345,P72", 72, 12345}, Case{"ZW3185,0000000,P72", 72, 0},
                          Case{"ZW3185,------,P00", 0, 0}, Case{"ZW3185,012345,P7x", std::nullopt, 12345},
                          Case{"ZW3185,1234567", std::nullopt, 0}, Case{"ZW", std::nullopt, 0}}) {
        EXPECT_EQ(idnVersionOf(c.idn), c.version) << c.idn;
        EXPECT_EQ(serialNumberOf(c.idn), c.serial) << c.idn;
    }
    EXPECT_EQ(idnVersionDigitsOf("ZW3185,1,P07x"), 7);
}

} // namespace
} // namespace zw
