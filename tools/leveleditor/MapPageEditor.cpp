/*
 * Builds the editing screen from a map's layout and runs its commands. Build turns each spot
 * record into a marker in one of three folders under the map node, and those nodes are from then
 * on the only copy of the draft: adding, dragging and deleting change them, and Write has
 * ShapeDataInputControl read them back. Toolbar buttons reach the editor through a handle, keys
 * through the current-component slot that Awake fills. The selected marker is shared by Select,
 * AddMarker and DeleteSelected.
 */
#include "tools/leveleditor/MapPageEditor.h"

#include <SDL_keycode.h>

#include <algorithm>

#include "config/MapReader.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/LoadMgr.h"
#include "layouts/LayoutKit.h"
#include "tools/leveleditor/ShapeDataInputControl.h"
#include "widgets/MButton.h"

namespace {

constexpr float kPageHeight = 1280;
constexpr float kMarker = 56;
constexpr float kToolbar = 150;
constexpr engine::Color kTrail{0.95f, 0.35f, 0.20f, 0.9f};
constexpr engine::Color kBack{0.25f, 0.55f, 0.95f, 0.9f};
constexpr engine::Color kFront{0.65f, 0.25f, 0.85f, 0.9f};
constexpr engine::Color kSelected{1.0f, 0.9f, 0.1f, 1.0f};
constexpr engine::Color kBar{0.12f, 0.12f, 0.15f, 0.92f};

// Select calls this again to take the highlight off, so a marker's normal colour must follow from
// its kind alone.
engine::Color ColourOf(MapMarker::Kind kind) {
    switch (kind) {
        case MapMarker::Kind::Trail:
            return kTrail;
        case MapMarker::Kind::Back:
            return kBack;
        case MapMarker::Kind::Front:
            break;
    }
    return kFront;
}

// These names must match the nodes Build creates and the ones ShapeDataInputControl::BuildData
// looks up; AddMarker uses the folder it finds without a check.
const char* FolderOf(MapMarker::Kind kind) {
    switch (kind) {
        case MapMarker::Kind::Trail:
            return "Positions";
        case MapMarker::Kind::Back:
            return "FlowersBack";
        case MapMarker::Kind::Front:
            break;
    }
    return "FlowersFront";
}

// The index counts within the list of the record's own type, and plot matters for flowers only.
// Nothing is range-checked, so the record must come from the same map's Records().
engine::Vec2 PosOf(const MapSpots& map, const SpotRecord& r) {
    const auto i = static_cast<std::size_t>(r.index);
    switch (r.type) {
        case MapSpotType::Lv:
            return map.lvs[i].pos;
        case MapSpotType::Chest:
            return map.chests[i].pos;
        default:
            return map.flowers[i].group[static_cast<std::size_t>(r.plot)].pos;
    }
}

// The middle height of a bed: half way between its lowest and its highest plot.
float BedMiddle(const FlowersSpot& bed) {
    // Both bounds start at the first plot, so a bed wholly above or below zero is not stretched to
    // it; an empty bed gives 0. Plots at 100, 180 and 400 give 250, not their average.
    float low = bed.group.empty() ? 0 : bed.group.front().pos.y, high = low;
    for (const FlowerSpot& p : bed.group) {
        low = std::min(low, p.pos.y);
        high = std::max(high, p.pos.y);
    }
    return (low + high) / 2;
}

}  // namespace

// The marker comes back without a selection callback, since a static function has no editor to
// bind; callers pass it to Wire.
MapMarker* MapPageEditor::MakeMarker(engine::Node* parent, MapMarker::Kind kind, const std::string& label,
                                     engine::Vec2 pos) {
    engine::Image* face = LayoutKit::Panel(parent, label, {kMarker, kMarker}, ColourOf(kind));
    engine::Node* node = face->GetNode();
    node->SetLocalPosition({pos.x, pos.y, 0});
    engine::Text* text = LayoutKit::Label(node, "Text", label, 22, {1, 1, 1, 1}, {kMarker + 20, kMarker});
    // The label is 20 units wider than the square, so its sides would otherwise take presses that
    // miss the marker.
    text->raycastTarget = false;
    auto* marker = node->AddComponent<MapMarker>();
    marker->kind = kind;
    return marker;
}

