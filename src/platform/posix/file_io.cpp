// POSIX whole-file access, for the native build and its tests. Paths are
// UTF-8 bytes, which is what the file system takes here.
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

namespace sorvane {
namespace {

// A path with a NUL in it would name a different file once it reaches the
// system.
std::optional<std::string> system_path(std::string_view utf8_path) {
    if (utf8_path.empty() || utf8_path.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(utf8_path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a failed write-back, so the writer looks at it.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folder_of(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Beside the target, so that the rename stays within one file system.
std::string temporary_name(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
           std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ULL);
}

std::atomic<ReplaceFault> next_fault{ReplaceFault::none};

// The existing file rewritten through its own descriptor: no new file is
// needed in the folder.
bool rewrite_in_place(const std::string& path, std::string_view bytes) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    bool written = write_all(fd.get(), bytes) &&
                   ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 &&
                   ::fsync(fd.get()) == 0;
    return fd.close() && written;
}

}  // namespace

std::optional<std::string> read_file_bytes(std::string_view utf8_path, std::size_t limit) {
    auto path = system_path(utf8_path);
    if (!path) return std::nullopt;
    Descriptor fd(::open(path->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (static_cast<unsigned long long>(info.st_size) > limit) return std::nullopt;

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (static_cast<std::size_t>(n) > limit - bytes.size()) return std::nullopt;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

bool replace_file_bytes(std::string_view utf8_path, std::string_view bytes) {
    const ReplaceFault fault = next_fault.exchange(ReplaceFault::none);
    auto path = system_path(utf8_path);
    if (!path) return false;

    std::string temporary;
    int raw_fd = -1;
    int error = fault == ReplaceFault::temporary_access_denied ? EACCES : EEXIST;
    for (int attempt = 0; attempt < 16 && error == EEXIST; ++attempt) {
        temporary = temporary_name(*path);
        raw_fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = raw_fd < 0 ? errno : 0;
    }
    // A folder closed to us: the file itself may still be open to us. A
    // missing file stays missing, as the folder takes no new one.
    if (raw_fd < 0) return (error == EACCES || error == EPERM) && rewrite_in_place(*path, bytes);
    Descriptor fd(raw_fd);

    bool written = write_all(fd.get(), bytes) && ::fsync(fd.get()) == 0 &&
                   fault != ReplaceFault::writing_temporary;
    written = fd.close() && written;
    if (!written || ::rename(temporary.c_str(), path->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable; the new contents are already in place
    // either way, so a failure here is not the caller's concern.
    Descriptor folder(::open(folder_of(*path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return true;
}

void fail_next_replace_for_tests(ReplaceFault fault) { next_fault = fault; }

bool file_exists(std::string_view utf8_path) {
    auto path = system_path(utf8_path);
    struct stat info {};
    return path && ::stat(path->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace sorvane
