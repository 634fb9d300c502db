/*
 * Checks the text format of recorded hint steps in both directions. Lists are written with
 * toText() and read back with parse(), which must give an equal list; hand-written texts then
 * cover defaults, the empty list and refusals. parse() returns an empty optional on failure and
 * puts the reason into the optional error argument.
 */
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

}  // namespace
}  // namespace fizzle
