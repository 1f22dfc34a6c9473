/*
 * Keeps one bed's plots in step with the state MapRules computes for the bed. Init has to run
 * before Load, because a plot's look and plant depend on the recorded state and the flower kind;
 * Refresh later recomputes that state and passes it on to the plots.
 */
#include "map/Flowers.h"

#include "map/Flower.h"
#include "map/FlowerBody.h"
#include "map/MapRules.h"
#include "startup/Global.h"

void Flowers::Init(const FlowersSpot& bed) {
    spots = bed;
    flowers.clear();
    const FlowerCfg* kind = Global::pMap().FindFlowerCfg(spots.fId);
    cfg = kind ? *kind : FlowerCfg{};
    curSt = _gState();
}

void Flowers::Load(const FlowerSpot& spot) {
    Flower* plot = fLand ? fLand() : nullptr;
    if (!plot) return;
    plot->Init(spot);
    // A plot for which no plant can be had still gets its state and joins the bed.
    if (FlowerBody* body = fBody ? fBody(cfg.prefab) : nullptr) {
        body->SetSkin(cfg.skin);
        plot->AddBody(body);
    }
    plot->SetState(_state(spot, false));
    flowers.emplace_back(plot);
}

// Uses curSt as recorded, so a Refresh or Unlock run beforehand can change the answer.
bool Flowers::JudgeUnLock() const {
    return MapRules::IsUnlockCandidate(curSt, spots, MapRules::NextLevel());
}

void Flowers::Unlock(Flower* flo) {
    curSt = _gState();
    if (flo) flo->Unlock();
}

void Flowers::Refresh(bool isBlooming) {
    curSt = _gState();
    if (curSt == FlowerGroupStatus::Lock) return;
    for (auto& handle : flowers)
        if (Flower* plot = handle.Get()) plot->SetState(_state(plot->spot, isBlooming));
}

void Flowers::Destroy() {
    flowers.clear();
}

FlowerStatus Flowers::_state(const FlowerSpot& spot, bool isBlooming) const {
    return MapRules::PlotState(spot, curSt, isBlooming);
}

FlowerGroupStatus Flowers::_gState() const {
    return MapRules::BedState(spots);
}
