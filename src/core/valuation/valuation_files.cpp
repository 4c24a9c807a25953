/*
 * Turns the valuation files into in-memory values and back. Each load reads the bytes under a size
 * bound and returns early if that fails; otherwise it hands them to the decoder of its format,
 * which can still lower an Ok status to Damaged. What was decoded is kept even then, so a caller
 * must look at the status before relying on the contents. The saves encode first and then replace
 * the file atomically.
 */
#include "core/valuation/valuation_files.h"

#include <string>
#include <system_error>

#include "core/base/file_io.h"

namespace domora {

namespace {

// Ok with the bytes, or why not.
LoadStatus readBytes(const std::filesystem::path& file, std::string& bytes) {
    FileBytes read = readFileBounded(file, kValuationFileMaxBytes);
    switch (read.status) {
    case FileBytes::Status::Ok:
        bytes = std::move(read.bytes);
        return LoadStatus::Ok;
    case FileBytes::Status::Missing:
        return LoadStatus::Missing;
    // Any result other than Ok or Missing becomes Damaged, so an unreadable file is not mistaken
    // for an absent one.
    default:
        return LoadStatus::Damaged;
    }
}

bool writeEncoded(const std::filesystem::path& file, const std::string& bytes) {
    // An empty encoding counts as a failure and never reaches the disk, so it cannot replace an
    // existing file.
    return !bytes.empty() && writeFileAtomically(file, bytes);
}

} // namespace

LoadedCatalog loadCatalog(const std::filesystem::path& file) {
    LoadedCatalog result;
    std::string bytes;
    result.status = readBytes(file, bytes);
    if (result.status != LoadStatus::Ok)
        return result;
    DecodedCatalog decoded = decodeCatalog(bytes);
    result.catalog = std::move(decoded.catalog);
    if (decoded.damaged)
        result.status = LoadStatus::Damaged;
    return result;
}

bool saveCatalog(const std::filesystem::path& file, const ValuationCatalog& catalog) {
    return writeEncoded(file, encodeCatalog(catalog));
}

LoadedRegions loadRegionalPrices(const std::filesystem::path& file) {
    LoadedRegions result;
    std::string bytes;
    result.status = readBytes(file, bytes);
    if (result.status != LoadStatus::Ok)
        return result;
    DecodedRegions decoded = decodeRegionalPrices(bytes);
    result.table = std::move(decoded.table);
    if (decoded.damaged)
        result.status = LoadStatus::Damaged;
    return result;
}

LoadedComparison loadComparisonObjects(const std::filesystem::path& file) {
    LoadedComparison result;
    std::string bytes;
    result.status = readBytes(file, bytes);
    if (result.status != LoadStatus::Ok)
        return result;
    DecodedComparison decoded = decodeComparisonObjects(bytes);
    result.lists = std::move(decoded.lists);
    result.opened = decoded.opened;
    // One list in error is enough for Damaged, although the lists that decoded are handed over
    // too.
    if (decoded.listsInError > 0)
        result.status = LoadStatus::Damaged;
    return result;
}

bool saveComparisonObjects(const std::filesystem::path& file, const ComparisonLists& lists) {
    return writeEncoded(file, encodeComparisonObjects(lists));
}

std::optional<std::filesystem::path> findOldComparisonFile(const std::filesystem::path& dir) {
    // Where both spellings exist as separate files, the upper-case one wins.
    for (std::string_view name : {kOldComparisonFileName, kComparisonFileName}) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // not there.
        std::error_code ec;
        const std::filesystem::path p = dir / std::string(name);
        if (std::filesystem::is_regular_file(p, ec))
            return p;
    }
    return std::nullopt;
}

} // namespace domora
