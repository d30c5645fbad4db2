/*
 * Ties a stored property name to a collection of blackboards, reads the short `{ internal: Name }`
 * form from content, and logs why a getter or setter could not reach its property. Reading fills
 * in the target and the name, and Initialize must follow it, because it derives the hash that the
 * lookup uses. The lookup itself is in the header's template, which keeps the record it finds in
 * `property` until Initialize brings a different collection.
 */
#include "core/graph/references/BlackboardPropertyReference.h"

#include "core/logging/PavroDebugger.h"
#include "engine/content/ContentNames.h"
#include "engine/math/Hash.h"

namespace PavroKit {

ENGINE_DESCRIBE(BlackboardPropertyReference) {
    ENGINE_FIELD(targetBlackboard);
    ENGINE_FIELD(blackboardPropertyName);
    ENGINE_FIELD(internalBlackboardPropertyID);
}

void BlackboardPropertyReference::Initialize(const BlackboardCollection* collection) {
    // A record of another user's blackboards would be the wrong one, and may be gone.
    if (std::exchange(blackboardCollection, collection) != collection)
        property = nullptr;
    // Lookups go by this hash and not by the name, so the name must be final before this call.
    blackboardPropertyNameHash = Engine::StringHash(blackboardPropertyName);
}

bool BlackboardPropertyReference::HasAnyKey(const Engine::ContentNode& node,
                                            std::initializer_list<std::string_view> keys) {
    return node.IsMapping() && std::ranges::any_of(keys, [&](std::string_view key) { return node.Find(key); });
}

bool BlackboardPropertyReference::IsLongForm(const Engine::ContentNode& node) {
    // A node with a kind of its own is not the long form, whatever its keys. Otherwise a single
    // one of these field names is enough.
    return node.Kind().empty() &&
           HasAnyKey(node, {"targetBlackboard", "blackboardPropertyName", "internalBlackboardPropertyID",
                            "defaultValue", "enableDefault", "targetIsThisActor"});
}

bool BlackboardPropertyReference::ReadTarget(const Engine::ContentNode& node, Engine::ContentReader& reader,
                                             std::string_view keys, std::string_view extraKey) {
    using enum TargetBlackboard;
    static constexpr std::pair<std::string_view, TargetBlackboard> targets[] = {
        {"internal", Internal}, {"external", External}, {"any", InternalOrExternal}, {"secondary", Secondary}};

    // The order of the table decides between two target keys: `{ any: B, internal: A }` is read as
    // internal with the name A, and `any` is reported as an error.
    for (const auto& [key, target] : targets) {
        if (!HasAnyKey(node, {key}))
            continue;
        targetBlackboard = target;
        // The short form gives only a name. The lookup is handed the ID as well, so one left from
        // an earlier read must not stay beside the new name.
        internalBlackboardPropertyID = ExposableProperty::noID;
        for (const Engine::ContentNode& entry : node.Entries()) {
            if (entry.Key() == key) {
                reader.Read(blackboardPropertyName, entry);
                // With a default of its own, a getter may name a key that only some blackboards have, or none.
                if (target != Secondary && (extraKey.empty() || !node.Find(extraKey)) &&
                    Engine::ContentNames::IsCollecting())
                    Engine::ContentNames::Ask(keys, blackboardPropertyName, reader.Where(entry));
            } else if (entry.Key() != extraKey)
                reader.Error(entry, fmt::format("\"{}\" cannot stand beside \"{}\"", entry.Key(), key));
        }
        // True says that the node had this form, not that it was free of errors: stray keys have
        // been reported by then, and the name is read all the same.
        return true;
    }
    return false;
}

// The two checks are separate, so one failed read can log both a missing secondary blackboard and
// a missing Initialize. An intended default silences only the message about a name that was not
// found.
void BlackboardPropertyReference::ReportFailedRead(bool defaultIsIntended) const {
    const auto log = [this](std::string_view message) {
        PavroDebugger::Log("Blackboard Property Getter", message, LogType::Error,
                           blackboardCollection ? blackboardCollection->Actor().Get() : nullptr);
    };

    if (targetBlackboard == TargetBlackboard::Secondary && !secondaryBlackboard)
        log("Secondary blackboard is not set. Did you forget to call SetSecondaryBlackboard on the property, in the "
            "node's OnTriggerBlackboardSet function?");
    if (!blackboardCollection)
        log("Getter is not initialized. Call Initialize() on the variable.");
    else if (!defaultIsIntended)
        log(fmt::format("Couldn't find a property with the given name {} in the target blackboard.",
                        blackboardPropertyName));
}

void BlackboardPropertyReference::ReportUninitializedSetter(std::string_view advice) const {
    // A setter whose target is None names no property, so using it unbound is not reported.
    if (!blackboardCollection && targetBlackboard != TargetBlackboard::None)
        PavroDebugger::Log("Blackboard Property Setter",
                           fmt::format("Setter is not initialized. Call {} on the variable.", advice), LogType::Error);
}

}
