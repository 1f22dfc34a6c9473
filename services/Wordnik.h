#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/ContextField.h"
#include "services/WordnikWord.h"

namespace engine {
class WebRequest;
}

// The online dictionary: looks a word's definitions up with one HTTP GET and keeps the answer
// for the whole game context. One lookup component is made per dialog ("Prefab/Wordnik"); the
// answer, the in-flight flag and the one-entry cache are shared, so a second dialog for the
// same word is answered without a request, and at most one request runs at a time.
//
// The service's address and key are settings ("wordnik.urlBase", "wordnik.apiKey"), read when
// a lookup component is made. Without them nothing is sent. The key is never written to the
// log.
class Wordnik : public engine::ComponentOf<Wordnik> {
public:
    enum class RequestType { Definitions = 0, TopExample = 1 };
    // Query parameters in the order they are sent.
    using Attributes = nlohmann::ordered_map<std::string, std::string>;

    static constexpr std::string_view kSettingUrlBase = "wordnik.urlBase";
    static constexpr std::string_view kSettingApiKey = "wordnik.apiKey";

    // The request in flight: kept by the shared state and by the routine that polls it, so
    // neither outlives what it touches.
    struct InFlight {
        std::shared_ptr<engine::WebRequest> web;
        std::string word;
        // A DoWebRequest routine is alive and polling it.
        bool polledByRoutine = false;
    };

private:
    // What every lookup component of one game context shares. A request still running when
    // the context ends is cancelled: the web worker finishes it into the request alone, and
    // nothing of it reaches back.
    struct State {
        State();
        ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        std::string apiKey;
        std::string urlBase;
        bool isRequesting = false;
        int32_t requestTimeOut = 6;
        std::optional<WordnikWord> lastWord;
        std::vector<WordnikWord> lastWords;
        std::shared_ptr<InFlight> inFlight;
        // Finishes a request whose lookup component went away.
        int orphanHook = 0;
    };

public:
    // Each game context starts with no answer and no request.
    static void Install(engine::Context& context);

    static inline const ContextField<&State::apiKey> apiKey{};
    // The word service's address, ending in its "/v4/word.json" path.
    static inline const ContextField<&State::urlBase> urlBase{};
    static inline const ContextField<&State::isRequesting> isRequesting{};
    // Seconds a request may take, connecting included; zero or less: no limit.
    static inline const ContextField<&State::requestTimeOut> requestTimeOut{};
    static inline const ContextField<&State::lastWord> lastWord{};
    static inline const ContextField<&State::lastWords> lastWords{};

    Attributes defaultAttributes;

    // Takes the address and key from the settings.
    static void ApplySettings();

    // Looks `word` up, or reuses the last answer when it was for the same word.
    void GetWordAndShowWindow(const std::string& word);
    void PerformRequest(const std::string& word, RequestType type);
    // `request` followed by the parameters as a query, in their order.
    static std::string FormatRequestAttributes(std::string request, const Attributes& attributes);
    // The comparison of the one-entry cache: equal ignoring letter case.
    static bool SameWord(std::string_view a, std::string_view b);

protected:
    void Awake() override;

private:
    engine::Routine GetWordAndShowWindowRoutine(std::string word);
    engine::Routine PerformWordRequests(std::string word, std::string formattedRequest, RequestType type);
    engine::Routine DoWebRequest(std::string word, std::string request, RequestType type);

    static State& Current();
    // Turns the finished request into the shared answer and clears the in-flight flag.
    static void TakeAnswer(const std::string& word, const engine::WebRequest& request);
    // `line` with every occurrence of the key masked.
    static std::string Redact(std::string line);
    // A request whose lookup component went away is finished by this per-frame check instead.
    static void FinishOrphan();
};
