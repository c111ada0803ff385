#include "platform/ads/consent_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "stage/printable_text.h"

namespace ads {
namespace {

// A consent file is a few dozen bytes; anything far bigger is not ours.
constexpr std::uintmax_t max_file_bytes = 4096;
// What mkstemp replaces with six letters or digits to name a save's temporary file.
constexpr std::string_view temporary_suffix = ".XXXXXX";

bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The name of a save's temporary file: the file's name, a dot and the six letters or digits
// mkstemp chose.
bool temporary_name(std::string_view name) {
    const std::string_view base = ConsentStore::file_name;
    if (name.size() != base.size() + temporary_suffix.size() || !name.starts_with(base) || name[base.size()] != '.') return false;
    const std::string_view random = name.substr(base.size() + 1);
    return std::all_of(random.begin(), random.end(), is_alnum);
}

// The note is one log line; its parts are joined, not put on lines of their own.
void add_to_note(std::string& note, const std::string& part) {
    if (part.empty()) return;
    note += note.empty() ? part : "; " + part;
}

std::string errno_text(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes all of text to fd, going on after short writes and interruptions.
bool write_all(int fd, const std::string& text) {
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

}  // namespace

std::optional<ConsentStatus> consent_status_from(std::string_view name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::Denied, ConsentStatus::DoNotTrack,
                            ConsentStatus::PotentialWhitelist, ConsentStatus::Consented})
        if (to_string(s) == name) return s;
    return std::nullopt;
}

ConsentStore::ConsentStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ConsentStore::file() const { return folder_.empty() ? folder_ : folder_ / file_name; }

ConsentStore::Loaded ConsentStore::load() const {
    Loaded out = read();
    add_to_note(out.note, remove_stale_temporaries());
    return out;
}

// A save writes its temporary file and renames it within one call, so a file of that name
// found here was left by a save that never finished. Only regular files of exactly that name
// are touched: the folder may be one the player chose and keeps other things in.
std::string ConsentStore::remove_stale_temporaries() const {
    if (folder_.empty()) return {};
    std::error_code ec;
    int removed = 0;
    std::string failures;
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        std::error_code entry_ec;
        const std::string name = it->path().filename().string();
        if (!temporary_name(name) || it->symlink_status(entry_ec).type() != std::filesystem::file_type::regular) continue;
        if (std::filesystem::remove(it->path(), entry_ec))
            ++removed;
        else if (entry_ec)
            add_to_note(failures, "cannot remove " + name + " (" + entry_ec.message() + ")");
    }
    std::string note;
    if (removed > 0)
        note = "removed " + std::to_string(removed) + (removed == 1 ? " temporary file" : " temporary files") +
               " of interrupted saves from " + folder_.string();
    add_to_note(note, failures);
    return note;
}

ConsentStore::Loaded ConsentStore::read() const {
    Loaded out;
    if (folder_.empty()) {
        out.note = "no data folder: the consent answer is kept for this run only";
        return out;
    }
    const auto path = file();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        out.note = "no consent answer stored yet in " + folder_.string();
        return out;
    }
    auto corrupt = [&](const std::string& why) {
        out.consent = {};
        out.corrupt = true;
        out.note = "the consent file " + path.string() + " " + why + "; starting with no answer";
        return out;
    };
    if (!std::filesystem::is_regular_file(path, ec)) return corrupt("is not a file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return corrupt("cannot be read (" + ec.message() + ")");
    if (size == 0) return corrupt("is empty");
    if (size > max_file_bytes) return corrupt("is too big to be a consent answer");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return corrupt("cannot be read");

    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return corrupt("is not a JSON object");
    const auto status = doc.find("consent");
    if (status == doc.end() || !status->is_string()) return corrupt("has no \"consent\" text");
    const auto parsed = consent_status_from(status->get<std::string>());
    if (!parsed) return corrupt("has an unknown consent value \"" + stage::printable_text(status->get<std::string>()) + "\"");
    const auto forced = doc.find("gdpr_forced");
    if (forced != doc.end() && !forced->is_boolean()) return corrupt("has a \"gdpr_forced\" that is not true or false");
    out.consent.status = *parsed;
    out.consent.gdpr_forced = forced != doc.end() && forced->get<bool>();
    return out;
}

std::optional<std::string> ConsentStore::save(const StoredConsent& consent) const {
    if (folder_.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) {
        // A folder the game makes holds only this player's answers: nobody else needs to look
        // inside. One that already exists keeps its mode (it may be a folder the player chose).
        if (folder_.has_parent_path()) std::filesystem::create_directories(folder_.parent_path(), ec);
        if (::mkdir(folder_.c_str(), S_IRWXU) != 0 && errno != EEXIST)
            return errno_text(("cannot make the data folder " + folder_.string()).c_str());
    }

    const nlohmann::json doc = {{"consent", std::string(to_string(consent.status))}, {"gdpr_forced", consent.gdpr_forced}};
    const std::string text = doc.dump(2) + "\n";

    std::string temp = (folder_ / (std::string(file_name) + std::string(temporary_suffix))).string();
    // mkstemp makes the file with mode 0600 and fails rather than follow or reuse a name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno_text(("cannot make a temporary file in " + folder_.string()).c_str());
    bool ok = write_all(fd, text) && ::fsync(fd) == 0;
    const std::string write_error = ok ? "" : errno_text("cannot write the consent answer");
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return write_error.empty() ? errno_text("cannot write the consent answer") : write_error;
    }
    if (::rename(temp.c_str(), file().c_str()) != 0) {
        const std::string error = errno_text(("cannot replace " + file().string()).c_str());
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself survive a power cut.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

std::filesystem::path default_data_dir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "sprinkle-kitchen";
    const char* home = std::getenv("HOME");
    if (home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "sprinkle-kitchen";
    return {};
}

}  // namespace ads
