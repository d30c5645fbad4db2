#pragma once

#include "engine/loop/Global.h"
#include "engine/navigation/internal/Crowd.h"

namespace Engine {
class NavAgent;
}

namespace Engine::Detail {

/// The navigation of one launch: the mesh of the loaded scenes, and the agents on it.
class NavWorld {
public:
    static NavWorld& Current() { return Global<NavWorld>(); }

    /// The marks have changed. Baking waits for the next use, so that a whole scene of them costs one.
    void Invalidate() { isValid = false; }
    void BakeIfInvalid();
    NavMesh& Mesh();

    void Add(NavAgent& agent) { agents.push_back(&agent); }
    void Remove(NavAgent& agent) { std::erase(agents, &agent); }
    void Step(float seconds);

    Crowd crowd;

private:
    NavMesh mesh;
    bool isValid = true;
    std::vector<NavAgent*> agents;
};

}
