#include "engine/anim/SkeletonData.h"

#include <limits>
#include <unordered_map>

#include "engine/anim/DescriptionReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Needs clip.length to be set already, because event times are checked against it; ReadAnimation
// therefore calls this last.
void ReadEvents(const nlohmann::json& anim, AnimationClip& clip, const std::string& at,
                DescriptionReader& r) {
    const nlohmann::json* events = r.Array(anim, "events", at);
    if (!events) return;
    for (size_t i = 0; i < events->size() && !r.Failed(); ++i) {
        const std::string eat = DescriptionReader::Element(DescriptionReader::Member(at, "events"), i);
        const nlohmann::json& e = (*events)[i];
        if (!e.is_object()) return r.Fail(eat, "expected an object");
        AnimationEvent event;
        r.Number(e, "time", event.time, eat, true, 0);
        r.String(e, "function", event.functionName, eat, true);
        r.String(e, "string", event.stringParameter, eat);
        r.Number(e, "float", event.floatParameter, eat);
        r.Integer(e, "int", event.intParameter, eat, std::numeric_limits<int>::min());
        if (r.Failed()) return;
        // The small margin keeps an event at the very end from being refused over rounding. With a
        // duration of 0.5, a time of 0.5 passes and 0.6 fails.
        if (event.time > clip.length + 1e-6f)
            return r.Fail(DescriptionReader::Member(eat, "time"), "lies after the animation's duration");
        if (event.functionName.empty()) return r.Fail(DescriptionReader::Member(eat, "function"), "is empty");
        clip.AddEvent(event);
    }
}

// Fills one clip. Checks that depend on several members come after the plain reads, once Failed()
// shows that those values can be used.
void ReadAnimation(const nlohmann::json& anim, AnimationClip& clip, const std::string& at,
                   DescriptionReader& r) {
    if (!anim.is_object()) return r.Fail(at, "expected an object");
    r.String(anim, "name", clip.name, at, true);
    r.Number(anim, "duration", clip.length, at, true, 0);
    bool loop = false;
    r.Bool(anim, "loop", loop, at);
    // "loop" alone chooses between Loop and Once, and neither member means Once. A "wrap" below
    // takes its place.
    clip.wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
    if (auto wrap = anim.find("wrap"); wrap != anim.end()) {
        const std::string wat = DescriptionReader::Member(at, "wrap");
        // A value that is not a string becomes empty and ends in the error branch, since
        // get<std::string>() would throw on it.
        const std::string value = wrap->is_string() ? wrap->get<std::string>() : std::string();
        if (value == "once") {
            clip.wrapMode = WrapMode::Once;
        } else if (value == "loop") {
            clip.wrapMode = WrapMode::Loop;
        } else if (value == "clampForever") {
            clip.wrapMode = WrapMode::ClampForever;
        } else {
            return r.Fail(wat, "expected \"once\", \"loop\" or \"clampForever\"");
        }
        // Compared just when both members are written. "loop": true with "clampForever" is
        // refused, while "loop": false with "clampForever" passes.
        if (anim.contains("loop") && loop != (clip.wrapMode == WrapMode::Loop))
            return r.Fail(wat, "contradicts \"loop\"");
    }
    r.String(anim, "next", clip.next, at);
    r.String(anim, "sprite", clip.sprite, at);
    if (r.Failed()) return;
    if (clip.name.empty()) return r.Fail(DescriptionReader::Member(at, "name"), "is empty");
    // The following state is reached when this clip ends, so a loop could not lead to it.
    if (!clip.next.empty() && clip.IsLooping())
        return r.Fail(DescriptionReader::Member(at, "next"), "a looping animation never ends");
    if (auto motion = anim.find("motion"); motion != anim.end()) {
        std::string error;
        if (!Motion::FromJson(*motion, clip.motion, error))
            return r.Fail(DescriptionReader::Member(at, "motion"), error);
    }
    ReadEvents(anim, clip, at, r);
}

}  // namespace

// Exact, case-sensitive search from the front. The pointer leads into `animations`, so it lasts as
// long as this object lives and that vector is not changed.
const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
    for (auto& clip : animations)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    for (auto& skin : skins)
        if (skin == name) return true;
    return false;
}

// Builds the description in a fresh object that is returned only if no stage failed; otherwise
// `error` holds the reader's message.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, std::string& error) {
    DescriptionReader r;
    auto data = std::make_shared<SkeletonData>();
    if (!json.is_object()) {
        error = "(root): expected an object";
        return nullptr;
    }
    r.String(json, "sprite", data->sprite, "");
    if (const nlohmann::json* skins = r.Array(json, "skins", "")) {
        for (size_t i = 0; i < skins->size(); ++i) {
            const auto& skin = (*skins)[i];
            if (!skin.is_string() || skin.get<std::string>().empty()) {
                r.Fail(DescriptionReader::Element("skins", i), "expected a name");
                break;
            }
            // Asks the list built so far, so the second of two equal names is the one reported.
            if (data->HasSkin(skin.get<std::string>())) {
                r.Fail(DescriptionReader::Element("skins", i), "repeats a skin");
                break;
            }
            data->skins.push_back(skin.get<std::string>());
        }
    }
    // Guarantees at least one skin, which SkeletonAnimation::Load needs when it takes the first as
    // its default.
    if (data->skins.empty()) data->skins.push_back("default");
    const nlohmann::json* animations = r.Array(json, "animations", "");
    // Past this check either the reader has failed or `animations` is a non-empty array. The loop
    // below depends on that, because it tests Failed() before using the pointer.
    if (!r.Failed() && (!animations || animations->empty()))
        r.Fail("animations", "expected at least one animation");
    for (size_t i = 0; !r.Failed() && i < animations->size(); ++i) {
        const std::string at = DescriptionReader::Element("animations", i);
        AnimationClip clip;
        ReadAnimation((*animations)[i], clip, at, r);
        if (r.Failed()) break;
        // Names must be unique because FindAnimation would never reach a second clip of the same
        // name.
        if (data->FindAnimation(clip.name)) {
            r.Fail(DescriptionReader::Member(at, "name"), "repeats \"" + clip.name + "\"");
            break;
        }
        data->animations.push_back(std::move(clip));
    }
    // A second pass, because "next" may name a clip further down: "appear" can lead to an "idle"
    // listed after it.
    for (size_t i = 0; !r.Failed() && i < data->animations.size(); ++i) {
        const auto& next = data->animations[i].next;
        if (!next.empty() && !data->FindAnimation(next))
            r.Fail(DescriptionReader::Member(DescriptionReader::Element("animations", i), "next"),
                   "names no animation (\"" + next + "\")");
    }
    if (r.Failed()) {
        error = r.Error();
        return nullptr;
    }
    return data;
}

// Nothing is kept on a failure, so a later call for the same path tries again and logs again.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    if (auto kept = Resources::Cached<const SkeletonData>(path)) return kept;
    auto json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("SkeletonData: no description \"" + std::string(path) + "\"");
        return nullptr;
    }
    std::string error;
    auto data = FromJson(*json, error);
    if (!data) {
        Log::Error("SkeletonData: " + std::string(path) + ".json: " + error);
        return nullptr;
    }
    // FromJson does not know the path, so it is filled in here, before the object is shared as
    // const.
    data->path = std::string(path);
    Resources::Keep<const SkeletonData>(path, data);
    return data;
}

// Empties the cache alone; components that hold a description keep theirs, and the next Load reads
// a new one.
void SkeletonData::ClearCache() {
    Resources::ForgetAll<const SkeletonData>();
}

}  // namespace engine
