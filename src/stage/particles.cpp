/*
 * Moves one emitter on by a frame: it spawns what is due, moves the particles, new ones included,
 * and drops those whose age has reached their life.
 */
#include "stage/particles.h"

#include <cmath>
#include <random>

namespace stage {

void advance(ParticleEmitter& e, Vec3 origin, float dt) {
    if (!e.is_alive()) return;
    // The engine is rebuilt from the stored seed and the last line stores a fresh draw, so the
    // next frame continues with other numbers.
    std::minstd_rand rng(e.seed);
    auto unit = [&] { return std::uniform_real_distribution<float>(0, 1)(rng); };
    auto spawn = [&] {
        Particle p;
        p.position = {origin.x + (unit() - 0.5f) * e.area.x, origin.y + (unit() - 0.5f) * e.area.y, origin.z};
        const float angle = (e.direction + (unit() - 0.5f) * e.spread) * 3.14159265f / 180;
        const float speed = e.speed * (0.5f + unit());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.life = e.life * (0.7f + 0.6f * unit());
        p.size = e.size * (0.6f + 0.8f * unit());
        p.spin = (unit() - 0.5f) * 360;
        // The modulo guards against unit() rounding up to 1; the colour list must not be empty.
        p.color = e.colors[static_cast<std::size_t>(unit() * static_cast<float>(e.colors.size())) % e.colors.size()];
        e.particles.push_back(p);
    };
    for (; e.pending_burst > 0; --e.pending_burst) spawn();
    if (e.playing) {
        e.played_for += dt;
        // At rate 30 and dt 0.05, 1.5 particles are owed: one spawns and 0.5 carries over.
        e.emit_debt += e.rate * dt;
        for (; e.emit_debt >= 1; e.emit_debt -= 1) spawn();
        if (e.duration > 0 && e.played_for >= e.duration) e.playing = false;
    }
    for (Particle& p : e.particles) {
        p.age += dt;
        p.velocity.y += e.gravity * dt;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        p.angle += p.spin * dt;
    }
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
    e.seed = static_cast<unsigned>(rng());
}

}  // namespace stage
