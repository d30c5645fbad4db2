#pragma once

#include "ads/sdk/PavroAdInfo.h"
#include "core/Core.h"

namespace PavroKit::Ads {

/// Loads again after a failure: in 2 real seconds, then 4, and so on up to 64.
class LoadRetry {
public:
    /// Replaces the pending retry, and gives the line that says when the new one comes.
    std::string Schedule(AdFormat format, Callback<> load);
    /// The next failure starts from 2 seconds again; a pending retry stays.
    void NoteSuccess() { attempts = 0; }

private:
    int attempts = 0;
    CancellationSource pending;
};

}
