/*
 * Turns a template or scene file into objects and components in two steps. `Build` walks the
 * nodes, a base before the file that starts from it, making the tree and queuing a job for each
 * component entry or drop. `Fill` runs the jobs in that order, so a base's values are read before
 * those that override them. Objects' own fields are read during the walk already. Jobs point at
 * the nodes, so the documents must outlive `Fill`.
 */
#include "engine/content/TreeLoader.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/ContentNames.h"
#include "engine/object/Teardown.h"

namespace Engine {

SceneObject& TreeLoader::Load(Catalogue::File& file) {
    const AssetRegistry::Batch batch;
    TreeLoader loader;
    SceneObject& root = loader.Build(file);
    loader.Fill();
    return root;
}

SceneObject& TreeLoader::Build(Catalogue::File& file) {
    SceneObject& root = SceneObject::Make({}, nullptr);
    ApplyFile(root, file);
    return root;
}

void TreeLoader::Fill() {
    for (const auto& [target, node, root] : jobs) {
        // An earlier drop can have destroyed this target, or the object that it sat on; later jobs
        // for it are passed over.
        if (!target)
            continue;
        if (!node) {
            Teardown::Discard(*target);
            continue;
        }
        auto& component = static_cast<Component&>(*target);
        ContentReader reader(&component, component.Owner().Get(), root);
        reader.Fill(component.GetType(), component.DescribedInstance(), *node);
    }
    // A component's rules may load other content, which the game would load later or not at all; so only the checker
    // asks them, once each component is whole, with the last node that changed it.
    if (!ContentNames::IsCollecting())
        return;
    std::set<const Object*> checked;
    // Walking backwards meets a component's last job first, and the set turns away its earlier
    // ones.
    for (auto job = jobs.rbegin(); job != jobs.rend(); ++job)
        if (job->target && checked.insert(job->target.Get()).second && job->node)
            Catalogue::CheckKind(*job->target, *job->node);
}

void TreeLoader::ApplyFile(SceneObject& object, Catalogue::File& file) {
    const ContentNode* document = Catalogue::Current().Document(file);
    if (document) {
        // The files being applied form a stack. If A starts from B and B from A, the second A is
        // found in it and refused. A template used twice side by side is fine, since it has been
        // popped by then.
        openFiles.push_back(&file);
        Apply(object, *document, object);
        openFiles.pop_back();
    }
    // A base has already set its name here, so a file without a `name` key takes its own stem:
    // `Boss` made from `Enemy` is called `Boss`.
    if (!document || !document->Find("name"))
        object.name = file.Stem();
}

void TreeLoader::Apply(SceneObject& object, const ContentNode& node, SceneObject& root) {
    static constexpr std::string_view structureKeys[] = {"from", "without", "components", "changes", "children"};
    ContentReader reader(&object, &object, &root);

    // The order matters: the base supplies what the later steps overwrite, drop or change, and
    // drops come before components so that a dropped component is not matched again.
    if (const ContentNode* from = node.Find("from"))
        ApplyBase(object, *from, reader);
    reader.Fill(TypeOf<SceneObject>(), &object, node, structureKeys);

    if (const ContentNode* without = node.Find("without"))
        for (const ContentNode& name : reader.ReadList(*without))
            Drop(object, name, reader);

    if (const ContentNode* components = node.Find("components"))
        ApplyComponents(object, *components, root, reader);

    if (const ContentNode* changes = node.Find("changes")) {
        for (const ContentNode& change : reader.ReadMapping(*changes)) {
            if (const auto changed = object.FindDescendant(change.Key()))
                Apply(*changed, change, root);
            else
                reader.Error(change, "there is no such object to change");
        }
    }

    if (const ContentNode* children = node.Find("children"))
        for (const ContentNode& child : reader.ReadList(*children))
            Apply(SceneObject::Make("Object", &object), child, root);
}

void TreeLoader::ApplyBase(SceneObject& object, const ContentNode& from, ContentReader& reader) {
    Catalogue& catalogue = Catalogue::Current();
    Catalogue::File* base = catalogue.Find(from.Text(), Catalogue::FileKind::Template);
    if (!base)
        base = catalogue.Find(from.Text(), Catalogue::FileKind::Scene);

    if (!base)
        reader.Error(from, fmt::format("there is no template '{}'", from.Text()));
    else if (std::ranges::find(openFiles, base) != openFiles.end())
        reader.Error(from, fmt::format("the template '{}' contains itself", from.Text()));
    else
        ApplyFile(object, *base);
}

void TreeLoader::Drop(SceneObject& object, const ContentNode& name, ContentReader& reader) {
    // A descendant's name wins over a component's type name, and among components of that type the
    // first is taken.
    Ref<Object> target = object.FindDescendant(name.Text());
    for (const Ref<Component>& component : object.Components())
        if (!target && component->GetType().Name() == name.Text())
            target = component;
    if (!target)
        return reader.Error(name, fmt::format("there is no child or component '{}' to drop", name.Text()));

    // It goes only after the base's fields are read, so that their references to it become none instead of errors.
    jobs.push_back({target, nullptr, nullptr});
    dropped.push_back(target.Get());
}

void TreeLoader::ApplyComponents(SceneObject& object, const ContentNode& list, SceneObject& root,
                                 ContentReader& reader) {
    std::vector<Component*> inherited;
    for (const Ref<Component>& component : object.Components())
        if (std::ranges::find(dropped, component.Get()) == dropped.end())
            inherited.push_back(component.Get());

    const ContentReader::Step step(reader, "components");
    for (const ContentNode& entry : reader.ReadList(list)) {
        const Type* type = reader.ReadKind(entry);
        if (!type)
            continue;
        if (!type->IsA(TypeOf<Component>())) {
            reader.Error(entry, type->Name() + " is not a component");
            continue;
        }

        // The exact type must match, and each inherited component is used up once. With two of a
        // type inherited and three entries for it, the first two entries refine those and the
        // third attaches a new one.
        const auto same =
            std::ranges::find(inherited, type, [](Component* component) { return &component->GetType(); });
        if (same == inherited.end()) {
            jobs.push_back({object.Attach(*type), &entry, &root});
        } else {
            jobs.push_back({*same, &entry, &root});
            inherited.erase(same);
        }
    }
}

}
