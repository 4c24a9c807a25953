#include "core/online/list_dialog.h"

#include <array>

namespace domora {

std::span<const int> ListDialog::tabStops() const {
    static constexpr std::array<int, 2> kStops{1, 106};
    return kStops;
}

bool confirmDeletion(UserDialogue& port) {
    return port.message(kDeleteEntryText, kDeleteEntryCaption, Buttons::OkCancel,
                        Icon::Question) == Answer::Ok;
}

int selectionAfterRemoval(int removed, std::size_t count) {
    return static_cast<std::size_t>(removed) < count ? removed : static_cast<int>(count) - 1;
}

} // namespace domora
