/*
 * Animates one pooled damage number. Activation starts a routine that moves and scales the object
 * on each frame, then hands it back to the pool given to SetText, so that pool must be stored
 * before the rise ends.
 */
#include "combat/health/texts/DamageText.h"

#include "audio/players/SFXPlayer.h"
#include "engine/text/Label.h"

namespace PavroKit {

ENGINE_DESCRIBE(DamageText) {
    ENGINE_FIELD(textMesh);
    ENGINE_FIELD(riseDuration);
    ENGINE_FIELD(rise);
    ENGINE_FIELD(scaleCurve);
    ENGINE_FIELD(SFX);
}

void DamageText::SetText(std::string_view damageText, Ref<DynamicPool<DamageText>> homePool) {
    pool = std::move(homePool);
    textMesh->SetText(damageText);
}

void DamageText::OnEnabled() {
    StartRoutine(Rise());
    if (!SFX.Clips.empty())
        SFXPlayer::Play(SFX);
}

Routine DamageText::Rise() {
    const Vec3 from = Owner()->Position();
    const Vec3 to = from + Math::Up * rise;

    for (const float start = Time::Now(); Time::Now() < start + riseDuration;) {
        // With a rise of 3 and a duration of 1, 0.5 seconds in gives t = 0.5 and a height of 1.5.
        const float t = (Time::Now() - start) / riseDuration;
        Owner()->SetPosition(Math::LerpUnclamped(from, to, t));
        Owner()->SetLocalScale(Vec3(scaleCurve.Evaluate(t)));
        co_await Engine::NextFrame();
    }

    // The loop ends without drawing t = 1, so the exact end is set here.
    Owner()->SetPosition(to);
    Owner()->SetLocalScale(Math::One);
    // An additive scene load dooms the texts in the air, and the rebuilt pool no longer knows them.
    if (pool && !Owner()->IsBeingDestroyed())
        pool->ReleaseUnit(this);
}

}
