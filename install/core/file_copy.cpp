#include "install/core/file_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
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

// A new temporary file beside the destination; -1 with errno set on failure.
int createTemporary(const std::filesystem::path& to, std::string& name) {
    name = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    return ::mkstemp(name.data());
}

} // namespace

BufferSource heapBuffers() {
    return [](std::size_t bytes) { return std::unique_ptr<char[]>(new (std::nothrow) char[bytes]); };
}

CopyStatus FileCopier::copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return CopyStatus::SourceMissing;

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
    if (::fchmod(out.get(), st.st_mode & 07777) != 0 || ::fsync(out.get()) != 0 || !out.close() ||
        ::rename(tmp.c_str(), to.c_str()) != 0)
        return fail(CopyStatus::CannotWrite);
    return CopyStatus::Ok;
}

} // namespace domora::install
