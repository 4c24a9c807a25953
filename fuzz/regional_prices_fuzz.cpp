// The regional price table (DARODO.DAT): any bytes read without harm, and a table read whole
// writes and reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/valuation/regional_prices.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedRegions read = decodeRegionalPrices({reinterpret_cast<const char*>(data), size});
    if (read.damaged)
        return 0;
    const std::string written = encodeRegionalPrices(read.table);
    const DecodedRegions again = decodeRegionalPrices(written);
    if (again.damaged || encodeRegionalPrices(again.table) != written)
        __builtin_trap();
    return 0;
}
