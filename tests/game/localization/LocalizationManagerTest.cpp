/*
 * The tests cover how LocalizationManager picks a language, loads its text table, looks up and
 * formats strings, finds pictures and tells listeners about a change. The manager is a single
 * shared instance that settles on its language at first use, taking the stored choice if it names
 * a known language and the device language otherwise. Tests therefore prepare the store, the
 * device language or the asset root first and then call the manager, or reset it to imitate a new
 * start. The fixture clears the preferences and restores the asset root afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "game/core/PrefManager.h"
#include "game/localization/LocalizationManager.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

// Fixture tables: English and German, Spanish with every oddity of the format, one-line tables
// for the others, and no Korean table.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : previousRoot_(fz::Resources::root()) {
        fz::Preferences::resetGlobal();
        fz::Resources::setRoot(std::filesystem::path(FIZZLE_TEST_FIXTURES) / "localization");
        LocalizationManager::resetForTests();
        // The device language is fixed to English so that results do not depend on the machine
        // running the tests. A test can still replace it, as long as it does so before the manager
        // is first used.
        useSystemLanguage("English");
    }
    ~LocalizationTest() override {
        LocalizationManager::resetForTests();
        LocalizationManager::setSystemLanguageProvider(nullptr);
        fz::Resources::setRoot(previousRoot_);
        fz::Preferences::resetGlobal();
    }

    static void useSystemLanguage(std::string name) {
        // The lambda keeps its own copy of the name, because it is called after this function has
        // returned.
        LocalizationManager::setSystemLanguageProvider([name] { return name; });
    }
    static LocalizationManager& manager() { return LocalizationManager::instance(); }

private:
    std::filesystem::path previousRoot_;
};

TEST_F(LocalizationTest, TableWithWindowsLineEndsBlankLinesAndCarets) {
    fz::LogCapture log;
    manager().setLanguage("Spanish");
    EXPECT_EQ(manager().getLocalizeString("two_lines"), "erste\nzweite\n");
    EXPECT_EQ(manager().getLocalizeString("with_extra"), "Wert");
    // Keys are not trimmed: the one with a trailing space and the one without are two separate
    // entries.
    EXPECT_EQ(manager().getLocalizeString("key "), "mit Leerzeichen");
    EXPECT_EQ(manager().getLocalizeString("key"), "ohne Leerzeichen");
    EXPECT_EQ(manager().getLocalizeString("language"), "Spanish");
    EXPECT_EQ(manager().getLocalizeString(""), "");
    // The malformed line and the repeated key are logged and skipped; the first entry stays.
    EXPECT_EQ(manager().getLocalizeString("greeting"), "Hallo");
    EXPECT_TRUE(log.contains("Localization/Text/Spanish: line 8: no '|'")) << log.lines().size();
    EXPECT_TRUE(log.contains("line 9: duplicate key \"greeting\""));
    // Exactly the malformed line and the repeated key are reported. Blank lines and the lookup of
    // an empty key must not add messages.
    EXPECT_EQ(log.lines().size(), 2u);
}

struct DefaultCase {
    const char* system;
    const char* expected;
};

// A device language with no counterpart, such as Italian, gives English, and so does an empty
// name. The comparison is case-sensitive, so lower-case chinese is not recognised, while
// ChineseSimplified is mapped to Chinese. The store has to stay empty, or the first start would
// fix the language even if the device's setting changed later.
TEST_F(LocalizationTest, StartsInTheDeviceLanguageWithoutStoringIt) {
    const std::vector<DefaultCase> cases{
        {"Portuguese", "Portuguese"},     {"Italian", "English"},
        {"ChineseSimplified", "Chinese"}, {"ChineseTraditional", "ChineseTraditional"},
        {"chinese", "English"},           {"", "English"}};
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.system);
        useSystemLanguage(c.system);
        // The language is settled once per start, so without this reset the later cases would
        // still see the first case's result.
        LocalizationManager::resetForTests();
        EXPECT_EQ(LocalizationManager::getDefaultLan(), c.expected);
        EXPECT_EQ(manager().getLanguage(), c.expected);
        EXPECT_EQ(PrefManager::getLocalizetion(), "");
    }
    useSystemLanguage("Portuguese");
    LocalizationManager::resetForTests();
    EXPECT_EQ(manager().getLocalizeString("language"), "Portuguese");
}

TEST_F(LocalizationTest, StoredChoiceWinsOverTheDevice) {
    // Stored before the manager is first used in this test, so it takes part in the choice made at
    // start.
    PrefManager::setLocalization("Spanish");
    useSystemLanguage("German");
    EXPECT_EQ(manager().getLanguage(), "Spanish");
    EXPECT_EQ(manager().getLocalizeString("language"), "Spanish");
}

TEST_F(LocalizationTest, StoredNameThatIsNoLanguageFallsBackToTheDevice) {
    PrefManager::setLocalization("Klingon");
    useSystemLanguage("French");
    fz::LogCapture log;
    EXPECT_EQ(manager().getLanguage(), "French");
    EXPECT_TRUE(log.contains("Klingon"));
}

TEST_F(LocalizationTest, TenPressesComeBackAndEachIsStored) {
    auto languages = LocalizationManager::languages();
    ASSERT_EQ(languages.size(), 10u);
    ASSERT_EQ(manager().getLanguage(), "English");
    for (size_t press = 1; press <= 10; ++press) {
        manager().changeLanguage();
        // Press 1 leads to index 1, Portuguese, and press 10 to 10 % 10 = 0, back to English. Each
        // press moves one place along the table.
        const std::string expected(languages[press % 10].identifier);
        EXPECT_EQ(manager().getLanguage(), expected);
        EXPECT_EQ(PrefManager::getLocalizetion(), expected);
        // Korean has no table in the fixtures, so a lookup there gives empty text and not the
        // language's name.
        if (expected != "Korean") {
            EXPECT_EQ(manager().getLocalizeString("language"), expected);
        }
    }
    manager().changeLanguage();
    ASSERT_EQ(PrefManager::getLocalizetion(), "Portuguese");
    // The next start uses the choice, whatever the device says.
    useSystemLanguage("Japanese");
    // The reset drops the manager's state but not the preferences, which makes it act like a
    // restart of the game.
    LocalizationManager::resetForTests();
    EXPECT_EQ(manager().getLanguage(), "Portuguese");
}

TEST_F(LocalizationTest, LanguageTableOrderAndNames) {
    std::vector<std::string> order;
    for (const Language& l : LocalizationManager::languages()) {
        order.emplace_back(l.identifier);
    }
    // The order is part of the behaviour: changeLanguage walks through the table in this sequence,
    // so moving an entry changes what a press leads to.
    EXPECT_EQ(order, (std::vector<std::string>{"English", "Portuguese", "Spanish", "German",
                                               "French", "Russian", "Japanese", "Korean", "Chinese",
                                               "ChineseTraditional"}));
    EXPECT_EQ(manager().getLanguageName(), "ENGLISH");
    manager().setLanguage("French");
    EXPECT_EQ(manager().getLanguageName(), "FRANÇAIS");
    manager().setLanguage("ChineseTraditional");
    EXPECT_EQ(manager().getLanguageName(), "繁體中文");
}

TEST_F(LocalizationTest, SettingTheCurrentLanguageStoresButNeitherReloadsNorRaises) {
    fz::test::TempDir dir;
    const auto table = dir.path() / "Localization" / "Text" / "English.txt";
    ASSERT_TRUE(fz::files::createDirectories(table.parent_path()));
    ASSERT_TRUE(fz::files::writeAllText(table, "greeting|Hello\n"));
    // The root changes before the manager is first used, so its first table already comes from the
    // temporary directory.
    fz::Resources::setRoot(dir.path());
    int raised = 0;
    manager().subscribe([&] { ++raised; });
    ASSERT_EQ(manager().getLocalizeString("greeting"), "Hello");

    // The file is changed behind the manager's back. Still reading Hello after setLanguage proves
    // that the table was not loaded again, while the choice itself is stored even though the
    // language stays the same.
    ASSERT_TRUE(fz::files::writeAllText(table, "greeting|Changed\n"));
    manager().setLanguage("English");
    EXPECT_EQ(PrefManager::getLocalizetion(), "English");
    EXPECT_EQ(manager().getLocalizeString("greeting"), "Hello");
    EXPECT_EQ(raised, 0);

    manager().loadLanguage();  // what a reload would have shown
    EXPECT_EQ(manager().getLocalizeString("greeting"), "Changed");
}

TEST_F(LocalizationTest, ListenersRunAfterTheNewTableIsLoaded) {
    std::vector<std::string> seen;
    const int token =
        manager().subscribe([&] { seen.push_back(manager().getLocalizeString("greeting")); });
    manager().setLanguage("German");
    EXPECT_EQ(seen, (std::vector<std::string>{"Hallo"}));
    manager().unsubscribe(token);
    manager().setLanguage("English");
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(LocalizationTest, ListenerRemovedDuringARaiseIsNotCalled) {
    // The token of the second listener is known only after it subscribes, so the first listener
    // refers to this variable and reads it when it runs.
    int second = -1;
    int calls = 0;
    manager().subscribe([&] {
        ++calls;
        manager().unsubscribe(second);
    });
    second = manager().subscribe([&] { ++calls; });
    // The first listener runs first and removes the second in the middle of the round. The count
    // of 1 shows that the rest of the round respects the removal; 2 would mean the removed
    // listener was still called.
    manager().setLanguage("German");
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, FormatsTheValueIntoThePlaceholder) {
    EXPECT_EQ(manager().getLocalizeStringFormat("time", 12), "12s");
    EXPECT_EQ(manager().getLocalizeStringFormat("LEVEL_dialog_title", std::string("22")),
              "LEVEL 22");
    // A text without a placeholder ignores the value and comes back unchanged.
    EXPECT_EQ(manager().getLocalizeStringFormat("greeting", 5), "Hello");
}

TEST_F(LocalizationTest, MissingKeyGivesEmptyText) {
    fz::LogCapture log;
    EXPECT_EQ(manager().getLocalizeString("nope"), "");
    EXPECT_EQ(manager().getLocalizeStringFormat("nope", 3), "");
    // A missing key is not reported, unlike a missing table or a broken format.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalizationTest, ValueThatIsNoValidFormatIsLoggedAndShownRaw) {
    // The manager is set up before the capture begins, so messages from its start cannot mix with
    // those of the call under test.
    manager();
    fz::LogCapture log;
    // One value is passed, and it has index 0, so {1} refers to an argument that is not there. The
    // failure must end in the raw text and a log message naming the key, not in an exception.
    EXPECT_EQ(manager().getLocalizeStringFormat("broken_format", 7), "Level {1}");
    EXPECT_TRUE(log.contains("broken_format"));
}

TEST_F(LocalizationTest, MissingTableLogsOnceAndLeavesLookupsEmpty) {
    manager();
    fz::LogCapture log;
    manager().setLanguage("Korean");
    EXPECT_EQ(manager().getLanguage(), "Korean");
    // The previous language's entries are gone and nothing falls back to English, so lookups and
    // formatted lookups both give empty text. The single message comes from the load; the lookups
    // add none.
    EXPECT_EQ(manager().getLocalizeString("language"), "");
    EXPECT_EQ(manager().getLocalizeStringFormat("time", 1), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Localization/Text/Korean"));
    // Moving on from Korean reaches Chinese, whose table exists, so a failed load does not affect
    // the next one.
    manager().changeLanguage();
    EXPECT_EQ(manager().getLocalizeString("language"), "Chinese");
}

TEST_F(LocalizationTest, UnknownLanguageIsIgnored) {
    int raised = 0;
    manager().subscribe([&] { ++raised; });
    fz::LogCapture log;
    manager().setLanguage("Italian");
    EXPECT_EQ(manager().getLanguage(), "English");
    EXPECT_EQ(manager().getLocalizeString("greeting"), "Hello");
    // The rejected name must leave everything alone: current language, loaded table, stored choice
    // and listeners. Storing it would make the next start read a name it has to discard.
    EXPECT_EQ(PrefManager::getLocalizetion(), "");
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(log.contains("Italian"));
}

TEST_F(LocalizationTest, SpriteOfTheCurrentLanguage) {
    auto english = manager().getLocalizeSprite("banner");
    ASSERT_TRUE(english);
    EXPECT_EQ(english->filename(), "banner.svg");
    EXPECT_EQ(english->parent_path().filename(), "English");
    EXPECT_FALSE(manager().getLocalizeSprite("missing"));
    EXPECT_FALSE(manager().getLocalizeSprite(""));

    manager().setLanguage("German");
    auto german = manager().getLocalizeSprite("banner");
    ASSERT_TRUE(german);
    // The result carries the extension of the file that was found, here a PNG where English has an
    // SVG, so callers pass just the bare name.
    EXPECT_EQ(german->filename(), "banner.png");
    manager().setLanguage("French");
    // French has no banner, and the English one is not used in its place; the caller gets an empty
    // result.
    EXPECT_FALSE(manager().getLocalizeSprite("banner"));
    EXPECT_EQ(manager().getLocalizeSpriteResource("both"), "Localization/Image/French/both");
    auto both = manager().getLocalizeSprite("both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->filename(), "both.svg") << "the vector picture first, as the sprite loader";
}

}  // namespace
}  // namespace fizzle
