/*
 * Answers questions about the device through SDL, unless a value in the one process-wide
 * DeviceState takes its place. A language override or a URL opener replaces the SDL call while it
 * is set. Network reachability is only the stored flag; nothing here probes the network.
 */
#include "engine/platform/device/Device.h"

#include <SDL.h>

#include "engine/io/Log.h"
#include "engine/platform/device/LocaleNames.h"
#include "engine/platform/device/UrlPolicy.h"

namespace fz {

namespace {

struct DeviceState {
    std::optional<std::string> language;
    bool reachable = true;
    Device::UrlOpener opener;
};

DeviceState& state() {
    // Built on the first call, so it does not depend on the order in which globals are
    // initialised.
    static DeviceState s;
    return s;
}

bool openWithSystem(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    logError("could not open {}: {}", url, SDL_GetError());
    return false;
}

}  // namespace

std::string Device::systemLanguage() {
    if (state().language) return *state().language;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "Unknown";
    if (locales && locales[0].language) {
        // A locale may come without a country, and a null pointer must not become a string_view.
        name = languageName(locales[0].language, locales[0].country ? locales[0].country : "");
    }
    // The caller owns the list. It is freed only now because languageName reads its strings, while
    // name holds its own text.
    SDL_free(locales);
    return name;
}

void Device::setLanguageOverride(std::optional<std::string> language) {
    state().language = std::move(language);
}

std::string_view Device::platformName() {
    return SDL_GetPlatform();
}

bool Device::isNetworkReachable() {
    return state().reachable;
}

void Device::setNetworkReachable(bool reachable) {
    state().reachable = reachable;
}

bool Device::openURL(std::string_view url) {
    if (!isOpenableUrl(url)) {
        logError("refused to open '{}': only http and https addresses are opened",
                 printableUrl(url));
        return false;
    }
    std::string address(url);
    // A replaced opener gets only addresses that passed the check above.
    return state().opener ? state().opener(address) : openWithSystem(address);
}

void Device::setUrlOpener(UrlOpener opener) {
    state().opener = std::move(opener);
}

}  // namespace fz
