// A scene file, loaded with the game's content around it, built on a headless stage and played
// for a few frames with a tap, a drag and the back key.
#include "fuzz/json_mutator.h"
#include "fuzz/support.h"
#include "stage/errors.h"

SPRINKLE_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::OneSceneFolder folder(fuzzing::scratch() / "scenes");
    const int index = folder.put(fuzzing::as_text(data, size));
    try {
        fuzzing::OneSceneGame game(folder, index);
        game->step_frames(10);
        game->press_at({0, 0});
        game->move_to({1.5f, -2}, 5);
        game->release();
        game->back(2);
        game->step_frames(30);
        // A scene's code looks up by name what it needs of its file (an object, its part, the
        // advertising service, a button field, a path): when the file lacks it, the game's own
        // check refuses it in so many words, that handler or routine ends (or the component
        // removes itself) and the game goes on. An error of any other kind (a lookup out of
        // range, a value of the wrong kind, no memory) is the code trusting the file, a finding.
        fuzzing::fail_on_logged_errors(*game, {"no ", "object \"", "\"", "MainMenu: the scene sets no ",
                                               "the settings have no links ", "SdkListener on \""});
    } catch (const stage::ContentError&) {
        // The loader said what is wrong with the file: what the game does with one.
    }
    return 0;
}
