// The libFuzzer entry of one target, chosen at build time by FIZZLE_FUZZ_NAME.
#include <cstdio>
#include <cstdlib>

#include "engine/io/Log.h"
#include "fuzz/FuzzTarget.h"

namespace {
fizzle::fuzz::TargetFn chosen() {
    static fizzle::fuzz::TargetFn fn = [] {
        auto it = fizzle::fuzz::targets().find(FIZZLE_FUZZ_NAME);
        if (it == fizzle::fuzz::targets().end()) {
            std::fprintf(stderr, "no fuzz target named %s\n", FIZZLE_FUZZ_NAME);
            std::abort();
        }
        return it->second;
    }();
    return fn;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bad input is logged by design; millions of log lines would only slow the run.
    fz::LogCapture quiet;
    chosen()(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
