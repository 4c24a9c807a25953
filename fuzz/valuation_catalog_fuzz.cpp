// The valuation catalog (OBJEKT.DAT): any bytes read without harm, and a catalog read whole
// writes and reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/valuation/valuation_catalog.h"

using namespace domora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DecodedCatalog read = decodeCatalog({reinterpret_cast<const char*>(data), size});
    if (read.damaged)
        return 0;
    const std::string written = encodeCatalog(read.catalog);
    const DecodedCatalog again = decodeCatalog(written);
    if (again.damaged || encodeCatalog(again.catalog) != written)
        __builtin_trap();
    return 0;
}
