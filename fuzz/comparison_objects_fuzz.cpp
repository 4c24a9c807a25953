// The comparison objects (dmr_obj.dat, and DMR_OBJ.DAT that the valuation module converts):
// any bytes read without harm, converted without harm, and lists read whole write and read
// back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/valuation/comparison_objects.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedComparison read =
        decodeComparisonObjects({reinterpret_cast<const char*>(data), size});
    ValuationCatalog catalog;
    convertIntoCatalog(read.lists, catalog);
    if (read.listsInError > 0)
        return 0;
    const std::string written = encodeComparisonObjects(read.lists);
    const DecodedComparison again = decodeComparisonObjects(written);
    if (again.listsInError > 0 || encodeComparisonObjects(again.lists) != written)
        __builtin_trap();
    return 0;
}
