#include <gtest/gtest.h>

#include <string>

#include "game/hints/HintBean.h"

namespace fizzle {
namespace {

TEST(HintBeanList, WritesEveryKeyInFileOrderAndReadsBackTheSameSteps) {
    HintBeanList list;
    // The fields are time, index, indexBalloonGen and the optional drag. Here -1 marks the index
    // that the step doesn't use.
    list.hints = {{1.1f, 2, -1, {}}, {2.35f, -1, 0, {}}};
    std::string text = list.toText();

    // Indented, keys in the order of the record, floats in their short form.
    EXPECT_NE(text.find("\n    \"hints\": ["), std::string::npos) << text;
    // Stored as a float, 1.1 becomes roughly 1.10000002 when widened to double. Finding "1.1,"
    // shows that the short form was written.
    size_t time = text.find("\"time\": 1.1,");
    size_t index = text.find("\"index\": 2,");
    size_t generator = text.find("\"indexBalloonGen\": -1");
    ASSERT_NE(time, std::string::npos) << text;
    EXPECT_LT(time, index);
    EXPECT_LT(index, generator);

    auto back = HintBeanList::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
}

TEST(HintBeanList, ADragStepReadsBackAndOnlyItWritesTheDragKey) {
    HintBeanList list;
    list.hints = {{0.5f, 1, -1, {}}, {1.25f, -1, -1, HintDrag{0, {1.5f, -2.1f}}}};
    std::string text = list.toText();
    // The first and the last match are at the same position, so the word can't occur twice. The
    // plain first step therefore wrote no key for its empty drag.
    EXPECT_EQ(text.find("drag"), text.rfind("drag")) << "one drag key, on the drag step\n" << text;
    EXPECT_NE(text.find("\"to\": [\n                    1.5,\n                    -2.1"),
              std::string::npos)
        << text;
    auto back = HintBeanList::parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
}

TEST(HintBeanList, KeysAStepLacksKeepTheRecordDefaults) {
    // The whole number 3 is accepted for a float field. The empty object is still a step and takes
    // its values entirely from the defaults, with index 0 and indexBalloonGen -1.
    auto list = HintBeanList::parse(R"({"hints": [{"time": 3}, {}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->hints.size(), 2u);
    EXPECT_EQ(list->hints[0], (HintBean{3.0f, 0, -1, {}}));
    EXPECT_EQ(list->hints[1], (HintBean{0.0f, 0, -1, {}}));
}

TEST(HintBeanList, AnEmptyListIsAHintFile) {
    auto list = HintBeanList::parse(R"({"hints": []})");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->hints.empty());
}

TEST(HintBeanList, RefusesWhatIsNoHintFile) {
    const char* kBadDrag = R"(step 0: "drag" is not {"index": N, "to": [X, Y]})";
    struct Case {
        const char* text;
        const char* reason;
    };
    // Steps are counted from 0 in the messages, so a fault in the second step reads "step 1". 1e60
    // is valid JSON but lies beyond the float range of about 3.4e38, and 4294967296 is 2^32, too
    // large for 32 bits. Values of the wrong kind are refused, not converted: neither 1.5 nor true
    // passes as an index.
    const Case cases[] = {
        {"{\"hints\": [", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"steps": []})", "no \"hints\" array"},
        {R"({"hints": {"time": 1}})", "no \"hints\" array"},
        {R"({"hints": [3]})", "step 0 is not an object"},
        {R"({"hints": [{"time": 1}, {"time": "soon"}]})", "step 1: \"time\" is not a number"},
        {R"({"hints": [{"time": 1e60}]})", "step 0: \"time\" is not a number"},
        {R"({"hints": [{"index": 1.5}]})", "step 0: \"index\" is not a 32-bit integer"},
        {R"({"hints": [{"index": 4294967296}]})", "step 0: \"index\" is not a 32-bit integer"},
        {R"({"hints": [{"indexBalloonGen": true}]})",
         "step 0: \"indexBalloonGen\" is not a 32-bit integer"},
        {R"({"hints": [{"drag": {"index": 0}}]})", kBadDrag},
        {R"({"hints": [{"drag": {"index": 0, "to": [1]}}]})", kBadDrag},
        {R"({"hints": [{"drag": {"index": "a", "to": [1, 2]}}]})", kBadDrag},
        {R"({"hints": [{"drag": [0, 1, 2]}]})", kBadDrag},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case can't satisfy the next.
        std::string error;
        EXPECT_FALSE(HintBeanList::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

std::string emptySteps(int count) {
    std::string steps;
    for (int i = 0; i < count; ++i) steps += i ? ",{}" : "{}";
    return R"({"hints": [)" + steps + "]}";
}

TEST(HintBeanList, RefusesAFileBeyondItsLimits) {
    struct Case {
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {emptySteps(HintBeanList::kMaxSteps + 1), "501 steps, more than the 500 a hint may hold"},
        {R"({"hints": [], "x": )" + std::string(16, '[') + std::string(16, ']') + "}",
         "it nests deeper than 16 levels"},
        {R"({"hints": []})" + std::string(HintBeanList::kLimits.maxBytes, ' '),
         "more than the 262144 it may hold"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HintBeanList::parse(c.text, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(HintBeanList::parse(emptySteps(HintBeanList::kMaxSteps)));
}

// What the recorder writes of the longest file it accepts reads back.
TEST(HintBeanList, TheLargestAcceptedHintIsWrittenWithinTheLimit) {
    HintBeanList list;
    HintBean widest{-1.17549435e-38f, -2147483647, -2147483647,
                    HintDrag{-2147483647, {-1.17549435e-38f, -3.40282347e+38f}}};
    list.hints.assign(HintBeanList::kMaxSteps, widest);
    std::string text = list.toText();
    EXPECT_LE(text.size(), HintBeanList::kLimits.maxBytes);
    std::string error;
    auto back = HintBeanList::parse(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, list);
}

}  // namespace
}  // namespace fizzle
