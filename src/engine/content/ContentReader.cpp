/*
 * Fills objects from content nodes, guided by the field tables of their `Type`. `Fill` starts at
 * `ReadRecord`, which hands each entry to `ReadField`; the field's codec may call back into the
 * reader for numbers, lists, references and nested records. Meanwhile `path` follows the place
 * being read, for errors, and labels, links and hooks pile up. They are worked off only when the
 * whole tree is read, because a link may name a node that comes later.
 */
#include "engine/content/ContentReader.h"

#include "engine/content/Catalogue.h"
#include "engine/content/ContentNames.h"
#include "engine/loop/Log.h"
#include "engine/scene/Component.h"

namespace Engine {

namespace {

/// "Body/Chest:Healthy" is a place and, optionally, the kind of component wanted there.
struct ReferenceText {
    // Only the first colon splits, so "Body:Engine::Camera" asks for the kind "Engine::Camera".
    // Both parts are views into `text`, which must outlive them.
    explicit ReferenceText(std::string_view text) : place(text.substr(0, text.find(':'))) {
        if (place.size() < text.size())
            kind = text.substr(place.size() + 1);
    }

    std::string_view place;
    std::string_view kind;
};

// Climbs from the object's own type to its bases, so naming a base kind also accepts what derives
// from it.
bool IsOfKind(const Described& object, std::string_view kind) {
    for (const Type* type = &object.GetType(); type; type = type->Base())
        if (type->ShortName() == kind || type->Name() == kind)
            return true;
    return false;
}

/// The nearest object at `path`: below `self`, else at or below each ancestor in turn, as far as `root`.
SceneObject* FindNearest(SceneObject& self, SceneObject& root, std::string_view path) {
    // `self` must be `root` or lie below it, since the climbs stop by meeting `root`. A leading
    // "/" starts at the root, and no wider scope is then searched.
    SceneObject* start = &self;
    if (path.starts_with('/')) {
        start = &root;
        path.remove_prefix(1);
    }
    // Each turn climbs one parent: "../../Door" becomes "../Door", then "Door", two levels up.
    // Climbing above the root finds nothing. The `min` is for a final "..", which has no slash to
    // remove.
    while (path == ".." || path.starts_with("../")) {
        if (start == &root)
            return nullptr;
        start = start->Parent().Get();
        path.remove_prefix(std::min<std::size_t>(3, path.size()));
    }
    // A bare "@" ends here with `self`, "@/" with the root and "@.." with the parent.
    if (path.empty())
        return start;

    const std::string_view first = path.substr(0, path.find('/'));
    for (SceneObject* scope = start; scope; scope = scope == &root ? nullptr : scope->Parent().Get()) {
        if (const auto below = scope->FindDescendant(path))
            return below.Get();
        // A scope can itself be the first part of the path: for "Body/Chest", a scope named "Body"
        // is asked for its child "Chest". Its descendants were tried first, so they win over it.
        if (scope->Name() == first)
            if (SceneObject* own = first == path ? scope : scope->FindChild(path.substr(first.size() + 1)).Get())
                return own;
    }
    return nullptr;
}

// Helps when only the namespace is wrong: "Game::Camera" is cut to "Camera", and each type with
// that short name is offered. Without a colon, `rfind` plus one wraps to 0 and the whole name is
// compared.
std::string SuggestKinds(std::string_view name) {
    const std::string_view shortName = name.substr(name.rfind(':') + 1);
    std::string suggestions;
    for (const Type* type : Type::All())
        if (type->ShortName() == shortName)
            suggestions.append(suggestions.empty() ? "; there is " : " and ").append(type->Name());
    return suggestions;
}

}

Object* Detail::Select(Object* resource, const Wanted& wanted, std::string_view kind) {
    const auto fits = [&](Object* candidate) {
        return wanted.cast(candidate) && (kind.empty() || IsOfKind(*candidate, kind));
    };
    if (fits(resource))
        return resource;
    if (const auto* object = Cast<SceneObject>(resource))
        for (const Ref<Component>& component : object->Components())
            if (fits(component.Get()))
                return component.Get();
    return nullptr;
}

// A field "slots", its entry 2 and that entry's field "item" make the path "slots[2].item".
ContentReader::Step::Step(ContentReader& reader, std::string_view field)
    : reader(reader), outerLength(reader.path.size()) {
    reader.path.append(reader.path.empty() ? "" : ".").append(field);
}

ContentReader::Step::Step(ContentReader& reader, std::size_t index) : reader(reader), outerLength(reader.path.size()) {
    fmt::format_to(std::back_inserter(reader.path), "[{}]", index);
}

// Cuts the path back to its length before this step, so steps must end in the reverse order of
// their start, as nested scopes do.
ContentReader::Step::~Step() {
    reader.path.resize(outerLength);
}

ContentReader::ContentReader(Object* host, SceneObject* self, SceneObject* root) : host(host), self(self), root(root) {}

Object* ContentReader::DefaultTarget() const {
    return self ? self : host;
}

void ContentReader::Error(const ContentNode& node, std::string_view problem) {
    Log::Error(fmt::format("{}: {}", Where(node), problem), host);
}

// Outside any step the path is empty, and the node's own key stands in for it.
std::string ContentReader::Where(const ContentNode& node) const {
    const std::string& field = path.empty() ? node.Key() : path;
    return field.empty() ? node.Place() : fmt::format("{}: {}", node.Place(), field);
}

void ContentReader::Fill(const Type& type, void* instance, const ContentNode& node,
                         std::span<const std::string_view> handled) {
    ReadRecord(type, instance, node, handled);
    // Links come before the hooks, so that a hook sees them settled. Labels go last: they hold on
    // to their nodes, and a later `Fill` must not link to them.
    SettleLinks();
    for (const auto& [hook, filled] : std::exchange(filledHooks, {}))
        hook(filled);
    labels.clear();
}

// A whole number may be written as "3.0", but not "2.5". A number outside the bounds is refused,
// not clamped; clamping belongs to a field's own range, in `ReadField`.
std::optional<double> ContentReader::ReadNumber(const ContentNode& node, bool whole, double lowest, double highest) {
    const auto number = node.Number();
    if (number && (!whole || *number == std::floor(*number)) && *number >= lowest && *number <= highest)
        return number;
    Error(node, fmt::format("expected a {}number, not '{}'", whole ? "whole " : "", node.Text()));
    return std::nullopt;
}

std::optional<int> ContentReader::ReadEnum(const ContentNode& node, const Detail::EnumNames& names) {
    // Entries of a list are joined as flags: names worth 1 and 4 give 5. An entry that cannot be
    // read adds no bits, and an empty list gives 0.
    if (node.IsList()) {
        int flags = 0;
        for (const ContentNode& entry : node.Entries())
            flags |= ReadEnum(entry, names).value_or(0);
        return flags;
    }
    // A number is taken as it is, without a look at the names.
    if (node.Number()) {
        int number = 0;
        Read(number, node);
        return number;
    }
    const auto value = names.Find(node.Text());
    if (!value)
        Error(node, fmt::format("'{}' is none of {}", node.Text(), names.List()));
    return value;
}

// A wrong shape is logged and gives an empty span, so callers can loop over the result without a
// test. The span views the node's own entries.
std::span<const ContentNode> ContentReader::ReadList(const ContentNode& node) {
    if (node.IsList() || node.IsNothing())
        return node.Entries();
    Error(node, "expected a list");
    return {};
}

std::span<const ContentNode> ContentReader::ReadMapping(const ContentNode& node) {
    if (node.IsMapping() || node.IsNothing())
        return node.Entries();
    Error(node, "expected a mapping");
    return {};
}

void ContentReader::ReadRecord(const Type& type, void* instance, const ContentNode& node,
                               std::span<const std::string_view> handled) {
    if (host && type.asTracked)
        type.asTracked(instance)->TieTo(*host);

    // Each part of the type may take the short form, first by its own reader, then by passing a
    // scalar or list to its `shortFormField`. `ReadField` returns true once the field exists, even
    // if its value was refused, so a bad value is not reported again as a missing mapping.
    const bool wasShortForm = type.AnyInChain(instance, [&](const Type& part, void* partInstance) {
        if (part.readShortForm && part.readShortForm(partInstance, node, *this))
            return true;
        return !part.shortFormField.empty() && (node.IsScalar() || node.IsList()) &&
               ReadField(part, partInstance, part.shortFormField, node);
    });
    if (!wasShortForm) {
        for (const ContentNode& entry : ReadMapping(node)) {
            if (std::ranges::find(handled, entry.Key()) != handled.end())
                continue;
            const Step step(*this, entry.Key());
            if (!ReadField(type, instance, entry.Key(), entry))
                Error(entry, fmt::format("{} has no such field", type.Name()));
        }
    }
    // Both steps need the final values: a field that content leaves out is judged by, and gives
    // names from, what it holds now.
    CheckLeftOut(type, instance, node, wasShortForm);
    if (ContentNames::IsCollecting())
        GiveNames(type, instance, node);

    // Nested records were read above, so their hooks stand before those of the record around them.
    // The hooks keep bare pointers, so a record must stay in place until `Fill` has run them.
    type.AnyInChain(instance, [&](const Type& part, void* partInstance) {
        if (part.onFilled)
            filledHooks.emplace_back(part.onFilled, partInstance);
        return false;
    });
}

// The result says whether the field exists, not whether its value was good; false becomes "has no
// such field" in `ReadRecord`.
bool ContentReader::ReadField(const Type& type, void* instance, std::string_view name, const ContentNode& node) {
    return type.AnyInChain(instance, [&](const Type& part, void* partInstance) {
        const auto field = std::ranges::find(part.fields, name, &Type::Field::name);
        if (field == part.fields.end())
            return false;
        void* value = field->locate(partInstance);
        field->kind->read(value, node, *this);
        // Clamping changes the value in place, so the check below sees what is really kept. With a
        // range of 0 to 10 and unit "s", a written 12 logs "12s is outside its range, 0 to 10s;
        // 10s is used".
        if (const auto& range = field->range) {
            if (const auto clamped = range->clamp(value, range->lowest, range->highest)) {
                // As written, where it was written as one number.
                const std::string was = node.IsScalar() ? node.Text() : fmt::format("{}", clamped->was);
                Error(node, fmt::format("{1}{0} is outside its range, {2} to {3}{0}; {4}{0} is used", range->unit, was,
                                        range->lowest, range->highest, clamped->used));
            }
        }
        if (field->check)
            if (const std::optional<std::string> problem = field->check(value))
                Error(node, *problem);
        // Only written fields ask, because only they pass through here. `Where` is taken now,
        // while `path` still leads to this field.
        if (field->naming && !field->naming->gives && ContentNames::IsCollecting()) {
            FoundNames names;
            field->naming->get(value, node, names);
            for (std::string& name : names.known)
                ContentNames::Ask(field->naming->set, std::move(name), Where(node));
        }
        return true;
    });
}

void ContentReader::GiveNames(const Type& type, void* instance, const ContentNode& node) {
    type.AnyInChain(instance, [&](const Type& part, void* partInstance) {
        for (const Type::Field& field : part.fields) {
            if (!field.naming || !field.naming->gives)
                continue;
            // In the short form the record's own node is the written value. A field left out of a
            // mapping also gets that node, though it holds nothing written for the field.
            const ContentNode* written = node.IsMapping() ? node.Find(field.name) : nullptr;
            FoundNames names;
            field.naming->get(field.locate(partInstance), written ? *written : node, names);
            for (std::string& name : names.known)
                ContentNames::Give(field.naming->set, std::move(name));
            if (names.unknown)
                ContentNames::GiveAny(field.naming->set);
        }
        return false;
    });
}

// Written fields were checked in `ReadField`, so passing over them keeps a problem from being
// logged twice. A field with `checkLeftOut` must also have a `check`, which is called here without
// a test.
void ContentReader::CheckLeftOut(const Type& type, void* instance, const ContentNode& node, bool wasShortForm) {
    type.AnyInChain(instance, [&](const Type& part, void* partInstance) {
        for (const Type::Field& field : part.fields) {
            if (!field.checkLeftOut)
                continue;
            // The short form writes its one field; a mapping may write any.
            const bool written =
                wasShortForm ? field.name == part.shortFormField : node.IsMapping() && node.Find(field.name) != nullptr;
            if (written)
                continue;
            if (const std::optional<std::string> problem = field.check(field.locate(partInstance))) {
                // The error carries the line of the record and the name of the field that is
                // absent from it.
                const Step step(*this, field.name);
                Error(node, *problem);
            }
        }
        return false;
    });
}

// The fallback serves only when no kind is written; an unknown kind never turns into it. Null
// means that the error is already logged, so callers just return.
const Type* ContentReader::ReadKind(const ContentNode& node, const Type* fallback) {
    const Type* type = node.Kind().empty() ? fallback : Type::Find(node.Kind());
    if (type && type->create)
        return type;

    if (node.Kind().empty())
        Error(node, "expected a kind, written as !Namespace::Kind");
    else if (type)
        Error(node, fmt::format("'{}' is abstract, or no kind that can stand here", node.Kind()));
    else
        Error(node, fmt::format("unknown kind '{}'{}", node.Kind(), SuggestKinds(node.Kind())));
    return nullptr;
}

void ContentReader::ReadNode(void* field, Assign assign, const ContentNode& node, const Detail::Wanted& wanted,
                             bool mayCreate) {
    if (node.IsNothing())
        return assign(field, nullptr);
    // The target may not be read yet, so the link waits for `SettleLinks`. Until then `field` and
    // the content node must stay where they are. The "#" needs quotes in YAML, or it starts a
    // comment and the value reads as nothing.
    if (node.IsScalar() && node.Text().starts_with('#'))
        return links.push_back({field, assign, &node, wanted, path});
    if (!mayCreate)
        return Error(node, "expected a link to a node, written as \"#name\"");

    const Type* type = ReadKind(node, wanted.type ? &wanted.type() : nullptr);
    if (!type)
        return;
    // Kinds that derive from `Object` are not created here, and `created` stays null for them.
    const std::shared_ptr<Described> created = type->IsA(TypeOf<Object>()) ? nullptr : type->Create();
    if (!wanted.cast(created.get()))
        return Error(node, fmt::format("{} is not a {}", type->Name(), NameOf(*wanted.name)));

    constexpr std::string_view labelKey = "$id";
    // "$id" wins over "name". Only "$id" is passed over as a field below; "name" is still read
    // like any other. A node with neither cannot be linked to.
    if (const ContentNode* label = node.Find(labelKey) ? node.Find(labelKey) : node.Find("name"))
        labels.push_back({label->Text(), path, created});
    ReadRecord(*type, created->DescribedInstance(), node, {&labelKey, 1});
    assign(field, created);
}

void ContentReader::SettleLinks() {
    for (const Link& link : std::exchange(links, {})) {
        // Of several nodes with one name, the link means the one whose place in the file shares most with its own.
        const Label* nearest = nullptr;
        // Starts below zero so that a label sharing no characters can still win.
        std::ptrdiff_t mostShared = -1;
        for (const Label& label : labels) {
            // Counts equal leading characters. For a link at "states[1].next", a label at
            // "states[1].inner" shares 10 and one at "states[0]" only 7, so the first is meant. On
            // a tie the label read earlier stays.
            const auto shared = std::ranges::mismatch(label.path, link.path).in1 - label.path.begin();
            if (label.name == link.node->Text().substr(1) && link.wanted.cast(label.node.get()) &&
                shared > mostShared) {
                nearest = &label;
                mostShared = shared;
            }
        }

        // Puts back the path that the link was read at, so an error names its field.
        const Step step(*this, link.path);
        if (nearest)
            link.assign(link.field, nearest->node);
        else
            Error(*link.node, fmt::format("no {} is named '{}'", NameOf(*link.wanted.name), link.node->Text()));
    }
}

// A mapping or a written kind is an inline asset, "@" looks in the scene tree, and other scalars
// go to the catalogue. Nothing gives an empty reference without an error.
void ContentReader::ReadReference(Detail::RefBase& reference, const ContentNode& node, const Detail::Wanted& wanted) {
    Object* found = nullptr;
    if (node.IsMapping() || !node.Kind().empty())
        found = ReadInlineAsset(node, wanted);
    else if (node.IsScalar())
        found = node.Text().starts_with('@') ? FindInTree(node, wanted) : FindInCatalogue(node, wanted);
    else if (node.IsList())
        Error(node, "expected a reference");

    // Cleared before the result is known, so a reference that fails ends up empty and does not
    // keep its earlier target.
    reference = {};
    if (found)
        reference = {wanted.cast(found), Detail::LifePointer<true>(found->TrackedLife())};
}

Object* ContentReader::FindInTree(const ContentNode& node, const Detail::Wanted& wanted) {
    const ReferenceText text(std::string_view(node.Text()).substr(1));
    // For an asset there is no tree: only "@", with or without a kind, finds anything, and that is
    // the host. Where `self` is given, `root` must be too.
    Object* object = self ? FindNearest(*self, *root, text.place) : text.place.empty() ? host : nullptr;
    if (!object) {
        Error(node, fmt::format("there is no object '{}'", node.Text()));
        return nullptr;
    }
    Object* selected = Detail::Select(object, wanted, text.kind);
    if (!selected)
        Error(node, fmt::format("'{}' has no {}", node.Text(), NameOf(*wanted.name)));
    return selected;
}

Object* ContentReader::FindInCatalogue(const ContentNode& node, const Detail::Wanted& wanted) {
    const ReferenceText text(node.Text());
    Catalogue& catalogue = Catalogue::Current();
    Object* found = catalogue.Load(text.place, wanted, text.kind);
    // Asking `Has` tells a wrong name apart from an asset that exists but does not give what the
    // field wants.
    if (!found)
        Error(node, catalogue.Has(text.place) ? fmt::format("'{}' gives no {}", node.Text(), NameOf(*wanted.name))
                                              : fmt::format("there is no asset or template '{}'", node.Text()));
    return found;
}

Object* ContentReader::ReadInlineAsset(const ContentNode& node, const Detail::Wanted& wanted) {
    const Type* type = ReadKind(node, wanted.type ? &wanted.type() : nullptr);
    if (!type)
        return nullptr;
    // Only kinds of `DataAsset` can be written in place; for others the catalogue is not asked to
    // read anything.
    Object* asset = type->IsA(TypeOf<DataAsset>()) ? &Catalogue::Current().ReadInlineAsset(*type, node) : nullptr;
    if (wanted.cast(asset))
        return asset;
    Error(node, fmt::format("expected a reference to a {}", NameOf(*wanted.name)));
    return nullptr;
}

}
