// Installs the build into a staging folder (DESTDIR, prefix /usr) and plays the installed game
// from another working directory, as a player's menu entry would start it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;  // -1: it did not exit normally
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program in `cwd` with `env` changed (an empty value is set empty, as a user's shell
// can leave it); output goes through files, so neither pipe can fill up.
Outcome runIn(const fs::path& cwd, const std::vector<std::string>& argv,
              const std::map<std::string, std::optional<std::string>>& env = {}) {
    fz::test::TempDir io;
    fs::path out = io.path() / "out", err = io.path() / "err";
    pid_t pid = fork();
    if (pid == 0) {
        int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || chdir(cwd.c_str()) != 0) _exit(126);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        for (const auto& [key, value] : env) {
            if (value) {
                setenv(key.c_str(), value->c_str(), 1);
            } else {
                unsetenv(key.c_str());
            }
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Outcome run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

// Every file under a folder with its size and time of change: what a run may not alter.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> snapshot(
    const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string relative = fs::relative(entry.path(), folder).string();
        files[relative] = {entry.is_regular_file() ? entry.file_size() : 0,
                           entry.last_write_time()};
    }
    return files;
}

class InstallTest : public ::testing::Test {
protected:
    // One staged install per test: cmake --install copies only the built program and the
    // packaged files, so this takes well under a second.
    void SetUp() override {
        Outcome install =
            runIn(stage_.path(), {FIZZLE_CMAKE, "--install", FIZZLE_BUILD_DIR, "--prefix", "/usr"},
                  {{"DESTDIR", stage_.path().string()}});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    fs::path prefix() const { return stage_.path() / "usr"; }
    std::string program() const { return (prefix() / "bin" / "fizzle").string(); }
    fs::path assets() const { return prefix() / "share" / "fizzle"; }

    // The installed game plays fall_1 by its hint, headless, from an unrelated folder.
    Outcome playFall1(std::vector<std::string> extra = {}) {
        std::vector<std::string> argv{
            program(),         "--headless", "--scene",    "fall_1",
            "--autoplay-hint", "--report",   "--data-dir", (elsewhere_.path() / "data").string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return runIn(elsewhere_.path(), argv);
    }

    // The level ran to its end, untouched: the fuse burnt down.
    static void expectPlayedWithoutHint(const Outcome& run) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("no hint file Hints/Release/fall/fall_1"), std::string::npos)
            << run.err;
        EXPECT_EQ(report(run)["result"], "fail") << run.out << run.err;
    }

    static nlohmann::json report(const Outcome& run) {
        return nlohmann::json::parse(fz::test::lastLine(run.out), nullptr, false);
    }

    fz::test::TempDir stage_;
    fz::test::TempDir elsewhere_;  // the working directory of the runs
};

TEST_F(InstallTest, LaysOutProgramAssetsMenuEntryIconsAndManPage) {
    const char* files[] = {
        "bin/fizzle",
        "share/fizzle/LevelConfig/sectionConfig.txt",
        "share/fizzle/Hints/Release/fall/fall_1.json",
        "share/fizzle/Scenes/fall_1.json",
        "share/applications/fizzle.desktop",
        "share/icons/hicolor/16x16/apps/fizzle.png",
        "share/icons/hicolor/48x48/apps/fizzle.png",
        "share/icons/hicolor/256x256/apps/fizzle.png",
        "share/icons/hicolor/512x512/apps/fizzle.png",
        "share/icons/hicolor/scalable/apps/fizzle.svg",
        "share/man/man6/fizzle.6.gz",
    };
    for (const char* file : files) {
        EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
    }
    std::string entry = readFile(prefix() / "share/applications/fizzle.desktop");
    EXPECT_NE(entry.find("\nExec=fizzle\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=fizzle\n"), std::string::npos) << entry;
    // The asset folder's content, not the folder itself, is the installed resource root.
    EXPECT_FALSE(fs::exists(prefix() / "share/fizzle/assets"));
}

TEST_F(InstallTest, InstalledGameWinsFall1ByItsHintAndWritesOnlyItsDataFolder) {
    auto before = snapshot(prefix());
    Outcome run = playFall1();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    nlohmann::json result = report(run);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["scene"], "fall_1");
    EXPECT_EQ(result["result"], "win") << run.out << run.err;
    EXPECT_GE(result["stars"].get<int>(), 1);
    // Progress went to the data folder; nothing was written beside the installed files.
    EXPECT_FALSE(fs::is_empty(elsewhere_.path() / "data"));
    EXPECT_EQ(snapshot(prefix()), before);
}

TEST_F(InstallTest, ReadsTheInstalledAssetsNotTheSourceTree) {
    // Without its hint file the installed fall_1 has nothing to autoplay: the run can only win
    // if it read the source tree's copy.
    ASSERT_TRUE(fs::remove(assets() / "Hints/Release/fall/fall_1.json"));
    Outcome run = playFall1();
    expectPlayedWithoutHint(run);
}

TEST_F(InstallTest, AssetsFlagOverridesTheInstalledFolder) {
    // A copy of the assets with the hint taken out: --assets must read it, not the installed
    // folder beside the program, which still holds the hint.
    fz::test::TempDir copy;
    fs::copy(assets(), copy.path(), fs::copy_options::recursive);
    ASSERT_TRUE(fs::remove(copy.path() / "Hints/Release/fall/fall_1.json"));
    expectPlayedWithoutHint(playFall1({"--assets", copy.path().string()}));

    // A folder that is no asset folder is refused at once, with a message.
    fz::test::TempDir empty;
    Outcome refused = playFall1({"--assets", empty.path().string()});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("no game resources"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty()) << refused.out;
}

TEST_F(InstallTest, RecordingAHintIntoTheInstalledAssetsIsRefused) {
    auto before = snapshot(prefix());
    Outcome run = playFall1({"--record-hint"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--record-hint"), std::string::npos) << run.err;
    EXPECT_EQ(snapshot(prefix()), before);
}

TEST_F(InstallTest, VersionComesFromTheProjectVersion) {
    Outcome run = runIn(elsewhere_.path(), {program(), "--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(fz::test::lastLine(run.out), std::string("fizzle ") + FIZZLE_VERSION);
}

TEST_F(InstallTest, HelpSaysWhereDataIsKept) {
    Outcome run = runIn(elsewhere_.path(), {program(), "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("~/.local/share/Fizzle/Fizzle/"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--assets"), std::string::npos) << run.out;
}

TEST_F(InstallTest, WithoutDataDirProgressGoesToTheXdgDataFolder) {
    fz::test::TempDir home;
    struct Case {
        const char* name;
        std::optional<std::string> xdgDataHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"unset", std::nullopt, home.path() / ".local/share/Fizzle/Fizzle"},
        // Empty counts as unset (XDG): never a folder at the file system's root.
        {"empty", "", home.path() / ".local/share/Fizzle/Fizzle"},
        {"set", (home.path() / "xdg").string(), home.path() / "xdg/Fizzle/Fizzle"},
    };
    for (const Case& c : cases) {
        Outcome run = runIn(elsewhere_.path(),
                            {program(), "--headless", "--scene", "fall_1", "--frames", "2",
                             "--set-pref", "coin=77", "--report"},
                            {{"HOME", home.path().string()}, {"XDG_DATA_HOME", c.xdgDataHome}});
        EXPECT_EQ(run.exitCode, 0) << c.name << run.err;
        EXPECT_TRUE(fs::is_directory(c.expected) && !fs::is_empty(c.expected))
            << c.name << ": " << c.expected;
        EXPECT_EQ(report(run)["coins"], 77) << c.name << run.out;
    }
}

}  // namespace
