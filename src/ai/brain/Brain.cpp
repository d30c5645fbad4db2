/*
 * Builds, copies and tears down the layered state machines of a brain. A new brain starts with one
 * layer, and states are added to a layer by index and runtime type. Cloning first duplicates the
 * asset, then walks the layers so that their states replace external assets with copies;
 * destruction walks the same path.
 */
#include "ai/brain/Brain.h"

#include "ai/brain/AssetTrail.h"
#include "core/logging/PavroDebugger.h"

namespace PavroKit::AI3 {

ENGINE_DESCRIBE(Layer) {
    ENGINE_FIELD(layerName);
    ENGINE_FIELD(stateMachine);
    type.ShortForm("stateMachine");
}

ENGINE_DESCRIBE(Brain) {
    type.Menu("Pavro Kit/AI3/Brain");
    ENGINE_FIELD(layers);
    ENGINE_FIELD(blackboard);
    ENGINE_FIELD(DisplayedLayerIndex);
    // Null layers are dropped after loading, since the loops over the layers dereference them
    // unchecked.
    type.OnFilled([](Brain& self) { std::erase(self.layers, nullptr); });
}

Layer& Brain::CreateLayer() {
    // The number is the new layer's index: the first is "Base Layer", the second "Layer 1".
    std::string name = layers.empty() ? "Base Layer" : fmt::format("Layer {}", layers.size());
    return *layers.emplace_back(std::make_shared<Layer>(std::move(name)));
}

State* Brain::CreateStateNode(int layerIndex, const Engine::Type& nodeType) {
    const auto refuse = [&](std::string_view reason) {
        PavroDebugger::Log("Brain",
                           fmt::format("Failed to create a state node of type {}. {}", nodeType.Name(), reason),
                           LogType::Error, this);
        return nullptr;
    };
    if (layerIndex < 0 || layerIndex >= std::ssize(layers))
        return refuse(fmt::format("A layer with the index {} couldn't be found.", layerIndex));

    // The type is checked before anything is created, which is what makes the static cast below
    // valid.
    const auto created = nodeType.IsA(Engine::TypeOf<State>()) ? nodeType.Create() : nullptr;
    if (!created)
        return refuse("Type must inherit from StateNode.");
    created->TieTo(*this);
    // The layer's list owns the state; the caller gets a plain pointer that lasts as long as the
    // state does.
    return layers[layerIndex]->StateMachine().States().emplace_back(std::static_pointer_cast<State>(created)).get();
}

Ref<Brain> Brain::Clone() {
    const Ref<Brain> copy = Engine::Clone(Ref(this));
    for (const auto& layer : copy->layers)
        layer->StateMachine().Clone(AssetTrail());
    return copy;
}

void Brain::OnDestroyed() {
    for (const auto& layer : layers)
        layer->StateMachine().OnDestroyed();
}

}
