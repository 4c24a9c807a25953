#include "core/online/list_dialog.h"

namespace domora {

bool confirmDeletion(UserDialogue& port) {
    return port.message(kDeleteEntryText, kDeleteEntryCaption, Buttons::OkCancel,
                        Icon::Question) == Answer::Ok;
}

int selectionAfterRemoval(int removed, std::size_t count) {
    return static_cast<std::size_t>(removed) < count ? removed : static_cast<int>(count) - 1;
}

} // namespace domora
