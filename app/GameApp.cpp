#include "app/GameApp.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/io/DataDir.h"
#include "engine/io/Log.h"
#include "engine/io/Preferences.h"

namespace fizzle::app {

namespace {

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A key's stored value as text, whichever type it was stored with.
std::string storedText(const fz::Preferences& prefs, const std::string& key) {
    if (!prefs.hasKey(key)) return "";
    constexpr std::string_view kNotString = "\x1f";
    std::string text = prefs.getString(key, kNotString);
    return text == kNotString ? std::to_string(prefs.getInt(key, 0)) : text;
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

void GameApp::setUpServices() {
    if (!options_.dataDir.empty()) fz::DataDir::set(options_.dataDir);
    const auto& dataDir = fz::DataDir::get();
    if (dataDir.empty() || !fz::Preferences::openGlobal(dataDir)) {
        fz::logError("preferences are kept in memory for this run");
    }
    applyPreferenceOptions();
}

void GameApp::applyPreferenceOptions() {
    auto& prefs = fz::Preferences::global();
    for (const auto& [key, value] : options_.setPrefs) {
        if (auto number = parseInt(value)) {
            prefs.setInt(key, *number);
        } else {
            prefs.setString(key, value);
        }
    }
    for (const auto& key : options_.printPrefs) {
        std::printf("%s=%s\n", key.c_str(), storedText(prefs, key).c_str());
    }
    std::fflush(stdout);
}

bool GameApp::finished() const {
    if (options_.frames) return fz::Time::frameCount() >= *options_.frames;
    if (options_.seconds) return fz::Time::time() >= *options_.seconds;
    return false;
}

void GameApp::printReport() const {
    nlohmann::json report = {
        {"scene", engine_->sceneManager().activeSceneName()},
        {"result", "none"},
        {"stars", 0},
        {"timeUsed", 0.0},
        {"frames", fz::Time::frameCount()},
    };
    std::printf("%s\n", report.dump().c_str());
    std::fflush(stdout);
}

int GameApp::run() {
    setUpServices();
    engine_ = std::make_unique<fz::Engine>();
    std::string first = options_.scene.empty() ? kFirstScene : options_.scene;
    engine_->sceneManager().loadNow(first);
    // Without a window the run needs an end; a windowed run ends when it is closed.
    if (!options_.frames && !options_.seconds) options_.frames = 1;
    while (!finished()) engine_->step(kHeadlessFrameSeconds);
    if (options_.report) printReport();
    return 0;
}

}  // namespace fizzle::app
