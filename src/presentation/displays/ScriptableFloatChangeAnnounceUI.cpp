#include "presentation/displays/ScriptableFloatChangeAnnounceUI.h"

#include "core/variables/ScriptableFloat.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "presentation/motions/Interval.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit {

namespace {

constexpr float leadInSeconds = 0.1f;
constexpr float countingSeconds = 0.5f;
constexpr float holdSeconds = 1;

}

ENGINE_DESCRIBE(ScriptableFloatChangeAnnounceUI) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(motionController);
    ENGINE_FIELD(valueTXT);
    ENGINE_FIELD(arrow);
    ENGINE_FIELD(positiveColor);
    ENGINE_FIELD(negativeColor);
}

void ScriptableFloatChangeAnnounceUI::OnCreated() {
    if (scriptableFloat && motionController && valueTXT)
        return;

    Engine::Log::Error(fmt::format("The announcer {} needs a float, a motion controller and a label.", Name()), this);
    scriptableFloat = nullptr;
}

void ScriptableFloatChangeAnnounceUI::OnEnabled() {
    if (!scriptableFloat)
        return;

    currentValue = scriptableFloat->Value();
    scriptableFloat->OnValueChange().Add(this, &ScriptableFloatChangeAnnounceUI::OnValueChange);
}

void ScriptableFloatChangeAnnounceUI::OnDisabled() {
    if (scriptableFloat)
        scriptableFloat->OnValueChange().Remove(this);
}

// What a scene does to the float as it starts is no news to the player.
Routine ScriptableFloatChangeAnnounceUI::ListenFromNextFrame() {
    co_await Engine::NextFrame();
    listen = true;
}

void ScriptableFloatChangeAnnounceUI::OnValueChange(float newValue) {
    const float difference = newValue - std::exchange(currentValue, newValue);
    if (!listen || difference == 0)
        return;

    const Color color = difference > 0 ? positiveColor : negativeColor;
    valueTXT->SetColor(color);
    if (arrow)
        arrow->SetColor(color);
    ShowNumber(0);

    announcement.Stop();
    announcement = StartRoutine(Animating(difference));
}

Routine ScriptableFloatChangeAnnounceUI::Animating(float difference) {
    motionController->Show();
    co_await Engine::RealSeconds(leadInSeconds);

    for (const Interval run(countingSeconds, true); run.IsRunning();) {
        ShowNumber(difference * run.Progress());
        co_await Engine::NextFrame();
    }
    ShowNumber(difference);

    co_await Engine::RealSeconds(holdSeconds);
    motionController->Hide();
}

void ScriptableFloatChangeAnnounceUI::ShowNumber(float number) const {
    valueTXT->SetText(std::to_string(Math::RoundToInt(number)));
}

}
