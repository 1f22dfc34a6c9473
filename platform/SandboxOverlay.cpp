/*
 * Builds simple screens out of engine nodes: a full-screen layer under the runtime's root, with
 * panels, labels and buttons beneath it. The methods hold no state; the caller keeps the returned
 * layer, calls KeepOnTop while it is up and destroys it when finished.
 */
#include "platform/SandboxOverlay.h"

#include "engine/core/Runtime.h"

engine::Node* SandboxOverlay::CreateLayer(const std::string& name, engine::Color backdrop) {
    auto layer = engine::Node::Create(name);
    layer->SetAnchors({0, 0}, {1, 1});
    layer->SetSizeDelta({0, 0});
    auto* dim = layer->AddComponent<engine::Image>();
    dim->color = backdrop;
    dim->raycastTarget = true;  // the game below takes no taps while the layer is up
    engine::Node* raw = layer.get();
    layer->SetParent(engine::Runtime::Instance().Root(), false);
    return raw;
}

void SandboxOverlay::KeepOnTop(engine::Node* layer) {
    // A null or parentless layer is left alone. Past that check the parent has at least this one
    // child, so ChildCount() - 1 is a valid index.
    engine::Node* parent = layer ? layer->Parent() : nullptr;
    if (!parent) return;
    if (parent->Child(parent->ChildCount() - 1) != layer) layer->SetAsLastSibling();
}

engine::Image* SandboxOverlay::AddPanel(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                        engine::Vec2 pos, engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    node->SetSize(size);
    node->SetLocalPosition({pos.x, pos.y, 0});
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* SandboxOverlay::AddLabel(engine::Node* parent, const std::string& name, const std::string& text,
                                       int fontSize, engine::Vec2 size, engine::Vec2 pos,
                                       engine::Color color) {
    engine::Node* node = parent->AddChild(name);
    node->SetSize(size);
    node->SetLocalPosition({pos.x, pos.y, 0});
    auto* label = node->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->color = color;
    // AddButton lays a label over the whole face, so a label that took taps would keep them from
    // the button.
    label->raycastTarget = false;
    return label;
}

engine::Button* SandboxOverlay::AddButton(engine::Node* parent, const std::string& name,
                                          const std::string& label, engine::Vec2 size, engine::Vec2 pos,
                                          engine::Color face) {
    engine::Image* image = AddPanel(parent, name, size, pos, face);
    AddLabel(image->GetNode(), "Text", label, 30, size, {0, 0});
    return image->GetNode()->AddComponent<engine::Button>();
}
