#pragma once

#include "engine/content/ContentNode.h"
#include "engine/object/Ref.h"
#include "engine/object/TypeAccess.h"

namespace Engine {

class Object;
class SceneObject;
template <class T>
struct Codec;

namespace Detail {

class EnumNames;

/// The class or interface that a field asks for.
struct Wanted {
    void* (*cast)(Described* candidate);
    const std::type_info* name;
    const Type& (*type)(); // None for an interface.
};

template <class T>
constexpr Wanted Want() {
    Wanted wanted{[](Described* candidate) -> void* { return Cast<T>(candidate); }, &typeid(T), nullptr};
    if constexpr (TypeAccess::IsDescribed<T>())
        wanted.type = &TypeOf<T>;
    return wanted;
}

/// `resource` itself or its first component, whichever is wanted and, if `kind` names one, of that kind.
Object* Select(Object* resource, const Wanted& wanted, std::string_view kind = {});

}

/// Fills one component or asset from its content. A problem is logged with its file, line and field, the value keeps
/// what it had, and reading goes on.
class ContentReader {
public:
    /// `self` is the scene object that "@" means, and `root` the one that "@/" means; none for an asset.
    explicit ContentReader(Object* host, SceneObject* self = nullptr, SceneObject* root = nullptr);

    /// Reads any field type; for short forms.
    template <class T>
    void Read(T& value, const ContentNode& node) {
        Codec<T>::Read(value, node, *this);
    }

    void Error(const ContentNode& node, std::string_view problem);
    /// The file, line and field that an error about `node` begins with: "shop/Screen.template.yaml:4: itemsSlot".
    std::string Where(const ContentNode& node) const;

    /// What "@" means: the scene object being filled, or else the asset.
    Object* DefaultTarget() const;

    /// Reads the fields of a whole object, then settles the links among its nodes. Keys in `handled` are passed over.
    void Fill(const Type& type, void* instance, const ContentNode& node,
              std::span<const std::string_view> handled = {});

    // What the codecs are made of.

    /// Notes, while it lives, which field or list entry is being read.
    class Step {
    public:
        Step(ContentReader& reader, std::string_view field);
        Step(ContentReader& reader, std::size_t index);
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        ~Step();

    private:
        ContentReader& reader;
        std::size_t outerLength;
    };

    using Assign = void (*)(void* field, const std::shared_ptr<Described>& node);

    std::optional<double> ReadNumber(const ContentNode& node, bool whole, double lowest, double highest);
    std::optional<int> ReadEnum(const ContentNode& node, const Detail::EnumNames& names);
    /// The entries of a list; nothing counts as an empty one.
    std::span<const ContentNode> ReadList(const ContentNode& node);
    std::span<const ContentNode> ReadMapping(const ContentNode& node);
    void ReadRecord(const Type& type, void* instance, const ContentNode& node,
                    std::span<const std::string_view> handled = {});
    void ReadReference(Detail::RefBase& reference, const ContentNode& node, const Detail::Wanted& wanted);
    /// A module or node: a new one when `mayCreate`, or a "#link" to one that is written elsewhere.
    void ReadNode(void* field, Assign assign, const ContentNode& node, const Detail::Wanted& wanted, bool mayCreate);
    /// The kind that `node` names, or `fallback` when it names none.
    const Type* ReadKind(const ContentNode& node, const Type* fallback = nullptr);

private:
    struct Label {
        std::string name;
        std::string path;
        std::shared_ptr<Described> node;
    };
    struct Link {
        void* field;
        Assign assign;
        const ContentNode* node;
        Detail::Wanted wanted;
        std::string path;
    };

    bool ReadField(const Type& type, void* instance, std::string_view name, const ContentNode& node);
    /// Asks the rules of the fields that `node` leaves out, and that must hold also then.
    void CheckLeftOut(const Type& type, void* instance, const ContentNode& node, bool wasShortForm);
    /// Notes the names that the fields of a record give, written or not; see `ContentNames`.
    void GiveNames(const Type& type, void* instance, const ContentNode& node);
    Object* FindInTree(const ContentNode& node, const Detail::Wanted& wanted);
    Object* FindInCatalogue(const ContentNode& node, const Detail::Wanted& wanted);
    Object* ReadInlineAsset(const ContentNode& node, const Detail::Wanted& wanted);
    void SettleLinks();

    Object* host;
    SceneObject* self;
    SceneObject* root;
    std::string path;
    std::vector<Label> labels;
    std::vector<Link> links;
    std::vector<std::pair<void (*)(void*), void*>> filledHooks;
};

}
