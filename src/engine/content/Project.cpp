/*
 * Looks up layers and navigation areas by name in the project's lists, and reads fields that hold
 * one layer.
 */
#include "engine/content/Project.h"

#include "engine/content/Catalogue.h"
#include "engine/math/LayerMask.h"

namespace Engine {

namespace {

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}

ENGINE_DESCRIBE(Project) {
    ENGINE_FIELD(scenes);
    ENGINE_FIELD(layers);
    ENGINE_FIELD(ignoredCollisions);
    ENGINE_FIELD(navigationAreas);
}

const Project& Project::Current() {
    return Catalogue::Current().GetProject();
}

int Project::LayerIndex(std::string_view name) const {
    return IndexOf(layers, name);
}

int Project::NavigationAreaIndex(std::string_view name) const {
    return IndexOf(navigationAreas, name);
}

void Codec<Layer>::Read(Layer& layer, const ContentNode& node, ContentReader& reader) {
    // A number is taken as the index, and other text is looked up as a name. An unknown name gives
    // -1, which fails the range check below, so the field keeps its old value and the error is
    // reported.
    const double index = node.Number().value_or(Project::Current().LayerIndex(node.Text()));
    if (index >= 0 && index < LayerCount)
        layer.index = static_cast<int>(index);
    else
        reader.Error(node, fmt::format("project.yaml has no layer '{}'", node.Text()));
}

}
