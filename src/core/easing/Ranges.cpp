/*
 * Reads both kinds of range from content through one shared short form, and draws random values
 * from them.
 */
#include "core/easing/Ranges.h"

#include "engine/math/Random.h"

namespace PavroKit {

namespace {

constexpr auto readEnds = [](auto& range, const Engine::ContentNode& node, Engine::ContentReader& reader) {
    if (node.IsScalar()) {
        reader.Read(range.Min, node);
        range.Max = range.Min;
        return true;
    }
    // A list must have exactly two entries; for any other shape the ends are left untouched and
    // false is returned.
    if (!node.IsList() || node.Entries().size() != 2)
        return false;
    reader.Read(range.Min, node.Entries()[0]);
    reader.Read(range.Max, node.Entries()[1]);
    return true;
};

}

ENGINE_DESCRIBE(FloatRange) {
    ENGINE_FIELD(Min);
    ENGINE_FIELD(Max);
    type.ShortForm(readEnds);
}

ENGINE_DESCRIBE(IntRange) {
    ENGINE_FIELD(Min);
    ENGINE_FIELD(Max);
    type.ShortForm(readEnds);
}

float FloatRange::GetRandomValue() const {
    return Engine::Random::Range(Min, Max);
}

float FloatRange::GetRandomValueAndSign() const {
    const float value = GetRandomValue();
    return Engine::Random::Value() > 0.5f ? value : -value;
}

int IntRange::GetRandomValue() const {
    // The whole-number draw leaves out its upper end, so [2, 5] asks for 2 to 6. Adding 1.0 keeps
    // the sum from overflowing an `int`.
    return Engine::Random::Range(Min, Math::ToInt(Max + 1.0));
}

}
