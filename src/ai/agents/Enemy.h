#pragma once

#include "ai/agents/AIAgent.h"

namespace PavroKit::RPG {
class ExternalStatsContainer;
}

namespace PavroKit::AI3 {

/// An agent that fights the player. It keeps the stats that its kind shares active for as long as it is enabled.
class Enemy : public AIAgent {
    ENGINE_TYPE(Enemy, AIAgent);

public:
    bool IsBoss() const { return isBoss; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool isBoss = false;
    Ref<RPG::ExternalStatsContainer> externalStatsContainer;
};

}
