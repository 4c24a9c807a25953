/*
 * Printers are turned into lines of the form "device an port", a line is matched to the current
 * state or split again, and choosePrinter writes the chosen one into a PrinterState. The line is
 * the only link between the list and the choice, so building and splitting must agree on the
 * separator.
 */
#include <gtest/gtest.h>

#include "core/base/scripted_dialogue.h"
#include "core/report/printer_choice.h"

using namespace domora;

namespace {

const std::vector<SystemPrinter> kPrinters = {
    {"Laser", "HP LaserJet", {"usb://HP/LaserJet", "socket://10.0.0.7", "lpd://host/q"}},
    {"Tinte", "Canon", {"ipp://drucker/ipp"}},
};

TEST(PrinterChoice, OneEntryPerPortOfEachPrinter) {
    EXPECT_EQ(printerChoiceEntries(kPrinters),
              (std::vector<std::string>{"Laser an usb://HP/LaserJet", "Laser an socket://10.0.0.7",
                                        "Laser an lpd://host/q", "Tinte an ipp://drucker/ipp"}));
    EXPECT_TRUE(printerChoiceEntries({}).empty());
}

// Device and port must both match: an unknown port falls back to entry 0 although "Laser" is
// known, and an empty list gives -1.
TEST(PrinterChoice, SelectsThePrinterInUseOrTheFirst) {
    const std::vector<std::string> entries = printerChoiceEntries(kPrinters);
    PrinterState state;
    state.device = "Laser";
    state.port = "lpd://host/q";
    EXPECT_EQ(currentPrinterEntry(entries, state), 2);
    state.port = "parallel:/dev/lp0";
    EXPECT_EQ(currentPrinterEntry(entries, state), 0);
    EXPECT_EQ(currentPrinterEntry({}, state), -1);
}

// A port may itself contain " an ", so splitting at a later one would move part of it into the
// device name.
TEST(PrinterChoice, SplitsAnEntryAtItsFirstAn) {
    const PrinterEntry e = splitPrinterEntry("Laser an socket://a an b");
    EXPECT_EQ(e.device, "Laser");
    EXPECT_EQ(e.port, "socket://a an b");
}

TEST(PrinterChoice, OkTakesThePrinterWithItsDriver) {
    PrinterState state;
    ScriptedDialogue ui;
    choosePrinter(state, std::string("Tinte an ipp://drucker/ipp"), kPrinters, true, ui);
    EXPECT_EQ(state.device, "Tinte");
    // The entry text does not carry the driver; it is looked up in the printer list by device.
    EXPECT_EQ(state.driver, "Canon");
    EXPECT_EQ(state.port, "ipp://drucker/ipp");
    EXPECT_TRUE(state.available);
    EXPECT_TRUE(ui.events().empty());
}

TEST(PrinterChoice, AnUnusableChoiceStaysChosenAndIsTold) {
    PrinterState state;
    // Set beforehand so that the check below proves the flag is actively cleared.
    state.available = true;
    ScriptedDialogue ui;
    choosePrinter(state, std::string("Laser an usb://HP/LaserJet"), kPrinters, false, ui);
    EXPECT_EQ(state.device, "Laser");
    EXPECT_FALSE(state.available);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_EQ(ui.messageTexts()[0], kPrinterUnusableText);
    EXPECT_EQ(ui.events()[0].caption, "Fehler!");
    EXPECT_EQ(ui.events()[0].icon, Icon::Exclamation);
    // No printer at all: the same message, and the next job beeps.
    choosePrinter(state, std::nullopt, {}, false, ui);
    EXPECT_EQ(state.device, "");
    EXPECT_EQ(ui.messageTexts().size(), 2u);
}

} // namespace
