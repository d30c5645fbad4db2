#include "presentation/motions/Motion.h"

#include "core/logging/PavroDebugger.h"
#include "core/routines/PavroTasker.h"
#include "presentation/motions/Interval.h"

namespace PavroKit::MotionFactory {

namespace {

constexpr float shortestDelay = 0.0001f;
constexpr std::size_t controllerNamesCount = 5;

}

Task WaitForDelay(float delay, bool useUnscaledTime, CancellationToken token) {
    if (delay <= shortestDelay)
        return {};
    return useUnscaledTime ? PavroTasker::WaitUnscaled(delay, std::move(token))
                           : PavroTasker::Wait(delay, std::move(token));
}

ENGINE_DESCRIBE(Motion) {
    ENGINE_FIELD(delay);
    ENGINE_FIELD(duration);
    ENGINE_FIELD(easing);
}

Task Motion::PlayAsync(bool inverted, bool useUnscaledTime, bool instant, CancellationToken token) {
    const unsigned play = ++newestPlay;
    isPlaying = true;
    if (instant)
        Seek(1, inverted);
    else
        co_await Animate(inverted, useUnscaledTime, token);

    // A cancelled play ends a frame late, and by then the flags may belong to its successor.
    if (play != newestPlay)
        co_return;
    if (!instant)
        OnPlayCompleted();
    isPlaying = false;
}

Task Motion::Animate(bool inverted, bool useUnscaledTime, CancellationToken token) {
    while (Time::FrameCount() < 1)
        co_await Engine::NextFrame();
    if (token.IsCancelled())
        co_return;

    OnPlayStarting();
    co_await WaitForDelay(delay, useUnscaledTime, token);
    if (token.IsCancelled())
        co_return;

    OnPlayStart();
    for (const Interval run(duration, useUnscaledTime); run.IsRunning();) {
        Seek(run.Progress(), inverted);
        co_await Engine::NextFrame();
        if (token.IsCancelled())
            co_return;
    }
    Seek(1, inverted);
}

void Motion::Seek(float t, bool inverted) {
    const float eased = MotionFormulas::GetEaseFloat(t, easing);
    SeekEased(inverted ? 1 - eased : eased);
}

void Motion::SetController(Component& newController) {
    controller = &newController;
    controllerNames.clear();
    for (auto object = newController.Owner(); object && controllerNames.size() < controllerNamesCount;
         object = object->Parent())
        controllerNames.push_back(object->Name());
}

void Motion::OnPlayStarting() {
    if (IsReferenceAvailable())
        return;
    std::string message = "No reference found, can't perform motion";
    for (std::size_t i = 0; i < controllerNamesCount; ++i)
        message += fmt::format(" ({})", i < controllerNames.size() ? controllerNames[i] : "");
    LogError(message, controller.Get());
}

bool Motion::CanCapture() const {
    if (!IsReferenceAvailable())
        LogError("No reference found, can't capture initial state.");
    return IsReferenceAvailable();
}

void Motion::LogError(std::string_view message, const Engine::Object* context) const {
    PavroDebugger::Log(fmt::format("Motion Factory - {}", MotionName()), message, LogType::Error, context);
}

}
