#include "game/core/PrefManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <mutex>
#include <set>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "game/core/TimeUtil.h"

namespace fizzle {

namespace {

constexpr int kMaxDailyRewardClaimCount = 15;
constexpr int kMaxStars = 3;
// The last second of the year 9999: no device clock reads later, so a stored clock beyond it
// is damage. A clock ahead of now but before it is the device clock set back, not damage.
constexpr double kLastClockSeconds = 253'402'300'799.0;
constexpr double kSecondsPerHour = 3600.0;

fz::Preferences& store() {
    return fz::Preferences::global();
}

constexpr std::string_view kTextKeys[] = {"manStyle", "unlockedMans", "Localization_lan",
                                          "LastDailyRewardClaim", "TimeGoldBeginTime"};

int readInt(std::string_view key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
void writeInt(std::string_view key, int value) {
    store().setInt(key, value);
}

// A damaged or hand-edited store reads as sane values; each bad value of a key is logged once
// per run, not at every frame that reads it.
template <class T>
void logBadValue(std::string_view key, const T& stored, const T& read) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    std::string entry = fmt::format("{}={}", key, stored);
    {
        std::lock_guard lock(mutex);
        if (!logged.insert(entry).second) return;
    }
    fz::logError("stored {} of '{}' is out of range; read as {}", stored, key, read);
}

// A count or index the game only ever stores within [low, high].
int readInt(std::string_view key, int defaultValue, int low, int high = INT_MAX) {
    int value = readInt(key, defaultValue);
    if (value >= low && value <= high) return value;
    int sane = std::clamp(value, low, high);
    logBadValue(key, value, sane);
    return sane;
}

bool readFlag(std::string_view key) {
    return readInt(key, 0) != 0;
}

// Clock values are kept as decimal text; the shortest text that reads back as the same double.
void writeClock(std::string_view key, double value) {
    store().setString(key, fmt::format("{}", value));
}

// A value no clock can read (before 1970, after the year 9999) reads as 0, the value of a
// clock never set. `secondsPerUnit` is the unit the key is stored in.
double saneClock(std::string_view key, double value, double secondsPerUnit) {
    if (value >= 0.0 && value <= kLastClockSeconds / secondsPerUnit) return value;
    logBadValue(key, value, 0.0);
    return 0.0;
}

// Text that is not one finite number (another device's number format, a damaged value) reads
// as 0, the value of a clock never set.
double readClockText(std::string_view key) {
    std::string text = store().getString(key, "0");
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return 0.0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    double value = 0.0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) return 0.0;
    return value;
}

std::string starKey(int sectionIndex, int level) {
    return fmt::format("levelStar_{}_{}", sectionIndex, level);
}

std::string collectStarKey() {
    return fmt::format("CollectStarShowCount_{}", TimeUtil::GetCurrentTimeInDays());
}

}  // namespace

bool PrefManager::hasUnsaved() {
    return store().hasUnsaved();
}
void PrefManager::retryUnsaved() {
    store().retryUnsaved();
}
bool PrefManager::isMemoryOnly() {
    return store().isMemoryOnly();
}
std::optional<fz::Preferences::Salvage> PrefManager::takeSalvage() {
    return store().takeSalvage();
}

bool PrefManager::isTextKey(std::string_view key) {
    for (std::string_view text : kTextKeys) {
        if (key == text) return true;
    }
    return false;
}

int PrefManager::getLevelPassed() {
    return readInt("LevelPassed", 0, 0);
}
void PrefManager::setLevelPassed(int passedLevels) {
    writeInt("LevelPassed", passedLevels);
}

int PrefManager::getStar(int sectionIndex, int level) {
    return readInt(starKey(sectionIndex, level), 0, 0, kMaxStars);
}
void PrefManager::setStar(int sectionIndex, int level, int star) {
    writeInt(starKey(sectionIndex, level), star);
}

int PrefManager::getUnlockLevel(int sectionIndex) {
    return readInt(fmt::format("unlockLevel_{}", sectionIndex), 0, 0);
}
void PrefManager::setUnlockLevel(int sectionIndex, int level) {
    writeInt(fmt::format("unlockLevel_{}", sectionIndex), level);
}

int PrefManager::getLastSectionUnlocked() {
    return readInt("LastSectionUnlocked", 0, 0);
}
void PrefManager::setLastSectionUnlocked(int section) {
    writeInt("LastSectionUnlocked", section);
}

bool PrefManager::isBgMusiceEnable() {
    return readInt("BgMusiceEnable", 1) == 1;
}
void PrefManager::setBgMusiceEnable(bool on) {
    writeInt("BgMusiceEnable", on ? 1 : 0);
}

bool PrefManager::isSoundEnable() {
    return readInt("SoundEnable", 1) != 0;
}
void PrefManager::setSoundEnable(bool enable) {
    writeInt("SoundEnable", enable ? 1 : 0);
}

void PrefManager::setPrivacyPolicyKey() {
    writeInt("PRIVACYPPSKEY", 1);
}

int PrefManager::getPrivacyPolicyKey() {
    return readInt("PRIVACYPPSKEY", 1);
}

