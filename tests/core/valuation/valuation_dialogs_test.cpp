#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/scripted_dialogue.h"
#include "core/forms/field_messages.h"
#include "core/temp_dir.h"
#include "core/valuation/comparison_dialog.h"
#include "core/valuation/object_dialog.h"
#include "core/valuation/regional_price_dialog.h"
#include "core/valuation/valuation_module.h"

using namespace domora;
namespace files = domora::testing;

namespace {

using OC = ObjectControl;
using LC = ObjectListControl;

RegionalPriceRecord munich() {
    RegionalPriceRecord r;
    r.city.setText("München");
    r.state.setText("Bayern");
    r.setPrice(PropertyKind::House, 2, 46000);        // 460 TDM
    r.setPrice(PropertyKind::TerracedHalf, 2, 38000); // 380 TDM
    r.setPrice(PropertyKind::Flat, 2, 350000);        // 3.500 DM/m²
    r.setPrice(PropertyKind::Plot, 2, 90000);         // 900 DM/m²
    return r;
}

// Runs each dialog the module opens with a function of the test.
class FakeWindows : public ValuationWindows {
public:
    std::function<void(ObjectDialog&)> onObject;
    std::function<void(RegionalPriceDialog&)> onRegions;
    void run(ObjectDialog& d) override {
        if (onObject)
            onObject(d);
    }
    void run(RegionalPriceDialog& d) override {
        if (onRegions)
            onRegions(d);
    }
};

} // namespace

TEST(RegionalObject, HouseFromA460TdmPriceCosts3066Point66PerSqm) {
    const ValuationObject o = objectFromRegion(munich(), PropertyKind::House, 2);
    EXPECT_EQ(o.plotArea, 60000);
    EXPECT_EQ(o.livingArea, 15000);
    EXPECT_EQ(o.yearBuilt, 1982);
    EXPECT_EQ(o.price, 46000);
    EXPECT_EQ(o.pricePerSqm, 306666);
    EXPECT_EQ(o.quality, 2);
    EXPECT_EQ(o.remark.text(), "München (Darodo Ø)");
}

TEST(RegionalObject, FlatPlotAndTerracedHalfTakeTheirFixedSizes) {
    const ValuationObject flat = objectFromRegion(munich(), PropertyKind::Flat, 2);
    EXPECT_EQ(flat.plotArea, -1);
    EXPECT_EQ(flat.livingArea, 8000);
    EXPECT_EQ(flat.pricePerSqm, 350000);
    EXPECT_EQ(flat.price, 28000); // 280 TDM
    EXPECT_EQ(flat.remark.text(), "München, 3 Zimmer (Darodo Ø)");
    const ValuationObject plot = objectFromRegion(munich(), PropertyKind::Plot, 2);
    EXPECT_EQ(plot.plotArea, 60000);
    EXPECT_EQ(plot.livingArea, -1);
    EXPECT_EQ(plot.yearBuilt, -1);
    EXPECT_EQ(plot.price, 54000); // 600 m² at 900 DM: 540 TDM
    EXPECT_EQ(plot.pricePerSqm, 90000);
    const ValuationObject rhh = objectFromRegion(munich(), PropertyKind::TerracedHalf, 2);
    EXPECT_EQ(rhh.plotArea, 30000);
    EXPECT_EQ(rhh.livingArea, 10000);
    EXPECT_EQ(rhh.pricePerSqm, 380000);
}

