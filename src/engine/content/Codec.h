// Which C++ types can be authored fields, and how each is read and cloned.
#pragma once

#include "engine/content/Cloner.h"
#include "engine/content/ContentReader.h"
#include "engine/math/Vectors.h"
#include "engine/object/Enum.h"

namespace Engine {

// Declarations are enough here, since the codec of a plain value only takes these by reference; a
// file that has such a field needs the full type.
class Curve;
struct Area;
struct Bounds;
struct Color;
struct LayerMask;

/// Specialise this for a new field type: a static `Read(T&, const ContentNode&, ContentReader&)` and, unless
/// assignment makes a good clone, a static `Copy(T& to, const T& from, Cloner&)`. Most types want `ENGINE_RECORD`.
template <class T>
struct Codec {};

// The unspecialised `Codec` is empty, so a type without a codec of its own fails this test.
template <class T>
concept Authorable = requires { &Codec<T>::Read; };

// The choice is made at compile time: a codec without `Copy` means that plain assignment is a full
// clone.
template <class T>
void CopyValue(T& to, const T& from, Cloner& cloner) {
    if constexpr (requires { &Codec<T>::Copy; })
        Codec<T>::Copy(to, from, cloner);
    else
        to = from;
}

// Wraps the codec of `T` in functions that take untyped pointers, so fields of all types can be
// handled alike. The pointers must be to exactly a `T`, since nothing checks the casts.
template <class T>
constexpr ValueKind MakeValueKind() {
    static_assert(Authorable<T>, "This type cannot be an authored field; see engine/content/Codec.h");
    ValueKind kind{
        [](void* value, const ContentNode& node, ContentReader& reader) { reader.Read(*static_cast<T*>(value), node); },
        [](void* to, const void* from, Cloner& cloner) {
            CopyValue(*static_cast<T*>(to), *static_cast<const T*>(from), cloner);
        },
        nullptr};
    // Stays null for other types. The cast goes through `T*`, so the address is right even where
    // `EventBase` is not the first base.
    if constexpr (std::is_convertible_v<T*, EventBase*>)
        kind.asEvent = [](void* value) -> EventBase* { return static_cast<T*>(value); };
    // A type without a `value_type` gives false here, not an error. A `std::string` has one, but
    // is not a `std::vector<char>`, so it is no list either.
    kind.isList = requires { requires std::is_same_v<T, std::vector<typename T::value_type>>; };
    return kind;
}

// Inline, so the whole program shares one object per type and its address can be kept.
template <class T>
inline constexpr ValueKind valueKind = MakeValueKind<T>();

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

template <class T>
concept PlainValue =
    OneOf<T, bool, std::string, Vec2, Vec3, Vec4, Vec2Int, Vec3Int, Quat, Color, LayerMask, Curve, Area, Bounds>;

template <PlainValue T>
struct Codec<T> {
    static void Read(T& value, const ContentNode& node, ContentReader& reader);
};

// `bool` counts as arithmetic in C++, and would otherwise match this codec and the plain one
// alike.
template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
    static void Read(T& value, const ContentNode& node, ContentReader& reader) {
        using Limits = std::numeric_limits<T>;
        // Beyond this a double no longer holds every whole number.
        constexpr double highest = std::min<double>(static_cast<double>(Limits::max()), 9e15);
        // Whole numbers are held to the range of `T`: 0 to 255 for an unsigned byte, and
        // -2147483648 to 2147483647 for a 32-bit int, whose lowest value is one further from zero
        // than its highest. A 64-bit type stops near 9e15.
        const auto number = Limits::is_integer
                                ? reader.ReadNumber(node, true, Limits::is_signed ? -highest - 1 : 0, highest)
                                : reader.ReadNumber(node, false, -HUGE_VAL, HUGE_VAL);
        // The cast is reached only with a number that passed the range above; otherwise the field
        // keeps its value.
        if (number)
            value = static_cast<T>(*number);
    }
};

template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(T& value, const ContentNode& node, ContentReader& reader) {
        if (const auto number = reader.ReadEnum(node, Detail::NamesOf<T>()))
            value = static_cast<T>(*number);
    }
};

/// A record, or a module or node that is held by value.
template <class T>
    requires(TypeAccess::IsDescribed<T>())
struct Codec<T> {
    static void Read(T& value, const ContentNode& node, ContentReader& reader) {
        reader.ReadRecord(TypeOf<T>(), &value, node);
    }
    // Uses the same cloner as the surrounding object, so the links and hooks inside the record
    // wait for the same `Finish`.
    static void Copy(T& to, const T& from, Cloner& cloner) { cloner.CopyRecord(TypeOf<T>(), &to, &from); }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const ContentNode& node, ContentReader& reader) {
        reader.ReadReference(value.Erased(), node, Detail::Want<T>());
    }
    static void Copy(Ref<T>& to, const Ref<T>& from, Cloner& cloner) {
        cloner.CopyReference(to.Erased(), from.Erased());
    }
};

