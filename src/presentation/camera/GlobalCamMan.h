#pragma once

#include "core/Core.h"

namespace PavroKit::KUtilities {

class KCameraView;

/// A flash over the whole screen. Its durations are game seconds.
struct FlashData {
    ENGINE_RECORD(FlashData);

    /// Its alpha is not used.
    Engine::Color Color;
    /// The peak opacity.
    float Power = 0;
    float ShowDuration = 0;
    float VisibleDuration = 0;
    float HideDuration = 0;
};

using CamChangeViewEvent = Event<const Ref<KCameraView>&, float, float, const Callback<>&>;
using CamShakeEvent = Event<float, float>;
using CamFlashEvent = Event<const FlashData&>;

/// Lets any code ask every `KCamera` to change view, shake or flash.
class GlobalCamMan {
public:
    static void Initialize();

    static void ChangeView(const Ref<KCameraView>& view, float delay, float duration,
                           const Callback<>& onReachedView = nullptr);
    static void Shake(float power, float duration);
    static void Flash(const FlashData& data);

    static CamChangeViewEvent& OnChangeView();
    static CamShakeEvent& OnShake();
    static CamFlashEvent& OnFlash();
};

}
