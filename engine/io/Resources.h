#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/DataLimits.h"

namespace fz {

// The packaged, read-only resources under one root folder. Resource paths are '/'-separated,
// relative to the root and given without extension ("LevelConfig/sectionConfig"). A path that is
// absolute, empty or holds a ".." segment is refused (logged, nullopt): content never reads
// outside the root.
class Resources {
public:
    static void setRoot(std::filesystem::path root);  // default: FIZZLE_ASSET_DIR
    static const std::filesystem::path& root();

    // Where a program installed under PREFIX/bin finds its resources: PREFIX/share/fizzle.
    static constexpr std::string_view kInstalledFolder = "share/fizzle";
    struct Location {
        std::filesystem::path root;  // empty: no resources found
        bool installed = false;      // the installed copy, never written to
    };
    // The resources of the program in `programDir`: the installed folder beside it
    // (../share/fizzle) when that holds the game, else the source tree it was built from
    // (FIZZLE_ASSET_DIR, a build tree), else none.
    static Location locate(const std::filesystem::path& programDir);
    // The running program's folder; empty when the system cannot say.
    static std::filesystem::path programDir();
    // True when `folder` holds the game's resources: its level catalog, or (a damaged copy)
    // the catalog's folder and the scenes' folder.
    static bool holdsGame(const std::filesystem::path& folder);
    // A folder looked in before the root (test levels beside the shipped ones); empty: none.
    static void setOverlay(std::filesystem::path folder);

    // Tries the exact name, then ".txt", then ".json". Missing, or larger than maxBytes:
    // nullopt and a log line.
    static std::optional<std::string> loadText(std::string_view path,
                                               std::size_t maxBytes = kResourceJsonLimits.maxBytes);
    // As loadText, then parses within the limits; a parse error is logged and gives nullopt.
    static std::optional<nlohmann::json> loadJson(std::string_view path,
                                                  const DataLimits& limits = kResourceJsonLimits);

    // The file of a binary resource (sprite, audio, font): tries each extension in order
    // (".png" and "png" alike; "" means the exact name). Missing gives nullopt without a log
    // line, callers decide; a refused path is still logged.
    static std::optional<std::filesystem::path> find(std::string_view path,
                                                     std::span<const std::string_view> extensions);

    // True when the path may be looked up: relative, not empty, no "." or ".." segment.
    static bool isSafePath(std::string_view path);
};

}  // namespace fz
