/*
 * Joins the start-up hooks of eleven layers into the one list that a launch takes with its
 * options, keeping each layer's own order.
 */
#include "app/GameHooks.h"

#include "ads/Startup.h"
#include "ai/Startup.h"
#include "audio/Startup.h"
#include "combat/Startup.h"
#include "core/Startup.h"
#include "demos/Startup.h"
#include "economy/Startup.h"
#include "levels/Startup.h"
#include "narrative/Startup.h"
#include "presentation/Startup.h"
#include "puzzle/Startup.h"

namespace Pavro {

Engine::StartupHooks GameHooks() {
    using namespace PavroKit;
    Engine::StartupHooks hooks;
    // The order here is the order of the result, so a layer goes after those it builds on.
    for (const auto& layer : {CoreStartupHooks(), AudioStartupHooks(), PresentationStartupHooks(), AdsStartupHooks(),
                              CombatStartupHooks(), NarrativeStartupHooks(), AIStartupHooks(), EconomyStartupHooks(),
                              LevelsStartupHooks(), PuzzleStartupHooks(), DemosStartupHooks()})
        hooks.insert(hooks.end(), layer.begin(), layer.end());
    return hooks;
}

}
