#pragma once

#include "presentation/motions/TargetedMotions.h"
#include "presentation/motions/TwoStatesMotions.h"
#include "presentation/motions/VisibilityMotions.h"

namespace PavroKit::MotionFactory {

/// Motions of one family that play together. Content writes just the list; empty entries are dropped.
template <class Family>
struct MotionContainer {
    ENGINE_RECORD_TEMPLATE(MotionContainer) {
        ENGINE_FIELD(motions);
        type.ShortForm("motions");
        type.OnFilled([](MotionContainer& self) { std::erase(self.motions, nullptr); });
    }

    void SetController(Component& controller) const {
        for (const auto& motion : motions)
            motion->SetController(controller);
    }

    void CaptureInitialState() const {
        for (const auto& motion : motions)
            motion->CaptureInitialState();
    }

    /// Whether one of them animates the same property as `other`.
    bool Covers(const Motion& other) const {
        return std::ranges::any_of(motions, [&](const auto& own) { return own->MotionName() == other.MotionName(); });
    }

    std::vector<std::shared_ptr<Family>> motions;
};

using TargetedMotionContainer = MotionContainer<TargetedMotion>;
using TwoStatesMotionContainer = MotionContainer<TwoStatesMotion>;
using VisibilityMotionContainer = MotionContainer<VisibilityMotion>;

/// Key poses that play one after another. Content writes a list of lists.
struct TargetedMotionFrames {
    ENGINE_RECORD(TargetedMotionFrames);

    void SetController(Component& controller) const;
    void CaptureInitialState() const;

    std::vector<TargetedMotionContainer> frames;
};

}
