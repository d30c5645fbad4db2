#pragma once

#include "core/Core.h"

namespace PavroKit::Ads {

/// Shows a rewarded video and waits until it has closed or failed. True when it rewarded; false once cancelled.
Engine::TaskOf<bool> WatchRewardedVideo(std::string placement, CancellationToken token);

}
