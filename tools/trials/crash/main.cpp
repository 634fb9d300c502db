// The crash trial of the progress store: writers killed with SIGKILL in the middle of progress
// write storms, and every acknowledged value read back afterwards.
//
//   fizzle_crash_trial trials [N] [--seed S] [--max-acks K] [--max-delay-us D] [--jobs J]
//                            [--work-dir DIR]
//   fizzle_crash_trial write DATA_DIR SEED [--keep-in-memory]
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/trials/crash/CrashTrial.h"

int main(int argc, char** argv) {
    CLI::App app{"Crash trials of the progress store"};
    app.require_subcommand(1);

    fizzle::trials::CrashTrialOptions options;
    std::filesystem::path workDir;
    CLI::App* trials = app.add_subcommand("trials", "run N trials and print their figures");
    trials->add_option("N", options.trials, "trials to run")->check(CLI::PositiveNumber);
    trials->add_option("--seed", options.seed, "seed of the storms and kill moments");
    trials
        ->add_option("--max-acks", options.maxAcks,
                     "the kill follows an acknowledgement drawn in 1..K")
        ->check(CLI::PositiveNumber);
    trials
        ->add_option("--max-delay-us", options.maxDelayMicros,
                     "the kill waits a further 0..D microseconds (spinning) after it")
        ->check(CLI::NonNegativeNumber);
    trials->add_option("--jobs", options.jobs, "trials run side by side")
        ->check(CLI::PositiveNumber);
    trials->add_option("--work-dir", workDir, "folder for the trials' data (default: a new one)");

    std::filesystem::path dataDir;
    uint64_t seed = 0;
    bool keepInMemory = false;
    CLI::App* write = app.add_subcommand("write", "write a storm until killed");
    write->add_option("DATA_DIR", dataDir, "data folder")->required();
    write->add_option("SEED", seed, "seed of the storm")->required();
    write->add_flag("--keep-in-memory", keepInMemory,
                    "never open the file: acknowledges writes it does not keep");

    CLI11_PARSE(app, argc, argv);

    if (write->parsed()) return fizzle::trials::runStormWriter(dataDir, seed, keepInMemory);

    std::error_code error;
    options.writer = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) options.writer = argv[0];
    bool ownWorkDir = workDir.empty();
    if (ownWorkDir) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fizzle-crash-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "crash trial: cannot make a work folder in the temp folder\n";
            return 2;
        }
        workDir = pattern;
    }
    options.workDir = workDir;
    fizzle::trials::CrashFigures figures = fizzle::trials::runCrashTrials(options);
    fizzle::trials::printFigures(std::cout, figures);
    // Failed trials keep their folders for a look; a clean run leaves nothing behind.
    if (ownWorkDir && figures.clean()) std::filesystem::remove_all(workDir, error);
    return figures.clean() ? 0 : 1;
}
