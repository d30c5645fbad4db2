/*
 * Links scene objects into a tree and derives from it whether each one is active and where it
 * stands in the world. A change of parent or of the switch first settles links, scene pointers and
 * activity flags, and then `Reconcile` lets the components run the life-cycle callbacks that are
 * due. World placement is computed lazily: a write marks the subtree stale, and the next read
 * rebuilds it from the parents down. Components hear of changes through `Notify`, filtered by bit
 * masks. An object without a scene is a template, which stays inactive and skips those callbacks.
 */
#include "engine/scene/SceneObject.h"

#include "engine/loop/Global.h"
#include "engine/loop/Log.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneGraph.h"

#include <ranges>

namespace Engine {

namespace {

/// The components that tree walks are about to call. Nested walks stack theirs on top, so that none allocates.
struct WalkStack {
    std::vector<Component*> components;
};

/// What an object holds is alive for as long as it is linked, so the walks that run with every move skip the checks of
/// `Ref`, which each cost a read from elsewhere in memory.
template <class T>
auto Linked(const std::vector<Ref<T>>& held) {
    // The view reads `held` as it goes, so that vector must not grow or shrink during the loop.
    return std::views::transform(held, [](const Ref<T>& ref) { return static_cast<T*>(ref.Erased().pointer); });
}

// Axis by axis, with 0 where the divisor is 0: (6, 4, 5) by (2, 0, 5) gives (3, 0, 1). A flattened
// axis thus yields no infinities.
Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis)
        value[axis] = divisor[axis] != 0 ? value[axis] / divisor[axis] : 0;
    return value;
}

}

ENGINE_DESCRIBE(SceneObject) {
    ENGINE_FIELD(name);
    ENGINE_FIELD_AS("active", activeSelf);
    ENGINE_FIELD(layer);
    ENGINE_FIELD_AS("position", localPosition);
    ENGINE_FIELD_AS("rotation", localRotation);
    ENGINE_FIELD_AS("scale", localScale);
    ENGINE_METHOD(SetActive);
    ENGINE_METHOD(SetAsFirstSibling);
    ENGINE_METHOD(SetAsLastSibling);
}

// Links both directions without telling anyone. `scene` stays null even under a parent; the whole
// tree gets its scene later, when its root goes through `Link`.
SceneObject& SceneObject::Make(std::string name, SceneObject* parent) {
    const std::shared_ptr<SceneObject> object(new SceneObject);
    Adopt(object);
    object->name = std::move(name);
    if (parent) {
        object->parent = parent;
        parent->children.emplace_back(object.get());
    }
    return *object;
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
    SceneObject& object = Make(std::move(name), nullptr);
    // A template parent has a null scene, so an object created under it becomes part of the
    // template.
    object.Link(parent ? parent->scene : &SceneGraph::Current().Active(), parent.Get());
    return &object;
}

void SceneObject::KeepAcrossScenes() {
    if (parent || IsTemplate())
        return Log::Error(Identify(this) + " cannot be kept across scenes: it is not a root of a scene", this);
    Unlink();
    // A single load empties only the loaded scenes, and the kept one is not among them. Activity
    // depends on having a scene, not on which, so the move triggers no life-cycle callbacks.
    Link(&SceneGraph::Current().Kept(), nullptr);
}

void SceneObject::SetLayer(int newLayer) {
    if (newLayer < 0 || newLayer >= LayerCount)
        return Log::Error(fmt::format("{} cannot go to layer {}", Identify(this), newLayer), this);
    layer.index = newLayer;
    Notify(ObjectChange::Layer);
}

// The object's mask covers what its components watch, so a change that nobody watches costs one
// test. This matters because every move comes through here.
void SceneObject::Notify(ObjectChange change) const {
    const auto bit = static_cast<std::uint8_t>(change);
    if (!(watchedChanges & bit))
        return;
    for (Component* component : Linked(components))
        if (component->watchedChanges & bit)
            component->OnOwnerChanged(change);
}

// Life cycle

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active)
        return;
    const bool wasActive = activeInHierarchy;
    // Settles the flags of the whole subtree before any life-cycle callback runs, so that none of
    // them sees a half-switched tree.
    RefreshActivity();
    if (parent)
        parent->Notify(ObjectChange::Children);
    // Under an inactive parent the switch changes nothing in effect, and no callbacks are due.
    if (activeInHierarchy != wasActive)
        Reconcile();
}

// The children's flags build on this one, so the walk stops where the flag stays the same. It
// needs `scene` to be set throughout the subtree beforehand.
void SceneObject::RefreshActivity() {
    const bool active = scene && activeSelf && !IsBeingTornDown() && (!parent || parent->activeInHierarchy);
    if (std::exchange(activeInHierarchy, active) == active)
        return;
    if (!active)
        for (const Ref<Component>& component : components)
            component->StopAllRoutines();
    for (const Ref<SceneObject>& child : children)
        child->RefreshActivity();
}

