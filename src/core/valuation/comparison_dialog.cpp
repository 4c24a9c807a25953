/*
 * Runs the price comparison without drawing anything: a list dialog over three kept lists, and a
 * one-page dialog that enters a new object. Input flows from the page's accept into its object,
 * from there through addNew into the list of the object's kind, and on closing from the lists to
 * the file. The list dialog keeps the kind shown, the selected index and the changed and damaged
 * flags; after a change to the kind, the selection or a list, refresh rebuilds the texts and the
 * enabled state from them.
 */
#include "core/valuation/comparison_dialog.h"

#include <array>
#include <cstdlib>

#include "core/base/amount.h"
#include "core/base/notation.h"
#include "core/forms/field_messages.h"
#include "core/valuation/object_dialog.h"
#include "core/valuation/valuation_files.h"

namespace domora {

namespace {

using C = ComparisonControl;
constexpr auto kLimit = NumberLimit::BelowTenMillion;
constexpr int kWidth = 11;

// The radios of a group are numbered one after the other in the order of the stored values, as the
// page converts by adding or subtracting the first number: 592 - 591 = 1 is a house. Renumbering
// one would change what is stored.
constexpr std::array<ControlSpec, 11> kObjectControls{{
    {.number = C::KindApartment,
     .kind = ControlKind::Radio,
     .label = "Wohnung",
     .row = 0,
     .group = C::KindApartment},
    {.number = C::KindHouse,
     .kind = ControlKind::Radio,
     .label = "Haus",
     .row = 1,
     .group = C::KindApartment},
    {.number = C::KindPlot,
     .kind = ControlKind::Radio,
     .label = "Grundstück",
     .row = 2,
     .group = C::KindApartment},
    {.number = C::Good, .kind = ControlKind::Radio, .label = "gut", .row = 0, .column = 1,
     .group = C::Good},
    {.number = C::Middle,
     .kind = ControlKind::Radio,
     .label = "mittel",
     .row = 1,
     .column = 1,
     .group = C::Good},
    {.number = C::Poor,
     .kind = ControlKind::Radio,
     .label = "schlecht",
     .row = 2,
     .column = 1,
     .group = C::Good},
    {.number = C::PlotArea,
     .kind = ControlKind::Number,
     .label = "Grundstücksfläche",
     .unit = "m²",
     .row = 3,
     .widthChars = kWidth},
    {.number = C::LivingArea,
     .kind = ControlKind::Number,
     .label = "Wohnfläche",
     .unit = "m²",
     .row = 4,
     .widthChars = kWidth},
    {.number = C::Garages,
     .kind = ControlKind::Number,
     .label = "Garagen/Stellplätze",
     .row = 5,
     .widthChars = kWidth},
    {.number = C::Price,
     .kind = ControlKind::Number,
     .label = "Kaufpreis",
     .unit = "DM",
     .row = 6,
     .widthChars = kWidth},
    {.number = C::Remark,
     .kind = ControlKind::Text,
     .label = "Bemerkung",
     .row = 7,
     .widthChars = 30,
     .labelColumn = 0},
}};

// Longer text is left whole, so a large number widens its column and loses no digits.
std::string rightAligned(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// part / whole to the nearest integer, an exact half to the even neighbour. whole > 0.
std::int64_t roundedQuotient(std::int64_t part, std::int64_t whole) {
    std::int64_t q = part / whole;
    std::int64_t r = part % whole;
    // Division cuts toward zero, so a negative part is first brought to the floor with a remainder
    // from 0 up. For -7 / 2 the pair -3, -1 becomes -4, 1, and the rounding below works the same
    // for both signs.
    if (r < 0) {
        r += whole;
        --q;
    }
    // 5 / 2 gives 2 remainder 1, an exact half on an even 2, and stays 2; 7 / 2 gives 3 remainder
    // 1 and goes up to 4.
    if (2 * r > whole || (2 * r == whole && (q & 1) != 0))
        ++q;
    return q;
}

// The sign is set apart from the number with a space, so only the magnitude is formatted. With two
// decimals the value counts hundredths: 500 becomes "+ 5,00".
std::string signedText(std::int64_t value, int decimals) {
    const char* sign = value > 0 ? "+ " : value < 0 ? "- " : "\xC2\xB1 "; // "±"
    return sign + formatNumber(saturatedInt32(std::llabs(value)), decimals);
}

} // namespace

std::string_view comparisonCaption(int kind) {
    switch (kind) {
    case 1:
        return "H ä u s e r";
    case 2:
        return "G r u n d s t ü c k e";
    default:
        return "W o h n u n g e n";
    }
}

// Columns are parted by tabs and padded on the left. A figure that the kind doesn't have is
// crossed out with x, so that it isn't read as zero.
std::string comparisonLine(const ComparisonObject& o) {
    static constexpr std::string_view kMarks[] = {"++", "oo", "----"};
    std::string line(kMarks[o.category <= 2 ? o.category : 2]);
    const auto kind = static_cast<ComparisonKind>(o.kind);
    line += '\t';
    line += kind == ComparisonKind::Apartment ? std::string(" xxxxxxx")
                                              : rightAligned(std::to_string(o.plotArea), 8);
    line += '\t';
    line += kind == ComparisonKind::Plot ? std::string("   xxxxx")
                                         : rightAligned(std::to_string(o.livingArea), 8);
    line += '\t';
    line += kind == ComparisonKind::Plot ? std::string(" xxx")
                                         : rightAligned(std::to_string(o.garages), 4);
    // Whole thousands, by the same half-to-even rule: 249500 DM and 250500 DM both show as 250.
    line += '\t' + rightAligned(std::to_string(roundedQuotient(o.price, 1000)), 8);
    line += '\t' + rightAligned(std::to_string(o.pricePerSqm), 8);
    // The shorter string cuts the remark for the list only; the object keeps its longer one.
    FixedString<32> remark;
    remark.setBytes(o.remark.bytes());
    line += '\t' + remark.text();
    return line;
}

// ---- dialog 590 ----

std::span<const ControlSpec> ComparisonObjectPage::controls() const {
    return kObjectControls;
}

// Must agree with accept, which reads the plot area for a plot, and the living area and garages
// otherwise.
void ComparisonObjectPage::enableForKind(int kind) {
    const bool plot = kind == static_cast<int>(ComparisonKind::Plot);
    form().setEnabled(C::PlotArea, plot);
    form().setEnabled(C::LivingArea, !plot);
    form().setEnabled(C::Garages, !plot);
}

void ComparisonObjectPage::chooseKind(int radio) {
    if (radio < C::KindApartment || radio > C::KindPlot)
        return;
    form().checkRadio(radio, C::KindApartment, C::KindPlot);
    enableForKind(radio - C::KindApartment);
}

// Kinds and categories above 2 fall back to the first radio, since the sum would otherwise name a
// control outside the group.
void ComparisonObjectPage::showFields() {
    const ComparisonObject& o = record();
    const int kind = o.kind <= 2 ? o.kind : 0;
    form().checkRadio(C::KindApartment + kind, C::KindApartment, C::KindPlot);
    form().checkRadio(C::Good + (o.category <= 2 ? o.category : 0), C::Good, C::Poor);
    enableForKind(kind);
}

// Works on a copy that replaces the record only at the end, so input refused halfway leaves the
// record as it was.
bool ComparisonObjectPage::accept() {
    Fields& f = fields();
    ComparisonObject o = record();
    const int kindRadio = form().checkedRadio(C::KindApartment, C::KindPlot);
    // A result of 0 means that no radio is checked and counts as the first choice; subtracting
    // from it would give a negative number.
    o.kind = static_cast<std::uint8_t>(kindRadio == 0 ? 0 : kindRadio - C::KindApartment);
    const int categoryRadio = form().checkedRadio(C::Good, C::Poor);
    o.category = static_cast<std::uint8_t>(categoryRadio == 0 ? 0 : categoryRadio - C::Good);
    const bool plot = o.kind == static_cast<std::uint8_t>(ComparisonKind::Plot);
    const int areaControl = plot ? C::PlotArea : C::LivingArea;
    std::int32_t& area = plot ? o.plotArea : o.livingArea;
    if (!f.readRequiredNumber(areaControl, 0, area, kLimit))
        return false;
    // The price is divided by this area further down, so zero has to be stopped here.
    if (area == 0) {
        env().port.beep();
        env().port.message(kAreaNotZeroText, kErrorCaption, Buttons::Ok, Icon::Exclamation);
        f.focusField(areaControl);
        return false;
    }
    // Clears what belongs to the other kind, which the record may still hold from before the kind
    // was changed.
    if (plot) {
        o.livingArea = 0;
        o.garages = 0;
    } else {
        o.plotArea = 0;
        if (!f.readOptionalNumber(C::Garages, 0, o.garages, 0, kLimit))
            return false;
    }
    if (!f.readRequiredNumber(C::Price, 0, o.price, kLimit))
        return false;
    // 250000 DM for 80 m² gives 3125 DM. The area is the one read above, plot or living area
    // depending on the kind.
    o.pricePerSqm = saturatedInt32(roundedQuotient(o.price, area));
    std::string remark;
    f.readOptionalText(C::Remark, remark, "");
    o.remark.setText(remark);
    record() = o;
    return true;
}

// The page gets references to the environment and the object, so both members must be declared
// before run_. The kind is set inside the lambda because that runs before the page is made, which
// lets the page start with the right kind.
ComparisonObjectDialog::ComparisonObjectDialog(int kind, UserDialogue& port, HelpContext& help)
    : env_{port, help, {}}, run_(
                                [&] {
                                    object_.kind = static_cast<std::uint8_t>(kind);
                                    return std::make_unique<ComparisonObjectPage>(env_, object_);
                                }(),
                                WizardHooks{}) {}

// ---- dialog 580 ----

ComparisonDialog::ComparisonDialog(std::filesystem::path file, UserDialogue& port,
                                   ComparisonWindows& windows, HelpContext& help)
    : file_(std::move(file)), port_(port), windows_(windows), help_(help) {
    // A missing file leaves the lists empty without a message. From a damaged one the readable
    // part is taken over, and the flag makes save ask before the file is replaced.
    LoadedComparison loaded = loadComparisonObjects(file_);
    if (loaded.status != LoadStatus::Missing)
        lists_ = std::move(loaded.lists);
    if (loaded.status == LoadStatus::Damaged) {
        damaged_ = true;
        port_.beep();
        port_.message(kComparisonDamagedText, kAttentionCaption, Buttons::Ok, Icon::Exclamation);
    }
    refresh();
}

// Line numbers equal item indexes. The end line comes right after the last item, so selecting it
// gives an index past the end, which select turns into no selection.
std::vector<std::string> ComparisonDialog::lines() const {
    std::vector<std::string> out;
    for (const ComparisonObject& o : current().objects.items)
        out.push_back(comparisonLine(o));
    out.emplace_back(kEndOfListLine);
    return out;
}

void ComparisonDialog::refresh() {
    const auto& items = current().objects.items;
    form_.checkRadio(C::Apartments + kind_, C::Apartments, C::Plots);
    // Has to come before the delete button and the deviation, which both rely on a valid index.
    if (selected_ && *selected_ >= items.size())
        selected_.reset();
    form_.setEnabled(C::Delete, selected_.has_value());
    const bool any = !items.empty();
    form_.setVisible(C::Average, any);
    form_.setText(C::Average, {});
    form_.setText(C::DeviationAmount, {});
    form_.setText(C::DeviationPercent, {});
    if (!any)
        return;
    // The sum is kept up to date by the list's insert and remove, so the items need not be added
    // up here.
    const std::int64_t average =
        roundedQuotient(current().priceSum, static_cast<std::int64_t>(items.size()));
    form_.setText(C::Average, formatNumber(saturatedInt32(std::llabs(average)), 0) + " DM");
    // An average of zero has no percentage. With an average of 3000 and a selected 3150 the
    // difference is 150, and 150 * 10000 / 3000 = 500 hundredths, shown as "+ 5,00 %".
    if (selected_ && average != 0) {
        const std::int64_t diff = items[*selected_].pricePerSqm - average;
        form_.setText(C::DeviationAmount, signedText(diff, 0) + " DM");
        form_.setText(C::DeviationPercent,
                      signedText(roundedQuotient(diff * 10000, std::llabs(average)), 2) + " %");
    }
}

void ComparisonDialog::chooseKind(int kind) {
    if (kind < 0 || kind >= kComparisonKindCount)
        return;
    // The selection is an index into the list of the old kind and would point to an unrelated
    // object in the new one.
    kind_ = kind;
    selected_.reset();
    refresh();
}

void ComparisonDialog::select(std::size_t index) {
    selected_ = index < current().objects.items.size() ? std::optional(index) : std::nullopt;
    refresh();
}

// The outcome is read as soon as run returns, so an implementation of the windows must not return
// before the user has finished the dialog.
void ComparisonDialog::addNew() {
    ComparisonObjectDialog dialog(kind_, port_, help_);
    windows_.run(dialog);
    if (dialog.outcome() != WizardOutcome::Ok)
        return;
    const ComparisonObject& o = dialog.object();
    // The user may have switched the kind in the dialog, so the object's own kind picks the list,
    // not the kind shown; such an object appears only after changing to its kind.
    lists_.lists[o.kind <= 2 ? o.kind : 0].insert(o);
    changed_ = true;
    refresh();
}

void ComparisonDialog::remove() {
    if (!selected_) {
        port_.beep();
        return;
    }
    if (port_.message(kDeleteComparisonText, kQuestionCaption, Buttons::YesNo, Icon::Question) !=
        Answer::Yes)
        return;
    current().remove(*selected_);
    changed_ = true;
    selected_.reset();
    refresh();
}

// Declining the question leaves the damaged file untouched. After a successful write the file
// holds the lists shown, so the question is no longer needed.
void ComparisonDialog::save() {
    if (damaged_ && port_.message(kReplaceComparisonText, kQuestionCaption, Buttons::YesNo,
                                  Icon::Question) != Answer::Yes)
        return;
    if (!saveComparisonObjects(file_, lists_))
        port_.beep();
    else
        damaged_ = false;
}

void ComparisonDialog::ok() {
    if (changed_)
        save();
    open_ = false;
}

// With a damaged file a yes here leads to a second question in save, about replacing the file.
void ComparisonDialog::cancel() {
    if (changed_ &&
        port_.message(kSaveComparisonText, kQuestionCaption, Buttons::YesNo, Icon::Question) ==
            Answer::Yes)
        save();
    open_ = false;
}

} // namespace domora