TEST(RegionalPriceDialog, ListsByCityWithGoodQualityAndBuildsTheChosenRegion) {
    RegionalPriceTable table;
    RegionalPriceRecord kiel;
    kiel.city.setText("Kiel");
    kiel.state.setText("Schleswig-Holstein");
    kiel.setPrice(PropertyKind::Flat, 1, 280000);
    for (RegionalPriceList* l : {&table.byState, &table.byCity}) {
        l->insert(munich());
        l->insert(kiel);
    }
    RegionalPriceDialog d(table, true, PropertyKind::Flat);
    using R = RegionalPriceControl;
    EXPECT_TRUE(d.form().checked(R::ByCity));
    EXPECT_TRUE(d.form().checked(R::Good));
    EXPECT_TRUE(d.form().checked(R::KindFlat));
    EXPECT_FALSE(d.form().enabled(R::KindFlat));
    ASSERT_EQ(d.lines().size(), 2u);
    EXPECT_EQ(d.lines()[0], "Schleswig-Holstein\tKiel\t0,00");
    EXPECT_EQ(d.lines()[1], "Bayern\tMünchen\t3.500,00");
    d.setOrder(RegionOrder::ByState);
    EXPECT_EQ(d.lines()[0], "Bayern\tMünchen\t3.500,00");
    d.setOrder(RegionOrder::ByCity);
    d.setQuality(1);
    EXPECT_EQ(d.lines()[0], "Schleswig-Holstein\tKiel\t2.800,00");
    d.doubleClick(0);
    EXPECT_FALSE(d.isOpen());
    ASSERT_TRUE(d.result());
    EXPECT_EQ(d.result()->quality, 1);
    EXPECT_EQ(d.result()->pricePerSqm, 280000);
}

TEST(RegionalPriceDialog, WithoutTheFileTheListIsEmptyAndOkDisabled) {
    RegionalPriceTable table;
    RegionalPriceDialog d(table, false, PropertyKind::House);
    EXPECT_TRUE(d.lines().empty());
    EXPECT_FALSE(d.form().enabled(RegionalPriceControl::Ok));
    d.ok();
    EXPECT_TRUE(d.isOpen());
    EXPECT_FALSE(d.result());
}

class ObjectDialogTest : public ::testing::Test {
protected:
    ScriptedDialogue port;
    HelpContext help;

    struct Typed {
        int control;
        const char* text;
    };
    // Opens the dialog on a new object of a kind, types, presses OK.
    WizardOutcome enter(ObjectDialog& d, std::initializer_list<Typed> typed) {
        for (const Typed& t : typed)
            d.form().setText(t.control, t.text);
        return d.run().press(PageButton::Ok);
    }
};

TEST_F(ObjectDialogTest, HouseGetsItsPricePerSqmFromPriceAndLivingArea) {
    ObjectDialog d(PropertyKind::House, {}, false, port, help);
    EXPECT_EQ(d.run().current().title(), "Neues Objekt");
    EXPECT_TRUE(d.form().checked(OC::KindHouse));
    EXPECT_FALSE(d.form().enabled(OC::KindHouse));
    EXPECT_FALSE(d.form().enabled(OC::PricePerSqm));
    EXPECT_TRUE(d.form().checked(OC::Good));
    d.form().checkRadio(OC::VeryGood, OC::VeryGood, OC::Simple);
    EXPECT_EQ(enter(d, {{OC::PlotArea, "600"},
                        {OC::LivingArea, "150"},
                        {OC::Year, "1982"},
                        {OC::Price, "460"},
                        {OC::Remark, "  Am Hang "}}),
              WizardOutcome::Ok);
    const ValuationObject& o = d.copy().object;
    EXPECT_EQ(o.quality, 1);
    EXPECT_EQ(o.plotArea, 60000);
    EXPECT_EQ(o.pricePerSqm, 306666);
    EXPECT_EQ(o.remark.text(), "Am Hang");
    EXPECT_TRUE(port.events().empty());
}

struct RefusalCase {
    const char* name;
    PropertyKind kind;
    int control;
    const char* text;
    const char* message;
    const char* caption;
};

