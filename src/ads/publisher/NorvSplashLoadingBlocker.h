#pragma once

namespace PavroKit::Ads {

/// Keeps the splash up, without a time limit, until both outside SDKs are initialized.
class NorvSplashLoadingBlocker {
public:
    /// Start-up hook, after the first scene.
    static void Initialize();
};

}
