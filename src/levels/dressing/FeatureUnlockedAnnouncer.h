#pragma once

#include "core/easing/Easing.h"
#include "core/routines/PavroQueues.h"

namespace Engine {
class Image;
class Label;
class Rect;
class Sprite;
class TimelinePlayer;
}

namespace PavroKit {

class Lock;
namespace KTweeners {
class KTweenRect;
}
namespace KUI {
class UIElementsGroup;
}

/// Announces each feature of the home screen once, when it has become available: a lock breaks, and the feature's icon
/// flies to its button. An unlock that happens elsewhere is announced when this is next enabled.
class FeatureUnlockedAnnouncer final : public Component {
    ENGINE_TYPE(FeatureUnlockedAnnouncer, Component);

public:
    struct FeatureData final : Engine::Tracked, IPavroQueueable {
        ENGINE_RECORD(FeatureData);

        int Priority() const override { return priority; }
        void QueueablePerform() override { announcer->OnTurnOf(*this); }

        std::string SaveKey() const;
        void SetTargetImagesEnabled(bool enabled) const;

        std::string name;
        Ref<Lock> featureLock;
        /// The lower is announced first.
        int priority = 0;
        Ref<Engine::Sprite> icon;
        Ref<Engine::Sprite> lockedIcon;
        Ref<Engine::Sprite> lockedFlatWhiteIcon;
        /// Disabled until the flying icon has arrived.
        std::vector<Ref<Engine::Image>> targetImages;
        Ref<Engine::Rect> targetRectTransform;

        Ref<FeatureUnlockedAnnouncer> announcer;
        bool isAnnounced = false;
        bool isQueuedToAnnounce = false;
    };

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Evaluate(FeatureData& feature, bool unlocked);
    void OnTurnOf(FeatureData& feature);
    Routine Announce();
    void ShowPanel(const FeatureData& feature) const;
    void EndAnnouncement();

    std::vector<FeatureData> features;
    Ref<KUI::UIElementsGroup> uieg;
    /// Breaks the lock.
    Ref<Engine::TimelinePlayer> timelinePlayer;
    Ref<Engine::Image> icon;
    Ref<Engine::Image> lockedIcon;
    Ref<Engine::Image> lockedWhiteIcon;
    Ref<Engine::Image> lockImage;
    Ref<Engine::Label> featureName;
    /// The copy of the icon that flies.
    Ref<Engine::Image> mimicIcon;
    float iconFlyDuration = 0.75f;
    EasingType iconFlyEasing;

    /// The one whose announcement is running.
    Ref<FeatureData> announcedFeature;
    std::shared_ptr<KTweeners::KTweenRect> flight;
};

}
