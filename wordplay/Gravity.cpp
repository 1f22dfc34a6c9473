/*
 * Applies a timed sideways force to one ball, governed by two timers. Open sets isEnable and lets
 * `tween` clear it when the window ends; Enable starts `pTween`, which calls UpdateForce on each
 * fixed update. A pull that outlasts the window is stopped from within UpdateForce.
 */
#include "wordplay/Gravity.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tweens.h"
#include "foundation/DispatcherMgr.h"

namespace {

// A ball sitting on the pull point would be pulled infinitely hard; there it is not pulled.
constexpr float kMinDistance = 1e-3f;

}  // namespace

Gravity::Gravity(const Gravity& other)
    : ComponentOf(other),
      Body(other.Body),
      G(other.G),
      Mass(other.Mass),
      ForceDis(other.ForceDis),
      isEnable(other.isEnable),
      bEnable(other.bEnable) {}

void Gravity::RemapRefs(const engine::RefMap& map) {
    map.Remap(Body);
}

void Gravity::Awake() {
    Rigid = GetNode()->GetComponent<engine::Rigidbody2D>();
    DispatcherMgr::On("ContinueForce", this, &Gravity::Open);
}

void Gravity::OnDestroy() {
    DispatcherMgr::Off("ContinueForce", this, &Gravity::Open);
    pTween.Kill();
    tween.Kill();
}

void Gravity::Open() {
    isEnable = true;
    // Without this, a refresh 1.5 seconds after the last one would have its window closed by the
    // old timer after half a second.
    tween.Kill();
    engine::Handle<Gravity> self(this);
    tween = engine::Tweens::Delay(kWindowSeconds)
                .OnComplete([self] {
                    if (Gravity* g = self.Get()) g->isEnable = false;
                })
                .SetTarget(this);
}

void Gravity::Enable(float forceTime, float endTime) {
    (void)endTime;
    // The flag starts out true, so a pull can also start before the first refresh.
    if (!isEnable) return;
    isStart = true;
    pTween.Kill();
    engine::Handle<Gravity> self(this);
    // Fixed updates keep the force in step with the physics, whatever the frame rate.
    pTween = engine::Tweens::Delay(forceTime)
                 .SetUpdate(engine::UpdateMode::Fixed)
                 .OnUpdate([self] {
                     if (Gravity* g = self.Get()) g->UpdateForce();
                 })
                 .SetTarget(this);
}

void Gravity::UpdateForce() {
    // A closed window ends the pull; this step still pulls.
    if (!isStart || !isEnable) pTween.Kill();
    engine::Rigidbody2D* body = Rigid.Get();
    engine::Node* point = Body.Get();
    if (!body || !point || !body->World()) return;

    const engine::Vec2 ball = body->Position();
    const engine::Vec3 pointCanvas = point->WorldPosition();
    // The point lies in canvas coordinates and the ball in physics units, so it is converted
    // before the two are subtracted.
    const engine::Vec2 target = body->World()->CanvasToWorld({pointCanvas.x, pointCanvas.y});
    Pos0 = {ball.x, ball.y, 0};
    Pos1 = {target.x, target.y, 0};
    const engine::Vec3 between{Pos1.x - Pos0.x, Pos1.y - Pos0.y, 0};
    Dis1 = std::sqrt(between.x * between.x + between.y * between.y);
    if (Dis1 < kMinDistance) return;
    Vec1 = {between.x / Dis1, between.y / Dis1, 0};
    // The force falls with the distance, not its square: with G 4 and Mass 1, a distance of 2
    // gives 2 and a distance of 8 gives 0.5.
    F1 = G * Mass / Dis1;
    // Always towards negative x: only the strength depends on where the point is.
    body->AddForce({-F1, 0});
}

void Gravity::Disable() {
    bEnable = false;
}
