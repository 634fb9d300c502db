/*
 * Checks that malformed JSON gives no value and a log line naming its source, both for a whole
 * text and for text holding one record per line.
 */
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

}  // namespace
}  // namespace fz
