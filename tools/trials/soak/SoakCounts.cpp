/*
 * Samples how much the running engine and game hold, and names what has grown between two samples.
 * sampleCounts() fills the struct and entries() lays it out as a list of fixed order and length,
 * which lets grownSince() pair two samples by position. Resident memory is read apart and takes no
 * part in that comparison.
 */
#include "tools/trials/soak/SoakCounts.h"

#include <unistd.h>

#include <fstream>

#include "engine/anim/Coroutine.h"
#include "engine/anim/Timer.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/platform/audio/Audio.h"
#include "engine/render/Renderer2D.h"
#include "game/core/MessageManager.h"

namespace fizzle::trials {

std::vector<SoakCounts::Entry> SoakCounts::entries() const {
    return {{"textures", textures},
            {"sounds loaded", soundsLoaded},
            {"sounds playing", soundsPlaying, false},
            {"timers", timers},
            {"tweens", tweens},
            {"routines", routines},
            {"event listeners", listeners},
            {"bus listeners", busListeners},
            {"scene objects", objects}};
}

std::vector<std::string> SoakCounts::grownSince(const SoakCounts& before) const {
    std::vector<std::string> grown;
    auto now = entries();
    auto then = before.entries();
    for (size_t i = 0; i < now.size(); ++i) {
        // Only a strict rise is named: 40 textures then 41 is reported, 40 then 39 is not.
        if (now[i].compared && now[i].value > then[i].value) grown.push_back(now[i].name);
    }
    return grown;
}

SoakCounts sampleCounts(fz::Engine& engine, const fz::Renderer2D* renderer) {
    SoakCounts counts;
    // Without a renderer the count stays 0, so compare only samples that were both taken with one
    // or both without.
    if (renderer) counts.textures = renderer->textureCount();
    counts.soundsLoaded = fz::Audio::clipsLoaded();
    counts.soundsPlaying = fz::Audio::effectsPlaying() + (fz::Audio::musicPlaying() ? 1 : 0);
    // findSystem: sampling must not make a system that the game never asked for.
    if (auto* timers = engine.findSystem<fz::TimerSystem>())
        counts.timers = static_cast<long>(timers->heldCount());
    // A system not found leaves its count at 0.
    if (auto* tweens = engine.findSystem<fz::TweenSystem>())
        counts.tweens = static_cast<long>(tweens->heldCount());
    if (auto* routines = engine.findSystem<fz::CoroutineSystem>())
        counts.routines = static_cast<long>(routines->heldCount());
    counts.listeners = static_cast<long>(fz::eventListenersAlive());
    counts.busListeners = static_cast<long>(MessageManager::instance().listenerCount());
    counts.objects = static_cast<long>(engine.scene().objectCount());
    return counts;
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    // size is read only to reach the second field; a file that fails to open fails here too.
    if (!(statm >> size >> resident)) return 0;
    // The field counts pages: 2560 pages of 4096 bytes give 10485760.
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace fizzle::trials
