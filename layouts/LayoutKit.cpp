/*
 * Builds the small node trees that screens and dialogs are made of. Panel, Label and Picture each
 * start from Box, which adds a child with a fixed size and local position, and then put one
 * component on it. Button in turn combines Picture and Label. The component builders return the
 * component, so a caller reaches the node through GetNode to nest more parts under it.
 */
#include "layouts/LayoutKit.h"

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/LargeText.h"
#include "foundation/LoadMgr.h"
#include "widgets/MButton.h"

engine::Node* LayoutKit::Stretch(engine::Node* parent, const std::string& name) {
    engine::Node* n = parent->AddChild(name);
    n->SetAnchors({0, 0}, {1, 1});
    n->SetSizeDelta({0, 0});
    return n;
}

engine::Node* LayoutKit::Box(engine::Node* parent, const std::string& name, engine::Vec2 size,
                             engine::Vec2 pos) {
    engine::Node* n = parent->AddChild(name);
    n->SetSize(size);
    n->SetLocalPosition({pos.x, pos.y, 0});
    return n;
}

engine::Image* LayoutKit::Panel(engine::Node* parent, const std::string& name, engine::Vec2 size,
                                engine::Color color, engine::Vec2 pos) {
    auto* image = Box(parent, name, size, pos)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* LayoutKit::Label(engine::Node* parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Color color, engine::Vec2 size, engine::Vec2 pos) {
    auto* label = Box(parent, name, size, pos)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->color = color;
    return label;
}

engine::Image* LayoutKit::Picture(engine::Node* parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 size, engine::Vec2 pos, const std::string& atlas) {
    auto* image = Box(parent, name, size, pos)->AddComponent<engine::Image>();
    image->sprite = LoadMgr::LoadAtlasSprite(atlas, sprite);
    // A sprite with no border keeps the image's default type. The null test comes first because
    // the border is read through the sprite.
    if (image->sprite && !image->sprite->border.IsZero()) image->type = engine::Image::Type::Sliced;
    return image;
}

MButton* LayoutKit::Button(engine::Node* parent, const std::string& name, const std::string& label,
                           engine::Vec2 size, const std::string& sprite, engine::Vec2 pos) {
    engine::Image* face = Picture(parent, name, sprite, size, pos);
    // An empty label creates no "Text" child, which leaves the face free for a caller to add its
    // own caption or icon.
    if (!label.empty()) Label(face->GetNode(), "Text", label, 34, Palette::kWhite, size)->SetBold(true);
    // The button shares the node of its face, so children added to the button's node lie on the
    // picture.
    auto* button = face->GetNode()->AddComponent<MButton>();
    button->m_Transition = MButton::Transition::Press1;
    return button;
}

engine::ScrollRect* LayoutKit::VerticalScroll(engine::Node* page, float padding) {
    engine::Node* viewport = Stretch(page, "Viewport");
    // The viewport is stretched, so its size delta is relative to the page: a padding of 20 gives
    // -40, which makes it 40 smaller in both directions, 20 on each side.
    viewport->SetSizeDelta({-2 * padding, -2 * padding});
    viewport->AddComponent<engine::RectMask2D>();
    engine::Node* content = viewport->AddChild("Content");
    // Anchored to both top corners with a zero size delta, the content takes the viewport's width
    // but starts with no height.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = page->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    return scroll;
}

void LayoutKit::LargeBody(engine::Text* text) {
    // A null text is ignored, so a caller may pass an optional label.
    if (!text) return;
    text->SetBestFit(true);
    text->GetNode()->AddComponent<LargeText>();
}
