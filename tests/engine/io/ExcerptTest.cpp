#include <gtest/gtest.h>

#include <string>

#include "engine/io/Excerpt.h"

namespace fz {
namespace {

TEST(ExcerptTest, ASmallValueShowsWhole) {
    EXPECT_EQ(excerpt(nlohmann::json::parse(R"({"a": [1, 2.5, "x"], "b": null})")),
              R"({"a":[1,2.5,"x"],"b":null})");
    EXPECT_EQ(excerpt(nlohmann::json("tab\there")), R"("tab\there")");
    EXPECT_EQ(textExcerpt("short"), "short");
}

struct ExcerptCase {
    const char* name;
    nlohmann::json value;
    const char* head;  // what the excerpt begins with
};

nlohmann::json wideArray() {
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) array.push_back(i);
    return array;
}

// Built without recursion, so the test itself never walks it deep.
nlohmann::json deepArray(int depth) {
    nlohmann::json value = nlohmann::json::array();
    for (int i = 1; i < depth; ++i) value = nlohmann::json::array({std::move(value)});
    return value;
}

TEST(ExcerptTest, AnyValueShowsAsABoundedHead) {
    const ExcerptCase cases[] = {
        {"Wide", wideArray(), "[0,1,2,3,"},
        {"Deep", deepArray(100000), "[[[[[…"},
        {"LongString", nlohmann::json(std::string(100000, 'x')), "\"xxxx"},
        {"LongKey", nlohmann::json{{std::string(1000, 'k'), 1}}, "{\"kkkk"},
        {"DeepInWide", nlohmann::json::array({1, deepArray(50)}), "[1,[[[[…"},
    };
    for (const ExcerptCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string shown = excerpt(c.value);
        EXPECT_EQ(shown.rfind(c.head, 0), 0u) << shown;
        EXPECT_LE(shown.size(), kExcerptBytes + std::string("…").size()) << shown;
        EXPECT_TRUE(shown.ends_with("…")) << shown;
    }
}

TEST(ExcerptTest, TextIsCutBetweenCharacters) {
    std::string greek;
    for (int i = 0; i < 100; ++i) greek += "αβ";  // two bytes each
    std::string shown = textExcerpt(greek, 9);
    EXPECT_EQ(shown, "αβαβ…");
    EXPECT_EQ(excerpt(nlohmann::json(greek), 9), "\"αβαβ…");
    EXPECT_EQ(textExcerpt(std::string(80, 'a')), std::string(80, 'a'));
    EXPECT_EQ(textExcerpt(std::string(81, 'a')), std::string(80, 'a') + "…");
}

}  // namespace
}  // namespace fz
