/*
 * Runs the object list as plain state: one catalog, one kind on display and one selected row,
 * which user actions change before refresh() brings the form back into step. Opening loads the
 * catalog first, then merges old comparison data into it, then refreshes; quitting saves once. Two
 * pieces of state link opening and saving: a damaged catalog file is not overwritten until the
 * user agrees, and a converted old file stays on disk until its objects have been saved in the
 * catalog.
 */
#include "core/valuation/valuation_module.h"

#include <system_error>

#include "core/base/amount.h"
#include "core/base/notation.h"

namespace domora {

namespace {

using C = ObjectListControl;

// Right-aligns by blanks in front: "350" at width 18 gets 15 of them. Longer text is returned
// whole, never cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// Whole units of a value with two decimals; empty when not given.
std::string wholeOf(std::int32_t hundredths) {
    // The integer division drops the decimals instead of rounding: 12399 shows as 123.
    return hundredths < 0 ? std::string{} : formatNumber(hundredths / 100, 0);
}

} // namespace

int objectListRadio(PropertyKind kind) {
    switch (kind) {
    case PropertyKind::House:
        return C::House;
    case PropertyKind::TerracedHalf:
        return C::Terraced;
    case PropertyKind::Flat:
        return C::Flat;
    case PropertyKind::Plot:
        return C::Plot;
    }
    // Reached only by a value outside the four kinds; the radio group then still has a valid
    // button to check.
    return C::House;
}

// Searches through objectListRadio instead of keeping a second table, so the two directions cannot
// disagree. An id that is no kind's radio gives nullopt.
std::optional<PropertyKind> kindOfObjectListRadio(int radio) {
    for (PropertyKind k : {PropertyKind::House, PropertyKind::TerracedHalf, PropertyKind::Flat,
                           PropertyKind::Plot})
        if (objectListRadio(k) == radio)
            return k;
    return std::nullopt;
}

// Seven columns parted by six tabs. A value that is not given leaves its column blank but keeps
// the tab, so the columns after it do not shift.
std::string objectListLine(const ValuationObject& o) {
    std::string line(qualityName(o.quality));
    line += '\t';
    if (o.yearBuilt != kNotGiven)
        line += std::to_string(o.yearBuilt);
    line += '\t' + padded(wholeOf(o.plotArea), 18);
    line += '\t' + padded(wholeOf(o.livingArea), 18);
    line += '\t' + padded(wholeOf(o.price), 23);
    line += '\t';
    if (o.pricePerSqm >= 0)
        line += formatNumber(o.pricePerSqm, 2);
    line += '\t' + o.remark.text();
    return line;
}

ValuationModule::ValuationModule(ValuationPlaces places, UserDialogue& port,
                                 ValuationWindows& windows, HelpContext& help)
    : places_(std::move(places)), port_(port), windows_(windows), help_(help) {
    LoadedCatalog loaded = loadCatalog(places_.dataDirectory / std::string(kCatalogFileName));
    if (loaded.status == LoadStatus::Damaged) {
        catalogDamaged_ = true;
        port_.beep();
        port_.message(kCatalogDamagedText, kAttentionCaption, Buttons::Ok, Icon::Exclamation);
    }
    // The readable part of a damaged catalog is shown as well; a missing file just leaves the
    // catalog as constructed, without a message.
    if (loaded.status != LoadStatus::Missing)
        catalog_ = std::move(loaded.catalog);
    convertOldData();
    refresh();
}

// Must run after the catalog is loaded, because it adds to catalog_ and depends on
// catalogDamaged_.
void ValuationModule::convertOldData() {
    const std::optional<std::filesystem::path> old =
        findOldComparisonFile(places_.currentDirectory);
    if (!old)
        return;
    const LoadedComparison loaded = loadComparisonObjects(*old);
    std::error_code ec;
    if (loaded.status != LoadStatus::Ok) {
        port_.message(kConversionFailedText, kAttentionCaption, Buttons::Ok, Icon::Exclamation);
        // Put aside rather than deleted: it is the user's only copy of those objects.
        std::filesystem::path aside = *old;
        aside += std::string(kUnconvertedSuffix);
        // A failed rename is ignored: the file then keeps its name and is found again at the next
        // opening.
        std::filesystem::rename(*old, aside, ec);
        return;
    }
    convertIntoCatalog(loaded.lists, catalog_);
    // Remembered until a save succeeds. If the save below is skipped or fails, save() removes the
    // file after its own successful write.
    convertedFile_ = *old;
    // Saved at once, so that the old file can go; a damaged catalog waits for the user's word.
    if (!catalogDamaged_ && saveCatalog(places_.dataDirectory / std::string(kCatalogFileName),
                                        catalog_)) {
        std::filesystem::remove(*convertedFile_, ec);
        convertedFile_.reset();
    }
}

std::vector<std::string> ValuationModule::lines() const {
    std::vector<std::string> out;
    for (const ValuationObject& o : current().items)
        out.push_back(objectListLine(o));
    return out;
}

// Every change of list, kind or selection ends here. Callers may leave selected_ past the end or
// empty; afterwards it is a valid index, or empty exactly when the list is.
void ValuationModule::refresh() {
    const auto& items = current().items;
    form_.checkRadio(objectListRadio(kind_), C::House, C::Plot);
    // Deleting the last row leaves the index one too high: index 4 in a list that shrank to 4
    // objects becomes 3.
    if (selected_ && *selected_ >= items.size())
        selected_ = items.empty() ? std::nullopt : std::optional<std::size_t>(items.size() - 1);
    if (!selected_ && !items.empty())
        selected_ = 0;
    form_.setEnabled(C::Edit, !items.empty());
    form_.setEnabled(C::Delete, !items.empty());
    // Cleared first, so that the early return or a deviation that cannot be computed leaves a
    // blank rather than the previous figures.
    form_.setText(C::Average, {});
    form_.setText(C::Deviation, {});
    if (items.empty())
        return;
    // Summed in 64 bits, so that many large prices do not overflow; the result is narrowed only
    // for display.
    std::int64_t sum = 0;
    for (const ValuationObject& o : items)
        if (o.pricePerSqm > 0)
            sum += o.pricePerSqm;
    const std::int64_t average = sum / static_cast<std::int64_t>(items.size());
    form_.setText(C::Average, formatNumber(saturatedInt32(average), 2));
    // No deviation from an average of 0, nor of an object without a price per m².
    const ValuationObject& chosen = items[*selected_];
    if (average > 0 && chosen.pricePerSqm >= 0) {
        // In hundredths of a percent, multiplied before dividing to keep the decimals. With an
        // average of 200000 and a chosen price of 250000 it is 50000 * 10000 / 200000 = 2500,
        // shown as 25,00.
        const std::int64_t deviation = (chosen.pricePerSqm - average) * 10000 / average;
        form_.setText(C::Deviation, formatNumber(saturatedInt32(deviation), 2));
    }
}

void ValuationModule::chooseKind(PropertyKind kind) {
    kind_ = kind;
    // An index into the former list means nothing in the new one; refresh() then selects the first
    // row.
    selected_.reset();
    refresh();
}

void ValuationModule::select(std::size_t index) {
    if (index < current().items.size())
        selected_ = index;
    refresh();
}

void ValuationModule::doubleClick(std::size_t index) {
    select(index);
    edit();
}

void ValuationModule::edit() {
    if (!selected_ || *selected_ >= current().items.size()) {
        port_.beep();
        return;
    }
    const std::size_t index = *selected_;
    ObjectDialog dialog(kind_, current().items[index], true, port_, help_);
    windows_.run(dialog);
    if (dialog.outcome() != WizardOutcome::Ok)
        return;
    const ObjectCopy& edited = dialog.copy();
    // An object whose kind was changed moves to the other list, while the list on display stays
    // the same. refresh() then puts the selection on the row that moved up, or on the new last
    // one.
    if (edited.kind != kind_) {
        port_.message(kKindChangedText, kAttentionCaption, Buttons::Ok, Icon::Exclamation);
        current().items.erase(current().items.begin() + static_cast<std::ptrdiff_t>(index));
        catalog_.list(edited.kind).add(edited.object);
    } else {
        current().items[index] = edited.object;
    }
    refresh();
}

void ValuationModule::addNew() {
    ObjectDialog dialog(kind_, ValuationObject{}, false, port_, help_);
    windows_.run(dialog);
    if (dialog.outcome() != WizardOutcome::Ok)
        return;
    const ObjectCopy& added = dialog.copy();
    catalog_.list(added.kind).add(added.object);
    // The new row is selected only if it went into the list on display; the index relies on add()
    // appending.
    if (added.kind == kind_)
        selected_ = current().items.size() - 1;
    refresh();
}

void ValuationModule::remove() {
    if (!selected_ || *selected_ >= current().items.size()) {
        port_.beep();
        return;
    }
    if (port_.message(kDeleteObjectText, kAttentionCaption, Buttons::YesNo, Icon::Question) !=
        Answer::Yes)
        return;
    // selected_ is left alone on purpose: it now points at the following object, or past the end,
    // which refresh() corrects.
    current().items.erase(current().items.begin() + static_cast<std::ptrdiff_t>(*selected_));
    refresh();
}

// The price table is read afresh at each call. The dialog opens even when that fails and learns of
// it through the loaded flag.
void ValuationModule::database() {
    const LoadedRegions regions =
        loadRegionalPrices(places_.programDirectory / std::string(kRegionalPricesFileName));
    const bool loaded = regions.status == LoadStatus::Ok;
    if (!loaded)
        port_.beep();
    RegionalPriceDialog dialog(regions.table, loaded, kind_);
    windows_.run(dialog);
    if (!dialog.result())
        return;
    current().add(*dialog.result());
    selected_ = current().items.size() - 1;
    refresh();
}

// Returns true only when the catalog was written. A refusal or a failed write leaves both flags as
// they were, so a later call asks or tries again.
bool ValuationModule::save() {
    if (catalogDamaged_ &&
        port_.message(kReplaceDamagedText, kAttentionCaption, Buttons::YesNo, Icon::Question) !=
            Answer::Yes)
        return false;
    if (!saveCatalog(places_.dataDirectory / std::string(kCatalogFileName), catalog_)) {
        port_.beep();
        port_.message(kSaveFailedText, kGeneralErrorCaption, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    // The file on disk is whole again, so further saves need no consent.
    catalogDamaged_ = false;
    if (convertedFile_) {
        std::error_code ec;
        std::filesystem::remove(*convertedFile_, ec);
        convertedFile_.reset();
    }
    return true;
}

void ValuationModule::quit() {
    // Makes a second call harmless: the catalog is not saved, and the user not asked, twice.
    if (!open_)
        return;
    save();
    open_ = false;
}

} // namespace domora
