#include "kit/TestApp.h"

#include "engine/content/TreeLoader.h"
#include "engine/loop/BuildInfo.h"
#include "engine/scene/SceneGraph.h"
#include "engine/storage/StoreBackend.h"

namespace Testing {

using namespace Engine;

namespace {

auto Containing(std::string_view fragment) {
    return [fragment](const std::string& line) { return line.find(fragment) != std::string::npos; };
}

}

/// A save in memory that can stop taking commits, as a process that was killed does.
class KillableSave final : public StoreBackend {
public:
    StoreEntries Load() override { return kept->Load(); }
    void Save(std::span<const Change> changes, bool now) override {
        if (!isDead)
            kept->Save(changes, now);
    }

    bool isDead = false;

private:
    std::shared_ptr<StoreBackend> kept = MakeMemoryBackend();
};

TestApp::TestApp() : TestApp(Options()) {}

TestApp::TestApp(Options options) : options(std::move(options)), save(std::make_shared<KillableSave>()) {
    Launch();
}

TestApp::~TestApp() {
    app.reset();
    Log::Capture(nullptr);

    for (const std::string& fragment : allowed)
        TakeErrors(fragment);
    std::map<std::string, int> counts;
    for (const std::string& error : errors)
        ++counts[error];
    for (const auto& [error, count] : counts)
        ADD_FAILURE() << "Unexpected error in the log (" << count << " times): " << error;
}

void TestApp::Launch() {
    Log::Capture([this](Log::Channel channel, std::string_view message, const Object*) {
        (channel == Log::Channel::Error ? errors : lines).emplace_back(message);
    });
    app.emplace(LaunchOptions{
        .contentFolder = options.shippedContent ? fmt::format("{}/content", BuildInfo::SourceFolder()) : "",
        .files = options.files,
        .save = save,
        .hooks = {options.hooks.begin(), options.hooks.end()},
        .firstScene = options.scene,
        .seed = options.seed,
    });
    if (options.beforeStart)
        options.beforeStart();
    app->Start();
}

void TestApp::Restart() {
    app.reset();
    Launch();
}

void TestApp::Kill(std::optional<std::uint64_t> seed) {
    save->isDead = true;
    app.reset();
    save->isDead = false;
    if (seed)
        options.seed = *seed;
    Launch();
}

void TestApp::Step(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
        app->Frame(seconds); // NOLINT(bugprone-unchecked-optional-access): launched from construction on
        if (afterEachFrame)
            afterEachFrame();
    }
}

void TestApp::RunFor(float seconds) {
    Step(Math::RoundToInt(seconds / frameSeconds));
}

bool TestApp::RunUntil(const std::function<bool()>& done, float limit) {
    for (int framesLeft = Math::RoundToInt(limit / frameSeconds); !done(); Step())
        if (framesLeft-- == 0)
            return false;
    return true;
}

Ref<SceneObject> TestApp::Spawn(std::string_view yaml) {
    Catalogue::File file{.kind = Catalogue::FileKind::Template,
                         .fileName = "Spawned.template.yaml",
                         .path = "Spawned",
                         .text = std::string(yaml)};
    SceneObject& root = TreeLoader::Load(file);
    SceneGraph::Place(root);
    return &root;
}

int TestApp::CountLines(std::string_view fragment) const {
    return static_cast<int>(std::ranges::count_if(lines, Containing(fragment)));
}

int TestApp::TakeErrors(std::string_view fragment) {
    return static_cast<int>(std::erase_if(errors, Containing(fragment)));
}

std::vector<std::string> TestApp::TakeErrors() {
    return std::exchange(errors, {});
}

void TestApp::AllowErrors(std::string fragment) {
    allowed.push_back(std::move(fragment));
}

}
