#include "game/ui/home/ProgressNotice.h"

#include <cmath>
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "game/core/PrefManager.h"

namespace fizzle {

namespace {

ResourceNotice::Message message(const char* textKey, std::string value = {}) {
    return {ProgressNotice::kTitleKey, textKey, std::move(value)};
}

}  // namespace

ResourceNotice::Message ProgressNotice::salvageMessage(const fz::Preferences::Salvage& salvage) {
    if (salvage.lostUnknown) return message(kSalvagedSomeKey);
    if (salvage.lost.empty()) return message(kSalvagedAllKey);
    double total = static_cast<double>(salvage.kept.size() + salvage.lost.size());
    // Rounded down: "100%" must not be said of a store that lost something.
    auto percent = static_cast<int>(std::floor(100.0 * salvage.kept.size() / total));
    return message(kSalvagedShareKey, std::to_string(percent) + "%");
}

void ProgressNotice::start() {
    if (std::optional<fz::Preferences::Salvage> salvage = PrefManager::takeSalvage()) {
        ResourceNotice::raise(salvageMessage(*salvage));
    }
    if (PrefManager::isMemoryOnly()) {
        toldNotSaved_ = true;
        ResourceNotice::raise(message(kMemoryOnlyKey));
    }
}

void ProgressNotice::update() {
    if (!PrefManager::hasUnsaved()) {
        sinceRetry_ = 0.0f;
        return;
    }
    if (!toldNotSaved_) {
        toldNotSaved_ = true;
        ResourceNotice::raise(message(kNotSavedKey));
    }
    sinceRetry_ += fz::Time::unscaledDeltaTime();
    if (sinceRetry_ < kRetrySeconds) return;
    sinceRetry_ = 0.0f;
    PrefManager::retryUnsaved();
}

namespace {
const fz::ComponentRegistration<ProgressNotice> registration("ProgressNotice");
}  // namespace

}  // namespace fizzle
