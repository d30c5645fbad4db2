/*
 * Joins an actor with its stats, temporary stats and control categories, which other code reaches
 * by casting the actor to the provider interfaces.
 */
#pragma once

#include "combat/actors/ICharacterController.h"
#include "combat/stats/StatsContainer.h"
#include "combat/stats/TemporaryStatsContainer.h"
#include "core/actors/PavroActor.h"

namespace PavroKit {

/// The actor that the player controls. Its stats and control categories are ready before any of its modules.
class PlayableActor : public PavroActor,
                      public CharacterControls::ICharacterController,
                      public RPG::IStatsContainerProvider,
                      public RPG::ITemporaryStatsContainerProvider {
    ENGINE_TYPE(PlayableActor, PavroActor);

public:
    RPG::StatsContainer& StatsContainer() override { return statsContainer; }
    RPG::TemporaryStatsContainer& TemporaryStatsContainer() override { return temporaryStatsContainer; }

protected:
    // Fills the containers and categories before calling the base, so the base call must stay
    // last.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    RPG::StatsContainer statsContainer;
    RPG::TemporaryStatsContainer temporaryStatsContainer;
    // Registered in this order; a repeated name is logged as an error and its later entry ignored.
    std::vector<CharacterControls::CharacterControlsCategory> characterControlCategories;
};

}
