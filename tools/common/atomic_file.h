#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>

namespace sprinkle::tools {

// Every failure of a content tool: the message already names the file and what is wrong.
class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes next to the target and renames over it, so a reader (or a failed bake) never sees
// half a file. Throws ToolError naming the file.
void write_file_atomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void write_file_atomically(const std::filesystem::path& target, const std::string& text);

// Whole file as text; throws ToolError naming the file when it cannot be read.
std::string read_text_file(const std::filesystem::path& file);

}  // namespace sprinkle::tools
