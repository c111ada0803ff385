/*
 * Loads small scenes into a headless game to check how texts marked translatable become the words
 * shown. The first test plays one scene with a French catalogue and again with none, and reads the
 * words back from labels, a component's field and a clone. The second puts malformed marks in a
 * label and in a component's field and expects loading to fail with a ContentError whose message
 * holds a given phrase. Both write their scene to a temporary folder first, because the game reads
 * its scenes from files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/headless_game.h"
#include "stage/errors.h"
#include "support/fixture.h"
#include "support/mo_file.h"
#include "support/test_components.h"

namespace {

// A label marked translatable (in a context), the same words in a label that is not, a component's
// text field marked translatable, and a clone of the marked label.
constexpr const char* marked_scene = R"({"index": 0, "back": "none", "controller": "TestController", "objects": [
  {"name": "C", "components": [{"type": "TestController",
     "fields": {"word": {"translatable": "Let's go!", "comment": "for the translators only"}}}]},
  {"name": "Ribbon", "text": {"text": {"translatable": "Hello", "context": "greeting"}, "size": 0.3}},
  {"name": "Plain", "text": "Hello"}
]})";

struct TextGame {
    explicit TextGame(std::shared_ptr<const stage::Catalogue> texts) {
        dir.write("00-first.json", marked_scene);
        stage::GameContent content{dir.path(), testing_support::fixture_dir() / "sprites.json", {},
                                   testing_support::register_test_components, 0};
        // The catalogue must be in the content before the game is built from it. With a null one,
        // marked texts show the English they were written with.
        content.texts = std::move(texts);
        game = std::make_unique<platform::HeadlessGame>(content);
        game->step_frames(1);
    }
    std::string label(const char* name) { return game->find(name).text().text; }
    std::string word() { return game->stage().find_component<testing_support::TestController>()->word; }
    // Declared before game, so the folder is made first and removed only after the game is gone.
    testing_support::TempDir dir;
    std::unique_ptr<platform::HeadlessGame> game;
};

}  // namespace

TEST(SceneText, AMarkedTextIsShownInTheGamesLanguageAndAPlainOneAsWritten) {
    // "Hello" stands here twice, with and without a context, so the result tells which entry was
    // used: "Salut" on the ribbon would mean its context was ignored. The escape \x04 ends at the
    // H because H is no hex digit; a word starting with a letter from a to f would need the
    // literal split.
    auto french = std::make_shared<const stage::Catalogue>(testing_support::catalogue_of(
        {testing_support::mo_header(), {"greeting\x04Hello", "Bonjour"}, {"Hello", "Salut"}, {"Let's go!", "On y va !"}}, "fr"));
    TextGame fr(french);
    EXPECT_EQ(fr.label("Ribbon"), "Bonjour") << "the marked label, by its context";
    EXPECT_EQ(fr.label("Plain"), "Hello") << "a text not marked is not translated, whatever the catalogue holds";
    EXPECT_EQ(fr.word(), "On y va !") << "the marked field";
    stage::StageObject& copy = fr.game->stage().clone(fr.game->find("Ribbon"), {1, 1, 0});
    EXPECT_EQ(copy.text().text, "Bonjour") << "a clone shows what its template shows";

    TextGame en(nullptr);
    EXPECT_EQ(en.label("Ribbon"), "Hello");
    EXPECT_EQ(en.word(), "Let's go!");
}

TEST(SceneText, AMarkedTextMustGiveATextAndNothingElse) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each phrase is only a part of the expected message, so the rest of its wording may change
    // freely.
    const Case cases[] = {
        {R"({"translatable": ""})", "must not be empty"},
        {R"({"translatable": "Hi", "colour": "red"})", "has no \"colour\""},
        {R"({"translatable": 3})", "must be a text"},
        {R"({"translatable": "Hi", "context": 2})", "must be a text"},
        {R"({"words": "Hi"})", "must be a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each malformed mark is tried as a label's text and as a component's text field, so five
        // cases make ten loads.
        for (const std::string& where : {std::string(R"({"name": "L", "text": {"text": )") + c.text + "}}",
                                         std::string(R"({"name": "C", "components": [{"type": "TestController", "fields": {"word": )") +
                                             c.text + "}}]}"}) {
            testing_support::TempDir dir;
            dir.write("00-first.json", R"({"index": 0, "back": "none", "objects": [)" + where + "]}");
            try {
                platform::HeadlessGame game(stage::GameContent{dir.path(), testing_support::fixture_dir() / "sprites.json", {},
                                                               testing_support::register_test_components, 0});
                ADD_FAILURE() << "loaded " << where;
            } catch (const stage::ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            }
        }
    }
}
