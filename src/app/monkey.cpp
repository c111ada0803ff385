#include "app/monkey.h"

#include <algorithm>

#include "app/soak.h"
#include "game/ads/mediation.h"
#include "game/frame/bg_sound_script.h"
#include "game/kitchen/tasting_scene.h"
#include "stage/overlay.h"
#include "stage/stage.h"

namespace app {
namespace {
// What the heap may grow by while the monkey plays, beyond what it holds after the first visit:
// room for hundreds of toppings dropped on a dish, far below a leak of every scene.
constexpr std::size_t memory_growth_limit = std::size_t{64} << 20;
}  // namespace

std::vector<std::string> broken_rules(const stage::Stage& stage, std::size_t max_objects) {
    std::vector<std::string> out = stage.loose_ends();
    if (stage.objects().size() > max_objects)
        out.push_back(std::to_string(stage.objects().size()) + " objects on the stage, more than " + std::to_string(max_objects));
    return out;
}

// A dish stays in its recipe: in the scene that made it, until the scene that eats it takes it.
bool in_its_recipe(const stage::Stage& stage, const stage::StageObject& dish) {
    if (stage.current_scene() == dish.made_in()) return true;
    for (const stage::StageObject* o : stage.objects())
        if (const auto* tasting = o->get_component<game::TastingScene>(); tasting && !o->destroy_pending())
            return tasting->dish() == dish.name();
    return false;
}

std::vector<std::string> broken_game_rules(const stage::Stage& stage) {
    std::vector<std::string> out;
    int services = 0, dishes = 0;
    bool instance_live = false;
    std::string dish_names;
    for (const stage::StageObject* o : stage.objects()) {
        if (o->destroy_pending()) continue;
        if (const auto* service = o->get_component<game::Mediation>()) {
            ++services;
            instance_live = instance_live || service == game::Mediation::Instance;
            continue;
        }
        // What a scene keeps for the next that is neither the service, the music nor an overlay
        // is the dish being made.
        if (o->survives() && !o->parent() && !stage::overlay::is_root(*o) && !o->get_component<game::BgSoundScript>()) {
            ++dishes;
            dish_names += (dish_names.empty() ? "" : ", ") + o->name();
            if (!in_its_recipe(stage, *o))
                out.push_back("dish \"" + o->name() + "\", made in scene " + std::to_string(o->made_in()) + ", stands in scene " +
                              std::to_string(stage.current_scene()) + ", out of its recipe");
        }
    }
    if (services != 1 || !instance_live)
        out.push_back(std::to_string(services) + " advertising services" +
                      (services == 1 && !instance_live ? ", and not the one the game calls" : "") + "; one is wanted");
    if (dishes > 1) out.push_back(std::to_string(dishes) + " dishes carried across scenes: " + dish_names);
    return out;
}

Monkey::Monkey(platform::HeadlessGame& game, Seams seams, unsigned seed)
    : game_(game), seams_(seams), seed_(seed), rng_(seed), bot_(game, {seams.overlays, {}, {}}, seed * 7919u + 1) {}

float Monkey::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
int Monkey::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
bool Monkey::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

// One thing a small child does anywhere on the screen, buttons or not; now and then a grown-up
// answers what asks for one.
void Monkey::one_event() {
    const platform::ScenarioSeams& s = seams_.overlays;
    if (s.consent_showing && s.consent_showing() && chance(0.2) && s.answer_consent) return s.answer_consent(chance(0.5));
    if (s.ad_showing && s.ad_showing() && chance(0.2) && s.close_ad) return s.close_ad();
    if (s.gate_showing && s.gate_showing() && chance(0.1) && s.answer_gate) return s.answer_gate("close");

    const stage::Camera& cam = game_.stage().camera();
    // A little past the edges too: a finger slides off the screen.
    auto anywhere = [&] {
        return stage::Vec2{cam.position().x + uniform(-1.05f, 1.05f) * cam.half_width(),
                           cam.position().y + uniform(-1.05f, 1.05f) * cam.half_height()};
    };
    const int kind = between(0, 99);
    if (kind < 40) {  // a tap
        game_.press_at(anywhere());
        game_.step_frames(between(0, 3));
        game_.release();
    } else if (kind < 50) {  // a long press
        game_.press_at(anywhere());
        game_.step_frames(between(30, 150));
        game_.release();
    } else if (kind < 75) {  // a drag, now and then held still on the way
        game_.press_at(anywhere());
        for (int legs = between(1, 3); legs > 0; --legs) {
            game_.move_to(anywhere(), between(2, 40));
            if (chance(0.3)) game_.step_frames(between(5, 60));
        }
        game_.release();
    } else if (kind < 87) {  // the back key, mashed or held
        for (int presses = between(1, 4); presses > 0; --presses) {
            game_.back(between(1, 25));
            game_.step_frames(between(0, 6));
        }
    } else {  // a pause
        game_.step_frames(between(10, 240));
    }
}

std::string Monkey::check() {
    std::string out;
    auto& lines = game_.services().lines;
    for (const std::string& line : lines)
        if (line.find("error:") != std::string::npos && out.empty()) out = "the game logged " + line;
    // Read, the headless game's records (the log, the sounds started) go: a child's long play
    // keeps none of them, and they would read as the game's memory.
    lines.clear();
    game_.audio().played.clear();
    if (!out.empty()) return out;
    std::vector<std::string> broken = broken_rules(game_.stage());
    if (seams_.rules)
        for (std::string& line : seams_.rules())
            broken.push_back(std::move(line));
    for (const std::string& line : broken) out += (out.empty() ? "" : "; ") + line;
    result_.most_objects = std::max(result_.most_objects, game_.stage().objects().size());
    return out;
}

MonkeyResult Monkey::run(long events) {
    try {
        return run_events(events);
    } catch (const std::exception& e) {
        // Nothing of the game's may escape its frame: what does is a crash of the game.
        return fail(std::string("an error escaped the game: ") + e.what());
    }
}

MonkeyResult Monkey::fail(const std::string& why) {
    const stage::Stage& st = game_.stage();
    result_.passed = false;
    result_.failure = "monkey: seed " + std::to_string(seed_) + ", event " + std::to_string(event_) + " (scene " +
                      std::to_string(st.current_scene()) + "): " + why + "; replay: --monkey " + std::to_string(event_) +
                      " --seed " + std::to_string(seed_);
    result_.failed_at = event_;
    result_.events = event_;
    result_.frames = st.frame_count() - first_frame_;
    result_.played = st.time() - first_time_;
    return result_;
}

MonkeyResult Monkey::run_events(long events) {
    result_ = {};
    stage::Stage& st = game_.stage();
    const std::vector<platform::RecipePath> recipes = platform::recipe_paths(st.scenes());
    first_frame_ = st.frame_count();
    first_time_ = st.time();
    auto note_memory = [&] {
        const std::size_t heap = heap_in_use();
        if (result_.heap_first == 0) result_.heap_first = heap;
        result_.heap_most = std::max(result_.heap_most, heap);
    };
    // Where the bot brings the monkey: along each recipe's way in turn; with no recipe, it stays
    // in the scene it finds. The seed picks the recipe it starts with.
    std::size_t recipe = seed_;
    std::size_t stop = 0;
    event_ = 0;
    while (event_ < events) {
        if (!recipes.empty()) {
            const platform::RecipePath& r = recipes[recipe % recipes.size()];
            std::vector<int> way{st.scenes().front().index, r.choice};
            way.insert(way.end(), r.scenes.begin(), r.scenes.end());
            const int target = way[stop];
            // The bot plays forward only: left further along than where it goes next, or in the
            // other recipe, it goes home first.
            const auto here = std::find(way.begin(), way.end(), st.current_scene());
            const bool past = here == way.end() || here - way.begin() > static_cast<std::ptrdiff_t>(stop);
            platform::AutoplayResult brought;
            brought.finished = true;
            if (stop == 0 || past) brought = bot_.go_home(r);
            if (brought.finished && stop > 0) brought = bot_.reach(r, target);
            if (!brought.finished) return fail("the bot could not go on from where the monkey left it: " + brought.failure);
            if (++stop == way.size()) {
                stop = 0;
                ++recipe;
                ++result_.ways_walked;
            }
        }
        if (seams_.set_fill) seams_.set_fill(chance(0.6));
        ++result_.visits;
        result_.scenes.insert(st.current_scene());
        const long burst = between(100, 600);
        for (long i = 0; i < burst && event_ < events; ++i) {
            ++event_;
            one_event();
            if (std::string broken = check(); !broken.empty()) return fail(broken);
        }
        note_memory();
        if (result_.heap_most > result_.heap_first + memory_growth_limit)
            return fail("the heap grew from " + std::to_string(result_.heap_first >> 20) + " to " +
                        std::to_string(result_.heap_most >> 20) + " MiB");
    }
    // The bot takes over from wherever the monkey stopped and finishes that recipe.
    if (!recipes.empty()) {
        // The recipe the game is in, else the one the monkey was brought along.
        const auto in = std::find_if(recipes.begin(), recipes.end(), [&](const platform::RecipePath& p) {
            return std::find(p.scenes.begin(), p.scenes.end(), st.current_scene()) != p.scenes.end();
        });
        const platform::RecipePath& r = in != recipes.end() ? *in : recipes[recipe % recipes.size()];
        const platform::AutoplayResult finished = bot_.play(r);
        if (!finished.finished) return fail("the bot could not finish the recipe from where the monkey left it: " + finished.failure);
        if (std::string broken = check(); !broken.empty()) return fail(broken);
        ++result_.recipes_finished;
    }
    result_.passed = true;
    result_.events = event_;
    result_.frames = st.frame_count() - first_frame_;
    result_.played = st.time() - first_time_;
    return result_;
}

}  // namespace app
