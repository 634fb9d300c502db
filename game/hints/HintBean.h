#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/io/DataLimits.h"

namespace fizzle {

// A step that drags a movable object along its track instead of tapping.
struct HintDrag {
    int index = -1;  // in the movable list (objects tagged "clickable_movable")
    fz::Vec2 to;     // where the object is let go, world units

    bool operator==(const HintDrag&) const = default;
};

// One recorded tap or drag. The field names are the keys of the hint file.
struct HintBean {
    float time = 0.0f;         // scaled seconds since the level scene was loaded
    int index = 0;             // in the clickable list; -1 for a generated balloon or a drag
    int indexBalloonGen = -1;  // in the generator list, for a generated balloon; else -1
    std::optional<HintDrag> drag;

    bool operator==(const HintBean&) const = default;
};

// The content of one hint file: the steps in the order they were made.
//   {"hints": [{"time": 1.25, "index": 2, "indexBalloonGen": -1}, ...]}
// A drag step also has "drag": {"index": 0, "to": [1.5, -2]}; files without drags read and
// write exactly as before.
struct HintBeanList {
    std::vector<HintBean> hints;

    // A shipped hint has at most a dozen steps in 500 bytes, five levels deep. 500 steps keep
    // what the recorder writes of any accepted file (at most 250 bytes a step) within the
    // file limit, so an accepted file always reads back.
    static constexpr int kMaxSteps = 500;
    static constexpr fz::DataLimits kLimits{256 * 1024, 16};

    // Keys a step lacks keep the record's defaults. Nullopt, with the reason in `error`, when
    // the text is beyond kLimits or not JSON, has no "hints" array or more than kMaxSteps, or a
    // step holds a key of the wrong type.
    static std::optional<HintBeanList> parse(std::string_view text, std::string* error = nullptr);
    static std::optional<HintBeanList> fromJson(const nlohmann::json& json,
                                                std::string* error = nullptr);

    // Every key of every step, in file order, as indented JSON.
    nlohmann::ordered_json toJson() const;
    std::string toText() const;

    bool operator==(const HintBeanList&) const = default;
};

}  // namespace fizzle
