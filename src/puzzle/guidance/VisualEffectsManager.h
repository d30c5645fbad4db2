#pragma once

#include "core/pools/DynamicPool.h"
#include "engine/effects/ParticleEffect.h"
#include "puzzle/grid/ColorID.h"

namespace PavroKit::Puzzle {

class Character;
class CommandObject;
class CommandsHandler;

/// Moves an effect there and plays it, if there is one.
void PlayAt(const Ref<Engine::ParticleEffect>& effect, Vec3 position);

/// Plays each colour's effects where agents arrive or vanish, and where pads are put down.
class VisualEffectsManager final : public Component {
    ENGINE_TYPE(VisualEffectsManager, Component);

public:
    using Effect = Ref<Engine::ParticleEffect>;
    using Pool = DynamicPool<Engine::ParticleEffect>;

    struct ColorVisualEffects {
        ENGINE_RECORD(ColorVisualEffects);

        static void ReleaseUnit(const Effect& effect, Pool& pool) { pool.ReleaseUnit(effect); }

        std::string colorName;
        Ref<ColorID> color;
        // Templates.
        Effect despawnVFX;
        Effect spawnVFX;
        Effect arriveVFX;
        /// One effect in the scene, which each placement moves.
        Effect commandPlaced;

        // None where there is no template.
        std::shared_ptr<Pool> despawnVFXPool;
        std::shared_ptr<Pool> spawnVFXPool;
        std::shared_ptr<Pool> arriveVFXPool;
    };

    /// None for a colour without an entry.
    const ColorVisualEffects* GetVFX(const Ref<ColorID>& color) const;

    // The effect goes back to its pool after `releaseDelay`, even if the tile that asked is gone by then.
    void PlayArrival(const Character& agent, float releaseDelay);
    void PlayDespawn(const Character& agent, float releaseDelay);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    static Routine PlayPooled(std::shared_ptr<Pool> pool, Vec3 position, float releaseDelay);
    void OnCommandPlaced(const Ref<CommandObject>& pad, Vec3 tileLocalPos);

    std::vector<ColorVisualEffects> colorVisualEffects;
    Effect greyColorCommandPlacementVFX;

    Ref<CommandsHandler> commandsHandler;
};

}
