#pragma once

#include "core/Core.h"

namespace PavroKit::Puzzle {

struct TileNeighborsData {
    ENGINE_RECORD(TileNeighborsData);

    bool top = false;
    bool bottom = false;
    bool right = false;
    bool left = false;
};

enum class BlockStyle { None, OneSide, TwoSidesCorner, TwoSidesStraight, ThreeSides, FourSides };

/// A piece of decorative wall, which authoring tools shape and turn to fit its neighbours.
class StaticBlockTile final : public Component {
    ENGINE_TYPE(StaticBlockTile, Component);

public:
    const TileNeighborsData& NeighborsData() const { return neighborsData; }
    BlockStyle Style() const { return style; }

    /// Looks for its neighbours in the whole scene, and updates the style.
    void UpdateNeighborsData();
    /// The same among the given blocks.
    void UpdateNeighborDataEditor(std::span<const Ref<StaticBlockTile>> blocks);
    void UpdateStyle();
    void RotateAccordingToStyle(BlockStyle blockStyle);

private:
    bool CheckForNeighbor(std::span<const Ref<StaticBlockTile>> blocks, Vec3 direction, float gridSize = 1) const;
    std::optional<float> AngleFor(BlockStyle blockStyle) const;

    Ref<SceneObject> currentBlock;
    TileNeighborsData neighborsData;
    BlockStyle style = BlockStyle::None;
};

/// Marks the object that holds a scene's static blocks, for authoring tools.
class StaticBlocksHandler final : public Component {
    ENGINE_TYPE(StaticBlocksHandler, Component);
};

}
