#include "platform/headless/autoplay.h"

#include <algorithm>
#include <filesystem>

#include "stage/moves.h"
#include "stage/reach.h"
#include "stage/stage.h"

namespace platform {
namespace {

using stage::Bounds;
using stage::StageObject;
using stage::Vec2;
using Way = stage::Handlers::Way;
using stage::on_screen;
using stage::shown_collider;
using stage::shrunk;
using stage::unreachable_at;

const stage::SceneData* scene_of(const std::vector<stage::SceneData>& scenes, int index) {
    for (const auto& s : scenes)
        if (s.index == index) return &s;
    return nullptr;
}

// The scene a back key leads to; -1 when it leads nowhere in the list.
int back_target(const std::vector<stage::SceneData>& scenes, const stage::SceneData& s) {
    if (s.back.kind != stage::BackRule::Kind::Load) return -1;
    for (const auto& other : scenes)
        if (s.back.target.name.empty() ? other.index == s.back.target.index : other.name == s.back.target.name)
            return other.index;
    return -1;
}

// A picture's name: letters, digits, '-' and '_' only.
std::string plain_name(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return s;
}

bool pressable_now(const StageObject& o) {
    return o.active() && !o.destroy_pending() && o.has_collider() && o.collider().enabled;
}

}  // namespace

std::vector<RecipePath> recipe_paths(const std::vector<stage::SceneData>& scenes) {
    std::vector<RecipePath> out;
    if (scenes.empty()) return out;
    const int home = scenes.front().index;
    int choice = -1;
    for (const auto& s : scenes)
        if (s.index != home && back_target(scenes, s) == home) {
            choice = s.index;
            break;
        }
    if (choice < 0) return out;
    for (const auto& first : scenes) {
        if (first.index == choice || first.recipe.empty() || back_target(scenes, first) != choice) continue;
        RecipePath path{first.recipe, choice, {first.index}, false};
        for (;;) {
            const stage::SceneData* next = scene_of(scenes, path.last() + 1);
            if (!next || next->recipe != path.name) break;
            if (next->back.kind == stage::BackRule::Kind::Ignored) {
                path.scenes.push_back(next->index);
                path.complete = true;
                break;
            }
            if (back_target(scenes, *next) != path.last()) break;
            path.scenes.push_back(next->index);
        }
        out.push_back(std::move(path));
    }
    return out;
}

Autoplay::Autoplay(DrivenGame& game, Seams seams, unsigned seed) : game_(game), seams_(std::move(seams)), rng_(seed) {}

// Whether the object seen before some frames ran is still on the stage, and still that object
// (not a new one made where it stood).
bool Autoplay::alive(const StageObject* o, std::uint64_t serial) const {
    const auto& all = game_.stage().objects();
    return std::find(all.begin(), all.end(), o) != all.end() && o->serial() == serial;
}

float Autoplay::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
int Autoplay::between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
bool Autoplay::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

std::optional<Vec2> Autoplay::grip(const StageObject& o, const Bounds& within) const {
    return stage::reach_point(game_.stage(), o, within);
}

std::vector<Autoplay::Option> Autoplay::options() const {
    stage::Stage& st = game_.stage();
    std::vector<Option> taps, wrong, out;
    for (Option& move : stage::playable_moves(st)) {
        if (move.kind != Option::Kind::Tap) {
            out.push_back(std::move(move));
            continue;
        }
        // A pulse that led off the way once is not followed again.
        const bool ruled_out = wrong_turns_.contains({st.current_scene(), move.object->name()});
        if (ruled_out) move.marked = false;
        (ruled_out ? wrong : taps).push_back(std::move(move));
    }
    // The tap blamed for a wrong turn may have been the second of two quick ones: when nothing
    // else has come for a few seconds, the buttons ruled out are tried again.
    const bool waited = st.frame_count() > arrived_ + 180;
    std::vector<Option>& chosen_taps = taps.empty() && waited ? wrong : taps;
    out.insert(out.begin(), chosen_taps.begin(), chosen_taps.end());
    return out;
}

std::string Autoplay::signature() const {
    std::string out = std::to_string(game_.stage().current_scene());
    for (const Option& o : options()) out += "|" + o.describe();
    return out;
}

bool Autoplay::answer_overlays() {
    const ScenarioSeams& s = seams_.overlays;
    if (seams_.keys.seen) {
        // By keys, an overlay is answered on the highlight like anything else.
        const bool shows = answer_overlay_showing();
        if (shows) by_keys(nullptr, false);
        return shows;
    }
    if (s.gate_showing && s.gate_showing()) {
        pause();
        // Nothing of the grown-ups' is for the child: the gate is closed again.
        if (s.answer_gate) s.answer_gate("close");
        return true;
    }
    if (s.consent_showing && s.consent_showing()) {
        pause();
        if (s.answer_consent) s.answer_consent(chance(0.5));
        return true;
    }
    if (s.ad_showing && s.ad_showing()) {
        pause();
        if (s.close_ad) s.close_ad();
        return true;
    }
    return false;
}

bool Autoplay::at_end(const RecipePath& recipe) const {
    const stage::Stage& st = game_.stage();
    if (st.current_scene() != recipe.last() || st.load_pending()) return false;
    if (!recipe.complete) return st.missing_scene_asked() == recipe.last() + 1;
    for (StageObject* o : st.objects())
        if (pressable_now(*o) && o->has_button() && o->button().enabled && st.button_way(*o) == Way::Back &&
            grip(*o, shown_collider(*o)))
            return true;
    return false;
}

void Autoplay::move(const RecipePath& recipe) {
    if (answer_overlays()) return;
    stage::Stage& st = game_.stage();
    const int scene = st.current_scene();
    const bool on_way = scene == st.scenes().front().index || scene == recipe.choice ||
                        std::find(recipe.scenes.begin(), recipe.scenes.end(), scene) != recipe.scenes.end();
    if (scene != arrived_in_) {
        // Led off the way by a tap in the scene before: that button is ruled out there. Two quick
        // taps may have led there by the first one, so from now on the bot waits a moment after
        // each tap in that scene, to see what it does; what it finds then is sure, and clears
        // the guesses made before.
        if (!on_way && last_tap_.first == arrived_in_) {
            if (careful_.contains(arrived_in_))
                std::erase_if(wrong_turns_, [&](const auto& turn) { return turn.first == arrived_in_; });
            wrong_turns_.insert(last_tap_);
            careful_.insert(arrived_in_);
        }
        last_tap_ = {-1, ""};
        std::erase_if(tried_, [scene](const auto& t) { return t.first == scene; });
        before_choice_.clear();
        arrived_in_ = scene;
        arrived_ = st.frame_count();
        // A child looks at a new scene a moment before touching it.
        return game_.wait(uniform(0.8f, 1.4f));
    }
    if (st.load_pending()) return game_.step_frames(1);
    if (seams_.keys.seen) return by_keys(&recipe, false);
    if (!on_way) {
        game_.back(between(2, 6));
        return game_.wait(uniform(0.3f, 0.8f));
    }

    if (seams_.hint) return follow_hint();

    const std::vector<Option> all = options();
    if (seams_.taps_only) return play_by_taps(all);
    std::vector<const Option*> marked, presses, plain, swipes;
    for (const Option& o : all) {
        if (o.kind == Option::Kind::Swipe) swipes.push_back(&o);
        else if (o.marked) marked.push_back(&o);
        if (o.kind == Option::Kind::Press) presses.push_back(&o);
        plain.push_back(&o);
    }
    if (all.empty()) return game_.wait(uniform(0.1f, 0.4f));
    // The pulse is what to do next, and a child mostly follows it; a surface that has just come
    // to take presses (a topping picked, waiting to be put on) is the next most tempting.
    const std::vector<const Option*>& pool = !marked.empty() && chance(0.85)    ? marked
                                             : !presses.empty() && chance(0.5) ? presses
                                                                               : plain;
    const Option* chosen = pool[static_cast<std::size_t>(between(0, static_cast<int>(pool.size()) - 1))];
    // A swipe now and then: more often the other things on the screen.
    if (chosen->kind == Option::Kind::Swipe && pool.size() > swipes.size() && !chance(0.15)) return;
    carry(*chosen);
    if (chosen->kind == Option::Kind::Tap && careful_.contains(scene)) return game_.wait(uniform(1.2f, 1.8f));
    pause();
}

void Autoplay::carry(const Option& o) {
    stage::Stage& st = game_.stage();
    auto random_grip = [&](const StageObject& object, const Bounds& within) {
        for (int i = 0; i < 12; ++i) {
            const Bounds inner = shrunk(within, 0.7f);
            const Vec2 p{uniform(inner.min.x, inner.max.x), uniform(inner.min.y, inner.max.y)};
            if (on_screen(st, p) && !unreachable_at(st, object, p)) return p;
        }
        return grip(object, within).value_or(within.center());
    };
    switch (o.kind) {
        case Option::Kind::Tap: {
            last_tap_ = {st.current_scene(), o.object->name()};
            const Vec2 at = random_grip(*o.object, shown_collider(*o.object));
            game_.press_at(at);
            game_.step_frames(between(0, 3));
            game_.release();
            break;
        }
        case Option::Kind::Press:
            press_and_release(random_grip(*o.object, o.area));
            break;
        case Option::Kind::Drag: {
            const Vec2 at = random_grip(*o.object, shown_collider(*o.object));
            const Vec2 offset = o.object->position().xy() - at;
            const StageObject* target = o.targets[static_cast<std::size_t>(between(0, static_cast<int>(o.targets.size()) - 1))];
            const std::uint64_t target_serial = target->serial();
            game_.press_at(at);
            if (chance(0.2)) glide({uniform(-2.5f, 2.5f), uniform(-4.5f, 4.5f)});
            if (chance(0.15)) {  // let go on the way: it goes back where it was
                glide({uniform(-2.5f, 2.5f), uniform(-4.5f, 4.5f)});
                game_.release();
                break;
            }
            // The frames on the way may have changed the scene under the finger.
            if (!alive(target, target_serial)) {
                game_.release();
                break;
            }
            const Bounds aim = shrunk(target->renderer_bounds(), 0.4f);
            glide(Vec2{uniform(aim.min.x, aim.max.x), uniform(aim.min.y, aim.max.y)} - offset);
            game_.step_frames(between(0, 2));
            game_.release();
            break;
        }
        case Option::Kind::Carry: {
            game_.press_at(random_grip(*o.object, shown_collider(*o.object)));
            if (chance(0.15)) {  // let go on the way: it flies back into its panel
                glide({uniform(-2.5f, 2.5f), uniform(-4.5f, 4.5f)});
                game_.release();
                break;
            }
            const Bounds aim = shrunk(o.area, 0.8f);
            glide({uniform(aim.min.x, aim.max.x), uniform(aim.min.y, aim.max.y)});
            game_.step_frames(between(0, 2));
            game_.release();
            break;
        }
        case Option::Kind::Steer:
            steer(o);
            break;
        case Option::Kind::Rub:
            rub(o);
            break;
        case Option::Kind::Swipe:
            swipe(o);
            break;
    }
}

// Moves the object about inside its zone for a few seconds, as long as the zone is offered.
void Autoplay::steer(const Option& o) {
    const Vec2 at = grip(*o.object, shown_collider(*o.object)).value_or(o.object->position().xy());
    const Vec2 offset = o.object->position().xy() - at;
    game_.press_at(at);
    const Bounds inside = shrunk(o.area, 0.7f);
    const std::uint64_t until = game_.stage().frame_count() + static_cast<std::uint64_t>(between(120, 300));
    auto still_offered = [&] {
        const stage::Offers offers = game_.stage().offers();
        for (const stage::Offer& offer : offers.all())
            if (offer.object == o.object && offer.kind == stage::Offer::Kind::Steer) return true;
        return false;
    };
    while (game_.stage().frame_count() < until && still_offered())
        glide(Vec2{uniform(inside.min.x, inside.max.x), uniform(inside.min.y, inside.max.y)} - offset);
    game_.release();
}

// Passes over every spot in turn with the finger held down, a moment on each.
void Autoplay::rub(const Option& o) {
    std::vector<Vec2> spots = o.spots;
    std::sort(spots.begin(), spots.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
    if (chance(0.5)) std::reverse(spots.begin(), spots.end());
    game_.press_at(spots.front());
    for (const Vec2 spot : spots) {
        game_.move_to(spot, 1);
        game_.step_frames(1);
    }
    game_.release();
}

void Autoplay::swipe(const Option& o) {
    const Bounds inner = shrunk(o.area, 0.8f);
    const Vec2 from{uniform(inner.min.x, inner.max.x), uniform(inner.min.y, inner.max.y)};
    const float by = o.area.size().x * uniform(0.4f, 0.8f) * (chance(0.5) ? 1.0f : -1.0f);
    game_.press_at(from);
    game_.move_to({from.x + by, from.y}, between(8, 16));
    game_.release();
}

void Autoplay::follow_hint() {
    const int scene = game_.stage().current_scene();
    auto shown = [&]() -> std::optional<stage::Gesture> {
        auto g = seams_.hint();
        if (!g || !g->object || g->path.empty()) return std::nullopt;
        // Where the hand led off the way once, the bot waits for it to show something else.
        if (wrong_turns_.contains({scene, g->object->name()})) return std::nullopt;
        return g;
    };
    if (!shown()) return game_.wait(uniform(0.1f, 0.3f));
    // A moment to see what the hand does; it may have gone meanwhile.
    game_.wait(uniform(0.2f, 1.0f));
    const auto g = shown();
    if (!g) return;
    const std::vector<Vec2>& path = g->path;
    using Kind = stage::Move::Kind;
    switch (g->kind) {
        case Kind::Tap:
            last_tap_ = {scene, g->object->name()};
            [[fallthrough]];
        case Kind::Press:
            press_and_release(path.front());
            break;
        case Kind::Drag:
        case Kind::Carry:
        case Kind::Swipe:
            game_.press_at(path.front());
            game_.move_to(path.back(), between(10, 20));
            game_.step_frames(between(1, 3));
            game_.release();
            break;
        case Kind::Steer:
            game_.press_at(path.front());
            for (std::size_t i = 1; i < path.size(); ++i) game_.move_to(path[i], between(4, 8));
            game_.release();
            break;
        case Kind::Rub:
            game_.press_at(path.front());
            for (const Vec2 spot : path) {
                game_.move_to(spot, 1);
                game_.step_frames(1);
            }
            game_.release();
            break;
    }
    if (g->kind == Kind::Tap && careful_.contains(scene)) return game_.wait(uniform(1.2f, 1.8f));
    pause();
}

// What the one who plays by keys means to choose next, among what the highlight steps through:
// the answer a grown-up gives an overlay, a place for the thing taken, the way back, or, as the
// pointer bot chooses, the pulsing thing mostly, else a surface waiting for a press, else
// something not tried yet in this scene. Nothing when none of it is in the highlight's round.
std::optional<std::size_t> Autoplay::key_target(const HighlightSeen& seen, const RecipePath* recipe, bool going_home) {
    stage::Stage& st = game_.stage();
    const ScenarioSeams& s = seams_.overlays;
    std::vector<std::size_t> pool;
    auto any_of = [&](auto&& wanted) {
        pool.clear();
        for (std::size_t i = 0; i < seen.items.size(); ++i)
            if (wanted(seen.items[i])) pool.push_back(i);
        return !pool.empty();
    };
    auto one = [&]() -> std::optional<std::size_t> {
        if (pool.empty()) return std::nullopt;
        return pool[static_cast<std::size_t>(between(0, static_cast<int>(pool.size()) - 1))];
    };
    auto named = [&](std::string_view name) { return [name](const HighlightSeen::Item& i) { return i.object->name() == name; }; };
    // The grown-ups' overlays: the gate is closed, the consent answered either way, an advert closed.
    if (s.gate_showing && s.gate_showing()) return any_of(named("Gate_Close")) ? one() : std::nullopt;
    if (s.ad_showing && s.ad_showing()) return any_of(named("Ad_Close")) ? one() : std::nullopt;
    if (s.consent_showing && s.consent_showing()) return any_of([](const auto&) { return true; }) ? one() : std::nullopt;
    if (any_of([](const auto& i) { return i.place; })) {
        // Now and then a child puts the thing back.
        const bool back = chance(0.05);
        any_of([back](const auto& i) { return i.place && i.put_back == back; });
        return one();
    }
    const int scene = st.current_scene();
    const bool on_way = !recipe || scene == st.scenes().front().index || scene == recipe->choice ||
                        std::find(recipe->scenes.begin(), recipe->scenes.end(), scene) != recipe->scenes.end();
    if (going_home || !on_way) {
        // Back along the way: a button that leads back, else the pause menu's home or back, else the pause button.
        if (any_of([&](const auto& i) { return i.kind == Option::Kind::Tap && st.button_way(*i.object) == Way::Back; })) return one();
        if (any_of([](const auto& i) { return i.object->name() == "back" || i.object->name() == "home"; })) return one();
        return any_of(named("PauseBtn")) ? one() : std::nullopt;
    }
    const std::vector<Option> all = options();
    auto offered = [&](auto&& also) {
        return [&all, also](const HighlightSeen::Item& i) {
            return std::any_of(all.begin(), all.end(), [&](const Option& o) { return o.object == i.object && also(o); });
        };
    };
    if (chance(0.85) && any_of(offered([](const Option& o) { return o.marked; }))) return one();
    // What the last choice brought on (a panel's items) is what a child looks at next.
    if (!before_choice_.empty() && chance(0.75) &&
        any_of([this](const auto& i) { return !i.place && !before_choice_.contains(i.object->name()) && i.kind != Option::Kind::Swipe; }))
        return one();
    if (chance(0.5) && any_of(offered([](const Option& o) { return o.kind == Option::Kind::Press; }))) return one();
    const auto untried = [this, scene](const Option& o) { return !tried_.contains({scene, o.object->name()}) && o.kind != Option::Kind::Swipe; };
    if (chance(0.8) && any_of(offered(untried))) return one();
    if (any_of(offered([this](const Option& o) { return o.kind != Option::Kind::Swipe || chance(0.15); }))) return one();
    return std::nullopt;
}

void Autoplay::by_keys(const RecipePath* recipe, bool going_home) {
    const Seams::Keys& keys = seams_.keys;
    stage::Stage& st = game_.stage();
    auto pick = [&](const std::vector<std::string>& from) { return from[static_cast<std::size_t>(between(0, static_cast<int>(from.size()) - 1))]; };
    const bool one_switch = keys.next.empty();
    const HighlightSeen seen = keys.seen();
    if (seen.busy) return game_.step_frames(1);
    if (!seen.showing) {
        // The first key shows the highlight.
        if (!one_switch) keys.press(pick(keys.next));
        else game_.step_frames(6);
        return;
    }
    if (!seen.at) return game_.wait(uniform(0.1f, 0.3f));
    // What a choice brings on (a panel's items, icons flying in one by one) is looked at once it
    // has come: a round still filling is not chosen from, or the choice lands on a half-come round.
    std::string round;
    for (const HighlightSeen::Item& i : seen.items) round += i.object->name() + (i.place ? "@|" : "|");
    if (round != round_) {
        round_ = std::move(round);
        round_changed_ = st.frame_count();
    }
    const std::uint64_t settle_frames = 60;
    if (st.frame_count() < round_changed_ + settle_frames && round_changed_ < chosen_at_ + 3 * settle_frames)
        return game_.step_frames(6);
    const int scene = st.current_scene();
    const bool on_way = !recipe || scene == st.scenes().front().index || scene == recipe->choice ||
                        std::find(recipe->scenes.begin(), recipe->scenes.end(), scene) != recipe->scenes.end();
    const bool overlay = answer_overlay_showing();
    if (!overlay && !on_way && !keys.back.empty() && !going_home) {
        keys.press(keys.back);
        return game_.wait(uniform(0.3f, 0.8f));
    }
    // The aim holds while it is in the round, for two rounds at most; then it is chosen anew.
    auto aim_index = [&]() -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < seen.items.size(); ++i)
            if (seen.items[i].object == aim_ && seen.items[i].object->serial() == aim_serial_ &&
                seen.items[i].place == aim_place_ && (!aim_place_ || i == aim_at_))
                return i;
        return std::nullopt;
    };
    const std::uint64_t patience_frames = 60 * (one_switch ? 8 : 1) * std::max<std::uint64_t>(seen.items.size(), 2);
    if (!aim_ || !aim_index() || st.frame_count() > aimed_ + patience_frames) {
        aim_ = nullptr;
        // Where nothing leads back yet (the end menu not come), the scene is played on.
        std::optional<std::size_t> t = key_target(seen, recipe, going_home);
        if (!t && going_home && (keys.back.empty() || st.back_rule().kind != stage::BackRule::Kind::Load))
            t = key_target(seen, recipe, false);
        if (t) {
            const HighlightSeen::Item& it = seen.items[*t];
            aim_ = it.object;
            aim_serial_ = it.object->serial();
            aim_place_ = it.place;
            aim_at_ = *t;
            aimed_ = st.frame_count();
        }
    }
    const std::optional<std::size_t> target = aim_ ? aim_index() : std::nullopt;
    if (!target && going_home && !overlay && !keys.back.empty() && st.back_rule().kind == stage::BackRule::Kind::Load) {
        // Nothing on the screen leads back (the recipe choice): the back key does.
        keys.press(keys.back);
        return game_.wait(uniform(0.3f, 0.8f));
    }
    if (target && *target == *seen.at) {
        const HighlightSeen::Item& item = seen.items[*seen.at];
        if (item.kind == Option::Kind::Tap && !item.place && !overlay) last_tap_ = {scene, item.object->name()};
        if (!item.place && !overlay) tried_.insert({scene, item.object->name()});
        aim_ = nullptr;
        chosen_at_ = st.frame_count();
        before_choice_.clear();
        if (!item.place && !overlay)
            for (const HighlightSeen::Item& i : seen.items) before_choice_.insert(i.object->name());
        keys.press(pick(keys.choose));
        if (item.kind == Option::Kind::Tap && careful_.contains(scene)) return game_.wait(uniform(1.2f, 1.8f));
        return pause();
    }
    if (one_switch) return game_.step_frames(6);
    keys.press(pick(keys.next));
    game_.step_frames(between(0, 3));
}

