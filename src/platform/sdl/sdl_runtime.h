#pragma once

namespace platform::sdl {

// SDL with its image and font libraries, started once for the life of this object. With
// video = false no display is touched (screenshots and tests); sound is started separately
// by the mixer, which falls back to the silent driver when there is no sound card.
class SdlRuntime {
public:
    explicit SdlRuntime(bool video);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool has_video() const { return video_; }

private:
    bool video_;
};

}  // namespace platform::sdl
