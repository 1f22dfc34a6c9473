/*
 * Turns a JSON particle effect into a ParticleSystemData tree and keeps the result cached by path.
 * Load asks the Resources cache first and otherwise parses through FromJson, which runs the
 * recursive Read and answers null with a message if the reader recorded a failure. A tree is
 * handed out whole or not at all.
 */
#include "engine/anim/ParticleSystemData.h"

#include <unordered_map>

#include "engine/anim/DescriptionReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Fills one system and calls itself for its children, with `at` carrying the JSON path for error
// messages. The root may go without a name because Load supplies one; a child may not.
void Read(const nlohmann::json& json, ParticleSystemData& out, const std::string& at, bool isChild,
          DescriptionReader& r, int depth) {
    if (!json.is_object()) return r.Fail(at.empty() ? "(root)" : at, "expected an object");
    // The root is depth 0, so eight levels of children pass and the ninth is refused, which bounds
    // the recursion.
    if (depth > 8) return r.Fail(at, "children nest too deep");
    r.String(json, "name", out.name, at, isChild);
    r.Number(json, "duration", out.duration, at, false, 0);
    r.Bool(json, "looping", out.looping, at);
    r.Number(json, "startLifetime", out.startLifetime, at, false, 0);
    r.Number(json, "startDelay", out.startDelay, at, false, 0);
    r.Integer(json, "burstCount", out.burstCount, at, 0);
    r.Bool(json, "playOnAwake", out.playOnAwake, at);
    r.Number(json, "simulationSpeed", out.simulationSpeed, at, false, 0);
    r.String(json, "sprite", out.sprite, at);
    if (r.Failed()) return;
    if (isChild && out.name.empty()) return r.Fail(DescriptionReader::Member(at, "name"), "is empty");
    // A duration of 0 is fine for a one-shot system, but a loop would have no cycle to repeat.
    if (out.looping && out.duration <= 0)
        return r.Fail(DescriptionReader::Member(at, "duration"), "a looping system needs a duration above 0");
    if (auto motion = json.find("motion"); motion != json.end()) {
        std::string error;
        if (!Motion::FromJson(*motion, out.motion, error))
            return r.Fail(DescriptionReader::Member(at, "motion"), error);
    }
    const nlohmann::json* children = r.Array(json, "children", at);
    if (!children) return;
    for (size_t i = 0; i < children->size() && !r.Failed(); ++i) {
        ParticleSystemData child;
        Read((*children)[i], child, DescriptionReader::Element(DescriptionReader::Member(at, "children"), i),
             true, r, depth + 1);
        out.children.push_back(std::move(child));
    }
}

}  // namespace

std::shared_ptr<ParticleSystemData> ParticleSystemData::FromJson(const nlohmann::json& json,
                                                                 std::string& error) {
    DescriptionReader r;
    auto data = std::make_shared<ParticleSystemData>();
    Read(json, *data, "", false, r, 0);
    if (r.Failed()) {
        error = r.Error();
        return nullptr;
    }
    return data;
}

std::shared_ptr<const ParticleSystemData> ParticleSystemData::Load(std::string_view path) {
    if (auto kept = Resources::Cached<const ParticleSystemData>(path)) return kept;
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("ParticleSystemData: no description \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::string error;
    auto data = FromJson(*json, error);
    if (!data) {
        Log::Error("ParticleSystemData: " + std::string(path) + ".json: " + error);
        return nullptr;
    }
    // "Particles/star" gives "star"; a path without a slash is used whole. This comes before Keep
    // because the cached object is shared as const from then on.
    if (data->name.empty()) {
        auto slash = path.find_last_of('/');
        data->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    Resources::Keep<const ParticleSystemData>(path, data);
    return data;
}

void ParticleSystemData::ClearCache() {
    Resources::ForgetAll<const ParticleSystemData>();
}

}  // namespace engine
