/*
 * Shows one valuation object for input, checks what the user enters and works out the price figure
 * that follows from the others. The page edits a copy of the object: showFields fills the form
 * from it and opens the fields that suit the kind, and accept reads them back through acceptPlot
 * or acceptBuilding. Areas, prices and prices per m² are whole numbers in hundredths of their
 * unit, with the price in TDM, and the calculations depend on this. Input left empty becomes
 * kNotGiven, which differs from zero.
 */
#include "core/valuation/object_dialog.h"

#include <array>
#include <string>

#include "core/base/amount.h"
#include "core/forms/field_messages.h"

namespace domora {

namespace {

using C = ObjectControl;
constexpr auto kLimit = NumberLimit::BelowTenMillion;
constexpr int kWidth = 22;

// The quality radios need consecutive numbers from "sehr gut" on, since qualities 1 to 3 are
// converted by their distance from the first.
constexpr std::array<ControlSpec, 15> kControls{{
    {.number = C::KindCaption, .kind = ControlKind::Heading, .label = "Objektart", .row = 0},
    {.number = C::KindHouse,
     .kind = ControlKind::Radio,
     .label = "Einfamilienhaus",
     .row = 1,
     .group = C::KindHouse,
     .cells = 1},
    {.number = C::KindTerraced,
     .kind = ControlKind::Radio,
     .label = "Reihenhaushälfte",
     .row = 2,
     .group = C::KindHouse,
     .cells = 1},
    {.number = C::KindFlat,
     .kind = ControlKind::Radio,
     .label = "Eigentumswohnung",
     .row = 3,
     .group = C::KindHouse,
     .cells = 1},
    {.number = C::KindPlot,
     .kind = ControlKind::Radio,
     .label = "Baugrundstück",
     .row = 4,
     .group = C::KindHouse,
     .cells = 1},
    {.number = C::QualityCaption,
     .kind = ControlKind::Heading,
     .label = "Qualität",
     .row = 0,
     .column = 1},
    {.number = C::VeryGood,
     .kind = ControlKind::Radio,
     .label = "sehr gut",
     .row = 1,
     .column = 1,
     .group = C::VeryGood},
    {.number = C::Good,
     .kind = ControlKind::Radio,
     .label = "gut",
     .row = 2,
     .column = 1,
     .group = C::VeryGood},
    {.number = C::Simple,
     .kind = ControlKind::Radio,
     .label = "einfach",
     .row = 3,
     .column = 1,
     .group = C::VeryGood},
    {.number = C::PlotArea,
     .kind = ControlKind::Number,
     .label = "Grundstücksfläche",
     .unit = "m²",
     .row = 5,
     .widthChars = kWidth,
     .decimals = 2},
    {.number = C::LivingArea,
     .kind = ControlKind::Number,
     .label = "Wohnfläche",
     .unit = "m²",
     .row = 6,
     .widthChars = kWidth,
     .decimals = 2},
    {.number = C::Year,
     .kind = ControlKind::Number,
     .label = "Baujahr",
     .row = 7,
     .widthChars = kWidth},
    {.number = C::Price,
     .kind = ControlKind::Number,
     .label = "Kaufpreis",
     .unit = "TDM",
     .row = 8,
     .widthChars = kWidth,
     .decimals = 2},
    {.number = C::PricePerSqm,
     .kind = ControlKind::Number,
     .label = "Preis pro m²",
     .unit = "DM",
     .row = 9,
     .widthChars = kWidth,
     .decimals = 2},
    {.number = C::Remark,
     .kind = ControlKind::Text,
     .label = "Bemerkung",
     .row = 10,
     .widthChars = kWidth},
}};

} // namespace

// Showing and reading the kind both go through this mapping, so the order of the enum and that of
// the controls need not match.
int kindRadio(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::House:
        return C::KindHouse;
    case PropertyKind::TerracedHalf:
        return C::KindTerraced;
    case PropertyKind::Flat:
        return C::KindFlat;
    case PropertyKind::Plot:
        return C::KindPlot;
    }
    return C::KindHouse;
}

// One unit of price is 10 DM, or 1000 hundredths of a DM, hence the factor. 250,00 TDM for 80,50
// m² is 25000 * 1000 / 80 = 312500, or 3125,00 DM: the area is cut to whole metres first, and
// below one metre there is no result.
std::int32_t pricePerSquareMetre(std::int32_t price, std::int32_t area) {
    const std::int64_t wholeMetres = area / 100;
    if (!isGiven(price) || price < 0 || wholeMetres <= 0)
        return kNotGiven;
    return saturatedInt32(std::int64_t{price} * 1000 / wholeMetres);
}

std::span<const ControlSpec> ObjectPage::controls() const {
    return kControls;
}

void ObjectPage::showFields() {
    Fields& f = fields();
    Form& form = this->form();
    const ObjectCopy& c = record();
    const ValuationObject& o = c.object;
    form.checkRadio(kindRadio(c.kind), C::KindHouse, C::KindPlot);
    for (int r = C::KindHouse; r <= C::KindPlot; ++r)
        form.setEnabled(r, false);
    // A quality outside 1 to 3 is shown as the middle one, the same value that accept stores when
    // no radio is checked.
    const int quality = o.quality >= 1 && o.quality <= 3 ? o.quality : 2;
    form.checkRadio(C::VeryGood + quality - 1, C::VeryGood, C::Simple);
    // Only a plot takes this figure as input; for the other kinds acceptBuilding calculates it.
    form.setEnabled(C::PricePerSqm, c.kind == PropertyKind::Plot);
    form.setEnabled(C::PlotArea, c.kind != PropertyKind::Flat);
    form.setEnabled(C::Year, c.kind != PropertyKind::Plot);
    form.setEnabled(C::LivingArea, c.kind != PropertyKind::Plot);
    f.showNumber(C::PlotArea, 2, o.plotArea);
    f.showNumber(C::LivingArea, 2, o.livingArea);
    // A year without a thousands dot.
    if (o.yearBuilt >= 0)
        f.showText(C::Year, std::to_string(o.yearBuilt));
    // With its decimals: the field reads two, and a price shown cut would be stored cut.
    f.showNumber(C::Price, 2, o.price);
    f.showNumber(C::PricePerSqm, 2, o.pricePerSqm);
    f.showText(C::Remark, o.remark.text());
}

