/*
 * Tracks health from creation through damage, healing, death and revival. `OnCreated` starts at
 * the maximum, and `LateInitialize` settles the real value at the end of the first frame, from the
 * save if saving is enabled. Hits and heals go through `ChangeHealth`, which guards a save that
 * hasn't been read yet, while `SetCurrentHealth` clamps and saves. `unrestoredHealth` holds the
 * loaded value for a short while, as long as the maximum may still be growing back. Modules are
 * initialized with their host and may be switched off between death and revival.
 */
#include "combat/health/Healthy.h"

#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "core/utilities/Annotations.h"
#include "core/variables/ScriptableFloat.h"
#include "engine/effects/ParticleEffect.h"

namespace PavroKit::Healthies {

namespace {
constexpr std::string_view logTag = "Healthy";
}

ENGINE_DESCRIBE(HealthyModule) {}

void HealthyModule::Initialize(Ref<Healthy> owner) {
    healthy = std::move(owner);
    OnInitialize();
}

void HealthyModule::OnDisabled() {
    healthy->Events().RemoveListener(this);
}

// Gives null when there is no template, so callers have to check the result. The copy is parented
// to the owner and moved to its origin.
Ref<Engine::ParticleEffect> HealthyModule::AttachCopy(const Ref<Engine::ParticleEffect>& effectTemplate) const {
    if (!effectTemplate)
        return nullptr;

    const Ref<Engine::ParticleEffect> effect = Engine::Clone(effectTemplate, healthy->Owner());
    effect->Owner()->SetLocalPosition(Math::Zero);
    effect->Owner()->SetLocalRotation(Math::Identity);
    return effect;
}

void HealthyModule::ReportMissing(std::string_view what) const {
    PavroDebugger::Log(logTag, fmt::format("{} needs {}.", GetType().Name(), what), LogType::Error, healthy.Get());
}

ENGINE_DESCRIBE(Healthy) {
    type.Annotate(PolymorphicListContainerAttribute{"modules", true, "Module", "Modules"}, "modules");
    ENGINE_FIELD(maxHealth);
    ENGINE_FIELD(damagePoint);
    ENGINE_FIELD(changeLayerOnDeath);
    ENGINE_FIELD(deathLayer);
    ENGINE_FIELD(listenToMaxHealthChanges);
    ENGINE_FIELD(enableSaveLoad);
    ENGINE_FIELD(saveLoadID);
    ENGINE_FIELD(events);
    ENGINE_METHOD(Heal);
    ENGINE_METHOD(SetMaxHealth);
    ENGINE_METHOD(Revive);
    ENGINE_METHOD(ResetSavedData);
}

void Healthy::OnCreated() {
    Base::OnCreated();
    originalLayer = Owner()->Layer();
    // Full health is set before the modules initialize. The fields are used directly because
    // `CurrentHealth` logs an error until `LateInitialize` is through.
    curHealth = curMaxHealth = maxHealth.Value();
    ForEachModule([this](HealthyModule& module) { module.Initialize(this); });
}

void Healthy::OnEnabled() {
    Base::OnEnabled();
    ScriptableFloat* variable = FollowedMaxHealth();
    if (!variable)
        return;

    variable->OnValueChange().Add(this, &Healthy::SetMaxHealth);
    // The maximum may have changed while the owner waited in a pool.
    if (variable->Value() != curMaxHealth)
        SetMaxHealth(variable->Value());
}

void Healthy::OnStarted() {
    Base::OnStarted();
    StartRoutine(LateInitialize());
}

void Healthy::OnDisabled() {
    Base::OnDisabled();
    unrestoredHealth.reset();
    if (ScriptableFloat* variable = FollowedMaxHealth())
        variable->OnValueChange().Remove(this, &Healthy::SetMaxHealth);
}

void Healthy::OnDestroyed() {
    Base::OnDestroyed();
    maxHealth.UnloadAsset();
}

Routine Healthy::LateInitialize() {
    // By then everything that adds to the maximum has started.
    co_await Engine::EndOfFrame();

    if (enableSaveLoad && saveLoadID.empty())
        PavroDebugger::Log(logTag,
                           fmt::format("Saving and loading was enabled on game object \"{}\" but no ID was set. Please "
                                       "set an ID or disable saving and loading.",
                                       Name()),
                           LogType::Error, Owner().Get());
    // When changes are followed, `curMaxHealth` already holds what `SetMaxHealth` last recorded,
    // and reading the variable again could drop it.
    if (!listenToMaxHealthChanges)
        curMaxHealth = maxHealth.Value();

    // The maximum is the fallback when nothing was saved. Either way the result replaces what
    // earlier hits or heals left in `curHealth`.
    const float health =
        enableSaveLoad ? PavroSaveSystem::LoadFloat(CurrentHealthPrefsKey(), curMaxHealth) : curMaxHealth;
    SetCurrentHealth(health);
    hasLoadedHealth = true;
    // What equipment, perks and abilities add to the maximum comes back at the end of this frame too, some of it after
    // this: until then the maximum grows back to the saved health rather than healing.
    if (enableSaveLoad)
        unrestoredHealth = health;
    // A save with zero health brings the character back dead, with an empty hit as the cause,
    // before `OnInitialize` is raised.
    if (curHealth <= 0)
        Die({});

    isInitialized = true;
    events.OnInitialize.Raise();
    AnnounceHealth();

    co_await Engine::NextFrame();
    unrestoredHealth.reset();
}

float Healthy::CurrentHealth() const {
    ReportIfNotInitialized("get its health");
    return curHealth;
}

float Healthy::CurrentMaxHealth() const {
    ReportIfNotInitialized("get its max health");
    return curMaxHealth;
}

float Healthy::NormalizedHealth() const {
    ReportIfNotInitialized("get its normalized health");
    return HealthRatio(curHealth, curMaxHealth);
}

bool Healthy::IsDead() const {
    ReportIfNotInitialized("check if its dead");
    return isDead;
}

void Healthy::TakeDamage(HitInfo hitInfo) {
    if (isDead)
        return;

    if (events.EnableAboutToTakeDamageEvent) {
        // Both events share the same arguments, so listeners of the second see what those of the
        // first changed. The checks below judge the changed hit: one reduced to zero damage ends
        // without any further event.
        HitEventArgs args(hitInfo);
        events.OnAboutToTakeDamage1.Raise(*this, args);
        events.OnAboutToTakeDamage2.Raise(*this, args);
        hitInfo = args.ManipulatedHitInfo();
    }
    if (hitInfo.damage <= 0)
        return;
    if (hitInfo.isMissed) {
        events.OnTakenDamage.Raise(*this, hitInfo);
        return;
    }

    ChangeHealth(std::max(CurrentHealth() - hitInfo.damage, 0.f));
    if (events.EnableOnTakenDamageEvent)
        events.OnTakenDamage.Raise(*this, hitInfo);
    AnnounceHealth();
    // Health is read again rather than remembered, because a listener of the events above may have
    // healed the character and so averted the death.
    if (CurrentHealth() <= 0)
        Die(hitInfo);
}

void Healthy::Die(const HitInfo& killerHit) {
    if (isDead)
        return;

    if (events.EnableOnAboutToDieEvent) {
        AboutToDieEventArgs args;
        events.OnAboutToDie.Raise(*this, args);
        // Preventing death doesn't restore any health. A listener that wants the character to go
        // on with more than zero has to heal it as well.
        if (args.PreventDeath())
            return;
    }

    // Set before the event, so that a listener that deals more damage can't cause a second death,
    // and one that calls `Revive` isn't turned away as still alive.
    isDead = true;
    if (changeLayerOnDeath)
        Owner()->SetLayer(deathLayer.index);
    if (events.EnableOnDeathEvent)
        events.OnDeath.Raise(*this, killerHit);

    // A listener may have revived it on the spot, and then it needs its modules.
    ForEachModule([this](HealthyModule& module) {
        if (isDead && module.DisableOnDeath())
            module.Disable();
    });
}

void Healthy::Heal(float healingAmount) {
    if (isDead)
        return;

    HealEventArgs args(healingAmount, CurrentHealth());
    if (events.EnableOnAboutToHealEvent)
        events.OnAboutToHeal.Raise(*this, args);
    const float heal = args.ManipulatedHeal();
    if (heal == 0)
        return;

    // Worked out before the health changes, so that `OnHeal` reports what was really gained: at 90
    // of 100, a heal of 25 reports 10.
    const float gained = std::min(CurrentMaxHealth() - curHealth, heal);
    ChangeHealth(std::min(curHealth + heal, curMaxHealth));
    if (events.EnableOnHealEvent)
        events.OnHeal.Raise(*this, gained);
    AnnounceHealth();
}

void Healthy::HealOverTime(float healingAmount, float duration) {
    StartRoutine(HealGradually(healingAmount, duration));
}

// Heals in whole points and carries the fraction over to later frames, so that events aren't
// raised for slivers of health. With 8 points over 2 seconds and frames of 0.125 seconds, each
// frame adds 0.5, and every second frame heals 1.
Routine Healthy::HealGradually(float healingAmount, float duration) {
    float pending = 0;
    for (float remaining = duration; remaining > 0;) {
        // Capping the last step at the time left keeps a long frame from healing more than was
        // asked for.
        const float step = std::min(Time::Delta(), remaining);
        remaining -= step;
        pending += step / duration * healingAmount;
        if (pending >= 1) {
            const float whole = std::floor(pending);
            pending -= whole;
            Heal(whole);
        }
        co_await Engine::NextFrame();
    }

    // The leftover is rounded: 7.6 points give seven whole ones, and the remaining 0.6 becomes an
    // eighth.
    if (const float rest = Math::Round(pending); rest > 0)
        Heal(rest);
}

void Healthy::SetMaxHealth(float newMaxHealth) {
    // The exchange stores the new maximum and hands back the old one, so this is the difference
    // between them. Before initialization only the maximum is recorded, and `LateInitialize` sets
    // the health to go with it.
    const float raise = newMaxHealth - std::exchange(curMaxHealth, newMaxHealth);
    if (!isInitialized)
        return;

    if (unrestoredHealth) {
        // Held within the maximum as it grows back, and saved as it was, so that a quit before then loses nothing.
        SetCurrentHealth(*unrestoredHealth);
    } else {
        // A higher maximum brings its difference along as health: from 100 to 120, 50 becomes 70.
        // A lower one only cuts what exceeds it: from 100 to 80, 90 becomes 80 but 50 stays.
        if (raise > 0)
            SetCurrentHealth(Math::Clamp(curHealth + raise, 0, newMaxHealth));
        if (curHealth > curMaxHealth)
            SetCurrentHealth(curMaxHealth);
    }

    if (events.EnableOnMaxHealthChangeEvent)
        events.OnMaxHealthChange.Raise(newMaxHealth);
    AnnounceHealth();
}

// Takes a share of the maximum, not an amount: 0.5 of 200 revives with 100. Zero or less means
// full health, and anything above 1 is capped at full.
void Healthy::Revive(float reviveHealth) {
    if (!Owner()->IsActiveInHierarchy()) {
        PavroDebugger::Log(logTag, "Healthy game object is disabled, enabled it before reviving.", LogType::Error,
                           Owner().Get());
        return;
    }
    if (!isDead)
        return;

    if (changeLayerOnDeath)
        Owner()->SetLayer(originalLayer);
    ForEachModule([](HealthyModule& module) {
        if (module.DisableOnDeath())
            module.Enable();
    });
    // Otherwise the next change of the maximum would put the loaded health back over the revived
    // one.
    unrestoredHealth.reset();
    SetCurrentHealth(reviveHealth <= 0 ? curMaxHealth : std::min(curMaxHealth * reviveHealth, curMaxHealth));
    isDead = false;

    if (events.EnableOnReviveEvent)
        events.OnRevive.Raise();
    AnnounceHealth();
}

// With the key gone, the next load falls back to the maximum. No event tells listeners about the
// refilled health.
void Healthy::ResetSavedData() {
    unrestoredHealth.reset();
    curHealth = curMaxHealth;
    if (enableSaveLoad)
        PavroSaveSystem::DeleteKey(CurrentHealthPrefsKey());
}

void Healthy::SetCurrentHealth(float health) {
    curHealth = Math::Clamp(health, 0, curMaxHealth);
    // The value is saved as given, not as clamped. With 150 loaded while the maximum is still 100,
    // health stands at 100 but the save keeps 150, ready for when the maximum has grown back.
    if (enableSaveLoad)
        PavroSaveSystem::SaveFloat(CurrentHealthPrefsKey(), health);
}

void Healthy::ChangeHealth(float health) {
    // A real hit or heal makes the loaded value out of date; if it were kept, the next change of
    // the maximum would undo the hit.
    unrestoredHealth.reset();
    // An early hit or heal must not overwrite the saved health before that has been read.
    if (hasLoadedHealth)
        SetCurrentHealth(health);
    else
        curHealth = Math::Clamp(health, 0, curMaxHealth);
}

void Healthy::AnnounceHealth() {
    if (events.EnableOnHealthChangeEvent)
        events.OnHealthChange.Raise(*this, curHealth);
}

ScriptableFloat* Healthy::FollowedMaxHealth() const {
    // Only a variable asset can announce changes, so for other kinds of value there is nothing to
    // subscribe to and callers get null.
    const bool follows = listenToMaxHealthChanges && maxHealth.ValueType() == PavroVariableValueType::VariableAsset;
    return follows ? maxHealth.ScriptableVariable().Get() : nullptr;
}

const std::string& Healthy::CurrentHealthPrefsKey() {
    // Built on first use and then kept, so a later change of the id has no effect on it. The id
    // "boss" gives "boss_HEALTHY_CURRENT_HEALTH".
    if (currentHealthPrefsKey.empty())
        currentHealthPrefsKey = saveLoadID + "_HEALTHY_CURRENT_HEALTH";
    return currentHealthPrefsKey;
}

// This only logs; the getters still return the value they have at that point.
void Healthy::ReportIfNotInitialized(std::string_view attempt) const {
    if (!isInitialized) [[unlikely]]
        PavroDebugger::Log(
            logTag,
            fmt::format("Healthy is not initialized, you should wait until it's initialized before attempting to {}.",
                        attempt),
            LogType::Error, this);
}

}
