/*
 * Connects the button on its own node to a callback carrying the star's index, and swaps the
 * star's picture on request.
 */
#include "widgets/StarButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

void StarButton::Start() {
    engine::Handle<StarButton> self(this);
    if (auto* button = GetNode()->GetComponent<engine::Button>()) {
        // Index and callback are read at click time, so they may be set or changed after Start.
        button->onClick.AddListener([self] {
            if (StarButton* star = self.Get(); star && star->callback) star->callback(star->index);
        });
    }
    if (engine::Node* child = GetNode()->Find("Image")) starImage = child->GetComponent<engine::Image>();
}

void StarButton::ShowStar(std::shared_ptr<engine::Sprite> picture) {
    if (!picture) return;
    if (engine::Image* image = starImage.Get()) image->SetSprite(std::move(picture));
}
