/*
 * Reads the node's named children into a JSON draft and writes it under the data folder.
 * CreateData takes the folder from the current context, has BuildData collect picture names and
 * rounded marker positions, and passes both to WriteJson. Nothing is cached, so each call reflects
 * the nodes at that moment.
 */
#include "tools/leveleditor/ShapeDataInputControl.h"

#include <cmath>
#include <functional>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "foundation/Helper.h"
#include "foundation/MDebug.h"

// 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3 and fmod returns -1, hence the test
// against 0 rather than 1; the result is -2. The value must fit an int.
int ShapeDataInputControl::RoundHalfToEven(float value) {
    const double v = value;
    const double floor = std::floor(v);
    const double fraction = v - floor;
    double rounded = fraction < 0.5 ? floor : fraction > 0.5 ? floor + 1 : floor;
    // Exactly half way: to whichever neighbour is even.
    if (fraction == 0.5 && std::fmod(floor, 2.0) != 0) rounded = floor + 1;
    return static_cast<int>(rounded);
}

nlohmann::ordered_json ShapeDataInputControl::ChangePos(engine::Vec2 position) {
    nlohmann::ordered_json point = nlohmann::ordered_json::object();
    point["x"] = RoundHalfToEven(position.x);
    point["y"] = RoundHalfToEven(position.y);
    return point;
}

nlohmann::ordered_json ShapeDataInputControl::BuildData() const {
    using Json = nlohmann::ordered_json;
    const engine::Node* node = GetNode();
    Json bgs = Json::array();
    if (const engine::Node* back = node->Find("Backgroup")) {
        // Every picture in the hierarchy order: the node itself, then each child's subtree.
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
            // An image without a sprite adds no entry, but its children are still visited.
            if (auto* image = n.GetComponent<engine::Image>(); image && image->sprite)
                bgs.push_back(image->sprite->name);
            for (const auto& child : n.Children())
                if (!child->IsDestroyed()) walk(*child);
        };
        walk(*back);
    }
    // A missing child gives an empty list, so the draft has all its keys. Destroyed markers can
    // still be among the children and are skipped.
    auto points = [&](const char* child) {
        Json list = Json::array();
        if (const engine::Node* parent = node->Find(child))
            for (const auto& marker : parent->Children())
                if (!marker->IsDestroyed()) {
                    const engine::Vec3 p = marker->LocalPosition();
                    list.push_back(ChangePos({p.x, p.y}));
                }
        return list;
    };
    Json data = Json::object();
    data["bgs"] = std::move(bgs);
    data["fback"] = points("FlowersBack");
    data["ffront"] = points("FlowersFront");
    data["lvs"] = points("Positions");
    return data;
}

std::filesystem::path ShapeDataInputControl::OutputFile() const {
    // Joined as strings because kOutputFolder starts with a slash: the path operator / would take
    // it as absolute and drop the data folder.
    return persistentDataPath().string() + kOutputFolder + GetNode()->Name() + ".json";
}

void ShapeDataInputControl::CreateData() {
    const std::string folder = persistentDataPath().string() + kOutputFolder;
    const nlohmann::ordered_json json = BuildData();
    MDebug::Log("WriteJson json:" + json.dump());
    WriteJson(folder, json);
}

bool ShapeDataInputControl::WriteJson(const std::string& sWritePath, const nlohmann::ordered_json& json) {
    // Adds no separator, so sWritePath must end in a slash. The name is formed as in OutputFile,
    // where the editor looks for the result.
    const std::string path = sWritePath + GetNode()->Name() + ".json";
    MDebug::Log("WriteJson WritePath:" + path);
    return Helper::WriteJson(path, json);
}

// DataFolder is private, so it is installed from here; persistentDataPath then reads it from the
// current context.
void ShapeDataInputControl::Install(engine::Context& context) {
    context.Install<DataFolder>();
}
