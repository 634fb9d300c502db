#include "game/hints/HintBean.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/io/Json.h"

namespace fizzle {

namespace {

constexpr int kIndent = 4;

// Returns false so that a reader can report and leave in one statement; a null error pointer drops
// the message.
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// Integers beyond 32 bits are refused rather than wrapped into some other index.
bool readInt(const nlohmann::json& value, int& out) {
    // Unsigned values are handled first because the library also counts them as integers:
    // 18446744073709551615 read as a signed 64-bit number would become -1, which is a meaningful
    // index here.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    // A number written with a fraction, such as 2.0, is a float to the library and is refused as
    // an index.
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

bool readNumber(const nlohmann::json& value, float& out) {
    // A value that is not a number becomes NaN, so the single finite test below refuses it too.
    out = value.is_number() ? value.get<float>() : NAN;
    return std::isfinite(out);
}

bool readDrag(const nlohmann::json& drag, size_t at, HintBean& bean, std::string* error) {
    HintDrag read;
    auto index = drag.is_object() ? drag.find("index") : drag.end();
    auto to = drag.is_object() ? drag.find("to") : drag.end();
    // The order of the tests matters: each iterator is compared with end before it is
    // dereferenced, and the array's size is known to be 2 before its elements are read. If drag is
    // not an object, both iterators are end and the step is refused.
    bool ok = index != drag.end() && readInt(*index, read.index) && to != drag.end() &&
              to->is_array() && to->size() == 2 && readNumber((*to)[0], read.to.x) &&
              readNumber((*to)[1], read.to.y);
    if (!ok) {
        return fail(error,
                    fmt::format("step {}: \"drag\" is not {{\"index\": N, \"to\": [X, Y]}}", at));
    }
    bean.drag = read;
    return true;
}

bool readStep(const nlohmann::json& step, size_t at, HintBean& bean, std::string* error) {
    if (!step.is_object()) return fail(error, fmt::format("step {} is not an object", at));
    if (auto it = step.find("time"); it != step.end()) {
        float time = it->is_number() ? it->get<float>() : NAN;
        if (!std::isfinite(time)) {
            return fail(error, fmt::format("step {}: \"time\" is not a number", at));
        }
        bean.time = time;
    }
    for (auto [key, field] :
         {std::pair{"index", &bean.index}, std::pair{"indexBalloonGen", &bean.indexBalloonGen}}) {
        auto it = step.find(key);
        if (it == step.end()) continue;
        if (!readInt(*it, *field)) {
            return fail(error, fmt::format("step {}: \"{}\" is not a 32-bit integer", at, key));
        }
    }
    // A step without the key is a tap. A key that is present must hold a full drag, so "drag":
    // null is an error and not a tap.
    if (auto it = step.find("drag"); it != step.end()) return readDrag(*it, at, bean, error);
    return true;
}

// The float's shortest decimal form, so 1.1f is written as 1.1 and reads back as 1.1f.
double shortestDecimal(float value) {
    // Widening 1.1f directly to double would put 1.10000002384... in the file; going through the
    // text "1.1" gives the double that prints as 1.1.
    return std::stod(fmt::format("{}", value));
}

}  // namespace

std::optional<HintBeanList> HintBeanList::parse(std::string_view text, std::string* error) {
    if (std::string why = fz::jsonLimitBreach(text, kLimits); !why.empty()) {
        fail(error, why);
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        fail(error, "not valid JSON");
        return std::nullopt;
    }
    return fromJson(json, error);
}

std::optional<HintBeanList> HintBeanList::fromJson(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        fail(error, "not a JSON object");
        return std::nullopt;
    }
    auto hints = json.find("hints");
    if (hints == json.end() || !hints->is_array()) {
        fail(error, "no \"hints\" array");
        return std::nullopt;
    }
    if (hints->size() > static_cast<size_t>(kMaxSteps)) {
        fail(error,
             fmt::format("{} steps, more than the {} a hint may hold", hints->size(), kMaxSteps));
        return std::nullopt;
    }
    HintBeanList list;
    list.hints.reserve(hints->size());
    for (size_t i = 0; i < hints->size(); ++i) {
        HintBean bean;
        if (!readStep((*hints)[i], i, bean, error)) return std::nullopt;
        list.hints.push_back(bean);
    }
    return list;
}

nlohmann::ordered_json HintBeanList::toJson() const {
    nlohmann::ordered_json steps = nlohmann::ordered_json::array();
    for (const HintBean& bean : hints) {
        nlohmann::ordered_json step;
        step["time"] = shortestDecimal(bean.time);
        step["index"] = bean.index;
        step["indexBalloonGen"] = bean.indexBalloonGen;
        if (bean.drag) {
            // The nested braces become an object because each entry starts with a string key,
            // while the two plain numbers after "to" become an array.
            step["drag"] = {
                {"index", bean.drag->index},
                {"to", {shortestDecimal(bean.drag->to.x), shortestDecimal(bean.drag->to.y)}}};
        }
        steps.push_back(std::move(step));
    }
    nlohmann::ordered_json file;
    file["hints"] = std::move(steps);
    return file;
}

std::string HintBeanList::toText() const {
    return toJson().dump(kIndent);
}

}  // namespace fizzle
