#include "game/interaction/scanner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/settings.h"
#include "stage/overlay.h"
#include "stage/reach.h"
#include "stage/stage.h"

namespace game {
namespace {

using stage::Bounds;
using stage::Move;
using stage::StageObject;
using stage::Vec2;

// In front of every scene object and of the grown-ups' overlays (up to 53), so that the gate's
// keys show it too.
constexpr int held_order = 60, ring_order = 61;
constexpr float corner_radius = 0.26f;  // of the band's middle line, as the corner sprites draw it
constexpr float smallest_ring = 0.7f;
// The pause menu's own names: its button, and its close button once it is open.
constexpr std::string_view pause_button = "PauseBtn", pause_close = "close";

Bounds padded(const Bounds& b, float by) { return {b.min - Vec2{by, by}, b.max + Vec2{by, by}}; }

Bounds around(Vec2 c, float size) { return {c - Vec2{size / 2, size / 2}, c + Vec2{size / 2, size / 2}}; }

// Top row first, each row from the left, as a child's eye reads the screen.
bool reads_before(const ScanItem& a, const ScanItem& b) {
    const Vec2 ca = a.bounds.center(), cb = b.bounds.center();
    const long ra = std::lround(-ca.y / 0.6f), rb = std::lround(-cb.y / 0.6f);
    return ra != rb ? ra < rb : ca.x < cb.x;
}

Bounds ringed(const stage::Stage& st, const Move& m) {
    switch (m.kind) {
        case Move::Kind::Press:
        case Move::Kind::Swipe: return m.area;
        case Move::Kind::Rub: {
            Bounds b{m.spots.front(), m.spots.front()};
            for (const Vec2 s : m.spots) b = {{std::min(b.min.x, s.x), std::min(b.min.y, s.y)}, {std::max(b.max.x, s.x), std::max(b.max.y, s.y)}};
            return padded(b, 0.35f);
        }
        default: (void)st; return stage::shown_collider(*m.object);
    }
}

bool alive(const stage::Stage& st, const StageObject* o, std::uint64_t serial) {
    const auto& all = st.objects();
    return o && std::find(all.begin(), all.end(), o) != all.end() && o->serial() == serial && !o->destroy_pending();
}

}  // namespace

void Scanner::attach_new(stage::Stage& stage) {
    stage_ = nullptr;
    attach(stage);
}

void Scanner::attach(stage::Stage& stage) {
    if (stage_ != &stage) {
        ring_ = held_ring_ = nullptr;
        items_.clear();
        at_.reset();
        held_.reset();
        on_ = nullptr;
        script_.clear();
        digits_.clear();
        stirring_.reset();
        was_held_ = stage.input().primary_held;
    }
    stage_ = &stage;
}

void Scanner::set_overlays(OverlayButtons buttons, GateKey gate_key) {
    overlay_buttons_ = std::move(buttons);
    gate_key_ = std::move(gate_key);
}

const ScanItem* Scanner::current() const { return at_ && *at_ < items_.size() ? &items_[*at_] : nullptr; }

std::vector<ScanItem> Scanner::things() const {
    const stage::Stage& st = *stage_;
    std::vector<ScanItem> out;
    if (overlay_buttons_)
        if (const auto buttons = overlay_buttons_()) {
            for (StageObject* b : *buttons)
                if (b && b->has_collider())
                    out.push_back({.move = {.kind = Move::Kind::Tap, .object = b}, .object = b, .serial = b->serial(),
                                   .bounds = b->collider_bounds()});
            return out;
        }
    const std::size_t playing = stage::playable_moves(st).size();
    std::size_t index = 0;
    for (const Move& m : stage::reachable_moves(st)) {
        const bool aside = index++ >= playing;
        // One ring a thing: a panel item that is tapped or carried is tapped, a mould that is
        // tapped or swiped is tapped (its row has arrows).
        if (std::any_of(out.begin(), out.end(), [&](const ScanItem& i) { return i.object == m.object; })) continue;
        if (m.kind == Move::Kind::Rub && m.spots.empty()) continue;
        out.push_back({.move = m, .object = m.object, .serial = m.object->serial(), .bounds = ringed(st, m), .aside = aside});
    }
    // What plays on first, then what leads aside, back or out (the pause button, the sound, the
    // pages): a switch's round reaches the play soonest, and a key's first press lands on it.
    std::stable_sort(out.begin(), out.end(), [](const ScanItem& a, const ScanItem& b) {
        return a.aside != b.aside ? !a.aside : reads_before(a, b);
    });
    return out;
}

std::vector<ScanItem> Scanner::places(const Move& m) const {
    const stage::Stage& st = *stage_;
    std::vector<ScanItem> out;
    auto add = [&](StageObject* o, Bounds b, Vec2 at) {
        out.push_back({.move = m, .object = o, .serial = o->serial(), .bounds = b, .place = true, .at = at});
    };
    switch (m.kind) {
        case Move::Kind::Drag:
            for (StageObject* t : m.targets) add(t, t->renderer_bounds(), t->renderer_bounds().center());
            break;
        case Move::Kind::Carry: {
            // The middle of where it may be let go, and four points round it: toppings land where the finger lets go.
            const Vec2 c = m.area.center(), d = m.area.size() * 0.28f;
            for (const Vec2 p : {c, c + Vec2{-d.x, d.y}, c + Vec2{d.x, d.y}, c + Vec2{-d.x, -d.y}, c + Vec2{d.x, -d.y}})
                if (stage::on_screen(st, p)) add(m.object, around(p, 0.7f), p);
            break;
        }
        case Move::Kind::Swipe: {
            // Which way the finger goes: the half of the row it goes to.
            const Vec2 c = m.area.center();
            const float by = std::max(m.area.size().x * 0.35f, 0.8f);
            add(m.object, {m.area.min, {c.x, m.area.max.y}}, {c.x - by, c.y});
            add(m.object, {{c.x, m.area.min.y}, m.area.max}, {c.x + by, c.y});
            break;
        }
        default: break;
    }
    std::stable_sort(out.begin(), out.end(), reads_before);
    out.push_back({.move = m, .object = m.object, .serial = m.object->serial(), .bounds = ringed(st, m), .place = true,
                   .put_back = true, .at = m.object->position().xy()});
    return out;
}

void Scanner::refresh() {
    const stage::Stage& st = *stage_;
    const bool overlay = overlay_buttons_ && overlay_buttons_().has_value();
    if (held_ && !overlay) {
        // The thing waiting for its place must still be there and still offered.
        std::optional<Move> again;
        if (alive(st, held_->object, held_->serial))
            for (const Move& m : stage::playable_moves(st))
                if (m.object == held_->object && m.kind == held_->move.kind) again = m;
        if (again) {
            held_->move = *again;
            items_ = places(*again);
        } else {
            held_.reset();
        }
    }
    using Seen = std::vector<std::pair<const StageObject*, std::uint64_t>>;
    Seen last_frame;
    for (const ScanItem& i : items_) last_frame.emplace_back(i.object, i.serial);
    if (!held_ || overlay) items_ = things();
    // New since the choice, not only since the last frame: things that come one after another
    // while a dialog slides away leave the highlight on the first of the round, not on the last.
    const bool just_chose = clock_ - chosen_at_ < 1.5;
    const Seen& before = just_chose ? at_choice_ : last_frame;
    auto in = [](const Seen& seen, const ScanItem& i) {
        return std::find(seen.begin(), seen.end(), std::pair<const StageObject*, std::uint64_t>(i.object, i.serial)) != seen.end();
    };
    bool arrived = false;  // something came this frame: only then the highlight is taken from a key's choice
    for (const ScanItem& i : items_) arrived |= !in(last_frame, i);
    const std::optional<std::size_t> was = at_;
    at_.reset();
    // What a choice brings onto the screen (a panel's items, an opened menu, the next button)
    // takes the highlight, as focus goes into a menu that opens: the pulsing one first. So does
    // a step of the play coming while the highlight waits on the pause button.
    bool waiting_aside = false;
    for (const ScanItem& i : items_) waiting_aside |= i.object == on_ && i.serial == on_serial_ && i.aside;
    if ((just_chose || waiting_aside) && !held_) {
        std::optional<std::size_t> fresh;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (in(before, items_[i]) || (!just_chose && items_[i].aside)) continue;
            if (!fresh || (items_[i].move.marked && !items_[*fresh].move.marked)) fresh = i;
        }
        if (fresh && arrived && !before.empty()) {
            on_ = items_[*fresh].object;
            on_serial_ = items_[*fresh].serial;
            on_at_ = items_[*fresh].at;
        }
    }
    for (std::size_t i = 0; i < items_.size() && !at_; ++i)
        if (items_[i].object == on_ && items_[i].serial == on_serial_ && (!items_[i].place || items_[i].at == on_at_ || items_[i].put_back))
            at_ = i;
    if (!at_ && !items_.empty()) {
        at_ = 0;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].move.marked && !items_[i].place) {
                at_ = i;
                break;
            }
    }
    if (at_ != was || !at_) since_step_ = 0;
    if (const ScanItem* c = current()) {
        on_ = c->object;
        on_serial_ = c->serial;
        on_at_ = c->at;
    }
}

