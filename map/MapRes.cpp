/*
 * Supplies the map's levels, chests, flower plots and flower bodies from pools. Levels and plots
 * have one pool each, while chests are pooled by type and bodies by name, in pools made on first
 * request. The pools' factories copy a prototype node or build a template under a parent, and can
 * give null. The refresh and query methods walk the items in use, and Release destroys those.
 */
#include "map/MapRes.h"

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "foundation/LoadMgr.h"
#include "map/Chest.h"
#include "map/Flower.h"
#include "map/FlowerBody.h"
#include "map/Lv.h"

namespace {

constexpr const char* kBodyPrefix = "Flowers/";

// Frees every object of a pool while walking its in-use record, which is emptied only after
// the walk.
template <class T, class Hide>
void ReleaseAll(ObjectPool<T*>& pool, Hide hide) {
    // A factory can return null, so the item is checked before `hide`; the pool's Release is
    // called either way.
    for (auto& [item, container] : pool.userDict) {
        (void)container;
        if (item) hide(item);
        pool.Release(item, true);
    }
    pool.userDict.clear();
}

// In the order the objects were taken: the creation order of the pool's containers.
template <class T>
void AppendUsed(const ObjectPool<T*>& pool, std::vector<T*>& out) {
    for (const auto& container : pool.unUseList)
        if (container.Used && container.Item) out.push_back(container.Item);
}

}  // namespace

// Copies the node references but not the pools, whose factories capture the `this` of the object
// that made them. The copy builds its own on first need.
MapRes::MapRes(const MapRes& other)
    : ComponentOf(other),
      itemsNode(other.itemsNode),
      fBodyNode(other.fBodyNode),
      lvObj(other.lvObj),
      chestObj(other.chestObj),
      flowerObj(other.flowerObj) {}

void MapRes::Awake() {
    EnsurePools();
}

// Called by the getters as well as Awake, so an item can be asked for before Awake has run; a pool
// that exists is kept.
void MapRes::EnsurePools() {
    if (!lvPool)
        lvPool = std::make_unique<Pool<Lv>>([this] { return Make<Lv>(lvObj.Get(), itemsNode.Get()); }, 0);
    if (!fLandPool)
        fLandPool = std::make_unique<Pool<Flower>>(
            [this] { return Make<Flower>(flowerObj.Get(), itemsNode.Get()); }, 0);
}

// Gives null when the prototype is missing or the copy has no T. The copy is switched on
// explicitly, so the prototype itself may stay inactive.
template <class T>
T* MapRes::Make(engine::Node* prototype, engine::Node* parent) {
    if (!prototype) {
        engine::Log::Error("MapRes: no template for a map item");
        return nullptr;
    }
    engine::Node* copy = engine::Node::Instantiate(*prototype, parent ? parent : GetNode(), false);
    copy->SetActive(true);
    return copy->GetComponent<T>();
}

Lv* MapRes::GetLv() {
    EnsurePools();
    return lvPool->Get();
}

Flower* MapRes::GetLand() {
    EnsurePools();
    return fLandPool->Get();
}

// A linear search over the types asked for so far; the first request for a type makes its pool.
Chest* MapRes::GetChest(ChestType type) {
    for (auto& [key, pool] : chestPools)
        if (key == type) return pool->Get();
    auto pool =
        std::make_unique<Pool<Chest>>([this] { return Make<Chest>(chestObj.Get(), itemsNode.Get()); }, 0);
    Chest* chest = pool->Get();
    chestPools.emplace_back(type, std::move(pool));
    return chest;
}

FlowerBody* MapRes::GetBody(const std::string& name) {
    for (auto& [key, pool] : fBodyPools)
        if (key == name) return pool->Get();
    // The name is captured by value, because the pool keeps this factory and may call it long
    // after the caller's string has gone.
    auto pool = std::make_unique<Pool<FlowerBody>>(
        [this, name]() -> FlowerBody* {
            engine::Node* body = Res(kBodyPrefix + name, fBodyNode.Get() ? fBodyNode.Get() : GetNode());
            return body ? body->GetComponent<FlowerBody>() : nullptr;
        },
        0);
    FlowerBody* body = pool->Get();
    fBodyPools.emplace_back(name, std::move(pool));
    return body;
}

