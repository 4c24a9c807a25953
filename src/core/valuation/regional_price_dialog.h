#pragma once
// Dialog "DARODOKONDITIONEN" ("Domora - Regionale Preis-Datenbank"): picks a region of the
// regional price table and makes an average property of the module's current kind from its
// price for the chosen quality. The window draws it from this state and passes the user's
// actions on; it closes once isOpen() is false.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/forms/form.h"
#include "core/valuation/regional_prices.h"

namespace domora {

inline constexpr std::string_view kRegionalPriceTitle = "Domora - Regionale Preis-Datenbank";

struct RegionalPriceControl {
    enum Id : int {
        List = 101,
        ByState = 102,
        ByCity = 103,
        KindTerraced = 104, // the price-kind radios follow the kinds 1..4
        KindHouse = 105,
        KindFlat = 106,
        KindPlot = 107,
        VeryGood = 108,
        Good = 109,
        Simple = 110,
        Ok = 1,
        Cancel = 2,
    };
};

// The average property of a region: the fixed areas and year of the kind, the table price for
// the quality, and the city with " (Darodo Ø)" as its remark.
ValuationObject objectFromRegion(const RegionalPriceRecord& region, PropertyKind kind,
                                 int quality);

class RegionalPriceDialog {
public:
    // `table` must outlive the dialog; `loaded` false leaves the list empty and OK disabled.
    RegionalPriceDialog(const RegionalPriceTable& table, bool loaded, PropertyKind kind);

    std::string_view title() const { return kRegionalPriceTitle; }
    PropertyKind kind() const { return kind_; }
    RegionOrder order() const { return order_; }
    int quality() const { return quality_; }
    // Radios 102/103 and 108-110 checked, 104-107 preset and disabled, OK enabled or not.
    const Form& form() const { return form_; }

    // One line per region: state, tab, city, tab, price with two decimals.
    std::vector<std::string> lines() const;
    std::optional<std::size_t> selected() const { return selected_; }

    void setOrder(RegionOrder order);
    void setQuality(int quality);
    void select(std::size_t index);
    void doubleClick(std::size_t index);
    void ok();
    void cancel() { open_ = false; }

    bool isOpen() const { return open_; }
    // After OK: the new object.
    const std::optional<ValuationObject>& result() const { return result_; }

private:
    const RegionalPriceList& shown() const;
    void refresh();

    const RegionalPriceTable& table_;
    PropertyKind kind_;
    RegionOrder order_ = RegionOrder::ByCity;
    int quality_ = 2;
    std::optional<std::size_t> selected_;
    std::optional<ValuationObject> result_;
    Form form_;
    bool loaded_;
    bool open_ = true;
};

} // namespace domora
