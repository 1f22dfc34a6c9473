#include "services/SDKAnalytics.h"

#include <memory>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "platform/EventSink.h"

void SDKAnalytics::Install(engine::Context& context) {
    context.Install<State>();
}

SDKAnalytics::State& SDKAnalytics::Current() {
    return engine::Context::Current().Get<State>();
}

SDKAnalytics& SDKAnalytics::I() {
    State& s = Current();
    if (SDKAnalytics* instance = s.instance.Get()) return *instance;
    if (!s.standIn) s.standIn = std::make_shared<SDKAnalytics>();
    return *s.standIn;
}

void SDKAnalytics::Init(std::string appId, std::string server) {
    State& s = Current();
    s.appId = std::move(appId);
    s.server = std::move(server);
    s.configured = !s.appId.empty();
    if (!s.configured)
        engine::Log::Warning(
            "SDKAnalytics: the settings name no analytics application id; events are recorded locally only");
}

bool SDKAnalytics::IsConfigured() {
    return Current().configured;
}

void SDKAnalytics::Awake() {
    Current().instance = this;
}

void SDKAnalytics::OnDestroy() {
    // Without a context there is no state left to clear. The comparison with this matters because
    // Awake overwrites the handle: if A wakes and then B, destroying A must leave B registered.
    if (!engine::Context::Exists()) return;
    if (State* s = engine::Context::Current().Find<State>(); s && s->instance == this) s->instance.Reset();
}

SDKAnalytics& SDKAnalytics::TrackDict(std::string_view key) {
    State& s = Current();
    if (s.building)
        engine::Log::Warning("SDKAnalytics: \"" + s.keySend + "\" was begun and never sent before \"" +
                             std::string(key) + "\"");
    // Send leaves the name and parameters in place, so a fresh object is needed here to keep them
    // out of the next event.
    s.keyValuePairs = Params::object();
    s.keySend = std::string(key);
    s.building = true;
    return *this;
}

// Adding a key twice keeps the last value: Level_ID added as 5 and then as 6 is sent as 6.
SDKAnalytics& SDKAnalytics::Add(std::string_view key, int value) {
    Current().keyValuePairs[std::string(key)] = value;
    return *this;
}

SDKAnalytics& SDKAnalytics::Add(std::string_view key, bool value) {
    Current().keyValuePairs[std::string(key)] = value;
    return *this;
}

SDKAnalytics& SDKAnalytics::Add(std::string_view key, std::string_view value) {
    Current().keyValuePairs[std::string(key)] = std::string(value);
    return *this;
}

void SDKAnalytics::Send() {
    State& s = Current();
    if (s.keySend.empty()) {
        engine::Log::Warning("SDKAnalytics: Send without an event begun by TrackDict");
        return;
    }
    s.building = false;
    Deliver(s.keySend, s.keyValuePairs);
}

void SDKAnalytics::Track(std::string_view key) {
    Deliver(key, Params::object());
}

void SDKAnalytics::TimeEvent(std::string_view key) {
    EventSink::Analytics().TimeEvent(key);
}

void SDKAnalytics::TrackDict(std::string_view key, const Params& properties) {
    // Null passes silently as "no parameters". Another non-object, such as an array, is warned
    // about and its content dropped, but the event is still recorded with an empty object.
    if (!properties.is_object() && !properties.is_null())
        engine::Log::Warning("SDKAnalytics: the parameters of \"" + std::string(key) +
                             "\" are not an object");
    Deliver(key, properties.is_object() ? properties : Params::object());
}

void SDKAnalytics::Deliver(std::string_view key, Params params) {
    EventSink::Analytics().Record(key, std::move(params));
}
