/*
 * Finds the game's content on disk, works out which files a scene needs, and ties settings,
 * adverts, the grown-up gate, the corner and the highlight to a stage. The paths go into
 * game_content, whose on_stage callback runs Product::start_on for a new stage; Product::attach
 * then links the overlays and adds one frame hook that ticks them in a fixed order. The seam
 * functions at the end let scripts and the bot read the same Product and answer it by taps and key
 * events. Callbacks here hold plain references, so the product and the game must outlive them.
 */
#include "app/content.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/frame/game_manager.h"
#include "game/interaction/hint_hand.h"
#include "platform/sdl/controls.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/mixer_audio.h"
#include "stage/language.h"
#include "stage/scene_data.h"

namespace app {

namespace {

// The folder of the running program's own file.
std::filesystem::path own_folder() {
    std::error_code ec;
    // The error_code form does not throw: where the link cannot be read the result is an empty
    // path, which default_content_paths takes as "not installed".
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace

// Just these two entries are tested, and a folder that cannot be read counts as one without
// content instead of throwing.
bool holds_all_content(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "scenes", ec) && std::filesystem::is_regular_file(folder / "sprites.json", ec);
}

ContentPaths default_content_paths() {
    const std::filesystem::path self = own_folder();
    if (!self.empty()) {
        // The join is tidied as text, without asking the disk: /opt/bin joined with ../share/x
        // would become /opt/share/x.
        const auto installed = (self / SPRINKLE_DATA_FROM_BINARY).lexically_normal();
        // An installed copy has one folder for both roots, so assets and baked are the same path.
        // A partial copy fails the test and falls through to the build's own folders.
        if (holds_all_content(installed)) return {installed, installed};
    }
    return {SPRINKLE_SOURCE_ASSETS, SPRINKLE_BAKED_ASSETS};
}

std::vector<std::string> sprites_over_every_scene() {
    // The set drops a sprite named by more than one list and gives the result a sorted order that
    // is the same on every run.
    std::set<std::string> all;
    for (const auto* list : {&ads::OfflineNetwork::sprites(), &game::ParentalGate::sprites(), &game::GrownUpsCorner::sprites(),
                              &game::LoadingVeil::sprites()})
        all.insert(list->begin(), list->end());
    return {all.begin(), all.end()};
}

std::string page_file(const stage::SpriteCatalog& sprites, const std::string& sprite) {
    const stage::SpriteInfo* info = sprites.find(sprite);
    // The page number is checked for a negative before the cast, since -1 as a size_t would be
    // huge. With three pages, 0 to 2 are valid, and 3 gives the empty string just as an unknown
    // sprite does.
    if (!info || info->page < 0 || static_cast<std::size_t>(info->page) >= sprites.pages().size()) return {};
    return (sprites.directory() / sprites.pages()[static_cast<std::size_t>(info->page)].file).string();
}

namespace {

// Turns sprite names into the set of atlas files behind them. Ten sprites on one page give one
// file, and a name without a page is dropped silently.
template <class Names>
std::set<std::string> pages_of(const stage::SpriteCatalog& sprites, const Names& names) {
    std::set<std::string> files;
    for (const auto& name : names)
        if (std::string file = page_file(sprites, std::string(name)); !file.empty()) files.insert(std::move(file));
    return files;
}

}  // namespace

ContentNeeds content_needs(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes,
                           const stage::SpriteCatalog& sprites) {
    ContentNeeds needs;
    needs.every_scene = pages_of(sprites, sprites_over_every_scene());
    for (const stage::SceneData& scene : scenes) {
        std::set<std::string> files = pages_of(sprites, scene.sprites);
        // Taking the reference creates the scene's entry even if nothing is put in it.
        // content_needs_json relies on that: its may_follow.at() would throw for a scene without
        // an entry.
        std::set<std::string>& later = needs.may_follow[scene.index];
        // Content without a sound folder lists atlas pages alone, and its may_follow sets stay
        // empty.
        if (!content.clips.empty()) {
            for (const std::string& clip : scene.clips) files.insert(stage::clip_file(content.clips, clip).string());
            for (const std::string& clip : platform::sdl::looping_clips(scene))
                later.insert(stage::clip_file(content.clips, clip).string());
        }
        needs.scenes[scene.index] = std::move(files);
    }
    return needs;
}

std::string content_needs_json(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes,
                               const stage::SpriteCatalog& sprites) {
    // The needs are worked out once, then looked up by index while the scenes are written in the
    // order the caller gave them.
    const ContentNeeds needs = content_needs(content, scenes, sprites);
    nlohmann::json out;
    out["every_scene"] = needs.every_scene;
    out["scenes"] = nlohmann::json::array();
    for (const stage::SceneData& scene : scenes)
        out["scenes"].push_back({{"index", scene.index}, {"name", scene.name}, {"file", scene.file},
                                 {"recipe", scene.recipe}, {"files", needs.scenes.at(scene.index)},
                                 {"may_follow", needs.may_follow.at(scene.index)}});
    // The font each language is drawn in beside the children's font: only the language the game
    // speaks needs its own before the first frame.
    const std::filesystem::path baked = sprites.directory();
    // Made an object up front, so that a game whose languages need no extra font still writes {}
    // and not null.
    out["language_fonts"] = nlohmann::json::object();
    for (const std::string& code : stage::languages_in(baked / "locale"))
        if (const std::filesystem::path own = platform::sdl::own_font_of(code); !own.empty())
            out["language_fonts"][code] = nlohmann::json::array({(baked / own).string()});
    return out.dump(1);
}

unsigned gate_seed(std::optional<unsigned> given) {
    // A given seed is returned untouched, zero included, which keeps a repeated run exact.
    if (given) return *given;
    // The clock as well: a random device may be a fixed sequence where the system has no
    // entropy to give, or may fail.
    const std::uint64_t now =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) * 0x9e3779b97f4a7c15ull;
    // The high half is folded onto the low one before the cast cuts it off, so both halves count
    // in a 32-bit seed: 0x0000000100000002 becomes 3.
    auto seed = static_cast<unsigned>(now ^ (now >> 32));
    try {
        // Mixed in by XOR, not assigned: a device that repeats its sequence leaves the clock's
        // differences in place, and one that throws leaves the clock's value as the seed.
        seed ^= std::random_device{}();
    } catch (const std::exception&) {
    }
    return seed;
}

// The options are copied, not moved, because options.seed is read in the same argument list and
// the order of evaluation there is not fixed.
Product::Product(game::Settings s, ads::NetworkOptions options, std::filesystem::path data_dir)
    : Product(std::move(s), options, std::move(data_dir), options.seed) {}

// Members are built in the order the class declares them, so settings is ready before the corner,
// gate, context and scanner that are given it. The gate's initialiser must read the member, as the
// parameter s has been moved from by then.
Product::Product(game::Settings s, ads::NetworkOptions options, std::filesystem::path data_dir, unsigned gate_seed)
    : settings(std::move(s)),
      ads(options, data_dir),
      sound_choice(data_dir),
      corner_choices(data_dir),
      gate(settings.parental_gate, gate_seed) {
    // There is no stage to log to yet, so the note waits in corner_note_ for start_on.
    corner_note_ = corner.load();
    // An advert's play button leads to the advertised game's page, through the grown-up gate.
    if (settings.advert_manners.call_to_action_pages.empty()) return;
    // The callback keeps this, one reason a Product cannot be copied: a copy's network would still
    // call the first one's gate. The pages are looked up at the tap, not now.
    ads.on_call_to_action([this](stage::Stage& stage, const std::string& game) {
        const auto& pages = settings.advert_manners.call_to_action_pages;
        const auto page = pages.find(game);
        if (page == pages.end()) return stage.log("warning: no page for the advertised game " + game);
        stage::Services& services = stage.services();
        // The address is copied into the question because the answer may come after this callback
        // has returned. The services are held by reference and must still be there then.
        gate.ask("the advertised game's page", [&services, address = page->second] { services.open_url(address); });
    });
}

// Nothing means that no overlay shows; an empty list means that one shows but none of its named
// buttons was found. The order of the tests decides which overlay wins: corner, gate, consent
// dialog, advert.
std::optional<std::vector<stage::StageObject*>> Product::overlay_buttons(stage::Stage& stage) const {
    std::vector<std::string_view> names;
    if (corner.showing()) return corner.buttons();
    if (gate.showing()) names = {"Gate_Close", "Gate_Key_1", "Gate_Key_2", "Gate_Key_3", "Gate_Key_4", "Gate_Key_5",
                                 "Gate_Key_6", "Gate_Key_7", "Gate_Key_8", "Gate_Key_9", "Gate_Key_0"};
    else if (ads.consent_dialog_showing()) names = {"Ad_Consent_Agree", "Ad_Consent_Deny"};
    else if (ads.advert_showing()) names = {"Ad_Close", "Ad_Play"};
    else return std::nullopt;
    std::vector<stage::StageObject*> out;
    // A name the stage lacks is skipped, so an advert without Ad_Play gives a list holding just
    // Ad_Close.
    for (const std::string_view name : names)
        if (stage::StageObject* o = stage.try_find(name)) out.push_back(o);
    return out;
}

void Product::use_photos(std::unique_ptr<stage::PhotoTaker> photos) {
    photos_ = std::move(photos);
    // The context holds a bare pointer while photos_ owns the camera, so the two must change
    // together. Passing null takes the camera away.
    context.photos = photos_.get();
}

// Runs for a new stage, before its first scene. The overlays move over first, then what belongs to
// the player is set again, since a fresh stage knows neither the sound choice nor the tap setting.
void Product::start_on(stage::Stage& stage) {
    ads.attach_new(stage);
    gate.attach_new(stage);
    corner.attach_new(stage);
    scanner.attach_new(stage);
    loading_veil.attach_new(stage);
    const platform::SoundChoiceStore::Loaded sound = sound_choice.load();
    if (!sound.note.empty()) stage.log("sound: " + sound.note);
    stage.set_sound_on(sound.on);
    // The exchange empties the note as it is logged, so a second stage does not repeat it.
    if (!corner_note_.empty()) stage.log("grown-ups' corner: " + std::exchange(corner_note_, {}));
    stage.tap_place().set_on(settings.tap_to_place);
}

// Links the overlays to a stage and adds the frame hook through whatever the caller passes, which
// lets a window and a headless game share this code.
void Product::attach(stage::Stage& stage, const std::function<void(std::function<void(double)>)>& add_frame_hook) {
    ads.attach(stage);
    gate.attach(stage);
    corner.attach(stage);
    scanner.attach(stage);
    // Both lookups are closures asked when needed, since the overlay that shows changes during
    // play. The digit lookup gives null unless the gate shows; for 7 it finds Gate_Key_7.
    scanner.set_overlays([this, &stage] { return overlay_buttons(stage); },
                         [this, &stage](int digit) -> stage::StageObject* {
                             return gate.showing() ? stage.try_find("Gate_Key_" + std::to_string(digit)) : nullptr;
                         });
    loading_veil.attach(stage);
    // The highlight first: a move it chooses moves the pointer the overlays read. Then the gate:
    // it never shows with one of the network's modal overlays, but whichever shows takes this
    // frame's pointer.
    add_frame_hook([this](double seconds) {
        scanner.tick(seconds);
        gate.tick();
        corner.tick();
        ads.tick(seconds);
        loading_veil.tick(seconds);
    });
}

void Product::attach(platform::HeadlessGame& game) {
    attach(game.stage(), [&game](std::function<void(double)> hook) { game.on_frame(std::move(hook)); });
}

stage::GameContent game_content(const ContentPaths& paths, game::GameContext& context, int first_scene) {
    stage::GameContent c;
    c.scenes = paths.assets / "scenes";
    c.sprites = paths.baked / "sprites.json";
    c.clips = paths.baked / "audio";
    // The context is held by reference because registration happens later, when the components are
    // made, so it must outlive the content returned here.
    c.register_components = [&context](stage::ComponentRegistry& r) { game::register_components(r, context); };
    c.first_scene = first_scene;
    return c;
}

stage::GameLanguage game_language(const ContentPaths& paths, const std::optional<std::string>& lang,
                                  const std::function<const char*(const char*)>& environment) {
    const std::filesystem::path locale = paths.baked / "locale";
    // Works from the inside out: the environment's wishes and the catalogues present go to the
    // choice, and the chosen language is then loaded from the same folder.
    return stage::load_language(stage::choose_language(lang, stage::wanted_languages(environment), stage::languages_in(locale)),
                                locale);
}

stage::GameContent game_content(const ContentPaths& paths, Product& product, int first_scene) {
    stage::GameContent c = game_content(paths, product.context, first_scene);
    // The texts and notes are taken as they stand at this call, so the language has to be put into
    // the product beforehand.
    c.texts = product.texts;
    c.language_notes = product.language_notes;
    c.on_stage = [&product](stage::Stage& stage) { product.start_on(stage); };
    return c;
}

namespace {

// Answers the network's dialog and closes its adverts the way a player does: a tap on the button.
void tap_at(platform::DrivenGame& game, std::optional<stage::Vec2> button) {
    // A button that is not on show means no tap, so answering an absent dialog does nothing.
    if (!button) return;
    game.press_at(*button);
    game.release();
}

}  // namespace

platform::ScenarioSeams product_seams(platform::DrivenGame& game, Product& product) {
    platform::ScenarioSeams seams;
    seams.state = [](const std::string& field) { return game::state_field(field); };
    seams.set_state = [](const std::string& field, const std::string& value) { return game::set_state_field(field, value); };
    seams.consent_showing = [&product] { return product.ads.consent_dialog_showing(); };
    seams.answer_consent = [&game, &product](bool grant) { tap_at(game, product.ads.consent_button(grant)); };
    seams.ad_showing = [&product] { return product.ads.advert_showing(); };
    seams.close_ad = [&game, &product] { tap_at(game, product.ads.close_button()); };
    seams.play_ad = [&game, &product] {
        // The button is read before the tap, which may take the advert away. The result says
        // whether there was a button to tap.
        const auto button = product.ads.play_button();
        tap_at(game, button);
        return button.has_value();
    };
    // Keys and buttons go through the window's reader of them, a frame down and a frame up.
    auto controls = std::make_shared<platform::sdl::Controls>();
    // Both seams below copy this closure, and the shared pointer gives them one Controls, so what
    // is held carries over between keys and buttons.
    auto press = [&game, controls](bool (*event)(const std::string&, bool, SDL_Event&), const std::string& name) {
        SDL_Event down{}, up{};
        // Both events are made before either is sent: a name that is not known returns false with
        // the game untouched and no key left down.
        if (!event(name, true, down) || !event(name, false, up)) return false;
        stage::Input& in = game.stage().input();
        if (down.type == SDL_KEYDOWN && down.key.keysym.sym == SDLK_ESCAPE) {
            // The window's back key.
            game.back(1);
            game.step_frames(1);
            return true;
        }
        for (const SDL_Event* e : {&down, &up}) {
            // The count is compared around handle, so one press is passed on once: if the down
            // event takes it from 4 to 5 the input gains one, and an up event that leaves it at 5
            // adds nothing.
            const unsigned presses = controls->back_presses();
            controls->handle(*e, in);
            if (controls->back_presses() != presses) ++in.back_presses;
            in.back_held = controls->back_held();
            game.step_frames(1);
        }
        return true;
    };
    seams.key = [press](const std::string& name) { return press(platform::sdl::key_event, name); };
    seams.button = [press](const std::string& name) { return press(platform::sdl::button_event, name); };
    seams.highlight = [&product]() -> std::optional<std::string> {
        const game::ScanItem* on = product.scanner.showing() ? product.scanner.current() : nullptr;
        return on ? std::optional<std::string>(on->object->name()) : std::nullopt;
    };
    seams.scanning = [&product](std::optional<bool> on, std::optional<double> step_s) {
        // Each value is optional and an absent one leaves its setting as it was, so a script can
        // change the step time without switching scanning on.
        if (on) product.settings.switch_scanning = *on;
        if (step_s) product.settings.scan_step_s = *step_s;
    };
    seams.gate_showing = [&product] { return product.gate.showing(); };
    seams.answer_gate = [&game, &product](const std::string& answer) {
        if (answer == "close") return tap_at(game, product.gate.close_button());
        // The keys are asked for once, before the first tap, so taps that change the gate do not
        // alter the list. Any answer but "close" and "solve" asks for the keys of a wrong one.
        for (const stage::Vec2 key : product.gate.keys_for(answer == "solve")) tap_at(game, key);
    };
    return seams;
}

platform::Autoplay::Seams::Keys key_seam(platform::DrivenGame& game, Product& product, const std::string& way) {
    // The seams are local, but the press function copied out of them below keeps the shared
    // Controls alive.
    const platform::ScenarioSeams seams = product_seams(game, product);
    platform::Autoplay::Seams::Keys keys;
    keys.seen = [&product, &game] {
        platform::HighlightSeen seen;
        const game::Scanner& s = product.scanner;
        seen.showing = s.showing();
        seen.busy = s.busy();
        seen.at = s.at();
        // The round is made in the frame's start; a scene loaded since has taken its things away.
        // Such a round is not read (its things are gone): the next frame makes it anew while it shows.
        const auto& all = game.stage().objects();
        for (const game::ScanItem& i : s.items()) {
            // The pointer is looked for among the living objects before it is followed, since it
            // may dangle. The serial then catches a new object that was given the old one's
            // address.
            if (std::find(all.begin(), all.end(), i.object) == all.end() || i.object->serial() != i.serial) {
                seen.items.clear();
                seen.at.reset();
                // A stale round is reported as busy with no items, so the reader sees a highlight
                // that is not ready instead of half a list.
                seen.busy = seen.showing;
                return seen;
            }
            seen.items.push_back({.object = i.object, .kind = i.move.kind, .place = i.place, .put_back = i.put_back, .marked = i.move.marked});
        }
        return seen;
    };
    if (way == "pad") {
        keys.press = seams.button;
        keys.next = {"dpad-down", "dpad-right", "stick-down", "stick-right"};
        keys.choose = {"a"};
        keys.back = "b";
    } else {
        // "switch" ends up here with keys to choose but none to move on or go back.
        keys.press = seams.key;
        keys.choose = {"space", "enter"};
        if (way == "keys") {
            keys.next = {"tab", "right", "down"};
            keys.back = "escape";
        }
    }
    return keys;
}

std::function<std::optional<stage::Gesture>()> hint_seam(platform::DrivenGame& game) {
    return [&game]() -> std::optional<stage::Gesture> {
        // The hand is looked up at each call, because a scene change replaces the components.
        const auto* hand = game.stage().find_component<game::HintHand>();
        return hand ? hand->gesture() : std::nullopt;
    };
}

}  // namespace app
