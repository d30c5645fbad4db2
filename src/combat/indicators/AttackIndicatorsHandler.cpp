/*
 * Lends out attack indicators from one pool per class. Creation turns each template into a pool, a
 * request finds the pool by type, lays out a unit and shows it, and a release starts the hide. The
 * unit goes back only when that hide completes. While the handler is enabled, a scene unload
 * releases whatever is still out.
 */
#include "combat/indicators/AttackIndicatorsHandler.h"

#include "core/logging/PavroDebugger.h"
#include "engine/scene/Scenes.h"

namespace PavroKit {

namespace {

constexpr std::string_view logTag = "Attack Indicators Handler";

}

ENGINE_DESCRIBE(AttackIndicatorsHandler) {
    ENGINE_FIELD(attackIndicatorTemplates);
    ENGINE_METHOD(ReleaseAllIndicators);
}

void AttackIndicatorsHandler::OnCreated() {
    SetInstance(this);

    for (const Ref<AttackIndicator>& original : attackIndicatorTemplates) {
        // Pools are told apart by class alone, so the first template of a class wins and later
        // ones are skipped.
        if (!original || FindPool(original->GetType())) {
            PavroDebugger::Log(logTag, "A template is missing, or repeats an indicator class.", LogType::Error, this);
            continue;
        }
        // The pool sits behind a unique_ptr, so its address holds when the vector grows.
        Pool& pool = *poolByType.emplace_back(&original->GetType(), std::make_unique<Pool>()).second;
        pool.Construct({Engine::Clone(original, Owner())}, Owner());
        pool.Initialize();
    }
}

void AttackIndicatorsHandler::OnEnabled() {
    Engine::Scenes::OnUnloaded().Add(this, &AttackIndicatorsHandler::ReleaseAllIndicators);
}

void AttackIndicatorsHandler::OnDisabled() {
    Engine::Scenes::OnUnloaded().Remove(this);
}

auto AttackIndicatorsHandler::FindPool(const Engine::Type& type) -> Pool* {
    // Types are compared by address, so a subclass of a template's class does not match.
    for (const auto& [poolType, pool] : poolByType)
        if (poolType == &type)
            return pool.get();
    return nullptr;
}

AttackIndicator* AttackIndicatorsHandler::Request(const Engine::Type& type, const AttackIndicatorData& data) {
    Pool* pool = FindPool(type);
    if (!pool) {
        PavroDebugger::Log(logTag, fmt::format("There's no template for {}.", type.Name()), LogType::Error, this);
        return nullptr;
    }

    const Ref<AttackIndicator> indicator = pool->RequestUnit();
    // A template that lacks a graphic is reported, and must not take the attack down with it.
    Engine::Guarded(indicator.Get(), [&] {
        // Laid out before it is shown, so that it does not appear with its previous user's shape.
        indicator->Initialize(data);
        indicator->Show(false);
    });
    return indicator.Get();
}

void AttackIndicatorsHandler::ReleaseAttackIndicator(const Ref<AttackIndicator>& indicator) {
    if (!indicator || indicator->IsBeingDestroyed())
        return;

    const Pool* pool = FindPool(indicator->GetType());
    // A unit that is already back in its pool is left alone, since another hide would release it
    // twice.
    if (pool && std::count(pool->GetAllTakenUnits().begin(), pool->GetAllTakenUnits().end(), indicator) > 0)
        indicator->Hide(false, {this, &AttackIndicatorsHandler::TakeBack});
}

void AttackIndicatorsHandler::ReleaseAllIndicators() {
    for (const auto& [type, pool] : poolByType) {
        // A copy, since a hide may complete at once.
        const std::vector<Ref<AttackIndicator>> spawned = pool->GetAllTakenUnits();
        for (const Ref<AttackIndicator>& indicator : spawned)
            ReleaseAttackIndicator(indicator);
    }
}

void AttackIndicatorsHandler::TakeBack(const Ref<AttackIndicator>& indicator) {
    // The pool is there: ReleaseAttackIndicator found it before passing this callback, and pools
    // are not removed from the list.
    FindPool(indicator->GetType())->ReleaseUnit(indicator);
}

}
