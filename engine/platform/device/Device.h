#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fz {

// What the game asks of the device: its language, whether the network is there, and opening
// an address in the browser or store. Process-wide, like the device itself.
class Device {
public:
    // The first preferred locale of the OS as a language name (see languageName), or the
    // override; "Unknown" when the OS gives none.
    static std::string systemLanguage();
    // For --lang; nullopt goes back to the OS.
    static void setLanguageOverride(std::optional<std::string> language);

    // The operating system's name as SDL reports it: "Android", "iOS", "Linux", ...
    static std::string_view platformName();

    // True unless told otherwise (--offline).
    static bool isNetworkReachable();
    static void setNetworkReachable(bool reachable);

    // Opens an http:// or https:// address in the system browser, never through a shell.
    // Anything else is refused with a log line. False when refused or when it failed.
    static bool openURL(std::string_view url);

    // Replaces the browser, e.g. by a test that records the addresses; null restores it.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void setUrlOpener(UrlOpener opener);
};

}  // namespace fz
