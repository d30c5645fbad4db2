#pragma once

#include "core/routines/PavroTasker.h"

namespace PavroKit::Ads {

/// Warns the player that an interstitial is coming. It draws nothing: content binds the visuals to its two events.
class InterstitialAlert : public Component {
    ENGINE_TYPE(InterstitialAlert, Component);

public:
    /// The ad follows only a `Success`.
    virtual Engine::TaskOf<BoolOperationResult> Show(CancellationToken cancellationToken) = 0;
    virtual void Hide() = 0;

    Event<> OnShow;
    Event<> OnHide;
};

}
