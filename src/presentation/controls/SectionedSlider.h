#pragma once

#include "core/Core.h"

namespace Engine {
class Slider;
}

namespace PavroKit {

/// Drives the slider on its object, whose track is cut by separators, so that each section between them fills exactly
/// as its share of the value does. All numbers are in [0, 1].
class SectionedSlider final : public Component {
    ENGINE_TYPE(SectionedSlider, Component);

public:
    struct Separator {
        ENGINE_RECORD(Separator);

        Separator() = default;
        Separator(float placement, float size, float forcedVisualPlacement)
            : Placement(placement), ForcedVisualPlacement(forcedVisualPlacement), Size(size) {}

        /// The value at which the fill reaches it.
        float Placement = 0;
        /// Where it is drawn, with `useVisualPlacement`.
        float ForcedVisualPlacement = 0;
        float Size = 0;
    };

    /// Builds the sections from the separators.
    void Initialize();

    float Value() const { return value; }
    void SetValue(float input) { Set(input); }
    void Set(float input);

    bool UseVisualPlacement() const { return useVisualPlacement; }
    void CreateSeparators(std::vector<Separator> newSeparators);
    /// Takes effect with the next `Initialize`.
    void SetSeparatorPlacement(int separatorIndex, float placement);

private:
    /// A range of values, and the range of the slider that it fills.
    struct Section {
        float SectionSize() const { return SectionEnd - SectionStart; }
        float SectionVisualSize() const { return SectionVisualEnd - SectionVisualStart; }

        float SectionStart;
        float SectionEnd;
        float SectionVisualStart;
        float SectionVisualEnd;
    };

    void OnCreated() override;

    float VisualPlace(const Separator& separator) const;
    void AddSection(const Separator& from, const Separator& to);

    bool initializeOnAwake = true;
    std::vector<Separator> separators;
    bool useVisualPlacement = false;
    float value = 0;

    Ref<Engine::Slider> slider;
    std::vector<Section> sections;
};

}