/// An owned module or node of any kind that derives from `T`, or a record that may be absent.
template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const ContentNode& node, ContentReader& reader) {
        if constexpr (std::is_base_of_v<Described, T>) {
            // The reader knows the field only as an untyped address, so this function carries the
            // exact pointer type needed to write it.
            const auto assign = [](void* field, const std::shared_ptr<Described>& read) {
                *static_cast<std::shared_ptr<T>*>(field) = std::static_pointer_cast<T>(read);
            };
            reader.ReadNode(&value, assign, node, Detail::Want<T>(), true);
        } else if (node.IsNothing()) {
            value = nullptr;
        } else {
            // Begins from a fresh record, so nothing of an earlier one shows through, unlike
            // `std::optional` below.
            value = std::make_shared<T>();
            reader.Read(*value, node);
        }
    }
    // Two fields that share a node share its copy as well, because `CopyNode` remembers it. A
    // record that is not `Described` is copied once for each pointer to it.
    static void Copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, Cloner& cloner) {
        if constexpr (std::is_base_of_v<Described, T>) {
            to = std::static_pointer_cast<T>(cloner.CopyNode(from.get()));
        } else if (!from) {
            to = nullptr;
        } else {
            to = std::make_shared<T>();
            CopyValue(*to, *from, cloner);
        }
    }
};

/// A link to a node that another field of the same component or asset owns.
template <std::derived_from<Described> T>
struct Codec<T*> {
    // The same call as for an owned node, but with false at the end, and the field receives a bare
    // pointer that keeps nothing alive.
    static void Read(T*& value, const ContentNode& node, ContentReader& reader) {
        const auto assign = [](void* field, const std::shared_ptr<Described>& read) { Assign(field, read.get()); };
        reader.ReadNode(static_cast<void*>(&value), assign, node, Detail::Want<T>(), false);
    }
    // Only noted here, because the target may not have been copied yet. The field is written in
    // `Finish`, so it must not move before then.
    static void Copy(T*& to, T* const& from, Cloner& cloner) {
        cloner.CopyLink(static_cast<void*>(&to), &Assign, from);
    }

private:
    // The cast down holds for clones because a copy is created from the type of its original.
    static void Assign(void* field, Described* node) { *static_cast<T**>(field) = static_cast<T*>(node); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& list, const ContentNode& node, ContentReader& reader) {
        const auto entries = reader.ReadList(node);
        // Sized first, because links are written into the entries afterwards.
        list = std::vector<T>(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const ContentReader::Step step(reader, i);
            // The entries of a `std::vector<bool>` are packed bits that no `bool&` can refer to,
            // so each is read into a variable first.
            if constexpr (std::is_same_v<T, bool>) {
                bool flag = false;
                reader.Read(flag, entries[i]);
                list[i] = flag;
            } else {
                reader.Read(list[i], entries[i]);
            }
        }
    }
    static void Copy(std::vector<T>& to, const std::vector<T>& from, Cloner& cloner) {
        // Entries with a `Copy` may note their own addresses for links and hooks, so the list gets
        // its full size first and does not grow while they are filled.
        if constexpr (requires { &Codec<T>::Copy; }) {
            to = std::vector<T>(from.size());
            for (std::size_t i = 0; i < from.size(); ++i)
                CopyValue(to[i], from[i], cloner);
        } else {
            to = from;
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const ContentNode& node, ContentReader& reader) {
        if (node.IsNothing())
            value.reset();
        else
            reader.Read(value ? *value : value.emplace(), node);
    }
    static void Copy(std::optional<T>& to, const std::optional<T>& from, Cloner& cloner) {
        to.reset();
        if (from)
            CopyValue(to.emplace(), *from, cloner);
    }
};

/// Unlike a list, a mapping of changes adds to what is there.
template <class T, class Order>
struct Codec<std::map<std::string, T, Order>> {
    using Map = std::map<std::string, T, Order>;

    static void Read(Map& map, const ContentNode& node, ContentReader& reader) {
        for (const ContentNode& entry : reader.ReadMapping(node)) {
            const ContentReader::Step step(reader, entry.Key());
            // A new key gets a default entry, and a known one is read over. With a: 1 and b: 2 in
            // the map, reading b: 3 and c: 4 leaves a: 1, b: 3, c: 4. Entries of a map do not move
            // when others are added, so noted addresses stay good.
            reader.Read(map[entry.Key()], entry);
        }
    }
    // Unlike `Read`, this clears first, so the copy has exactly the keys of `from`.
    static void Copy(Map& to, const Map& from, Cloner& cloner) {
        to.clear();
        for (const auto& [key, value] : from)
            CopyValue(to[key], value, cloner);
    }
};

}
