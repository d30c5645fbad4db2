/*
 * Plays particle effects by colour. Arrivals and despawns can overlap, so each borrows an effect
 * from its colour's pool and gives it back after a delay. A placed pad instead moves one effect of
 * the scene to its tile. OnStarted builds the pools, and until then a request for a pooled effect
 * plays nothing.
 */
#include "puzzle/guidance/VisualEffectsManager.h"

#include "puzzle/commands/CommandsHandler.h"
#include "puzzle/crowd/Character.h"
#include "puzzle/grid/Tile.h"

namespace PavroKit::Puzzle {

namespace {

// The pool is built from a clone, not from the template itself. Without a template there is no
// pool, which PlayPooled takes as nothing to play.
std::shared_ptr<VisualEffectsManager::Pool> MakePool(const Ref<Engine::ParticleEffect>& original) {
    if (!original)
        return nullptr;
    const auto pool = std::make_shared<VisualEffectsManager::Pool>();
    pool->Construct({Engine::Clone(original)}, nullptr, true, 0, /*deactivateUnits*/ false);
    pool->Initialize();
    return pool;
}

}

void PlayAt(const Ref<Engine::ParticleEffect>& effect, Vec3 position) {
    if (!effect)
        return;
    effect->Owner()->SetPosition(position);
    effect->Play();
}

ENGINE_DESCRIBE(VisualEffectsManager::ColorVisualEffects) {
    ENGINE_FIELD(colorName);
    ENGINE_FIELD(color);
    ENGINE_FIELD(despawnVFX);
    ENGINE_FIELD(spawnVFX);
    ENGINE_FIELD(arriveVFX);
    ENGINE_FIELD(commandPlaced);
}

ENGINE_DESCRIBE(VisualEffectsManager) {
    ENGINE_FIELD(colorVisualEffects);
    ENGINE_FIELD(greyColorCommandPlacementVFX);
}

void VisualEffectsManager::OnCreated() {
    commandsHandler = Engine::Scenes::Find<CommandsHandler>();
}

void VisualEffectsManager::OnEnabled() {
    if (commandsHandler)
        commandsHandler->OnCommandPlaced().Add(this, &VisualEffectsManager::OnCommandPlaced);
}

void VisualEffectsManager::OnStarted() {
    for (ColorVisualEffects& entry : colorVisualEffects) {
        // GetVFX returns the first entry of a colour. An entry that doesn't find itself is
        // therefore a repeat, which could never be reached and gets no pools.
        if (GetVFX(entry.color) != &entry) {
            ReportFault(this, "lists a colour twice");
            continue;
        }
        entry.despawnVFXPool = MakePool(entry.despawnVFX);
        entry.spawnVFXPool = MakePool(entry.spawnVFX);
        entry.arriveVFXPool = MakePool(entry.arriveVFX);
    }
}

void VisualEffectsManager::OnDisabled() {
    if (commandsHandler)
        commandsHandler->OnCommandPlaced().Remove(this);
}

auto VisualEffectsManager::GetVFX(const Ref<ColorID>& color) const -> const ColorVisualEffects* {
    const auto found = std::ranges::find(colorVisualEffects, color, &ColorVisualEffects::color);
    return found != colorVisualEffects.end() ? &*found : nullptr;
}

void VisualEffectsManager::PlayArrival(const Character& agent, float releaseDelay) {
    // The position is taken now, so the effect stays where the agent was even if the agent moves
    // on or is removed.
    if (const ColorVisualEffects* entry = GetVFX(agent.ColorID()))
        StartRoutine(PlayPooled(entry->arriveVFXPool, agent.Owner()->Position(), releaseDelay));
}

void VisualEffectsManager::PlayDespawn(const Character& agent, float releaseDelay) {
    if (const ColorVisualEffects* entry = GetVFX(agent.ColorID()))
        StartRoutine(PlayPooled(entry->despawnVFXPool, agent.Owner()->Position(), releaseDelay));
}

// Takes the pool by value: the waiting routine then shares its ownership, so the pool is still
// there to take the effect back.
Routine VisualEffectsManager::PlayPooled(std::shared_ptr<Pool> pool, Vec3 position, float releaseDelay) {
    const Effect effect = pool ? pool->RequestUnit() : nullptr;
    if (!effect)
        co_return;
    PlayAt(effect, position);
    co_await Engine::Seconds(releaseDelay);
    ColorVisualEffects::ReleaseUnit(effect, *pool);
}

void VisualEffectsManager::OnCommandPlaced(const Ref<CommandObject>& pad, Vec3) {
    const Ref<Tile> tile = pad ? TileMap::At(ToGridKey(pad->Owner()->Position())) : nullptr;
    if (!tile)
        return;
    // Slightly above the tile: at height 0 the effect plays at 0.1.
    const Vec3 target = tile->Owner()->Position() + Math::Up * 0.1f;
    // A pad without a colour gets the grey effect. One whose colour has no entry gets none.
    if (const Ref<ColorID>& color = pad->CommandData().colorID; !color)
        PlayAt(greyColorCommandPlacementVFX, target);
    else if (const ColorVisualEffects* entry = GetVFX(color))
        PlayAt(entry->commandPlaced, target);
}

}
