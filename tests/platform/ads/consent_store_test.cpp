#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/ads/consent_store.h"
#include "support/fixture.h"

using ads::ConsentStatus;
using ads::ConsentStore;
using testing_support::TempDir;

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(ConsentStore, KeepsEveryAnswerBetweenRuns) {
    const ConsentStatus statuses[] = {ConsentStatus::Unknown, ConsentStatus::Denied, ConsentStatus::DoNotTrack,
                                      ConsentStatus::PotentialWhitelist, ConsentStatus::Consented};
    for (ConsentStatus status : statuses) {
        for (bool forced : {false, true}) {
            SCOPED_TRACE(std::string(ads::to_string(status)) + (forced ? ", forced" : ""));
            TempDir dir;
            const auto folder = dir.path() / "new" / "sprinkle-kitchen";
            ASSERT_EQ(ConsentStore(folder).save({status, forced}), std::nullopt);
            const auto loaded = ConsentStore(folder).load();
            EXPECT_EQ(loaded.consent.status, status);
            EXPECT_EQ(loaded.consent.gdpr_forced, forced);
            EXPECT_FALSE(loaded.corrupt);
            EXPECT_TRUE(loaded.note.empty()) << loaded.note;
        }
    }
}

TEST(ConsentStore, FileIsTheUsersOnlyAndNoTemporaryFileIsLeft) {
    TempDir dir;
    const ConsentStore store(dir.path() / "data");
    ASSERT_EQ(store.save({ConsentStatus::Denied, true}), std::nullopt);
    ASSERT_EQ(store.save({ConsentStatus::Consented, true}), std::nullopt);

    struct stat file {};
    ASSERT_EQ(::stat(store.file().c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    struct stat folder {};
    ASSERT_EQ(::stat(store.folder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0077, 0u) << "the data folder is open to others";

    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(store.folder())) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "consent.json");
    }
    EXPECT_EQ(entries, 1);
    EXPECT_NE(read(store.file()).find("\"consented\""), std::string::npos);
}

TEST(ConsentStore, AFileThatHoldsNoAnswerReadsAsUnknown) {
    struct Case {
        const char* why;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "consented"},
        {"cut short", R"({"consent": "consen)"},
        {"not an object", R"(["consented"])"},
        {"no consent value", R"({"gdpr_forced": true})"},
        {"consent is a number", R"({"consent": 4})"},
        {"unknown consent value", R"({"consent": "maybe"})"},
        {"forced is a text", R"({"consent": "consented", "gdpr_forced": "yes"})"},
        {"far too big", std::string(10000, ' ') + R"({"consent": "consented"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempDir dir;
        dir.write("consent.json", c.text);
        const auto loaded = ConsentStore(dir.path()).load();
        EXPECT_EQ(loaded.consent.status, ConsentStatus::Unknown);
        EXPECT_FALSE(loaded.consent.gdpr_forced);
        EXPECT_TRUE(loaded.corrupt);
        EXPECT_NE(loaded.note.find("consent.json"), std::string::npos) << loaded.note;
    }
}

TEST(ConsentStore, AMissingFileIsAFreshInstallNotAFault) {
    TempDir dir;
    const auto loaded = ConsentStore(dir.path() / "never-made").load();
    EXPECT_EQ(loaded.consent.status, ConsentStatus::Unknown);
    EXPECT_FALSE(loaded.corrupt);
    EXPECT_NE(loaded.note.find("no consent answer stored yet"), std::string::npos) << loaded.note;
}

TEST(ConsentStore, AFolderInTheWayOfTheFileIsReportedNotFollowed) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "consent.json");
    const ConsentStore store(dir.path());
    EXPECT_TRUE(store.load().corrupt);
    EXPECT_NE(store.save({ConsentStatus::Consented, false}), std::nullopt);
}

TEST(ConsentStore, AnUnwritableFolderIsAnErrorNotACrash) {
    TempDir dir;
    const auto blocker = dir.write("not-a-folder", "x");
    const auto error = ConsentStore(blocker / "data").save({ConsentStatus::Consented, false});
    ASSERT_NE(error, std::nullopt);
    EXPECT_NE(error->find("not-a-folder"), std::string::npos) << *error;
}

TEST(ConsentStore, NoFolderKeepsNothing) {
    const ConsentStore store({});
    EXPECT_EQ(store.save({ConsentStatus::Consented, true}), std::nullopt);
    EXPECT_EQ(store.load().consent.status, ConsentStatus::Unknown);
}

TEST(ConsentStore, DataFolderFollowsTheUsersDataHome) {
    struct Case {
        const char* why;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/data/home", "/home/ann", "/data/home/sprinkle-kitchen"},
        {"HOME without XDG", nullptr, "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"a relative XDG_DATA_HOME is ignored", "relative/dir", "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"an empty XDG_DATA_HOME is ignored", "", "/home/ann", "/home/ann/.local/share/sprinkle-kitchen"},
        {"neither: no folder", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const EnvVar xdg("XDG_DATA_HOME", c.xdg);
        const EnvVar home("HOME", c.home);
        EXPECT_EQ(ads::default_data_dir(), std::filesystem::path(c.expected));
    }
}

TEST(ConsentStore, AFolderThePlayerChoseKeepsItsMode) {
    TempDir dir;
    const auto chosen = dir.path() / "shared";
    std::filesystem::create_directories(chosen);
    ::chmod(chosen.c_str(), 0755);
    ASSERT_EQ(ConsentStore(chosen).save({ConsentStatus::Denied, false}), std::nullopt);
    struct stat folder {};
    ASSERT_EQ(::stat(chosen.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0755u);
    struct stat file {};
    ASSERT_EQ(::stat((chosen / "consent.json").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
}
