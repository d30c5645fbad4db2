/*
 * Drops loot from per-kind pools, tracks it by collider and flies it to a collector. `DropOne`
 * fills a record in the global `State` and starts `Dropping`, which throws and bounces the object.
 * `Collect` stops that routine, notes a debt through `Owe` and starts `Collecting`, which flies
 * the object, settles the debt, rewards the collector and gives the object back to its pool. The
 * record's stage decides whether the loot can still be claimed, so one drop is claimed at most
 * once. `Initialize` must run before the first drop, since it creates the host that runs the
 * routines.
 */
#include "economy/loot/LootHandler.h"

#include "audio/players/SFXPlayer.h"
#include "core/pools/DynamicPool.h"
#include "core/routines/EmptyComponent.h"
#include "core/utilities/KBezier.h"
#include "economy/loot/ILootCollector.h"
#include "economy/loot/LootData.h"
#include "economy/loot/OwedLoot.h"
#include "engine/content/Resources.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "presentation/motions/Interval.h"
#include "presentation/services/CloneInactive.h"

namespace PavroKit::Loot {

namespace {

using Animation = LootHandler::Animation;
using Collector = LootHandler::Collector;
using Collider = LootHandler::Collider;
using Pool = DynamicPool<Engine::Collider>;

constexpr float navigationSearchDistance = 5;
/// How much of the way to its resting place the throw covers; the bounce slides the rest.
constexpr float thrownShare = 0.8f;
constexpr float collectionDuration = 0.25f;
constexpr float longestCollectionStagger = 0.05f;
constexpr float shortestCollectionDelay = 0.001f;
// Measured on the squared progress, so the sound comes at about 0.87 of the flight time, as 0.87 *
// 0.87 is just over 0.75.
constexpr float collectSoundProgress = 0.75f;
constexpr float shrinkStart = 0.9f;

/// One pooled object. The record stays through all its drops, so that a drop allocates nothing.
struct SpawnedLootData {
    // `DropOne` sets `Dropped` even for loot still waiting out its delay; `Collect` passes through
    // `BeingClaimed` while its listeners run and ends at `Away`.
    enum class Stage { Away, Dropped, BeingClaimed };

    Collider collider;
    Ref<LootData> lootData;
    /// `Away` is in the pool, or flying to a collector.
    Stage stage = Stage::Away;
    std::uint64_t dropNumber = 0;
    RoutineHandle droppingLootEnum;
};

struct State {
    Event<const Ref<LootData>&, const Collector&> onLootCollected;
    Event<const Collider&, const Collector&> onLootColliderCollected;
    Event<const Collider&> onLootColliderDropped;

    Ref<EmptyComponent> host;
    int lootNavMeshAreaMask = 0;
    std::unordered_map<Ref<LootData>, Pool> lootColliderPools;
    /// Routines point into it, and are stopped before it is cleared.
    std::unordered_map<Collider, SpawnedLootData> spawnedLootData;
    std::uint64_t dropCount = 0;
    std::unordered_set<Ref<LootData>> preventedLootRewarding;
    std::vector<SpawnedLootData*> tempAutoCollectedLoot;
    /// Whether the save keeps what a kind gives, by kind, once it has been claimed. The save cannot name a kind without
    /// a path, such as a clone made in play, and a reward that the save does not keep needs no debt in it.
    std::unordered_map<Ref<LootData>, bool> isOwedWhenClaimed;
    OwedLoot owedLoot;
};

State& Handler() {
    return Engine::Global<State>();
}

/// A point that follows an object for as long as that exists.
class Anchor {
public:
    explicit Anchor(Vec3 position) : position(position) {}
    explicit Anchor(const Ref<SceneObject>& object) : object(object), position(object->Position()) {}

