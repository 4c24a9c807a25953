// The modem list the program ships (data/modem.lst and its copy data/btx_konf.DAT): our own
// list of typical Hayes-compatible modems of the time, not a maker's table. This table is its
// readable source; the files must hold exactly it.

#include <gtest/gtest.h>

#include "core/base/file_io.h"
#include "core/online/access_dialogs.h"
#include "core/online/modem_list.h"

namespace domora {
namespace {

ModemList shippedModems() {
    ModemList list;
    const ModemEntry entries[] = {
        {"Hayes-kompatibel 2400, Impulswahl", "2400", "at dp", "at z", "at e0 v1 x3 &c1 &d2",
         "~~~+++~~~at h0"},
        {"Hayes-kompatibel 2400, Tonwahl", "2400", "at dt", "at z", "at e0 v1 x3 &c1 &d2",
         "~~~+++~~~at h0"},
        {"Hayes-kompatibel 1200, Impulswahl", "1200", "at dp", "at z", "at e0 v1 x3",
         "~~~+++~~~at h0"},
        {"Btx-Modem V.23 (1200 / 75)", "1200 / 75", "at dp", "at z", "at e0 v1 b2 x3",
         "~~~+++~~~at h0"},
        {"2400 mit MNP 5 (Fehlerkorrektur aus)", "2400", "at dp", "at z", "at e0 v1 \\n0 %c0 &c1",
         "~~~+++~~~at h0"},
        {"2400 mit V.42bis (Fehlerkorrektur aus)", "2400", "at dp", "at &f", "at e0 v1 &q0 &c1 &d2",
         "~~~+++~~~at h0"},
        {"Nebenstelle (Amtsholung mit 0), 2400", "2400", "at dp0w", "at z", "at e0 v1 x3 &c1 &d2",
         "~~~+++~~~at h0"},
        {"Akustikkoppler 1200 / 75", "1200 / 75", "at dp", "at z", "at e0", "~~~+++~~~at h0"},
    };
    for (const ModemEntry& e : entries)
        list.add(e);
    return list;
}

std::string shipped(const char* name) {
    return readFileBounded(std::filesystem::path(DOMORA_SOURCE_DIR) / "data" / name, 1 << 20).bytes;
}

TEST(ShippedModemList, TheFilesHoldTheTable) {
    const std::string bytes = encodeModemList(shippedModems());
    EXPECT_EQ(shipped("modem.lst"), bytes);
    EXPECT_EQ(shipped("btx_konf.DAT"), bytes);
}

TEST(ShippedModemList, EveryEntryPassesTheEditDialogsChecks) {
    for (const ModemEntry& e : shippedModems().items) {
        EXPECT_TRUE(isKnownBaudRate(e.baudRate)) << e.name;
        EXPECT_LE((e.resetCommand + "|~~" + e.initCommand).size(), 40u) << e.name;
    }
}

} // namespace
} // namespace domora
