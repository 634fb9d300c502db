/*
 * Answers point, ray and particle-path queries against the Box2D world. Box2D reports fixtures
 * through callback structs, which map each one back to its Collider2D and merge the reports so
 * that a collider appears once per result. Point and ray results are then filtered and sorted into
 * a fixed order, since Box2D reports fixtures in no useful one. The ray query builds on the point
 * query to find colliders that already contain the origin. Particle paths keep only their nearest
 * hit and then notify behaviours.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

namespace fz {

namespace {

// Box2D needs a finite ray; nothing in a level is this far away.
constexpr float kLongestRay = 10000.0f;
// Half the side of the search box around a point. It only gathers candidates; TestPoint then
// decides, so its size does not make colliders easier to hit.
constexpr float kPointBox = 1e-4f;

Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = colliderOf(fixture);
        // A collider can have several fixtures under the same point, hence the search for an
        // earlier entry.
        if (collider && fixture->TestPoint(point) &&
            std::find(found.begin(), found.end(), collider) == found.end())
            found.push_back(collider);
        return true;
    }
};

struct RayQuery : b2RayCastCallback {
    std::function<bool(const Collider2D&)> accepts;
    std::vector<RaycastHit2D> hits;  // fraction in distance, one per collider
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = colliderOf(fixture);
        // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
        if (!collider || !accepts(*collider)) return -1.0f;
        auto it = std::find_if(hits.begin(), hits.end(),
                               [&](const RaycastHit2D& h) { return h.collider == collider; });
        if (it == hits.end())
            hits.push_back({collider, toVec(point), toVec(normal), fraction});
        else if (fraction < it->distance)
            *it = {collider, toVec(point), toVec(normal), fraction};
        // Returning 1 keeps the ray at full length, so colliders behind this one are reported too.
        return 1.0f;
    }
};

struct ClosestRay : b2RayCastCallback {
    uint32_t layerMask = kAllLayers;
    ParticleHit best;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = colliderOf(fixture);
        // Triggers are skipped here whatever queriesHitTriggers_ says.
        if (!collider || collider->isTrigger() || !(layerMask & (1u << collider->layer())))
            return -1.0f;
        if (!best.collider || fraction < best.fraction) {
            best.collider = collider;
            best.point = toVec(point);
            best.normal = toVec(normal);
            best.fraction = fraction;
        }
        // Cuts the ray at this hit: after one at 0.6, Box2D no longer needs to look at a fixture
        // at 0.8.
        return fraction;
    }
};

}  // namespace

bool PhysicsWorld::queryAccepts(const Collider2D& collider, uint32_t layerMask,
                                bool triggers) const {
    // Bit n of the mask stands for layer n, so a mask of 5 accepts layers 0 and 2.
    return collider.live() && (layerMask & (1u << collider.layer())) != 0 &&
           (triggers || !collider.isTrigger());
}

void PhysicsWorld::sortForQuery(std::vector<Collider2D*>& colliders) const {
    // Each key is computed once up front instead of at every comparison. Higher keys come first,
    // and equal keys fall back to the higher creation serial, so the order is repeatable.
    std::vector<std::pair<int, Collider2D*>> keyed;
    keyed.reserve(colliders.size());
    for (Collider2D* c : colliders) keyed.emplace_back(sortKey(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second->creationSerial() > b.second->creationSerial();
    });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

std::vector<Collider2D*> PhysicsWorld::overlapPointAll(Vec2 point, uint32_t layerMask) const {
    if (!isFinite(point)) return {};
    PointQuery query;
    query.point = toB2(point);
    b2AABB box;
    box.lowerBound = toB2(point - Vec2{kPointBox, kPointBox});
    box.upperBound = toB2(point + Vec2{kPointBox, kPointBox});
    world_->QueryAABB(&query, box);
    std::erase_if(query.found,
                  [&](Collider2D* c) { return !queryAccepts(*c, layerMask, queriesHitTriggers_); });
    sortForQuery(query.found);
    return query.found;
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, uint32_t layerMask) const {
    // The first entry is the one with the highest sort key, so this agrees with overlapPointAll()
    // by construction.
    std::vector<Collider2D*> all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) const {
    float length = direction.length();
    // Written as negated comparisons so that NaN also counts as zero. Such a ray still returns the
    // colliders at its origin.
    bool zero = !(distance > 0.0f) || !(length > 1e-6f) || !isFinite(direction);
    Vec2 unit = zero ? Vec2{} : direction / length;
    std::vector<RaycastHit2D> hits;
    // A collider containing the origin counts as hit at distance 0, with a normal facing back
    // along the ray: direction (1, 0) gives (-1, 0).
    for (Collider2D* c : overlapPointAll(origin, layerMask))
        hits.push_back({c, origin, -unit, 0.0f});
    if (zero || !isFinite(origin)) return hits;

    float reach = std::min(distance, kLongestRay);
    RayQuery query;
    // Leaves out colliders already found at the origin, so none is listed twice. hits is not added
    // to until the cast is over.
    query.accepts = [&](const Collider2D& c) {
        return queryAccepts(c, layerMask, queriesHitTriggers_) &&
               std::none_of(hits.begin(), hits.end(),
                            [&](const RaycastHit2D& h) { return h.collider == &c; });
    };
    world_->RayCast(&query, toB2(origin), toB2(origin + unit * reach));
    for (RaycastHit2D hit : query.hits) {
        // Box2D gave a fraction of the ray; with a reach of 8, a fraction of 0.25 becomes a
        // distance of 2.
        hit.distance *= reach;
        hits.push_back(hit);
    }
    // Colliders met at the same distance keep query order.
    std::vector<std::pair<int, RaycastHit2D>> keyed;
    for (const RaycastHit2D& hit : hits) keyed.emplace_back(sortKey(*hit.collider), hit);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        if (a.first != b.first) return a.first > b.first;
        return a.second.collider->creationSerial() > b.second.collider->creationSerial();
    });
    for (size_t i = 0; i < keyed.size(); ++i) hits[i] = keyed[i].second;
    return hits;
}

std::vector<ParticleHit> PhysicsWorld::particleHits(std::span<const ParticleSegment> paths,
                                                    GameObject& particleSystem,
                                                    uint32_t layerMask) {
    std::vector<ParticleHit> hits;
    for (size_t i = 0; i < paths.size(); ++i) {
        const ParticleSegment& path = paths[i];
        // Paths shorter than 1e-6 are skipped, as Box2D needs a ray with a length.
        if (!isFinite(path.from) || !isFinite(path.to) ||
            (path.to - path.from).lengthSquared() < 1e-12f)
            continue;
        ClosestRay query;
        query.layerMask = layerMask;
        world_->RayCast(&query, toB2(path.from), toB2(path.to));
        if (!query.best.collider) continue;
        // Paths without a hit leave no entry, so the index is stored: if only paths 0 and 2 hit,
        // the second entry has particle 2.
        query.best.particle = i;
        hits.push_back(query.best);
    }
    // Reported once every path is cast, so a callback cannot change what later paths hit.
    Ref<GameObject> system(&particleSystem);
    for (const ParticleHit& hit : hits) {
        // An earlier callback in this loop may have destroyed the collider or the particle system,
        // so both are held by Ref and checked again before each delivery.
        Ref<Collider2D> collider(hit.collider);
        if (!collider || !collider->live() || !system) continue;
        ContactTracker::deliver(
            *collider, [&](Behaviour& b) { b.onParticleCollision(*system); },
            [&] { return collider && system; });
    }
    return hits;
}

}  // namespace fz
