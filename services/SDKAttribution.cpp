#include "services/SDKAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "platform/EventSink.h"

void SDKAttribution::Init(std::string devKey, std::string appId) {
    s_devKey = std::move(devKey);
    s_appId = std::move(appId);
    s_haveSettings = true;
    s_refusalLogged = false;
    if (instance) StartService();
}

bool SDKAttribution::IsStarted() {
    return s_started;
}

void SDKAttribution::Awake() {
    if (SDKAttribution* first = instance.Get(); first && first != this) {
        // A screen that holds one too was opened again: the running one stays.
        Component::Destroy(this);
        return;
    }
    instance = this;
    if (s_haveSettings) StartService();
}

void SDKAttribution::Start() {
    if (instance != this) return;
    // Out of the screen that created it, so switching screens leaves it running.
    engine::Node* node = GetNode();
    if (node && node->Parent() && node->Parent() != node->GetRuntime()->Root())
        node->SetParent(nullptr, true);
}

void SDKAttribution::OnDestroy() {
    if (instance == this) instance.Reset();
}

bool SDKAttribution::IsDevKeyWellFormed(std::string_view key) {
    if (key.size() != 22) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

void SDKAttribution::StartService() {
    if (s_started) return;
    std::string problem;
    if (s_devKey.empty())
        problem = "the settings name no attribution developer key";
    else if (!IsDevKeyWellFormed(s_devKey))
        problem = "the attribution developer key of the settings is not 22 letters and digits";
    else if (s_appId.empty())
        problem = "the settings name no application id for attribution";
    if (!problem.empty()) {
        if (!s_refusalLogged)
            engine::Log::Warning("SDKAttribution: " + problem + "; events are recorded locally only");
        s_refusalLogged = true;
        return;
    }
    s_started = true;
    SDKAttribution* self = instance.Get();
    std::string receiver = self && self->GetNode() ? self->GetNode()->Name() : std::string("SDKAttribution");
    engine::Log::Info("SDKAttribution: service started for " + s_appId + ", callbacks to \"" + receiver +
                      "\"");
}

void SDKAttribution::TrackRichEvent(std::string_view key, std::string_view value) {
    keyValuePairs.clear();
    keyValuePairs[std::string(key)] = std::string(value);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& [name, text] : keyValuePairs) params[name] = text;
    EventSink::Attribution().Record(key, std::move(params));
}

void SDKAttribution::ResetForTests() {
    instance.Reset();
    keyValuePairs.clear();
    s_devKey.clear();
    s_appId.clear();
    s_haveSettings = false;
    s_started = false;
    s_refusalLogged = false;
}
