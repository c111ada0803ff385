#pragma once

#include <vector>

#include "stage/math.h"

namespace stage {

class StageObject;

// What a scene shows a player that it may do, beyond its tap buttons (which the stage shows by
// itself): a component tells it of its own object. A player that is a machine reads these and
// the buttons, and knows no scene by heart.
struct Offer {
    enum class Kind {
        Drag,   // take `object` and bring its position onto one of `targets` (their sprites' bounds)
        Steer,  // take `object` and move it about inside `area` for a while; it is never dropped
        Press,  // press anywhere inside `area`, on `object`'s collider
        Rub,    // hold the pointer down and pass over each of `spots`
        Carry,  // press `object` (it stays; what it shows comes along under the finger) and let go inside `area`
        Swipe,  // press `object` and move the finger sideways inside `area`
    };
    Kind kind = Kind::Press;
    StageObject* object = nullptr;
    std::vector<StageObject*> targets{};
    Bounds area{};
    std::vector<Vec2> spots{};
};

class Offers {
public:
    void add(Offer offer) { offers_.push_back(std::move(offer)); }
    // The object is marked as the next thing to touch (it pulses).
    void mark(StageObject& object) { marked_.push_back(&object); }
    // A press on the object's collider does something that is no step of the play (the pause
    // button and its menu's buttons, which take a press and have no tap button): a player that
    // chooses among everything on the screen finds it, a bot playing on does not.
    void aside(StageObject& object) { asides_.push_back(&object); }

    const std::vector<Offer>& all() const { return offers_; }
    const std::vector<StageObject*>& marked() const { return marked_; }
    const std::vector<StageObject*>& asides() const { return asides_; }
    bool is_marked(const StageObject& object) const;

private:
    std::vector<Offer> offers_;
    std::vector<StageObject*> marked_;
    std::vector<StageObject*> asides_;
};

}  // namespace stage
