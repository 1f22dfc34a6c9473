/*
 * Null-tolerant setters and queries over nodes and graphics: a null argument turns a setter into a
 * no-op and a query into false or 0. Setters for a single axis read the node's current values
 * first and write the others back unchanged. The calls that take a component act on its whole
 * node, so hiding or destroying through one component affects everything else on that node too.
 */
#include "foundation/ViewExtend.h"

#include <cmath>
#include <vector>

void ViewExtend::SetWidth(engine::Node* tf, float width) {
    if (tf) tf->SetSize({width, tf->Size().y});
}

void ViewExtend::SetHeight(engine::Node* tf, float height) {
    if (tf) tf->SetSize({tf->Size().x, height});
}

void ViewExtend::SetSize(engine::Node* tf, float width, float height) {
    if (tf) tf->SetSize({width, height});
}

void ViewExtend::SetLocPos(engine::Node* tf, float x, float y) {
    if (tf) tf->SetLocalPosition({x, y, tf->LocalPosition().z});
}

void ViewExtend::SetLocPosX(engine::Node* tf, float x) {
    // Goes through SetLocPos, which carries the current z over, so x changes alone.
    if (tf) SetLocPos(tf, x, tf->LocalPosition().y);
}

void ViewExtend::SetLocPosY(engine::Node* tf, float y) {
    if (tf) SetLocPos(tf, tf->LocalPosition().x, y);
}

void ViewExtend::SetAnchorPos(engine::Node* tf, float x, float y) {
    if (tf) tf->SetAnchoredPosition({x, y});
}

void ViewExtend::SetAnchorPosX(engine::Node* tf, float x) {
    if (tf) tf->SetAnchoredPosition({x, tf->AnchoredPosition().y});
}

void ViewExtend::SetAnchorPosY(engine::Node* tf, float y) {
    if (tf) tf->SetAnchoredPosition({tf->AnchoredPosition().x, y});
}

void ViewExtend::SetScale(engine::Node* tf, float v) {
    if (tf) tf->SetLocalScale({v, v, tf->LocalScale().z});
}

void ViewExtend::Set3DScales(engine::Node* tf, float v) {
    if (tf) tf->SetLocalScale({v, v, v});
}

void ViewExtend::SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

void ViewExtend::SetColors(engine::Node* tf, engine::Color color) {
    if (!tf) return;
    std::vector<engine::Graphic*> graphics;
    tf->GetComponentsInChildren(graphics, true);
    // Replaces the whole colour, alpha included, so an opacity set earlier with SetAlpha is
    // overwritten.
    for (auto* g : graphics) g->color = color;
}

void ViewExtend::Show(const engine::Component* component) {
    if (component && component->GetNode()) component->GetNode()->SetActive(true);
}

void ViewExtend::Hide(const engine::Component* component) {
    if (component && component->GetNode()) component->GetNode()->SetActive(false);
}

bool ViewExtend::IsActive(const engine::Component* component) {
    return component && component->GetNode() && component->GetNode()->ActiveSelf();
}

void ViewExtend::DestroySelf(const engine::Component* component) {
    if (component && component->GetNode()) engine::Node::Destroy(component->GetNode());
}

float ViewExtend::ToAngle(const engine::Node* tf, engine::Vec2 pos) {
    if (!tf) return 0;
    engine::Vec2 local = tf->InverseTransformPoint(pos);
    // atan(y/x) folds opposite directions together; the two offsets tell them apart.
    float degrees = local.x == 0 ? (local.y > 0 ? 90.0f : -90.0f)
                                 : std::atan(local.y / local.x) * 180.0f / 3.14159265358979323846f;
    // The right half (x >= 0) maps -90..90 to 0..180, the left half to 180..360. For local (-1, 1)
    // atan gives -45, and adding 270 makes 225, between up (180) and left (270). A point on the
    // node's own origin takes the -90 branch and yields 0.
    return local.x >= 0 ? degrees + 90 : degrees + 270;
}
