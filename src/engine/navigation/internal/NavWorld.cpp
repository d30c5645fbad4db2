/*
 * Rebakes the navigation mesh when marks have changed and moves the agents once a frame: they
 * steer, the crowd moves them together, and then they follow.
 */
#include "engine/navigation/internal/NavWorld.h"

#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMarks.h"
#include "engine/scene/Scenes.h"

namespace Engine::Detail {

namespace {

void MoveAgents() {
    NavWorld::Current().Step(Time::Delta());
}

}

ENGINE_FRAME_STEP(Navigation, MoveAgents);

void NavWorld::BakeIfInvalid() {
    // Set before the work, so a call that comes back here during the bake returns at once.
    if (std::exchange(isValid, true))
        return;

    NavGeometry geometry;
    for (const Ref<NavMark>& mark : Scenes::FindAll<NavMark>()) {
        mark->isInMesh = mark->IsEnabled();
        if (mark->isInMesh)
            mark->AddTo(geometry);
    }

    // Agents leave while their slots still exist, since the reset drops every walker.
    for (NavAgent* agent : agents)
        agent->LeaveCrowd();
    mesh.Bake(geometry);
    crowd.Reset(mesh.Polygons());
    for (NavAgent* agent : agents) {
        if (!agent->link)
            agent->AdoptPosition();
        agent->Replan();
    }
}

NavMesh& NavWorld::Mesh() {
    BakeIfInvalid();
    return mesh;
}

void NavWorld::Step(float seconds) {
    if (agents.empty() || seconds <= 0)
        return;
    BakeIfInvalid();
    for (NavAgent* agent : agents)
        agent->Steer(seconds);
    crowd.Update(seconds);
    for (NavAgent* agent : agents)
        agent->Follow(seconds);
}

}
