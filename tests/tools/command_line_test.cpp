/*
 * Runs the content tools through the shell, as a build would, and checks exit code, printed text
 * and the files left behind. Each case is a whole command line; run() sends its output to a file
 * in the scratch folder, waits for the end and reads the file back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "temp_folder.h"

namespace sprinkle::tools {
namespace {

using testing::fixture;
using testing::read_file;
using testing::TempFolder;

struct CommandResult {
    int exit_code = -1;
    std::string output;
};

std::string quoted(const std::filesystem::path& path) {
    std::string out = "'";
    for (const char c : path.string()) {
        // Inside single quotes the shell takes everything literally except the quote itself. It
        // therefore closes the string, adds an escaped quote and opens a new string: it's becomes
        // 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

CommandResult run(const std::string& command, const TempFolder& scratch) {
    const auto log = scratch.path() / "output.txt";
    // The order matters: standard output goes to the file first, then errors follow it there. Each
    // run overwrites the file, so the result holds one command's output.
    const int status = std::system((command + " > " + quoted(log) + " 2>&1").c_str());
    return CommandResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(log)};
}

// The build runs the tools as commands: a bad input must stop it with a message, and a good
// one must pass, whatever the libraries do underneath.
TEST(ContentToolCommands, ExitCodeAndMessageTellTheBuildWhatHappened) {
    TempFolder scratch("scratch");
    TempFolder out("out");
    const std::string baker = quoted(SPRINKLE_ATLAS_BAKER);
    const std::string renderer = quoted(SPRINKLE_SOUND_RENDERER);
    const auto bad_cue = scratch.write("Bad Cue.json", R"({"kind": "cue", "layers": [{"wave": "sine", "length": -1}]})");
    const auto good_cue = scratch.write("Good_Cue.json",
                                        R"({"kind": "cue", "layers": [{"wave": "sine", "note": "C5", "length": 0.1}]})");
    struct Case {
        std::string command;
        bool succeeds;
        std::string says;
    };
    const Case cases[] = {
        {baker + " --art " + quoted(fixture("art/two_sprites")) + " --out " + quoted(out.path()), true, "2 sprites"},
        {baker + " --art " + quoted(fixture("art/malformed")) + " --out " + quoted(out.path()), false, "Broken.svg"},
        {baker + " --out " + quoted(out.path()), false, "--art"},
        {renderer + " " + quoted(good_cue) + " -o " + quoted(out.path() / "audio" / "Good_Cue.wav"), true, ""},
        {renderer + " " + quoted(bad_cue) + " -o " + quoted(out.path() / "Bad.wav"), false,
         "Bad Cue.json: /layers/0/length"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CommandResult result = run(c.command, scratch);
        // Any code but 0 counts as failure, including the -1 of a crash; the text check below then
        // demands a proper message as well.
        EXPECT_EQ(result.exit_code == 0, c.succeeds) << "exit code " << result.exit_code << ": " << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
    // The test never makes the audio subfolder, so the renderer must do so. The refused cue must
    // leave no sound file.
    EXPECT_TRUE(std::filesystem::exists(out.path() / "audio" / "Good_Cue.wav"));
    EXPECT_FALSE(std::filesystem::exists(out.path() / "Bad.wav"));
}

}  // namespace
}  // namespace sprinkle::tools
