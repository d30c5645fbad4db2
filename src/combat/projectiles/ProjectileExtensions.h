#pragma once

#include "core/formulas/FormulasContainer.h"
#include "core/pools/DynamicPool.h"

namespace PavroKit::Healthies {
class Healthy;
}

namespace PavroKit::Weaponry {

class Projectile;

/// Changes the fate of one shot by answering its projectile's veto events. A weapon keeps authored extensions as
/// templates, and binds a pooled copy of each to every projectile that it fires.
class ProjectileExtension : public Engine::Described {
    ENGINE_TYPE(ProjectileExtension, Engine::Described);

public:
    /// Copies the settings; an extension of another kind is left untouched.
    virtual void CopyTo(ProjectileExtension& other) const = 0;

    void Bind(Ref<Projectile> shot);
    void Unbind();

    const Callback<>& OnUnbinded() const { return onUnbinded; }
    void SetOnUnbinded(Callback<> callback) { onUnbinded = std::move(callback); }

protected:
    virtual void OnBind() {}
    virtual void OnUnbind() {}

    Ref<Projectile> projectile;

private:
    Callback<> onUnbinded;
};

/// Content writes just the list.
struct ProjectileExtensionContainer {
    ENGINE_RECORD(ProjectileExtensionContainer);

    std::vector<std::shared_ptr<ProjectileExtension>> extensions;
};

/// The copies of one authored extension that shots take along. Each comes back when it is unbound.
class ProjectileExtensionPool : public Engine::Tracked {
public:
    /// `original` must outlive the pool.
    explicit ProjectileExtensionPool(const ProjectileExtension& original);

    void BindOneTo(const Ref<Projectile>& projectile);

private:
    const ProjectileExtension& original;
    DynamicPool<std::shared_ptr<ProjectileExtension>> pool;
};

/// Sends a projectile that has hit somebody on to the nearest target that it has not hit yet, with less damage.
class ProjectileRicochetExtension final : public ProjectileExtension {
    ENGINE_TYPE(ProjectileRicochetExtension, ProjectileExtension);

public:
    void CopyTo(ProjectileExtension& other) const override;
    void SetData(const ProjectileRicochetExtension& other);

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    void Bounce();
    Ref<SceneObject> FindNextTarget() const;

    int bouncesCount = 5;
    float bounceOffDistance = 5;
    /// The share of its damage that the projectile keeps.
    float bounceDamage = 0.8f;
    LayerMask detectionLayers;

    std::vector<Ref<SceneObject>> alreadyHitGOs;
    int remainingBounces = 0;
};

}

/// Lets a projectile pass through its targets, hitting each once, with falling damage.
class ProjectilePenetrativeExtension final : public PavroKit::Weaponry::ProjectileExtension {
    ENGINE_TYPE(ProjectilePenetrativeExtension, PavroKit::Weaponry::ProjectileExtension);

public:
    void CopyTo(ProjectileExtension& other) const override;
    void SetData(const ProjectilePenetrativeExtension& other);
    void ClearImpactedTargets() { impactedTargets.clear(); }

protected:
    void OnBind() override;
    void OnUnbind() override;

private:
    static constexpr int unlimited = -1;

    void OnArmed();
    void OnWouldHit();
    void OnWouldDie();
    void OnDespawned();

    int penetrationsCount = 2;
    /// The share of the full damage, by the number of earlier penetrations.
    PavroKit::FormulasContainer damageFactorFormula;
    /// A hit with this factor stops the projectile.
    float minDamageFactor = 0.15f;

    /// All obstacles count as one entry, none.
    std::vector<Engine::Ref<PavroKit::Healthies::Healthy>> impactedTargets;
    int hitsCount = 0;
    float currentDamageFactor = 1;
    bool resetPenetratesCounterOnInitialize = true;
};
