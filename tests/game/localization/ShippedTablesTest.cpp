// Checks the text tables the game ships, in every language.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/TextTable.h"

namespace fizzle {
namespace {

const std::filesystem::path kAssets = FIZZLE_ASSET_DIR;

// Keys the game's code asks for; scene widgets add their own, which English defines.
constexpr std::array<std::string_view, 8> kCodeKeys{"HINT",
                                                    "Level",
                                                    "LEVEL_dialog_title",
                                                    "time",
                                                    "Day",
                                                    "level_unlock_man_des",
                                                    "video_unlock_man_des",
                                                    "full"};
// The code keys whose text takes an argument. The English text of each must hold {0} exactly once;
// the other code keys are only checked for being there.
constexpr std::array<std::string_view, 5> kFormatKeys{
    "LEVEL_dialog_title", "time", "Day", "level_unlock_man_des", "video_unlock_man_des"};
constexpr std::array<std::string_view, 6> kSectionNames{"fall", "catapult", "seesaw",
                                                        "fan",  "shower",   "sliderA"};

// Gives nullopt for a file that cannot be read, so a caller can tell a missing table from an empty
// one.
std::optional<std::string> readTable(std::string_view language) {
    return fz::files::readAllText(kAssets / "Localization" / "Text" /
                                  (std::string(language) + ".txt"));
}

// A missing file turns into an empty table and not an error; the tests that read the raw text
// report the file itself.
TextTable loadTable(std::string_view language) {
    std::optional<std::string> text = readTable(language);
    return text ? parseTextTable(*text) : TextTable{};
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t countOf(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Code points of well-formed UTF-8, or nullopt.
std::optional<size_t> utf8Length(std::string_view text) {
    // length rises once per character while i jumps by the character's size in bytes. The bytes C3
    // A9 are one character: the lead C3 has the top bits 110, so size is 2 and length ends at 1.
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++length) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the size. A continuation byte in lead position, such
        // as 0x80, matches no row and gets 0.
        const size_t size = lead < 0x80           ? 1
                            : (lead >> 5) == 0x6  ? 2
                            : (lead >> 4) == 0xE  ? 3
                            : (lead >> 3) == 0x1E ? 4
                                                  : 0;
        // Size 0 has to be refused here, since i would never move on otherwise. The second
        // condition keeps the loop below from reading past the end when the last character is cut
        // off.
        if (size == 0 || i + size > text.size()) return std::nullopt;
        for (size_t k = 1; k < size; ++k) {
            // Each byte after the lead must have the top bits 10, as 0xA9 has: 0xA9 & 0xC0 is
            // 0x80.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        }
        i += size;
    }
    return length;
}

// The parameter is a language identifier, which is also the name of the table file without ".txt".
class ShippedTable : public ::testing::TestWithParam<std::string_view> {
protected:
    // Read anew for each test, because gtest makes a fresh fixture object every time. English is
    // among the languages too and is then compared with itself.
    const TextTable english = loadTable("English");
};

TEST_P(ShippedTable, IsCleanUtf8WithOneEntryPerLine) {
    std::optional<std::string> text = readTable(GetParam());
    ASSERT_TRUE(text) << "no table for " << GetParam();
    EXPECT_TRUE(utf8Length(*text)) << "not UTF-8";
    // The parser puts up with a byte order mark, carriage returns and blank lines, so these checks
    // have to look at the raw text; a parsed table would not show them.
    EXPECT_FALSE(text->starts_with("\xEF\xBB\xBF")) << "byte order mark";
    EXPECT_EQ(text->find('\r'), std::string::npos) << "use LF line ends";
    EXPECT_EQ(text->find("\n\n"), std::string::npos) << "blank line";
    EXPECT_TRUE(text->ends_with("\n"));
    // A line without '|' or a repeated key.
    for (const std::string& problem : parseTextTable(*text).problems) ADD_FAILURE() << problem;
}

TEST_P(ShippedTable, HasExactlyTheKeysOfEnglishAndNoEmptyText) {
    TextTable table = loadTable(GetParam());
    for (const auto& [key, value] : english.entries) {
        auto it = table.entries.find(key);
        if (it == table.entries.end()) {
            ADD_FAILURE() << "missing key " << key;
        } else if (it->second.empty()) {
            ADD_FAILURE() << "empty text for " << key;
        }
    }
    // The loop above finds keys that are missing, this one finds keys that are too many. Blanks
    // matter because the parser keeps them: "a " is a different key from "a", and a lookup of "a"
    // would miss it.
    for (const auto& [key, value] : table.entries) {
        EXPECT_TRUE(english.entries.contains(key)) << "key not in English: " << key;
        EXPECT_FALSE(key.empty() || key.front() == ' ' || key.back() == ' ')
            << "blank around key \"" << key << "\"";
    }
}

TEST_P(ShippedTable, PlaceholdersWhereEnglishHasThem) {
    TextTable table = loadTable(GetParam());
    for (const auto& [key, value] : table.entries) {
        auto it = english.entries.find(key);
        // A key that English lacks is reported by the key test and has nothing to be compared with
        // here.
        if (it == english.entries.end()) continue;
        const size_t expected = countOf(it->second, "{0}");
        EXPECT_EQ(countOf(value, "{0}"), expected) << key << ": " << value;
        // Each {0} accounts for one opening and one closing brace. With one placeholder the sum
        // must be 2, so "{0} {" gives 3 and fails.
        EXPECT_EQ(countOf(value, "{") + countOf(value, "}"), 2 * expected)
            << "stray brace in " << key << ": " << value;
        // fmt::runtime moves the format check from compile time to run time, where a bad format
        // string throws. Any number would do as the argument.
        if (expected > 0) {
            EXPECT_NO_THROW(static_cast<void>(fmt::format(fmt::runtime(value), 42))) << key;
        }
    }
}

TEST_P(ShippedTable, ButtonTextsFitOnAButton) {
    for (const auto& [key, value] : loadTable(GetParam()).entries) {
        if (!key.starts_with("btn_")) continue;
        // The parser has already turned '^' into a line break, so this refuses a caret in the
        // file's text.
        EXPECT_EQ(value.find('\n'), std::string::npos) << key;
        // The limit is in characters and not bytes, so Cyrillic or Japanese labels are not charged
        // several times over. Broken UTF-8 counts as 0 and passes here, because the UTF-8 test
        // reports it.
        EXPECT_LE(utf8Length(value).value_or(0), 18u) << key << ": " << value;
    }
}

// The last argument names each test after its language. That works because gtest accepts letters
// and digits in such names, and the identifiers hold nothing else.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedTable,
                         ::testing::Values("English", "Portuguese", "Spanish", "German", "French",
                                           "Russian", "Japanese", "Korean", "Chinese",
                                           "ChineseTraditional"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ShippedTables, CoverEveryLanguageOfTheGame) {
    // Walks the game's own list, so a language added there without a table fails even when the
    // list of test parameters above was not extended.
    for (const Language& language : LocalizationManager::languages()) {
        EXPECT_TRUE(readTable(language.identifier)) << language.identifier;
    }
}

TEST(ShippedTables, EnglishHasTheKeysTheGameAsksFor) {
    TextTable english = loadTable("English");
    for (std::string_view key : kCodeKeys) {
        EXPECT_TRUE(english.entries.contains(key)) << key;
    }
    for (std::string_view key : kFormatKeys) {
        auto it = english.entries.find(key);
        // Has to be an ASSERT, since the next line dereferences the iterator. The test therefore
        // ends at the first missing key.
        ASSERT_NE(it, english.entries.end()) << key;
        EXPECT_EQ(countOf(it->second, "{0}"), 1u) << key;
    }
    for (std::string_view name : kSectionNames) {
        EXPECT_TRUE(english.entries.contains(name)) << name;
    }
}

// The catalog's section names are the keys of their titles.
TEST(ShippedTables, EverySectionOfTheCatalogHasATitle) {
    std::optional<std::string> catalog;
    for (const char* name : {"sectionConfig", "sectionConfig.txt", "sectionConfig.json"}) {
        const std::filesystem::path file = kAssets / "LevelConfig" / name;
        // The first name that exists and can be read wins; once catalog holds a text, the
        // remaining names are passed over.
        if (!catalog && fz::files::exists(file)) catalog = fz::files::readAllText(file);
    }
    if (!catalog) GTEST_SKIP() << "the level catalog is not in the assets yet";
    TextTable english = loadTable("English");
    for (const nlohmann::json& section : fz::parseJsonLines(*catalog, "sectionConfig")) {
        // A section without a name yields "" and is looked up like the others, so it shows in the
        // message as an empty name.
        const std::string name = section.value("name", "");
        EXPECT_TRUE(english.entries.contains(name)) << "no title for section \"" << name << "\"";
    }
}

}  // namespace
}  // namespace fizzle
