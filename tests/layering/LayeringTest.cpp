/*
 * Treats the build script and the C++ sources as plain text and compares the two. modules() maps
 * each target name to its directory and links, reachableDirs() expands one entry into the
 * directories it may include from, and ownerOf() turns a header path into the directory to look up
 * in that set. Directories and quoted headers are both written relative to the source root, so
 * they compare as strings. The SDL check needs no map and scans the game folder directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The layering of the source tree, checked on the sources themselves: a module includes only
// headers of the modules CMakeLists.txt says it links (and theirs, transitively), the engine
// never sees the game, and the game never calls SDL.
namespace {

namespace fs = std::filesystem;

const fs::path kSource{FIZZLE_SOURCE_DIR};

struct Module {
    std::string dir;                 // "game/ui"
    std::vector<std::string> links;  // other modules it names
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string word; in >> word;) found.push_back(word);
    return found;
}

// fizzle_module(name dir deps...) lines of the build.
std::map<std::string, Module> modules() {
    std::map<std::string, Module> found;
    std::istringstream build(readFile(kSource / "CMakeLists.txt"));
    const std::string call = "fizzle_module(";
    for (std::string line; std::getline(build, line);) {
        // A call counts only if it starts in the first column and closes on the same line; other
        // lines add nothing to the map.
        if (!line.starts_with(call) || line.find(')') == std::string::npos) continue;
        // For "fizzle_module(game_ui game/ui engine_core)" this cuts off the 14 characters of the
        // call and yields game_ui, game/ui and engine_core: the key, the directory and one link.
        std::vector<std::string> args =
            words(line.substr(call.size(), line.find(')') - call.size()));
        if (args.size() < 2) continue;
        Module module{args[1], {}};
        // Only names with these two prefixes become links, so external libraries and keywords in
        // the call drop out here.
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i].starts_with("engine_") || args[i].starts_with("game_")) {
                module.links.push_back(args[i]);
            }
        }
        found[args[0]] = module;
    }
    return found;
}

// The quoted project headers a file includes.
std::vector<std::string> includes(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#include \"")) continue;
        size_t open = line.find('"');
        size_t close = line.find('"', open + 1);
        if (close != std::string::npos) found.push_back(line.substr(open + 1, close - open - 1));
    }
    return found;
}

// The first SDL include or call (SDL_x(, Mix_x(, TTF_x(, IMG_x() in the text; empty if none.
std::string firstSdlUse(const std::string& text) {
    // An include wins over any call, wherever it stands in the text. Without a final newline the
    // length is huge and substr stops at the end.
    if (size_t at = text.find("#include <SDL"); at != std::string::npos) {
        return text.substr(at, text.find('\n', at) - at);
    }
    for (const std::string prefix : {"SDL_", "Mix_", "TTF_", "IMG_"}) {
        for (size_t at = text.find(prefix); at != std::string::npos;
             at = text.find(prefix, at + 1)) {
            bool wordStart = at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                          text[at - 1] == '_');
            size_t end = at + prefix.size();
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
                ++end;
            }
            // The name must begin a word and be followed directly by a parenthesis: "SDL_Init(0)"
            // gives "SDL_Init", while "MY_SDL_Init(" and a bare type name such as "SDL_Event" are
            // passed over.
            if (wordStart && end < text.size() && text[end] == '(') {
                return text.substr(at, end - at);
            }
        }
    }
    return "";
}

// Walks the links depth first from the module itself, so its own directory is in the result.
// `seen` ends the walk on circular links, and a name the build does not define adds no directory.
std::set<std::string> reachableDirs(const std::map<std::string, Module>& all,
                                    const std::string& name) {
    std::set<std::string> dirs;
    std::vector<std::string> pending{name};
    std::set<std::string> seen;
    while (!pending.empty()) {
        std::string next = pending.back();
        pending.pop_back();
        if (!seen.insert(next).second || !all.count(next)) continue;
        dirs.insert(all.at(next).dir);
        for (const auto& dep : all.at(next).links) pending.push_back(dep);
    }
    return dirs;
}

// The module directory a source header belongs to: the longest module dir it lies in.
std::string ownerOf(const std::map<std::string, Module>& all, const std::string& path) {
    std::string best;
    for (const auto& [name, module] : all) {
        // The added slash keeps "game/ui" from claiming a header in "game/uikit/". An empty result
        // means that no module owns the path, which the include test counts as a failure.
        if (path.starts_with(module.dir + "/") && module.dir.size() > best.size()) {
            best = module.dir;
        }
    }
    return best;
}

std::vector<fs::path> sourcesIn(const std::string& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
        auto ext = entry.path().extension();
        if (ext == ".cpp" || ext == ".h") files.push_back(entry.path());
    }
    return files;
}

// Guards the parser: with an empty map the loop of the include test would run zero times and pass.
TEST(Layering, TheBuildNamesTheModules) {
    auto all = modules();
    ASSERT_TRUE(all.count("engine_core"));
    ASSERT_TRUE(all.count("game_ui"));
    EXPECT_EQ(all.at("game_ui").dir, "game/ui");
}

TEST(Layering, EveryModuleIncludesOnlyWhatItLinks) {
    auto all = modules();
    for (const auto& [name, module] : all) {
        std::set<std::string> allowed = reachableDirs(all, name);
        for (const fs::path& file : sourcesIn(module.dir)) {
            for (const std::string& header : includes(readFile(file))) {
                // Quoted headers outside these three roots are not judged.
                if (!header.starts_with("engine/") && !header.starts_with("game/") &&
                    !header.starts_with("app/")) {
                    continue;
                }
                std::string owner = ownerOf(all, header);
                EXPECT_TRUE(!owner.empty() && allowed.count(owner))
                    << fs::relative(file, kSource).string() << " (" << name << ") includes "
                    << header << ", which is not in a module it links";
            }
        }
    }
}

TEST(Layering, TheGameNeverTouchesSdl) {
    for (const fs::path& file : sourcesIn("game")) {
        std::string use = firstSdlUse(readFile(file));
        EXPECT_TRUE(use.empty()) << fs::relative(file, kSource).string() << " uses SDL: " << use;
    }
}

}  // namespace
