#include "presentation/displays/ScriptableFloatBars.h"

#include "core/utilities/Extentions.h"
#include "core/variables/ScriptableFloatFormulaLink.h"
#include "engine/text/Format.h"
#include "engine/text/Label.h"
#include "engine/ui/Slider.h"

namespace PavroKit {

ENGINE_DESCRIBE(DisplayValueBar) {
    ENGINE_FIELD(amountTXT);
    ENGINE_FIELD(displayAsCompact);
    ENGINE_FIELD(autoUpdate);
}

void DisplayValueBar::OnEnabled() {
    Listen();
    CatchUp();
}

void DisplayValueBar::Listen() {
    // A bar that was populated while disabled is listening already.
    StopListening();
    if (const auto source = Source())
        source->OnDisplayValueChange().Add(this, &DisplayValueBar::OnDisplayValueChange);
}

void DisplayValueBar::StopListening() {
    if (const auto source = Source())
        source->OnDisplayValueChange().Remove(this, &DisplayValueBar::OnDisplayValueChange);
}

void DisplayValueBar::CatchUp() {
    if (const auto source = Source(); source && autoUpdate)
        SetDisplayedValue(source->DisplayValueInt());
}

void DisplayValueBar::OnDisplayValueChange(float value) {
    if (autoUpdate)
        SetDisplayedValue(Math::RoundToInt(value));
}

void DisplayValueBar::SetDisplayedValue(int value) {
    displayedValue = value;
    UpdateAmountTxt();
}

std::string DisplayValueBar::ValueText() const {
    return displayAsCompact ? IntExtentions::ToCompactNumberString(displayedValue) : std::to_string(displayedValue);
}

void DisplayValueBar::ShowValue(std::string_view prefix) const {
    if (amountTXT)
        amountTXT->SetText(fmt::format("{}{}", prefix, ValueText()));
}

void DisplayValueBar::ShowProgress(std::string_view prefix, std::string_view maxPrefix, float max,
                                   const Ref<Engine::Slider>& slider) const {
    if (amountTXT) {
        const auto maxText =
            displayAsCompact ? FloatExtentions::ToCompactNumberString(max) : Engine::Format::Float(max);
        amountTXT->SetText(fmt::format("{}{}{} / {}", prefix, ValueText(), maxPrefix, maxText));
    }
    if (slider && max > 0)
        slider->SetValue(static_cast<float>(displayedValue) / max);
}

ENGINE_DESCRIBE(ScriptableFloatUIBar) {
    ENGINE_FIELD(scriptableFloat);
    ENGINE_FIELD(addPrefix);
    ENGINE_FIELD(prefix);
    ENGINE_FIELD(displayCap);
    ENGINE_FIELD(capPrefix);
    ENGINE_FIELD(capProgressSlider);
}

void ScriptableFloatUIBar::Populate(const Ref<ScriptableFloat>& newFloat) {
    StopListening();
    scriptableFloat = newFloat;
    Listen();
    SetDisplayedValue(newFloat ? newFloat->DisplayValueInt() : 0);
}

void ScriptableFloatUIBar::UpdateAmountTxt() {
    const std::string_view lead = addPrefix ? std::string_view(prefix) : "";
    if (displayCap && scriptableFloat)
        ShowProgress(lead, capPrefix, scriptableFloat->GetCap(), capProgressSlider);
    else
        ShowValue(lead);
}

ENGINE_DESCRIBE(ScriptableFloatFormulaLinkUIBar) {
    ENGINE_FIELD(formulaLink);
    ENGINE_FIELD(maxValuePrefix);
    ENGINE_FIELD(progressSlider);
}

void ScriptableFloatFormulaLinkUIBar::OnCreated() {
    if (!formulaLink)
        Engine::Log::Error(fmt::format("The bar {} has no formula link.", Name()), this);
}

Ref<ScriptableFloat> ScriptableFloatFormulaLinkUIBar::Source() const {
    return formulaLink ? formulaLink->Experience() : nullptr;
}

void ScriptableFloatFormulaLinkUIBar::UpdateAmountTxt() {
    if (formulaLink)
        ShowProgress("", maxValuePrefix, static_cast<float>(formulaLink->GetRequiredExp()), progressSlider);
}

}
