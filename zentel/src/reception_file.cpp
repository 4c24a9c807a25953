#include "reception_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "zentel/telesoftware_origin.h"

namespace zentel {
namespace {

const char* const kTemp = kReceptionTempFile.data();

// The folder of the origin records, made when missing; -1 when there is none to be had (a
// file of that name, a symbolic link).
int openOriginFolder(int directory, bool make) {
    const std::string folder(kOriginFolder);
    if (make)
        ::mkdirat(directory, folder.c_str(), 0700);
    return ::openat(directory, folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void writeOrigin(int directory, const std::string& name, const FileOrigin& origin) {
    const int folder = openOriginFolder(directory, true);
    if (folder < 0)
        return;
    const int fd =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const std::string text = formatOrigin(origin);
        bool ok = true;
        for (std::size_t done = 0; ok && done < text.size();) {
            const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            ok = n > 0 || (n < 0 && errno == EINTR);
            done += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        if (::close(fd) != 0 || !ok)
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::close(folder);
}

void removeOrigin(int directory, const std::string& name) {
    const int folder = openOriginFolder(directory, false);
    if (folder < 0)
        return;
    ::unlinkat(folder, name.c_str(), 0);
    ::close(folder);
}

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
                                                  std::optional<std::time_t> modified,
                                                  std::string_view centre) {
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
    // The old file's record goes before the new file takes its name: no record is ever
    // read as the new file's that is not.
    if (ok)
        removeOrigin(directory_, name);
    // rename replaces whatever stands under the name, a symbolic link included, without
    // following it; a directory of that name makes it fail.
    ok = ok && ::renameat(directory_, kTemp, directory_, name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(directory_, kTemp, 0);
        return std::nullopt;
    }
    if (!centre.empty())
        writeOrigin(directory_, name,
                    {std::string(centre), static_cast<std::uint64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtime),
                     static_cast<std::uint64_t>(st.st_ino)});
    return ReceivedFile{name, size_, st.st_mtime};
}

void ReceptionFile::discard() {
    if (fd_ < 0)
        return;
    close();
    ::unlinkat(directory_, kTemp, 0);
}

} // namespace zentel
