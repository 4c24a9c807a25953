#pragma once
// One file copied block by block to a temporary name beside the destination and renamed into
// place, so that an interrupted installation never leaves half a file under the real name.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

namespace domora::install {

enum class CopyStatus { Ok, SourceMissing, CannotWrite, NoMemory };
// What a copy does with a file already at the destination.
enum class AtDestination { Replace, Keep };

inline constexpr std::size_t kCopyBlock = 32768;
inline constexpr std::size_t kSmallCopyBlock = 1024;

// Hands out a copy buffer, or null when the memory cannot be had.
using BufferSource = std::function<std::unique_ptr<char[]>(std::size_t bytes)>;
BufferSource heapBuffers();

// Removes what interrupted copies to this destination left beside it: regular files of this
// user named as the copy's temporaries, ".NAME." followed by six letters or digits.
void removeCopyLeftovers(const std::filesystem::path& destination);

// The block size in use: it drops to the small block for this and every later copy once a
// buffer of the large one cannot be had.
class FileCopier {
public:
    explicit FileCopier(BufferSource buffers = heapBuffers()) : buffers_(std::move(buffers)) {}

    // A destination whose folder does not exist gets the folder, once. The copy keeps the
    // source's permission bits. Leftovers of earlier copies to the destination are removed
    // first; a failed copy leaves no temporary. With Keep, anything found at the destination
    // when the copy is put in place stays, untouched, and the copy goes (still Ok).
    CopyStatus copy(const std::filesystem::path& from, const std::filesystem::path& to,
                    AtDestination existing = AtDestination::Replace);
    std::size_t blockSize() const { return blockSize_; }

private:
    BufferSource buffers_;
    std::size_t blockSize_ = kCopyBlock;
};

} // namespace domora::install
