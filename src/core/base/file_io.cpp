#include "core/base/file_io.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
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
    void reset(int fd) {
        close();
        fd_ = fd;
    }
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

// The temporary of a save of NAME: ".NAME.domora-save", found by its name alone.
std::string temporaryNameOf(const std::string& target) {
    return "." + target + ".domora-save";
}

// Removes the temporary `name` when a killed writer left it: a regular file of ours that no
// writer holds locked (a writer locks its temporary until it is renamed). True when the name
// is free now.
bool removeStaleTemporary(int dir, const std::string& name) {
    FileDescriptor fd(::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    struct stat now {};
    if (::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
           ::unlinkat(dir, name.c_str(), 0) == 0;
}

// Whether `name` in the directory is the file open as fd (no other writer took the name).
bool names(int dir, const std::string& name, int fd) {
    struct stat ours {
    }, named{};
    return ::fstat(fd, &ours) == 0 &&
           ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ours.st_dev == named.st_dev && ours.st_ino == named.st_ino;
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

// Gives the unnamed file its temporary name beside the target, or, while another writer
// holds that name, a random one; empty on failure.
std::string linkUnnamed(int fd, int dir, const std::string& target) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string derived = temporaryNameOf(target);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::linkat(AT_FDCWD, self.c_str(), dir, derived.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return derived;
        if (errno != EEXIST)
            return {};
        if (!removeStaleTemporary(dir, derived))
            break;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = derived + "." + randomTail();
        if (::linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return {};
}

// A named temporary beside the target (file systems without O_TMPFILE): its own name, or,
// while another writer holds that, a random one; -1 on failure.
int createNamed(int dir, const std::string& target, std::string& name) {
    const std::string derived = temporaryNameOf(target);
    const auto create = [&] {
        return ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0600);
    };
    name = derived;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = create();
        if (fd >= 0 || errno != EEXIST)
            return fd;
        if (!removeStaleTemporary(dir, name))
            break;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        name = derived + "." + randomTail();
        const int fd = create();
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

// Writes the bytes to a new temporary file beside the target, flushed to the disk, names it in
// `temp` and leaves it open in `fd`, locked until it is renamed (so that no other writer takes
// it for one a killed writer left). Unnamed while it is written, so that a kill leaves nothing,
// where the file system (and /proc for the naming) allows; otherwise NoUnnamedFiles and nothing
// is left behind.
Temporary writeTemporary(int dir, const std::string& target, std::string_view bytes,
                         mode_t permissions, bool unnamed, FileDescriptor& fd, std::string& temp) {
    temp.clear();
    fd.reset(unnamed ? createUnnamed(dir) : createNamed(dir, target, temp));
    if (!fd.valid())
        return unnamed ? Temporary::NoUnnamedFiles : Temporary::Failed;
    // Where the file system has no locks the save goes on: a temporary that cannot be locked
    // is never taken for a stale one either.
    ::flock(fd.get(), LOCK_EX);
    bool ok =
        ::fchmod(fd.get(), permissions) == 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    bool naming = false;
    if (ok && unnamed) {
        temp = linkUnnamed(fd.get(), dir, target);
        naming = temp.empty();
    }
    if (ok && !naming)
        return Temporary::Written;
    if (!temp.empty())
        ::unlinkat(dir, temp.c_str(), 0);
    fd.close();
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
    const mode_t permissions = permissionsFor(path, mode);

    FileDescriptor fd(-1);
    std::string temp;
    Temporary written = writeTemporary(dir.get(), target, bytes, permissions, true, fd, temp);
    if (written == Temporary::NoUnnamedFiles)
        written = writeTemporary(dir.get(), target, bytes, permissions, false, fd, temp);
    if (written != Temporary::Written)
        return false;
    // Renamed only while the name is still ours.
    if (!names(dir.get(), temp, fd.get()))
        return false;
    if (::renameat(dir.get(), temp.c_str(), dir.get(), target.c_str()) != 0) {
        ::unlinkat(dir.get(), temp.c_str(), 0);
        return false;
    }
    ::fsync(dir.get());
    return true;
}

} // namespace domora
