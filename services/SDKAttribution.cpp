/*
 * Starts the attribution service once per game context and records in-app events in the
 * attribution sink. Starting needs both a registered component and settings, which may come in
 * either order: Init and Awake each store their half and call StartService when the other half is
 * there. Start then moves the registered component's node out of its screen. Events are recorded
 * whether or not the service started.
 */
#include "services/SDKAttribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "platform/EventSink.h"

void SDKAttribution::Install(engine::Context& context) {
    context.Install<State>();
}

SDKAttribution::State& SDKAttribution::Current() {
    return engine::Context::Current().Get<State>();
}

void SDKAttribution::Init(std::string devKey, std::string appId) {
    State& s = Current();
    s.devKey = std::move(devKey);
    s.appId = std::move(appId);
    s.haveSettings = true;
    // New settings may fail for a new reason, so they get a warning of their own.
    s.refusalLogged = false;
    if (s.instance) StartService();
}

bool SDKAttribution::IsStarted() {
    return Current().started;
}

void SDKAttribution::Awake() {
    State& s = Current();
    if (SDKAttribution* first = s.instance.Get(); first && first != this) {
        // A screen that holds one too was opened again: the running one stays.
        Component::Destroy(this);
        return;
    }
    s.instance = this;
    if (s.haveSettings) StartService();
}

void SDKAttribution::Start() {
    // Only the registered component may move its node; a duplicate stays in its screen and goes
    // with it.
    if (Current().instance != this) return;
    // Out of the screen that created it, so switching screens leaves it running.
    engine::Node* node = GetNode();
    // A node without a parent, or directly under the root, is already outside the screens and is
    // left alone.
    if (node && node->Parent() && node->Parent() != node->GetRuntime()->Root())
        node->SetParent(nullptr, true);
}

void SDKAttribution::OnDestroy() {
    if (!engine::Context::Exists()) return;
    if (State* s = engine::Context::Current().Find<State>(); s && s->instance == this) s->instance.Reset();
}

// Compares with ASCII ranges, so the result does not depend on the locale. A key of 21 characters,
// or one of 22 with a hyphen in it, is refused.
bool SDKAttribution::IsDevKeyWellFormed(std::string_view key) {
    if (key.size() != 22) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

void SDKAttribution::StartService() {
    State& s = Current();
    // Once started, the service stays started for this context; a later Init replaces the stored
    // settings but does not start it again.
    if (s.started) return;
    // The first failed check gives the reason. The text describes the key and never quotes it,
    // since it goes to the log.
    std::string problem;
    if (s.devKey.empty())
        problem = "the settings name no attribution developer key";
    else if (!IsDevKeyWellFormed(s.devKey))
        problem = "the attribution developer key of the settings is not 22 letters and digits";
    else if (s.appId.empty())
        problem = "the settings name no application id for attribution";
    if (!problem.empty()) {
        if (!s.refusalLogged)
            engine::Log::Warning("SDKAttribution: " + problem + "; events are recorded locally only");
        s.refusalLogged = true;
        return;
    }
    s.started = true;
    SDKAttribution* self = s.instance.Get();
    std::string receiver = self && self->GetNode() ? self->GetNode()->Name() : std::string("SDKAttribution");
    engine::Log::Info("SDKAttribution: service started for " + s.appId + ", callbacks to \"" + receiver +
                      "\"");
}

void SDKAttribution::TrackRichEvent(std::string_view key, std::string_view value) {
    auto& keyValuePairs = Current().keyValuePairs;
    // The map is shared by the context, so clearing it keeps the previous event's parameter out of
    // this one. Key "a" with value "1" is recorded as event a with {"a": "1"}.
    keyValuePairs.clear();
    keyValuePairs[std::string(key)] = std::string(value);
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& [name, text] : keyValuePairs) params[name] = text;
    EventSink::Attribution().Record(key, std::move(params));
}