class ObjectRefusalTest : public ObjectDialogTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ObjectRefusalTest, KeepsTheDialogOpenWithItsMessageAndFocus) {
    const RefusalCase& c = GetParam();
    ObjectDialog d(c.kind, {}, true, port, help);
    d.form().setText(OC::PlotArea, "600");
    d.form().setText(OC::LivingArea, "150");
    d.form().setText(OC::Price, "460");
    d.form().setText(c.control, c.text);
    EXPECT_EQ(d.run().press(PageButton::Ok), WizardOutcome::Running);
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0], c.message);
    EXPECT_EQ(port.events().back().kind, ScriptedDialogue::Kind::Focus);
    EXPECT_EQ(port.lastFocus(), c.control);
    for (const auto& e : port.events()) {
        if (e.kind == ScriptedDialogue::Kind::Message) {
            EXPECT_EQ(e.caption, c.caption);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectRefusalTest,
    ::testing::Values(
        RefusalCase{"ZeroLivingArea", PropertyKind::House, OC::LivingArea, "0", kNotZeroText.data(),
                    "Fehler"},
        RefusalCase{"ZeroPrice", PropertyKind::TerracedHalf, OC::Price, "0,00",
                    kNotZeroText.data(), "Fehler"},
        RefusalCase{"YearBefore1900", PropertyKind::House, OC::Year, "1899",
                    kInvalidYearText.data(), "Fehler"},
        RefusalCase{"YearAfter2100", PropertyKind::Flat, OC::Year, "2101",
                    kInvalidYearText.data(), "Fehler"},
        RefusalCase{"NoPlotArea", PropertyKind::Plot, OC::PlotArea, "",
                    kPlotAreaMissingText.data(), "Fehlende Eingabe"},
        RefusalCase{"BadNumber", PropertyKind::House, OC::Price, "4x",
                    "Ungültige Zahlangabe! Zulässig an dieser Stelle ist eine Ziffernfolge, ggf. "
                    "gefolgt von Komma und bis zu 2 Nachkommastellen.",
                    "Falsche Eingabe"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectDialogTest, PlotWithAgreeingPriceAndPricePerSqmIsAcceptedOneUnitOffIsNot) {
    ObjectDialog off(PropertyKind::Plot, {}, false, port, help);
    EXPECT_FALSE(off.form().enabled(OC::Year));
    EXPECT_FALSE(off.form().enabled(OC::LivingArea));
    EXPECT_EQ(enter(off, {{OC::PlotArea, "600"}, {OC::Price, "240,01"}, {OC::PricePerSqm, "400"}}),
              WizardOutcome::Running);
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0], kPricesDisagreeText);
    EXPECT_EQ(port.events()[1].caption, "Achtung");

    ObjectDialog exact(PropertyKind::Plot, {}, false, port, help);
    EXPECT_EQ(enter(exact, {{OC::PlotArea, "600"}, {OC::Price, "240"}, {OC::PricePerSqm, "400"}}),
              WizardOutcome::Ok);
    EXPECT_EQ(exact.copy().object.price, 24000);
    EXPECT_EQ(exact.copy().object.pricePerSqm, 40000);
    EXPECT_EQ(exact.copy().object.livingArea, -1);
    EXPECT_EQ(exact.copy().object.yearBuilt, -1);
}

TEST_F(ObjectDialogTest, PlotNeedsAPriceOrAPricePerSqmAndCompletesTheOther) {
    ObjectDialog none(PropertyKind::Plot, {}, false, port, help);
    EXPECT_EQ(enter(none, {{OC::PlotArea, "600"}}), WizardOutcome::Running);
    EXPECT_EQ(port.messageTexts().at(0), kPriceMissingText);

    ObjectDialog perSqm(PropertyKind::Plot, {}, false, port, help);
    EXPECT_EQ(enter(perSqm, {{OC::PlotArea, "600,50"}, {OC::PricePerSqm, "450"}}),
              WizardOutcome::Ok);
    EXPECT_EQ(perSqm.copy().object.price, 27000); // 600 whole m² × 450 DM
    ObjectDialog price(PropertyKind::Plot, {}, false, port, help);
    EXPECT_EQ(enter(price, {{OC::PlotArea, "600"}, {OC::Price, "300"}}), WizardOutcome::Ok);
    EXPECT_EQ(price.copy().object.pricePerSqm, 50000);
}

TEST_F(ObjectDialogTest, FlatHasNoPlotAreaAndEditingShowsThePriceWithItsDecimals) {
    ValuationObject flat;
    flat.livingArea = 8000;
    flat.price = 28055;
    flat.plotArea = 0;
    ObjectDialog d(PropertyKind::Flat, flat, true, port, help);
    EXPECT_EQ(d.run().current().title(), "Objekt bearbeiten");
    EXPECT_FALSE(d.form().enabled(OC::PlotArea));
    EXPECT_EQ(d.form().text(OC::Price), "280,55");
    EXPECT_EQ(d.form().text(OC::Year), "");
    EXPECT_EQ(d.run().press(PageButton::Ok), WizardOutcome::Ok);
    EXPECT_EQ(d.copy().object.price, 28055);
    EXPECT_EQ(d.copy().object.plotArea, 0);
    EXPECT_EQ(d.copy().object.pricePerSqm, 350687);
}

TEST_F(ObjectDialogTest, LivingAreaBelowOneSquareMetreLeavesThePricePerSqmNotGiven) {
    ObjectDialog d(PropertyKind::House, {}, false, port, help);
    EXPECT_EQ(enter(d, {{OC::LivingArea, "0,50"}, {OC::Price, "100"}}), WizardOutcome::Ok);
    EXPECT_EQ(d.copy().object.pricePerSqm, -1);
}

class ValuationModuleTest : public ::testing::Test {
protected:
    files::TempDir data, program, current;
    ScriptedDialogue port;
    HelpContext help{0};
    FakeWindows windows;

    ValuationPlaces places() const { return {data.path(), program.path(), current.path()}; }

    static ValuationObject withPrice(std::int32_t perSqm) {
        ValuationObject o;
        o.pricePerSqm = perSqm;
        return o;
    }
    void storeCatalog(const ValuationCatalog& c) { ASSERT_TRUE(saveCatalog(data / "OBJEKT.DAT", c)); }
    void storeRegions() {
        RegionalPriceTable t;
        t.byState.insert(munich());
        t.byCity.insert(munich());
        files::writeTestFile(program / "DARODO.DAT", encodeRegionalPrices(t));
    }
};

TEST_F(ValuationModuleTest, EmptyListShowsNoStatisticsAndDisablesEditAndDelete) {
    ValuationModule m(places(), port, windows, help);
    EXPECT_EQ(m.kind(), PropertyKind::House);
    EXPECT_TRUE(m.form().checked(LC::House));
    EXPECT_TRUE(m.lines().empty());
    EXPECT_EQ(m.form().text(LC::Average), "");
    EXPECT_EQ(m.form().text(LC::Deviation), "");
    EXPECT_FALSE(m.form().enabled(LC::Edit));
    EXPECT_FALSE(m.form().enabled(LC::Delete));
    EXPECT_TRUE(port.events().empty());
}

TEST_F(ValuationModuleTest, AverageOfPositivePricesOverAllObjectsAndTheDeviation) {
    ValuationCatalog c;
    c.list(PropertyKind::House).add(withPrice(300000));
    c.list(PropertyKind::House).add(withPrice(200000));
    c.list(PropertyKind::House).add(withPrice(-1));
    storeCatalog(c);
    ValuationModule m(places(), port, windows, help);
    ASSERT_EQ(m.selected(), 0u);
    EXPECT_TRUE(m.form().enabled(LC::Edit));
    EXPECT_EQ(m.form().text(LC::Average), "1.666,66"); // 500.000 / 3
    EXPECT_EQ(m.form().text(LC::Deviation), "80,00");
    m.select(1);
    EXPECT_EQ(m.form().text(LC::Deviation), "20,00");
    m.select(2);
    EXPECT_EQ(m.form().text(LC::Deviation), "");
    m.chooseKind(PropertyKind::Plot);
    EXPECT_EQ(m.form().text(LC::Average), "");
}

TEST_F(ValuationModuleTest, ListLineShowsWholeAreasAndPriceRightAligned) {
    ValuationObject o = objectFromRegion(munich(), PropertyKind::House, 2);
    EXPECT_EQ(objectListLine(o), "Gut\t1982\t" + std::string(15, ' ') + "600\t" +
                                     std::string(15, ' ') + "150\t" + std::string(20, ' ') +
                                     "460\t3.066,66\tMünchen (Darodo Ø)");
    o.yearBuilt = -1;
    o.livingArea = -1;
    EXPECT_EQ(objectListLine(o).substr(0, 5), "Gut\t\t");
}

TEST_F(ValuationModuleTest, NewEditDeleteAndDatabaseChangeTheCurrentListAndBeendenSaves) {
    storeRegions();
    windows.onObject = [](ObjectDialog& d) {
        d.form().setText(OC::LivingArea, "100");
        d.form().setText(OC::Price, "300");
        d.run().press(PageButton::Ok);
    };
    ValuationModule m(places(), port, windows, help);
    m.addNew();
    ASSERT_EQ(m.lines().size(), 1u);
    EXPECT_EQ(m.catalog().list(PropertyKind::House).items[0].pricePerSqm, 300000);
    windows.onRegions = [](RegionalPriceDialog& d) { d.ok(); };
    m.database();
    ASSERT_EQ(m.lines().size(), 2u);
    EXPECT_EQ(m.selected(), 1u);
    EXPECT_EQ(m.catalog().list(PropertyKind::House).items[1].pricePerSqm, 306666);
    windows.onObject = [](ObjectDialog& d) {
        d.form().setText(OC::Price, "450");
        d.run().press(PageButton::Ok);
    };
    m.doubleClick(0);
    EXPECT_EQ(m.catalog().list(PropertyKind::House).items[0].price, 45000);
    port.queueAnswer(Answer::No);
    m.remove();
    EXPECT_EQ(m.lines().size(), 2u);
    m.remove();
    EXPECT_EQ(m.lines().size(), 1u);
    EXPECT_EQ(port.messageTexts(),
              (std::vector<std::string>{std::string(kDeleteObjectText),
                                        std::string(kDeleteObjectText)}));
    m.quit();
    EXPECT_FALSE(m.isOpen());
    const LoadedCatalog saved = loadCatalog(data / "OBJEKT.DAT");
    EXPECT_EQ(saved.status, LoadStatus::Ok);
    EXPECT_EQ(saved.catalog.list(PropertyKind::House).items.size(), 1u);
}

TEST_F(ValuationModuleTest, AnObjectWhoseKindChangedMovesToTheListOfItsNewKind) {
    ValuationCatalog c;
    c.list(PropertyKind::House).add(withPrice(300000));
    storeCatalog(c);
    windows.onObject = [](ObjectDialog& d) {
        d.form().checkRadio(OC::KindPlot, OC::KindHouse, OC::KindPlot);
        d.form().setText(OC::PlotArea, "500");
        d.form().setText(OC::Price, "200");
        d.form().setText(OC::PricePerSqm, "");
        d.run().press(PageButton::Ok);
    };
    ValuationModule m(places(), port, windows, help);
    m.edit();
    EXPECT_EQ(port.messageTexts(), std::vector<std::string>{std::string(kKindChangedText)});
    EXPECT_TRUE(m.lines().empty());
    EXPECT_FALSE(m.form().enabled(LC::Edit));
    ASSERT_EQ(m.catalog().list(PropertyKind::Plot).items.size(), 1u);
    EXPECT_EQ(m.catalog().list(PropertyKind::Plot).items[0].pricePerSqm, 40000);
}

TEST_F(ValuationModuleTest, DatabaseWithoutTheRegionalFileBeepsAndShowsAnEmptyList) {
    bool shown = false;
    windows.onRegions = [&](RegionalPriceDialog& d) {
        shown = true;
        EXPECT_TRUE(d.lines().empty());
        EXPECT_FALSE(d.form().enabled(RegionalPriceControl::Ok));
    };
    ValuationModule m(places(), port, windows, help);
    m.database();
    EXPECT_TRUE(shown);
    EXPECT_EQ(port.beepCount(), 1);
    EXPECT_TRUE(m.lines().empty());
}

TEST_F(ValuationModuleTest, ConvertingAnOldFileWithThreeEmptyListsRemovesIt) {
    files::writeTestFile(current / "DMR_OBJ.DAT", encodeComparisonObjects({}));
    ValuationModule m(places(), port, windows, help);
    EXPECT_TRUE(m.catalog().empty());
    EXPECT_FALSE(std::filesystem::exists(current / "DMR_OBJ.DAT"));
    EXPECT_TRUE(port.events().empty());
}

TEST_F(ValuationModuleTest, ConvertedObjectsAreSavedBeforeTheOldFileGoes) {
    ComparisonLists old;
    ComparisonObject house;
    house.kind = 1;
    house.livingArea = 120;
    house.price = 400000;
    house.pricePerSqm = 3333;
    old.lists[1].insert(house);
    files::writeTestFile(current / "dmr_obj.dat", encodeComparisonObjects(old));
    ValuationModule m(places(), port, windows, help);
    EXPECT_EQ(m.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(current / "dmr_obj.dat"));
    EXPECT_EQ(loadCatalog(data / "OBJEKT.DAT").catalog.list(PropertyKind::House).items.at(0).price,
              40000);
}

TEST_F(ValuationModuleTest, AnOldFileThatIsNoStreamIsReportedAndPutAside) {
    files::writeTestFile(current / "DMR_OBJ.DAT", "not a stream");
    ValuationModule m(places(), port, windows, help);
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0], kConversionFailedText);
    EXPECT_EQ(port.events()[0].caption, "Achtung");
    EXPECT_FALSE(std::filesystem::exists(current / "DMR_OBJ.DAT"));
    EXPECT_EQ(files::readTestFile(current / "DMR_OBJ.DAT.defekt"), "not a stream");
}

