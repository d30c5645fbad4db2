// How a class tells the engine about itself. One description drives loading, cloning, checking content and lookup.
//
//     class Door final : public Component {          ENGINE_DESCRIBE(Door) {
//         ENGINE_TYPE(Door, Component);                  type.Menu("Props/Door");
//         ...                                            ENGINE_FIELD(speed);
//     };                                                 ENGINE_METHOD(Open);
//                                                    }
//
// docs/content.md lists the field types and how each is written.
#pragma once

#include "engine/content/Codec.h"
#include "engine/content/ContentNames.h"
#include "engine/object/Type.h"

namespace Engine {

namespace Detail {

template <class Function>
struct Signature : Signature<decltype(&Function::operator())> {};
template <class Class, class Result, class... Parameters>
struct Signature<Result (Class::*)(Parameters...)> {
    using List = std::tuple<std::remove_cvref_t<Parameters>...>;
};
template <class Class, class Result, class... Parameters>
struct Signature<Result (Class::*)(Parameters...) const> : Signature<Result (Class::*)(Parameters...)> {};

/// Enters a kind into the list that `Type::Find` searches. It only stores a pointer, so the order of statics is moot.
struct TypeRegistration {
    explicit TypeRegistration(const Type& (*describe)());
    const Type& (*describe)();
    const TypeRegistration* next;
};

}

/// How a field type that is not itself a number is held to a range: as the number that it stands for. A kind of our
/// own specialises this beside its definition; see `RangeOf<TimeSpanSimple>` for one.
///
///     static std::optional<double> Get(const T& value);   // None when there is no number to hold, as for a reference
///     static void Set(T& value, double number);
///     static double Held(double end);                      // The end as the type holds it
///     static constexpr std::string_view unit = " s";       // Shown after each number of a report
template <class T>
struct RangeOf {};

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct RangeOf<T> {
    static std::optional<double> Get(const T& value) { return static_cast<double>(value); }
    static void Set(T& value, double number) { value = static_cast<T>(number); }
    // Compared as the field holds them, so that a float written as an end is inside.
    static double Held(double end) {
        return std::is_floating_point_v<T> ? static_cast<double>(static_cast<T>(end)) : end;
    }
    static constexpr std::string_view unit = "";
};

template <class T>
concept Rangeable = requires(const T& value, T& target) {
    { RangeOf<T>::Get(value) } -> std::same_as<std::optional<double>>;
    RangeOf<T>::Set(target, 0.0);
};

/// More about one field, after `ENGINE_FIELD`: `ENGINE_FIELD(maxLiveCount).Range(0, 1000);`. It finds its field by
/// its place in the description, so it stays right however long it is kept, and whatever is declared after it.
template <class Value>
class FieldOptions {
public:
    FieldOptions(std::vector<Type::Field>& fields, std::size_t index) : fields(fields), index(index) {}

    /// The values that content may give a number, both ends included. These are limits of our own, far beyond any
    /// sound content, past which the game would stall or run out of memory: the loader reports a value outside them,
    /// with its file, line and field, and uses the nearer end. A duration that the code divides by or steps through
    /// starts above 0.
    FieldOptions& Range(double lowest, double highest)
        requires Rangeable<Value>
    {
        Field().range = Type::Range{lowest, highest, &Clamp, RangeOf<Value>::unit};
        return *this;
    }

    /// A rule that the value must keep, or the loader reports it with its file, line and field and leaves the value as
    /// it is: `std::optional<std::string>(const Value&)` gives what is wrong, or none. It is asked only where content
    /// writes the field, so a default is never reported.
    template <std::invocable<const Value&> Rule>
    FieldOptions& Check(Rule) {
        Field().check = [](const void* value) -> std::optional<std::string> {
            return Rule{}(*static_cast<const Value*>(value));
        };
        return *this;
    }

    /// A list that the code needs at least one entry of; also reported where content leaves it out.
    FieldOptions& NotEmpty()
        requires requires(const Value& value) { value.empty(); }
    {
        Check([](const Value& value) -> std::optional<std::string> {
            if (value.empty())
                return "is empty: the game needs at least one";
            return std::nullopt;
        });
        Field().checkLeftOut = true;
        return *this;
    }

    /// The value is a name, or a list of them, that other content finds this piece by, where no reference can say
    /// it: `ENGINE_FIELD(category).Gives("equipment slot")`. Given also where content leaves the field out, by each
    /// record that content writes.
    FieldOptions& Gives(std::string_view set)
        requires Nameable<Value>
    {
        Field().naming = Type::Naming{set, true, &GetNames};
        return *this;
    }

    /// The value names something of a set that other fields give: `ENGINE_FIELD(itemsSlot).Asks("equipment slot")`.
    /// Once every file is read, `pavro --check-content` reports each name that nothing in the content gives, with its
    /// file, line and field; see `ContentNames`. Asked only where content writes the field.
    FieldOptions& Asks(std::string_view set)
        requires Nameable<Value>
    {
        Field().naming = Type::Naming{set, false, &GetNames};
        return *this;
    }

private:
    Type::Field& Field() { return fields[index]; }

