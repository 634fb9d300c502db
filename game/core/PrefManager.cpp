#include "game/core/PrefManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/io/Preferences.h"
#include "game/core/TimeUtil.h"

namespace fizzle {

namespace {

constexpr int kMaxDailyRewardClaimCount = 15;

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
bool readFlag(std::string_view key) {
    return readInt(key, 0) != 0;
}

// Clock values are kept as decimal text; the shortest text that reads back as the same double.
void writeClock(std::string_view key, double value) {
    store().setString(key, fmt::format("{}", value));
}

// Text that is not one finite number (another device's number format, a damaged value) reads
// as 0, the value of a clock never set.
double readClock(std::string_view key) {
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

bool PrefManager::isTextKey(std::string_view key) {
    for (std::string_view text : kTextKeys) {
        if (key == text) return true;
    }
    return false;
}

int PrefManager::getLevelPassed() {
    return readInt("LevelPassed", 0);
}
void PrefManager::setLevelPassed(int passedLevels) {
    writeInt("LevelPassed", passedLevels);
}

int PrefManager::getStar(int sectionIndex, int level) {
    return readInt(starKey(sectionIndex, level), 0);
}
void PrefManager::setStar(int sectionIndex, int level, int star) {
    writeInt(starKey(sectionIndex, level), star);
}

int PrefManager::getUnlockLevel(int sectionIndex) {
    return readInt(fmt::format("unlockLevel_{}", sectionIndex), 0);
}
void PrefManager::setUnlockLevel(int sectionIndex, int level) {
    writeInt(fmt::format("unlockLevel_{}", sectionIndex), level);
}

int PrefManager::getLastSectionUnlocked() {
    return readInt("LastSectionUnlocked", 0);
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
    return readInt("HintCount", 0);
}
void PrefManager::setHintCount(int hintCount) {
    writeInt("HintCount", hintCount);
}

int PrefManager::getCoin() {
    return readInt("coin", 0);
}
void PrefManager::setCoin(int coin) {
    writeInt("coin", coin);
}

double PrefManager::getLastDailyRewardClaim() {
    return readClock("LastDailyRewardClaim");
}
void PrefManager::setLastDailyRewardClaim() {
    writeClock("LastDailyRewardClaim", TimeUtil::GetCurrentTimeInHours());
}

int PrefManager::getDailyRewardClaimCount() {
    return readInt("DailyRewardClaimCount", 0);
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
    return ids;
}

void PrefManager::unlockMan(std::string_view id) {
    std::vector<std::string> owned = getUnlockedMan();
    if (std::find(owned.begin(), owned.end(), id) != owned.end()) return;
    store().setString("unlockedMans",
                      store().getString("unlockedMans", "0") + "." + std::string(id));
}

int PrefManager::getVideoWatchedCount() {
    return readInt("VideoWatchedCount", 0);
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
    return readInt("LotteryCount", 0);
}
void PrefManager::setLotteryCount(int count) {
    writeInt("LotteryCount", count);
}

int PrefManager::getManPromoteBeginTime() {
    return readInt("ManPromoteBeginTime", 0);
}
void PrefManager::setManPromoteBeginTime() {
    if (getManPromoteBeginTime() != 0) return;
    writeInt("ManPromoteBeginTime", TimeUtil::GetCurrentTime());
}

int PrefManager::getManPromoteShowCount() {
    return readInt("ManPromoteShowCount", 0);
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
    return readInt(collectStarKey(), 0);
}
void PrefManager::setCollectStarShowCount(int count) {
    writeInt(collectStarKey(), count);
}

double PrefManager::getTimeGoldBeginTime() {
    return readClock("TimeGoldBeginTime");
}
void PrefManager::setTimeGoldBeginTime() {
    writeClock("TimeGoldBeginTime", TimeUtil::GetCurrentTimeInDouble());
}

}  // namespace fizzle
