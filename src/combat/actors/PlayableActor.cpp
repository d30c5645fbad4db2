#include "combat/actors/PlayableActor.h"

#include "core/logging/PavroDebugger.h"

namespace PavroKit {

ENGINE_DESCRIBE(PlayableActor) {
    ENGINE_FIELD(statsContainer);
    ENGINE_FIELD(temporaryStatsContainer);
    ENGINE_FIELD(characterControlCategories);
}

void PlayableActor::OnCreated() {
    statsContainer.Initialize(true);
    temporaryStatsContainer.Initialize();

    for (CharacterControls::CharacterControlsCategory& category : characterControlCategories) {
        category.Initialize();
        if (!AddControlCategory(category))
            PavroDebugger::Log("Playable Actor",
                               fmt::format("The control category \"{}\" is listed twice.", category.Category.Value()),
                               LogType::Error, this);
    }

    Base::OnCreated();
}

void PlayableActor::OnDestroyed() {
    Base::OnDestroyed();
    // The base values outlive the scene, and must not go on driving the outputs for an actor that is gone.
    statsContainer.Deactivate();
}

}
