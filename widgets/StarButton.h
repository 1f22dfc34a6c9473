#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// One star of the rating dialog: reports its index when clicked.
class StarButton : public engine::ComponentOf<StarButton> {
public:
    int index = 0;
    std::function<void(int)> callback;
    engine::Handle<engine::Image> starImage;

    // Shows `picture` on the star unless it is empty.
    void ShowStar(std::shared_ptr<engine::Sprite> picture);
    void RemapRefs(const engine::RefMap& map) override { map.Remap(starImage); }

protected:
    void Start() override;
};
