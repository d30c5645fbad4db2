#pragma once

#include "core/graph/blackboard/PropertyKinds.h"

namespace PavroKit {

/// One named entry of a blackboard, whatever its kind.
class ExposableProperty {
    ENGINE_RECORD(ExposableProperty);

public:
    static constexpr int noID = -1;

    ExposableProperty() = default;
    ExposableProperty(std::string name, std::string tooltip, int id)
        : name(std::move(name)), tooltip(std::move(tooltip)), id(id) {}

    int ID() const { return id; }

    /// None until `EnableValueChangeSignal`. Writing the value never raises it; the writer signals.
    Event<>* OnValueChange() { return onValueChange ? &*onValueChange : nullptr; }
    /// Drops the listeners that it had.
    void EnableValueChangeSignal() { onValueChange = Event<>(); }
    void SignalValueChange() const {
        if (onValueChange)
            onValueChange->Raise();
    }

    std::string name;
    /// Lookups give the agent's own copy in its place.
    bool expose = false;
    std::string tooltip;

private:
    friend class GraphBlackboard;

    int id = noID;
    std::optional<int> nameHash; // From the blackboard's initialization on; only then can it be found.
    std::optional<Event<>> onValueChange;
};

template <class T>
class GenericExposableProperty : public ExposableProperty {
    ENGINE_RECORD_TEMPLATE(GenericExposableProperty, ExposableProperty) {
        if constexpr (Engine::Authorable<T>)
            ENGINE_FIELD(value);
    }

public:
    GenericExposableProperty() = default;
    GenericExposableProperty(std::string name, T value, int id)
        : GenericExposableProperty(std::move(name), {}, std::move(value), id) {}
    GenericExposableProperty(std::string name, std::string tooltip, T value, int id)
        : ExposableProperty(std::move(name), std::move(tooltip), id), value(std::move(value)) {}

    T value = NewPropertyValue<T>();
};

/// The properties of one kind. Each keeps its address for as long as it is listed.
template <class T>
struct PropertyList : std::vector<std::shared_ptr<GenericExposableProperty<T>>> {};

/// The names that blackboards give their properties of one kind, for the references that ask for one. Which blackboard
/// a reference reads is known only as the game runs (a sub-tree reads the one of the brain that runs it), so a name is
/// found among those of every blackboard. No property is added while the game runs.
template <class T>
inline constexpr std::string_view blackboardKeys = "";
template <>
inline constexpr std::string_view blackboardKeys<float> = "float blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<AdvancedFloatHandle> = "advanced float blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<int> = "int blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<bool> = "bool blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<std::string> = "string blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<Vec3> = "vector3 blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<Ref<SceneObject>> = "scene object blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<Ref<DataAsset>> = "data asset blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<Ref<PavroActor>> = "actor blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<Ref<Engine::Object>> = "object blackboard key";
template <>
inline constexpr std::string_view blackboardKeys<PlainObject> = "system object blackboard key";

}

template <class T>
struct Engine::NamesOf<PavroKit::PropertyList<T>> {
    static void Get(const PavroKit::PropertyList<T>& list, const ContentNode&, FoundNames& names) {
        for (const auto& property : list)
            if (property)
                names.known.push_back(property->name);
    }
};

/// A list of records, or a mapping by name that adds to what is there:
/// `{ Speed: 3, Range: { value: 2, expose: true } }`.
template <class T>
struct Engine::Codec<PavroKit::PropertyList<T>> {
    using Property = PavroKit::GenericExposableProperty<T>;
    using List = std::vector<std::shared_ptr<Property>>;

    static void Read(List& list, const ContentNode& node, ContentReader& reader) {
        if (!node.IsMapping()) {
            reader.Read(list, node);
            std::erase(list, nullptr);
            return;
        }
        for (const ContentNode& entry : node.Entries()) {
            const ContentReader::Step step(reader, entry.Key());
            ReadEntry(FindOrAdd(list, entry.Key()), entry, reader);
        }
    }
    static void Copy(List& to, const List& from, Cloner& cloner) { CopyValue(to, from, cloner); }

private:
    static Property& FindOrAdd(List& list, const std::string& name) {
        const auto found = std::ranges::find(list, name, &Property::name);
        if (found != list.end())
            return **found;
        return *list.emplace_back(std::make_shared<Property>(name, PavroKit::NewPropertyValue<T>(), Property::noID));
    }

    static void ReadEntry(Property& property, const ContentNode& entry, ContentReader& reader) {
        if (entry.Find("expose") || entry.Find("tooltip") || entry.Find("id") ||
            (entry.Find("value") && entry.Entries().size() == 1))
            reader.Read(property, entry);
        else if (entry.IsNothing())
            property.value = PavroKit::NewPropertyValue<T>();
        else if constexpr (Authorable<T>)
            reader.Read(property.value, entry);
        else
            reader.Error(entry, "a plain object is set at run time; write ~");
    }
};
