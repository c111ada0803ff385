// Letters of the languages that are not written left to right in separate letters: Arabic
// joins and runs right to left, numbers inside it stay left to right, Chinese and Japanese
// wrap between characters, and letters a language's font has not come from the children's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/sdl/text_painter.h"

namespace {

using platform::sdl::SurfacePtr;
using platform::sdl::TextPainter;

const std::filesystem::path naskh = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";

// The alpha of each pixel of a painted label, row by row.
struct Ink {
    int width = 0, height = 0;
    std::vector<int> alpha;
    int at(int x, int y) const { return alpha[static_cast<std::size_t>(y * width + x)]; }
    int total() const {
        int sum = 0;
        for (int a : alpha) sum += a;
        return sum;
    }
};

Ink read(const SurfacePtr& s) {
    Ink ink;
    if (!s) return ink;
    ink.width = s->w;
    ink.height = s->h;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            ink.alpha.push_back(static_cast<int>(
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24));
    SDL_UnlockSurface(s.get());
    return ink;
}

// How unlike `part` the columns of `whole` from `left` on are (0: the same ink).
double unlike(const Ink& whole, const Ink& part, int left) {
    int diff = 0;
    for (int y = 0; y < std::min(whole.height, part.height); ++y)
        for (int x = 0; x < part.width; ++x) diff += std::abs(whole.at(left + x, y) - part.at(x, y));
    return static_cast<double>(diff) / std::max(1, part.total());
}

class Shaping : public ::testing::Test {
protected:
    Shaping() {
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
    }
    ~Shaping() override { SDL_DestroyRenderer(renderer_); }

    TextPainter& painter() {
        if (!arabic_) arabic_ = std::make_unique<TextPainter>(*renderer_, platform::sdl::FontFiles({naskh, platform::sdl::find_game_font()}));
        return *arabic_;
    }
    Ink paint(const std::string& text, int visible = -1) {
        stage::TextLabel label;
        label.text = text;
        label.size = 1;
        label.outline = false;
        label.color = {0, 0, 0, 1};
        label.visible_characters = visible;
        return read(painter().paint(label, 48));
    }

    platform::sdl::SdlRuntime sdl_{false};
    SurfacePtr surface_;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextPainter> arabic_;
};

TEST_F(Shaping, ArabicLettersJoin) {
    // Three beh joined are an initial, a medial and a final form, narrower than three alone.
    const Ink alone = paint("ب");
    const Ink joined = paint("ببب");
    ASSERT_GT(alone.width, 0);
    EXPECT_LT(joined.width, alone.width * 3 * 8 / 10) << "alone " << alone.width << ", joined " << joined.width;
}

TEST_F(Shaping, ArabicLinesRunRightToLeft) {
    // "cake" then "tasty": the first word stands at the right end of the line.
    const Ink first = paint("كعكة");
    const Ink line = paint("كعكة لذيذة");
    ASSERT_GT(line.width, first.width);
    EXPECT_LT(unlike(line, first, line.width - first.width), 0.1) << "the first word at the right";
    EXPECT_GT(unlike(line, first, 0), 0.5) << "and not at the left";
}

TEST_F(Shaping, NumbersInsideArabicStayLeftToRight) {
    // "cake 12": the number stands left of the word, and reads 1 then 2.
    const Ink number = paint("12");
    const Ink reversed = paint("21");
    const Ink line = paint("كعكة 12");
    EXPECT_LT(unlike(line, number, 0), 0.1);
    EXPECT_GT(unlike(line, reversed, 0), 0.5);
}

TEST_F(Shaping, ANumberWithAPointInsideArabicReadsAsOneNumber) {
    // "1.5 seconds" as the grown-ups' corner writes it: the number stays 1.5, not 5.1.
    for (const char* number : {"1.5", "2,5"}) {
        SCOPED_TRACE(number);
        const std::string reversed{number[2], number[1], number[0]};
        const Ink whole = paint(number);
        const Ink turned = paint(reversed);
        const Ink line = paint(std::string("ثانية ") + number);
        EXPECT_LT(unlike(line, whole, 0), 0.1) << "the number at the left, as written";
        EXPECT_GT(unlike(line, turned, 0), 0.5) << "not turned round";
    }
}

TEST_F(Shaping, TypedArabicGrowsFromTheRight) {
    const Ink line = paint("كعكة لذيذة");
    const Ink typed = paint("كعكة لذيذة", 4);
    ASSERT_EQ(typed.width, line.width) << "the typed text keeps the whole line's place";
    int left = 0, right = 0;
    for (int y = 0; y < typed.height; ++y)
        for (int x = 0; x < typed.width; ++x) (x < typed.width / 2 ? left : right) += typed.at(x, y);
    EXPECT_GT(right, 0);
    EXPECT_EQ(left, 0) << "the first word typed, at the right, and nothing yet at the left";
}

TEST_F(Shaping, LettersTheLanguageFontHasNotComeFromTheChildrensFont) {
    // Noto Naskh has no Latin letters: "Ab_" in the Arabic set looks as in Andika alone.
    TextPainter andika(*renderer_, platform::sdl::find_game_font());
    stage::TextLabel label;
    label.text = "Ab_";
    label.size = 1;
    label.outline = false;
    const Ink alone = read(andika.paint(label, 48));
    const Ink in_set = paint("Ab_");
    EXPECT_EQ(in_set.width, alone.width);
    // The rows differ only by where the Arabic font's taller line puts the baseline.
    double best = 1e9;
    for (int shift = 0; shift + alone.height <= in_set.height + alone.height / 2; ++shift) {
        int diff = 0;
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x)
                diff += std::abs((y + shift < in_set.height ? in_set.at(x, y + shift) : 0) - alone.at(x, y));
        best = std::min(best, static_cast<double>(diff) / std::max(1, alone.total()));
    }
    EXPECT_LT(best, 0.05) << alone.width << "x" << alone.height << " " << in_set.width << "x" << in_set.height;
}

