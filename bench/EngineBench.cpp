/*
 * Measures what the engine adds to trivial work: a frame of components, an event, resumed
 * coroutines and a cloned template, with plain virtual calls for comparison. Each benchmark sets
 * up its objects first, then hands `Measure` the body to repeat, which times it and counts its
 * allocations.
 */
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

#include <benchmark/benchmark.h>

using namespace Engine;

namespace EngineBench {

constexpr int population = 10'000;

class Counter final : public Component {
    ENGINE_TYPE(Counter, Component);

public:
    void Add(int amount) { count += amount; }
    // Never finishes by itself. The count goes up after the wait, so the run up to the first
    // `co_await` adds nothing and each resumption adds one.
    Routine CountFrames() {
        for (;; ++count)
            co_await NextFrame();
    }

private:
    void FrameUpdate() override { ++count; }

    int count = 0;
    // Filled in by the template text of `CloneTemplate`, so that a copy has references to deal
    // with as well as numbers.
    Ref<SceneObject> target;
};

ENGINE_DESCRIBE(Counter) {
    ENGINE_FIELD(count);
    ENGINE_FIELD(target);
}

struct PlainObject {
    virtual ~PlainObject() = default;
    virtual void Tick() = 0;
};

struct PlainCounter final : PlainObject {
    void Tick() override { ++count; }
    int count = 0;
};

// Runs the body three times untimed first, so that one-time work, such as buffers growing to size,
// stays out of the figures.
void Measure(benchmark::State& state, const std::function<void()>& body) {
    for (int warmUp = 0; warmUp < 3; ++warmUp)
        body();
    std::size_t allocations = 0;
    for (auto _ : state) {
        const Testing::AllocationCounter counter;
        body();
        allocations += counter.Count();
    }
    // `kAvgIterations` divides the sum by the iterations: 20 allocations over 10 of them show as
    // 2.
    state.counters["allocs"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

/// The floor for `FrameOfComponents`.
void PlainVirtualCalls(benchmark::State& state) {
    // Holds null pointers until `generate` puts an object in each, which must come before the
    // calls below.
    std::vector<std::unique_ptr<PlainObject>> objects(population);
    std::ranges::generate(objects, [] { return std::make_unique<PlainCounter>(); });
    Measure(state, [&] {
        for (const auto& object : objects)
            object->Tick();
    });
}
BENCHMARK(PlainVirtualCalls)->Unit(benchmark::kMicrosecond);

void FrameOfComponents(benchmark::State& state) {
    Testing::TestApp app;
    for (int i = 0; i < population; ++i)
        SceneObject::Create("Counter")->AddComponent<Counter>();
    Measure(state, [&] { app.Step(); });
}
BENCHMARK(FrameOfComponents)->Unit(benchmark::kMicrosecond);

void RaiseEvent(benchmark::State& state) {
    Testing::TestApp app;
    Event<int> event;
    for (int i = 0; i < 4; ++i)
        event.Add(SceneObject::Create("Listener")->AddComponent<Counter>().Get(), &Counter::Add);
    Measure(state, [&] { event.Raise(1); });
}
BENCHMARK(RaiseEvent);

void ResumeThousandRoutines(benchmark::State& state) {
    Testing::TestApp app;
    // One component owns all the routines, so they add to the same count, beside its own
    // `FrameUpdate`.
    const auto host = SceneObject::Create("Host")->AddComponent<Counter>();
    for (int i = 0; i < 1000; ++i)
        host->StartRoutine(host->CountFrames());
    Measure(state, [&] { app.Step(); });
}
BENCHMARK(ResumeThousandRoutines)->Unit(benchmark::kMicrosecond);

/// Ten objects and twenty components; the time includes destroying the copy and the frame that does so.
void CloneTemplate(benchmark::State& state) {
    const std::string components = R"(components: [!EngineBench::Counter { target: "@/" }, !EngineBench::Counter {}])";
    std::string text = components + "\nchildren:\n";
    // Nine children and the root make the ten objects, at two counters each.
    for (int i = 0; i < 9; ++i)
        text += "  - { " + components + " }\n";
    Testing::TestApp app({.files = {{"Tree.template.yaml", text}}});
    const auto tree = Resources::Load<SceneObject>("Tree");
    Measure(state, [&] {
        // The step belongs in the body: without it, copies waiting to be destroyed would pile up
        // over the iterations.
        Destroy(Clone(tree));
        app.Step();
    });
}
BENCHMARK(CloneTemplate)->Unit(benchmark::kMicrosecond);

}
