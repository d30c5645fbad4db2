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

    /// The rule of a holder's kind: where it finds its originals among the resources, at least one `T`, which the
    /// report calls `what`, is found again as `FindOriginal` finds it after a save. With `holdsAll`, the holder takes
    /// everything below the folder, so each piece that would not be found again is reported.
    template <class T>
    void CheckFolder(const Engine::Report& report, std::string_view what, bool holdsAll) const {
        if (!loadFromResources)
            return;
        const std::vector<Ref<T>> pieces = Engine::Resources::LoadAll<T>(pathInResources);
        bool anyFound = false;
        for (const Ref<T>& piece : pieces) {
            const bool found = FindOriginal<T>(piece->OriginalID(), {}) == piece;
            anyFound |= found;
            if (!found && holdsAll)
                report("pathInResources", fmt::format("'{}' would not come back after a save, as it is looked for at "
                                                      "'{}/{}'",
                                                      piece->ResourcePath(), pathInResources, piece->OriginalID()));
        }
        if (pieces.empty())
            report("pathInResources", fmt::format("the folder '{}' holds no {}", pathInResources, what));
        else if (!anyFound && !holdsAll)
            report("pathInResources", fmt::format("no {} below '{}' is found again at '{}/' and its id, so saved "
                                                  "pieces would not come back",
                                                  what, pathInResources, pathInResources));
    }

    bool loadFromResources = true;
    std::string pathInResources = "Storables";
};

}
