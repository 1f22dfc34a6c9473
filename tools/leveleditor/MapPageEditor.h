#pragma once

#include <memory>
#include <string>

#include "config/MapSpots.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/CurrentComponent.h"
#include "tools/leveleditor/MapMarker.h"

class ShapeDataInputControl;

// The editing screen of letterfall --edit-map N: map N's pages one above the other in a view
// that scrolls, with a marker for every spot of its layout file, which the author drags, adds
// and deletes, and writes as a draft with the toolbar's Write button or the S key.
//
// The layout becomes markers this way: "Positions" holds the level and chest spots in the
// order of the file's spot records (the trail in play order); a flower plot goes to
// "FlowersFront" when the spot created just before it stands above the middle of its bed (it is
// drawn over that spot), to "FlowersBack" otherwise. tools/contentgen --map-drafts reads the
// draft back by the same rule.
//
// Keys: S writes, L adds a trail spot, B a flower behind, F a flower in front (at the middle of
// the view), Delete or Backspace removes the selected marker.
class MapPageEditor : public engine::ComponentOf<MapPageEditor> {
public:
    static inline const std::string kName = "LevelEditor";

    // The editing screen of map `mapId`; none, with the reason, when its layout cannot be read.
    static std::shared_ptr<engine::Node> Build(int mapId, std::string* error);

    engine::Handle<engine::Node> tfMap;
    engine::Handle<engine::ScrollRect> scroll;
    engine::Handle<engine::Text> textStatus;
    engine::Handle<MapMarker> selected;

    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(tfMap);
        map.Remap(scroll);
        map.Remap(textStatus);
        map.Remap(selected);
    }

    // A new marker at the middle of the view, selected.
    MapMarker* AddMarker(MapMarker::Kind kind);
    void DeleteSelected();
    // Writes the draft; false when it cannot be written.
    bool Write();
    void Select(MapMarker* marker);
    ShapeDataInputControl* Shape() const;

    // A key of the window (an SDL key code) for the open editor; false when none takes it.
    static bool HandleKey(int sdlKey);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static MapMarker* MakeMarker(engine::Node* parent, MapMarker::Kind kind, const std::string& label,
                                 engine::Vec2 pos);
    void Wire(MapMarker* marker);
    void ShowStatus(const std::string& line);
};
