#include <gtest/gtest.h>

#include "engine/io/Json.h"
#include "engine/io/Log.h"

namespace fz {
namespace {

TEST(JsonTest, ParsesValidTextAndLogsTheSourceOfBadText) {
    std::optional<nlohmann::json> value = parseJson(R"({"a": [1, 2, 3]})", "good");
    ASSERT_TRUE(value);
    EXPECT_EQ((*value)["a"][2], 3);

    LogCapture capture;
    EXPECT_EQ(parseJson("{\"a\": ", "data/remote.data"), std::nullopt);
    EXPECT_EQ(parseJson("", "empty"), std::nullopt);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains("data/remote.data"));
}

TEST(JsonTest, LinesSkipBlanksAndDropOnlyTheMalformedLine) {
    LogCapture capture;
    std::vector<nlohmann::json> records =
        parseJsonLines("{\"n\": 1}\r\n\n   \n{\"n\": 2\n{\"n\": 3}", "sectionConfig");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["n"], 1);
    EXPECT_EQ(records[1]["n"], 3);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("sectionConfig line 4"));
}

struct LimitCase {
    const char* name;
    std::string text;
    bool parses;
    const char* reason;  // logged when it does not
};

TEST(JsonTest, TextBeyondTheLimitsIsRefusedWithItsReason) {
    constexpr DataLimits kLimits{40, 3};
    const LimitCase cases[] = {
        {"AtTheDepthLimit", R"({"a": [[1]]})", true, ""},
        {"OneLevelDeeper", R"({"a": [[[1]]]})", false, "it nests deeper than 3 levels"},
        {"BracketsInStringsDoNotCount", R"(["[[[[", "{{{{", "\"[[[[", "\\"])", true, ""},
        {"AtTheSizeLimit", R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"])", true, ""},
        {"OneByteLonger", R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"])", false,
         "a 41 byte text, more than the 40 it may hold"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(parseJson(c.text, "limits.json", kLimits).has_value(), c.parses);
        if (c.parses) {
            EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
        } else {
            EXPECT_TRUE(log.contains(std::string("Could not parse limits.json: ") + c.reason))
                << ::testing::PrintToString(log.lines());
        }
    }
}

TEST(JsonTest, NestingIsCountedWithoutRecursionAndStopsPastTheLimit) {
    std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
    EXPECT_EQ(jsonNestingDepth(deep, 64), 65);
    EXPECT_EQ(jsonNestingDepth(R"({"a": [1, {"b": []}], "c": {}})", 64), 4);
    EXPECT_EQ(jsonNestingDepth("12", 64), 0);
    EXPECT_EQ(jsonLimitBreach(deep, kResourceJsonLimits),
              "a 2000000 byte text, more than the "
              "1048576 it may hold");
}

// A syntax error quotes what was read last: an unterminated string of a megabyte, whole.
TEST(JsonTest, AParseErrorIsLoggedInBrief) {
    LogCapture log;
    EXPECT_EQ(parseJson("[\"" + std::string(500000, 'x'), "long.json"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("Could not parse long.json: "));
    EXPECT_LT(log.lines()[0].size(), 400u);
}

}  // namespace
}  // namespace fz
