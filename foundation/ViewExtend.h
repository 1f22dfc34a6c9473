#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"

// Shorthands for UI objects used all over the screens.
class ViewExtend {
public:
    // The component T of the node found under `parent` by name path ("ImageGold/Text").
    template <class T>
    static T* FindC(const engine::Node* parent, std::string_view path) {
        if (!parent) return nullptr;
        engine::Node* node = parent->Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // The component's node (every node carries a rectangle), or none.
    static engine::Node* RT(const engine::Component* component) {
        return component ? component->GetNode() : nullptr;
    }
    static engine::Rect Rect(const engine::Node* tf) { return tf ? tf->LocalRect() : engine::Rect{}; }

    static void SetWidth(engine::Node* tf, float width);
    static void SetHeight(engine::Node* tf, float height);
    static void SetSize(engine::Node* tf, float width, float height);
    static void SetLocPos(engine::Node* tf, float x, float y);
    static void SetLocPos(engine::Node* tf, engine::Vec2 p) { SetLocPos(tf, p.x, p.y); }
    static void SetLocPosX(engine::Node* tf, float x);
    static void SetLocPosY(engine::Node* tf, float y);
    static void SetAnchorPos(engine::Node* tf, float x, float y);
    static void SetAnchorPosX(engine::Node* tf, float x);
    static void SetAnchorPosY(engine::Node* tf, float y);
    // Uniform (v, v) scale keeping z.
    static void SetScale(engine::Node* tf, float v);
    static void SetLocScale(engine::Node* tf, float v) { SetScale(tf, v); }
    static void Set3DScales(engine::Node* tf, float v);
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    // Sets the colour of every graphic under `tf`, `tf` included.
    static void SetColors(engine::Node* tf, engine::Color color);
    static void Show(const engine::Component* component);
    static void Hide(const engine::Component* component);
    static bool IsActive(const engine::Component* component);
    static void DestroySelf(const engine::Component* component);
    // The direction of `pos` (world) seen from `tf`, in degrees: 0 straight down, 90 right,
    // 180 up, 270 left.
    static float ToAngle(const engine::Node* tf, engine::Vec2 pos);
};
