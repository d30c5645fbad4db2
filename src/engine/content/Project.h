#pragma once

#include "engine/object/Describe.h"

namespace Engine {

/// The facts of "project.yaml", at the top of the content folder.
struct Project {
    ENGINE_RECORD(Project);

    static const Project& Current();

    /// The index of the layer or navigation area with that name; -1 when there is none.
    int LayerIndex(std::string_view name) const;
    int NavigationAreaIndex(std::string_view name) const;

    /// Scene names by build index.
    std::vector<std::string> scenes;
    /// Layer names by index.
    std::vector<std::string> layers{"Default"};
    /// Pairs of layer names whose bodies pass through each other and raise no trigger notifications.
    std::vector<std::vector<std::string>> ignoredCollisions;
    /// Area names by index; the first is plain ground.
    std::vector<std::string> navigationAreas{"Walkable"};
};

/// A field that holds one layer, written as its name or its number.
struct Layer {
    int index = 0;
};

template <>
struct Codec<Layer> {
    static void Read(Layer& layer, const ContentNode& node, ContentReader& reader);
};

}
