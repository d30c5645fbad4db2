/*
 * Turns content nodes into the plain value types, with one `ReadValue` overload for each shape of
 * value. `Codec<T>::Read` picks the overload by the type of the field. Compound values hand their
 * parts to simpler overloads or back to the reader, so the checks on a single number are the same
 * everywhere. A node of the wrong shape is reported through the reader.
 */
#include "engine/content/Codec.h"

#include "engine/content/Project.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/math/LayerMask.h"

namespace Engine {

namespace {

// Only these two spellings count: "yes" or "True" is reported, and the value stays as it was.
void ReadValue(bool& value, const ContentNode& node, ContentReader& reader) {
    if (node.Text() == "true" || node.Text() == "false")
        value = node.Text() == "true";
    else
        reader.Error(node, fmt::format("expected true or false, not '{}'", node.Text()));
}

void ReadValue(std::string& value, const ContentNode& node, ContentReader& reader) {
    if (node.IsScalar() || node.IsNothing())
        value = node.Text();
    else
        reader.Error(node, "expected a text");
}

template <int size, class Number>
void ReadValue(glm::vec<size, Number>& value, const ContentNode& node, ContentReader& reader) {
    // One number is read into the first axis and then spread, so 2 becomes (2, 2, 2) in a vector
    // of three.
    if (node.Number()) {
        reader.Read(value.x, node);
        value = glm::vec<size, Number>(value.x);
    } else if (node.IsList() && node.Entries().size() == size) {
        for (int axis = 0; axis < size; ++axis)
            reader.Read(value[axis], node.Entries()[axis]);
    } else {
        reader.Error(node, fmt::format("expected a list of {} numbers, or one number for all", size));
    }
}

void ReadValue(Quat& value, const ContentNode& node, ContentReader& reader) {
    Vec3 degrees;
    ReadValue(degrees, node, reader);
    value = Math::FromEuler(degrees);
}

void ReadValue(Color& value, const ContentNode& node, ContentReader& reader) {
    if (const auto parsed = Color::Parse(node.Text())) {
        value = *parsed;
    } else if (const auto channels = node.Entries(); node.IsList() && (channels.size() == 3 || channels.size() == 4)) {
        // Alpha starts at 1, so [1, 0.5, 0] is opaque.
        Vec4 read(0, 0, 0, 1);
        for (int i = 0; i < std::ssize(channels); ++i)
            reader.Read(read[i], channels[i]);
        value = {read.r, read.g, read.b, read.a};
    } else {
        reader.Error(node, "expected a colour: \"#rrggbb\" in quotes, or [r, g, b, a]");
    }
}

void ReadValue(LayerMask& value, const ContentNode& node, ContentReader& reader) {
    if (node.Number())
        return reader.Read(value.bits, node);

    // Starts from an empty mask, so the layers named here replace the field's former ones instead
    // of adding to them.
    value = node.Text() == "Everything" ? LayerMask::All : LayerMask::None;
    if (value == LayerMask::All)
        return;
    // A single name is treated as a list of one.
    for (const ContentNode& entry : node.IsScalar() ? std::span(&node, 1) : reader.ReadList(node)) {
        Layer layer{-1};
        reader.Read(layer, entry);
        value = value | LayerMask::Of(layer.index);
    }
}

void ReadValue(Curve& value, const ContentNode& node, ContentReader& reader) {
    std::vector<std::vector<float>> rows;
    reader.Read(rows, node);
    // Checked before the slopes are worked out, because those index the time and value of
    // neighbouring rows.
    if (!std::ranges::all_of(rows, [](const auto& row) { return row.size() == 2 || row.size() == 4; }))
        return reader.Error(node, "expected keys of [time, value] or [time, value, inTangent, outTangent]");

    // The slope of the straight line from key i - 1 to key i. It is 0 before the first key, after
    // the last, and between two keys at the same time, where the division would be by zero.
    const auto slopeInto = [&](std::size_t i) {
        const bool joined = i > 0 && i < rows.size() && rows[i][0] != rows[i - 1][0];
        return joined ? (rows[i][1] - rows[i - 1][1]) / (rows[i][0] - rows[i - 1][0]) : 0;
    };
    std::vector<Curve::Key> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const bool straight = row.size() == 2;
        // A key without tangents takes the slopes of the lines on either side. With [0, 0], [2,
        // 4], [4, 4] the middle key arrives with (4 - 0) / (2 - 0) = 2 and leaves with 0.
        keys.push_back({row[0], row[1], straight ? slopeInto(i) : row[2], straight ? slopeInto(i + 1) : row[3]});
    }
    value = Curve(std::move(keys));
}

void ReadValue(Area& value, const ContentNode& node, ContentReader& reader) {
    Vec4 numbers;
    ReadValue(numbers, node, reader);
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void ReadValue(Bounds& value, const ContentNode& node, ContentReader& reader) {
    if (!node.IsList() || node.Entries().size() != 2)
        return reader.Error(node, "expected [centre, size]");
    // Both halves accept one number for all axes, so [[0, 1, 0], 2] has the size (2, 2, 2).
    ReadValue(value.center, node.Entries()[0], reader);
    ReadValue(value.size, node.Entries()[1], reader);
}

}

template <PlainValue T>
void Codec<T>::Read(T& value, const ContentNode& node, ContentReader& reader) {
    ReadValue(value, node, reader);
}

// The body of `Read` is visible only here, so each type in `PlainValue` needs its line in this
// list, or its users fail to link.
template struct Codec<bool>;
template struct Codec<std::string>;
template struct Codec<Vec2>;
template struct Codec<Vec3>;
template struct Codec<Vec4>;
template struct Codec<Vec2Int>;
template struct Codec<Vec3Int>;
template struct Codec<Quat>;
template struct Codec<Color>;
template struct Codec<LayerMask>;
template struct Codec<Curve>;
template struct Codec<Area>;
template struct Codec<Bounds>;

}
