#pragma once

#include "core/Core.h"

namespace Engine {
class Graphic;
class Label;
}

namespace PavroKit::Ads {

/// What the simulated SDK puts on the screen in place of an ad or a banner. Content binds its two methods to buttons.
class PlaceholderAd final : public Component {
    ENGINE_TYPE(PlaceholderAd, Component);

public:
    /// A copy of that template that outlives scenes; none when the content has no such template.
    static Ref<PlaceholderAd> Open(std::string_view templatePath);

    void SetCaption(std::string_view text);
    void SetBackground(Color color);

    void Close() { onClosed(); }
    void Click() { onClicked(); }

    Callback<> onClosed;
    Callback<> onClicked;

private:
    Ref<Engine::Label> caption;
    Ref<Engine::Graphic> background;
};

}
