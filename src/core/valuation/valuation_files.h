#pragma once
// The files of the valuation module on disk: the catalog "OBJEKT.DAT" (data directory), the
// regional price table "DARODO.DAT" (program directory, read only) and the conditions
// library's comparison file, which the module converts once. Reads are bounded; the catalog
// is written to a temporary file that then replaces it.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/valuation/comparison_objects.h"
#include "core/valuation/regional_prices.h"
#include "core/valuation/valuation_catalog.h"

namespace domora {

inline constexpr std::string_view kCatalogFileName = "OBJEKT.DAT";
inline constexpr std::string_view kRegionalPricesFileName = "DARODO.DAT";
// The library writes "dmr_obj.dat"; the old platform did not tell the two spellings apart.
inline constexpr std::string_view kOldComparisonFileName = "DMR_OBJ.DAT";
inline constexpr std::string_view kComparisonFileName = "dmr_obj.dat";
// Where an old comparison file that could not be converted is put aside.
inline constexpr std::string_view kUnconvertedSuffix = ".defekt";

// No file of these formats comes near this.
inline constexpr std::size_t kValuationFileMaxBytes = std::size_t{16} << 20;

enum class LoadStatus { Ok, Missing, Damaged };

struct LoadedCatalog {
    ValuationCatalog catalog;
    LoadStatus status = LoadStatus::Missing;
};
LoadedCatalog loadCatalog(const std::filesystem::path& file);
bool saveCatalog(const std::filesystem::path& file, const ValuationCatalog& catalog);

struct LoadedRegions {
    RegionalPriceTable table;
    LoadStatus status = LoadStatus::Missing;
};
LoadedRegions loadRegionalPrices(const std::filesystem::path& file);

struct LoadedComparison {
    ComparisonLists lists;
    LoadStatus status = LoadStatus::Missing;
    bool opened = false; // the file began as a stream of comparison lists
};
LoadedComparison loadComparisonObjects(const std::filesystem::path& file);
bool saveComparisonObjects(const std::filesystem::path& file, const ComparisonLists& lists);

// The old comparison file in dir under either spelling, if there is one.
std::optional<std::filesystem::path> findOldComparisonFile(const std::filesystem::path& dir);

} // namespace domora
