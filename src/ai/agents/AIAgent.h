#pragma once

#include "core/actors/PavroActor.h"
#include "core/assets/PavroAsset.h"
#include "core/graph/blackboard/BlackboardCollection.h"

namespace PavroKit {
class ExternalBlackboard;
}

namespace PavroKit::AI3 {

class Brain;
class BrainOperator;

/// A computer-driven actor. It runs a private copy of its brain, and starts every layer of it afresh whenever it plays
/// or resumes.
class AIAgent : public PavroActor {
    ENGINE_TYPE(AIAgent, PavroActor);

public:
    /// The running copy; in a template, the configured asset.
    const Ref<AI3::Brain>& Brain() const;
    /// Ignores the configured asset.
    void SetBrain(const Ref<AI3::Brain>& newBrain);
    /// Runs a copy of `newBrain` from now on, or nothing.
    void AssignBrain(const Ref<AI3::Brain>& newBrain);

    PavroKit::BlackboardCollection& BlackboardCollection() { return blackboardCollection; }
    ExposedBrainBlackboard& ExposedBlackboard() { return exposedBlackboard; }

    /// Moves a layer to its first state of that name, if it has one.
    void PlayState(int layerIndex, std::string_view stateName);
    /// These two leave the agent itself playing, paused or stopped as it is.
    void PlayBrain();
    void StopBrain();

    /// An editing aid: brings the exposed blackboard in line with the brain, and gives whether that changed it.
    bool RefreshExposedProperties();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void FrameUpdate() override;
    void LateFrameUpdate() override;
    void PhysicsUpdate() override;
    void OnDestroyed() override;

    void OnPlay() override { PlayBrain(); }
    void OnStop() override { StopBrain(); }
    void OnPause() override { StopBrain(); }
    void OnResume() override { PlayBrain(); }

private:
    void SetUpBlackboards();
    void DropBrain();
    void Tick(void (BrainOperator::*step)());

    Ref<AI3::Brain> brain;
    ExposedBrainBlackboard exposedBlackboard;
    /// In lookup order.
    std::vector<PavroAsset<ExternalBlackboard>> externalBlackboards;

    Ref<AI3::Brain> activeBrain;
    std::shared_ptr<BrainOperator> brainOperator;
    PavroKit::BlackboardCollection blackboardCollection;
};

}
