#include "core/base/file_io.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace domora {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now; false when the close reported an error (for a written file: data lost).
    bool close() {
        if (fd_ < 0)
            return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

FileBytes readFileBounded(const std::filesystem::path& path, std::size_t maxBytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return {errno == ENOENT || errno == ENOTDIR ? FileBytes::Status::Missing
                                                    : FileBytes::Status::Unreadable,
                {}};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {FileBytes::Status::Unreadable, {}};
    if (!S_ISREG(st.st_mode))
        return {FileBytes::Status::NotRegular, {}};
    if (static_cast<std::size_t>(st.st_size) > maxBytes)
        return {FileBytes::Status::TooLarge, {}};

    // The size may change under us: read until the end, but never beyond the bound.
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {FileBytes::Status::Unreadable, {}};
        }
        if (n == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return {FileBytes::Status::TooLarge, {}};
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    return {FileBytes::Status::Ok, std::move(bytes)};
}

namespace {

constexpr std::string_view kNameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTempTail = 6; // as mkstemp's XXXXXX

// ".NAME." followed by six letters or digits: the temporaries this writer makes for NAME.
bool isTemporaryOf(std::string_view entry, std::string_view prefix) {
    if (entry.size() != prefix.size() + kTempTail || !entry.starts_with(prefix))
        return false;
    return entry.substr(prefix.size()).find_first_not_of(kNameChars) == std::string_view::npos;
}

// Temporaries of this target that a killed writer left behind: ours (same owner), regular files.
void removeStaleTemporaries(int dir, std::string_view prefix) {
    const int scan = ::dup(dir);
    if (scan < 0)
        return;
    DIR* d = ::fdopendir(scan);
    if (!d) {
        ::close(scan);
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryOf(e->d_name, prefix))
            continue;
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

std::string randomTail() {
    unsigned char raw[kTempTail] = {};
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (std::size_t i = 0; i < kTempTail; ++i)
            raw[i] = static_cast<unsigned char>(seed >> (4 * i));
    }
    std::string tail;
    for (const unsigned char c : raw)
        tail += kNameChars[c % kNameChars.size()];
    return tail;
}

// An unnamed file in the directory (O_TMPFILE), or -1 where the file system has none.
int createUnnamed(int dir) {
    return ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

// Gives the unnamed file a temporary name beside the target; empty on failure.
std::string linkUnnamed(int fd, int dir, const std::string& prefix) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = prefix + randomTail();
        if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// A named temporary beside the target (file systems without O_TMPFILE); -1 on failure.
int createNamed(int dir, const std::string& prefix, std::string& name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = prefix + randomTail();
        const int fd =
            ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

mode_t permissionsFor(const std::filesystem::path& path, FileMode mode) {
    struct stat old {};
    if (mode == FileMode::Keep && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        return old.st_mode & 07777;
    return 0600;
}

enum class Temporary { Written, NoUnnamedFiles, Failed };

// Writes the bytes to a new temporary file beside the target, flushed to the disk, and names it
// in `temp`. Unnamed while it is written, so that a kill leaves nothing, where the file system
// (and /proc for the naming) allows; otherwise NoUnnamedFiles and nothing is left behind.
Temporary writeTemporary(int dir, const std::string& prefix, std::string_view bytes,
                         mode_t permissions, bool unnamed, std::string& temp) {
    temp.clear();
    FileDescriptor fd(unnamed ? createUnnamed(dir) : createNamed(dir, prefix, temp));
    if (!fd.valid())
        return unnamed ? Temporary::NoUnnamedFiles : Temporary::Failed;
    bool ok =
        ::fchmod(fd.get(), permissions) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    bool naming = false;
    if (ok && unnamed) {
        temp = linkUnnamed(fd.get(), dir, prefix);
        naming = temp.empty();
    }
    ok = fd.close() && ok && !naming;
    if (ok)
        return Temporary::Written;
    if (!temp.empty())
        ::unlinkat(dir, temp.c_str(), 0);
    return naming ? Temporary::NoUnnamedFiles : Temporary::Failed;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileMode mode) {
    const std::string target = path.filename().string();
    if (target.empty() || target == "." || target == "..")
        return false;
    const std::filesystem::path dirPath = path.has_parent_path() ? path.parent_path() : ".";
    FileDescriptor dir(::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return false;
    const std::string prefix = "." + target + ".";
    removeStaleTemporaries(dir.get(), prefix);
    const mode_t permissions = permissionsFor(path, mode);

    std::string temp;
    Temporary written = writeTemporary(dir.get(), prefix, bytes, permissions, true, temp);
    if (written == Temporary::NoUnnamedFiles)
        written = writeTemporary(dir.get(), prefix, bytes, permissions, false, temp);
    if (written != Temporary::Written)
        return false;
    if (::renameat(dir.get(), temp.c_str(), dir.get(), target.c_str()) != 0) {
        ::unlinkat(dir.get(), temp.c_str(), 0);
        return false;
    }
    ::fsync(dir.get());
    return true;
}

} // namespace domora
