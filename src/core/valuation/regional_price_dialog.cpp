/*
 * Turns one row of the regional price table into an average property and keeps the state of the
 * dialog in which that row is picked. A change of order or quality ends in refresh(), which sets
 * the radios, repairs the selection and decides whether OK is enabled. The selection is an index
 * into whichever list shown() returns, so it has a meaning only together with the current order.
 * ok() builds the result from the selected row and closes the dialog.
 */
#include "core/valuation/regional_price_dialog.h"

#include "core/base/amount.h"
#include "core/base/notation.h"

namespace domora {

namespace {

using C = RegionalPriceControl;

constexpr std::int32_t kBuiltIn = 1982;
constexpr std::string_view kRemarkSuffix = " (Darodo \xC3\x98)"; // " (Darodo Ø)"

} // namespace

ValuationObject objectFromRegion(const RegionalPriceRecord& region, PropertyKind kind,
                                 int quality) {
    ValuationObject o;
    o.quality = static_cast<std::int16_t>(quality);
    o.yearBuilt = kBuiltIn;
    const std::int32_t tablePrice = region.price(kind, quality);
    std::string remark = region.city.text();
    switch (kind) {
    case PropertyKind::House:
    case PropertyKind::TerracedHalf: {
        const bool house = kind == PropertyKind::House;
        o.plotArea = house ? 60000 : 30000;
        o.livingArea = house ? 15000 : 10000;
        o.price = tablePrice;
        // The table price is a total here, so the m² price is derived: 30000 (300 TDM) over 15000
        // (150 m²) gives 30000 * 100000 / 15000 = 200000, or 2000 DM. The product needs 64 bits.
        o.pricePerSqm = saturatedInt32(std::int64_t{o.price} * 100000 / o.livingArea);
        break;
    }
    case PropertyKind::Flat:
        o.livingArea = 8000;
        o.plotArea = kNotGiven;
        o.pricePerSqm = tablePrice;
        // For flats the table price is per m² and the total is derived: 80 m² at 300000 (3000 DM)
        // gives 80 * 300000 / 1000 = 24000, or 240 TDM.
        o.price = saturatedInt32(std::int64_t{o.livingArea / 100} * o.pricePerSqm / 1000);
        remark += ", 3 Zimmer";
        break;
    case PropertyKind::Plot:
        o.plotArea = 60000;
        o.livingArea = kNotGiven;
        o.yearBuilt = kNotGiven;
        // Dividing by 10 first drops the last digit, and the m² price is then computed back from
        // the total so that both agree: 25009 gives 2500 * 6 = 15000, then 25000.
        o.price = saturatedInt32(std::int64_t{tablePrice / 10} * 6);
        o.pricePerSqm = saturatedInt32(std::int64_t{o.price} * 10 / 6);
        break;
    }
    o.remark.setText(remark + std::string(kRemarkSuffix));
    return o;
}

RegionalPriceDialog::RegionalPriceDialog(const RegionalPriceTable& table, bool loaded,
                                         PropertyKind kind)
    : table_(table), kind_(kind), loaded_(loaded) {
    form_.checkRadio(C::KindTerraced + static_cast<int>(kind) - 1, C::KindTerraced, C::KindPlot);
    for (int r = C::KindTerraced; r <= C::KindPlot; ++r)
        form_.setEnabled(r, false);
    refresh();
}

const RegionalPriceList& RegionalPriceDialog::shown() const {
    return order_ == RegionOrder::ByState ? table_.byState : table_.byCity;
}

void RegionalPriceDialog::refresh() {
    form_.checkRadio(order_ == RegionOrder::ByState ? C::ByState : C::ByCity, C::ByState,
                     C::ByCity);
    form_.checkRadio(C::VeryGood + quality_ - 1, C::VeryGood, C::Simple);
    // An index past the end is dropped before the first row becomes the default, so only an empty
    // list leaves nothing selected.
    if (selected_ && *selected_ >= shown().regions.items.size())
        selected_.reset();
    if (!selected_ && !shown().regions.items.empty())
        selected_ = 0;
    form_.setEnabled(C::Ok, loaded_ && selected_.has_value());
}

std::vector<std::string> RegionalPriceDialog::lines() const {
    std::vector<std::string> out;
    for (const RegionalPriceRecord& r : shown().regions.items)
        out.push_back(r.state.text() + "\t" + r.city.text() + "\t" +
                      formatNumber(r.price(kind_, quality_), 2));
    return out;
}

void RegionalPriceDialog::setOrder(RegionOrder order) {
    order_ = order;
    // The same index can name a different region in the other list, so the selection restarts at
    // the first row.
    selected_.reset();
    refresh();
}

void RegionalPriceDialog::setQuality(int quality) {
    if (quality >= 1 && quality <= 3)
        quality_ = quality;
    refresh();
}

void RegionalPriceDialog::select(std::size_t index) {
    if (index < shown().regions.items.size())
        selected_ = index;
}

void RegionalPriceDialog::doubleClick(std::size_t index) {
    select(index);
    ok();
}

void RegionalPriceDialog::ok() {
    if (!form_.enabled(C::Ok) || !selected_)
        return;
    result_ = objectFromRegion(shown().regions.items[*selected_], kind_, quality_);
    open_ = false;
}

} // namespace domora
