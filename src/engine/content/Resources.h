#pragma once

#include "engine/object/Callback.h"
#include "engine/object/Object.h"

namespace Engine {

/// Finds assets and templates by their path in the content folder, without the extension ("Consumables/Coins").
/// For a template, `T` is `SceneObject` or a component on its root.
class Resources {
public:
    /// None, silently, when there is no such resource of that type.
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Ref<Object>(Find(path, Detail::Want<T>())).As<T>();
    }

    /// Everything of that type in a folder and below it, sorted by path.
    template <class T>
    static std::vector<Ref<T>> LoadAll(std::string_view folder) {
        std::vector<Ref<T>> found;
        for (Object* object : FindAll(folder, Detail::Want<T>()))
            found.push_back(Cast<T>(object));
        return found;
    }

    /// Answers on the next frame, with none when there is no such resource.
    template <class T>
    static void LoadAsync(std::string path, Callback<Ref<T>> onLoaded) {
        OnNextFrame([path = std::move(path), onLoaded = std::move(onLoaded)] { onLoaded(Load<T>(path)); });
    }

    static bool Exists(std::string_view path);

    /// Loads every file, logging each problem; gives the number of files.
    static int LoadEverything();

private:
    static Object* Find(std::string_view path, const Detail::Wanted& wanted);
    static std::vector<Object*> FindAll(std::string_view folder, const Detail::Wanted& wanted);
    static void OnNextFrame(Callback<> callback);
};

/// The path of a resource that is not loaded with the file that names it. A path that leads nowhere is a content error.
struct AssetAddress {
    std::string path;
};

template <>
struct Codec<AssetAddress> {
    static void Read(AssetAddress& address, const ContentNode& node, ContentReader& reader);
};

/// One counted use of a resource that is loaded by its address. Copies are the same use.
class AssetHandle {
public:
    AssetHandle() = default;

    template <class T>
    static AssetHandle Load(const AssetAddress& address) {
        AssetHandle handle(address, &LoadAs<T>);
        handle.Finish();
        return handle;
    }

    /// Ends on the next frame and then calls `onDone`, unless it was released before.
    template <class T>
    static AssetHandle LoadAsync(const AssetAddress& address, Callback<> onDone) {
        AssetHandle handle(address, &LoadAs<T>);
        handle.FinishNextFrame(std::move(onDone));
        return handle;
    }

    /// How many handles hold that address.
    static int UseCount(const AssetAddress& address);

    /// Neither empty nor released.
    bool IsValid() const;
    bool IsDone() const;
    /// None until it is done, and when it failed.
    Ref<Object> Result() const;
    void Release();

private:
    struct Use;
    using Loader = Ref<Object> (*)(std::string_view path);

    template <class T>
    static Ref<Object> LoadAs(std::string_view path) {
        return Resources::Load<T>(path);
    }

    AssetHandle(const AssetAddress& address, Loader loader);
    void Finish() const;
    void FinishNextFrame(Callback<> onDone) const;

    std::shared_ptr<Use> use;
};

}
