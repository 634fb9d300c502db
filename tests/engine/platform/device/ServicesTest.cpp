/*
 * Checks the device services that game code asks about the machine: language name, network state
 * and opening web addresses. The override, the reachability flag and the URL opener are static
 * state on Device, so each test that changes one puts it back before it ends. The address tests
 * replace the opener with a recorder, so no browser is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/platform/device/Device.h"
#include "engine/platform/device/LocaleNames.h"
#include "engine/platform/device/UrlPolicy.h"

namespace fz {
namespace {

TEST(DeviceTest, MapsLocalesToLanguageNames) {
    struct Case {
        const char* language;
        const char* country;
        const char* name;
    };
    // The language may carry its own script or region, as in "zh_Hant_TW". A script beats the
    // country: "zh-Hans" with "HK" is simplified, though plain "zh" with "HK" is traditional.
    // Letter case does not matter, and an encoding suffix such as ".UTF-8" is ignored.
    const Case cases[] = {
        {"en", "US", "English"},
        {"pt", "BR", "Portuguese"},
        {"es", "", "Spanish"},
        {"de", "AT", "German"},
        {"fr", "CA", "French"},
        {"ru", "", "Russian"},
        {"ja", "JP", "Japanese"},
        {"ko", "KR", "Korean"},
        {"zh", "", "ChineseSimplified"},
        {"zh", "CN", "ChineseSimplified"},
        {"zh", "SG", "ChineseSimplified"},
        {"zh-Hans", "", "ChineseSimplified"},
        {"zh-Hans", "HK", "ChineseSimplified"},
        {"zh", "TW", "ChineseTraditional"},
        {"zh", "HK", "ChineseTraditional"},
        {"zh", "MO", "ChineseTraditional"},
        {"zh-Hant", "", "ChineseTraditional"},
        {"zh_Hant_TW", "", "ChineseTraditional"},
        {"zh_TW.UTF-8", "", "ChineseTraditional"},
        {"it", "IT", "Italian"},
        {"nb", "NO", "Norwegian"},
        {"EN", "gb", "English"},
        {"tlh", "", "Unknown"},
        {"C", "", "Unknown"},
        {"", "", "Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(languageName(c.language, c.country), c.name) << c.language << "_" << c.country;
    }
}

TEST(DeviceTest, TheLanguageOverrideWinsUntilCleared) {
    Device::setLanguageOverride("German");
    EXPECT_EQ(Device::systemLanguage(), "German");
    Device::setLanguageOverride(std::nullopt);
    // The real language depends on the machine running the test, so only a non-empty answer can be
    // required.
    EXPECT_FALSE(Device::systemLanguage().empty());
}

TEST(DeviceTest, NetworkIsReachableUnlessToldOtherwise) {
    EXPECT_TRUE(Device::isNetworkReachable());
    Device::setNetworkReachable(false);
    EXPECT_FALSE(Device::isNetworkReachable());
    Device::setNetworkReachable(true);
}

TEST(DeviceTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool allowed;
    };
    // The scheme is matched without regard to case, but an accepted address reaches the opener
    // unchanged. The explicit length 22 keeps the embedded NUL: 20 characters of address, the NUL
    // and the x. Without it the string would end at the NUL and look valid.
    const Case cases[] = {
        {"https://example.org", true},
        {"http://example.org/app?id=1&x=%20", true},
        {"HTTPS://Example.org/Path", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org", false},
        {"http://a b", false},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/\nrm -rf", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://exämple.org", false},
        {"market://details?id=x", false},
        {" https://example.org", false},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier refusal from satisfying the log check of a
        // later one.
        LogCapture log;
        EXPECT_EQ(Device::openURL(c.url), c.allowed) << c.url;
        EXPECT_EQ(log.contains("refused"), !c.allowed) << c.url;
    }
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org", "http://example.org/app?id=1&x=%20",
                                        "HTTPS://Example.org/Path"}));
    // The opener holds a reference to the local vector, so it must be gone before this function
    // returns.
    Device::setUrlOpener(nullptr);
}

TEST(DeviceTest, RefusedAddressesAreLoggedWithoutTheirControlCharacters) {
    LogCapture log;
    EXPECT_FALSE(Device::openURL("javascript:x\nINJECTED"));
    // Exactly one line is expected: a raw newline in the address could otherwise forge a second
    // log entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    EXPECT_TRUE(log.contains("\\x0a"));
    EXPECT_EQ(printableUrl("a\tb"), "a\\x09b");
}

}  // namespace
}  // namespace fz
