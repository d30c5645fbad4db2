/*
 * Holds either the bytes of an image file, kept undecoded, or a buffer of pixels, and stamps its
 * contents with a revision. FromFile reads just enough of a PNG header or an SVG's opening tag to
 * learn the size. Edit and Resize both take a new revision, so whoever keeps a copy under the old
 * one can tell that it is stale.
 */
#include "engine/graphics/Texture.h"

#include "engine/graphics/Revision.h"

#include <charconv>

namespace Engine {

namespace {

constexpr int largestSide = 16384;

std::optional<Vec2> PngSize(std::string_view file) {
    constexpr std::size_t widthAt = 16, heightAt = 20;
    if (file.size() < heightAt + 4 || !file.starts_with("\x89PNG\r\n\x1a\n"))
        return std::nullopt;
    const auto bigEndian = [file](std::size_t at) {
        std::uint32_t value = 0;
        for (const char byte : file.substr(at, 4))
            value = value << 8 | static_cast<std::uint8_t>(byte);
        return static_cast<float>(value);
    };
    return Vec2(bigEndian(widthAt), bigEndian(heightAt));
}

/// The numbers in one attribute of an XML tag; none if it is absent or a percentage.
std::vector<float> AttributeNumbers(std::string_view tag, std::string_view name) {
    // The search starts at 1, so there is always a character before the match to test. Requiring a
    // space there keeps `width` from matching inside `stroke-width`.
    std::size_t at = 0;
    do
        at = tag.find(fmt::format("{}=", name), at + 1);
    while (at != tag.npos && !std::isspace(static_cast<unsigned char>(tag[at - 1])));
    if (at == tag.npos || at + name.size() + 2 > tag.size())
        return {};

    std::string_view value = tag.substr(at + name.size() + 2);
    value = value.substr(0, value.find_first_of("\"'"));
    std::vector<float> numbers;
    for (const char* next = value.data(); next < value.end() && !value.ends_with('%');) {
        float number = 0;
        const auto [end, error] = std::from_chars(next, value.end(), number);
        if (error == std::errc())
            numbers.push_back(number);
        // On a separator from_chars stops where it started, so at least one character is skipped
        // to keep the loop moving: "0 0 24 24" gives four numbers, and "24px" gives 24.
        next = std::max(end, next + 1);
    }
    return numbers;
}

std::optional<Vec2> SvgSize(std::string_view file) {
    const std::size_t start = file.find("<svg");
    if (start == file.npos)
        return std::nullopt;
    const std::string_view tag = file.substr(start, file.find('>', start) - start);
    const auto width = AttributeNumbers(tag, "width"), height = AttributeNumbers(tag, "height");
    if (!width.empty() && !height.empty())
        return Vec2(width[0], height[0]);
    if (const auto box = AttributeNumbers(tag, "viewBox"); box.size() == 4)
        return Vec2(box[2], box[3]);
    return std::nullopt;
}

}

Texture::Texture(Format format, Vec2Int size) : format(format), revision(NextRevision()) {
    Resize(size);
}

std::shared_ptr<Texture> Texture::FromFile(std::string path, std::span<const std::byte> contents) {
    const std::string_view file(reinterpret_cast<const char*>(contents.data()), contents.size());
    const std::optional<Vec2> pngSize = PngSize(file);
    const std::optional<Vec2> size = pngSize ? pngSize : SvgSize(file);
    // The whole range test is negated so that a NaN, which fails every comparison, is rejected
    // too.
    if (!size || !(size->x >= 1 && size->y >= 1 && size->x <= largestSide && size->y <= largestSide))
        throw std::runtime_error("this is not a PNG or SVG image of a usable size");

    auto texture = std::make_shared<Texture>(pngSize ? Format::Png : Format::Svg, Vec2Int());
    texture->size = glm::round(*size);
    texture->path = std::move(path);
    texture->bytes.assign(file.begin(), file.end());
    return texture;
}

std::span<std::uint8_t> Texture::Edit() {
    // The stamp is taken as the span is handed out, not as it is written to, so each round of
    // writing needs its own call.
    revision = NextRevision();
    return bytes;
}

void Texture::Resize(Vec2Int newSize) {
    // Rows are copied one by one because their length changes. From 4x2 to 2x3 in `Rgba`, rows
    // shrink from 16 bytes to 8: two rows keep their first 8 bytes, and the third stays zero.
    const std::size_t oldRow = size.x * BytesPerPixel(), newRow = newSize.x * BytesPerPixel();
    std::vector<std::uint8_t> resized(newRow * newSize.y);
    for (int row = 0; row < std::min(size.y, newSize.y); ++row)
        std::copy_n(bytes.data() + row * oldRow, std::min(oldRow, newRow), resized.data() + row * newRow);
    bytes = std::move(resized);
    size = newSize;
    revision = NextRevision();
}

std::size_t Texture::BytesPerPixel() const {
    return format == Format::DistanceField ? 1 : 4;
}

}