bool Autoplay::answer_overlay_showing() const {
    const ScenarioSeams& s = seams_.overlays;
    return (s.gate_showing && s.gate_showing()) || (s.consent_showing && s.consent_showing()) || (s.ad_showing && s.ad_showing());
}

void Autoplay::play_by_taps(const std::vector<Option>& all) {
    stage::Stage& st = game_.stage();
    st.tap_place().set_on(true);
    // Carried and swiped things have taps of their own (the item, the row's arrows).
    std::vector<const Option*> marked, plain;
    for (const Option& o : all) {
        if (o.kind == Option::Kind::Carry || o.kind == Option::Kind::Swipe) continue;
        (o.marked ? marked : plain).push_back(&o);
        if (o.marked) plain.push_back(&o);
    }
    if (plain.empty()) return game_.wait(uniform(0.1f, 0.4f));
    const std::vector<const Option*>& pool = !marked.empty() && chance(0.85) ? marked : plain;
    const Option& chosen = *pool[static_cast<std::size_t>(between(0, static_cast<int>(pool.size()) - 1))];
    auto tap = [&](Vec2 at) {
        game_.press_at(at);
        game_.step_frames(between(0, 3));
        game_.release();
    };
    auto random_point = [&](const Bounds& b) {
        const Bounds inner = shrunk(b, 0.7f);
        return Vec2{uniform(inner.min.x, inner.max.x), uniform(inner.min.y, inner.max.y)};
    };
    switch (chosen.kind) {
        case Option::Kind::Tap:
        case Option::Kind::Press: {
            const Bounds within = chosen.kind == Option::Kind::Tap ? shown_collider(*chosen.object) : chosen.area;
            if (chosen.kind == Option::Kind::Tap) last_tap_ = {st.current_scene(), chosen.object->name()};
            const Vec2 at = random_point(within);
            tap(on_screen(st, at) && !unreachable_at(st, *chosen.object, at) ? at : grip(*chosen.object, within).value_or(at));
            break;
        }
        case Option::Kind::Drag: {
            const auto at = grip(*chosen.object, shown_collider(*chosen.object));
            if (!at) break;
            tap(*at);
            game_.wait(uniform(0.2f, 0.7f));
            const std::vector<StageObject*> places = st.tap_place().places();
            if (st.tap_place().lifted() != chosen.object || places.empty()) break;
            if (chance(0.1)) {  // a tap beside the places: it goes back
                tap({uniform(-2.5f, 2.5f), uniform(-4.5f, 4.5f)});
                break;
            }
            const StageObject* place = places[static_cast<std::size_t>(between(0, static_cast<int>(places.size()) - 1))];
            tap(random_point(place->renderer_bounds()));
            break;
        }
        case Option::Kind::Steer:
        case Option::Kind::Rub: {
            // On the blender or on the bowl; anywhere on the cake.
            const Vec2 at = chosen.kind == Option::Kind::Rub
                                ? chosen.spots[static_cast<std::size_t>(between(0, static_cast<int>(chosen.spots.size()) - 1))]
                            : chance(0.5) ? grip(*chosen.object, shown_collider(*chosen.object)).value_or(chosen.area.center())
                                          : chosen.area.center();
            hold_still(at, chosen);
            break;
        }
        case Option::Kind::Carry:
        case Option::Kind::Swipe:
            break;
    }
    pause();
}

