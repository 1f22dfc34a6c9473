#include "services/SDKAnalytics.h"

#include <memory>

#include "engine/core/Log.h"
#include "platform/EventSink.h"

SDKAnalytics& SDKAnalytics::I() {
    if (SDKAnalytics* instance = _instance.Get()) return *instance;
    static const std::shared_ptr<SDKAnalytics> standIn = std::make_shared<SDKAnalytics>();
    return *standIn;
}

void SDKAnalytics::Init(std::string appId, std::string server) {
    s_appId = std::move(appId);
    s_server = std::move(server);
    s_configured = !s_appId.empty();
    if (!s_configured)
        engine::Log::Warning(
            "SDKAnalytics: the settings name no analytics application id; events are recorded locally only");
}

bool SDKAnalytics::IsConfigured() {
    return s_configured;
}

void SDKAnalytics::Awake() {
    _instance = this;
}

void SDKAnalytics::OnDestroy() {
    if (_instance == this) _instance.Reset();
}

SDKAnalytics& SDKAnalytics::TrackDict(std::string_view key) {
    if (s_building)
        engine::Log::Warning("SDKAnalytics: \"" + _keySend + "\" was begun and never sent before \"" +
                             std::string(key) + "\"");
    _keyValuePairs = Params::object();
    _keySend = std::string(key);
    s_building = true;
    return *this;
}

SDKAnalytics& SDKAnalytics::Add(std::string_view key, int value) {
    _keyValuePairs[std::string(key)] = value;
    return *this;
}

SDKAnalytics& SDKAnalytics::Add(std::string_view key, bool value) {
    _keyValuePairs[std::string(key)] = value;
    return *this;
}

SDKAnalytics& SDKAnalytics::Add(std::string_view key, std::string_view value) {
    _keyValuePairs[std::string(key)] = std::string(value);
    return *this;
}

void SDKAnalytics::Send() {
    if (_keySend.empty()) {
        engine::Log::Warning("SDKAnalytics: Send without an event begun by TrackDict");
        return;
    }
    s_building = false;
    Deliver(_keySend, _keyValuePairs);
}

void SDKAnalytics::Track(std::string_view key) {
    Deliver(key, Params::object());
}

void SDKAnalytics::TimeEvent(std::string_view key) {
    EventSink::Analytics().TimeEvent(key);
}

void SDKAnalytics::TrackDict(std::string_view key, const Params& properties) {
    if (!properties.is_object() && !properties.is_null())
        engine::Log::Warning("SDKAnalytics: the parameters of \"" + std::string(key) +
                             "\" are not an object");
    Deliver(key, properties.is_object() ? properties : Params::object());
}

void SDKAnalytics::Deliver(std::string_view key, Params params) {
    EventSink::Analytics().Record(key, std::move(params));
}

void SDKAnalytics::ResetForTests() {
    _instance.Reset();
    _keyValuePairs = Params::object();
    _keySend.clear();
    s_appId.clear();
    s_server.clear();
    s_configured = false;
    s_building = false;
}
