#include "platform/files/pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <stb_image_write.h>

#include "platform/files/kept_file.h"
#include "stage/regular_file.h"

namespace platform {
namespace {

constexpr std::string_view pictures_key = "XDG_PICTURES_DIR";
// What a photo is written to before it takes its name, in the same folder: hidden, and with
// mkstemp's six letters after it, a name only ours have.
constexpr std::string_view photo_temporary = ".sprinkle-photo";
// More tries than any child taps in one second; beyond them something else is wrong.
constexpr int most_names = 100;

// The quoted value of a user-dirs.dirs line, its backslash escapes undone; nothing when the line
// holds no quoted value alone.
std::optional<std::string> quoted(std::string_view v) {
    if (v.size() < 2 || v.front() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) {
            out += v[++i];
            continue;
        }
        if (v[i] == '"') {
            const std::string_view rest = v.substr(i + 1);
            if (rest.find_first_not_of(" \t\r") != std::string_view::npos) return std::nullopt;
            return out;
        }
        out += v[i];
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> pictures_dir_in(std::string_view value, const std::filesystem::path& home) {
    const auto v = quoted(value);
    if (!v) return std::nullopt;
    if (*v == "$HOME" || *v == "$HOME/") return home;
    if (v->starts_with("$HOME/")) return home / v->substr(6);
    if (v->starts_with("/")) return std::filesystem::path(*v);
    return std::nullopt;
}

bool absolute(const std::optional<std::string>& value) { return value && value->starts_with("/"); }

std::string local_time_name(const std::string& name, std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    return name + " " + stamp;
}

// Gives the written temporary file its name, never over a file that is there (errno EEXIST
// then): in one step where the file system can, so that the name only ever holds a whole picture.
bool take_name(const std::string& temp, const std::string& file) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
#endif
    // A file system that cannot rename without replacing: a second name for the whole file,
    // then the temporary one goes.
    if (::link(temp.c_str(), file.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // Nor link: the name is taken by an empty file, then replaced by the whole one. A kill can
    // then leave an empty file, never a torn picture.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) == 0) return true;
    const int rename_errno = errno;
    ::unlink(file.c_str());
    errno = rename_errno;
    return false;
}

void add_bytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::string*>(context);
    out.append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Environment process_environment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

std::optional<std::filesystem::path> pictures_dir_in_user_dirs(std::string_view text, const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    bool said = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        line.remove_prefix(first);
        if (!line.starts_with(pictures_key) || line.size() == pictures_key.size() || line[pictures_key.size()] != '=') continue;
        // As in the shell that reads the file, the last line that sets it counts.
        said = true;
        found = pictures_dir_in(line.substr(pictures_key.size() + 1), home);
    }
    return said ? found : std::nullopt;
}

std::filesystem::path pictures_folder(const Environment& environment) {
    if (const auto named = environment(pictures_key.data()); absolute(named)) return *named;
    const auto home = environment("HOME");
    if (!absolute(home)) return {};
    const auto config = environment("XDG_CONFIG_HOME");
    const std::filesystem::path dirs =
        (absolute(config) ? std::filesystem::path(*config) : std::filesystem::path(*home) / ".config") / "user-dirs.dirs";
    // The desktop writes a few hundred bytes; anything that is no such file (a pipe, a device, a
    // folder, far too big) says nothing, as a missing one does.
    if (const stage::RegularFile f = stage::read_regular_file(dirs, stage::file_limits::small_text); f.read())
        if (auto named = pictures_dir_in_user_dirs(f.text, *home)) return *named;
    return std::filesystem::path(*home) / "Pictures";
}

KeptPicture keep_new_png(const std::filesystem::path& folder, const std::string& name,
                         std::chrono::system_clock::time_point when, const RgbPicture& picture) {
    KeptPicture out;
    if (folder.empty()) {
        out.fault = "no pictures folder (no home folder)";
        return out;
    }
    std::string png;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3 ||
        !stbi_write_png_to_func(add_bytes, &png, picture.width, picture.height, 3, picture.rgb.data(), picture.width * 3)) {
        out.fault = "the picture could not be made into a PNG";
        return out;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        out.fault = folder.string() + ": " + ec.message();
        return out;
    }
    // A photo a kill cut short left its temporary file: it goes now.
    remove_stale_temporaries(folder, photo_temporary);

    // Written whole and flushed under a temporary name first: a kill or a power cut mid-write
    // leaves no torn picture under a real photo's name.
    std::string temp = (folder / (std::string(photo_temporary) + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        out.fault = folder.string() + ": " + std::strerror(errno);
        return out;
    }
    // mkstemp makes the file for its user alone; a photo is for the family to look at.
    bool written = ::fchmod(fd, 0644) == 0 && write_all(fd, png) && ::fsync(fd) == 0;
    int write_errno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        write_errno = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        out.fault = folder.string() + ": " + std::strerror(write_errno);
        return out;
    }
    const std::string stem = local_time_name(name, when);
    for (int n = 1; n <= most_names; ++n) {
        const std::filesystem::path file = folder / (n == 1 ? stem + ".png" : stem + " (" + std::to_string(n) + ").png");
        // A picture already there, kept a moment ago or by anyone else, stays as it is.
        if (take_name(temp, file.string())) {
            // The new name itself survives a power cut.
            if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                ::fsync(dir);
                ::close(dir);
            }
            out.file = file;
            return out;
        }
        if (errno == EEXIST) continue;
        out.fault = file.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return out;
    }
    ::unlink(temp.c_str());
    out.fault = folder.string() + ": " + std::to_string(most_names) + " pictures of " + stem + " already";
    return out;
}

}  // namespace platform
