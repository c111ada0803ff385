/*
 * Drives a small, software-drawn game window through SDL's own event queue and checks what reaches
 * the stage: pointer, back key, pause, cursor, redraws, photos, log and sound. A fixture writes a
 * scene and a sprite atlas into a temporary folder, opens the game on them and runs one frame. A
 * test then pushes events or changes the stage and steps another frame, because the effects are
 * read after that step. The driven variant sets its options before the shared set-up and steps
 * with play_frame, writing the input state directly. The sound tests build their own folder and
 * window, since their scenes need audio clips.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/dish_portrait.h"
#include "platform/sdl/window_game.h"
#include "render_fixture.h"
#include "support/test_components.h"

namespace sdl_testing {
namespace {

// The step handed to each frame call, in seconds. The driven focus test also expects stage time to
// grow by this amount in one play_frame.
constexpr double frame = 1.0 / 60.0;

// A window of SDL's dummy video driver, drawn in software: it loads no graphics driver (the
// card's own drawing is tested with the pictures).
void use_dummy_window() { SDL_setenv("SDL_VIDEODRIVER", "dummy", 1); }

// The game in a window, driven by events pushed into SDL's queue.
class Window : public testing::Test {
protected:
    // The order matters: SDL reads the driver's name when video starts, so it is set before the
    // window exists, and the atlas and scene are written before the game is built on their folder.
    void SetUp() override {
        use_dummy_window();
        write_fixture_atlas(dir.path());
        // The button's position is the one the tests click, world point (1, 2). A tap on it is
        // expected to leave the line "controller: ping" in the log, which is how taps are counted.
        dir.write("scenes/00-fixture.json", R"({"index": 0, "back": "none", "name": "Fixture", "controller": "TestController",
            "objects": [
              {"name": "Controller", "components": ["TestController"]},
              {"name": "Back", "sprite": {"name": "background", "order": -10}},
              {"name": "Button", "position": [1, 2, 0], "sprite": "red", "collider": true, "button": "ping"}]})");
        stage::GameContent content{dir.path() / "scenes", dir.path() / "sprites.json", {},
                                      testing_support::register_test_components, 0};
        // A copy of what a derived fixture put into options_ before calling this. Size and
        // software drawing are set afterwards, so they hold for both fixtures.
        platform::sdl::WindowOptions options = options_;
        options.width = 90;
        options.height = 160;
        options.software = true;
        game = std::make_unique<platform::sdl::WindowGame>(content, options);
        // The first frame is run here, so every test of the fixture starts with frames() at 1.
        // Frame counts expected further down include it.
        game->frame(frame);
    }
    // SDL copies the event into its queue, so passing the address of a local is fine. Nothing is
    // handled until the next frame.
    void push(SDL_Event e) { SDL_PushEvent(&e); }
    // Turns a world point into window pixels through the stage's current camera, so tests can name
    // a button by its scene position. The cast drops the fraction, which puts the event up to a
    // pixel off.
    void mouse(Uint32 type, stage::Vec2 world) {
        const stage::Vec2 px = game->stage().camera().world_to_screen(world);
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(px.x);
        e.button.y = static_cast<int>(px.y);
        push(e);
    }
    // Both the scancode and the keycode are filled in, as a real keyboard event carries both. With
    // repeat set, the event stands for the keyboard repeating a key that is still down.
    void key(Uint32 type, SDL_Scancode code, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    void window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // Counts whole lines equal to the text, not lines containing it, so a double tap shows as 2
    // and a missed one as 0.
    int pings() const {
        const auto& lines = game->services().recent_lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "controller: ping"));
    }

    // Declared before the game because members are destroyed in reverse order: the window closes
    // first, and only then does its folder go.
    testing_support::TempDir dir;
    platform::sdl::WindowOptions options_;
    std::unique_ptr<platform::sdl::WindowGame> game;
};

// The same window with the autoplay bot's hand on it: its log kept here.
class DrivenWindow : public Window {
protected:
    // The options have to be filled before the base set-up runs, since that copies them into the
    // game. Set afterwards, they would change nothing.
    void SetUp() override {
        options_.driven = true;
        // Each line arrives as a view, so it is copied into a string that can be read after the
        // call has returned.
        options_.log = [this](std::string_view line) { logged.emplace_back(line); };
        Window::SetUp();
    }
    bool said(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::vector<std::string> logged;
};

TEST_F(Window, TheCameraSeesTheWholeDrawable) {
    int w = 0, h = 0;
    SDL_GetWindowSize(game->window(), &w, &h);
    EXPECT_EQ(game->stage().camera().width_px(), w);
    EXPECT_EQ(game->stage().camera().height_px(), h);
    // Multiplying across compares the ratio without integer division: for 90 by 160 both sides are
    // 1440.
    EXPECT_EQ(h * 9, w * 16) << "portrait 9:16";
}

TEST_F(Window, AClickOnAButtonTapsIt) {
    mouse(SDL_MOUSEBUTTONDOWN, {1, 2});
    game->frame(frame);
    EXPECT_TRUE(game->stage().input().primary_held);
    mouse(SDL_MOUSEBUTTONUP, {1, 2});
    game->frame(frame);
    EXPECT_FALSE(game->stage().input().primary_held);
    EXPECT_EQ(pings(), 1);
}

// Both events are in the queue before a single frame runs. The release has to wait for the
// following frame; applied at once, the press would be over before the game could see it.
TEST_F(Window, AClickQuickerThanAFrameStillPressesThenReleases) {
    mouse(SDL_MOUSEBUTTONDOWN, {1, 2});
    mouse(SDL_MOUSEBUTTONUP, {1, 2});
    game->frame(frame);
    EXPECT_TRUE(game->stage().input().primary_held) << "the game saw the press";
    game->frame(frame);
    EXPECT_FALSE(game->stage().input().primary_held);
    EXPECT_EQ(pings(), 1);
}

TEST_F(Window, TheFirstFingerDrivesThePointerAndOthersAreIgnored) {
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    game->frame(frame);
    // A reference to the live input, not a copy, so the later checks read what the latest frame
    // left there.
    const auto& in = game->stage().input();
    EXPECT_TRUE(in.primary_held);
    EXPECT_NEAR(in.pointer_screen.x, 0.25f * static_cast<float>(game->stage().camera().width_px()), 0.5f);

    // The second finger goes down and up in one batch. Had it taken the pointer, y would be near
    // 0.9 of the height instead of still at 0.5.
    finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    game->frame(frame);
    EXPECT_TRUE(in.primary_held) << "a second finger lifting does not release the first";
    EXPECT_NEAR(in.pointer_screen.y, 0.5f * static_cast<float>(game->stage().camera().height_px()), 0.5f);

    finger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    game->frame(frame);
    EXPECT_FALSE(in.primary_held);
}

TEST_F(Window, EscapeAndAndroidBackAreTheBackKeyHeld) {
    struct Case {
        const char* why;
        SDL_Scancode code;
        SDL_Keycode sym;
    };
    const Case cases[] = {{"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE}, {"android back", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        key(SDL_KEYDOWN, c.code, c.sym);
        game->frame(frame);
        // No event is pushed for this second frame: the key has to stay held from the earlier
        // press alone.
        game->frame(frame);
        EXPECT_TRUE(game->stage().input().back_held) << "held over frames";
        key(SDL_KEYUP, c.code, c.sym);
        game->frame(frame);
        EXPECT_FALSE(game->stage().input().back_held);

        // Press and release arrive in the same frame, so the release is put off by one frame, as
        // with the quick click. The key is up again at the end, which lets the next case start
        // clean.
        key(SDL_KEYDOWN, c.code, c.sym);
        key(SDL_KEYUP, c.code, c.sym);
        game->frame(frame);
        EXPECT_TRUE(game->stage().input().back_held) << "a quick tap is seen for one frame";
        game->frame(frame);
        EXPECT_FALSE(game->stage().input().back_held);
    }
}

// The scenes tell a new press from the one still held by the count of presses: the keyboard's
// repeats while a key is held are no presses.
TEST_F(Window, BackKeyPressesAreCountedAndRepeatsAreNot) {
    stage::Input& in = game->stage().input();
    const unsigned before = in.back_presses;
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    game->frame(frame);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
    game->frame(frame);
    EXPECT_EQ(in.back_presses, before + 1);
    // Escape goes up and the other back key goes down within one frame. That is a new press, so
    // the count rises to before + 2 although back_held is true both before and after.
    key(SDL_KEYUP, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
    game->frame(frame);
    EXPECT_EQ(in.back_presses, before + 2);
    EXPECT_TRUE(in.back_held);
}

TEST_F(Window, LosingFocusPausesAndRegainingItResumes) {
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    game->frame(frame);
    EXPECT_TRUE(game->stage().paused());
    // Read once the pause has taken hold, so the next frame can be compared for exact equality.
    const double frozen = game->stage().time();
    game->frame(frame);
    EXPECT_EQ(game->stage().time(), frozen) << "no game time passes in the background";
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    game->frame(frame);
    EXPECT_FALSE(game->stage().paused());
    EXPECT_GT(game->stage().time(), frozen);
}

TEST_F(Window, APauseThatWasNotTheWindowsOutlastsTheFocus) {
    game->stage().set_paused(true);  // a full-screen advert
    // Lost and regained focus are handled in one frame. Regaining it may lift only a pause that
    // losing it brought, so the one set on the stage beforehand has to remain.
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    game->frame(frame);
    EXPECT_TRUE(game->stage().paused());
}

TEST_F(Window, AFrameIsShownOnlyWhenThePictureChangedOrTheWindowLostIt) {
    const long first = game->drawn_frames();
    EXPECT_EQ(first, 1) << "the first frame";
    for (int i = 0; i < 5; ++i) game->frame(frame);
    EXPECT_EQ(game->drawn_frames(), first) << "nothing moved";
    // Six is the set-up's frame plus the five of the loop: stepping and drawing are counted apart.
    EXPECT_EQ(game->frames(), 6) << "the game still steps every frame";

    game->stage().find("Button").set_position({1.5f, 2, 0});
    game->frame(frame);
    EXPECT_EQ(game->drawn_frames(), first + 1) << "the button moved";

    // Nothing on the stage changed here. The redraw comes from the event alone, and the frame
    // after it draws nothing more.
    window_event(SDL_WINDOWEVENT_EXPOSED);
    game->frame(frame);
    EXPECT_EQ(game->drawn_frames(), first + 2) << "the window showed again: drawn whole";
    game->frame(frame);
    EXPECT_EQ(game->drawn_frames(), first + 2);
}

// The end menus' photo in a window is drawn by the window from the pages it holds: no page is
// decoded again beside them (here the page's file is gone once the window drew from it).
TEST_F(Window, APhotoIsDrawnFromThePagesTheWindowHolds) {
    const long drawn = game->drawn_frames();
    // With the page's image deleted, a photo that needed to read it again could not come out
    // right, so the colours below show that the window's loaded page was used.
    std::filesystem::remove(dir.path() / "atlas-0.png");
    const int side = 64;
    const platform::RgbPicture photo = platform::sdl::draw_portrait(game->stage(), game->stage().find("Button"), "background",
                                                                    side, platform::sdl::find_game_font());
    // Stops the test on a wrong size, because the lookup below indexes the bytes without a bounds
    // check.
    ASSERT_EQ(photo.rgb.size(), static_cast<std::size_t>(side * side * 3));
    // Pixels lie row by row, three bytes each: in a 64-wide picture (32, 32) starts at byte (32 *
    // 64 + 32) * 3 = 6240. The picture has no alpha, so 255 is filled in to compare with the
    // fixture's colours.
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * side + x) * 3;
        return Rgba{photo.rgb[i], photo.rgb[i + 1], photo.rgb[i + 2], 255};
    };
    EXPECT_EQ(at(side / 2, side / 2), red) << "the button, in the middle";
    EXPECT_EQ(at(1, 1), grey) << "on the backdrop";
    EXPECT_EQ(game->renderer().atlas().pages_held(), 1u) << "the window let go of nothing";
    game->frame(frame);
    // The stage did not change, yet one more frame is drawn: the photo went through the window's
    // renderer, so its own picture has to be put back.
    EXPECT_EQ(game->drawn_frames(), drawn + 1) << "the window's own picture drawn again after";

    // A stage the window does not show has its photo drawn on a canvas of its own.
    write_fixture_atlas(dir.path());
    // This game loads the atlas from disk, so the page deleted above has to be written again
    // before it is built.
    platform::HeadlessGame other(stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", {},
                                                    testing_support::register_test_components, 0});
    const platform::RgbPicture own = platform::sdl::draw_portrait(other.stage(), other.stage().find("Button"), "background",
                                                                  side, platform::sdl::find_game_font());
    EXPECT_EQ(own.rgb, photo.rgb) << "the same photo";
}

TEST_F(Window, TheSystemCursorFollowsTheGamesSwitch) {
    game->stage().input().cursor_visible = false;
    game->frame(frame);
    // SDL_QUERY only reads the cursor's state, so the check does not alter what it measures.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    game->stage().input().cursor_visible = true;
    game->frame(frame);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(Window, ClosingTheWindowOrTheGameQuittingEndsTheLoop) {
    EXPECT_FALSE(game->quitting());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit event is already queued when the loop starts, so it ends within a few frames. The
    // count checked below includes the set-up's frame.
    game->run(100);
    EXPECT_TRUE(game->quitting());
    EXPECT_LT(game->frames(), 5);
}

// A child leaning on the mouse or the keyboard while the bot plays moves nothing: the pointer
// and the back key are the bot's.
TEST_F(DrivenWindow, ThePlayersMouseFingerAndBackKeyMoveNothing) {
    // The state before the events is kept to compare with, as the pointer may rest anywhere.
    // Click, finger and key are all pushed before one frame, so each would have its chance to move
    // something.
    stage::Input& in = game->stage().input();
    const stage::Vec2 pointer = in.pointer_screen;
    const unsigned presses = in.back_presses;
    mouse(SDL_MOUSEBUTTONDOWN, {1, 2});
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = finger.tfinger.y = 0.5f;
    push(finger);
    key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    game->play_frame(false);
    EXPECT_FALSE(in.primary_held);
    EXPECT_FALSE(in.back_held);
    EXPECT_EQ(in.back_presses, presses);
    EXPECT_EQ(in.pointer_screen.x, pointer.x);
    EXPECT_EQ(in.pointer_screen.y, pointer.y);
    mouse(SDL_MOUSEBUTTONUP, {1, 2});
    game->play_frame(false);
    EXPECT_EQ(pings(), 0);
}

// What the hand sets stays set from frame to frame: a press on the button taps it, a back key
// it holds is still held in the next frame.
TEST_F(DrivenWindow, TheHandThatDrivesItPressesAndHoldsTheBackKey) {
    // The test plays the hand here: it writes the stage's input directly and pushes no events, so
    // a window that reset the input between frames would lose the press.
    stage::Input& in = game->stage().input();
    in.pointer_screen = game->stage().camera().world_to_screen({1, 2});
    in.primary_held = true;
    game->play_frame(false);
    in.primary_held = false;
    game->play_frame(false);
    EXPECT_EQ(pings(), 1);
    EXPECT_TRUE(said("controller: ping")) << "the game's log goes where the run said";

    in.back_held = true;
    // The hand counts its own press, as no key event does it. The two frames that follow must
    // neither add to the count nor let go of the key.
    const unsigned presses = ++in.back_presses;
    game->play_frame(false);
    game->play_frame(false);
    EXPECT_TRUE(in.back_held);
    EXPECT_EQ(in.back_presses, presses);
    // The set-up's frame, two for the tap and two for the held key.
    EXPECT_EQ(game->frames(), 5) << "one frame each";
}

// Headless the bot never waits on the window's focus; in the window it plays on behind others.
TEST_F(DrivenWindow, LosingFocusDoesNotPause) {
    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const double before = game->stage().time();
    game->play_frame(false);
    EXPECT_FALSE(game->stage().paused());
    EXPECT_NEAR(game->stage().time() - before, frame, 1e-9) << "a fixed frame of play";
}

// The log goes where the run said, and the pages and boxes the game asks for only go there too:
// a box on the watcher's desktop would wait for ever for a click the bot never gives.
TEST_F(DrivenWindow, PagesAndMessageBoxesAreLoggedNotShown) {
    game->services().open_url("https://sprinkle.example/kitchen");
    game->services().alert("Consent", "Granted Consent !", "Ok");
    // A refused page is not listed as opened; it leaves only a log line with the address and the
    // reason.
    EXPECT_TRUE(game->services().opened.empty());
    EXPECT_TRUE(said("cannot open https://sprinkle.example/kitchen: the bot's window opens no pages"));
    EXPECT_TRUE(said("alert \"Consent\": Granted Consent !"));
}

}  // namespace
}  // namespace sdl_testing

namespace sdl_testing {
namespace {

// A small software-drawn window on the scenes and sounds of a test's folder.
std::unique_ptr<platform::sdl::WindowGame> sound_window(const testing_support::TempDir& dir) {
    // The caller chooses the dummy driver and writes the atlas, scenes and clips first. Its folder
    // should be declared before the window, so that it outlives it.
    platform::sdl::WindowOptions options;
    options.width = 90;
    options.height = 160;
    options.software = true;
    return std::make_unique<platform::sdl::WindowGame>(
        stage::GameContent{dir.path() / "scenes", dir.path() / "sprites.json", dir.path() / "audio", {}, 0}, options);
}

TEST(WindowSound, MusicOfSurvivingObjectsPlaysOnAcrossASceneChange) {
    use_dummy_window();
    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    std::filesystem::create_directories(dir.path() / "audio");
    write_wav(dir.path() / "audio/Tune.wav", 0.2);
    write_wav(dir.path() / "audio/Hum.wav", 0.2);
    dir.write("scenes/00-first.json", R"({"index": 0, "back": "none", "name": "First", "objects": [
        {"name": "Music", "survive": true, "audio": {"clip": "Tune", "loop": true, "play_on_awake": true}},
        {"name": "Hum", "audio": {"clip": "Hum", "loop": true, "play_on_awake": true}}]})");
    // The second scene has neither a Music object nor any sound, so whatever is found or heard
    // after the change can only have come along from the first.
    dir.write("scenes/01-second.json", R"({"index": 1, "back": "none", "name": "Second", "objects": [{"name": "Back", "sprite": "background"}]})");
    auto window = sound_window(dir);
    platform::sdl::WindowGame& game = *window;
    game.frame(frame);
    // The reference is kept across the scene change. Comparing its address afterwards tells the
    // same surviving object from a new one of the same name.
    stage::StageObject& music = game.stage().find("Music");
    ASSERT_TRUE(music.audio().is_playing());
    ASSERT_TRUE(game.stage().find("Hum").audio().is_playing());
    // Asked for channel -1, Mix_Playing returns how many channels are playing: tune and hum make
    // 2, and only the tune is left after the change.
    ASSERT_EQ(Mix_Playing(-1), 2);

    game.stage().load_scene(1);
    game.frame(frame);
    EXPECT_EQ(game.stage().current_scene(), 1);
    EXPECT_EQ(&game.stage().find("Music"), &music) << "the music object came along";
    EXPECT_TRUE(music.audio().is_playing()) << "and its music did not stop";
    EXPECT_EQ(Mix_Playing(-1), 1) << "the first scene's own hum went with its object";
}

TEST(WindowSound, EachSceneHoldsItsOwnEffectsDecodedAndTheMusicStreamsOn) {
    use_dummy_window();
    testing_support::TempDir dir;
    write_fixture_atlas(dir.path());
    std::filesystem::create_directories(dir.path() / "audio");
    write_wav(dir.path() / "audio/Song.wav", 12, 4000);
    write_wav(dir.path() / "audio/Pop.wav", 0.1);
    write_wav(dir.path() / "audio/Ding.wav", 0.1);
    dir.write("scenes/00-first.json", R"({"index": 0, "back": "none", "name": "First", "objects": [
        {"name": "Music", "survive": true, "audio": {"clip": "Song", "loop": true, "play_on_awake": true}},
        {"name": "Pop", "audio": "Pop"}]})");
    dir.write("scenes/01-second.json", R"({"index": 1, "back": "none", "name": "Second", "objects": [
        {"name": "Ding", "audio": "Ding"}]})");
    auto window = sound_window(dir);
    platform::sdl::WindowGame& game = *window;
    game.frame(frame);
    platform::sdl::MixerAudio& mixer = game.audio();
    // Pop has not been played, so it was decoded ahead of use. Comparing the whole list also shows
    // that the song is not held decoded beside its stream.
    EXPECT_EQ(mixer.decoded_clips(), std::vector<std::string>{"Pop"}) << "the first scene's effect, decoded as the window opens";
    EXPECT_EQ(mixer.streamed_clip(), "Song");
    stage::StageObject& music = game.stage().find("Music");

    game.stage().load_scene(1);
    game.frame(frame);
    // The list must be exactly this one clip: Pop still in it would mean that effects pile up from
    // scene to scene.
    EXPECT_EQ(mixer.decoded_clips(), std::vector<std::string>{"Ding"}) << "the first scene's effect went, the second's came";
    EXPECT_TRUE(music.audio().is_playing());
    EXPECT_EQ(mixer.streamed_clip(), "Song") << "the music streams on, not restarted nor decoded";
    // Ding does not start by itself in its scene, so it is played here to show that the newly
    // decoded clip can be heard while the music streams.
    game.stage().find("Ding").audio().play();
    EXPECT_TRUE(game.stage().find("Ding").audio().is_playing());
}

}  // namespace
}  // namespace sdl_testing