// An empty path is logged, while an unknown template gives null silently. The raw pointer returned
// relies on the parent to keep the node, as the local shared pointer ends here.
engine::Node* MapRes::Res(std::string_view path, engine::Node* parent) {
    if (path.empty()) {
        engine::Log::Error("没有找到资源" + std::string(path));
        return nullptr;
    }
    if (!engine::Templates::Has(path)) return nullptr;
    std::shared_ptr<engine::Node> tree = engine::Templates::Build(path);
    if (!tree) return nullptr;
    // Named after the last part of the path: "Flowers/Rose" gives "Rose". Without a slash, rfind
    // gives npos, which wraps to 0 when one is added, so the whole path is the name.
    tree->SetName(std::string(path.substr(path.rfind('/') + 1)));
    tree->SetParent(parent ? parent : GetNode(), false);
    return tree.get();
}

std::shared_ptr<engine::Sprite> MapRes::ResSprite(std::string_view path) {
    if (path.empty()) {
        engine::Log::Error("没有找到资源" + std::string(path));
        return nullptr;
    }
    return LoadMgr::LoadSprite(path);
}

bool MapRes::RefreshLvs() {
    bool announced = false;
    // SetState stands first so that it runs for every level; the other way round, the first
    // announcement would skip the rest.
    for (Lv* lv : UsedLvs()) announced = lv->SetState() || announced;
    return announced;
}

void MapRes::RefreshChests() {
    for (Chest* chest : UsedChests()) chest->SetState();
}

bool MapRes::JudgeHasCanReceiveChest() const {
    for (Chest* chest : UsedChests())
        if (chest->curSt == ChestStatus::NotReceived) return true;
    return false;
}

// The pools themselves stay in place; only the objects in their in-use records are destroyed.
void MapRes::Release() {
    if (lvPool) ReleaseAll(*lvPool, [](Lv* lv) { lv->Destroy(); });
    for (auto& [type, pool] : chestPools) ReleaseAll(*pool, [](Chest* chest) { chest->Destroy(); });
    if (fLandPool) ReleaseAll(*fLandPool, [](Flower* plot) { plot->Destroy(); });
    for (auto& [name, pool] : fBodyPools) ReleaseAll(*pool, [](FlowerBody* body) { body->Destroy(); });
}

std::vector<Lv*> MapRes::UsedLvs() const {
    std::vector<Lv*> out;
    if (lvPool) AppendUsed(*lvPool, out);
    return out;
}

// Grouped by type, in the order the types were first requested, not in one overall order of
// taking.
std::vector<Chest*> MapRes::UsedChests() const {
    std::vector<Chest*> out;
    for (auto& [type, pool] : chestPools) AppendUsed(*pool, out);
    return out;
}

std::vector<Flower*> MapRes::UsedLands() const {
    std::vector<Flower*> out;
    if (fLandPool) AppendUsed(*fLandPool, out);
    return out;
}

int MapRes::CreatedLvs() const {
    return lvPool ? lvPool->Count() : 0;
}

int MapRes::CreatedChests() const {
    int count = 0;
    for (auto& [type, pool] : chestPools) count += pool->Count();
    return count;
}

int MapRes::CreatedLands() const {
    return fLandPool ? fLandPool->Count() : 0;
}

int MapRes::CreatedBodies() const {
    int count = 0;
    for (auto& [name, pool] : fBodyPools) count += pool->Count();
    return count;
}

void MapRes::RemapRefs(const engine::RefMap& map) {
    map.Remap(itemsNode);
    map.Remap(fBodyNode);
    map.Remap(lvObj);
    map.Remap(chestObj);
    map.Remap(flowerObj);
}
