/*
 * Converts ad completions to and from their names, applies lists of fault modes to a settings
 * object, and holds the process-wide settings. Parsing compares against adCompletionName, so the
 * names are spelled in one place.
 */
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
        // An exact, case-sensitive match; a new enumerator must be added to the list above as well
        // as to the switch.
        if (adCompletionName(c) == name) return c;
    }
    return std::nullopt;
}

std::string applyAdFaults(AdNetworkSettings& settings, std::string_view modes) {
    // Edits go to a copy, so a list with one unknown name leaves settings untouched even if
    // earlier names were valid.
    AdNetworkSettings changed = settings;
    while (true) {
        size_t comma = modes.find(',');
        // For "slow,duplicate" the comma is at 4: mode is "slow", and removing 5 characters leaves
        // "duplicate". Without a comma, substr takes the whole rest.
        std::string_view mode = modes.substr(0, comma);
        if (mode == "never-loads") {
            changed.fillRate = 0.0f;
        } else if (mode == "fail-on-show") {
            changed.completion = AdCompletion::FailToShow;
        } else if (mode == "no-reward") {
            changed.completion = AdCompletion::CloseEarly;
        } else if (mode == "slow") {
            changed.reportDelayFrames = kSlowReportFrames;
        } else if (mode == "duplicate") {
            changed.duplicateReports = true;
        } else if (mode == "late-load-failure") {
            changed.lateLoadFailure = true;
        } else if (mode != "none") {
            // An empty entry, as from a trailing comma, also ends here. Spaces are not trimmed.
            return "no ad fault named '" + std::string(mode) + "'";
        }
        if (comma == std::string_view::npos) break;
        modes.remove_prefix(comma + 1);
    }
    settings = changed;
    return {};
}

AdNetworkSettings& AdNetworkSettings::current() {
    static AdNetworkSettings settings;
    return settings;
}

}  // namespace fz
