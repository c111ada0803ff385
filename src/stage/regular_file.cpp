/*
 * Reads a whole file into memory under a byte limit, and turns a refusal or a failed read into a
 * kind of fault with a short phrase. The file is opened first and then judged through its
 * descriptor, so the type and size that were checked belong to the very file that is read.
 * read_regular_file hands the fault back in its result, while read_content_file builds on it and
 * throws.
 */
#include "stage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "stage/errors.h"

namespace stage {
namespace {

// Closes the file it holds when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        // A failed open is held as a negative number, with nothing to close.
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

RegularFile faulty(RegularFile::Fault fault, std::string why) {
    RegularFile out;
    out.fault = fault;
    out.why = std::move(why);
    return out;
}

RegularFile too_big(std::uintmax_t size, std::uintmax_t max_bytes) {
    RegularFile out = faulty(RegularFile::Fault::TooBig, "holds " + std::to_string(size) + " bytes, more than the " +
                                                             size_limit_text(max_bytes) + " it may hold");
    out.size = size;
    return out;
}

}  // namespace

std::string size_limit_text(std::uintmax_t bytes) {
    // A larger unit is used only when it divides the size exactly, so a limit is never rounded:
    // 65536 gives "64 KiB", but 1536 gives "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

RegularFile read_regular_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    using Fault = RegularFile::Fault;
    // O_NONBLOCK: a pipe with no writer opens at once instead of waiting for one; it is then
    // refused for what it is. A regular file reads the same with it.
    const OpenFile f(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (f.fd() < 0) {
        // Kept at once, since later library calls may change errno.
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return faulty(Fault::Missing, "does not exist");
        if (e == ELOOP) return faulty(Fault::NotAFile, "is a loop of symbolic links, not a file");
        if (e == ENXIO) return faulty(Fault::NotAFile, "is a socket or a device, not a file");
        return faulty(Fault::Unreadable, std::string("cannot be read (") + std::strerror(e) + ")");
    }
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0) return faulty(Fault::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return faulty(Fault::Folder, "is a folder, not a file");
    if (S_ISFIFO(st.st_mode)) return faulty(Fault::NotAFile, "is a pipe, not a file");
    if (!S_ISREG(st.st_mode)) return faulty(Fault::NotAFile, "is a device or a socket, not a file");
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > max_bytes) return too_big(size, max_bytes);

    RegularFile out;
    // The spare byte lets a file that did not grow reach its end without enlarging the buffer: for
    // 100 bytes the buffer is 101, one read fills 100 and the next, with one byte of room, returns
    // 0.
    out.text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t done = 0;
    // The file may grow while it is read: no further than one byte past its limit.
    for (;;) {
        if (done == out.text.size()) {
            // A full buffer longer than the limit proves the file is too big. With a limit of 1024
            // and a first size of 10, the buffer goes from 11 to min(1025, 4118) = 1025 bytes;
            // once those are full the file is refused, and the size given is what was read so far.
            if (out.text.size() > max_bytes) return too_big(done, max_bytes);
            out.text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(max_bytes + 1, out.text.size() * 2 + 4096)));
        }
        const ssize_t n = ::read(f.fd(), out.text.data() + done, out.text.size() - done);
        // A signal came before any data was read; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return faulty(Fault::Unreadable, std::string("cannot be read (") + std::strerror(errno) + ")");
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done > max_bytes) return too_big(done, max_bytes);
    // Drops the unused tail, so the text holds just the bytes read.
    out.text.resize(done);
    out.size = done;
    return out;
}

std::string read_content_file(const std::filesystem::path& file, std::uintmax_t max_bytes) {
    RegularFile f = read_regular_file(file, max_bytes);
    if (!f.read()) throw ContentError(file.string() + ": " + f.why);
    return std::move(f.text);
}

std::optional<std::size_t> first_nul(std::string_view text) {
    const std::size_t at = text.find('\0');
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

std::string nul_fault(std::size_t at) { return "holds a NUL byte at byte " + std::to_string(at) + ", which JSON has no place for"; }

}  // namespace stage
