#pragma once

#include "core/pools/DynamicPool.h"
#include "core/utilities/StaticInstance.h"
#include "puzzle/Wiring.h"
#include "puzzle/crowd/Character.h"

namespace PavroKit::Puzzle {

class CrowdController;
class LevelManager;

/// Hands agents out in the order of the section's colours, from one pool for each colour.
class CrowdSpawner final : public Component, public StaticInstance<CrowdSpawner> {
    ENGINE_TYPE(CrowdSpawner, Component);

public:
    /// The oldest agent of a colour makes room when there are too many. None when the colour cannot be served.
    Ref<Character> RequestAgent(bool activateUnit);
    /// One of that colour outside the order, inactive: for the crowd of a section that is resumed.
    Ref<Character> RequestAgent(const Ref<ColorID>& color);
    /// For the crowd controller; everybody else removes agents through that.
    void ReleaseAgent(const Ref<Character>& agent);

    // Both give none for an object that is not an agent on the board.
    Ref<Character> GetAgentCharacterByTransform(const Ref<SceneObject>& object) const;
    Ref<Engine::Animator> GetAgentAnimatorByTransform(const Ref<SceneObject>& object) const;

    Event<const Ref<SceneObject>&>& OnAgentRequest() { return onAgentRequest; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void AddPool(const Ref<Character>& original);
    void OnSectionStart();
    Ref<Character> HandOut(const Ref<ColorID>& color, bool activateUnit);

    /// One template for each colour.
    std::vector<Ref<Character>> agents;
    int maxAgentsPerColor = 10;
    Event<const Ref<SceneObject>&> onAgentRequest;

    Ref<CrowdController> crowdController;
    Ref<LevelManager> levelManager;
    std::unordered_map<Ref<ColorID>, DynamicPool<Character>> characterPoolByColorID;
    std::vector<Ref<ColorID>> curLevelCharacterColors;
    std::size_t nextAgentIndex = 0;
};

/// Starts each new agent's animation at a random point, so that the crowd does not walk in step.
class CrowdAnimator final : public Component {
    ENGINE_TYPE(CrowdAnimator, Component);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAgentRequest(const Ref<SceneObject>& agent);

    Ref<CrowdSpawner> crowdSpawner;
};

}
