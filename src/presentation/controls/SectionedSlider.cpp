/*
 * Maps a value to a slider position so that the fill skips the width of the separators. Initialize
 * turns the separators into sections, each pairing a range of values with a range of the track,
 * and Set interpolates within the section that holds the input. After a separator changes, the
 * sections must be rebuilt before Set follows it.
 */
#include "presentation/controls/SectionedSlider.h"

#include "engine/ui/Slider.h"

namespace PavroKit {

ENGINE_DESCRIBE(SectionedSlider::Separator) {
    ENGINE_FIELD(Placement);
    ENGINE_FIELD(ForcedVisualPlacement);
    ENGINE_FIELD(Size);
}

ENGINE_DESCRIBE(SectionedSlider) {
    ENGINE_FIELD(initializeOnAwake);
    ENGINE_FIELD(separators);
    ENGINE_FIELD(useVisualPlacement);
    ENGINE_FIELD(value);
    ENGINE_METHOD(Set);
}

void SectionedSlider::OnCreated() {
    slider = GetComponent<Engine::Slider>();
    if (initializeOnAwake)
        Initialize();
}

void SectionedSlider::Initialize() {
    sections.clear();
    if (separators.empty())
        return;

    // The two ends of the track act as separators without a width.
    const Separator start(0, 0, 0), end(1, 0, 1);
    const Separator& first = separators.front();
    if (first.Placement > first.Size / 2)
        AddSection(start, first);
    // Separators must be in ascending order: one that doesn't lie beyond its predecessor's right
    // edge gets no section before it.
    for (std::size_t i = 1; i < separators.size(); ++i)
        if (const Separator& previous = separators[i - 1];
            separators[i].Placement > previous.Placement + previous.Size / 2)
            AddSection(previous, separators[i]);
    AddSection(separators.back(), end);
}

float SectionedSlider::VisualPlace(const Separator& separator) const {
    return useVisualPlacement ? separator.ForcedVisualPlacement : separator.Placement;
}

void SectionedSlider::AddSection(const Separator& from, const Separator& to) {
    // Values run from centre to centre, but the fill runs from edge to edge. One separator at 0.5
    // with size 0.1 maps 0 to 0.5 onto 0 to 0.45, and 0.5 to 1 onto 0.55 to 1, so 0.25 fills to
    // 0.225.
    const Section section{from.Placement, to.Placement, VisualPlace(from) + from.Size / 2,
                          VisualPlace(to) - to.Size / 2};
    // Set divides by the section's size, so an empty one must not get in.
    if (section.SectionSize() > 0 && section.SectionVisualSize() > 0)
        sections.push_back(section);
}

void SectionedSlider::Set(float input) {
    if (!slider)
        return;

    value = input;
    // On a shared border the earlier section wins, so the fill stops before the separator.
    for (const Section& section : sections)
        if (section.SectionStart <= input && input <= section.SectionEnd)
            return slider->SetValue(section.SectionVisualStart + (input - section.SectionStart) /
                                                                     section.SectionSize() *
                                                                     section.SectionVisualSize());
    // Without a matching section the input goes to the slider as it is.
    slider->SetValue(input);
}

void SectionedSlider::CreateSeparators(std::vector<Separator> newSeparators) {
    separators = std::move(newSeparators);
    Initialize();
}

void SectionedSlider::SetSeparatorPlacement(int separatorIndex, float placement) {
    if (separatorIndex >= 0 && separatorIndex < std::ssize(separators))
        separators[separatorIndex].Placement = placement;
    else
        Engine::Log::Error(fmt::format("The slider has no separator {}.", separatorIndex), this);
}

}