void Scanner::move_by(int step) {
    if (items_.empty()) return;
    const auto n = static_cast<long>(items_.size());
    const long next = ((at_ ? static_cast<long>(*at_) : -step) + step + n) % n;
    at_ = static_cast<std::size_t>(next);
    on_ = items_[*at_].object;
    on_serial_ = items_[*at_].serial;
    on_at_ = items_[*at_].at;
    since_step_ = 0;
}

void Scanner::press(Vec2 at) {
    script_.push_back({at, true});
    script_.push_back({at, true});
    script_.push_back({at, false});
}

void Scanner::carry(const Vec2 from, const Vec2 to) {
    script_.push_back({from, true});
    script_.push_back({from, true});
    constexpr int frames = 16;
    for (int i = 1; i <= frames; ++i) script_.push_back({from + (to - from) * (static_cast<float>(i) / frames), true});
    script_.push_back({to, true});
    script_.push_back({to, false});
}

// Takes the thing into its zone and goes round in it, for as long as the zone asks for stirring.
void Scanner::stir(const Move& m) {
    const stage::Stage& st = *stage_;
    const Vec2 grip = stage::reach_point(st, *m.object, stage::shown_collider(*m.object)).value_or(m.object->position().xy());
    const Vec2 offset = m.object->position().xy() - grip;
    const Vec2 c = m.area.center() - offset;
    const float r = std::min(m.area.size().x, m.area.size().y) * 0.3f;
    script_.push_back({grip, true});
    constexpr int in = 14;
    for (int i = 1; i <= in; ++i) script_.push_back({grip + (c + Vec2{r, 0} - grip) * (static_cast<float>(i) / in), true});
    stirring_ = m;
    stir_frames_ = 0;
}