// A finger held still until the work is done, or a while.
void Autoplay::hold_still(Vec2 at, const Option& o) {
    stage::Stage& st = game_.stage();
    const auto kind = o.kind == Option::Kind::Rub ? stage::Offer::Kind::Rub : stage::Offer::Kind::Steer;
    auto offered = [&] {
        const stage::Offers offers = st.offers();
        return std::any_of(offers.all().begin(), offers.all().end(), [&](const stage::Offer& f) { return f.kind == kind; });
    };
    game_.press_at(at);
    const std::uint64_t until = st.frame_count() + static_cast<std::uint64_t>(between(600, 1500));
    while (st.frame_count() < until && offered()) game_.step_frames(10);
    game_.release();
}

void Autoplay::press_and_release(Vec2 at) {
    game_.press_at(at);
    game_.step_frames(between(0, 2));
    game_.release();
}

void Autoplay::glide(Vec2 to) { game_.move_to(to, between(8, 20)); }

void Autoplay::pause() {
    if (chance(0.1)) return game_.wait(uniform(0.6f, 1.5f));
    game_.wait(uniform(0.05f, 0.4f));
}

// A picture as every scene on the way has come in, one each time the pulse moves on to
// something new or a while has passed (a few a scene), and one of the end.
void Autoplay::storyboard(const RecipePath& recipe) {
    if (!seams_.picture) return;
    stage::Stage& st = game_.stage();
    const double now = static_cast<double>(st.frame_count()) * DrivenGame::frame_seconds;
    if (st.current_scene() != pictured_scene_) {
        pictured_scene_ = st.current_scene();
        pictures_in_scene_ = 0;
        scene_started_ = now;
        pictured_marks_.clear();
    }
    std::string marks;
    const stage::Offers offers = st.offers();
    for (const StageObject* o : offers.marked()) marks += o->name() + ",";
    const bool on_way = std::find(recipe.scenes.begin(), recipe.scenes.end(), st.current_scene()) != recipe.scenes.end() ||
                        st.current_scene() == recipe.choice || st.current_scene() == st.scenes().front().index;
    const bool first = pictures_in_scene_ == 0 && now - scene_started_ >= 0.7;
    const bool more = pictures_in_scene_ > 0 && pictures_in_scene_ < 5 &&
                      ((!marks.empty() && marks != pictured_marks_) || now - last_picture_ >= 8);
    const bool end = at_end(recipe) && pictures_in_scene_ < 99;
    if (!on_way || (!first && !more && !end)) return;
    last_picture_ = now;
    const std::string file = std::filesystem::path(st.current_scene_data().file).stem().string();
    ++pictures_in_scene_;
    if (end) pictures_in_scene_ = 99;
    pictured_marks_ = marks;
    seams_.picture(plain_name(recipe.name + "-" + file + "-" + (end ? std::string("end") : std::to_string(pictures_in_scene_))));
}