void PrefManager::setPrivacyPolicyAccepted() {
    writeInt("PRIVACYPPSKEY", 0);
}

int PrefManager::getHintCount() {
    return readInt("HintCount", 0, 0);
}
void PrefManager::setHintCount(int hintCount) {
    writeInt("HintCount", hintCount);
}

int PrefManager::getCoin() {
    return readInt("coin", 0, 0);
}
void PrefManager::setCoin(int coin) {
    writeInt("coin", coin);
}

double PrefManager::getLastDailyRewardClaim() {
    return saneClock("LastDailyRewardClaim", readClockText("LastDailyRewardClaim"),
                     kSecondsPerHour);
}
void PrefManager::setLastDailyRewardClaim() {
    writeClock("LastDailyRewardClaim", TimeUtil::GetCurrentTimeInHours());
}

int PrefManager::getDailyRewardClaimCount() {
    return readInt("DailyRewardClaimCount", 0, 0, kMaxDailyRewardClaimCount);
}
void PrefManager::setDailyRewardClaimCount(int count) {
    writeInt("DailyRewardClaimCount", count > kMaxDailyRewardClaimCount ? 0 : count);
}

std::string PrefManager::getManStyle() {
    return store().getString("manStyle", "0");
}
void PrefManager::setManStyle(std::string_view id) {
    store().setString("manStyle", id);
}

std::vector<std::string> PrefManager::getUnlockedMan() {
    std::string text = store().getString("unlockedMans", "0");
    std::vector<std::string> ids;
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', start)) {
        ids.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    ids.push_back(text.substr(start));
    // The default hero is always owned, whatever a damaged list says.
    if (std::find(ids.begin(), ids.end(), "0") == ids.end()) {
        logBadValue("unlockedMans", text, "0." + text);
        ids.insert(ids.begin(), "0");
    }
    return ids;
}

// Stores the list as read, so that a list that had lost the default hero gets it back.
void PrefManager::unlockMan(std::string_view id) {
    Transaction unlock;
    std::vector<std::string> owned = getUnlockedMan();
    if (std::find(owned.begin(), owned.end(), id) != owned.end()) return;
    owned.emplace_back(id);
    store().setString("unlockedMans", fmt::format("{}", fmt::join(owned, ".")));
}

int PrefManager::getVideoWatchedCount() {
    return readInt("VideoWatchedCount", 0, 0);
}
void PrefManager::setVideoWatchedCount(int count) {
    writeInt("VideoWatchedCount", count);
}

void PrefManager::setHintUsed() {
    writeInt("HintUsed", 1);
}

bool PrefManager::isLotteryUsed() {
    return readFlag("LotteryUsed");
}
void PrefManager::setLotteryUsed() {
    writeInt("LotteryUsed", 1);
}

bool PrefManager::isWinHandShowed() {
    return readFlag("WinHandShowed");
}
void PrefManager::setWinHandShowed() {
    writeInt("WinHandShowed", 1);
}

int PrefManager::getLotteryCount() {
    return readInt("LotteryCount", 0, 0);
}
void PrefManager::setLotteryCount(int count) {
    writeInt("LotteryCount", count);
}

std::int64_t PrefManager::getManPromoteBeginTime() {
    std::int64_t stored = store().getInt64("ManPromoteBeginTime", 0);
    return static_cast<std::int64_t>(
        saneClock("ManPromoteBeginTime", static_cast<double>(stored), 1.0));
}
void PrefManager::setManPromoteBeginTime() {
    Transaction firstStart;
    if (getManPromoteBeginTime() != 0) return;
    store().setInt64("ManPromoteBeginTime", TimeUtil::GetCurrentTime());
}

int PrefManager::getManPromoteShowCount() {
    return readInt("ManPromoteShowCount", 0, 0);
}
void PrefManager::setManPromoteShowCount(int count) {
    writeInt("ManPromoteShowCount", count);
}

std::string PrefManager::getLocalizetion() {
    return store().getString("Localization_lan", "");
}
void PrefManager::setLocalization(std::string_view lan) {
    store().setString("Localization_lan", lan);
}

bool PrefManager::isPromoteManUnlocked() {
    return readFlag("PromoteManUnlocked");
}
void PrefManager::setPromoteManUnlocked() {
    writeInt("PromoteManUnlocked", 1);
}

bool PrefManager::isManPromoteEnded() {
    return readFlag("ManPromoteEnded");
}
void PrefManager::setManPromoteEnded() {
    writeInt("ManPromoteEnded", 1);
}

int PrefManager::getCollectStarShowCount() {
    return readInt(collectStarKey(), 0, 0);
}
void PrefManager::setCollectStarShowCount(int count) {
    writeInt(collectStarKey(), count);
}

double PrefManager::getTimeGoldBeginTime() {
    return saneClock("TimeGoldBeginTime", readClockText("TimeGoldBeginTime"), 1.0);
}
void PrefManager::setTimeGoldBeginTime() {
    writeClock("TimeGoldBeginTime", TimeUtil::GetCurrentTimeInDouble());
}

}  // namespace fizzle
