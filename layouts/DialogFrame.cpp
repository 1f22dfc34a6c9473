/*
 * Builds the shared dialog scaffold: a mask node holding a panel, and a ribbon that can be added
 * to that panel once it exists.
 */
#include "layouts/DialogFrame.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "layouts/LayoutKit.h"

std::shared_ptr<engine::Node> DialogFrame::Build(const std::string& name, engine::Node*& panel,
                                                 engine::Vec2 panelSize, const std::string& sprite) {
    auto root = engine::Node::Create(name);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    // The caller gets the panel through the reference, while the returned root owns the tree; the
    // pointer is good only as long as that root lives.
    panel = sprite.empty() ? LayoutKit::Box(root.get(), "Root", panelSize)
                           : LayoutKit::Picture(root.get(), "Root", sprite, panelSize)->GetNode();
    return root;
}

void DialogFrame::Title(engine::Node* panel, const std::string& text, float width) {
    // Half the height is the top edge measured from the panel's centre, so a panel 600 high puts
    // the plate's middle at 300.
    const float top = panel->Size().y / 2;
    auto* plate = LayoutKit::Picture(panel, "TitlePlate", "panel_title", {width, 110}, {0, top});
    plate->raycastTarget = false;
    // Between the ribbon's folded ends (90 units each side), shrunk to fit if need be.
    auto* label = LayoutKit::Label(plate->GetNode(), "Text", text, 44, LayoutKit::Palette::kWhite,
                                   {width - 170, 90}, {0, 6});
    label->SetBold(true);
    label->SetBestFit(true);
}
