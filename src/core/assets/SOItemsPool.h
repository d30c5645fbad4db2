#pragma once

#include "core/Core.h"
#include "core/saving/IResettable.h"

namespace PavroKit {

/// The saved progress of an `SOItemsPool`, which deals in indices only.
class SOItemsPoolBase : public DataAsset, public IResettable {
    ENGINE_TYPE(SOItemsPoolBase, DataAsset);

public:
    /// Sequential and random items together.
    int UsedItemsCount();
    void SetUsedItemsCount(int count);

    void ResetSavedData() override;

protected:
    struct Draw {
        bool isSequential;
        int index;
    };

    void OnEnabled() override { EnsureInitialized(); }
    std::optional<Draw> DrawNext();

private:
    virtual int SequentialCount() const = 0;
    virtual int RandomCount() const = 0;

    void EnsureInitialized();
    int DrawRandomIndex();
    void BeginCycle();

    std::string id;

    bool isInitialized = false;
    std::string usedCountKey;
    std::string usedIndicesKey;
    int usedItemsCount = 0;
    std::string usedIndicesText;
    std::vector<int> randomListUnusedIndecies;
};

/// Hands out a fixed list in order, then random items, none of them twice until all have been given. It goes on where
/// it was after a restart.
template <class T>
class SOItemsPool : public SOItemsPoolBase {
    ENGINE_TEMPLATE(SOItemsPool, SOItemsPoolBase) {}

public:
    /// None once the sequential items are used up, if there are no random ones.
    const T* GetItem() {
        const auto draw = DrawNext();
        return draw ? &(draw->isSequential ? SequentialItems() : RandomItems())[draw->index] : nullptr;
    }

    virtual std::span<const T> SequentialItems() const = 0;
    virtual std::span<const T> RandomItems() const = 0;

private:
    int SequentialCount() const final { return static_cast<int>(SequentialItems().size()); }
    int RandomCount() const final { return static_cast<int>(RandomItems().size()); }
};

}
