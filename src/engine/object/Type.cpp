/*
 * Static registrations form a linked list, and the first call to `All` turns it into a table
 * sorted by name, which `Find` then searches. Each description is moved into permanent storage
 * before its address is used, since types are compared by address. Lookups of events and methods
 * walk from the most derived type to the root.
 */
#include "engine/object/Type.h"

#include "engine/object/Describe.h"

#include <cxxabi.h>

namespace Engine {

namespace {

// Constant initialization sets this before any registration's constructor runs, whichever source
// file that is in.
const Detail::TypeRegistration* newestRegistration = nullptr;

std::vector<const Type*> DescribeAll() {
    std::vector<const Type*> types;
    for (const auto* registration = newestRegistration; registration; registration = registration->next)
        types.push_back(&registration->describe());
    std::ranges::sort(types, {}, &Type::Name);
    return types;
}

}

Detail::TypeRegistration::TypeRegistration(const Type& (*describe)())
    : describe(describe), next(std::exchange(newestRegistration, this)) {}

std::string NameOf(const std::type_info& type) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    std::string name = demangled ? demangled.get() : type.name();
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    // "Game::(anonymous namespace)::Door" becomes "Game::Door".
    for (auto at = name.find(anonymous); at != std::string::npos; at = name.find(anonymous))
        name.erase(at, anonymous.size());
    return name;
}

Type::Type(const std::type_info& info, const Type* base)
    : name(NameOf(info)), base(base), depth(base ? base->depth + 1 : 0) {
    // The type's own entry is added in `Keep`, once its address is final. The lineage then has
    // `depth + 1` entries, which lets `IsA` test a single index.
    if (base)
        lineage = base->lineage;
}

const Type& TypeAccess::Keep(Type type) {
    // Never destroyed, so that descriptions outlive every other static.
    static auto& kept = *new std::deque<Type>;
    // A deque does not move its elements when it grows at the end, so earlier addresses stay
    // valid.
    Type& stored = kept.emplace_back(std::move(type));
    stored.lineage.push_back(&stored);
    return stored;
}

std::shared_ptr<Described> TypeAccess::Share(Described* instance) {
    return std::shared_ptr<Described>(instance);
}

const Type& Described::StaticType() {
    static const Type& type = []() -> const Type& {
        Type root(typeid(Described), nullptr);
        root.fromDescribed = [](Described* self) -> void* { return self; };
        return TypeAccess::Keep(std::move(root));
    }();
    return type;
}

std::span<const Type* const> Type::All() {
    // Built once: a type registered after the first call is not listed.
    static const std::vector<const Type*> all = DescribeAll();
    return all;
}

const Type* Type::Find(std::string_view name) {
    const auto all = All();
    const auto found =
        std::ranges::lower_bound(all, name, {}, [](const Type* type) -> std::string_view { return type->name; });
    return found != all.end() && (*found)->name == name ? *found : nullptr;
}

std::string_view Type::ShortName() const {
    // The search starts at the template arguments, so "A::Box<B::C>" gives "Box<B::C>" and not
    // "C>".
    const auto separator = name.rfind("::", name.find('<'));
    return std::string_view(name).substr(separator == std::string::npos ? 0 : separator + 2);
}

const void* Type::FindAnnotation(const std::type_info& kind, std::string_view field) const {
    for (const Annotation& annotation : annotations)
        if (*annotation.kind == kind && annotation.field == field)
            return annotation.value.get();
    // Field annotations are inherited; those on the type itself, with an empty field name, are
    // not.
    return base && !field.empty() ? base->FindAnnotation(kind, field) : nullptr;
}

EventBase* Type::FindEvent(Described& holder, std::string_view name) {
    EventBase* event = nullptr;
    holder.GetType().AnyInChain(holder.DescribedInstance(), [&](const Type& type, void* instance) {
        const auto field = std::ranges::find(type.fields, name, &Field::name);
        // A field of that name that is no event does not end the search; a base may still have
        // one.
        if (field != type.fields.end() && field->kind->asEvent)
            event = field->kind->asEvent(field->locate(instance));
        return event != nullptr;
    });
    return event;
}

bool Type::Call(Described& target, std::string_view name) {
    return target.GetType().AnyInChain(target.DescribedInstance(), [&](const Type& type, void* instance) {
        for (const Method& method : type.methods) {
            if (method.name == name && method.parameters.empty()) {
                method.invoke(instance, nullptr);
                return true;
            }
        }
        return false;
    });
}

}
