#pragma once

#include "combat/items/StorableScriptableObject.h"

namespace PavroKit::RPG {

/// Where a holder of storables finds the originals of the instances that it saved, as a list such as "Ring_2,,Sword_0".
class StorablesSource {
public:
    using Storable = Ref<StorableScriptableObject>;

protected:
    /// By asset name: in the resource folder, or else among `possible`.
    template <class T>
    Ref<T> FindOriginal(std::string_view originalID, const std::vector<Ref<T>>& possible) const {
        if (loadFromResources)
            return Engine::Resources::Load<T>(fmt::format("{}/{}", pathInResources, originalID));

        const auto found =
            std::ranges::find_if(possible, [&](const Ref<T>& entry) { return entry && entry->Name() == originalID; });
        return found != possible.end() ? *found : nullptr;
    }

    /// How a holder is named in the log, and what it calls the things that it holds.
    struct Holder {
        const Engine::Object* object;
        std::string logTag;
        std::string_view singular;
        std::string_view plural;
    };

    /// Makes and loads each instance that `content` lists, and hands it to `take`. A field that is damaged, or whose
    /// original is missing, is logged and skipped.
    void Restore(std::string_view content, const Holder& holder,
                 const std::function<Storable(std::string_view originalID)>& findOriginal,
                 const std::function<void(const Storable&)>& take) const;

    /// The list that `Restore` reads. An empty entry gives an empty field.
    template <class T>
    static std::string ListInstances(const std::vector<Ref<T>>& instances) {
        std::string content;
        for (const Ref<T>& instance : instances)
            content += (instance ? instance->InstanceID() : "") + ',';
        return content.substr(0, content.size() - 1);
    }

    /// The rule of a holder's kind: where it finds its originals among the resources, their folder holds some `T`,
    /// which the report calls `what`.
    template <class T>
    void CheckFolder(const Engine::Report& report, std::string_view what) const {
        if (loadFromResources && Engine::Resources::LoadAll<T>(pathInResources).empty())
            report("pathInResources", fmt::format("the folder '{}' holds no {}", pathInResources, what));
    }

    bool loadFromResources = true;
    std::string pathInResources = "Storables";
};

}
