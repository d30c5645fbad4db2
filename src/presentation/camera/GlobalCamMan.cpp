/*
 * Passes camera requests from any caller to whichever cameras listen, through three events in one
 * global state. The senders raise an event and the accessors let cameras subscribe, so neither
 * side needs a reference to the other. A request raised with no listener has no effect and is not
 * kept.
 */
#include "presentation/camera/GlobalCamMan.h"

#include "core/utilities/Annotations.h"

namespace PavroKit::KUtilities {

namespace {

struct State {
    CamChangeViewEvent onChangeView;
    CamShakeEvent onShake;
    CamFlashEvent onFlash;
};

}

ENGINE_DESCRIBE(FlashData) {
    ENGINE_FIELD(Color);
    ENGINE_FIELD(Power);
    ENGINE_FIELD(ShowDuration);
    ENGINE_FIELD(VisibleDuration);
    ENGINE_FIELD(HideDuration);
    // The power is used directly as the alpha of the flasher, hence the range.
    type.Annotate(FloatRangeMinMaxAttribute{0, 1}, "Power");
}

void GlobalCamMan::Initialize() {
    Engine::Global<State>();
}

void GlobalCamMan::ChangeView(const Ref<KCameraView>& view, float delay, float duration,
                              const Callback<>& onReachedView) {
    OnChangeView().Raise(view, delay, duration, onReachedView);
}

void GlobalCamMan::Shake(float power, float duration) {
    OnShake().Raise(power, duration);
}

void GlobalCamMan::Flash(const FlashData& data) {
    OnFlash().Raise(data);
}

CamChangeViewEvent& GlobalCamMan::OnChangeView() {
    return Engine::Global<State>().onChangeView;
}

CamShakeEvent& GlobalCamMan::OnShake() {
    return Engine::Global<State>().onShake;
}

CamFlashEvent& GlobalCamMan::OnFlash() {
    return Engine::Global<State>().onFlash;
}

}
