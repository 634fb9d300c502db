#pragma once

namespace fizzle {

// Tags set on scene objects in the level templates, by which level code recognises them.
struct Constants {
    struct Tag {
        static constexpr const char* Tag_Clickable = "clickable";                  // tapped away
        static constexpr const char* Tag_Clickable_movable = "clickable_movable";  // dragged
        static constexpr const char* Tag_Man = "Man";                              // hero parts
        static constexpr const char* Tag_RAIN = "rain";                            // rain emitters
        static constexpr const char* Tag_Thorn = "thorn";                          // pops balloons
        static constexpr const char* Tag_Trigger_dynamic = "trigger_dynamic";      // wakes bodies
    };
};

}  // namespace fizzle