TEST_F(ValuationModuleTest, ADamagedCatalogIsReplacedOnlyWithTheUsersConsent) {
    files::writeTestFile(data / "OBJEKT.DAT", "damaged");
    {
        ValuationModule m(places(), port, windows, help);
        EXPECT_EQ(port.messageTexts().at(0), kCatalogDamagedText);
        port.queueAnswer(Answer::No);
        m.quit();
        EXPECT_EQ(port.messageTexts().at(1), kReplaceDamagedText);
        EXPECT_EQ(files::readTestFile(data / "OBJEKT.DAT"), "damaged");
    }
    ValuationModule m(places(), port, windows, help);
    port.queueAnswer(Answer::Yes);
    m.quit();
    EXPECT_EQ(loadCatalog(data / "OBJEKT.DAT").status, LoadStatus::Ok);
}

TEST_F(ValuationModuleTest, ASaveThatFailsSaysSoAndStillEnds) {
    ValuationPlaces p = places();
    p.dataDirectory = data / "gone";
    ValuationModule m(p, port, windows, help);
    m.quit();
    EXPECT_FALSE(m.isOpen());
    ASSERT_EQ(port.messageTexts().size(), 1u);
    EXPECT_EQ(port.messageTexts()[0], kSaveFailedText);
    EXPECT_EQ(port.events().back().caption, "Allgemeiner Fehler");
}