    static void GetNames(const void* value, const ContentNode& node, FoundNames& names) {
        NamesOf<Value>::Get(*static_cast<const Value*>(value), node, names);
    }

    static std::optional<Type::Clamped> Clamp(void* value, double lowest, double highest) {
        using Of = RangeOf<Value>;
        Value& held = *static_cast<Value*>(value);
        const std::optional<double> number = Of::Get(held);
        if (!number || (*number >= Of::Held(lowest) && *number <= Of::Held(highest)))
            return std::nullopt;
        const double end = *number > Of::Held(highest) ? highest : lowest; // NaN too takes the lowest.
        Of::Set(held, end);
        return Type::Clamped{*number, end};
    }

    std::vector<Type::Field>& fields;
    std::size_t index;
};

/// The `type` inside a description.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(Type& type) : type(type) {}

    void Menu(std::string_view path) { type.menu = path; }

    /// Attaches data that only tools read, to the type or to one of its fields.
    template <class Annotation>
    void Annotate(Annotation annotation, std::string_view field = {}) {
        type.annotations.push_back({&typeid(Annotation), field, std::make_shared<Annotation>(std::move(annotation))});
    }

    /// An authored field or event; see `ENGINE_FIELD`.
    template <auto member>
    auto Field(std::string_view name) {
        using Value = std::remove_reference_t<decltype(std::declval<T&>().*member)>;
        type.fields.push_back({name, &Locate<member>, &valueKind<Value>});
        return FieldOptions<Value>(type.fields, type.fields.size() - 1);
    }

    /// A method that events and animation clips may call; see `ENGINE_METHOD`.
    template <auto method>
    void Method(std::string_view name) {
        AddMethod<method>(name, static_cast<typename Detail::Signature<decltype(method)>::List*>(nullptr));
    }

    /// The same for an overloaded method, or one with default arguments:
    /// `type.Method("Show", [](Panel& self) { self.Show(); })`. Several may share a name.
    template <class Lambda>
    void Method(std::string_view name, Lambda) {
        [&]<class... Parameters>(std::tuple<T, Parameters...>*) {
            AddMethod<Lambda{}>(name, static_cast<std::tuple<Parameters...>*>(nullptr));
        }(static_cast<typename Detail::Signature<Lambda>::List*>(nullptr));
    }

    /// Lets content write the value of this one field (a scalar or a list) in place of the whole mapping.
    void ShortForm(std::string_view field) { type.shortFormField = field; }

    /// A short form of one's own: `bool(T& self, const ContentNode& node, ContentReader& reader)` sees every node
    /// first, and returns false to have it read the usual way.
    template <std::invocable<T&, const ContentNode&, ContentReader&> Lambda>
    void ShortForm(Lambda) {
        type.readShortForm = [](void* self, const ContentNode& node, ContentReader& reader) -> bool {
            return Lambda{}(*static_cast<T*>(self), node, reader);
        };
    }

    /// `void(T& self)` runs once the authored fields and their links are set, by loading or by cloning; again after
    /// each layer of changes. Referenced objects may not be filled yet.
    template <class Lambda>
    void OnFilled(Lambda) {
        type.onFilled = [](void* self) { Lambda{}(*static_cast<T*>(self)); };
    }

    /// A rule that ties fields of one asset or component together, asked once its file, and those that it starts
    /// from, have filled it: `void(const T& self, const Report& report)`. `report(field, problem)` logs the problem
    /// with the file and the line of that field, or of the nearest part of the path that its file writes. A
    /// component's rule may load other content, which the game would load later, so only `pavro --check-content`
    /// asks it.
    template <std::invocable<const T&, const Report&> Lambda>
    void Check(Lambda) {
        type.check = [](const void* self, const Report& report) { Lambda{}(*static_cast<const T*>(self), report); };
    }

    /// Makes files with these extensions (".png") assets of this kind, filled by
    /// `void(T& self, std::span<const std::byte> bytes)`, which throws when they make no sense.
    /// The fields of "Name.import.yaml", if there is one, are read first.
    template <class Lambda>
    void Imports(std::initializer_list<std::string_view> extensions, Lambda) {
        type.importedExtensions = extensions;
        type.importer = [](void* self, std::span<const std::byte> bytes) { Lambda{}(*static_cast<T*>(self), bytes); };
    }

private:
    template <auto member>
    static void* Locate(void* self) {
        return static_cast<void*>(std::addressof(static_cast<T*>(self)->*member));
    }

