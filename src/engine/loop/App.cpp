/*
 * Runs one launch from opening its services to taking them down, and fixes the order of work
 * within a frame. The constructor clears old state and opens the content, the first scene and the
 * store; Start runs the hooks around loading that scene. Each Frame then moves the clocks, polls
 * input, catches up on physics, and runs components and routines before teardown and the store's
 * commit. The running, quit and pause flags are shared state, which static methods reach without
 * an App.
 */
#include "engine/loop/App.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/Catalogue.h"
#include "engine/loop/FrameSteps.h"
#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/object/Teardown.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/CallLists.h"
#include "engine/scene/SceneGraph.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/time/DateTime.h"

namespace Engine {

namespace {

/// After a stall the game goes on from where it was, rather than racing to catch up.
constexpr float longestFrame = 1.f / 3;
constexpr int mostPhysicsStepsPerFrame = 17;

struct State {
    bool running = false;
    bool quitRequested = false;
    bool paused = false;
    Event<> onQuitting;
    Event<bool> onPaused;
};

void RunSteps(std::initializer_list<FramePhase> phases) {
    for (const FramePhase phase : phases)
        Detail::FrameStep::Run(phase);
}

std::optional<UnsavedAtClose> EndLaunch() {
    // Objects go first, while the scheduler, the store and the globals are still there for code
    // that runs as they are destroyed.
    SceneGraph::Current().DestroyEverything();
    Catalogue::Current().DestroyTemplates();
    AssetRegistry::DestroyAll();
    Teardown::Flush();
    Scheduler::Current().StopEverything();
    std::optional<UnsavedAtClose> unsaved = Store::Close();
    Detail::ReleaseGlobals();
    return unsaved;
}

}

App::App(LaunchOptions options) : hooks(std::move(options.hooks)) {
    // Services that were used outside any launch, or by one that failed to open, have left state behind.
    EndLaunch();

    Random::Seed(options.seed);
    Catalogue::Current().Open(options.contentFolder, options.files);
    SceneGraph::Current().PrepareFirst(options.firstScene);
    if (options.save)
        Store::Open(std::move(options.save));
}

App::~App() {
    Close();
}

std::optional<UnsavedAtClose> App::Close() {
    // The flag is set before the event is raised, so a listener that calls Close again returns at
    // once, as does the destructor after an explicit Close.
    if (std::exchange(closed, true))
        return std::nullopt;
    OnQuitting().Raise();
    return EndLaunch();
}

void App::Start() {
    using enum StartupPhase;
    Global<State>().running = true;
    for (const StartupPhase phase : {Registration, AfterCodeLoad, BeforeSplashScreen, BeforeFirstScene})
        RunHooks(phase);
    SceneGraph::Current().LoadFirst();
    RunHooks(AfterFirstScene);
}

void App::RunHooks(StartupPhase phase) const {
    for (const StartupHook& hook : hooks)
        if (hook.phase == phase)
            Guarded(nullptr, hook.run);
}

void App::Frame(float realSeconds) {
    using enum FramePhase;
    SceneGraph::Current().RunRequests();
    AdvanceClocks(realSeconds);

    CallLists& components = CallLists::Current();
    Scheduler& scheduler = Scheduler::Current();
    // Input is polled ahead of the component calls, so starts, physics and frame updates all see
    // the same input.
    RunSteps({Input, Pointer});
    components.RunStarts();
    RunPhysicsSteps();
    components.RunFrame();
    scheduler.RunFrame();
    RunSteps({Navigation, Animation, Constraints});
    components.RunLateFrame();
    RunSteps({Effects, Layout, Sound});
    scheduler.RunEndOfFrame();
    Teardown::Flush();
    Store::Commit();
    RunSteps({FrameEnd});
}

void App::AdvanceClocks(float realSeconds) {
    auto& clock = Time::Clock();
    ++clock.frameCount;
    clock.realDelta = realSeconds;
    // The cap comes before the scale: a stall of 2 seconds gives a delta of 1/3 at scale 1 and 2/3
    // at scale 2, while the real delta stays 2.
    clock.delta = std::min(realSeconds, longestFrame) * clock.scale;
    clock.realNow += clock.realDelta;
    clock.now += clock.delta;
    WallClock::Advance(realSeconds);
}

void App::RunPhysicsSteps() {
    auto& clock = Time::Clock();
    const double frameNow = clock.now;
    const float frameDelta = clock.delta;

    // Steps owed beyond the limit are dropped, not postponed: about 40 steps behind, physics skips
    // 23 and runs 17.
    physicsTime = std::max(physicsTime, frameNow - mostPhysicsStepsPerFrame * double{Time::physicsStep});
    // What is left under one step carries over: with 2.5 steps owed, two run now and half a step
    // waits for the next frame.
    while (physicsTime + Time::physicsStep <= frameNow) {
        physicsTime += Time::physicsStep;
        // During a step the clock shows physics time, so code that reads it gets the step's own
        // time and delta. Both are put back afterwards for the rest of the frame.
        clock.now = physicsTime;
        clock.delta = Time::physicsStep;
        CallLists::Current().RunPhysics();
        RunSteps({FramePhase::Physics});
        Scheduler::Current().RunPhysicsStep();
    }
    clock.now = frameNow;
    clock.delta = frameDelta;
}

bool App::IsRunning() {
    return Global<State>().running;
}

void App::RequestQuit() {
    Global<State>().quitRequested = true;
}

bool App::IsQuitRequested() {
    return Global<State>().quitRequested;
}

Event<>& App::OnQuitting() {
    return Global<State>().onQuitting;
}

void App::SetPaused(bool paused) {
    // A game that is left may be ended without another word, and what it has played is not left to wait on the disk.
    if (paused)
        Store::SaveNow();
    // Only a change is announced: pausing twice saves twice but raises the event once.
    if (std::exchange(Global<State>().paused, paused) != paused)
        OnPaused().Raise(paused);
}

Event<bool>& App::OnPaused() {
    return Global<State>().onPaused;
}

}
