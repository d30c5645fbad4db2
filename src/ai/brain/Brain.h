#pragma once

#include "ai/brain/StateMachine.h"

namespace PavroKit::AI3 {

/// One state machine of a brain, which runs beside those of the other layers.
class Layer {
    ENGINE_RECORD(Layer);

public:
    Layer() = default;
    explicit Layer(std::string name) : layerName(std::move(name)) {}

    const std::string& Name() const { return layerName; }
    void SetName(std::string name) { layerName = std::move(name); }
    InternalStateMachine& StateMachine() { return stateMachine; }

private:
    std::string layerName;
    InternalStateMachine stateMachine;
};

/// What an agent does: layers of state machines over one blackboard. docs/graphs.md shows how to write one.
class Brain final : public DataAsset, public IGraphBlackboardContainer {
    ENGINE_TYPE(Brain, DataAsset);

public:
    Brain() { CreateLayer(); }

    const std::vector<std::shared_ptr<Layer>>& Layers() const { return layers; }
    GraphBlackboard& Blackboard() override { return blackboard; }

    Layer& CreateLayer();
    /// None when there is no such layer, or `nodeType` is no kind of state.
    State* CreateStateNode(int layerIndex, const Engine::Type& nodeType);

    /// A copy for one agent, which shares nothing with this brain, not even the trees and machines that it names.
    Ref<Brain> Clone();

    /// The layer that a graph tool shows.
    int DisplayedLayerIndex = 0;

private:
    void OnDestroyed() override;

    std::vector<std::shared_ptr<Layer>> layers;
    GraphBlackboard blackboard;
};

}