// The switch of the starting object is not tested, only those of the objects below. So a walk from
// an object just switched off still reaches its own components, which have to be disabled.
void SceneObject::CollectComponents(std::vector<Component*>& collected, Inactive inactive) const {
    for (const Ref<Component>& component : components)
        collected.push_back(component.Get());
    for (const Ref<SceneObject>& child : children)
        if (child->activeSelf || inactive == Inactive::Include)
            child->CollectComponents(collected, inactive);
}

template <class Call>
void SceneObject::ForEachComponentInTree(Inactive inactive, Call call) {
    // Callbacks may rearrange the tree, so the walk goes over what it held at the start.
    auto& stack = Global<WalkStack>().components;
    // A nested walk starts where the outer one ends: if the outer holds entries 0 to 2, the nested
    // one begins at 3 and cuts the stack back to 3. Entries are reached by index because nested
    // pushes may reallocate the vector.
    const std::size_t first = stack.size();
    CollectComponents(stack, inactive);
    for (std::size_t i = first, last = stack.size(); i < last; ++i)
        call(*stack[i]);
    stack.resize(first);
}

void SceneObject::Assemble() {
    if (IsTemplate())
        return;
    ForEachComponentInTree(Inactive::Include,
                           [](Component& component) { Guarded(&component, [&] { component.OnAssembled(); }); });
    Scenes::OnTreeAssembled().Raise(*this);
}

void SceneObject::Reconcile() {
    ForEachComponentInTree(Inactive::Skip, [](Component& component) { component.Reconcile(); });
}

Component* SceneObject::Attach(const Type& type) {
    if (!type.IsA(TypeOf<Component>()))
        throw std::logic_error(type.Name() + " is not a component");
    // The cast is unchecked, and relies on the `IsA` test above.
    const auto component = std::static_pointer_cast<Component>(type.Create());
    if (!component)
        throw std::logic_error(type.Name() + " is abstract, or has no public default constructor");

    Adopt(component);
    component->owningObject = this;
    // Takes over what the component already watches; without this, the early return in `Notify`
    // would keep those changes from it.
    watchedChanges |= component->watchedChanges;
    components.emplace_back(component.get());
    if (IsBeingTornDown())
        Destroy(component.get());
    return component.get();
}

// The same order as for a whole tree: assembled, announced, then reconciled. The event names the
// whole object, so its listeners can meet one object again with each component added.
void SceneObject::Wake(Component& component) {
    if (IsTemplate())
        return;
    Guarded(&component, [&] { component.OnAssembled(); });
    Scenes::OnTreeAssembled().Raise(*this);
    component.Reconcile();
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    Component* component = Attach(type);
    Wake(*component);
    return component;
}

void SceneObject::TearDown(TeardownStage stage) {
    // A child whose parent is going too stays in the parent's list, which spares a search and a
    // notification for each child of a dying tree.
    if (stage == TeardownStage::Doom)
        activeInHierarchy = false;
    else if (stage == TeardownStage::Unlink && !(parent && parent->IsBeingTornDown()))
        Unlink();
}

// Hierarchy

std::vector<Ref<SceneObject>>* SceneObject::Siblings() const {
    // Null for the root of a template, which stands in no list.
    return parent ? &parent->children : scene ? &scene->roots : nullptr;
}

// Expects an object that is in no list yet; one that is linked must go through `Unlink` first.
void SceneObject::Link(Scene* target, SceneObject* newParent) {
    parent = newParent;
    scene = target;
    if (auto* siblings = Siblings())
        siblings->emplace_back(this);
    MarkWorldStale();
    // Must come before `RefreshActivity`: children that still had a null scene would count as
    // inactive.
    Inherit(target);
    RefreshActivity();

    if (parent) {
        parent->Notify(ObjectChange::Children);
        if (parent->IsBeingTornDown())
            Destroy(this);
    }
}

void SceneObject::Unlink() {
    // Runs while `parent` is still set, since that decides which list to search. `scene` is left
    // as it was, and `SetParent` relies on this to make an object a root of the scene it was in.
    if (auto* siblings = Siblings())
        siblings->erase(siblings->begin() + SiblingIndex());
    if (const Ref<SceneObject> oldParent = std::exchange(parent, nullptr))
        oldParent->Notify(ObjectChange::Children);
}

void SceneObject::Inherit(Scene* target) {
    scene = target;
    Notify(ObjectChange::Ancestry);
    for (const Ref<SceneObject>& child : children)
        child->Inherit(target);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    // `IsWithin` also covers the object itself, so no cycle can form. Templates and live objects
    // do not mix in one tree.
    if (newParent && (newParent->IsWithin(*this) || newParent->IsTemplate() != IsTemplate()))
        return Log::Error(fmt::format("{} cannot become a child of {}", Identify(this), Identify(newParent.Get())),
                          this);

    // Under the same parent the local values already give the right place, and the call only moves
    // the object to the end of the order.
    const bool keepsWorld = keep == Keep::WorldPlacement && newParent != parent;
    // Read before `Unlink`, because afterwards the placement would be computed without the old
    // parent.
    const WorldPlacement before = keepsWorld ? World() : WorldPlacement();
    const bool wasActive = activeInHierarchy;
    Unlink();
    Link(newParent ? newParent->scene : scene, newParent.Get());

    if (keepsWorld) {
        // A world scale of 2 under a parent of world scale 4 becomes a local 0.5. The direct write
        // is covered by the next call, which marks the placement stale and notifies.
        localScale = parent ? DivideOrZero(before.scale, parent->WorldScale()) : before.scale;
        SetPositionAndRotation(before.matrix[3], before.rotation);
    }
    if (activeInHierarchy != wasActive)
        Reconcile();
}

