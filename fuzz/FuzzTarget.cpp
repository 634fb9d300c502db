/*
 * Keeps the name-to-function table of fuzz targets and reports broken invariants.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace fizzle::fuzz {

namespace {
// Built on first use, because targets register during static initialisation, whose order across
// source files is unspecified.
std::map<std::string, TargetFn, std::less<>>& table() {
    static std::map<std::string, TargetFn, std::less<>> all;
    return all;
}
}  // namespace

const std::map<std::string, TargetFn, std::less<>>& targets() {
    return table();
}

bool registerTarget(std::string_view name, TargetFn fn) {
    // A repeated name keeps its first function.
    table().emplace(std::string(name), fn);
    return true;
}

void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz invariant broken: %.*s %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

}  // namespace fizzle::fuzz
