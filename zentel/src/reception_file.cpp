#include "reception_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentel {
namespace {

const char* const kTemp = kReceptionTempFile.data();

} // namespace

ReceptionFile::ReceptionFile(const std::filesystem::path& directory)
    : directory_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

ReceptionFile::~ReceptionFile() {
    discard(); // a transfer that did not finish leaves nothing behind
    if (directory_ >= 0)
        ::close(directory_);
}

void ReceptionFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ReceptionFile::create() {
    close();
    failed_ = false;
    size_ = 0;
    if (directory_ < 0)
        return false;
    ::unlinkat(directory_, kTemp, 0);
    fd_ = ::openat(directory_, kTemp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

void ReceptionFile::append(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 || failed_)
        return;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            return;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        size_ += static_cast<std::uint64_t>(n);
    }
}

std::optional<ReceivedFile> ReceptionFile::finish(const std::string& name,
                                                  std::optional<std::time_t> modified) {
    if (fd_ < 0)
        return std::nullopt;
    bool ok = !failed_;
    if (ok && modified) {
        const timespec times[2] = {{*modified, 0}, {*modified, 0}};
        ok = ::futimens(fd_, times) == 0;
    }
    struct stat st {};
    ok = ok && ::fsync(fd_) == 0 && ::fstat(fd_, &st) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    // rename replaces whatever stands under the name, a symbolic link included, without
    // following it; a directory of that name makes it fail.
    ok = ok && ::renameat(directory_, kTemp, directory_, name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(directory_, kTemp, 0);
        return std::nullopt;
    }
    return ReceivedFile{name, size_, st.st_mtime};
}

void ReceptionFile::discard() {
    if (fd_ < 0)
        return;
    close();
    ::unlinkat(directory_, kTemp, 0);
}

} // namespace zentel
