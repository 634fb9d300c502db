#include <cstdio>

#include "app/GameApp.h"
#include "app/Options.h"
#include "engine/io/Resources.h"
#include "game/hints/HintHelper.h"

namespace {

// Points the resources (and the hint recorder) at the game's asset folder: --assets, else the
// installed copy beside the program, else the source tree of a build tree. The installed copy
// is read-only for the game: a run that would record hints into it is refused.
bool useAssets(const fizzle::app::Options& options) {
    fz::Resources::Location location{options.assets, false};
    if (location.root.empty()) location = fz::Resources::locate(fz::Resources::programDir());
    if (!options.assets.empty() && !fz::Resources::holdsGame(location.root)) {
        std::fprintf(stderr, "fizzle: %s holds no game resources (no level catalog, no scenes)\n",
                     options.assets.c_str());
        return false;
    }
    if (location.root.empty()) {
        std::fprintf(stderr,
                     "fizzle: no game resources found beside the program (%s); give "
                     "--assets DIR\n",
                     std::string(fz::Resources::kInstalledFolder).c_str());
        return false;
    }
    if (location.installed && options.recordHint && options.overlayAssets.empty()) {
        std::fprintf(stderr,
                     "fizzle: --record-hint would write into the installed resources "
                     "(%s); give --assets DIR (a copy to record into) or "
                     "--overlay-assets DIR\n",
                     location.root.c_str());
        return false;
    }
    fz::Resources::setRoot(location.root);
    if (!location.installed) fizzle::HintHelper::setRecordRoot(location.root);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = fizzle::app::parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    if (!useAssets(*parsed.options)) return 2;
    fizzle::app::GameApp game(std::move(*parsed.options));
    return game.run();
}