    Vec3 Position() {
        if (object)
            position = object->Position();
        return position;
    }
    // A destroyed object does not make the anchor fixed, so a drop whose spawner died during the
    // delay still uses the animation's sound, from the last position read.
    bool IsFixed() const { return !object && !object.IsDestroyed(); }

private:
    Ref<SceneObject> object;
    Vec3 position;
};

void PlayIfAny(const SFXClips& sound) {
    if (!sound.Clips.empty())
        SFXPlayer::Play(sound);
}

// Dropping

Vec3 RandomNavigationPoint(Vec3 center, float radius) {
    const Vec2 offset = Engine::Random::InsideUnitCircle() * radius;
    return Engine::Navigation::SamplePosition(center + Vec3(offset.x, 0, offset.y), navigationSearchDistance,
                                              Handler().lootNavMeshAreaMask)
        .value_or(center);
}

Routine Throw(Ref<SceneObject> object, Vec3 from, Vec3 to, Animation animation) {
    // The raised midpoint is a control point that the curve does not reach: between level ends, a
    // force of 2 lifts the loot by 1 at most.
    const Vec3 middle = Math::LerpUnclamped(from, to, 0.5f) + Math::Up * animation->ThrowForce();
    for (const Interval flight(animation->ThrowDuration()); object && flight.IsRunning(); co_await Engine::NextFrame())
        object->SetPosition(KBezier::GetPointOnQuadraticCurve(flight.Progress(), from, middle, to));
}

Routine Bounce(Ref<SceneObject> object, Vec3 from, Vec3 to, Animation animation) {
    const auto place = [&](float t) {
        const float height = animation->BounceCurve().Evaluate(t) * animation->BouncePower();
        // Eases out along the ground: at `t` 0.5 the loot has covered 1 - 0.5 * 0.5 = 0.75 of the
        // slide.
        object->SetPosition(Math::LerpUnclamped(from, to, 1 - (1 - t) * (1 - t)) + Math::Up * height);
    };
    for (const Interval bounce(animation->BounceDuration()); object && bounce.IsRunning(); co_await Engine::NextFrame())
        place(bounce.Progress());
    if (object)
        place(1);
}

// Takes a pointer to the map's record, which stays valid when later drops make the map rehash.
// Loot dropped from an object without an animation plays no sound.
Routine Dropping(SpawnedLootData* loot, Anchor spawnPoint, Animation animation, float delay) {
    const Collider& collider = loot->collider;
    co_await Engine::Seconds(delay);
    if (!collider)
        co_return;

    if (spawnPoint.IsFixed())
        PlayIfAny(loot->lootData->DropSFX());
    const Ref<SceneObject> object = collider->Owner();
    object->SetActive(true);
    // `Fly` leaves a collected object at zero scale, so a reused one would otherwise stay
    // invisible.
    object->SetLocalScale(Math::One);

    if (animation) {
        // Read only now, after the delay, so the throw starts where a moving spawner has got to.
        const Vec3 spawn = spawnPoint.Position();
        const Vec3 restingPlace = RandomNavigationPoint(spawn, animation->ThrowRadius());
        const Vec3 landing = Math::LerpUnclamped(spawn, restingPlace, thrownShare);
        if (!spawnPoint.IsFixed())
            PlayIfAny(animation->DropSFX());

        co_await Throw(object, spawn, landing, animation);
        // From here on the loot counts as landed: `CollectThrownLoot` passes it over, and
        // `activeLootOnly` lets it through.
        if (collider)
            collider->SetEnabled(true);
        co_await Bounce(object, landing, restingPlace, animation);
    } else {
        collider->SetEnabled(true);
    }
    if (collider)
        Handler().onLootColliderDropped.Raise(collider);
}

/// A kind without a usable template is reported once, and keeps a pool that is not initialized.
Pool& PoolOf(const Ref<LootData>& kind) {
    // The entry is made before the checks, so a bad kind, even a null one, finds it next time and
    // is not logged again until `ForgetScene` clears the pools.
    const auto [entry, isNew] = Handler().lootColliderPools.try_emplace(kind);
    Pool& pool = entry->second;
    if (!isNew)
        return pool;

    if (!kind) {
        Engine::Log::Error("A drop names no kind of loot.");
    } else if (const auto& prefab = kind->LootPrefab(); !prefab || !prefab->GetComponent<Engine::Collider>()) {
        Engine::Log::Error(fmt::format("The loot {} has no template with a collider.", kind->ID()), kind.Get());
    } else {
        pool.Construct({CloneWithInactive(prefab, *prefab)->GetComponent<Engine::Collider>()});
        pool.Initialize();
    }
    return pool;
}

Collider DropOne(const Ref<LootData>& kind, Anchor spawnPoint, const Animation& animation, float delay) {
    Pool& pool = PoolOf(kind);
    Collider collider = pool.IsInitialized() ? pool.RequestUnit(nullptr, false) : nullptr;
    if (!collider)
        return nullptr;
    collider->SetEnabled(false);
    // Placed at once, although `Dropping` moves it later, because `CollectThrownLoot` measures
    // from here and a claim during the delay flies from here.
    collider->Owner()->SetPosition(spawnPoint.Position());

    State& handler = Handler();
    SpawnedLootData& loot = handler.spawnedLootData[collider];
    loot = {collider, kind, SpawnedLootData::Stage::Dropped, handler.dropCount++, {}};
    loot.droppingLootEnum = handler.host->StartRoutine(Dropping(&loot, spawnPoint, animation, delay));
    return collider;
}

void DropAll(std::span<const Ref<LootData>> kinds, const Anchor& spawnPoint, const Animation& animation) {
    // With a delay of 0.1, three kinds start at 0, 0.1 and 0.2. One that cannot be dropped still
    // uses up its turn.
    const float stagger = animation ? animation->BetweenSpawnsDelay() : 0;
    for (std::size_t i = 0; i < kinds.size(); ++i)
        DropOne(kinds[i], spawnPoint, animation, stagger * static_cast<float>(i));
}

// Owing

/// Owed from its claim until it pays; none for a kind that is never owed.
std::optional<OwedLoot::Claim> Owe(const Ref<LootData>& kind) {
    State& handler = Handler();
    const auto [entry, isNew] = handler.isOwedWhenClaimed.try_emplace(kind);
    if (isNew)
        entry->second = !kind->ResourcePath().empty() && kind->IsRewardSaved();
    if (!entry->second)
        return std::nullopt;
    return handler.owedLoot.Claimed(kind->ResourcePath());
}

// Collecting

Routine Fly(Ref<SceneObject> object, Ref<LootData> kind, Anchor target, float duration) {
    const Vec3 startScale = object->LocalScale();
    const Vec3 from = object->Position();

    bool hasSounded = false;
    for (const Interval flight(duration); object && flight.IsRunning(); co_await Engine::NextFrame()) {
        const float t = flight.Progress();
        // Uses the plain progress, unlike the movement: the scale falls from full at 0.9 to half
        // at 0.95 and towards zero at 1.
        if (t > shrinkStart)
            object->SetLocalScale(startScale * Math::InverseLerp(1, shrinkStart, t));

        // It never dips towards a lower target, which could take it through the ground.
        const float eased = t * t;
        // The target is read anew each frame, so the flight follows a moving collector; squaring
        // makes it start slowly, a quarter of the way at half time.
        Vec3 position = Math::LerpUnclamped(from, target.Position(), eased);
        position.y = std::max(position.y, from.y);
        object->SetPosition(position);

        if (eased > collectSoundProgress && !std::exchange(hasSounded, true))
            PlayIfAny(kind->CollectSFX());
    }
    if (object) {
        object->SetLocalScale(Math::Zero);
        object->SetPosition(target.Position());
    }
}

// The event is raised even if nothing was paid, be it for want of a collector or because the kind
// is prevented. The check is made on arrival, so preventing a kind also affects loot already in
// flight.
void Reward(const Ref<LootData>& kind, const Collector& collector) {
    State& handler = Handler();
    if (collector && !handler.preventedLootRewarding.contains(kind))
        collector->CollectLoot(kind);
    handler.onLootCollected.Raise(kind, collector);
}

Routine Collecting(const SpawnedLootData* loot, Collector collector, std::optional<OwedLoot::Claim> claim,
                   float duration, float delay) {
    // These refer into the record, which is not reused as long as the collider is out of the pool;
    // that is why the release comes last.
    const Collider& collider = loot->collider;
    const Ref<LootData>& kind = loot->lootData;
    collider->SetEnabled(false);

    const Ref<SceneObject> object = collider->Owner();
    const Ref<SceneObject> point = collector ? collector->CollectionPoint() : nullptr;
    // Without a collection point the loot shrinks away where it is, yet a collector that lacks one
    // is still rewarded.
    const Anchor target = point ? Anchor(point) : Anchor(object->Position());
    if (delay > shortestCollectionDelay)
        co_await Engine::Seconds(delay);
    // Loot destroyed during the delay skips the flight but still settles its claim and pays.
    if (object)
        co_await Fly(object, kind, target, duration);

    // Paid in the frame in which it is no longer owed, so that a kill pays it once. A collector gone on the way is paid
    // nothing, and is owed nothing any more.
    if (claim)
        Handler().owedLoot.Arrived(kind->ResourcePath(), *claim);
    Reward(kind, collector);
    // Reparenting reorders the scene's many roots, so only loot that has been given a parent pays for it.
    if (collider)
        PoolOf(kind).ReleaseUnit(collider, object->Parent() != nullptr);
}

void Collect(SpawnedLootData& loot, const Collector& collector, float duration, float delay) {
    // Listeners may still ask what it is, but can no longer collect it themselves.
    loot.stage = SpawnedLootData::Stage::BeingClaimed;
    Handler().onLootColliderCollected.Raise(loot.collider, collector);
    loot.stage = SpawnedLootData::Stage::Away;
    // A drop left running would go on moving the object and switch its collider back on in
    // mid-flight.
    loot.droppingLootEnum.Stop();
    const auto claim = collector ? Owe(loot.lootData) : std::nullopt;
    Handler().host->StartRoutine(Collecting(&loot, collector, claim, duration, delay));
}

bool IsCollectable(const SpawnedLootData& loot) {
    return loot.stage == SpawnedLootData::Stage::Dropped && loot.collider;
}

// Also finds records of loot that is back in the pool, so callers must check the stage.
SpawnedLootData* Find(const Collider& collider) {
    auto& spawned = Handler().spawnedLootData;
    const auto found = spawned.find(collider);
    return found != spawned.end() ? &found->second : nullptr;
}

void ForgetScene() {
    State& handler = Handler();
    if (handler.host)
        handler.host->StopAllRoutines();
    handler.lootColliderPools.clear();
    handler.spawnedLootData.clear();
    // What an unload stops is forgotten with it; what a quit stops stays owed to the next launch.
    handler.owedLoot.ForgetFlights();
    handler.isOwedWhenClaimed.clear();
}

}

void LootHandler::Initialize() {
    Handler().host = EmptyComponent::CreatePersistent("LootHandlerCoroutinePlayer");
    Handler().lootNavMeshAreaMask = Engine::Navigation::AreaMask("Loot");
    Engine::Scenes::OnUnloaded().Add(&ForgetScene);
    Engine::Store::OnCommitting().Add([] { Handler().owedLoot.Write(); });
}

Collider LootHandler::DropLoot(const Ref<LootData>& loot, const Ref<SceneObject>& spawnPoint,
                               const Animation& animation) {
    return DropOne(loot, Anchor(spawnPoint), animation, 0);
}

Collider LootHandler::DropLoot(const Ref<LootData>& loot, Vec3 spawnPoint, const Animation& animation) {
    return DropOne(loot, Anchor(spawnPoint), animation, 0);
}

void LootHandler::DropLoot(std::span<const Ref<LootData>> loot, const Ref<SceneObject>& spawnPoint,
                           const Animation& animation) {
    DropAll(loot, Anchor(spawnPoint), animation);
}

void LootHandler::DropLoot(std::span<const Ref<LootData>> loot, Vec3 spawnPoint, const Animation& animation) {
    DropAll(loot, Anchor(spawnPoint), animation);
}

void LootHandler::CollectLoot(const Collider& lootCollider, const Collector& collector) {
    if (SpawnedLootData* loot = Find(lootCollider); loot && IsCollectable(*loot))
        Collect(*loot, collector, collectionDuration, 0);
}

void LootHandler::CollectAllDroppedLoot(const Collector& collector, float totalCollectionTime, bool activeLootOnly) {
    // Taken out for the walk, during which listeners may drop and collect more.
    auto dropped = std::exchange(Handler().tempAutoCollectedLoot, {});
    // Only pointers are gathered here, since a drop made by a listener could rehash the map and
    // break its iterators, but not pointers to its records.
    for (auto& [collider, loot] : Handler().spawnedLootData)
        if (loot.stage == SpawnedLootData::Stage::Dropped)
            dropped.push_back(&loot);
    std::ranges::sort(dropped, {}, &SpawnedLootData::dropNumber);

    // Ten pieces in 1 second would give 0.1 and are held to 0.05; forty give 0.025. Each flight
    // lasts the full time and starts after its stagger, so the last of the ten arrives at about
    // 1.45. The `max` keeps an empty list from dividing by zero.
    const float stagger = Math::Clamp(totalCollectionTime / std::max(static_cast<float>(dropped.size()), 1.f), 0.f,
                                      longestCollectionStagger);
    int collected = 0;
    // Checked again, as a listener to an earlier claim may have taken or destroyed this piece.
    // Skipped pieces take no turn in the stagger.
    for (SpawnedLootData* loot : dropped)
        if (IsCollectable(*loot) && (!activeLootOnly || loot->collider->IsEnabled()))
            Collect(*loot, collector, totalCollectionTime, stagger * static_cast<float>(collected++));

    dropped.clear();
    Handler().tempAutoCollectedLoot = std::move(dropped);
}

void LootHandler::CollectThrownLoot(Vec3 center, float range, const Collector& collector, int most) {
    auto thrown = std::exchange(Handler().tempAutoCollectedLoot, {});
    for (auto& [collider, loot] : Handler().spawnedLootData)
        if (IsCollectable(loot) && !collider->IsEnabled() &&
            Math::SqrDistance(collider->Owner()->Position(), center) <= range * range)
            thrown.push_back(&loot);
    // Sorted before the cut, so that the earliest drops are the ones chosen.
    std::ranges::sort(thrown, {}, &SpawnedLootData::dropNumber);

    // A negative `most` counts as 0, and 5 with three pieces in reach gives 3. A piece that a
    // listener takes first is not replaced by a later one, so fewer may be collected.
    const auto claimed = std::min(thrown.size(), static_cast<std::size_t>(std::max(most, 0)));
    for (SpawnedLootData* loot : std::span(thrown).first(claimed))
        if (IsCollectable(*loot))
            Collect(*loot, collector, collectionDuration, 0);

    thrown.clear();
    Handler().tempAutoCollectedLoot = std::move(thrown);
}

void LootHandler::PayOwedLoot(const Collector& collector) {
    OwedLoot& owedLoot = Handler().owedLoot;
    if (!collector || !owedLoot.IsAnyOwed())
        return;
    std::vector<std::pair<Ref<LootData>, int>> payments;
    // `Settle` has already written off each debt when it passes the path in, so a kind that does
    // not load is logged and then gone from the record.
    owedLoot.Settle([&](const std::string& path, int count) {
        if (const auto kind = Engine::Resources::Load<LootData>(path))
            payments.emplace_back(kind, count);
        else
            Engine::Log::Error(fmt::format("{} loot '{}' are owed, but the game has no such loot.", count, path));
    });
    // No longer owed before the rewards, whose listeners may claim more.
    for (const auto& [kind, count] : payments)
        for (int paid = 0; paid < count; ++paid)
            Reward(kind, collector);
}

Ref<LootData> LootHandler::GetLootData(const Collider& lootCollider) {
    const SpawnedLootData* loot = Find(lootCollider);
    return loot && loot->stage != SpawnedLootData::Stage::Away ? loot->lootData : nullptr;
}

// Kept as a set, not a count: one `UnpreventLootRewarding` undoes any number of these calls. Owed
// loot paid by `PayOwedLoot` gives nothing as well, though its debt is still cleared.
void LootHandler::PreventLootRewarding(const Ref<LootData>& loot) {
    Handler().preventedLootRewarding.insert(loot);
}

void LootHandler::UnpreventLootRewarding(const Ref<LootData>& loot) {
    Handler().preventedLootRewarding.erase(loot);
}

Event<const Collider&>& LootHandler::OnLootColliderDropped() {
    return Handler().onLootColliderDropped;
}

Event<const Collider&, const Collector&>& LootHandler::OnLootColliderCollected() {
    return Handler().onLootColliderCollected;
}

Event<const Ref<LootData>&, const Collector&>& LootHandler::OnLootCollected() {
    return Handler().onLootCollected;
}

}
