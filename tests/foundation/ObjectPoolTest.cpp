/*
 * Checks a pool that creates objects through a factory, hands out free ones and takes them back
 * for reuse. Objects in use are recorded in userDict, and Get calls the factory only when no free
 * object is left. The factory numbers its items, so the tests can tell a reused object from a new
 * one.
 */
#include "foundation/ObjectPool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameTest.h"

namespace {

struct Item {
    int id = 0;
};

// A pool of shared items with a counter of how many the pool had to make.
class ObjectPoolTest : public GameTest {
protected:
    ObjectPool<std::shared_ptr<Item>> MakePool(int size) {
        // Ids start at 1, and created_ is always the id of the newest item. The factory captures
        // the test object, so the pool must not outlive it.
        return ObjectPool<std::shared_ptr<Item>>([this] { return std::make_shared<Item>(Item{++created_}); },
                                                 size);
    }
    int created_ = 0;
};

TEST_F(ObjectPoolTest, PoolOfSizeZeroCreatesOnFirstGet) {
    auto pool = MakePool(0);
    EXPECT_EQ(created_, 0);
    auto item = pool.Get();
    EXPECT_EQ(created_, 1);
    EXPECT_EQ(item->id, 1);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(ObjectPoolTest, GetHandsOutFreeObjectsInCreationOrderAndGrowsWhenNoneIsFree) {
    auto pool = MakePool(2);
    EXPECT_EQ(created_, 2);
    auto first = pool.Get();
    auto second = pool.Get();
    auto third = pool.Get();
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(second->id, 2);
    EXPECT_EQ(third->id, 3);
    // The pool began with two objects, so the third Get had to grow it, and all three now count as
    // in use.
    EXPECT_EQ(pool.userDict.size(), 3u);

    pool.Release(second);
    pool.Release(first);
    // The first free container in creation order, not the last released.
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(created_, 3);
}

TEST_F(ObjectPoolTest, ReleasedObjectIsHandedOutAgain) {
    auto pool = MakePool(0);
    auto x = pool.Get();
    // With false, the entry leaves userDict at once.
    pool.Release(x, false);
    EXPECT_TRUE(pool.userDict.empty());
    EXPECT_EQ(pool.Get(), x);
    EXPECT_EQ(created_, 1);
}

TEST_F(ObjectPoolTest, ReleaseOfAForeignObjectWarnsAndChangesNothing) {
    auto pool = MakePool(1);
    auto handed = pool.Get();
    auto stranger = std::make_shared<Item>();
    pool.Release(stranger);
    EXPECT_TRUE(LogContains("warning: This object pool does not contain the item provided: 0x"));
    EXPECT_EQ(pool.userDict.size(), 1u);
    EXPECT_EQ(pool.CountUsed(), 1);
    // Still handed out: the next Get makes a new object.
    EXPECT_NE(pool.Get(), handed);
}

TEST_F(ObjectPoolTest, WarningNamesAPlainValueAsIs) {
    int next = 0;
    // Filling the pool to size 1 uses up the value 0, so 41 never came from it.
    ObjectPool<int> pool([&next] { return next++; }, 1);
    pool.Release(41);
    EXPECT_TRUE(LogContains("This object pool does not contain the item provided: 41"));
}

TEST_F(ObjectPoolTest, ReleasingEveryObjectWhileWalkingUserDictThenEmptyingIt) {
    auto pool = MakePool(0);
    std::vector<std::shared_ptr<Item>> handed{pool.Get(), pool.Get(), pool.Get()};
    // With true, the objects become free but their entries stay in userDict, so the loop does not
    // erase from the map it is walking. The caller has to clear the map afterwards.
    for (auto& [item, container] : pool.userDict) pool.Release(item, true);
    EXPECT_EQ(pool.userDict.size(), 3u);
    pool.userDict.clear();

    std::vector<std::shared_ptr<Item>> again{pool.Get(), pool.Get(), pool.Get()};
    EXPECT_EQ(again, handed);
    EXPECT_EQ(created_, 3);
    EXPECT_EQ(pool.userDict.size(), 3u);
}

TEST_F(ObjectPoolTest, ClearForgetsEverythingButLeavesTheObjects) {
    auto pool = MakePool(2);
    auto kept = pool.Get();
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.userDict.empty());
    EXPECT_EQ(kept->id, 1);
    // Clear also drops the free item 2, so the next Get has nothing to reuse and makes item 3.
    EXPECT_EQ(pool.Get()->id, 3);
}

}  // namespace
