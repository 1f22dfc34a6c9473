/*
 * Keeps a letter ball's look and its physics in step. Init sizes the node, collider and hint ring
 * together, SetSelect animates the selected look, and LateUpdate counters the roll for the letter.
 * A continuous push is split between a timer and the physics step: SetContinueForce stores the
 * force and starts pTween, FixedUpdate applies the force while that tween plays, and StartPull
 * switches on the ball's Gravity midway.
 */
#include "wordplay/ItemBall.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "wordplay/Gravity.h"

namespace {
// Letter() returns a reference, so the case without a text needs a string that outlives the call.
const std::string kNoLetter;
}

// Rigid, pGravity and both tweens are left out: Awake finds the body and pull on the copy's own
// node, and a copy must not control the source's animations.
ItemBall::ItemBall(const ItemBall& other)
    : ComponentOf(other),
      textLetter(other.textLetter),
      tfSelect(other.tfSelect),
      colliderCircle(other.colliderCircle),
      tfHint(other.tfHint),
      pLetter(other.pLetter),
      pLetterTmp(other.pLetterTmp),
      nStatus(other.nStatus),
      vector2(other.vector2) {}

void ItemBall::RemapRefs(const engine::RefMap& map) {
    map.Remap(textLetter);
    map.Remap(tfSelect);
    map.Remap(colliderCircle);
    map.Remap(tfHint);
}

void ItemBall::Awake() {
    Rigid = GetNode()->GetComponent<engine::Rigidbody2D>();
    pGravity = GetNode()->GetComponent<Gravity>();
}

void ItemBall::OnDestroy() {
    pTween.Kill();
    scaleTween_.Kill();
}

void ItemBall::Init(const std::string& letter, int size) {
    pLetter = nullptr;
    const float side = static_cast<float>(size);
    GetNode()->SetSize({side, side});
    // The collider follows the visible size: a ball of 100 gets radius 50 and a hint 140 across.
    if (engine::CircleCollider2D* collider = colliderCircle.Get()) collider->SetRadius(side * 0.5f);
    if (engine::Text* text = textLetter.Get()) text->SetText(letter);
    if (engine::Node* hint = tfHint.Get()) hint->SetSize({side + 40, side + 40});
}

const std::string& ItemBall::Letter() const {
    const engine::Text* text = textLetter.Get();
    return text ? text->GetText() : kNoLetter;
}

engine::Button* ItemBall::GetButton() const {
    return GetNode()->GetComponent<engine::Button>();
}

bool ItemBall::IsHinted() const {
    const engine::Node* hint = tfHint.Get();
    return hint && hint->ActiveSelf();
}

void ItemBall::SetSelect(bool b_sure) {
    if (engine::Node* select = tfSelect.Get()) select->SetActive(b_sure);
    const float scale = b_sure ? 1.1f : 1.0f;
    // A quick re-tap must not leave two scale tweens fighting over the ball.
    scaleTween_.Kill();
    scaleTween_ = engine::Tweens::Scale(GetNode(), engine::Vec3{scale, scale, 1}, 0.3f);
}

void ItemBall::SetContinueForce(float time, engine::Vec2 vSpeed, bool b_stop) {
    if (engine::Rigidbody2D* body = Rigid.Get(); body && b_stop) body->SetVelocity({0, 0});
    vector2 = vSpeed;
    // A new push replaces the old one, so its time counts from now and two pushes never add up.
    pTween.Kill();
    engine::Handle<ItemBall> self(this);
    // On the physics clock: FixedUpdate pushes on every step while it runs.
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The interval only measures time; the force itself comes from FixedUpdate. With time 2 the
    // pull starts after 1 second and the push goes on until 2, so both act in the second half.
    sequence.AppendInterval(time)
        .InsertCallback(time * 0.5f,
                        [self] {
                            if (ItemBall* ball = self.Get()) ball->StartPull();
                        })
        .SetUpdate(engine::UpdateMode::Fixed)
        .SetTarget(this);
    pTween = sequence;
}

void ItemBall::FixedUpdate() {
    // A paused level (the menu dialog open) pushes nothing.
    if (!pTween.IsPlaying()) return;
    if (engine::Rigidbody2D* body = Rigid.Get()) body->AddForce(vector2);
}

void ItemBall::LateUpdate() {
    // The text is a child that turns with the ball; a ball rolled by 30 degrees gives it -30,
    // which cancels out.
    if (engine::Text* text = textLetter.Get()) text->GetNode()->SetLocalRotation(-GetNode()->LocalRotation());
}

void ItemBall::StartPull() {
    if (Gravity* pull = pGravity.Get()) pull->Enable(kPullSeconds, 0);
}

// False while the pull is enabled, and also for a ball without a Gravity.
bool ItemBall::status_up() const {
    const Gravity* pull = pGravity.Get();
    return pull && !pull->bEnable;
}

void ItemBall::SetImpulseForce(engine::Vec2 vSpeed) {
    if (engine::Rigidbody2D* body = Rigid.Get())
        body->AddForceAtPosition(vSpeed, {0, 0}, engine::ForceMode2D::Impulse);
}
