#pragma once

#include "engine/content/Catalogue.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Makes the objects of a template or scene file, outside every scene. All objects and components exist before any
/// field is read, so that references may point forwards.
class TreeLoader {
public:
    /// Both steps, for a file that nothing can refer to.
    static SceneObject& Load(Catalogue::File& file);

    SceneObject& Build(Catalogue::File& file);
    void Fill();

private:
    /// Fills `target` from `node`, or drops it when there is no node.
    struct Job {
        Ref<Object> target;
        const ContentNode* node;
        SceneObject* root;
    };

    void Apply(SceneObject& object, const ContentNode& node, SceneObject& root);
    void ApplyFile(SceneObject& object, Catalogue::File& file);
    void ApplyBase(SceneObject& object, const ContentNode& from, ContentReader& reader);
    void Drop(SceneObject& object, const ContentNode& name, ContentReader& reader);
    void ApplyComponents(SceneObject& object, const ContentNode& list, SceneObject& root, ContentReader& reader);

    std::vector<Job> jobs;
    std::vector<const Object*> dropped;
    std::vector<const Catalogue::File*> openFiles;
};

}
