/*
 * Turns the store's notices into messages for the player. A routine collects them every frame and
 * passes each to Tell, which queues a popup if PopupFor has words for it and shows a fleeting
 * message otherwise. Popups appear one at a time: the front of the queue is the one on the screen,
 * and it leaves the queue only when its button is pressed. This lets a scene load show the same
 * popup again.
 */
#include "presentation/services/SaveNotices.h"

#include "core/routines/GeneralCoroutinePlayer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreBackend.h"
#include "engine/time/DateTime.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"

namespace PavroKit {

namespace {

using Engine::StoreNotice;

// Owns its strings, because a popup may wait in the queue long after its notice is gone.
struct Words {
    std::string title;
    std::string text;
};

struct State {
    /// The first is on the screen.
    std::deque<Words> popups;
};

/// "at 10:42 on 29 December", in the player's time.
std::string WhenKept(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // The reentrant form writes to our own buffer and not to one shared by the whole process.
    localtime_r(&seconds, &local);
    // Hours and minutes are padded, so 9:05 reads "09:05". Months count from 0 in std::tm, so
    // December is 11 and becomes 12 here.
    return fmt::format("at {:02}:{:02} on {} {}", local.tm_hour, local.tm_min, local.tm_mday,
                       Engine::DateTime::MonthName(local.tm_mon + 1));
}

/// None for a notice that needs no answer.
std::optional<Words> PopupFor(const StoreNotice& notice) {
    using enum StoreNotice::Kind;
    // A kind with words here interrupts the player, and one without goes to MessageFor. A new kind
    // needs a decision in both functions.
    switch (notice.kind) {
    case SetAside:
        // The path is mentioned only when the store gives one.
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
    // The time of the copy is optional. With it, the text says from when on progress may be lost;
    // without it, the text says that some is lost.
    case Restored:
        return Words{"Part of your save was lost",
                     notice.copiedAt
                         ? fmt::format("Your save could not be read whole. What was missing was taken from the copy "
                                       "kept {}, so what you played since then may be lost. The old save was kept "
                                       "as:\n<size=70%>{}</size>",
                                       WhenKept(*notice.copiedAt), notice.keptAs)
                         : fmt::format("Your save could not be read whole, and some of your progress is lost. The old "
                                       "save was kept as:\n<size=70%>{}</size>",
                                       notice.keptAs)};
    case Replaced:
        return Words{"Save file replaced",
                     fmt::format("Your save file was replaced while the game ran. The game saved your progress in "
                                 "its place, and kept the file that was put there as:\n<size=70%>{}</size>",
                                 notice.keptAs)};
    case WrittenAgain:
        return Words{"Save file written again",
                     "Your save file was removed while the game ran, so the game wrote your progress again."};
    // Good news needs no button, so these two kinds become fleeting messages.
    case Repaired:
    case SavedAgain: return std::nullopt;
    }
    return std::nullopt;
}

// Tell calls this only for kinds without a popup. Every kind other than Repaired gets the second
// text.
std::string_view MessageFor(const StoreNotice& notice) {
    return notice.kind == StoreNotice::Kind::Repaired ? "Your damaged save was repaired.\nA copy of it was kept."
                                                      : "Your progress is saved again.";
}

// Declared early because Seen and ShowFirstPopup refer to each other.
void ShowFirstPopup();

// The popup's confirm callback. The popup has already hidden itself by then, so the next one in
// the queue can use it at once.
void Seen() {
    auto& popups = Engine::Global<State>().popups;
    if (!popups.empty())
        popups.pop_front();
    ShowFirstPopup();
}

void ShowFirstPopup() {
    const auto& popups = Engine::Global<State>().popups;
    // No cancel callback is given, so the popup has a single button and the empty cancel text is
    // not seen.
    if (!popups.empty())
        GenericPopup::ShowBasic(popups.front().title, popups.front().text, "OK", "", &Seen);
}

void Tell(const StoreNotice& notice) {
    auto& popups = Engine::Global<State>().popups;
    if (std::optional<Words> words = PopupFor(notice)) {
        popups.push_back(std::move(*words));
        // A size of 1 means that nothing was on the screen. If three notices arrive together, the
        // first is shown here, and the other two follow from Seen, one press at a time.
        if (popups.size() == 1)
            ShowFirstPopup();
    } else {
        FleetingMessages::Show(MessageFor(notice));
    }
}

/// Popups can be shown once a scene is there.
Routine TakeNotices() {
    while (true) {
        // Waiting comes first, so no notice is taken during start-up itself.
        co_await Engine::NextFrame();
        for (const StoreNotice& notice : Engine::Store::TakeNotices())
            Tell(notice);
    }
}

}

void SaveNotices::Initialize() {
    // Popups end with their scene, and the player may not have seen them yet.
    Engine::Scenes::OnLoaded().Add(&ShowFirstPopup);
    // The routine has no end and keeps looking for notices for as long as it is run.
    GeneralCoroutinePlayer::StartCoroutine(TakeNotices());
}

}
