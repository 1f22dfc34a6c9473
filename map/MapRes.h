#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/ChestType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "foundation/ObjectPool.h"

class Lv;
class Chest;
class Flower;
class FlowerBody;

// The pools of the map's spot components. Switching maps returns every spot to its pool and
// the next map takes them out again, so spot objects are made only when a map needs more of a
// kind than any map before it. Also loads templates and pictures by path for the scroll view.
//
// The pools hold plain pointers: every pooled object lives under this screen, as the pools do,
// and is only ever hidden, never destroyed, while the screen lives.
class MapRes : public engine::ComponentOf<MapRes> {
public:
    template <class T>
    using Pool = ObjectPool<T*>;

    // Set in the screen layout.
    engine::Handle<engine::Node> itemsNode;  // parent of new level buttons, chests and plots
    engine::Handle<engine::Node> fBodyNode;  // parent of new flower bodies
    // Inactive template nodes of the screen; pooled objects are copies of them.
    engine::Handle<engine::Node> lvObj;
    engine::Handle<engine::Node> chestObj;
    engine::Handle<engine::Node> flowerObj;

    // Made at creation; none in advance.
    std::unique_ptr<Pool<Lv>> lvPool;
    std::unique_ptr<Pool<Flower>> fLandPool;
    // In the order of first request.
    std::vector<std::pair<std::string, std::unique_ptr<Pool<FlowerBody>>>> fBodyPools;
    std::vector<std::pair<ChestType, std::unique_ptr<Pool<Chest>>>> chestPools;

    MapRes() = default;
    // A copy carries the layout references only; its pools are made when it wakes.
    MapRes(const MapRes& other);

    Lv* GetLv();
    Flower* GetLand();
    // The pool of the type is made on its first request.
    Chest* GetChest(ChestType type);
    // A plant of template "Flowers/" + name; its pool is made on the name's first request.
    FlowerBody* GetBody(const std::string& name);

    // A new instance of the template at `path` under `parent`. An empty path is logged as an
    // error; a path that names no template yields none as well.
    engine::Node* Res(std::string_view path, engine::Node* parent);
    // A picture by path; the same rules.
    std::shared_ptr<engine::Sprite> ResSprite(std::string_view path);

    // Lv::SetState on every level in use, in the order they were taken; true when any of them
    // announced a level function (all are evaluated).
    bool RefreshLvs();
    // Chest::SetState on every chest in use, pool by pool.
    void RefreshChests();
    bool JudgeHasCanReceiveChest() const;
    // Hides and frees everything in use.
    void Release();

    // The objects in use, in the order they were taken (levels, then chests pool by pool,
    // plots, then plants): what the refreshes walk.
    std::vector<Lv*> UsedLvs() const;
    std::vector<Chest*> UsedChests() const;
    std::vector<Flower*> UsedLands() const;
    // How many objects the pools have made, used or not.
    int CreatedLvs() const;
    int CreatedChests() const;
    int CreatedLands() const;
    int CreatedBodies() const;

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Awake() override;

private:
    template <class T>
    T* Make(engine::Node* prototype, engine::Node* parent);
    void EnsurePools();
};
