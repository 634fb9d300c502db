#include "engine/platform/ads/AdNetworkSettings.h"

namespace fz {

std::string_view adCompletionName(AdCompletion completion) {
    switch (completion) {
        case AdCompletion::WatchToEnd:
            return "watch";
        case AdCompletion::CloseEarly:
            return "close-early";
        case AdCompletion::FailToShow:
            return "fail-to-show";
    }
    return "watch";
}

std::optional<AdCompletion> parseAdCompletion(std::string_view name) {
    for (AdCompletion c :
         {AdCompletion::WatchToEnd, AdCompletion::CloseEarly, AdCompletion::FailToShow}) {
        if (adCompletionName(c) == name) return c;
    }
    return std::nullopt;
}

AdNetworkSettings& AdNetworkSettings::current() {
    static AdNetworkSettings settings;
    return settings;
}

}  // namespace fz
