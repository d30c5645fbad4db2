/*
 * Keeps the typed lists of a blackboard consistent while they are edited, and makes them ready for
 * lookup. Names and ids are handed out across all kinds together, although each kind has its own
 * list. Filling from content ends in `AssignMissingIDs`, and `Initialize` then stores the name
 * hashes that lookups compare. Add, remove and rename are refused while the game runs, so those
 * hashes stay true to the names. Operations that get a type at run time find their list through
 * `WithListOf`.
 */
#include "core/graph/blackboard/GraphBlackboard.h"

#include "core/logging/PavroDebugger.h"
#include "engine/loop/App.h"
#include "engine/math/Hash.h"
#include "engine/text/Format.h"

namespace PavroKit {

namespace {

void LogError(std::string_view message) {
    PavroDebugger::Log("Blackboard", message, LogType::Error);
}

// Logs as well as answers, so callers only need to return. "Adding" gives "Adding properties
// during runtime is not supported."
bool RefusedAtRunTime(std::string_view action) {
    if (Engine::App::IsRunning())
        LogError(fmt::format("{} properties during runtime is not supported.", action));
    return Engine::App::IsRunning();
}

}

ENGINE_DESCRIBE(ExposableProperty) {
    ENGINE_FIELD(name);
    ENGINE_FIELD(expose);
    ENGINE_FIELD(tooltip);
    ENGINE_FIELD(id);
}

ENGINE_DESCRIBE(GraphBlackboard) {
    ENGINE_FIELD(floatProperties).Gives(blackboardKeys<float>);
    ENGINE_FIELD(advancedFloatProperties).Gives(blackboardKeys<AdvancedFloatHandle>);
    ENGINE_FIELD(intProperties).Gives(blackboardKeys<int>);
    ENGINE_FIELD(boolProperties).Gives(blackboardKeys<bool>);
    ENGINE_FIELD(stringProperties).Gives(blackboardKeys<std::string>);
    ENGINE_FIELD(vector3Properties).Gives(blackboardKeys<Vec3>);
    ENGINE_FIELD(sceneObjectProperties).Gives(blackboardKeys<Ref<SceneObject>>);
    ENGINE_FIELD(dataAssetProperties).Gives(blackboardKeys<Ref<DataAsset>>);
    ENGINE_FIELD(actorProperties).Gives(blackboardKeys<Ref<PavroActor>>);
    ENGINE_FIELD(objectProperties).Gives(blackboardKeys<Ref<Engine::Object>>);
    ENGINE_FIELD(systemObjectProperties).Gives(blackboardKeys<PlainObject>);
    ENGINE_FIELD(nextPropertyID);
    type.OnFilled([](GraphBlackboard& self) { self.AssignMissingIDs(); });
}

ENGINE_DESCRIBE(ExposedBrainBlackboard) {}

// Dereferences each entry unchecked, so the lists must hold no null; the codec erases empty
// records after reading a list.
template <class Visit>
void GraphBlackboard::ForEachProperty(Visit visit) {
    ForEachList([&](auto& list) {
        for (const auto& property : list)
            visit(*property);
    });
}

// Turns a run-time type into a typed list. `visit` is not called at all for an unsupported type,
// so callers set their fallback result beforehand. It is compiled for every kind, so it must be
// valid for each of them.
template <class Visit>
void GraphBlackboard::WithListOf(std::type_index valueType, Visit visit) {
    ForEachList([&]<class T>(PropertyList<T>& list) {
        if (valueType == typeid(T))
            visit(list);
    });
}

std::span<const std::type_index> GraphBlackboard::SupportedTypes() {
    // The empty tuple only carries the kinds into the template parameters, which keeps this order
    // equal to that of `PerPropertyKind`. The array is static because the returned span does not
    // own it.
    static const auto types = []<class... Values>(std::tuple<std::type_identity<Values>...>) {
        return std::array{std::type_index(typeid(Values))...};
    }(PerPropertyKind<std::type_identity>());
    return types;
}

void GraphBlackboard::Initialize(GraphBlackboard* exposed) {
    exposedBlackboard = exposed;
    ForEachList([](auto& list) {
        for (auto entry = list.begin(); entry != list.end(); ++entry) {
            ExposableProperty& property = **entry;
            property.nameHash = Engine::StringHash(property.name);
            // Compares only with earlier entries of the same list, whose hashes this pass has
            // already set. Two kinds may therefore share a name without an error, as a lookup
            // searches one kind.
            const auto clashes = [&](const auto& earlier) {
                return earlier->nameHash == property.nameHash || earlier->id == property.id;
            };
            // A clash is only reported. Both records stay, and a lookup by the shared name hash
            // alone finds the earlier one.
            if (std::any_of(list.begin(), entry, clashes))
                LogError(fmt::format("The property {} has the name or the id of an earlier one.", property.name));
        }
    });
    isInitialized = true;
}

ExposableProperty* GraphBlackboard::AddProperty(std::type_index valueType, std::string_view name,
                                                std::string& validatedName) {
    if (RefusedAtRunTime("Adding")) {
        validatedName = name;
        return nullptr;
    }

    validatedName = ValidateName(name);
    ExposableProperty* added = nullptr;
    // With an unsupported type nothing is added and no id is used up, but `validatedName` is
    // already filled in.
    WithListOf(valueType, [&]<class T>(PropertyList<T>& list) {
        list.push_back(
            std::make_shared<GenericExposableProperty<T>>(validatedName, NewPropertyValue<T>(), nextPropertyID++));
        // The list holds shared pointers, so this address stays good when the vector grows.
        added = list.back().get();
    });
    return added;
}

void GraphBlackboard::RemoveProperty(std::type_index valueType, std::string_view name) {
    if (RefusedAtRunTime("Removing"))
        return;
    WithListOf(valueType, [&](auto& list) {
        if (const auto found = std::ranges::find(list, name, &ExposableProperty::name); found != list.end())
            list.erase(found);
    });
}

void GraphBlackboard::RemoveAllProperties() {
    if (!RefusedAtRunTime("Removing"))
        ForEachList([](auto& list) { list.clear(); });
}

std::optional<std::string> GraphBlackboard::RenameProperty(ExposableProperty& property, std::string_view newName) {
    if (RefusedAtRunTime("Renaming"))
        return std::nullopt;
    // An unchanged name must skip validation: the property itself would count as holding "Speed",
    // and it would become "Speed (1)".
    if (newName != property.name)
        property.name = ValidateName(newName, property.name);
    return property.name;
}

std::string GraphBlackboard::ValidateName(std::string_view name, std::optional<std::string_view> presentName) {
    // Looks through every kind, so a float and an int cannot both be given the name "Speed" here.
    const auto isTaken = [this](const std::string& candidate) {
        bool taken = false;
        ForEachProperty([&](const ExposableProperty& property) { taken |= property.name == candidate; });
        return taken;
    };

    const std::string_view stem = Engine::Format::Trim(name);
    std::string candidate(stem);
    for (int number = 1; isTaken(candidate); ++number) {
        candidate = fmt::format("{} ({})", stem, number);
        // Lets a renamed property keep its own numbered name. When "Speed (1)" is renamed to
        // "Speed" and another property has that name, the first candidate is its present name, so
        // it stays "Speed (1)" instead of moving on to "Speed (2)". Without a present name this
        // never matches.
        if (candidate == presentName)
            break;
    }
    return candidate;
}

void GraphBlackboard::GetAllProperties(std::vector<ExposableProperty*>& listToFill) {
    listToFill.clear();
    ForEachProperty([&](ExposableProperty& property) { listToFill.push_back(&property); });
}

std::optional<std::vector<ExposableProperty*>> GraphBlackboard::GetAllPropertiesOfType(std::type_index valueType) {
    std::optional<std::vector<ExposableProperty*>> properties;
    WithListOf(valueType, [&](auto& list) {
        // Made only when the kind exists, so a supported kind without properties gives an empty
        // vector, not nothing.
        properties.emplace();
        for (const auto& property : list)
            properties->push_back(property.get());
    });
    return properties;
}

int GraphBlackboard::GetPropertiesCountOfType(std::type_index valueType) {
    int count = 0;
    WithListOf(valueType, [&](auto& list) { count = static_cast<int>(list.size()); });
    return count;
}

// Needs two passes: a new id is safe to give only once the highest present one is known. With ids
// 4, -1 and 2 and a counter of 0, the first pass raises the counter to 5, and the second gives 5
// to the record without an id and leaves 6 for the next.
void GraphBlackboard::AssignMissingIDs() {
    ForEachProperty([this](const ExposableProperty& property) {
        // The largest int is left out because adding 1 to it would overflow.
        if (property.id >= nextPropertyID && property.id < std::numeric_limits<int>::max())
            nextPropertyID = property.id + 1;
    });
    ForEachProperty([this](ExposableProperty& property) {
        if (property.id < 0)
            property.id = nextPropertyID++;
    });
}

bool GraphBlackboard::RequireInitialized() const {
    if (!isInitialized)
        LogError("Blackboard isn't initialized, can't get properties before initilization.");
    return isInitialized;
}

}
