#pragma once
// How a save attempt ended.

namespace domora {

// Save as that the user cancelled did not fail.
enum class SaveResult { Saved, Cancelled, Failed };

} // namespace domora
