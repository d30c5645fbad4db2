#pragma once

#include "engine/content/ContentNode.h"

namespace Engine {

/// The names that one value gives or asks for. A value that is settled only as the game runs, such as a variable left
/// empty, is `unknown`: where it gives, any name of its set may be given, and where it asks, nothing is asked.
struct FoundNames {
    std::vector<std::string> known;
    bool unknown = false;
};

/// How the value of a field is read as the names that it gives or asks for; see `FieldOptions::Gives`. A field type of
/// our own specialises this beside its definition, as `NamesOf<PavroString>` does:
///
///     static void Get(const T& value, const ContentNode& node, FoundNames& names);
///
/// `node` is what content wrote for the value, for a type that keeps only a hash of its name.
template <class T>
struct NamesOf {};

template <>
struct NamesOf<std::string> {
    static void Get(const std::string& value, const ContentNode&, FoundNames& names) { names.known.push_back(value); }
};

template <class T>
concept Nameable =
    requires(const T& value, const ContentNode& node, FoundNames& names) { NamesOf<T>::Get(value, node, names); };

template <Nameable T>
struct NamesOf<std::vector<T>> {
    static void Get(const std::vector<T>& values, const ContentNode& node, FoundNames& names) {
        const std::span<const ContentNode> entries = node.IsList() ? node.Entries() : std::span<const ContentNode>();
        for (std::size_t i = 0; i < values.size(); ++i)
            NamesOf<T>::Get(values[i], i < entries.size() ? entries[i] : node, names);
    }
};

/// Names by which one piece of content finds another where no reference can say it: the category of a character's
/// slot that a shop asks for, a state that a component asks an animator to play. The one that asks is often read long
/// before, or without, the one that gives, and which of them meet is known only as the game runs. So while
/// `Catalogue::LoadEverything` reads every file, the reader notes each name that a field gives and each that a field
/// asks for, and at its end every name asked for must be one that something in the content gives.
class ContentNames {
public:
    /// From now on the reader notes names, until `Resolve`.
    static void Collect();
    static bool IsCollecting();

    static void Give(std::string_view set, std::string name);
    /// A value of `set` that is settled only as the game runs: any name of the set may be given, so none is refused.
    static void GiveAny(std::string_view set);
    /// `where` is the file, line and field that asks, as an error begins: "shop/Screen.template.yaml:4: itemsSlot".
    static void Ask(std::string_view set, std::string name, std::string where);

    /// Logs an error for each name asked for that nothing gave, ends the collecting, and gives the number of errors.
    static int Resolve();
};

}
