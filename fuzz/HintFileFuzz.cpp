// Hint files: the recorded taps and drags a level's hint replays.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/hints/HintBean.h"

using fizzle::HintBeanList;

FIZZLE_FUZZ_TARGET(HintFile) {
    std::string error;
    auto list = HintBeanList::parse(input, &error);
    if (!list) {
        fizzle::fuzz::check(!error.empty(), "a rejected hint file gives no reason");
        return;
    }
    // The recorder writes what the replay reads: a file that was accepted must read back
    // as the same steps once written again.
    std::string text = list->toText();
    auto again = HintBeanList::parse(text, &error);
    fizzle::fuzz::check(again.has_value(), "a written hint file does not read back", error);
    fizzle::fuzz::check(*again == *list, "a written hint file reads back different", text);
}