void Scanner::choose() {
    const ScanItem* c = current();
    if (!c) return;
    const stage::Stage& st = *stage_;
    const Move& m = c->move;
    auto grip = [&] { return stage::reach_point(st, *m.object, stage::shown_collider(*m.object)).value_or(c->bounds.center()); };
    since_step_ = 0;
    chosen_at_ = clock_;
    at_choice_.clear();
    for (const ScanItem& i : items_) at_choice_.emplace_back(i.object, i.serial);
    if (c->place) {
        StageObject* thing = m.object;
        const std::uint64_t serial = m.object->serial();
        if (!c->put_back) {
            switch (m.kind) {
                case Move::Kind::Drag: {
                    const Vec2 from = grip();
                    carry(from, c->at - (m.object->position().xy() - from));
                    break;
                }
                case Move::Kind::Carry: carry(grip(), c->at); break;
                case Move::Kind::Swipe: carry(m.area.center(), c->at); break;
                default: break;
            }
        }
        held_.reset();
        on_ = thing;
        on_serial_ = serial;
        // Put back, the highlight stays on the thing; put in its place, it goes to what pulses next.
        chosen_at_ = -10;
        return;
    }
    switch (m.kind) {
        case Move::Kind::Tap:
            // An overlay's button is pressed where it is: the game under it is paused and hit-tests nothing.
            press(overlay_buttons_ && overlay_buttons_() ? c->bounds.center() : grip());
            break;
        case Move::Kind::Press: {
            // Each press on a surface goes to another of its points, spread over it (toppings
            // over the cake, bites all round the dish), the middle first.
            const Bounds inner = stage::shrunk(m.area, 0.8f);
            auto spread = [](std::size_t n, std::size_t base) {
                float f = 1, r = 0;
                for (; n > 0; n /= base) {
                    f /= static_cast<float>(base);
                    r += f * static_cast<float>(n % base);
                }
                return r;
            };
            std::optional<Vec2> at;
            for (std::size_t i = 0; i < 16 && !at; ++i) {
                const std::size_t n = press_turn_ + i;
                const Vec2 p = n == 0 ? inner.center()
                                      : Vec2{inner.min.x + inner.size().x * spread(n, 2), inner.min.y + inner.size().y * spread(n, 3)};
                if (stage::on_screen(st, p) && !stage::unreachable_at(st, *m.object, p)) {
                    at = p;
                    press_turn_ = n + 1;
                }
            }
            if (!at) ++press_turn_;
            press(at.value_or(stage::reach_point(st, *m.object, m.area).value_or(m.area.center())));
            break;
        }
        case Move::Kind::Rub: {
            std::vector<Vec2> spots = m.spots;
            std::sort(spots.begin(), spots.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
            script_.push_back({spots.front(), true});
            for (const Vec2 s : spots) {
                script_.push_back({s, true});
                script_.push_back({s, true});
            }
            script_.push_back({spots.back(), false});
            break;
        }
        case Move::Kind::Steer: stir(m); break;
        case Move::Kind::Drag:
        case Move::Kind::Carry:
        case Move::Kind::Swipe:
            held_ = *c;
            items_ = places(m);
            at_ = 0;
            on_ = items_.front().object;
            on_serial_ = items_.front().serial;
            on_at_ = items_.front().at;
            break;
    }
}

void Scanner::pause_key() {
    if (overlay_buttons_ && overlay_buttons_()) return;
    const stage::Stage& st = *stage_;
    const stage::Offers offers = st.offers();
    StageObject* button = nullptr;
    for (const stage::Offer& o : offers.all())
        if (o.object && o.object->name() == pause_close) button = o.object;
    for (StageObject* o : offers.asides())
        if (!button && o->name() == pause_button) button = o;
    if (!button || stage::unpressable(st, *button)) return;
    held_.reset();
    press(stage::shown_centre(*button));
}

void Scanner::drive() {
    stage::Input& in = stage_->input();
    if (script_.empty() && stirring_) {
        bool still = false;
        const stage::Offers offers = stage_->offers();
        for (const stage::Offer& o : offers.all())
            if (o.object == stirring_->object && o.kind == stage::Offer::Kind::Steer) still = true;
        const Vec2 here = stage_->camera().screen_to_world(in.pointer_screen);
        if (still && stir_frames_ < 60 * 12) {
            // One more round of the bowl, a second and a half, about where the last began.
            const float r = std::min(stirring_->area.size().x, stirring_->area.size().y) * 0.3f;
            const Vec2 centre = here - Vec2{r, 0};
            constexpr int round = 90;
            for (int i = 1; i <= round; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / round;
                script_.push_back({centre + Vec2{r * std::cos(a), r * std::sin(a)}, true});
            }
            stir_frames_ += round;
        } else {
            script_.push_back({here, false});
            stirring_.reset();
        }
    }
    if (script_.empty()) return;
    const Step s = script_.front();
    script_.pop_front();
    in.pointer_screen = stage_->camera().world_to_screen(s.at);
    in.primary_held = s.held;
    was_held_ = s.held;
}

void Scanner::tick(double seconds) {
    if (!stage_) return;
    stage::Input& in = stage_->input();
    clock_ += seconds;
    if (busy() || stirring_) {
        // Keys wait for the finger to finish what was chosen; digits typed meanwhile are pressed after.
        in.controls.clear();
        digits_.insert(digits_.end(), in.digits.begin(), in.digits.end());
        in.digits.clear();
        drive();
        // Done: what the screen offers now is what the next key acts on.
        if (!busy() && !stirring_ && shown_) refresh();
        draw(seconds);
        return;
    }
    // A finger or the mouse pressed: the one who plays by keys has taken the pointer.
    const bool pressed = in.primary_held && !was_held_;
    was_held_ = in.primary_held;
    if (pressed && !settings_.switch_scanning) {
        shown_ = false;
        held_.reset();
    }
    if (settings_.switch_scanning) shown_ = true;
    if (shown_) refresh();
    for (const stage::Control c : in.controls) {
        if (busy()) break;
        if (c == stage::Control::Pause) {
            pause_key();
            continue;
        }
        if (!shown_) {
            // The first key shows where the highlight is: on the pulsing thing.
            shown_ = true;
            refresh();
            continue;
        }
        if (c == stage::Control::Next) move_by(1);
        if (c == stage::Control::Previous) move_by(-1);
        if (c == stage::Control::Choose) choose();
    }
    in.controls.clear();
    digits_.insert(digits_.end(), in.digits.begin(), in.digits.end());
    in.digits.clear();
    // One key of the gate at a time, each a tap of its own.
    while (!digits_.empty() && !busy()) {
        StageObject* key = gate_key_ ? gate_key_(digits_.front()) : nullptr;
        digits_.pop_front();
        if (key) press(key->collider_bounds().center());
    }
    if (shown_ && settings_.switch_scanning && !busy()) {
        since_step_ += seconds;
        const double step = std::clamp(settings_.scan_step_s, 1.0, 4.0);
        if (since_step_ >= step) move_by(1);
    }
    if (busy()) drive();
    draw(seconds);
}

namespace {

StageObject& make_ring(stage::Stage& st, const std::string& name, const std::string& look, int order) {
    StageObject& root = stage::overlay::add_root(st, name);
    for (int i = 0; i < 4; ++i) {
        stage::overlay::add_sprite(st, name + "_Corner_" + std::to_string(i), root, {}, look + "_Corner", order);
        stage::overlay::add_sprite(st, name + "_Edge_" + std::to_string(i), root, {}, look + "_Edge", order);
    }
    return root;
}

// Lays the ring's corners and edges round the bounds: constant thickness at any size.
void lay_ring(StageObject& root, Bounds b) {
    const Vec2 size{std::max(b.size().x, smallest_ring), std::max(b.size().y, smallest_ring)};
    const Vec2 c = b.center(), h = size * 0.5f;
    root.set_position({c.x, c.y, root.position().z});
    const float r = corner_radius;
    // Top left, top right, bottom right, bottom left; the corner sprite is drawn as the top left.
    const std::array<Vec2, 4> corner_at{Vec2{-h.x + r, h.y - r}, {h.x - r, h.y - r}, {h.x - r, -h.y + r}, {-h.x + r, -h.y + r}};
    const std::array<float, 4> corner_turn{0, -90, 180, 90};
    // Top, right, bottom, left; the edge sprite is drawn lying along the top, one unit long.
    const std::array<Vec2, 4> edge_at{Vec2{0, h.y}, {h.x, 0}, {0, -h.y}, {-h.x, 0}};
    const std::array<float, 4> edge_turn{0, -90, 180, 90};
    const std::array<float, 4> edge_long{size.x - 2 * r, size.y - 2 * r, size.x - 2 * r, size.y - 2 * r};
    int corner = 0, edge = 0;
    for (StageObject* part : root.children()) {
        const bool is_corner = part->name().find("_Corner_") != std::string::npos;
        const int i = is_corner ? corner++ : edge++;
        if (i > 3) continue;
        const auto k = static_cast<std::size_t>(i);
        part->set_local_position({is_corner ? corner_at[k].x : edge_at[k].x, is_corner ? corner_at[k].y : edge_at[k].y, 0});
        part->set_local_rotation({0, 0, is_corner ? corner_turn[k] : edge_turn[k]});
        // The edges reach a little under the corners: no seam of the background shows between.
        part->set_scale({is_corner ? 1.0f : std::max(edge_long[k] + 0.04f, 0.0f), 1, 1});
    }
}

}  // namespace

void Scanner::draw(double) {
    stage::Stage& st = *stage_;
    if (!ring_) ring_ = &make_ring(st, "Scan_Ring", "Scan", ring_order);
    if (!held_ring_) held_ring_ = &make_ring(st, "Scan_Held", "Scan_Held", held_order);
    const ScanItem* c = current();
    // The ring breathes a little, so that it reads as alive and not as part of the picture.
    const float breath = 0.1f + 0.035f * static_cast<float>(std::sin(clock_ * 6.2831853 * 1.1));
    const bool ring_on = shown_ && c && !(c->place && busy());
    ring_->set_active(ring_on);
    if (ring_on) lay_ring(*ring_, padded(c->bounds, breath));
    const bool held_on = shown_ && held_ && alive(st, held_->object, held_->serial);
    held_ring_->set_active(held_on);
    if (held_on) lay_ring(*held_ring_, padded(held_->bounds, 0.1f));
}

}  // namespace game
