// The store trials: bit rot, and a full disk and a read-only folder while progress changes.
//
//   fizzle_store_trial bitrot [ROUNDS] [--seed S] [--work-dir DIR]
//   fizzle_store_trial disk [ROUNDS] [--seed S] [--work-dir DIR]
#include <stdlib.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/trials/store/StoreTrials.h"

namespace {

std::filesystem::path makeWorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fizzle-store-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Trials of the progress store against bit rot, a full disk and a read-only "
        "folder"};
    app.require_subcommand(1);
    int rounds = 200;
    uint64_t seed = 1;
    std::filesystem::path workDir;
    for (auto [name, help] :
         {std::pair{"bitrot", "flip a byte of a store with progress"},
          std::pair{"disk", "fill the disk and lock the folder while writing"}}) {
        CLI::App* trial = app.add_subcommand(name, help);
        trial->add_option("ROUNDS", rounds, "rounds to run")->check(CLI::PositiveNumber);
        trial->add_option("--seed", seed, "seed of the rounds");
        trial->add_option("--work-dir", workDir, "folder for the rounds' data (default: new)");
    }
    CLI11_PARSE(app, argc, argv);

    bool ownWorkDir = workDir.empty();
    if (ownWorkDir) workDir = makeWorkDir();
    if (workDir.empty()) {
        std::cerr << "store trial: cannot make a work folder in the temp folder\n";
        return 2;
    }
    bool clean = false;
    if (app.got_subcommand("bitrot")) {
        auto figures = fizzle::trials::runBitRot(rounds, seed, workDir);
        fizzle::trials::printFigures(std::cout, figures);
        clean = figures.clean();
    } else {
        auto figures = fizzle::trials::runDiskTrial(rounds, seed, workDir);
        fizzle::trials::printFigures(std::cout, figures);
        clean = figures.clean();
    }
    std::error_code error;
    if (ownWorkDir) std::filesystem::remove_all(workDir, error);
    return clean ? 0 : 1;
}
