#pragma once

#include "presentation/motions/MotionContainers.h"
#include "presentation/motions/controllers/VisibilityMotionController.h"

namespace PavroKit::MotionFactory {

/// Shows with one list of motions and hides with another. A show first undoes what only the hide animates.
class InOutMotionController : public VisibilityMotionController {
    ENGINE_TYPE(InOutMotionController, VisibilityMotionController);

protected:
    void OnInitializeMotions() override;
    Task OnShowRequest(bool instant, bool isMidAnimation, CancellationToken token) override;
    Task OnHideRequest(bool instant, bool isMidAnimation, CancellationToken token) override;

    VisibilityMotionContainer inMotions;
    VisibilityMotionContainer outMotions;

private:
    Task PlayTogether(const VisibilityMotionContainer& container, bool instant, bool isMidAnimation,
                      const CancellationToken& token);

    std::vector<VisibilityMotion*> uniqueOutMotions;
};

/// Also loops a sequence while it is shown. A hide takes over the properties that it animates itself, and eases the
/// others back to where they began.
class InStayOutMotionController final : public InOutMotionController {
    ENGINE_TYPE(InStayOutMotionController, InOutMotionController);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void OnInitializeMotions() override;
    void OnShowCompleted() override;
    void OnHideStarted() override;
    void OnHideCompleted() override;

    Task PlayingStayMotion(CancellationToken token);
    bool IsStayMotionPlaying() const;
    bool IsRevertMotionPlaying() const { return activeRevertingMotionTasks.IsAnyRunning(); }
    void RevertAtOnce();

    float revertDuration = 0.25f;
    EasingType revertEasing;
    TargetedMotionFrames stayMotions;

    std::vector<TargetedMotion*> stayMotionsNotFoundInOut;
    MotionTasks activeStayMotionTasks;
    MotionTasks activeRevertingMotionTasks;
    CancellationSource stayMotionCTS;
    CancellationSource revertMotionCTS;
    unsigned newestStayLoop = 0;
};

}
