#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"

namespace fz::test {

// A fresh engine per test, with resources read from the test fixtures folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    void frames(int count) { engine_->run(count); }
    static std::filesystem::path fixtures() { return FIZZLE_TEST_FIXTURES; }

private:
    std::filesystem::path previousRoot_;
    std::unique_ptr<Engine> engine_;
};

// A fresh, private directory removed with the fixture.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fz::test
