/*
 * Reads whole files and replaces them in one step, turning the failures it detects into ToolError.
 * A write goes to a temporary file beside the target, is closed and checked, and only then
 * renamed, so the old content stays in place until the new is complete.
 */
#include "atomic_file.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace sprinkle::tools {

void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    // The process id keeps two tools writing into one folder from sharing a temp name.
    const fs::path temp = target.string() + ".tmp-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw ToolError(target.string() + ": cannot open for writing");
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so a full disk may show up only here; the check has
        // to follow it.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw ToolError(target.string() + ": write failed (disk full?)");
        }
    }
    std::error_code error;
    // The error_code form does not throw its own exception, which leaves room to delete the
    // temporary file first.
    fs::rename(temp, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw ToolError(target.string() + ": cannot replace: " + error.message());
    }
}

void write_file_atomically(const std::filesystem::path& target, const std::string& text) {
    write_file_atomically(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string read_text_file(const std::filesystem::path& file) {
    std::error_code error;
    // Opening a folder can succeed on Linux, so it is ruled out beforehand. A missing path yields
    // false and is reported by the open below.
    if (std::filesystem::is_directory(file, error)) {
        throw ToolError(file.string() + ": is a folder, not a file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ToolError(file.string() + ": cannot open for reading");
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw ToolError(file.string() + ": read failed");
    }
    return text.str();
}

}  // namespace sprinkle::tools
