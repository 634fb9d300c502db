#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fizzle::fuzz {

// One fuzz target: takes any bytes and must neither crash, hang, nor trip a sanitizer.
// Targets may check their own invariants and abort (a found fault) when one breaks.
using TargetFn = void (*)(std::string_view input);

// Every target linked into the program, by name (the name of its corpus folder).
const std::map<std::string, TargetFn, std::less<>>& targets();
bool registerTarget(std::string_view name, TargetFn fn);

// A broken invariant: prints what and aborts, so the fuzzer keeps the input as a crash.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});
inline void check(bool ok, std::string_view what, std::string_view detail = {}) {
    if (!ok) fail(what, detail);
}

}  // namespace fizzle::fuzz

// Defines target Name; the body follows as a function of `std::string_view input`:
//   FIZZLE_FUZZ_TARGET(CatalogLine) { ... use input ... }
// The libFuzzer program fuzz_Name calls it from LLVMFuzzerTestOneInput; the test program
// replays the corpus through it.
#define FIZZLE_FUZZ_TARGET(Name)                                    \
    static void fizzleFuzz##Name(std::string_view input);           \
    [[maybe_unused]] static const bool fizzleFuzzRegistered##Name = \
        ::fizzle::fuzz::registerTarget(#Name, &fizzleFuzz##Name);   \
    static void fizzleFuzz##Name(std::string_view input)