AutoplayResult Autoplay::go_home(const RecipePath& recipe, double patience) {
    stage::Stage& st = game_.stage();
    const int home = st.scenes().front().index;
    const std::uint64_t until = st.frame_count() + static_cast<std::uint64_t>(patience / DrivenGame::frame_seconds);
    std::set<std::pair<int, std::string>> pressed_on_way_home;
    while (st.current_scene() != home || st.load_pending()) {
        if (st.frame_count() > until)
            return {false, "autoplay " + recipe.name + ": could not get back to the main menu from scene " +
                               std::to_string(st.current_scene()) + " in " + std::to_string(static_cast<int>(patience)) +
                               " game seconds", st.current_scene(), patience};
        if (answer_overlays() || st.load_pending()) {
            game_.step_frames(1);
            continue;
        }
        if (seams_.keys.seen) {
            // One switch has no back key, and the recipe choice shows no way back: the next
            // recipe is chosen there as well as from the main menu.
            if (seams_.keys.back.empty() && st.current_scene() == recipe.choice) return {true, "", st.current_scene(), 0};
            by_keys(&recipe, true);
            continue;
        }
        std::vector<StageObject*> ways_back, untried;
        for (StageObject* o : st.objects())
            if (pressable_now(*o) && o->has_button() && o->button().enabled && st.button_way(*o) == Way::Back &&
                grip(*o, shown_collider(*o)))
                ways_back.push_back(o);
        // "Again" is a way back too, but it comes back to the same scene: on the way home each
        // way back of a scene is taken once before any is taken again.
        for (StageObject* o : ways_back)
            if (!pressed_on_way_home.contains({st.current_scene(), o->name()})) untried.push_back(o);
        const std::vector<StageObject*>& ways = untried.empty() ? ways_back : untried;
        if (!ways.empty()) {
            StageObject* way = ways[static_cast<std::size_t>(between(0, static_cast<int>(ways.size()) - 1))];
            pressed_on_way_home.insert({st.current_scene(), way->name()});
            carry({.kind = Option::Kind::Tap, .object = way});
            // A way back leads on after its sound, a few tenths of a second later: a second
            // choice in the meantime is lost to the first (eat again, then home, stays here).
            const int here = st.current_scene();
            for (int frame = 0; frame < 40 && st.current_scene() == here && !st.load_pending(); ++frame) game_.step_frames(1);
            pause();
        } else if (st.back_rule().kind == stage::BackRule::Kind::Load) {
            game_.back(between(2, 6));
            game_.wait(uniform(0.3f, 0.8f));
        } else {
            // Played on to its end menu: the recipe of the scene it is in, whichever was asked.
            const std::vector<RecipePath> all = recipe_paths(st.scenes());
            const auto here = std::find_if(all.begin(), all.end(), [&](const RecipePath& r) {
                return std::find(r.scenes.begin(), r.scenes.end(), st.current_scene()) != r.scenes.end();
            });
            move(here == all.end() ? recipe : *here);
        }
    }
    return {true, "", home, 0};
}

