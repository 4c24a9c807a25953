#include "install/core/file_copy.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <stdio.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace domora::install {
namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

// A full block, unless the file ends first; -1 on an error.
ssize_t readBlock(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool writeBlock(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string temporaryPrefix(const std::filesystem::path& to) {
    return "." + to.filename().string() + ".";
}

// A new temporary file beside the destination; -1 with errno set on failure.
int createTemporary(const std::filesystem::path& to, std::string& name) {
    name = (to.parent_path() / (temporaryPrefix(to) + "XXXXXX")).string();
    return ::mkstemp(name.data());
}

bool isTemporaryName(std::string_view entry, std::string_view prefix) {
    constexpr std::string_view kTailChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return entry.size() == prefix.size() + 6 && entry.starts_with(prefix) &&
           entry.substr(prefix.size()).find_first_not_of(kTailChars) == std::string_view::npos;
}

// Moves the temporary to the destination unless something is there (a file, a link, a
// folder), in one step so that nothing there can be replaced; a temporary left is the
// caller's to remove. False only when it could not be done for another reason.
bool placeUnlessTaken(const std::string& tmp, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST) {
        ::unlink(tmp.c_str());
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a new hard link cannot replace anything either.
    if (::link(tmp.c_str(), to.c_str()) != 0 && errno != EEXIST)
        return false;
    ::unlink(tmp.c_str());
    return true;
}

} // namespace

void removeCopyLeftovers(const std::filesystem::path& destination) {
    const std::string prefix = temporaryPrefix(destination);
    const std::filesystem::path folder =
        destination.has_parent_path() ? destination.parent_path() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    const int scan = ::dup(dir);
    DIR* d = scan < 0 ? nullptr : ::fdopendir(scan);
    if (!d) {
        if (scan >= 0)
            ::close(scan);
        ::close(dir);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryName(e->d_name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
    ::close(dir);
}

BufferSource heapBuffers() {
    return
        [](std::size_t bytes) { return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]); };
}

CopyStatus FileCopier::copy(const std::filesystem::path& from, const std::filesystem::path& to,
                            AtDestination existing) {
    // Without waiting: a pipe or a device in the distribution is no file to copy.
    Fd in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return CopyStatus::SourceMissing;

    removeCopyLeftovers(to);
    std::string tmp;
    int fd = createTemporary(to, tmp);
    if (fd < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(to.parent_path(), ec);
        fd = createTemporary(to, tmp);
    }
    if (fd < 0)
        return CopyStatus::CannotWrite;
    Fd out(fd);
    const auto fail = [&](CopyStatus status) {
        ::unlink(tmp.c_str());
        return status;
    };

    // One byte more than a block, as the copy has always taken.
    std::unique_ptr<char[]> buffer = buffers_(blockSize_ + 1);
    if (!buffer && blockSize_ != kSmallCopyBlock) {
        blockSize_ = kSmallCopyBlock;
        buffer = buffers_(blockSize_ + 1);
    }
    if (!buffer)
        return fail(CopyStatus::NoMemory);

    for (;;) {
        const ssize_t n = readBlock(in.get(), buffer.get(), blockSize_);
        if (n < 0)
            return fail(CopyStatus::SourceMissing);
        if (!writeBlock(out.get(), buffer.get(), static_cast<std::size_t>(n)))
            return fail(CopyStatus::CannotWrite);
        if (static_cast<std::size_t>(n) < blockSize_)
            break;
    }
    if (::fchmod(out.get(), st.st_mode & 07777) != 0 || ::fsync(out.get()) != 0 || !out.close())
        return fail(CopyStatus::CannotWrite);
    if (existing == AtDestination::Replace)
        return ::rename(tmp.c_str(), to.c_str()) == 0 ? CopyStatus::Ok
                                                      : fail(CopyStatus::CannotWrite);
    return placeUnlessTaken(tmp, to) ? CopyStatus::Ok : fail(CopyStatus::CannotWrite);
}

} // namespace domora::install
