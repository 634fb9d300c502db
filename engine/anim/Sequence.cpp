/*
 * Builds a timeline through chained calls that lock the weak handle, pick a start time and pass
 * the item to the shared SequenceCore. The appending calls start at the current duration, so call
 * order decides the layout. On an ended sequence they change nothing and still return *this.
 */
#include "engine/anim/Sequence.h"

#include "engine/anim/SequenceCore.h"

namespace fz {

namespace {

// Unchecked cast: it holds because create() gives a Sequence its core, and that core is a
// SequenceCore.
std::shared_ptr<detail::SequenceCore> sequenceOf(const std::shared_ptr<detail::TweenCore>& core) {
    return std::static_pointer_cast<detail::SequenceCore>(core);
}

}  // namespace

Sequence Sequence::create() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    Tween launched = launch(core);
    return Sequence(launched.core_.lock());
}

Sequence& Sequence::append(const Tween& tween) {
    if (auto core = live()) {
        auto seq = sequenceOf(core);
        seq->insert(seq->duration(), tween.live());
    }
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    if (auto core = live()) {
        auto seq = sequenceOf(core);
        // After appending 0.2 s and 0.1 s tweens, lastStart() is 0.2, so the joined one starts
        // there too.
        seq->insert(seq->lastStart(), tween.live());
    }
    return *this;
}

Sequence& Sequence::insert(float at, const Tween& tween) {
    if (auto core = live()) sequenceOf(core)->insert(at, tween.live());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto core = live()) sequenceOf(core)->extend(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (auto core = live()) {
        auto seq = sequenceOf(core);
        seq->insertCallback(seq->duration(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
    if (auto core = live()) sequenceOf(core)->insertCallback(at, std::move(callback));
    return *this;
}

}  // namespace fz
