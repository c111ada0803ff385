#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// One small file the game keeps for the player in the data folder (the consent answer, the
// sound choice): readable only by its user, replaced atomically (a temporary file in the same
// folder, then a rename), so a crash mid-write leaves the old text or the new one, never half
// of one. The temporary file such a crash leaves behind is removed the next time it is read.
class KeptFile {
public:
    // An empty folder keeps nothing. A file over max_bytes is not one of ours.
    KeptFile(std::filesystem::path folder, std::string name, std::uintmax_t max_bytes);

    const std::filesystem::path& folder() const { return folder_; }
    // Empty when there is no folder.
    std::filesystem::path file() const;

    struct Read {
        std::optional<std::string> text;  // the whole file, when it could be read
        bool missing = false;             // no folder, or no file yet: a fresh install, not a fault
        std::string fault;                // why a file that is there cannot be used ("is empty", ...)
    };
    // Never throws.
    Read read() const;

    struct ReadObject {
        std::optional<nlohmann::json> object;  // the file's JSON object, when it holds one
        bool missing = false;                  // as for read()
        bool unreadable = false;               // the fault is the file's (read()'s), not its text's
        std::string fault;                     // why there is no object: read()'s fault, "has a key twice", ...
    };
    // The file read and parsed as strict JSON (no key twice), which must be an object. Never throws.
    ReadObject read_object() const;
    // Removes the temporary files that saves cut short by a crash or a kill left in the folder
    // (only regular files of exactly the temporary name); says how many, or nothing.
    std::string remove_stale_temporaries() const;
    // The reason when the text could not be written; nothing on success. Makes the folder
    // (readable only by its user) when it is missing.
    std::optional<std::string> save(const std::string& text) const;

private:
    std::filesystem::path folder_;
    std::string name_;
    std::uintmax_t max_bytes_;
};

// Removes from `folder` the temporary files, named `base` and the six letters or digits mkstemp
// chooses (`base`.XXXXXX), that writes cut short by a crash or a kill left there. Only regular
// files of exactly such a name are touched: the folder may be one the player keeps other things
// in. Says how many it removed, or what it could not, or nothing.
std::string remove_stale_temporaries(const std::filesystem::path& folder, std::string_view base);

// Writes all of text to fd, going on after short writes and interruptions; false on a fault
// (errno tells which).
bool write_all(int fd, std::string_view text);

// Joins two parts of a log line with "; " (an empty part adds nothing).
void add_to_note(std::string& note, const std::string& part);

}  // namespace platform