// ---- the library's comparison dialogs ----

class FakeComparisonWindows : public ComparisonWindows {
public:
    std::function<void(ComparisonObjectDialog&)> onObject;
    void run(ComparisonObjectDialog& d) override {
        if (onObject)
            onObject(d);
    }
};

TEST(ComparisonDialog, AddsObjectsComputesTheAverageAndHidesItWhenTheLastGoes) {
    files::TempDir dir;
    ScriptedDialogue port;
    HelpContext help;
    FakeComparisonWindows windows;
    using CC = ComparisonControl;
    ComparisonDialog d(dir / "dmr_obj.dat", port, windows, help);
    EXPECT_EQ(d.title(), "W o h n u n g e n");
    EXPECT_EQ(d.lines(), std::vector<std::string>{std::string(kEndOfListLine)});
    EXPECT_FALSE(d.form().visible(CC::Average));
    d.chooseKind(1);
    EXPECT_EQ(d.title(), "H ä u s e r");
    windows.onObject = [](ComparisonObjectDialog& o) {
        EXPECT_TRUE(o.run().current().form().checked(CC::KindHouse));
        EXPECT_FALSE(o.run().current().form().enabled(CC::PlotArea));
        o.run().current().form().setText(CC::LivingArea, "0");
        o.run().current().form().setText(CC::Price, "450.000");
        EXPECT_EQ(o.run().press(PageButton::Ok), WizardOutcome::Running);
        o.run().current().form().setText(CC::LivingArea, "150");
        o.run().current().form().setText(CC::Garages, "2");
        o.run().current().form().setText(CC::Remark, "Reihenendhaus mit Garten und Keller, ruhig");
        EXPECT_EQ(o.run().press(PageButton::Ok), WizardOutcome::Ok);
    };
    d.addNew();
    EXPECT_EQ(port.messageTexts().at(0), kAreaNotZeroText);
    ASSERT_EQ(d.lines().size(), 2u);
    EXPECT_EQ(d.lines()[0],
              "++\t       0\t     150\t   2\t     450\t    3000\tReihenendhaus mit Garten und Kel");
    EXPECT_TRUE(d.form().visible(CC::Average));
    EXPECT_EQ(d.form().text(CC::Average), "3.000 DM");
    d.select(0);
    EXPECT_EQ(d.form().text(CC::DeviationAmount), "± 0 DM");
    port.queueAnswer(Answer::Yes);
    d.remove();
    EXPECT_FALSE(d.form().visible(CC::Average));
    EXPECT_TRUE(d.changed());
    d.ok();
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(loadComparisonObjects(dir / "dmr_obj.dat").status, LoadStatus::Ok);
}

