#include "game/core/RemoteConfig.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/Excerpt.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "game/core/FileHelper.h"
#include "game/core/PathHelper.h"

namespace fizzle {

namespace {

// The file holds six keys of numbers and one short list (under 200 bytes, two levels deep):
// 64 KiB and 16 levels leave room for any list a tuning could want.
constexpr fz::DataLimits kConfigLimits{64 * 1024, 16};

bool readInt(const nlohmann::json& value, int& out) {
    // Unsigned values are handled first because is_number_integer() is true for them too; read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(number);
        return true;
    }
    // A number written with a fraction, even 2.0, is no integer here and is refused.
    if (!value.is_number_integer()) return false;
    auto number = value.get<int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool readIntList(const nlohmann::json& value, std::vector<int>& out) {
    if (!value.is_array()) return false;
    // Filled aside and moved out only once every element has been read, so [10, "x"] leaves the
    // default list whole. An empty array is accepted and gives an empty list.
    std::vector<int> numbers(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!readInt(value[i], numbers[i])) return false;
    }
    out = std::move(numbers);
    return true;
}

// Applies one key if present; a value of the wrong type keeps the default.
template <class F, class Reader>
void apply(const nlohmann::json& object, const char* key, F& field, Reader read,
           const char* expected, std::string_view source) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!read(*it, field)) {
        fz::logError("{}: '{}' should be {}, not {}; keeping its default", source, key, expected,
                     fz::excerpt(*it));
    }
}

}  // namespace

std::optional<RemoteConfig>& RemoteConfig::current() {
    static std::optional<RemoteConfig> config;
    return config;
}

const RemoteConfig& RemoteConfig::Instance() {
    auto& config = current();
    if (!config) config = init();
    return *config;
}

RemoteConfig RemoteConfig::init() {
    std::filesystem::path file = PathHelper::CACHE_REMOTE_CONFIG_FILE();
    if (!FileHelper::exists(file)) return RemoteConfig{};
    std::optional<std::string> text = FileHelper::readAllText(file, kConfigLimits.maxBytes);
    if (!text) {
        fz::logError("{} could not be read; running on the default settings", file.string());
        return RemoteConfig{};
    }
    return parse(*text, file.string());
}

RemoteConfig RemoteConfig::parse(std::string_view text, std::string_view source) {
    RemoteConfig config;
    std::optional<nlohmann::json> json = fz::parseJson(text, source, kConfigLimits);
    if (!json) {
        fz::logError("{}: running on the default settings", source);
        return config;
    }
    if (!json->is_object()) {
        fz::logError("{} holds no JSON object; running on the default settings", source);
        return config;
    }
    const auto& o = *json;
    apply(o, "level_hint_free", config.level_hint_free, readInt, "an integer", source);
    apply(o, "hint_hand_level_max", config.hint_hand_level_max, readInt, "an integer", source);
    apply(o, "promote_man_level", config.promote_man_level, readIntList, "a list of integers",
          source);
    apply(o, "freePrize_status", config.freePrize_status, readInt, "an integer", source);
    apply(o, "timeGold_total", config.timeGold_total, readInt, "an integer", source);
    apply(o, "timeGold_count", config.timeGold_count, readInt, "an integer", source);
    return config;
}

void RemoteConfig::resetForTests(std::optional<RemoteConfig> config) {
    // Replaces or empties the slot that Instance() returns a reference into, so a reference kept
    // from before must not be used afterwards.
    current() = std::move(config);
}

}  // namespace fizzle
