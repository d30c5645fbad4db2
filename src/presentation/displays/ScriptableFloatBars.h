#pragma once

#include "core/Core.h"

namespace Engine {
class Label;
class Slider;
}

namespace PavroKit {

class ScriptableFloat;
class ScriptableFloatFormulaLink;

/// A whole number on the screen that follows a float's display value, or is written by whoever animates it.
class DisplayValueBar : public Component {
    ENGINE_TYPE(DisplayValueBar, Component);

public:
    /// Off, the bar changes only through `SetDisplayedValue`.
    void SetAutoUpdate(bool follow) { autoUpdate = follow; }
    bool AutoUpdate() const { return autoUpdate; }
    const Ref<Engine::Label>& AmountTXT() const { return amountTXT; }
    int DisplayedValue() const { return displayedValue; }
    void SetDisplayedValue(int value);

    virtual void OnDisplayValueChange(float value);
    virtual void UpdateAmountTxt() = 0;

protected:
    void OnEnabled() override;
    void OnStarted() override { CatchUp(); }
    void OnDisabled() override { StopListening(); }

    /// The float that it follows; may be none.
    virtual Ref<ScriptableFloat> Source() const = 0;
    void Listen();
    void StopListening();

    bool DisplaysAsCompact() const { return displayAsCompact; }
    /// Writes "<prefix><value>".
    void ShowValue(std::string_view prefix) const;
    /// Writes "<prefix><value><maxPrefix> / <max>" and moves the slider, if there is one, to match.
    void ShowProgress(std::string_view prefix, std::string_view maxPrefix, float max,
                      const Ref<Engine::Slider>& slider) const;

private:
    void CatchUp();
    std::string ValueText() const;

    Ref<Engine::Label> amountTXT;
    bool displayAsCompact = true;
    bool autoUpdate = true;

    int displayedValue = 0;
};

/// Shows a float, and optionally its cap as text and on a slider.
class ScriptableFloatUIBar : public DisplayValueBar {
    ENGINE_TYPE(ScriptableFloatUIBar, DisplayValueBar);

public:
    /// Switches to another float and shows it at once, also without auto update.
    virtual void Populate(const Ref<ScriptableFloat>& newFloat);
    void UpdateAmountTxt() override;

protected:
    Ref<ScriptableFloat> Source() const final { return scriptableFloat; }

    Ref<ScriptableFloat> scriptableFloat;

private:
    bool addPrefix = false;
    std::string prefix;
    bool displayCap = false;
    std::string capPrefix = "<size=80%>";
    Ref<Engine::Slider> capProgressSlider;
};

/// Shows the experience of a level link against what its next level requires.
class ScriptableFloatFormulaLinkUIBar : public DisplayValueBar {
    ENGINE_TYPE(ScriptableFloatFormulaLinkUIBar, DisplayValueBar);

public:
    void UpdateAmountTxt() override;

protected:
    void OnCreated() override;
    Ref<ScriptableFloat> Source() const final;

private:
    Ref<ScriptableFloatFormulaLink> formulaLink;
    std::string maxValuePrefix = "<size=80%>";
    Ref<Engine::Slider> progressSlider;
};

}
