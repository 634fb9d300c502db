// Replays every seed and every input that once failed through its fuzz target, so a parser
// fault the fuzzer found stays fixed. A target aborts on a broken invariant; the sanitizers
// catch the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// FIZZLE_FUZZ_DIR must be defined by the build. Under it, corpus and found each hold one subfolder
// per target, named after the target.
const fs::path kFuzzDir = FIZZLE_FUZZ_DIR;

struct Input {
    std::string target;
    fs::path file;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// of a failing test.
void PrintTo(const Input& input, std::ostream* out) {
    *out << input.target << " " << input.file.filename().string();
}

// Looks exactly two levels down, folder/target/file: loose files beside the target folders and
// anything nested deeper are skipped. A folder that does not exist yields an empty list, not an
// error.
std::vector<Input> inputsIn(const char* folder) {
    std::vector<Input> inputs;
    const fs::path root = kFuzzDir / folder;
    if (!fs::is_directory(root)) return inputs;
    for (const auto& targetDir : fs::directory_iterator(root)) {
        if (!targetDir.is_directory()) continue;
        for (const auto& file : fs::directory_iterator(targetDir.path())) {
            if (file.is_regular_file()) {
                inputs.push_back({targetDir.path().filename().string(), file.path()});
            }
        }
    }
    // Directory iteration has no specified order. Sorting by path keeps the index that testName
    // appends the same from run to run while the set of files is unchanged.
    std::sort(inputs.begin(), inputs.end(),
              [](const Input& a, const Input& b) { return a.file < b.file; });
    return inputs;
}

// Binary mode keeps line endings as they are on disk, so the target gets the exact bytes. An empty
// file gives an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Test names may hold only letters, digits and underscores. The index keeps them unique when
// replacement makes two alike: a-b and a.b both become a_b. For example, target json with file
// a-1.bin at index 3 gives json_a_1_bin_3.
std::string testName(const testing::TestParamInfo<Input>& info) {
    std::string name = info.param.target + "_" + info.param.file.filename().string();
    for (char& c : name) {
        // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name + "_" + std::to_string(info.index);
}

class FuzzReplay : public testing::TestWithParam<Input> {};

TEST_P(FuzzReplay, RunsCleanly) {
    const Input& input = GetParam();
    auto target = fizzle::fuzz::targets().find(input.target);
    // Stops here on an unknown folder name, since target is dereferenced below.
    ASSERT_NE(target, fizzle::fuzz::targets().end())
        << "no fuzz target named " << input.target << " for " << input.file;
    std::string bytes = readBytes(input.file);
    fz::LogCapture quiet;  // bad input is logged by design
    target->second(bytes);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FuzzReplay, testing::ValuesIn(inputsIn("corpus")), testName);
INSTANTIATE_TEST_SUITE_P(Found, FuzzReplay, testing::ValuesIn(inputsIn("found")), testName);

// A target without seeds would start blind; a folder without a target would never be replayed.
TEST(FuzzCorpus, EveryTargetHasSeedsAndEveryFolderATarget) {
    const auto& targets = fizzle::fuzz::targets();
    ASSERT_FALSE(targets.empty());
    for (const auto& [name, fn] : targets) {
        fs::path seeds = kFuzzDir / "corpus" / name;
        ASSERT_TRUE(fs::is_directory(seeds)) << "no corpus folder for target " << name;
        EXPECT_FALSE(fs::is_empty(seeds)) << "empty corpus folder for target " << name;
    }
    for (const char* folder : {"corpus", "found"}) {
        if (!fs::is_directory(kFuzzDir / folder)) continue;
        for (const auto& dir : fs::directory_iterator(kFuzzDir / folder)) {
            // Looks at every entry, not just directories, so a stray file placed directly in
            // corpus or found fails here too.
            EXPECT_TRUE(targets.contains(dir.path().filename().string()))
                << dir.path() << " names no fuzz target";
        }
    }
}

}  // namespace
