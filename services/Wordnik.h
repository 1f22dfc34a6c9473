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
#include "services/WordnikWord.h"

namespace engine {
class WebRequest;
}

// The online dictionary: looks a word's definitions up with one HTTP GET and keeps the answer
// for the whole process. One lookup component is made per dialog ("Prefab/Wordnik"); the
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

    static inline std::string apiKey;
    // The word service's address, ending in its "/v4/word.json" path.
    static inline std::string urlBase;
    static inline bool isRequesting = false;
    static inline int32_t requestTimeOut = 6;
    static inline std::optional<WordnikWord> lastWord;
    static inline std::vector<WordnikWord> lastWords;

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

    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine GetWordAndShowWindowRoutine(std::string word);
    engine::Routine PerformWordRequests(std::string word, std::string formattedRequest, RequestType type);
    engine::Routine DoWebRequest(std::string word, std::string request, RequestType type);

    // Turns the finished request into the shared answer and clears the in-flight flag.
    static void TakeAnswer(const std::string& word, const engine::WebRequest& request);
    // `line` with every occurrence of the key masked.
    static std::string Redact(std::string line);
    // A request whose lookup component went away is finished by a per-frame check instead.
    static void EnsureOrphanCheck();

    static inline std::shared_ptr<engine::WebRequest> s_request;
    static inline std::string s_requestWord;
    // A DoWebRequest routine is alive and polling s_request.
    static inline bool s_polledByRoutine = false;
    static inline int s_orphanHook = 0;
};
