/*
 * Works out which of a wall piece's four sides touch another piece, sorts the result into a style,
 * and turns the visible block to suit. Neighbours must be updated first, because both the style
 * and the angle are read from the stored flags. Updating them refreshes the style but turns
 * nothing; rotation is a separate call, and it goes by the style passed in, not the stored one.
 */
#include "puzzle/editor/StaticBlockTile.h"

#include "engine/scene/Scenes.h"

namespace PavroKit::Puzzle {

ENGINE_DESCRIBE(TileNeighborsData) {
    ENGINE_FIELD(top);
    ENGINE_FIELD(bottom);
    ENGINE_FIELD(right);
    ENGINE_FIELD(left);
}

ENGINE_DESCRIBE(StaticBlockTile) {
    ENGINE_FIELD(currentBlock);
    ENGINE_FIELD(neighborsData);
    ENGINE_FIELD(style);
}

ENGINE_DESCRIBE(StaticBlocksHandler) {}

void StaticBlockTile::UpdateNeighborsData() {
    UpdateNeighborDataEditor(Engine::Scenes::FindAll<StaticBlockTile>());
}

void StaticBlockTile::UpdateNeighborDataEditor(std::span<const Ref<StaticBlockTile>> blocks) {
    neighborsData = {.top = CheckForNeighbor(blocks, Math::Forward),
                     .bottom = CheckForNeighbor(blocks, Math::Back),
                     .right = CheckForNeighbor(blocks, Math::Right),
                     .left = CheckForNeighbor(blocks, Math::Left)};
    UpdateStyle();
}

bool StaticBlockTile::CheckForNeighbor(std::span<const Ref<StaticBlockTile>> blocks, Vec3 direction,
                                       float gridSize) const {
    const Vec3 place = Owner()->Position() + direction * gridSize;
    return std::ranges::any_of(blocks, [&](const Ref<StaticBlockTile>& block) {
        // The list may contain this piece itself, hence the second test. The distance counts
        // height too: a piece 0.05 off the expected place is a neighbour, one a full unit above it
        // is not.
        return block && block != this && Math::Distance(block->Owner()->Position(), place) < 0.1f;
    });
}

void StaticBlockTile::UpdateStyle() {
    using enum BlockStyle;
    const auto [top, bottom, right, left] = neighborsData;
    // Indexed by the number of neighbours. With two, equal top and bottom flags mean an opposite
    // pair: top and bottom give true == true, right and left give false == false, while top and
    // right differ and make a corner.
    const std::array byCount{None, OneSide, top == bottom ? TwoSidesStraight : TwoSidesCorner, ThreeSides, FourSides};
    style = byCount[top + bottom + right + left];
}

void StaticBlockTile::RotateAccordingToStyle(BlockStyle blockStyle) {
    // Styles None and FourSides have no angle, nor does a style that the flags don't fit, and then
    // the block keeps its present turn.
    if (const auto angle = AngleFor(blockStyle); angle && currentBlock)
        currentBlock->SetEulerAngles({0, *angle, 0});
}

std::optional<float> StaticBlockTile::AngleFor(BlockStyle blockStyle) const {
    const auto firstOf = [](std::initializer_list<std::pair<bool, float>> cases) -> std::optional<float> {
        for (const auto& [applies, angle] : cases)
            if (applies)
                return angle;
        return std::nullopt;
    };
    const auto [top, bottom, right, left] = neighborsData;
    switch (blockStyle) {
    case BlockStyle::OneSide: return firstOf({{top, 0}, {right, 90}, {bottom, 180}, {left, -90}});
    case BlockStyle::TwoSidesCorner:
        return firstOf({{top && right, 0}, {top && left, -90}, {bottom && right, 90}, {bottom && left, 180}});
    case BlockStyle::TwoSidesStraight: return top ? 0 : 90;
    // The open side decides: with only the left one missing, the first case fails and the second
    // gives 90.
    case BlockStyle::ThreeSides: return firstOf({{!bottom, 0}, {!left, 90}, {!right && top, -90}, {!top, 180}});
    default: return std::nullopt;
    }
}

}
