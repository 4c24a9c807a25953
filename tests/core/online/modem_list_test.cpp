#include "core/online/modem_list.h"

#include <gtest/gtest.h>

#include "core/temp_dir.h"

namespace domora {
namespace {

std::string text(std::string_view t) {
    return std::string(1, static_cast<char>(t.size() + 1)) +
           std::string(1, static_cast<char>(t.size())) + std::string(t);
}

std::string le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

const ModemEntry kHayes{"Hayes 2400", "2400", "atdp", "atz", "at x3", "~~~+++~~~ath0"};

// One list of one entry, as the file holds it.
std::string hayesFile() {
    return le16(50) + le16(1) + le16(5) + le16(5) + le16(7056) + text("Hayes 2400") + text("2400") +
           text("atdp") + text("atz") + text("at x3") + text("~~~+++~~~ath0") + text("");
}

TEST(ModemList, ReadsAndWritesTheStreamByteForByte) {
    const auto list = decodeModemList(hayesFile());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 1u);
    EXPECT_EQ(list->items[0], kHayes);
    EXPECT_EQ(encodeModemList(*list), hayesFile());
}

TEST(ModemList, TextsAreWindows1252AndCutTo254Characters) {
    ModemList list;
    list.add({"Modem für Übersee", std::string(300, 'x'), "", "", "", ""});
    const std::string bytes = encodeModemList(list);
    EXPECT_NE(bytes.find(text("Modem f\xfcr \xdc"
                              "bersee")),
              std::string::npos);
    const auto back = decodeModemList(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->items[0].name, "Modem für Übersee");
    EXPECT_EQ(back->items[0].baudRate, std::string(254, 'x'));
}

TEST(ModemList, TheSeventhTextIsReadAndIgnored) {
    std::string bytes = hayesFile();
    bytes.replace(bytes.size() - 2, 2, text("extra"));
    const auto list = decodeModemList(bytes);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items[0], kHayes);
}

TEST(ModemList, BadStreamsAreNoList) {
    const std::string good = hayesFile();
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in an entry", good.substr(0, good.size() - 5)},
        {"other entry type", le16(50) + le16(1) + le16(5) + le16(5) + le16(1610) + good.substr(10)},
        {"not a list", le16(7056) + good.substr(10)},
        {"count beyond the bytes", le16(50) + le16(9000) + good.substr(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeModemList(c.bytes));
    }
}

TEST(ModemList, LoadFallsBackToTheCopyAndSaveWritesBoth) {
    testing::TempDir dir;
    EXPECT_TRUE(loadModemList(dir.path()).items.empty());
    testing::writeTestFile(dir / "btx_konf.DAT", hayesFile());
    EXPECT_EQ(loadModemList(dir.path()).items.at(0), kHayes);
    testing::writeTestFile(dir / "modem.lst", "not a list");
    EXPECT_EQ(loadModemList(dir.path()).items.at(0), kHayes);

    ModemList list = loadModemList(dir.path());
    list.add({"Zweites", "1200 / 75", "atd", "atz", "", "ath"});
    ASSERT_TRUE(saveModemList(dir.path(), list));
    EXPECT_EQ(testing::readTestFile(dir / "modem.lst"), encodeModemList(list));
    EXPECT_EQ(testing::readTestFile(dir / "btx_konf.DAT"), encodeModemList(list));
    EXPECT_EQ(loadModemList(dir.path()).items.size(), 2u);
}

TEST(ModemList, ChoosingAnEntrySetsTheAccessRecord) {
    const struct {
        const char* baud;
        int baudRate;
        bool echoWait;
    } cases[] = {{"2400", 2400, true},
                 {"1200", 1200, true},
                 {"1200 / 75", 1200, false},
                 {"1200/75", 1200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baud);
        zentel::AccessConfig r;
        r.switches = 0x0003;
        r.startPage.setBytes("*0#");
        r.dialSuffix.setBytes("w");
        r.terminator.setBytes("\r\n");
        ModemEntry e = kHayes;
        e.baudRate = c.baud;
        e.initCommand = std::string(40, 'i');
        applyModemEntry(e, r);
        EXPECT_EQ(r.baudRate, c.baudRate);
        EXPECT_EQ((r.switches & zentel::kWaitForEcho) != 0, c.echoWait);
        EXPECT_EQ(r.switches & 0x0003, 0x0003);
        EXPECT_EQ(r.initCommand.bytes(), "atz|~~" + std::string(34, 'i'));
        EXPECT_EQ(r.terminator.bytes(), "\r");
        EXPECT_EQ(r.dialCommand.bytes(), "atdp");
        EXPECT_EQ(r.hangupCommand.bytes(), "~~~+++~~~ath0");
        EXPECT_TRUE(r.startPage.empty());
        EXPECT_TRUE(r.dialSuffix.empty());
    }
}

} // namespace
} // namespace domora
