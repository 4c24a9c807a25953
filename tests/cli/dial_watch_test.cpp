// The dial watch of `btx connect` on a clock of its own, and the pace of printed screens.

#include <gtest/gtest.h>

#include <string_view>

#include "zentel/dial_watch.h"
#include "cli/dial_watch.h"

namespace domora::cli {
namespace {

std::span<const std::uint8_t> bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const ConnectLimits kLimits{10000, 60000, 30000};

TEST(DialWatch, EachStepHasItsOwnTimeOut) {
    DialWatch w(kLimits, true, 0);
    EXPECT_EQ(w.failure(9999), "");
    EXPECT_EQ(w.failure(10000), "the modem did not answer within 10 s");

    DialWatch answered(kLimits, true, 0);
    answered.received(bytes("at z\r\r\nOK\r\n"), 5000);
    EXPECT_TRUE(answered.modemAnswered());
    EXPECT_EQ(answered.failure(64999), "");
    EXPECT_EQ(answered.failure(65000), "no CONNECT from the modem within 60 s");

    // CONNECT split across two reads still counts; then the first page is awaited.
    answered.received(bytes("\r\nCONN"), 6000);
    answered.received(bytes("ECT 2400\r\n"), 7000);
    EXPECT_EQ(answered.failure(36999), "");
    EXPECT_EQ(answered.failure(37000), "no page from the centre within 30 s");
    answered.promptReached(36000);
    EXPECT_EQ(answered.failure(1000000), "");
}

TEST(DialWatch, AFailedDialEndsAtOnceAndALostCarrierLater) {
    DialWatch busy(kLimits, true, 0);
    busy.received(bytes("OK\r\n"), 10);
    busy.received(bytes("\r\nBUSY\r\n"), 2000);
    EXPECT_EQ(busy.failure(2000), "the modem answered BUSY");

    DialWatch online(kLimits, true, 0);
    online.received(bytes("OK\r\nCONNECT 2400\r\n"), 10);
    online.promptReached(500);
    online.received(bytes("\x02page\x17.."), 600);
    EXPECT_EQ(online.failure(700), "");
    online.received(bytes("\r\nNO CARRIER\r\n"), 800);
    EXPECT_EQ(online.failure(800), "the connection has gone (NO CARRIER)");
}

// Without automatic dialling only the modem's answer is awaited; a CONNECT that still comes
// (the user dialled by hand) starts the wait for the first page.
TEST(DialWatch, WithoutDiallingOnlyTheAnswerIsAwaited) {
    DialWatch w(kLimits, false, 0);
    EXPECT_EQ(w.failure(10000), "the modem did not answer within 10 s");
    DialWatch answered(kLimits, false, 0);
    answered.received(bytes("OK\r\n"), 100);
    EXPECT_EQ(answered.failure(1000000), "");
    answered.received(bytes("CONNECT\r\n"), 1000000);
    EXPECT_EQ(answered.failure(1030000), "no page from the centre within 30 s");
}

// A stream of prompts prints at most one screen per interval; the last one asked for is not
// lost, and a screen before reading a request is printed at once.
TEST(ScreenPacer, AtMostOneScreenPerInterval) {
    ScreenPacer p;
    EXPECT_FALSE(p.due(0));
    int printed = 0;
    for (std::int64_t now = 0; now < 1000; now += 5) {
        p.wanted();
        printed += p.due(now);
    }
    EXPECT_EQ(printed, 4);
    EXPECT_TRUE(p.due(1000)); // the last prompt's screen
    EXPECT_FALSE(p.due(2000));
    p.wanted();
    EXPECT_TRUE(p.due(2001, true)) << "forced: a request is read next";
    p.wanted();
    EXPECT_FALSE(p.due(2002));
    EXPECT_TRUE(p.due(2002, true));
}

} // namespace
} // namespace domora::cli
