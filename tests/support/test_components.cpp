/*
 * Small components that test scenes put on objects to make the engine's behaviour visible. Some
 * write a log line for the hooks or handlers that run, some react to the pointer or count frames,
 * and one reports the things its fields name. Scenes reach their fields and handlers by the
 * strings registered in fields() and handlers(), so those strings must match the scene texts.
 */
#include "support/test_components.h"

#include <cstdio>

#include "stage/scene_needs.h"
#include "stage/stage.h"

namespace testing_support {

namespace {
// Two decimals keep the log lines steady: a position of 1 and 2.5 reads "1.00,2.50".
std::string at(const stage::StageObject& o) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", static_cast<double>(o.position().x), static_cast<double>(o.position().y));
    return text;
}
}  // namespace

void Probe::awake() { log(owner().name() + ": awake"); }
void Probe::start() { log(owner().name() + ": start"); }
void Probe::update() {
    if (!quiet_update) log(owner().name() + ": update at " + at(owner()));
}
void Probe::fixed_update() { log(owner().name() + ": fixed"); }
void Probe::on_pointer_down() { log(owner().name() + ": pressed"); }
void Probe::on_drag() { log(owner().name() + ": drag step at " + at(owner())); }
void Probe::on_pointer_up() { log(owner().name() + ": released"); }
void Probe::on_destroy() { log(owner().name() + ": destroyed"); }

void Follow::on_drag() {
    // The pointer is in screen coordinates and the object in the world's, so the camera converts;
    // z is kept.
    const stage::Vec2 w = stage().camera().screen_to_world(stage().input().pointer_screen);
    owner().set_position({w.x, w.y, owner().position().z});
}

void Blinker::update() {
    // With a period of 30 the collider switches at frames 30, 60, 90 and so on. The period must
    // not be 0, as it is a divisor.
    if (++frames % period == 0) owner().collider().enabled = !owner().collider().enabled;
}

void LeavesOnPress::on_pointer_down() { stage().load_scene(stage().current_scene() + 1); }

void LeavesOnPress::offers(stage::Offers& offers) const {
    offers.add({.kind = stage::Offer::Kind::Drag, .object = &owner(), .targets = {&find("Plate")}});
}

void Needy::fields(stage::Fields& f) {
    f.text("looks_for", looks_for);
    f.text("shows", shows);
    f.text("follows", follows);
    f.text("plays", plays);
    f.text("dresses", dresses);
    f.object("target", target);
    f.scene("next", next);
}

void Needy::needs(stage::SceneNeeds& needs) {
    // An empty name means the field is unused and nothing is reported; target is passed on even
    // when null.
    if (!looks_for.empty()) needs.object(looks_for, "the needy script");
    if (!shows.empty()) needs.sprite(shows, "the needy script");
    if (!follows.empty()) needs.path(follows, "the needy script");
    if (!plays.empty()) needs.animation(plays, "the needy script");
    needs.field(target, "the needy script");
    if (!dresses.empty())
        for (const std::string& button : needs.buttons_running(dresses)) needs.sprite(button, "the needy script (a pressed button's picture)");
}

void Helper::start() {
    start_routine(tick());
    // The callback counts into this helper, so it must not run once the helper is gone.
    move_to(find("Plate"), stage::Vec2{0, 4}, 0.5f).on_complete([this] {
        ++arrivals;
        log("helper: arrived");
    });
}

stage::TimedRoutine Helper::tick() {
    for (;;) {
        ++ticks;
        log("helper: tick");
        // Hands control back to the engine; without it the endless loop would never return.
        co_await wait(0);
    }
}

void TestController::fields(stage::Fields& f) {
    f.object("target", target);
    f.text("word", word);
    f.integer("count", count);
    f.number("speed", speed);
    f.boolean("flag", flag);
    // The names stand in the order of the Mood enumerators; keep both lists in step.
    f.choice("mood", mood, {"Calm", "Busy"});
    f.vector("spot", spot);
    f.objects("many", many);
    f.texts("words", words);
}

void TestController::handlers(stage::Handlers& h) {
    h.add("later", this, &TestController::later);
    h.add("steps", this, &TestController::steps);
    h.add("ping", this, &TestController::ping);
    // The same two bound to callables, as a scene controller binds a name whose routine needs arguments.
    h.add("later_by_lambda", this, [this] { return later(); });
    h.add("ping_by_lambda", this, [this] { log("controller: " + word + " by lambda"); });
    h.add("boom", this, &TestController::boom);
    h.add("load_next", this, &TestController::load_next);
    h.add("destroy_target", this, &TestController::destroy_target);
}

void TestController::update() {
    if (flag) log("controller: update");
}

stage::TimedRoutine TestController::later() {
    log("later: first");
    co_await wait(0.5);

    log("later: second");
    // The line after this is logged only if find returns, so its absence shows that a failed
    // lookup ended the routine even after a wait.
    find("Nobody");
    log("later: never");
}

stage::TimedRoutine TestController::steps() {
    for (;;) {
        ++count;
        co_await wait(0);
    }
}

void TestController::ping() { log("controller: " + word); }

void TestController::boom() {
    // The same failed lookup as in later(), but in a plain handler that does not wait first.
    log("boom: before");
    find("Nobody");
    log("boom: after");
}

void TestController::load_next() {
    stage().load_scene(stage().current_scene() + 1);
    // Logged after the load to show that load_scene returns to its caller and the handler runs to
    // its end.
    log("load_next: the step goes on");
}

void TestController::destroy_target() {
    // target must be set. Its name is read again below, so the object has to stay readable after
    // destroy() until this handler is done.
    target->destroy();
    log(std::string("destroy_target: still found ") + (stage().try_find(target->name()) ? "yes" : "no"));
}

}  // namespace testing_support
