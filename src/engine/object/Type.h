#pragma once

#include "engine/object/Tracked.h"

namespace Engine {

class Cloner;
class ContentNode;
class ContentReader;
class Described;
class EventBase;
struct FoundNames;
template <class T>
class TypeBuilder;

/// How values of one C++ type are read from content and copied into a clone.
struct ValueKind {
    void (*read)(void* value, const ContentNode& node, ContentReader& reader);
    void (*copy)(void* to, const void* from, Cloner& cloner);
    EventBase* (*asEvent)(void* value); // Only for events.
    bool isList = false;
};

/// Tells the loader what is wrong with a field of the asset that it checks; see `TypeBuilder::Check`.
class Report {
public:
    /// `field` is a path from the asset, as "waves[1].enemies[0].enemySlot".
    virtual void operator()(std::string_view field, std::string_view problem) const = 0;

protected:
    ~Report() = default;
};

/// What the engine knows about one class: its name, its base, its authored fields and its bindable methods.
/// Descriptions are built once, by `ENGINE_DESCRIBE`, and never change.
class Type {
public:
    /// A number that was brought inside its range: what it was, and the end that it is now.
    struct Clamped {
        double was;
        double used;
    };

    /// The values that content may give a number field, both ends included.
    struct Range {
        double lowest;
        double highest;
        /// Brings the number at `value` inside the range; none when it was inside already, or holds no number.
        std::optional<Clamped> (*clamp)(void* value, double lowest, double highest);
        /// After each number of a report: " s".
        std::string_view unit;
    };

    /// A field whose value gives names of one set to the content, or asks for one that something gives.
    struct Naming {
        /// "equipment slot"; a report says "there is no equipment slot 'Itemz'".
        std::string_view set;
        bool gives;
        void (*get)(const void* value, const ContentNode& node, FoundNames& names);
    };

    struct Field {
        std::string_view name;
        void* (*locate)(void* instance);
        const ValueKind* kind;
        std::optional<Range> range = std::nullopt;
        /// What is wrong with the value, or none; see `FieldOptions::Check`.
        std::optional<std::string> (*check)(const void* value) = nullptr;
        /// Whether `check` is asked also where content leaves the field out.
        bool checkLeftOut = false;
        /// The names that it gives or asks for; see `FieldOptions::Gives`.
        std::optional<Naming> naming = std::nullopt;
    };

    struct Method {
        std::string_view name;
        std::vector<const std::type_info*> parameters; // As pointer types, which may be incomplete.
        void (*invoke)(void* instance, void* const* arguments);
        // For a method with one parameter that content can write as a constant.
        const ValueKind* constantKind = nullptr;
        std::shared_ptr<void> (*makeConstant)() = nullptr;
    };

    /// Fills an asset from the bytes of a file; throws when they make no sense.
    using Importer = void (*)(void* instance, std::span<const std::byte> bytes);

    /// The kind with that full name ("PavroKit::Healthies::Healthy"), or none.
    static const Type* Find(std::string_view name);
    /// Every named kind, sorted by name.
    static std::span<const Type* const> All();

    const std::string& Name() const { return name; }
    /// The name without its namespace.
    std::string_view ShortName() const;
    const Type* Base() const { return base; }
    /// Its own authored fields, without those of its bases.
    std::span<const Field> DeclaredFields() const { return fields; }
    bool IsA(const Type& other) const { return other.depth < lineage.size() && lineage[other.depth] == &other; }

    /// Where the kind is listed among its siblings; empty when it is not.
    std::string_view Menu() const { return menu; }
    /// The first annotation of that class on the type, or on the named field of it.
    template <class Annotation>
    const Annotation* FindAnnotation(std::string_view field = {}) const {
        return static_cast<const Annotation*>(FindAnnotation(typeid(Annotation), field));
    }

    /// A new instance with its constructor's defaults; none for an abstract kind or a record. For modules and nodes:
    /// components are made by `SceneObject::AddComponent` and assets by `CreateAsset`.
    std::shared_ptr<Described> Create() const { return create ? create() : nullptr; }

    /// The event field of that name, looking through the base types too; none when there is no such event.
    static EventBase* FindEvent(Described& holder, std::string_view name);
    /// Calls the described method of that name that takes no arguments; false when there is none.
    static bool Call(Described& target, std::string_view name);

    /// Calls `visit(type, instance)` for this type and each base, most derived first, until it returns true.
    template <class Visit>
    bool AnyInChain(void* instance, Visit visit) const {
        for (const Type* type = this; type; type = type->base) {
            if (visit(*type, instance))
                return true;
            if (type->base)
                instance = type->toBase(instance);
        }
        return false;
    }

private:
    template <class T>
    friend class TypeBuilder;
    friend struct TypeAccess;
    friend class CallLists;
    friend class Catalogue;
    friend class Cloner;
    friend class ContentReader;
    friend class Described;
    friend class EventBase;

    struct Annotation {
        const std::type_info* kind;
        std::string_view field;
        std::shared_ptr<void> value;
    };

    Type(const std::type_info& info, const Type* base);
    const void* FindAnnotation(const std::type_info& kind, std::string_view field) const;

    std::string name;
    const Type* base;
    std::size_t depth;
    std::vector<const Type*> lineage; // The root type first, this one last.

    std::vector<Field> fields;
    std::vector<Method> methods;
    std::string_view menu;
    std::vector<Annotation> annotations;
    std::string_view shortFormField;
    bool (*readShortForm)(void* instance, const ContentNode& node, ContentReader& reader) = nullptr;
    void (*onFilled)(void* instance) = nullptr;
    void (*check)(const void* instance, const Report& report) = nullptr;
    std::vector<std::string_view> importedExtensions;
    Importer importer = nullptr;
    std::uint8_t frameCallbacks = 0;

    std::shared_ptr<Described> (*create)() = nullptr;
    void* (*toBase)(void* instance) = nullptr;
    void* (*fromDescribed)(Described* described) = nullptr;
    Tracked* (*asTracked)(void* instance) = nullptr;
};

/// The root of every class that content picks by kind: modules, nodes, conditions, and all objects.
/// A field owns one through `std::shared_ptr`, and links to one that is owned elsewhere through a plain pointer.
class Described : public Tracked {
public:
    const Type& GetType() const { return DynamicType(); }
    /// The address that the description's fields and methods are relative to.
    void* DescribedInstance() const { return GetType().fromDescribed(const_cast<Described*>(this)); }

private:
    friend struct TypeAccess;
    using ThisType = Described;
    static const Type& StaticType();
    virtual const Type& DynamicType() const { return StaticType(); }
};

}
