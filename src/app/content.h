#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/frame/loading_veil.h"
#include "game/frame/parental_gate.h"
#include "game/interaction/scanner.h"
#include "game/menus/grownups_corner.h"
#include "game/register.h"
#include "game/settings.h"
#include "platform/ads/offline_network.h"
#include "platform/files/corner_choices.h"
#include "platform/files/sound_choice.h"
#include "stage/catalogue.h"
#include "stage/language.h"
#include "stage/moves.h"
#include "stage/photo.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/autoplay.h"
#include "platform/headless/scenario.h"

namespace app {

struct ContentPaths {
    std::filesystem::path assets;  // scenes and settings (the source tree by default)
    std::filesystem::path baked;   // atlases, sprite manifest and sounds the build made
};

// Where the installed game keeps its content, beside the folder of its binary
// (PREFIX/bin/sprinkle reads PREFIX/share/sprinkle-kitchen); for the game run where it was built,
// the source tree's assets and the build's baked ones.
ContentPaths default_content_paths();
// A folder that holds all the content at once (scenes, settings and the baked sprite list), as
// the installed one does.
bool holds_all_content(const std::filesystem::path& folder);

// The product around the content: its settings, the advertising network, the player's sound
// choice, the grown-up gate, and the context the game's components read them from. It must
// outlive every stage it is attached to.
struct Product {
    // The grown-up gate draws its digits from the network's seed.
    Product(game::Settings settings, ads::NetworkOptions options, std::filesystem::path data_dir);
    Product(game::Settings settings, ads::NetworkOptions options, std::filesystem::path data_dir, unsigned gate_seed);
    Product(const Product&) = delete;
    Product& operator=(const Product&) = delete;

    // A new stage: the network and the gate move onto it and the sound choice kept from the last
    // run applies.
    void start_on(stage::Stage& stage);
    // Draws the network's and the gate's overlays on the stage and ticks both before every frame.
    void attach(stage::Stage& stage, const std::function<void(std::function<void(double)>)>& add_frame_hook);
    void attach(platform::HeadlessGame& game);

    game::Settings settings;
    // The language the game speaks, chosen once at start, and the log lines of that choice.
    std::shared_ptr<const stage::Catalogue> texts;
    std::vector<std::string> language_notes;
    ads::OfflineNetwork ads;
    platform::SoundChoiceStore sound_choice;
    // The grown-ups' corner and the file of its choices; the kept choices are in `settings`
    // from construction on (a fault in the file leaves the settings file's value).
    platform::CornerChoicesStore corner_choices;
    game::GrownUpsCorner corner{settings, &sound_choice, corner_choices};
    game::ParentalGate gate;
    game::LoadingVeil loading_veil;
    game::GameContext context{settings, ads, &sound_choice, &gate, nullptr, &corner};
    // The highlight of play by keys, one switch or a gamepad, over the game and its overlays.
    game::Scanner scanner{settings};

    // The end menus' camera from now on; without one the photo button says it has none.
    void use_photos(std::unique_ptr<stage::PhotoTaker> photos);

private:
    // The buttons of the grown-ups' overlay that shows, by the names the gate and the network give them.
    std::optional<std::vector<stage::StageObject*>> overlay_buttons(stage::Stage& stage) const;
    std::unique_ptr<stage::PhotoTaker> photos_;
    std::string corner_note_;  // for the log of the first stage
};

// Every sprite the product may draw over any scene (the consent dialog, adverts, the grown-up
// gate, the loading veil): the pictures a browser must have before the first frame, with the
// main menu's own.
std::vector<std::string> sprites_over_every_scene();

// What each scene needs on hand before it starts, as the files the game reads: the atlas pages
// of the sprites it and its scripts name and the sounds it names, per scene; and the pages of
// sprites_over_every_scene(). A browser build splits the content by it: whatever no scene names
// goes with the first scene, and a scene of a recipe may show what it carries over from the
// scenes before it on that recipe's way.
// Of a scene's files, those it may start without: the sounds its looping sources play (the
// music), which the mixer starts once they come; the first frame need not wait for them.
struct ContentNeeds {
    std::set<std::string> every_scene;
    std::map<int, std::set<std::string>> scenes;
    std::map<int, std::set<std::string>> may_follow;
};
ContentNeeds content_needs(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes,
                           const stage::SpriteCatalog& sprites);
// The same as JSON ("every_scene", and "scenes" in index order, each with its index, name, file,
// recipe, files and may_follow), with "language_fonts": each catalogue's own font, for the
// languages the children's font does not write; for the browser build's split of the content.
std::string content_needs_json(const stage::GameContent& content, const std::vector<stage::SceneData>& scenes,
                               const stage::SpriteCatalog& sprites);
// The file of the atlas page a sprite is drawn from; empty for a sprite the catalog lacks.
std::string page_file(const stage::SpriteCatalog& sprites, const std::string& sprite);

// The seed of the grown-up gate's digits: the one given (a run to repeat), else one that differs
// at every launch, so that a child who watched the gate solved once has learnt nothing.
unsigned gate_seed(std::optional<unsigned> given);

// The language the game speaks: --lang's code when given (an unknown one is English), else the
// first the environment asks for that has a catalogue in the content's locale folder.
stage::GameLanguage game_language(const ContentPaths& paths, const std::optional<std::string>& lang,
                                  const std::function<const char*(const char*)>& environment);

// The game's content: scenes, sprites, sounds and every component of the game.
stage::GameContent game_content(const ContentPaths& paths, game::GameContext& context, int first_scene = 0);
// The same for a product: its network is moved onto each new stage before the first scene starts.
stage::GameContent game_content(const ContentPaths& paths, Product& product, int first_scene = 0);

// What a script and the autoplay bot see of the product beyond the stage (its shared state, the
// consent dialog, adverts and the grown-up gate), and how they answer it: by taps on the game.
platform::ScenarioSeams product_seams(platform::DrivenGame& game, Product& product);

// The bot's keys for play by the highlight: "switch" (Space or Enter only; the highlight moves on
// by itself), "keys" (Tab and the arrows, Space and Enter, Escape) or "pad" (a gamepad's d-pad,
// stick, A and B), each pressed as the window takes it.
platform::Autoplay::Seams::Keys key_seam(platform::DrivenGame& game, Product& product, const std::string& way);

// What the hint hand of the running scene shows now; nothing where it shows nothing (or the
// scene has none).
std::function<std::optional<stage::Gesture>()> hint_seam(platform::DrivenGame& game);

}  // namespace app
