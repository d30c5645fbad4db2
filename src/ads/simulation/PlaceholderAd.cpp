/*
 * Puts placeholder ads on the screen from content templates; what a press does is left to the
 * callbacks that the caller assigns.
 */
#include "ads/simulation/PlaceholderAd.h"

#include "engine/content/Resources.h"
#include "engine/text/Label.h"

namespace PavroKit::Ads {

ENGINE_DESCRIBE(PlaceholderAd) {
    ENGINE_FIELD(caption);
    ENGINE_FIELD(background);
    ENGINE_METHOD(Close);
    ENGINE_METHOD(Click);
}

Ref<PlaceholderAd> PlaceholderAd::Open(std::string_view templatePath) {
    const auto original = Engine::Resources::Load<PlaceholderAd>(templatePath);
    if (!original)
        return nullptr;
    // Captions, callbacks and destruction apply to this copy, not to the loaded template.
    const auto ad = Engine::Clone(original);
    ad->Owner()->KeepAcrossScenes();
    return ad;
}

void PlaceholderAd::SetCaption(std::string_view text) {
    if (caption)
        caption->SetText(text);
}

void PlaceholderAd::SetBackground(Color color) {
    if (background)
        background->SetColor(color);
}

}
