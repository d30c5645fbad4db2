/*
 * Implements the steps that follow a completed wave: collecting loot, toggling immunity or
 * controls, offering perks, paying a reward and waiting. WaveCompleteReactor initializes them,
 * then awaits the Process of one after another, so a step that returns at once lets the next
 * follow, and one that keeps yielding holds up the chain. The two toggles do their work in
 * Reapply, which Process also calls, so a resumed chain can restore the player's state without
 * running the step again.
 */
#include "levels/between/WaveCompleteModules.h"

#include "combat/actors/PlayableActor.h"
#include "combat/actors/SceneReferences.h"
#include "combat/health/modules/DamageModules.h"
#include "combat/input/Joysticks.h"
#include "core/variables/ScriptableFloat.h"
#include "economy/loot/LootCollectorModule.h"
#include "economy/loot/LootHandler.h"
#include "engine/physics/Physics.h"
#include "levels/perks/PerksHandler.h"
#include "levels/waves/RunComponents.h"

namespace PavroKit::GameTemplates::Action {

ENGINE_DESCRIBE(WaveCompleteCollectLootModule) {
    type.Menu("Collect Loot");
    ENGINE_FIELD(collectionRange);
    ENGINE_FIELD(maxLootCollection).Range(0, 10000);
    ENGINE_FIELD(lootLayers);
}

void WaveCompleteCollectLootModule::OnInitialize() {
    // A negative setting becomes 0, as it would otherwise convert to a huge size.
    colliders.resize(std::max(maxLootCollection, 0));
    player = SceneReferences::Player();
    collector = player->GetModule<LootCollectorModule>();
}

Routine WaveCompleteCollectLootModule::Process(int) {
    const Vec3 center = player->Owner()->Position();
    // Just the first `found` entries belong to this search; those behind them may be left from an
    // earlier wave. They count against maxLootCollection: with 250 allowed and 40 found, 210
    // remain for thrown loot.
    const int found = Engine::Physics::OverlapSphere(center, collectionRange, colliders, lootLayers);
    for (const Ref<Engine::Collider>& loot : std::span(colliders).first(found))
        Loot::LootHandler::CollectLoot(loot, collector);
    // The loot of the wave's last kills is still in the air, where the search cannot see it. Left to land, it would lie
    // on the ground into the next wave, and a quit there would lose it.
    Loot::LootHandler::CollectThrownLoot(center, collectionRange, collector, maxLootCollection - found);
    co_return;
}

ENGINE_DESCRIBE(WaveCompleteImmunityToggleModule) {
    type.Menu("Immunity");
    ENGINE_FIELD(immunityState);
}

void WaveCompleteImmunityToggleModule::OnInitialize() {
    immunityModule = FindPlayerImmunity();
}

Routine WaveCompleteImmunityToggleModule::Process(int) {
    Reapply();
    co_return;
}

void WaveCompleteImmunityToggleModule::Reapply() {
    // Modules of this type share one id, so a step with immunityState off can lift the immunity
    // that an earlier step has given.
    constexpr std::string_view activatorId = "wave_complete_immunity_toggle";
    if (immunityState)
        immunityModule->AddImmunityActivator(activatorId);
    else
        immunityModule->RemoveImmunityActivator(activatorId);
}

ENGINE_DESCRIBE(WaveCompletePerksOfferModule) {
    type.Menu("Perks Offer");
    ENGINE_FIELD(perksGroup);
    ENGINE_FIELD(perksCount).Range(0, 100);
}

Routine WaveCompletePerksOfferModule::Process(int) {
    // Reset before the offer is made: the same module serves wave after wave, and a flag left true
    // would skip the wait. Resetting it later could wipe out a choice reported during the call.
    isConcluded = false;
    // If no offer is displayed, the step ends at once instead of waiting for a callback.
    if (Roguelike::PerksHandler::DisplayOffer(perksGroup, perksCount, {}, false, false,
                                              {this, [this] { isConcluded = true; }}))
        while (!isConcluded)
            co_await Engine::NextFrame();
}

ENGINE_DESCRIBE(WaveCompleteRewardModule) {
    type.Menu("Reward");
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(totalRewardByWave);
}

Routine WaveCompleteRewardModule::Process(int waveNumber) {
    const auto wave = static_cast<float>(waveNumber);
    // The formula gives a running total, so a wave earns the difference. With totals of 100 for
    // wave 2 and 160 for wave 3, wave 3 pays 60. Wave 1 pays its whole total, and the formula is
    // not evaluated at 0.
    const float paid = waveNumber > 1 ? totalRewardByWave.Evaluate(wave - 1) : 0;
    scriptableFloat->Add(totalRewardByWave.Evaluate(wave) - paid);
    co_return;
}

ENGINE_DESCRIBE(WaveCompleteToggleControlsModule) {
    type.Menu("Toggle Controls");
    ENGINE_FIELD(controlsState);
    ENGINE_FIELD(controlJoystick);
}

void WaveCompleteToggleControlsModule::OnInitialize() {
    player = SceneReferences::Player();
    // Left null when controlJoystick is off, which is how Reapply knows to leave the joystick
    // alone.
    if (controlJoystick)
        joystick = SceneReferences::Joystick();
}

Routine WaveCompleteToggleControlsModule::Process(int) {
    Reapply();
    co_return;
}

void WaveCompleteToggleControlsModule::Reapply() {
    player->ToggleAllControlCategories(controlsState, "wave_complete_toggle_controls_module");
    if (joystick && controlsState)
        joystick->Activate();
    else if (joystick)
        joystick->Deactivate();
}

ENGINE_DESCRIBE(WaveCompleteWaitModule) {
    type.Menu("Wait");
    ENGINE_FIELD(duration);
    ENGINE_FIELD(unscaledTime);
}

}
