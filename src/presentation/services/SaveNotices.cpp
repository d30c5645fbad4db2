#include "presentation/services/SaveNotices.h"

#include "core/routines/GeneralCoroutinePlayer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"

namespace PavroKit {

namespace {

using Engine::StoreNotice;

struct Words {
    std::string title;
    std::string text;
};

struct State {
    /// The first is on the screen.
    std::deque<Words> popups;
};

/// None for a notice that needs no answer.
std::optional<Words> PopupFor(const StoreNotice& notice) {
    using enum StoreNotice::Kind;
    switch (notice.kind) {
    case SetAside:
        return Words{"Save could not be read",
                     notice.keptAs.empty()
                         ? "Your progress could not be read, so a new game has begun."
                         : fmt::format("Your progress could not be read, so a new game has begun. The old save was "
                                       "kept as:\n<size=70%>{}</size>",
                                       notice.keptAs)};
    case DiskFull:
        return Words{"The disk is full", "Your progress cannot be saved while the disk is full. Keep the game open and "
                                         "free some space: it will be saved as soon as there is room."};
    case CannotSave:
        return Words{"Progress not saved",
                     "Your progress could not be saved. The game keeps trying, but what you do until it succeeds "
                     "may be lost when the game closes."};
    case LogSetAside:
        return Words{
            "Some progress was lost",
            fmt::format("Part of your save was damaged, so the last {} of your progress could not be read, "
                        "and what you did then is lost. A copy of the damaged part was kept as:\n"
                        "<size=70%>{}</size>",
                        notice.lostCommits == 1 ? std::string("save") : fmt::format("{} saves", notice.lostCommits),
                        notice.keptAs)};
    case Repaired:
    case SavedAgain: return std::nullopt;
    }
    return std::nullopt;
}

std::string_view MessageFor(const StoreNotice& notice) {
    return notice.kind == StoreNotice::Kind::Repaired ? "Your damaged save was repaired.\nA copy of it was kept."
                                                      : "Your progress is saved again.";
}

void ShowFirstPopup();

void Seen() {
    auto& popups = Engine::Global<State>().popups;
    if (!popups.empty())
        popups.pop_front();
    ShowFirstPopup();
}

void ShowFirstPopup() {
    const auto& popups = Engine::Global<State>().popups;
    if (!popups.empty())
        GenericPopup::ShowBasic(popups.front().title, popups.front().text, "OK", "", &Seen);
}

void Tell(const StoreNotice& notice) {
    auto& popups = Engine::Global<State>().popups;
    if (std::optional<Words> words = PopupFor(notice)) {
        popups.push_back(std::move(*words));
        if (popups.size() == 1)
            ShowFirstPopup();
    } else {
        FleetingMessages::Show(MessageFor(notice));
    }
}

/// Popups can be shown once a scene is there.
Routine TakeNotices() {
    while (true) {
        co_await Engine::NextFrame();
        for (const StoreNotice& notice : Engine::Store::TakeNotices())
            Tell(notice);
    }
}

}

void SaveNotices::Initialize() {
    // Popups end with their scene, and the player may not have seen them yet.
    Engine::Scenes::OnLoaded().Add(&ShowFirstPopup);
    GeneralCoroutinePlayer::StartCoroutine(TakeNotices());
}

}
