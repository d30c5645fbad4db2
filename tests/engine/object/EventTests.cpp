/*
 * Checks how Event and Callback behave when things change under them: listeners added twice,
 * removed or destroyed, and an event or callback replaced while it runs. A small counting listener
 * shows how often it was called.
 */
#include "kit/AllocationCounter.h"
#include "kit/TestApp.h"

using namespace Engine;
using Testing::TestApp;

namespace {

struct Tally : Tracked {
    void Add(int amount) { total += amount; }
    void Count() { ++total; }
    int total = 0;
};

TEST(Events, AddingTwiceCallsTwiceAndRemovalDropsEveryMatch) {
    Event<int> event;
    Tally tally;
    event.Add(&tally, &Tally::Add);
    event.Add(&tally, &Tally::Add);
    event.Add(&tally, &Tally::Count);

    const Testing::AllocationCounter allocations;
    event.Raise(10);
    EXPECT_EQ(allocations.Count(), 0u);
    // Two calls of Add with 10 and one of Count. The first Remove then drops both Adds and the
    // second finds nothing, so the next raise adds just 1.
    EXPECT_EQ(tally.total, 21);

    event.Remove(&tally, &Tally::Add);
    event.Remove(&tally, &Tally::Add);
    event.Raise(10);
    EXPECT_EQ(tally.total, 22);
}

TEST(Events, ARaiseWalksTheListenersAsTheyWereEvenIfTheEventDies) {
    auto event = std::make_unique<Event<int&>>();
    // The listener clears the event, adds to it and destroys it in the middle of the raise. The
    // second listener still runs, so 1 becomes 2 and then 20; the newly added one would have left
    // -1.
    event->Add([&](int& value) {
        event->RemoveAll();
        event->Add([](int& later) { later = -1; });
        event.reset();
        ++value;
    });
    event->Add([](int& value) { value *= 10; });
    int value = 1;
    event->Raise(value);
    EXPECT_EQ(value, 20);
}

TEST(Events, ListenersAndCallbacksEndWithTheirOwnerOrItsHost) {
    TestApp app;
    const auto host = SceneObject::Create("Host");
    Tally module;
    // From here on the module's listeners end with the host, although the module itself lives on.
    module.TieTo(*host);
    Event<> event;
    event.Add(&module, &Tally::Count);
    const Callback<int> callback(&module, &Tally::Add);
    {
        // Leaves the scope before the raise, so the event must have forgotten it by then.
        Tally shortLived;
        event.Add(&shortLived, &Tally::Count);
    }
    event.Raise();

    Destroy(host);
    app.Step();
    event.Raise();
    callback(5);
    EXPECT_EQ(module.total, 1);
}

TEST(Events, AnExceptionEndsOnlyItsListener) {
    TestApp app;
    Event<> event;
    Tally tally;
    event.Add([] { throw std::runtime_error("boom"); });
    event.Add(&tally, &Tally::Count);
    event.Raise();
    EXPECT_EQ(tally.total, 1);
    EXPECT_EQ(app.TakeErrors("boom"), 1);
}

TEST(Callbacks, MayBeReplacedWhileTheyRun) {
    std::string result;
    Callback<> callback;
    // The string is too long to be stored in place, so reading it after the callable was freed
    // would touch freed memory. Clearing the callback first proves that the running callable is
    // kept alive.
    callback = [&, kept = std::string(64, 'x')] {
        callback = nullptr;
        result = kept;
    };
    callback();
    // The callback is empty by now, and calling it does nothing.
    callback();
    EXPECT_EQ(result, std::string(64, 'x'));
}

}