Ref<SceneObject> SceneObject::Root() {
    return parent ? parent->Root() : this;
}

Ref<SceneObject> SceneObject::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children[index] : nullptr;
}

// "Body/Chest" splits into "Body" and "Chest". If the first "Body" has no "Chest", later siblings
// of the same name are tried too. Inactive children count.
Ref<SceneObject> SceneObject::FindChild(std::string_view path) const {
    const std::string_view first = path.substr(0, path.find('/'));
    for (const Ref<SceneObject>& child : children)
        if (child->name == first)
            if (auto found = first == path ? child : child->FindChild(path.substr(first.size() + 1)))
                return found;
    return nullptr;
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view path) const {
    std::vector<const SceneObject*> queue{this};
    // Breadth first, so that shallower matches win. The queue grows during the loop, hence the
    // index.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (auto found = queue[i]->FindChild(path))
            return found;
        for (const Ref<SceneObject>& child : queue[i]->children)
            queue.push_back(child.Get());
    }
    return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
    const auto* siblings = Siblings();
    if (!siblings)
        return 0;
    // From the back, where the objects that come and go are.
    auto index = std::ssize(*siblings) - 1;
    // Has no lower bound: the object must be in the list that `Siblings` gives, which does not
    // hold between `Unlink` and `Link`.
    while ((*siblings)[index].Erased().pointer != this)
        --index;
    return static_cast<int>(index);
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings)
        return;
    siblings->erase(siblings->begin() + SiblingIndex());
    // The index counts without the object itself: moving A to 2 in A B C D gives B C A D. The
    // clamp uses the shortened list, so a huge index means the end.
    siblings->emplace(siblings->begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(*siblings)), this);
    if (parent)
        parent->Notify(ObjectChange::Children);
}

// Placement

void SceneObject::UpdateWorld() const {
    // The columns are the rotated axes, each times its scale, and then the position: scale applies
    // first, then rotation, then translation.
    const glm::mat3 axes = glm::mat3_cast(localRotation);
    world = {Mat4(Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0), Vec4(axes[2] * localScale.z, 0),
                  Vec4(localPosition, 1)),
             localRotation, localScale};
    if (parent) {
        // Reading the parent's placement refreshes every stale ancestor, so a fresh object never
        // has a stale one above it. The early return in `MarkWorldStale` depends on that.
        const WorldPlacement& outer = parent->World();
        world = {outer.matrix * world.matrix, outer.rotation * localRotation, outer.scale * localScale};
    }
    worldIsStale = false;
}

void SceneObject::MarkWorldStale() {
    // Below a stale object everything is stale already.
    if (std::exchange(worldIsStale, true))
        return;
    for (SceneObject* child : Linked(children))
        child->MarkWorldStale();
    // Comes after the recursion, so the subtree has been marked by the time this object's
    // components are told.
    Notify(ObjectChange::WorldPlacement);
}

// Two writes with no read of the world placement between them report `LocalPlacement` twice but
// `WorldPlacement` at most once.
void SceneObject::OnLocalPlacementWritten() {
    MarkWorldStale();
    Notify(ObjectChange::LocalPlacement);
}

void SceneObject::SetLocalPosition(Vec3 position) {
    localPosition = position;
    OnLocalPlacementWritten();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    // Elsewhere the conjugate serves as the inverse, which is right only for unit quaternions.
    localRotation = glm::normalize(rotation);
    OnLocalPlacementWritten();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    localScale = scale;
    OnLocalPlacementWritten();
}

Vec3 SceneObject::LocalEulerAngles() const {
    return Math::ToEuler(localRotation);
}

void SceneObject::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalRotation(Math::FromEuler(degrees));
}

Vec3 SceneObject::EulerAngles() const {
    return Math::ToEuler(Rotation());
}

void SceneObject::SetEulerAngles(Vec3 degrees) {
    SetRotation(Math::FromEuler(degrees));
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(Vec3 position, Quat rotation) {
    // Written directly, so that `SetRotation` reports both changes in one notification.
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    SetRotation(rotation);
}

void SceneObject::SetForward(Vec3 direction) {
    SetRotation(Math::LookRotation(direction));
}

Vec3 SceneObject::TransformPoint(Vec3 localPoint) const {
    return WorldMatrix() * Vec4(localPoint, 1);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    // Level by level rather than by an inverse matrix, which a scale of zero does not have.
    const Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    // Undoes translation, rotation and scale in that order. With a root parent at (10, 0, 0),
    // unrotated and scaled by 2, the world point (14, 0, 0) becomes (2, 0, 0) in the parent's
    // space. An axis scaled to zero gives 0.
    return DivideOrZero(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

}