TEST_F(Shaping, ChineseAndJapaneseWrapBetweenCharactersButNotBeforeClosingMarks) {
    stage::TextLabel label;
    label.size = 1;
    label.max_width = 4;
    const std::vector<std::string> texts{"ケーキをつくろう！フルーツをタップしてね。", "来做蛋糕吧！点一点水果，切一切。"};
    for (const std::string& text : texts) {
        label.text = text;
        const auto lines = painter().lines(label, 48);
        ASSERT_GE(lines.size(), 2u) << text;
        std::string joined;
        for (const auto& l : lines) {
            joined += l;
            for (const char* closing : {"！", "。", "，", "ー"}) EXPECT_NE(l.rfind(closing, 0), 0u) << l;
        }
        EXPECT_EQ(joined, text) << "no character lost or doubled";
    }
    label.text = "Ab cd";
    EXPECT_EQ(painter().lines(label, 48), (std::vector<std::string>{"Ab cd"})) << "Latin words still break only at spaces";
}

}  // namespace

// A letter no font of the set has is drawn as an empty box: the painter says which, once, so a
// font cut too small (or a language's font missing) shows in the log, not only on the screen.
TEST_F(Shaping, ALetterNoFontHasIsSaidOnce) {
    struct Case {
        const char* why;
        bool with_arabic_font;
        const char* said;  // "" for nothing
    };
    const Case cases[] = {
        {"Arabic in the Arabic font", true, ""},
        {"Arabic in the children's font alone", false, "text: no font has the letter U+0643 of \"كعكة 12\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::filesystem::path> files;
        if (c.with_arabic_font) files.push_back(naskh);
        files.push_back(platform::sdl::find_game_font());
        TextPainter alone(*renderer_, platform::sdl::FontFiles(files));
        stage::TextLabel label;
        label.text = "كعكة 12";
        label.size = 1;
        ::testing::internal::CaptureStderr();
        alone.paint(label, 48);
        alone.paint(label, 48);
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_EQ(said.find(c.said), said.rfind(c.said)) << "said more than once: " << said;
            EXPECT_EQ(said.find("U+0031"), std::string::npos) << "the digits are in the children's font: " << said;
        }
    }
}
