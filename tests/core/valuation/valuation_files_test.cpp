/*
 * Checks how valuation objects, regional prices and comparison objects turn into bytes and back.
 * The builders at the top make sample records and the expected little-endian pieces; the tests
 * encode them, probe fixed offsets, decode the result and encode it again, which must give the
 * same bytes. Cut or foreign input must come back marked as damaged or unopened. Other tests cover
 * the sort orders of the lists, the conversion of the old comparison lists into a catalog, and the
 * loading, saving and finding of files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/base/byte_stream.h"
#include "core/valuation/comparison_objects.h"
#include "core/valuation/regional_prices.h"
#include "core/valuation/valuation_catalog.h"
#include "core/valuation/valuation_files.h"
#include "core/temp_dir.h"

using namespace domora;
namespace files = domora::testing;

namespace {

// Gives the body alone, without the 16-bit number that stands before an object in an encoded list,
// so its size can be compared with kBodySize.
template <class T> std::string bodyOf(const T& item) {
    ByteOutput out;
    item.writeBody(out);
    return out.data();
}

// The figures agree with each other: 46000 stands for 460000 DM and 15000 for 150 m², so a square
// metre costs 3066.66 DM, held as 306666.
ValuationObject house() {
    ValuationObject o;
    o.quality = 1;
    o.plotArea = 60000;
    o.livingArea = 15000;
    o.yearBuilt = 1982;
    o.price = 46000;
    o.pricePerSqm = 306666;
    o.remark.setText("München (Darodo Ø)");
    return o;
}

RegionalPriceRecord region(const char* city, const char* state) {
    RegionalPriceRecord r;
    r.city.setText(city);
    r.state.setText(state);
    return r;
}

// Low byte first: le16(3041) is 0xE1 0x0B. The braces pick the string constructor for a list of
// characters, so the result is two bytes long even when they are zero, as in le16(0).
std::string le16(int v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

} // namespace

TEST(ValuationObject, BodyIsTheBlockOf103BytesInItsOrder) {
    const std::string body = bodyOf(house());
    // Asserted rather than expected, because the check of body[24] below needs the bytes to exist.
    ASSERT_EQ(body.size(), ValuationObject::kBodySize);
    ByteInput in(body);
    // Each read moves forward, so these lines also fix the field order: 2 bytes, five times 4
    // bytes, then the length of the remark at byte 22.
    EXPECT_EQ(in.i16(), 1);
    EXPECT_EQ(in.i32(), 60000);
    EXPECT_EQ(in.i32(), 15000);
    EXPECT_EQ(in.i32(), 1982);
    EXPECT_EQ(in.i32(), 46000);
    EXPECT_EQ(in.i32(), 306666);
    EXPECT_EQ(in.u8(), 18); // "München (Darodo Ø)" in Windows-1252
    // The text starts at 2 + 5 × 4 + 1 = 23, so byte 24 is its second character: ü as the single
    // byte 0xFC, not the two bytes of UTF-8.
    EXPECT_EQ(static_cast<unsigned char>(body[23 + 1]), 0xFC);
}

TEST(ValuationCatalog, NewCatalogIsFourEmptyListsOfCapacity200AndStep10) {
    const std::string bytes = encodeCatalog(ValuationCatalog{});
    std::string list = le16(50) + le16(0) + le16(200) + le16(10);
    EXPECT_EQ(bytes, le16(3041) + list + list + list + list);
}

TEST(ValuationCatalog, RoundTripsEveryListInItsStoredOrder) {
    ValuationCatalog c;
    c.list(PropertyKind::House).add(house());
    ValuationObject plot;
    plot.plotArea = 50000;
    plot.price = 20000;
    c.list(PropertyKind::Plot).add(plot);
    // The catalog's own number takes 2 bytes and the first list head 8, so the number in front of
    // the house lies at byte 10.
    const std::string bytes = encodeCatalog(c);
    // The EFH list comes first, its object right after the list head.
    EXPECT_EQ(bytes.substr(10, 2), le16(3040));
    const DecodedCatalog back = decodeCatalog(bytes);
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.catalog.list(PropertyKind::House).items.at(0), house());
    EXPECT_EQ(back.catalog.list(PropertyKind::Plot).items.at(0), plot);
    EXPECT_TRUE(back.catalog.list(PropertyKind::Flat).items.empty());
    // Encoding again also covers the list heads and the empty lists, which the checks above do not
    // compare byte by byte.
    EXPECT_EQ(encodeCatalog(back.catalog), bytes);
}

TEST(ValuationCatalog, CutShortKeepsTheListsReadWholeAndSaysDamaged) {
    ValuationCatalog c;
    c.list(PropertyKind::House).add(house());
    c.list(PropertyKind::Flat).add(house());
    const std::string bytes = encodeCatalog(c);
    // The flat takes 2 + 103 bytes and at most two empty list heads of 8 bytes can follow it, so a
    // cut of 30 bytes ends inside the flat. Its list then comes back empty, while the house list
    // read before it stays.
    const DecodedCatalog back = decodeCatalog(bytes.substr(0, bytes.size() - 30));
    EXPECT_TRUE(back.damaged);
    EXPECT_EQ(back.catalog.list(PropertyKind::House).items.size(), 1u);
    EXPECT_TRUE(back.catalog.list(PropertyKind::Flat).items.empty());
    EXPECT_TRUE(decodeCatalog("").damaged);
    // 3040 is the number that stands before a single object; in the place of the catalog's 3041 it
    // counts as damage.
    EXPECT_TRUE(decodeCatalog(le16(3040)).damaged);
}

TEST(RegionalPriceRecord, PricesLieByKindThenQualityFromByte82) {
    RegionalPriceRecord r = region("Köln", "Nordrhein-Westfalen");
    r.setPrice(PropertyKind::Flat, 2, 345600);
    const std::string body = bodyOf(r);
    ASSERT_EQ(body.size(), RegionalPriceRecord::kBodySize);
    // A kind takes 12 bytes, three prices of 4 bytes. Flat is the kind with index 2 and qualities
    // count from 1, so quality 2 lies at 82 + 24 + 4 = 110.
    ByteInput in(std::string_view(body).substr(82 + 12 * 2 + 4 * 1));
    EXPECT_EQ(in.i32(), 345600);
    EXPECT_EQ(r.price(PropertyKind::Flat, 2), 345600);
    // A quality outside 1 to 3 gives 0 instead of a price of the next kind.
    EXPECT_EQ(r.price(PropertyKind::Flat, 4), 0);
}

struct SortCase {
    const char* name;
    const char* cityA;
    const char* stateA;
    const char* cityB;
    const char* stateB;
    RegionOrder order;
    // The comparison is strict: two regions whose reduced keys are equal give false, whichever
    // comes first.
    bool aFirst;
};

class RegionOrderTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(RegionOrderTest, ComparesTheReducedKeys) {
    const SortCase& c = GetParam();
    const RegionalPriceRecord a = region(c.cityA, c.stateA), b = region(c.cityB, c.stateB);
    EXPECT_EQ(regionBefore(a, b, c.order), c.aFirst);
}

// A false alone cannot tell a tie from a later place. "Mülheim" ties with "Mulheim", and only the
// pair with "Mv" shows that ü sorts as u, since "mulheim" comes before "mv".
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionOrderTest,
    ::testing::Values(
        SortCase{"LastLetterDecides", "Hamm", "NRW", "Hamn", "NRW", RegionOrder::ByCity, true},
        SortCase{"CaseIsIgnored", "bonn", "NRW", "Bonn", "NRW", RegionOrder::ByCity, false},
        SortCase{"UmlautSortsAsItsVowel", "Mülheim", "NRW", "Mulheim", "NRW",
                 RegionOrder::ByCity, false},
        SortCase{"UmlautBeforeTheNextLetter", "Mülheim", "NRW", "Mv", "NRW", RegionOrder::ByCity,
                 true},
        SortCase{"SharpSIsS", "Gießen", "Hessen", "Giesen", "Hessen", RegionOrder::ByCity,
                 false},
        SortCase{"HyphenAndDotDropped", "Halle-Saale", "S", "HalleSaale", "S",
                 RegionOrder::ByCity, false},
        SortCase{"StateFirstByState", "Aachen", "Nordrhein-Westfalen", "Zwickau", "Bayern",
                 RegionOrder::ByState, false},
        SortCase{"CitySecondByState", "Aachen", "Bayern", "Zwickau", "Bayern",
                 RegionOrder::ByState, true},
        SortCase{"StateSecondByCity", "Neustadt", "Bayern", "Neustadt", "Sachsen",
                 RegionOrder::ByCity, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionOrder, SortKeyMapsThroughTheTwoAlphabets) {
    // The key is made from Windows-1252 bytes. Hyphen, digit and brackets vanish, while the blank
    // stays. A hex escape swallows any hex digits after it; here "r" and "-" end it in time.
    EXPECT_EQ(regionSortKey("\xC4rger \xDF-1"), "arger s"); // "Ärger ß-1"
    EXPECT_EQ(regionSortKey("Frankfurt (Oder)"), "frankfurt oder");
}

TEST(RegionalPriceList, InsertsInOrderWithANewDuplicateAfterTheOldOne) {
    RegionalPriceList list;
    list.order = RegionOrder::ByCity;
    RegionalPriceRecord first = region("Kiel", "SH");
    // Both Kiel records have the same sort key, so the first price serves as the mark that tells
    // them apart after sorting.
    first.prices[0] = 1;
    RegionalPriceRecord second = region("Kiel", "SH");
    second.prices[0] = 2;
    list.insert(region("Zittau", "SN"));
    list.insert(first);
    list.insert(region("Aalen", "BW"));
    list.insert(second);
    ASSERT_EQ(list.regions.items.size(), 4u);
    EXPECT_EQ(list.regions.items[0].city.text(), "Aalen");
    EXPECT_EQ(list.regions.items[1].prices[0], 1);
    EXPECT_EQ(list.regions.items[2].prices[0], 2);
    EXPECT_EQ(list.regions.items[3].city.text(), "Zittau");
}

TEST(RegionalPriceTable, RoundTripsBothListsWithTheirHeaders) {
    RegionalPriceTable t;
    t.byState.header.setText("Stand 1995");
    t.byCity.header.setText("Stand 1995");
    t.byState.insert(region("Kiel", "Schleswig-Holstein"));
    t.byCity.insert(region("Kiel", "Schleswig-Holstein"));
    // Both lists hold the same header and region and so take equally many bytes. The last check
    // relies on this: half the size is where the second list begins.
    const std::string bytes = encodeRegionalPrices(t);
    EXPECT_EQ(bytes.substr(0, 2), le16(3038));
    const DecodedRegions back = decodeRegionalPrices(bytes);
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.table.byCity.header.text(), "Stand 1995");
    EXPECT_EQ(back.table.byCity.regions.items.at(0).state.text(), "Schleswig-Holstein");
    EXPECT_EQ(encodeRegionalPrices(back.table), bytes);
    // The two lists in the wrong order are no table.
    EXPECT_TRUE(decodeRegionalPrices(bytes.substr(bytes.size() / 2)).damaged);
}

TEST(ComparisonObjects, BodyOf86BytesAndSortedListsWithTheirSums) {
    ComparisonObject o;
    o.kind = 1;
    o.pricePerSqm = 3000;
    EXPECT_EQ(bodyOf(o).size(), ComparisonObject::kBodySize);
    ComparisonList list;
    ComparisonObject cheap = o, dear = o, sameCheapLargerPlot = o;
    cheap.pricePerSqm = 2000;
    dear.pricePerSqm = 4000;
    sameCheapLargerPlot.pricePerSqm = 2000;
    sameCheapLargerPlot.plotArea = 900;
    // Inserted in an order that differs from the sorted one. Equal prices per square metre are
    // then ordered by plot area, so the plot of 0 comes before that of 900.
    list.insert(dear);
    list.insert(sameCheapLargerPlot);
    list.insert(cheap);
    // The sum runs over pricePerSqm, not price: 2000 + 2000 + 4000 = 8000. Removing index 2, the
    // dear one, must take its 4000 off again.
    EXPECT_EQ(list.priceSum, 8000);
    EXPECT_EQ(list.objects.items[0].plotArea, 0);
    EXPECT_EQ(list.objects.items[1].plotArea, 900);
    EXPECT_EQ(list.objects.items[2].pricePerSqm, 4000);
    list.remove(2);
    EXPECT_EQ(list.priceSum, 4000);

    ComparisonLists lists;
    lists.lists[1] = list;
    const std::string bytes = encodeComparisonObjects(lists);
    const DecodedComparison back = decodeComparisonObjects(bytes);
    EXPECT_TRUE(back.opened);
    EXPECT_EQ(back.listsInError, 0);
    EXPECT_EQ(back.lists.lists[1].priceSum, 4000);
    EXPECT_EQ(encodeComparisonObjects(back.lists), bytes);
    EXPECT_FALSE(decodeComparisonObjects("xy").opened);
    // One missing byte at the end spoils the last list only; the ones before it are still read.
    EXPECT_EQ(decodeComparisonObjects(bytes.substr(0, bytes.size() - 1)).listsInError, 1);
}

TEST(ComparisonObjects, ConvertIntoTheCatalogByTheOldKinds) {
    ComparisonLists old;
    ComparisonObject flat;
    flat.kind = 0;
    flat.category = 2;
    flat.livingArea = 80;
    flat.price = 280000;
    flat.pricePerSqm = 3500;
    flat.remark.setText("Altbau, 3 Zimmer");
    ComparisonObject house = flat;
    house.kind = 1;
    house.category = 0;
    house.plotArea = 600;
    ComparisonObject plot = flat;
    plot.kind = 2;
    plot.category = 1;
    old.lists[0].insert(flat);
    old.lists[1].insert(house);
    old.lists[2].insert(plot);
    ValuationCatalog catalog;
    convertIntoCatalog(old, catalog);
    ASSERT_EQ(catalog.list(PropertyKind::Flat).items.size(), 1u);
    const ValuationObject& f = catalog.list(PropertyKind::Flat).items[0];
    // Category counts from 0 and quality from 1, so 2 becomes 3. Areas and the price per square
    // metre are multiplied by 100, the price is divided by 10, and the year of building, which the
    // old object lacks, becomes -1.
    EXPECT_EQ(f.quality, 3);
    EXPECT_EQ(f.livingArea, 8000);
    EXPECT_EQ(f.yearBuilt, -1);
    EXPECT_EQ(f.price, 28000);
    EXPECT_EQ(f.pricePerSqm, 350000);
    EXPECT_EQ(f.remark.text(), "Altbau, 3 Zimmer");
    EXPECT_EQ(catalog.list(PropertyKind::House).items.at(0).quality, 1);
    EXPECT_EQ(catalog.list(PropertyKind::House).items.at(0).plotArea, 60000);
    EXPECT_EQ(catalog.list(PropertyKind::Plot).items.at(0).quality, 2);
    EXPECT_TRUE(catalog.list(PropertyKind::TerracedHalf).items.empty());
}

TEST(ValuationFiles, SaveReplacesAndLoadTellsMissingFromDamaged) {
    files::TempDir dir;
    const auto file = dir / "OBJEKT.DAT";
    EXPECT_EQ(loadCatalog(file).status, LoadStatus::Missing);
    ValuationCatalog c;
    c.list(PropertyKind::House).add(house());
    ASSERT_TRUE(saveCatalog(file, c));
    EXPECT_EQ(loadCatalog(file).status, LoadStatus::Ok);
    files::writeTestFile(file, "garbage");
    EXPECT_EQ(loadCatalog(file).status, LoadStatus::Damaged);
    // Saving does not create the folder, so a path through one that does not exist reports
    // failure.
    EXPECT_FALSE(saveCatalog(dir / "missing" / "OBJEKT.DAT", c));
}

TEST(ValuationFiles, FindsTheOldComparisonFileUnderEitherSpelling) {
    files::TempDir dir;
    EXPECT_FALSE(findOldComparisonFile(dir.path()));
    files::writeTestFile(dir / "dmr_obj.dat", "x");
    EXPECT_EQ(findOldComparisonFile(dir.path()), dir / "dmr_obj.dat");
    // With both spellings present, the one in capitals wins.
    files::writeTestFile(dir / "DMR_OBJ.DAT", "x");
    EXPECT_EQ(findOldComparisonFile(dir.path()), dir / "DMR_OBJ.DAT");
}
