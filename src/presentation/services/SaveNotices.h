#pragma once

namespace PavroKit {

/// Tells the player, once each, what happened to their save. What asks something of them (progress that was lost, or
/// that is not being saved) waits in a popup until they have seen it, also across scene loads; good news and a repair
/// that lost nothing pass as fleeting messages.
class SaveNotices {
public:
    /// Start-up hook, before the first scene, after the popups and the fleeting messages. What the save said at launch
    /// is shown with the first frame.
    static void Initialize();
};

}