// The layout is read before any node is made, so a failure leaves nothing to tear down. The error
// pointer may be null.
std::shared_ptr<engine::Node> MapPageEditor::Build(int mapId, std::string* error) {
    auto loaded = MapReader::LoadMap(mapId);
    if (!loaded) {
        if (error) *error = loaded.Error().Message();
        return nullptr;
    }
    const MapSpots& map = loaded.Value();
    // Counts at least one page, so a map without backgrounds still gets 1280 units to work in;
    // three pages give 3840.
    const float height = kPageHeight * static_cast<float>(std::max<std::size_t>(1, map.bgs.size()));

    auto root = engine::Node::Create(kName);
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    auto* editor = root->AddComponent<MapPageEditor>();

    engine::Node* view = LayoutKit::Stretch(root.get(), "View");
    LayoutKit::Panel(view, "Backdrop", {720, 1280}, {0.2f, 0.22f, 0.2f, 1})
        ->GetNode()
        ->SetAnchors({0, 0}, {1, 1});
    engine::ScrollRect* scroll = LayoutKit::VerticalScroll(view, 0);
    scroll->inertia = false;
    engine::Node* content = scroll->content.Get();
    content->SetSizeDelta({0, height});
    editor->scroll = scroll;

    // The map's origin is the bottom of its first page on the centre line: a marker's local
    // position is its place in the layout's units.
    engine::Node* mapNode = content->AddChild("Map" + std::to_string(mapId));
    mapNode->SetAnchors({0.5f, 0}, {0.5f, 0});
    mapNode->SetPivot({0.5f, 0});
    mapNode->SetSizeDelta({720, height});
    mapNode->SetAnchoredPosition({0, 0});
    mapNode->AddComponent<ShapeDataInputControl>();
    editor->tfMap = mapNode;

    engine::Node* pages = mapNode->AddChild("Backgroup");
    for (std::size_t i = 0; i < map.bgs.size(); ++i) {
        engine::Node* page = pages->AddChild(map.bgs[i]);
        page->SetSizeDelta({720, kPageHeight});
        // The half page puts page 0 at y 640 and page 1 at 1920, stacking the pages upwards from
        // the map's origin.
        page->SetLocalPosition({0, kPageHeight * (static_cast<float>(i) + 0.5f), 0});
        auto* picture = page->AddComponent<engine::Image>();
        picture->sprite = LoadMgr::LoadSprite("MapBgs/" + map.bgs[i]);
        picture->raycastTarget = false;
    }
    engine::Node* back = mapNode->AddChild("FlowersBack");
    engine::Node* trail = mapNode->AddChild("Positions");
    engine::Node* front = mapNode->AddChild("FlowersFront");

    // Empty until the first level or chest, so flowers recorded before any trail spot go to the
    // back.
    std::optional<engine::Vec2> lastTrail;
    for (const SpotRecord& r : map.Records()) {
        const engine::Vec2 pos = PosOf(map, r);
        if (r.type == MapSpotType::Lv || r.type == MapSpotType::Chest) {
            const std::string label =
                r.type == MapSpotType::Lv
                    ? "L" + std::to_string(map.lvs[static_cast<std::size_t>(r.index)].lv)
                    : "C" + std::to_string(map.chests[static_cast<std::size_t>(r.index)].unlock);
            editor->Wire(MakeMarker(trail, MapMarker::Kind::Trail, label, pos));
            lastTrail = pos;
            continue;
        }
        const FlowersSpot& bed = map.flowers[static_cast<std::size_t>(r.index)];
        // With the last trail spot at y 500, a bed whose middle is 420 goes in front; one whose
        // middle is exactly 500 stays behind. Flowers do not update lastTrail, so plots of one bed
        // that follow the same spot share a folder.
        const bool inFront = lastTrail && lastTrail->y > BedMiddle(bed);
        // Bed and plot are shown counting from 1: index 0, plot 2 reads F1.3.
        const std::string label = "F" + std::to_string(r.index + 1) + "." + std::to_string(r.plot + 1);
        editor->Wire(MakeMarker(inFront ? front : back,
                                inFront ? MapMarker::Kind::Front : MapMarker::Kind::Back, label, pos));
    }

    // The toolbar over the view.
    engine::Image* bar =
        LayoutKit::Panel(root.get(), "Toolbar", {720, kToolbar}, kBar, {0, 640 - kToolbar / 2});
    engine::Node* barNode = bar->GetNode();
    struct Tool {
        const char* name;
        const char* label;
        const char* sprite;
        std::function<void(MapPageEditor&)> run;
    };
    // Listed from left to right. The actions take the editor as an argument, so the table itself
    // holds no pointer to it.
    const Tool tools[] = {
        {"BtnAddLevel", "+Spot", "btn_green", [](MapPageEditor& e) { e.AddMarker(MapMarker::Kind::Trail); }},
        {"BtnAddBack", "+Back", "btn_green", [](MapPageEditor& e) { e.AddMarker(MapMarker::Kind::Back); }},
        {"BtnAddFront", "+Front", "btn_green", [](MapPageEditor& e) { e.AddMarker(MapMarker::Kind::Front); }},
        {"BtnDelete", "Delete", "btn_green", [](MapPageEditor& e) { e.DeleteSelected(); }},
        {"BtnWrite", "Write", "btn_green", [](MapPageEditor& e) { e.Write(); }},
    };
    // Listeners keep a handle and test it on each click, so a button does not act on an editor
    // that is gone.
    engine::Handle<MapPageEditor> self(editor);
    // Centres run -284, -142, 0, 142, 284; with buttons 128 wide the outer edges lie at 348 either
    // side, inside the 720-wide bar.
    float x = -284;
    for (const Tool& tool : tools) {
        MButton* button = LayoutKit::Button(barNode, tool.name, tool.label, {128, 64}, tool.sprite, {x, 30});
        // Five tools across the width: a smaller label than the game's buttons.
        if (engine::Node* label = button->GetNode()->Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetFontSize(26);
        // The action is copied into the listener because the tools array ends with Build.
        button->onClick.AddListener([self, run = tool.run](MButton*) {
            if (auto* e = self.Get()) run(*e);
        });
        x += 142;
    }
    editor->textStatus = LayoutKit::Label(barNode, "TextStatus", "", 24, {1, 1, 1, 1}, {700, 40}, {0, -42});
    // Has to follow the assignment of textStatus: without a text, ShowStatus does nothing.
    editor->ShowStatus("Map" + std::to_string(mapId) + ": drag markers; S writes the draft");
    return root;
}

// From here on HandleKey finds this editor.
void MapPageEditor::Awake() {
    CurrentComponent<MapPageEditor>::Set(this);
}

void MapPageEditor::Start() {
    // The map is walked from its first page up, as the player does.
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(0);
}

// Undoes Awake's registration, so that keys are not sent to a destroyed editor.
void MapPageEditor::OnDestroy() {
    CurrentComponent<MapPageEditor>::Clear(this);
}

void MapPageEditor::Wire(MapMarker* marker) {
    engine::Handle<MapPageEditor> self(this);
    marker->onSelected = [self](MapMarker* m) {
        if (auto* e = self.Get()) e->Select(m);
    };
}

// The old marker gets its colour back before the new one is highlighted; in that order, pressing
// the selected marker again leaves it highlighted. Null just clears the selection and keeps the
// status line.
void MapPageEditor::Select(MapMarker* marker) {
    if (MapMarker* old = selected.Get())
        if (auto* image = old->GetNode()->GetComponent<engine::Image>()) image->color = ColourOf(old->kind);
    selected = marker;
    if (!marker) return;
    if (auto* image = marker->GetNode()->GetComponent<engine::Image>()) image->color = kSelected;
    ShowStatus("selected " + marker->GetNode()->Name());
}

// Returns null when the map or the view is gone. The new marker goes through Wire and Select like
// a pressed one, so it can be deleted or dragged at once.
MapMarker* MapPageEditor::AddMarker(MapMarker::Kind kind) {
    engine::Node* map = tfMap.Get();
    engine::ScrollRect* view = scroll.Get();
    if (!map || !view) return nullptr;
    // The middle of what the view shows, in the map's units.
    engine::Node* viewport = view->viewport.Get();
    // Goes out to world space and back into the map, which takes the current scroll position into
    // account.
    const engine::Vec2 centre = viewport ? viewport->TransformPoint({0, 0}) : engine::Vec2{0, 0};
    const engine::Vec2 at = map->InverseTransformPoint(centre);
    engine::Node* folder = map->Find(FolderOf(kind));
    // With three markers in the folder the next is "L+4"; the plus sets it apart from a loaded
    // "L4". A number can come back after a deletion, which does no harm to the draft: BuildData
    // writes positions, not labels.
    const std::string label = std::string(kind == MapMarker::Kind::Trail ? "L" : "F") + "+" +
                              std::to_string(folder->Children().size() + 1);
    MapMarker* marker = MakeMarker(folder, kind, label, at);
    Wire(marker);
    Select(marker);
    return marker;
}

void MapPageEditor::DeleteSelected() {
    MapMarker* marker = selected.Get();
    if (!marker) return;
    // The name is copied first because the status line needs it after the node is destroyed.
    const std::string name = marker->GetNode()->Name();
    // Cleared before the node goes, so the next Select does not try to recolour it.
    selected.Reset();
    engine::Node::Destroy(marker->GetNode());
    ShowStatus("deleted " + name);
}

// Null once the map node is gone, which Write takes as nothing to write.
ShapeDataInputControl* MapPageEditor::Shape() const {
    engine::Node* map = tfMap.Get();
    return map ? map->GetComponent<ShapeDataInputControl>() : nullptr;
}

bool MapPageEditor::Write() {
    ShapeDataInputControl* shape = Shape();
    if (!shape) return false;
    shape->CreateData();
    const std::string file = shape->OutputFile().string();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        ShowStatus("cannot write " + file);
        return false;
    }
    engine::Log::Info("map draft written to " + file);
    ShowStatus("written: " + shape->OutputFile().filename().string());
    return true;
}

void MapPageEditor::ShowStatus(const std::string& line) {
    if (engine::Text* text = textStatus.Get()) text->SetText(line);
}

// A known key counts as taken even if it changes nothing, such as Delete with no selection; false
// means that no editor is open or the key has no command.
bool MapPageEditor::HandleKey(int sdlKey) {
    MapPageEditor* editor = CurrentComponent<MapPageEditor>::Get();
    if (!editor) return false;
    switch (sdlKey) {
        case SDLK_s:
            editor->Write();
            return true;
        case SDLK_l:
            editor->AddMarker(MapMarker::Kind::Trail);
            return true;
        case SDLK_b:
            editor->AddMarker(MapMarker::Kind::Back);
            return true;
        case SDLK_f:
            editor->AddMarker(MapMarker::Kind::Front);
            return true;
        case SDLK_DELETE:
        case SDLK_BACKSPACE:
            editor->DeleteSelected();
            return true;
        default:
            return false;
    }
}
