/*
 * Gives each test its own engine and resource root, and each TempDir its own folder, and cleans up
 * afterwards.
 */
#include "tests/support/EngineFixture.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "engine/core/SceneLoader.h"
#include "engine/io/Resources.h"

namespace fz::test {

EngineTest::EngineTest() : previousRoot_(Resources::root()) {
    Resources::setRoot(fixtures());
    SceneLoader::clearTemplateCache();
    engine_ = std::make_unique<Engine>();
}

EngineTest::~EngineTest() {
    // The engine goes first, while the builders and the fixture root are still in place.
    engine_.reset();
    SceneManager::clearBuilders();
    SceneLoader::clearTemplateCache();
    Resources::setRoot(previousRoot_);
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("fizzle-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace fz::test
