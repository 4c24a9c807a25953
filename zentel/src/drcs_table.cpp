#include "zentel/drcs_table.h"

namespace zentel {

const DrcsCharacter& DrcsTable::operator[](int code) const {
    static const DrcsCharacter undefined{};
    return holdsCode(code) ? characters_[code - kDrcsFirstCode] : undefined;
}

void DrcsTable::store(int code, const DrcsCharacter& character) {
    if (holdsCode(code))
        characters_[code - kDrcsFirstCode] = character;
}

} // namespace zentel