TEST(ComparisonDialog, DeviationIsSignedInDmAndPercentAndCancelAsksToSave) {
    files::TempDir dir;
    ComparisonLists lists;
    ComparisonObject plot;
    plot.kind = 2;
    plot.category = 1;
    plot.plotArea = 500;
    plot.price = 100000;
    plot.pricePerSqm = 200;
    lists.lists[2].insert(plot);
    plot.pricePerSqm = 400;
    lists.lists[2].insert(plot);
    ASSERT_TRUE(saveComparisonObjects(dir / "dmr_obj.dat", lists));
    ScriptedDialogue port;
    HelpContext help;
    FakeComparisonWindows windows;
    ComparisonDialog d(dir / "dmr_obj.dat", port, windows, help);
    d.chooseKind(2);
    EXPECT_EQ(d.lines()[0].substr(0, 25), "oo\t     500\t   xxxxx\t xxx");
    d.select(1);
    using CC = ComparisonControl;
    EXPECT_EQ(d.form().text(CC::DeviationAmount), "+ 100 DM");
    EXPECT_EQ(d.form().text(CC::DeviationPercent), "+ 33,33 %");
    d.select(0);
    EXPECT_EQ(d.form().text(CC::DeviationPercent), "- 33,33 %");
    port.queueAnswer(Answer::Yes);
    d.remove();
    port.queueAnswer(Answer::No);
    d.cancel();
    EXPECT_EQ(port.messageTexts().back(), kSaveComparisonText);
    EXPECT_EQ(loadComparisonObjects(dir / "dmr_obj.dat").lists.lists[2].objects.items.size(), 2u);
}

TEST(ComparisonDialog, ADamagedFileIsReplacedOnlyWithTheUsersConsent) {
    files::TempDir dir;
    ComparisonLists lists;
    ComparisonObject flat;
    flat.livingArea = 70;
    flat.pricePerSqm = 3000;
    lists.lists[0].insert(flat);
    const std::string bytes = encodeComparisonObjects(lists);
    const std::string damaged = bytes.substr(0, bytes.size() - 5);
    files::writeTestFile(dir / "dmr_obj.dat", damaged);
    ScriptedDialogue port;
    HelpContext help;
    FakeComparisonWindows windows;
    ComparisonDialog d(dir / "dmr_obj.dat", port, windows, help);
    EXPECT_EQ(port.messageTexts().at(0), kComparisonDamagedText);
    EXPECT_EQ(d.lines().size(), 2u); // the apartments were read whole
    d.select(0);
    port.queueAnswer(Answer::Yes); // delete it
    port.queueAnswer(Answer::No);  // but keep the damaged file
    d.remove();
    d.ok();
    EXPECT_EQ(port.messageTexts().back(), kReplaceComparisonText);
    EXPECT_EQ(files::readTestFile(dir / "dmr_obj.dat"), damaged);
}
