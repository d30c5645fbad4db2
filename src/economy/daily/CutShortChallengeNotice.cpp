/*
 * Shows a popup at start when DailyChallenges remembers a challenge cut short by the last launch,
 * and forgets it on acknowledgement.
 */
#include "economy/daily/CutShortChallengeNotice.h"

#include "economy/daily/DailyChallenges.h"
#include "engine/text/Label.h"
#include "presentation/kui/UIElementsGroup.h"

namespace PavroKit::MetaGame {

ENGINE_DESCRIBE(CutShortChallengeNotice) {
    ENGINE_FIELD(popupUIEG);
    ENGINE_FIELD(messageTXT);
    ENGINE_METHOD(Acknowledge);
}

void CutShortChallengeNotice::OnStarted() {
    const std::optional<Engine::DateTime> challenge = DailyChallenges::CutShortChallenge();
    if (!challenge)
        return;
    // The label is optional, and the popup opens without it.
    if (messageTXT)
        messageTXT->SetText(fmt::format("The game closed before the challenge of {} ended.\nAnother try costs a video.",
                                        challenge->ToString("MMMM d")));
    popupUIEG->ChangeVisibility(true);
}

void CutShortChallengeNotice::Acknowledge() {
    // Until this runs, the stored day stays and the notice returns at the next launch.
    DailyChallenges::ForgetCutShortChallenge();
    popupUIEG->ChangeVisibility(false);
}

}
