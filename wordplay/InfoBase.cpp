/*
 * Drives the shared word panel: it sets up the prop buttons and title, fades the panel in and out,
 * and plays the praise picture after a found word. Init prepares the panel for the current level,
 * while derived panels decide how a word is shown and then call AniDestroyBall. The scene nodes
 * are reached through handles that are checked before use, so a panel lacking one of them skips
 * that part. The one lasting piece of animation state is sequenceRewardWord, which a new praise or
 * the panel's destruction kills.
 */
#include "wordplay/InfoBase.h"

#include "engine/tween/Tweens.h"
#include "foundation/LoadMgr.h"
#include "foundation/TweenMgr.h"
#include "startup/Global.h"

// Copies the node references but neither sequenceRewardWord nor nWordIndex, so a copy starts with
// no animation and a count of 0. The copied handles still name the source's nodes until RemapRefs
// redirects them.
InfoBase::InfoBase(const InfoBase& other)
    : engine::Component(other),
      canvasGroup(other.canvasGroup),
      imgRewardWord(other.imgRewardWord),
      pCellParticleCtrl(other.pCellParticleCtrl),
      tfPropBtnLayer(other.tfPropBtnLayer),
      textLevel(other.textLevel),
      textTitle(other.textTitle) {}

void InfoBase::RemapRefs(const engine::RefMap& map) {
    map.Remap(canvasGroup);
    map.Remap(imgRewardWord);
    map.Remap(pCellParticleCtrl);
    map.Remap(tfPropBtnLayer);
    map.Remap(textLevel);
    map.Remap(textTitle);
}

void InfoBase::OnDestroy() {
    sequenceRewardWord.Kill();
}

void InfoBase::ShowPropButton(const char* name, const char* feature) {
    engine::Node* layer = tfPropBtnLayer.Get();
    if (!layer) return;
    if (engine::Node* button = layer->Find(name)) button->SetActive(Global::IsUnlockFunc(feature));
}

void InfoBase::Init() {
    ShowPropButton("ButtonHintBall", "HintBall");
    ShowPropButton("ButtonRefresh", "Refresh");
    nWordIndex = 0;
    if (engine::Text* title = textTitle.Get(); title && Global::pCurLevel())
        title->SetText(Global::pCurLevel()->title);
}

void InfoBase::ShowInfo() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Starting from 0 makes the fade-in run its full course even if the panel was already visible.
    group->alpha = 0;
    engine::Tweens::Fade(group, 1, 0.5f);
}

void InfoBase::HideInfo(bool b_ani) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    if (b_ani)
        engine::Tweens::Fade(group, 0, 0.5f);
    else
        group->alpha = 0;
}

void InfoBase::AniDestroyBall(int n_combo) {
    engine::Image* image = imgRewardWord.Get();
    if (!image) return;
    engine::Node* node = image->GetNode();
    // Picture names count from 1 while n_combo counts from 0: the first word loads "rword1", the
    // third "rword3".
    image->SetSprite(LoadMgr::LoadAtlasSprite("UI/GameUI", "rword" + std::to_string(n_combo + 1)));
    image->SetNativeSize();
    node->SetActive(true);
    // An earlier praise may still be fading this same image; it has to stop before alpha is
    // restored, or it would go on lowering it.
    sequenceRewardWord.Kill();
    image->color.a = 1;
    image->MarkDirty();

    engine::Handle<engine::Image> praise(image);
    engine::Handle<engine::Node> sparkle(node->Find("text_lizi_eff"));
    engine::Handle<InfoBase> self(this);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.Append(TweenMgr::ScaleMinToMax(node, 0, 1, 0.3f))
        .AppendCallback([sparkle] {
            if (engine::Node* n = sparkle.Get()) n->SetActive(true);
        })
        .AppendInterval(0.5f)
        .Append(engine::Tweens::AlphaTo([praise] { return praise ? praise->color : engine::Color{}; },
                                        [praise](engine::Color c) {
                                            if (engine::Image* i = praise.Get()) {
                                                i->color = c;
                                                i->MarkDirty();
                                            }
                                        },
                                        0, 0.2f, image))
        .OnComplete([self, praise, sparkle] {
            if (engine::Image* i = praise.Get()) i->GetNode()->SetActive(false);
            if (engine::Node* n = sparkle.Get()) n->SetActive(false);
            // Drops the finished sequence so the member again means "none".
            if (InfoBase* info = self.Get()) info->sequenceRewardWord = {};
        })
        .SetTarget(node);
    sequenceRewardWord = sequence;
}
