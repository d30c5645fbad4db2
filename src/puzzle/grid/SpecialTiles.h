#pragma once

#include "puzzle/grid/ColorID.h"
#include "puzzle/grid/Tile.h"

namespace Engine {
class ParticleEffect;
}

namespace PavroKit::Puzzle {

class CrowdController;
class CrowdSpawner;
class VisualEffectsManager;

/// How far a time that the save keeps may be off: some microseconds. A wait rebuilt from saved times that ends within
/// this of a frame's time ends on that frame, as it would have in a game never left.
inline constexpr float savedTimeError = 0.0001f;

/// Sends agents off along its forward direction while the level runs. A section that is resumed in a later launch gets
/// its next agent when it would have.
class SpawnerTile final : public SpecialTile {
    ENGINE_TYPE(SpawnerTile, SpecialTile);

public:
    void StartSpawning();
    void StopSpawning() { spawning.Stop(); }

protected:
    void OnCreated() override;
    void OnLevelStateChanged(bool isRunning) override;

private:
    Routine Spawning(float firstDelay);
    double Clock() const;
    std::string WaitKey() const;

    Ref<SceneObject> spawnTransform;
    float spawnDelay = 1;

    Ref<CrowdSpawner> crowdSpawner;
    RoutineHandle spawning;
};

/// While it is active it is a block: agents that walk into it are removed before they reach its centre.
class DespawnerTile : public SpecialTile {
    ENGINE_TYPE(DespawnerTile, SpecialTile);

public:
    /// The active despawner that holds the cell, or none.
    static Ref<DespawnerTile> BlockAt(GridKey key);

    void OnTileEnter(const Ref<Character>& agent) override;

protected:
    void OnCreated() override;

private:
    float releaseVFXDelay = 2;

    Ref<CrowdController> crowdController;
    Ref<VisualEffectsManager> effectsManager;
};

/// Moves agents of its colour to its exit, where they walk on as they were facing. Others just cross it.
class PortalTile final : public SpecialTile {
    ENGINE_TYPE(PortalTile, SpecialTile);

public:
    bool Takes(const Ref<Character>& agent) const;

    void OnTileBorderEnter(const Ref<Character>& agent) override { OnTileBorderEnter(agent, Math::Zero); }
    void OnTileBorderEnter(const Ref<Character>& agent, Vec3 shrinkScale);
    void OnTileEnter(const Ref<Character>& agent) override;

protected:
    void OnCreated() override;

private:
    void Animate(const Ref<Character>& agent, const SceneObject& end, Vec3 scale);

    Ref<ColorID> requiredColor;
    Ref<PortalTile> portalOutro;
    Ref<Engine::ParticleEffect> teleportVFX;

    Ref<CrowdController> crowdController;
};

/// Carries a pad that the player can neither move nor replace.
class FixedCommandTile final : public SpecialTile {
    ENGINE_TYPE(FixedCommandTile, SpecialTile);

protected:
    void OnCreated() override;

private:
    Ref<CommandObject> fixedCommandObject;
};

}
