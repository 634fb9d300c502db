#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineFixture.h"

namespace fizzle {
namespace {

using nlohmann::json;

// The hero on the home screen is the level hero, lifted in the draw order by its template
// (ManReDeal's baseOrder). In the levels it is lifted above the scenery; on the home screen
// it must stay under the screen's widgets and under every menu dialog, or it stands in front
// of the settings and the shop. Read from the shipped files, as the game reads them.
class HomeLayersTest : public fz::test::EngineTest {
protected:
    HomeLayersTest() { fz::Resources::setRoot(FIZZLE_ASSET_DIR); }

    fz::LogCapture log;  // kinds whose templates are still to come

    static json load(const std::string& path) {
        std::optional<json> file = fz::Resources::loadJson(path);
        EXPECT_TRUE(file) << path;
        return file.value_or(json::object());
    }
    static const json* component(const json& object, std::string_view type) {
        auto components = object.find("components");
        if (components == object.end()) return nullptr;
        for (const json& c : *components) {
            if (c.value("type", "") == type) return &c;
        }
        return nullptr;
    }
    // The highest sorting order of the sprites and particles in a template tree.
    static int highestOrder(const json& object) {
        int highest = INT_MIN;
        for (const json& c : object.value("components", json::array())) {
            std::string type = c.value("type", "");
            if (type == "SpriteRenderer" || type == "ParticleSystem")
                highest = std::max(highest, c.value("sortingOrder", 0));
        }
        for (const json& child : object.value("children", json::array()))
            highest = std::max(highest, highestOrder(child));
        return highest;
    }
};

TEST_F(HomeLayersTest, TheHeroDrawsUnderTheHomeWidgetsAndEveryMenuDialog) {
    const json hero = load("Prefabs/Home/HomeHero");
    int lift = INT_MIN;
    int highest = INT_MIN;
    for (const json& child : hero["children"]) {
        if (child.value("template", "") == "Prefabs/Man") {
            const json* redeal = component(child, "ManReDeal");
            ASSERT_NE(redeal, nullptr) << "the home hero sets its own lift";
            lift = redeal->value("baseOrder", 0);
            highest = highestOrder(load("Prefabs/Man")) + lift;
        } else {
            highest = std::max(highest, highestOrder(child));
        }
    }
    ASSERT_NE(lift, INT_MIN) << "the home screen shows the hero";

    const json homeUi = load("Prefabs/Home/HomeUI");
    const json* ui = component(homeUi, "Canvas");
    ASSERT_NE(ui, nullptr);
    EXPECT_LT(highest, ui->value("sortingOrder", 0));

    const json menu = load("Scenes/Base/Menu");
    int dialogsChecked = 0;
    for (const json& object : menu["objects"]) {
        const json* controller = component(object, "DialogController");
        if (!controller) continue;
        for (const auto& [kind, path] : (*controller)["baseDialogs"].items()) {
            std::optional<json> dialog = fz::Resources::loadJson(path.get<std::string>());
            if (!dialog) continue;  // a kind still to come
            const json* canvas = component(*dialog, "Canvas");
            ASSERT_NE(canvas, nullptr) << kind;
            EXPECT_LT(highest, canvas->value("sortingOrder", 0)) << kind;
            ++dialogsChecked;
        }
    }
    EXPECT_GT(dialogsChecked, 0);
}

}  // namespace
}  // namespace fizzle
