#pragma once

namespace PavroKit {

/// Keeps every touch from the UI for as long as anyone holds a block. Each caller unblocks the ids that it blocked.
class TouchBlocker {
public:
    /// Start-up hook, before the first scene.
    static void Initialize();

    static void Block(std::string_view blocker);
    static void Unblock(std::string_view blocker);
};

}
