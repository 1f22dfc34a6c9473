#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ParticleSystemControl.h"

class ItemBall;

// The word panel of a level, shared by normal levels and the daily challenge: the level's
// caption and title, the prop buttons, and the praise shown after each found word.
class InfoBase : public engine::Component {
public:
    // Praise pictures "rword1" to "rword7": the index never passes this.
    static constexpr int kMaxPraise = 6;

    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::Image> imgRewardWord;
    // The running praise animation, or none.
    engine::Sequence sequenceRewardWord;
    // Inactive effect copied where each ball of a found word was.
    engine::Handle<ParticleSystemControl> pCellParticleCtrl;
    // Holds "ButtonHintBall", "ButtonRefresh" and "ButtonHintWord".
    engine::Handle<engine::Node> tfPropBtnLayer;
    engine::Handle<engine::Text> textLevel;
    engine::Handle<engine::Text> textTitle;
    // The challenge panel counts its words here.
    int nWordIndex = 0;

    virtual void Init();
    virtual void ShowWord(const std::string& s_word,
                          const std::vector<engine::Handle<ItemBall>>& selects) = 0;

    void ShowInfo();
    void HideInfo(bool b_ani);
    // The praise picture for the found word number n_combo (0 for the first).
    void AniDestroyBall(int n_combo);

    void RemapRefs(const engine::RefMap& map) override;

protected:
    InfoBase() = default;
    InfoBase(const InfoBase& other);
    void OnDestroy() override;
    // Shows the prop button `name` of the prop layer only while `feature` is unlocked.
    void ShowPropButton(const char* name, const char* feature);
};
