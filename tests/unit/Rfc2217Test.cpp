#include "link/Rfc2217.h"

#include <gtest/gtest.h>

namespace zw::telnet {
namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(Rfc2217Test, DataFFIsDoubledOnTheWayOutAndSingleOnTheWayIn)
{
    EXPECT_EQ(escapeData(bytes({'1', 0xFF, 0xFF, '2'})), bytes({'1', 0xFF, 0xFF, 0xFF, 0xFF, '2'}));

    // A negative measured value in the binary format, cut between the two bytes of an escape.
    TelnetCodec codec(clientPolicy());
    EXPECT_EQ(codec.feed(bytes({0xFF, 0xFF, 0xFE, 0xFF})).data, bytes({0xFF, 0xFE}));
    const auto rest = codec.feed(bytes({0xFF, 0x12, '\r'}));
    EXPECT_EQ(rest.data, bytes({0xFF, 0x12, '\r'}));
    EXPECT_TRUE(rest.reply.empty());
}

TEST(Rfc2217Test, CommandsCarryTheirValuesEscaped)
{
    const struct {
        std::string built, expected;
    } cases[] = {
        {setBaudRate(9600), bytes({Iac, Sb, 44, 1, 0, 0, 0x25, 0x80, Iac, Se})},
        {setBaudRate(0xFF00), bytes({Iac, Sb, 44, 1, 0, 0, 0xFF, 0xFF, 0, Iac, Se})},
        {setParity(Parity::Even), bytes({Iac, Sb, 44, 3, 3, Iac, Se})},
        {setParity(Parity::None), bytes({Iac, Sb, 44, 3, 1, Iac, Se})},
        {setDataSize8(), bytes({Iac, Sb, 44, 2, 8, Iac, Se})},
        {setStopSize1(), bytes({Iac, Sb, 44, 4, 1, Iac, Se})},
        {setControl(DtrOff), bytes({Iac, Sb, 44, 5, 9, Iac, Se})},
        {setControl(RtsOff), bytes({Iac, Sb, 44, 5, 12, Iac, Se})},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(Rfc2217Test, NegotiationIsAnsweredOnceAndNeverLoops)
{
    TelnetCodec client(clientPolicy());
    EXPECT_EQ(client.openingRequests(),
              bytes({Iac, Will, 0, Iac, Will, 3, Iac, Will, 44, Iac, Do, 0, Iac, Do, 3}));
    EXPECT_EQ(client.openingRequests(), "") << "asked already";

    const struct {
        std::string in, reply;
    } steps[] = {
        {bytes({Iac, Do, 44}), ""},                     // agrees to our own request: no answer
        {bytes({Iac, Will, 0, Iac, Do, 0}), ""},        // the same
        {bytes({Iac, Do, 24}), bytes({Iac, Wont, 24})}, // terminal type: refused
        {bytes({Iac, Do, 24}), ""},                     // asked again: refused once only
        {bytes({Iac, Will, 1}), bytes({Iac, Dont, 1})}, // echo: refused
        {bytes({Iac, Do, 3}), ""},                      // agrees to our WILL SGA
        {bytes({Iac, Dont, 3}), bytes({Iac, Wont, 3})}, // switched off: agreed
        {bytes({Iac, Dont, 3}), ""},                    // already off
        {bytes({Iac, Do, 3}), bytes({Iac, Will, 3})},   // on again: agreed
        {bytes({Iac, Wont, 3}), ""},                    // our DO SGA was refused: nothing to say
    };
    for (const auto& s : steps) EXPECT_EQ(client.feed(s.in).reply, s.reply);
    EXPECT_TRUE(client.localOn(44));
    EXPECT_TRUE(client.remoteOn(0));
    EXPECT_FALSE(client.remoteOn(3));

    // The server side agrees to the client's com port option.
    TelnetCodec server(serverPolicy());
    EXPECT_EQ(server.feed(bytes({Iac, Will, 44, Iac, Do, 44})).reply, bytes({Iac, Do, 44, Iac, Wont, 44}));
    EXPECT_TRUE(server.remoteOn(44));
}

TEST(Rfc2217Test, SubnegotiationsAcrossChunksAmongData)
{
    TelnetCodec codec(clientPolicy());
    const std::string stream = bytes({'A', Iac, Sb, 44, 101, 0,    0,   0xFF, 0xFF, 0,   Iac, Se,
                                      'B', Iac, Sb, 44, 106, 0x10, Iac, Se,   Iac,  241, 'C'});
    TelnetCodec::Output all;
    for (char c : stream) { // one byte at a time: every state meets a chunk end
        auto out = codec.feed(std::string_view(&c, 1));
        all.data += out.data;
        all.reply += out.reply;
        for (auto& s : out.subnegotiations) all.subnegotiations.push_back(s);
    }
    EXPECT_EQ(all.data, "ABC");
    EXPECT_TRUE(all.reply.empty());
    ASSERT_EQ(all.subnegotiations.size(), 2u);
    EXPECT_EQ(all.subnegotiations[0].option, 44);
    EXPECT_EQ(all.subnegotiations[0].data, bytes({101, 0, 0, 0xFF, 0}));
    EXPECT_EQ(all.subnegotiations[1].data, bytes({106, 0x10}));
}

TEST(Rfc2217Test, LineStateBits)
{
    EXPECT_TRUE(lineStateOf(0x10).lineBreak);
    EXPECT_FALSE(lineStateOf(0x10).lineError);
    for (int bit : {0x08, 0x04, 0x02}) {
        EXPECT_TRUE(lineStateOf(static_cast<std::uint8_t>(bit)).lineError) << bit;
        EXPECT_FALSE(lineStateOf(static_cast<std::uint8_t>(bit)).lineBreak) << bit;
    }
    // Data ready, transmit register empty and the like are no error.
    EXPECT_FALSE(lineStateOf(0x61).lineError);
    EXPECT_FALSE(lineStateOf(0x61).lineBreak);
}

} // namespace
} // namespace zw::telnet