    template <auto function, class... Parameters>
    void AddMethod(std::string_view name, std::tuple<Parameters...>*) {
        Type::Method method{name, {&typeid(Parameters*)...}, [](void* self, void* const* arguments) {
                                [&]<std::size_t... i>(std::index_sequence<i...>) {
                                    (void)std::invoke(function, *static_cast<T*>(self),
                                                      *static_cast<Parameters*>(arguments[i])...);
                                }(std::index_sequence_for<Parameters...>());
                            }};
        if constexpr (sizeof...(Parameters) == 1 && (Authorable<Parameters> && ...)) {
            method.constantKind = (&valueKind<Parameters>, ...);
            method.makeConstant = []() -> std::shared_ptr<void> { return std::make_shared<Parameters...>(); };
        }
        type.methods.push_back(std::move(method));
    }

    Type& type;
};

template <class T>
Type TypeAccess::Build() {
    using Base = typename T::Base;
    const Type* base = nullptr;
    if constexpr (!std::is_void_v<Base>)
        base = &Base::StaticType();

    Type type(typeid(T), base);
    if constexpr (!std::is_void_v<Base>)
        type.toBase = [](void* self) -> void* { return static_cast<typename Base::ThisType*>(static_cast<T*>(self)); };
    if constexpr (std::is_base_of_v<Tracked, T>)
        type.asTracked = [](void* self) -> Tracked* { return static_cast<T*>(self); };
    if constexpr (std::is_base_of_v<Described, T>) {
        type.fromDescribed = [](Described* self) -> void* { return static_cast<T*>(self); };
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] { return Share(new T()); };
    }
    if constexpr (std::is_base_of_v<Component, T>)
        type.frameCallbacks = FrameCallbacksOf<T>();

    TypeBuilder<T> builder(type);
    T::DescribeType(builder);
    return type;
}

}

#define ENGINE_DETAIL_JOIN2(a, b) a##b
#define ENGINE_DETAIL_JOIN(a, b) ENGINE_DETAIL_JOIN2(a, b)
#define ENGINE_DETAIL_NAMES(Self, ...)                                                                                 \
    friend struct ::Engine::TypeAccess;                                                                                \
    using ThisType = Self;                                                                                             \
    using Base = ::Engine::Detail::BaseOrVoid<__VA_ARGS__>
#define ENGINE_DETAIL_DYNAMIC_TYPE                                                                                     \
    const ::Engine::Type& DynamicType() const override {                                                               \
        return StaticType();                                                                                           \
    }
#define ENGINE_DETAIL_STATIC_TYPE                                                                                      \
    {                                                                                                                  \
        static const ::Engine::Type& type = ::Engine::TypeAccess::Keep(::Engine::TypeAccess::Build<ThisType>());       \
        return type;                                                                                                   \
    }
#define ENGINE_DETAIL_DESCRIBE_TYPE DescribeType([[maybe_unused]] ::Engine::TypeBuilder<ThisType>& type)

/// In a component, asset, module or node: names the class and its base, which the class can then call `Base`.
#define ENGINE_TYPE(Self, ...)                                                                                         \
    ENGINE_DETAIL_DYNAMIC_TYPE                                                                                         \
    ENGINE_RECORD(Self, __VA_ARGS__)

/// In a record that is held by value; the base record is optional.
#define ENGINE_RECORD(Self, ...)                                                                                       \
    ENGINE_DETAIL_NAMES(Self, __VA_ARGS__);                                                                            \
    static const ::Engine::Type& StaticType();                                                                         \
    static void DescribeType(::Engine::TypeBuilder<Self>& type)

/// In the source file of either: opens the description's body.
#define ENGINE_DESCRIBE(Self)                                                                                          \
    const ::Engine::Type& Self::StaticType()                                                                           \
        ENGINE_DETAIL_STATIC_TYPE static const ::Engine::Detail::TypeRegistration ENGINE_DETAIL_JOIN(                  \
            typeRegistration, __COUNTER__)(&::Engine::TypeOf<Self>);                                                   \
    void Self::ENGINE_DETAIL_DESCRIBE_TYPE

/// For class templates, with the body in place: `ENGINE_TEMPLATE(Pool, Component) { ENGINE_FIELD(units); }`.
/// Content names only classes that derive from them.
#define ENGINE_TEMPLATE(Self, ...)                                                                                     \
    ENGINE_DETAIL_DYNAMIC_TYPE                                                                                         \
    ENGINE_RECORD_TEMPLATE(Self, __VA_ARGS__)

#define ENGINE_RECORD_TEMPLATE(Self, ...)                                                                              \
    ENGINE_DETAIL_NAMES(Self, __VA_ARGS__);                                                                            \
    static const ::Engine::Type& StaticType() ENGINE_DETAIL_STATIC_TYPE static void ENGINE_DETAIL_DESCRIBE_TYPE

#define ENGINE_FIELD(member) ENGINE_FIELD_AS(#member, member)
#define ENGINE_FIELD_AS(name, member) (type.template Field<&ThisType::member>(name))
#define ENGINE_METHOD(method) (type.template Method<&ThisType::method>(#method))
