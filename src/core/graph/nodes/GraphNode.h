#pragma once

#include "core/Core.h"
#include "engine/math/Geometry.h"

namespace PavroKit {

/// What the nodes of behaviour trees and state machines share: an identity, and a place in a drawn graph.
class GraphNode : public Engine::Described {
    ENGINE_TYPE(GraphNode, Engine::Described);

public:
    /// Made when it is first asked for, so that the nodes of a cloned brain cost nothing for it.
    const std::string& GUID() const;

    /// Content links to a node by "#name".
    const std::string& Name() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    const Engine::Area& Position() const { return position; }
    void SetPosition(const Engine::Area& newPosition) { position = newPosition; }
    const Ref<Engine::Object>& HoldingObject() const { return holdingObject; }
    void SetHoldingObject(Ref<Engine::Object> object) { holdingObject = std::move(object); }

    /// The graph's owner calls this on every node when it is destroyed.
    virtual void OnDestroyed() {}
    virtual void OnDrawDebug() {}
    virtual void OnDrawDebugSelected() {}

protected:
    /// Makes a copy a node of its own.
    void ForgetIdentity();

private:
    std::string name;
    mutable std::string guid;
    Engine::Area position;
    Ref<Engine::Object> holdingObject;
};

// Annotations for graph tools: `type.Annotate(GraphNodeName("Behaviour Tree", "Tree"))`.

/// The title of a node kind.
struct GraphNodeName {
    explicit GraphNodeName(std::string_view name) : GraphNodeName(name, name) {}
    GraphNodeName(std::string_view name, std::string_view shortName) : Name(name), ShortName(shortName) {}

    std::string_view Name;
    std::string_view ShortName;
};

struct HideInGraphInspector {};
struct RawDisplayInGraphInspector {};

/// Lists a kind of node under `path` in the search menu. Its title is the last part of the path, and its short title
/// its title, unless they are given.
template <class Node>
void OfferNode(Engine::TypeBuilder<Node>& type, std::string_view path, std::string_view title = {},
               std::string_view shortTitle = {}) {
    if (title.empty())
        title = path.substr(path.rfind('/') + 1);
    type.Menu(path);
    type.Annotate(GraphNodeName(title, shortTitle.empty() ? title : shortTitle));
}

}
