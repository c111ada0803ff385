#pragma once

#include <filesystem>
#include <string>

namespace stage {

class Stage;
class StageObject;

// A photo of one thing on the stage for the player to keep: the platform draws it and keeps it
// where the player's pictures go. The window build and the headless runs both have one.
class PhotoTaker {
public:
    struct Kept {
        std::filesystem::path file;  // where the photo was kept
        std::string fault;           // why it was not; empty when it was
        bool kept() const { return fault.empty(); }
    };

    virtual ~PhotoTaker() = default;
    // `subject` with everything under it, whole and alone on a plain backdrop. Never throws.
    virtual Kept take(const Stage& stage, const StageObject& subject) = 0;
};

}  // namespace stage
