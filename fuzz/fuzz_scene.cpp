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
        // A scene's code looks its objects and their parts up by name; when the file lacks one,
        // the lookup is refused, that handler or routine ends and the game goes on.
        fuzzing::fail_on_logged_errors(*game, {"no active object \"", "object \""});
    } catch (const stage::ContentError&) {
        // The loader said what is wrong with the file: what the game does with one.
    }
    return 0;
}
