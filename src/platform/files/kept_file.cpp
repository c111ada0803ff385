#include "platform/files/kept_file.h"

#include "stage/regular_file.h"
#include "stage/strict_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// What mkstemp replaces with six letters or digits to name a save's temporary file.
constexpr std::string_view temporary_suffix = ".XXXXXX";

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The name of a save's temporary file: the file's name, a dot and the six letters or digits
// mkstemp chose.
bool temporary_name(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + temporary_suffix.size() || !name.starts_with(base) || name[base.size()] != '.') return false;
    const std::string_view random = name.substr(base.size() + 1);
    return std::all_of(random.begin(), random.end(), is_alnum);
}

std::string errno_text(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

bool write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void add_to_note(std::string& note, const std::string& part) {
    if (part.empty()) return;
    note += note.empty() ? part : "; " + part;
}

KeptFile::KeptFile(std::filesystem::path folder, std::string name, std::uintmax_t max_bytes)
    : folder_(std::move(folder)), name_(std::move(name)), max_bytes_(max_bytes) {}

std::filesystem::path KeptFile::file() const { return folder_.empty() ? folder_ : folder_ / name_; }

KeptFile::Read KeptFile::read() const {
    Read out;
    if (folder_.empty()) {
        out.missing = true;
        return out;
    }
    stage::RegularFile f = stage::read_regular_file(file(), max_bytes_);
    switch (f.fault) {
        case stage::RegularFile::Fault::None: break;
        case stage::RegularFile::Fault::Missing: out.missing = true; return out;
        case stage::RegularFile::Fault::Folder:
        case stage::RegularFile::Fault::NotAFile: out.fault = "is not a file"; return out;
        case stage::RegularFile::Fault::TooBig: out.fault = "is too big"; return out;
        case stage::RegularFile::Fault::Unreadable: out.fault = f.why; return out;
    }
    if (f.text.empty()) {
        out.fault = "is empty";
        return out;
    }
    out.text = std::move(f.text);
    return out;
}

// A write makes its temporary file and renames it within one call, so a file of that name
// found here was left by one that never finished.
std::string remove_stale_temporaries(const std::filesystem::path& folder, std::string_view base) {
    if (folder.empty()) return {};
    std::error_code ec;
    int removed = 0;
    std::string failures;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code entry_ec;
        const std::string name = it->path().filename().string();
        if (!temporary_name(name, base) || it->symlink_status(entry_ec).type() != std::filesystem::file_type::regular)
            continue;
        if (std::filesystem::remove(it->path(), entry_ec))
            ++removed;
        else if (entry_ec)
            add_to_note(failures, "cannot remove " + name + " (" + entry_ec.message() + ")");
    }
    std::string note;
    if (removed > 0)
        note = "removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
               " of interrupted saves from " + folder.string();
    add_to_note(note, failures);
    return note;
}

KeptFile::ReadObject KeptFile::read_object() const {
    ReadObject out;
    Read kept = read();
    out.missing = kept.missing;
    if (!kept.text) {
        out.unreadable = !kept.missing;
        out.fault = std::move(kept.fault);
        return out;
    }
    std::string why;
    auto parsed = stage::parse_strict_json(*kept.text, why);
    // Text that is no JSON at all is told as what it is not: the object the file should hold.
    if (!parsed && why != "is not valid JSON") out.fault = why;
    else if (!parsed || !parsed->is_object()) out.fault = "is not a JSON object";
    else out.object = std::move(parsed);
    return out;
}

std::string KeptFile::remove_stale_temporaries() const { return platform::remove_stale_temporaries(folder_, name_); }

std::optional<std::string> KeptFile::save(const std::string& text) const {
    if (folder_.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        // A folder the game makes holds only this player's files: nobody else needs to look
        // inside. One that already exists keeps its mode (it may be a folder the player chose).
        if (folder_.has_parent_path()) std::filesystem::create_directories(folder_.parent_path(), ec);
        if (::mkdir(folder_.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return errno_text("cannot make the data folder " + folder_.string());
    }

    std::string temp = (folder_ / (name_ + std::string(temporary_suffix))).string();
    // mkstemp makes the file with mode 0600 and fails rather than follow or reuse a name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno_text("cannot make a temporary file in " + folder_.string());
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    const std::string write_error = ok ? "" : errno_text("cannot write " + file().string());
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return write_error.empty() ? errno_text("cannot write " + file().string()) : write_error;
    }
    if (::rename(temp.c_str(), file().c_str()) != 0) {
        const std::string error = errno_text("cannot replace " + file().string());
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself survive a power cut.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#ifdef __EMSCRIPTEN__
    // In a browser the data folder is a copy in memory of the page's IndexedDB store (the page
    // mounts it before the game starts); the new file reaches the store only when copied back.
    EM_ASM(FS.syncfs(false, function(err) {
        if (err) console.error("sprinkle: cannot keep the player's answers in the browser: " + err);
    }););
#endif
    return std::nullopt;
}

}  // namespace platform