// The result is false in every case, so that a check can report the problem and leave accept in a
// single return.
bool ObjectPage::refuse(int control, std::string_view text, std::string_view caption) {
    UserDialogue& port = env().port;
    port.beep();
    port.message(text, caption, Buttons::Ok, Icon::Exclamation);
    fields().focusField(control);
    return false;
}

// Serves the price of a building as well. An empty field passes as not given, while a zero that
// was typed in is refused.
bool ObjectPage::readArea(int control, std::int32_t& target) {
    if (!fields().readOptionalNumber(control, 2, target, kNotGiven, kLimit))
        return false;
    if (target == 0)
        return refuse(control, kNotZeroText, kErrorCaption);
    return true;
}

bool ObjectPage::readYear(std::int32_t& target) {
    if (!fields().readOptionalNumber(C::Year, 0, target, kNotGiven, NumberLimit::None))
        return false;
    // Both 1900 and 2100 are still accepted, and so is an empty field.
    if (isGiven(target) && (target < 1900 || target > 2100))
        return refuse(C::Year, kInvalidYearText, kErrorCaption);
    return true;
}

bool ObjectPage::acceptBuilding(ValuationObject& o) {
    const bool flat = record().kind == PropertyKind::Flat;
    // The field is closed for a flat, so zero is set directly; readArea would refuse it.
    if (flat)
        o.plotArea = 0;
    else if (!readArea(C::PlotArea, o.plotArea))
        return false;
    if (!readArea(C::LivingArea, o.livingArea) || !readYear(o.yearBuilt) ||
        !readArea(C::Price, o.price))
        return false;
    // Becomes kNotGiven when the price is missing or the living area is under one whole metre, and
    // the object is accepted all the same.
    o.pricePerSqm = pricePerSquareMetre(o.price, o.livingArea);
    return true;
}

// Needs the area and at least one of the two prices, and derives the missing one. The area is
// checked first because both calculations use it.
bool ObjectPage::acceptPlot(ValuationObject& o) {
    Fields& f = fields();
    if (!f.readOptionalNumber(C::PlotArea, 2, o.plotArea, kNotGiven, kLimit))
        return false;
    // Less than a whole m² leaves nothing to divide by.
    if (o.plotArea < 100)
        return refuse(C::PlotArea, kPlotAreaMissingText, kMissingInputCaption);
    if (!f.readOptionalNumber(C::Price, 2, o.price, kNotGiven, kLimit) ||
        !f.readOptionalNumber(C::PricePerSqm, 2, o.pricePerSqm, kNotGiven, kLimit))
        return false;
    if (!isGiven(o.price) && !isGiven(o.pricePerSqm))
        return refuse(C::Price, kPriceMissingText, kMissingInputCaption);
    // Compared as products, so no rounding hides a difference. For 500 m² at 100,00 TDM and 200,00
    // DM both sides are 10000000; at 200,01 DM the left one is 10000500 and the input is refused.
    const std::int64_t metres = o.plotArea / 100;
    if (isGiven(o.price) && isGiven(o.pricePerSqm) &&
        metres * o.pricePerSqm != std::int64_t{o.price} * 1000)
        return refuse(C::Price, kPricesDisagreeText, kAttentionCaption);
    // In the other direction, 500 m² at 200,00 DM gives 500 * 20000 / 1000 = 10000, or 100,00 TDM.
    if (isGiven(o.price))
        o.pricePerSqm = pricePerSquareMetre(o.price, o.plotArea);
    else
        o.price = saturatedInt32(metres * o.pricePerSqm / 1000);
    // These two fields are closed for a plot, so they are marked as not given whatever the object
    // held before.
    o.livingArea = kNotGiven;
    o.yearBuilt = kNotGiven;
    return true;
}

bool ObjectPage::accept() {
    ObjectCopy& c = record();
    // The kind radios are shown disabled; what they hold is still the object's kind.
    for (PropertyKind k : {PropertyKind::House, PropertyKind::TerracedHalf, PropertyKind::Flat,
                           PropertyKind::Plot})
        if (form().checked(kindRadio(k)))
            c.kind = k;
    // The checks write into this second copy, so a refused field leaves the object in the record
    // unchanged.
    ValuationObject o = c.object;
    const bool ok = c.kind == PropertyKind::Plot ? acceptPlot(o) : acceptBuilding(o);
    if (!ok)
        return false;
    const int radio = form().checkedRadio(C::VeryGood, C::Simple);
    o.quality = static_cast<std::int16_t>(radio == 0 ? 2 : radio - C::VeryGood + 1);
    std::string remark;
    fields().readOptionalText(C::Remark, remark, "");
    o.remark.setText(remark);
    c.object = o;
    // Puts the calculated price or price per m² into the form, which still holds what the user
    // typed.
    showFields();
    return true;
}

// The page works on copy_, so the caller's object stays as it was even after the input is
// accepted.
ObjectDialog::ObjectDialog(PropertyKind kind, const ValuationObject& object, bool editing,
                           UserDialogue& port, HelpContext& help)
    : copy_{kind, object}, env_{port, help, {}},
      run_(std::make_unique<ObjectPage>(env_, copy_, editing), WizardHooks{}) {}

} // namespace domora
