#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "platform/ContextField.h"

// The game's side of the install-attribution service. One component lives for the whole run:
// the first one created starts the service with the developer key and the application id of
// the settings and survives scene switches; any later one removes itself. Place it on a node
// of its own, since that node is moved to the scene root to outlive the screens.
//
// Every in-app event carries one parameter named like the event itself.
class SDKAttribution : public engine::ComponentOf<SDKAttribution> {
public:
private:
    // What one game context knows of the service: its running component, the settings it was
    // given and whether it started.
    struct State {
        engine::Handle<SDKAttribution> instance;
        std::map<std::string, std::string> keyValuePairs;
        std::string devKey;
        std::string appId;
        bool haveSettings = false;
        bool started = false;
        bool refusalLogged = false;
    };

public:
    // Each game context starts with the service not started and no settings given.
    static void Install(engine::Context& context);

    static inline const ContextField<&State::instance> instance{};
    // The parameters of the event being sent.
    static inline const ContextField<&State::keyValuePairs> keyValuePairs{};

    // The developer key (22 letters and digits) and the application id (the game's package id)
    // from the settings; call before the component is created, or the first component starts
    // the service as soon as they arrive. Without a usable key one line says so and events are
    // recorded locally only. The key is never written to the log.
    static void Init(std::string devKey, std::string appId);
    // The service was started with a well-formed key.
    static bool IsStarted();

    // Sends the in-app event `key` with the single parameter key = value.
    static void TrackRichEvent(std::string_view key, std::string_view value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static State& Current();
    static void StartService();
    static bool IsDevKeyWellFormed(std::string_view key);
};
