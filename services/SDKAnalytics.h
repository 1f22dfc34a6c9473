#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ContextField.h"

// The game's side of the product-analytics service: named events with integer, boolean and
// text parameters, and duration timers. An event is built in one chained sequence on the main
// thread:
//
//   SDKAnalytics::I().TrackDict("Level_Start").Add("Level_ID", 5).Add("IsNew", true).Send();
//
// The builder is shared by the whole game context, so no other event may be built in between.
// Events go to the analytics sink whether or not the service is configured, so a build without
// settings still shows what it would have sent.
class SDKAnalytics : public engine::ComponentOf<SDKAnalytics> {
public:
    using Params = nlohmann::ordered_json;

private:
    // What every instance of one game context shares: the builder and the configuration.
    struct State {
        engine::Handle<SDKAnalytics> instance;
        std::shared_ptr<SDKAnalytics> standIn;
        Params keyValuePairs = Params::object();
        std::string keySend;
        std::string appId;
        std::string server;
        bool configured = false;
        // The event begun and not sent yet, to catch two events built into each other.
        bool building = false;
    };

public:
    // The builder starts empty and the service unconfigured in each game context.
    static void Install(engine::Context& context);

    static inline const ContextField<&State::instance> _instance{};
    // The event being built: its parameters and its name.
    static inline const ContextField<&State::keyValuePairs> _keyValuePairs{};
    static inline const ContextField<&State::keySend> _keySend{};

    // The instance of the scene; before it exists (or after it is gone) a detached stand-in,
    // since the builder state is shared anyway and an event must never be lost to order.
    static SDKAnalytics& I();

    // The service's configuration from the settings: its application identifier and server.
    // Without an identifier one line says so and events are recorded locally only. Neither
    // value is ever written to the log.
    static void Init(std::string appId, std::string server);
    static bool IsConfigured();

    // Begins the event `key` with no parameters.
    SDKAnalytics& TrackDict(std::string_view key);
    SDKAnalytics& Add(std::string_view key, int value);
    SDKAnalytics& Add(std::string_view key, bool value);
    SDKAnalytics& Add(std::string_view key, std::string_view value);
    // Without it a text literal would pick the bool overload.
    SDKAnalytics& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    // Sends the event built since TrackDict.
    void Send();

    // An event without parameters.
    static void Track(std::string_view key);
    // Starts the service's timer of `key`: the next `key` sent carries the elapsed seconds.
    static void TimeEvent(std::string_view key);
    // An event with the given parameters (an object); the shared builder is left alone.
    static void TrackDict(std::string_view key, const Params& properties);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static State& Current();
    static void Deliver(std::string_view key, Params params);
};