AutoplayResult Autoplay::play(const RecipePath& recipe, double patience) {
    const std::string end = recipe.complete ? "its end menu" : "it to ask for scene " + std::to_string(recipe.last() + 1);
    return play_until(recipe, patience, [&] { return at_end(recipe); }, end);
}

AutoplayResult Autoplay::reach(const RecipePath& recipe, int scene, double patience) {
    const stage::Stage& st = game_.stage();
    return play_until(recipe, patience, [&] { return st.current_scene() == scene && !st.load_pending(); },
                      "scene " + std::to_string(scene));
}

AutoplayResult Autoplay::play_until(const RecipePath& recipe, double patience, const std::function<bool()>& done,
                                    const std::string& goal) {
    stage::Stage& st = game_.stage();
    auto seconds = [&] { return static_cast<double>(st.frame_count()) * DrivenGame::frame_seconds; };
    wrong_turns_.clear();
    careful_.clear();
    const double start = seconds();
    double moved_on = start;
    // What the screen has offered in this scene: a button that blinks on and off, or a state the
    // bot keeps coming back to, is no progress; only something not offered before is.
    std::set<std::string> seen{signature()};
    // How far along the way the bot has come: going back and forth is no progress.
    auto step_of = [&](int scene) {
        if (scene == st.scenes().front().index) return 0;
        if (scene == recipe.choice) return 1;
        const auto at = std::find(recipe.scenes.begin(), recipe.scenes.end(), scene);
        return at == recipe.scenes.end() ? -1 : 2 + static_cast<int>(at - recipe.scenes.begin());
    };
    int furthest = step_of(st.current_scene());
    // A screen that keeps offering something new without the way going on (a counter in a
    // name) is stuck too, only later.
    double came_furthest = start;
    for (;;) {
        storyboard(recipe);
        if (done()) return {true, "", st.current_scene(), seconds() - start};
        if (seconds() - moved_on > patience || seconds() - came_furthest > 20 * patience) {
            std::string waited;
            for (const Option& o : options()) waited += (waited.empty() ? "" : "; ") + o.describe();
            if (waited.empty()) waited = "anything to touch: no button in reach, nothing to drag, press or rub";
            if (st.paused()) waited += ", with the game paused";
            const bool idle = seconds() - moved_on > patience;
            const std::string how = idle ? "nothing moved on for " + std::to_string(static_cast<int>(patience))
                                         : "the way went on no further for " + std::to_string(static_cast<int>(20 * patience));
            return {false,
                    "autoplay " + recipe.name + ": " + how + " game seconds in scene " + std::to_string(st.current_scene()) + " (" + st.scene_name() +
                        "), on the way to " + goal + "; it waited for " + waited,
                    st.current_scene(), seconds() - start};
        }
        move(recipe);
        const int step = step_of(st.current_scene());
        if (step > furthest) {
            seen.clear();
            came_furthest = seconds();
        }
        if (step > furthest || (step == furthest && seen.insert(signature()).second)) {
            furthest = step;
            moved_on = seconds();
        }
    }
}

}  // namespace platform
