/*
 * Gathers the start-up functions of the presentation layer into one table, each paired with the
 * phase it belongs to. Nothing runs here: the caller gets function pointers and does the calling.
 */
#include "presentation/Startup.h"

#include "presentation/behaviours/Cursor.h"
#include "presentation/labels/TextHighlighter.h"
#include "presentation/layout/SafeAreas.h"
#include "presentation/scenes/BasicSplashScreenExit.h"
#include "presentation/scenes/SplashScreen.h"
#include "presentation/services/FleetingMessages.h"
#include "presentation/services/GenericPopup.h"
#include "presentation/services/InfoBubble.h"
#include "presentation/services/SaveNotices.h"
#include "presentation/services/TouchBlocker.h"
#include "presentation/services/UIAlert.h"
#include "presentation/services/UIHighlighter.h"
#include "presentation/settings/GameSettings.h"
#include "presentation/tweens/KTweener.h"

namespace PavroKit {

// A service that needs setting up before the first scene gets its entry here. The text highlighter
// is the only one tied to the earlier hook, `AfterCodeLoad`. The camera events have no entry,
// because `KCamera` initializes them itself when it is created.
Engine::StartupHooks PresentationStartupHooks() {
    using enum Engine::StartupPhase;
    return {
        {AfterCodeLoad, &TextHighlighter::Initialize},          {BeforeFirstScene, &KTweeners::KTweener::Initialize},
        {BeforeFirstScene, &PavroSafeAreas::Initialize},        {BeforeFirstScene, &TouchBlocker::Initialize},
        {BeforeFirstScene, &GenericPopup::Initialize},          {BeforeFirstScene, &FleetingMessages::Initialize},
        {BeforeFirstScene, &InfoBubbleHandler::Initialize},     {BeforeFirstScene, &UIAlertsManager::Initialize},
        {BeforeFirstScene, &UIHighlighter::Initialize},         {BeforeFirstScene, &Cursor::Initialize},
        {BeforeFirstScene, &GameSettings::Initialize},          {BeforeFirstScene, &SplashScreen::Initialize},
        {BeforeFirstScene, &BasicSplashScreenExit::Initialize}, {BeforeFirstScene, &SaveNotices::Initialize},
    };
}

}
