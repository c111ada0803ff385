#include "platform/files/pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <stb_image_write.h>

#include "platform/files/kept_file.h"

namespace platform {
namespace {

constexpr std::string_view pictures_key = "XDG_PICTURES_DIR";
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
    std::ifstream in(dirs);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (auto named = pictures_dir_in_user_dirs(text.str(), *home)) return *named;
    }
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
    const std::string stem = local_time_name(name, when);
    for (int n = 1; n <= most_names; ++n) {
        const std::filesystem::path file = folder / (n == 1 ? stem + ".png" : stem + " (" + std::to_string(n) + ").png");
        // O_EXCL: a picture already there, kept a moment ago or by anyone else, stays as it is.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            out.fault = file.string() + ": " + std::strerror(errno);
            return out;
        }
        const bool written = write_all(fd, png);
        const int write_errno = errno;
        if (::close(fd) != 0 || !written) {
            out.fault = file.string() + ": " + std::strerror(written ? errno : write_errno);
            ::unlink(file.c_str());
            return out;
        }
        out.file = file;
        return out;
    }
    out.fault = folder.string() + ": " + std::to_string(most_names) + " pictures of " + stem + " already";
    return out;
}

}  // namespace platform
