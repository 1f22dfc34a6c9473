#include "services/Wordnik.h"

#include <exception>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "platform/Settings.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLower(std::string text) {
    for (char& c : text) c = LowerAscii(c);
    return text;
}

// Clears the in-flight poll flag however the routine ends: finished, stopped or destroyed
// (with its component, or with the whole context).
struct PollGuard {
    std::shared_ptr<Wordnik::InFlight> flight;
    explicit PollGuard(std::shared_ptr<Wordnik::InFlight> f) : flight(std::move(f)) {
        flight->polledByRoutine = true;
    }
    ~PollGuard() { flight->polledByRoutine = false; }
    PollGuard(const PollGuard&) = delete;
    PollGuard& operator=(const PollGuard&) = delete;
};

enum class Decoded { Words, Null, Invalid };

// The answer's entries; `problem` says why a body is not a list of entries.
Decoded DecodeWords(const std::string& body, std::vector<WordnikWord>& words, std::string& problem) {
    if (body.empty()) return Decoded::Null;
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(body);
    } catch (const std::exception& e) {
        problem = e.what();
        return Decoded::Invalid;
    }
    if (json.is_null()) return Decoded::Null;
    if (!json.is_array()) {
        problem = std::string("expected an array of definitions, got ") + json.type_name();
        return Decoded::Invalid;
    }
    words.reserve(json.size());
    for (const auto& entry : json) {
        WordnikWord word;
        if (!WordnikWord::Decode(entry, word, problem)) return Decoded::Invalid;
        words.push_back(std::move(word));
    }
    return Decoded::Words;
}

}  // namespace

void Wordnik::Install(engine::Context& context) {
    context.Install<State>();
}

Wordnik::State::State() {
    // Installed with the context rather than at a lookup: a lookup may be made from inside
    // another frame hook (a tap), where adding a hook is not safe. After the engine's own
    // hooks of the phase, where a hook added at the first lookup used to run.
    orphanHook = engine::Runtime::Instance().AddHook(
        engine::Runtime::Phase::AfterUpdate, [] { FinishOrphan(); }, 1);
}

Wordnik::State::~State() {
    engine::Runtime::Instance().RemoveHook(orphanHook);
    // The worker still holds the request and finishes it into the request alone.
    if (inFlight && inFlight->web) inFlight->web->Cancel();
}

Wordnik::State& Wordnik::Current() {
    return engine::Context::Current().Get<State>();
}

void Wordnik::ApplySettings() {
    State& s = Current();
    s.urlBase = Settings::Get(kSettingUrlBase);
    while (!s.urlBase.empty() && s.urlBase.back() == '/') s.urlBase.pop_back();
    s.apiKey = Settings::Get(kSettingApiKey);
}

void Wordnik::Awake() {
    ApplySettings();
    defaultAttributes.clear();
    defaultAttributes["useCanonical"] = "false";
    defaultAttributes["api_key"] = Current().apiKey;
}

bool Wordnik::SameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

void Wordnik::GetWordAndShowWindow(const std::string& word) {
    StartRoutine(GetWordAndShowWindowRoutine(word));
}

engine::Routine Wordnik::GetWordAndShowWindowRoutine(std::string word) {
    if (State& s = Current(); s.lastWord && SameWord(s.lastWord->word, word)) {
        engine::Log::Info(word + " has recorded as lastword");
        s.isRequesting = false;
        co_return;
    }
    PerformRequest(word, RequestType::Definitions);
    while (Current().isRequesting) co_await engine::RealSeconds{0.01f};
}

void Wordnik::PerformRequest(const std::string& word, RequestType type) {
    std::string suffix;
    if (type == RequestType::Definitions) {
        if (defaultAttributes.find("limit") == defaultAttributes.end()) defaultAttributes["limit"] = "4";
        suffix = "definitions";
    } else {
        defaultAttributes.erase("limit");
        suffix = "topExample";
    }
    const State& s = Current();
    const std::string& base = s.urlBase;
    if (base.empty() || s.apiKey.empty()) {
        engine::Log::Warning(std::string("Wordnik: no dictionary ") + (base.empty() ? "address" : "key") +
                             " in the settings (" +
                             std::string(base.empty() ? kSettingUrlBase : kSettingApiKey) + "); \"" + word +
                             "\" is not looked up online");
        return;
    }
    // The word is one path segment whatever it holds.
    std::string address = base + "/" + engine::Url::EscapeComponent(ToLower(Trim(word))) + "/" + suffix;
    StartRoutine(
        PerformWordRequests(word, FormatRequestAttributes(std::move(address), defaultAttributes), type));
}

std::string Wordnik::FormatRequestAttributes(std::string request, const Attributes& attributes) {
    bool first = true;
    for (const auto& [key, value] : attributes) {
        request += first ? '?' : '&';
        request += key;
        request += '=';
        // Escaping leaves the service's own values (words, digits, "false") as they are and
        // keeps a stray character in a setting from breaking the query.
        request += engine::Url::EscapeComponent(value);
        first = false;
    }
    return request;
}

engine::Routine Wordnik::PerformWordRequests(std::string word, std::string formattedRequest,
                                             RequestType type) {
    co_await DoWebRequest(std::move(word), std::move(formattedRequest), type);
}

engine::Routine Wordnik::DoWebRequest(std::string word, std::string request, RequestType) {
    State& s = Current();
    // The running request answers for the whole context; a new word waits for it.
    if (s.inFlight) {
        s.isRequesting = true;
        co_return;
    }
    if (s.isRequesting) co_return;
    s.isRequesting = true;
    auto flight = std::make_shared<InFlight>();
    flight->web = engine::WebRequest::Get(std::move(request), s.requestTimeOut);
    flight->word = word;
    s.inFlight = flight;
    PollGuard polling(flight);
    while (!flight->web->IsDone()) co_await engine::RealSeconds{0.1f};
    // Resumed by a frame of the context that started it, which is still alive.
    State& now = Current();
    if (now.inFlight != flight) co_return;
    now.inFlight.reset();
    TakeAnswer(word, *flight->web);
}

void Wordnik::TakeAnswer(const std::string& word, const engine::WebRequest& request) {
    State& s = Current();
    if (request.GetState() != engine::WebRequest::State::Done)
        engine::Log::Info(Redact("Wordnik: no answer for \"" + word + "\": " + request.Error()));
    const std::string body = Trim(request.Text());
    const std::string notFound = "Did not find definition for word " + word + ".";
    if (body.find("\"statusCode\":404") != std::string::npos) {
        s.isRequesting = false;
        engine::Log::Error(notFound);
        return;
    }
    std::vector<WordnikWord> words;
    std::string problem;
    switch (DecodeWords(body, words, problem)) {
        case Decoded::Invalid:
            engine::Log::Warning(Redact(
                "Error Deserializing Wordnik Result. Most probably, no definition was found.\n" + problem));
            engine::Log::Error(notFound);
            s.isRequesting = false;
            return;
        case Decoded::Null:
            engine::Log::Error("wordnik words is null");
            s.isRequesting = false;
            return;
        case Decoded::Words:
            break;
    }
    std::erase_if(words, [](const WordnikWord& w) { return !w.IsUsable(); });
    s.lastWords = std::move(words);
    if (!s.lastWords.empty()) s.lastWord = s.lastWords.front();
    s.isRequesting = false;
}

std::string Wordnik::Redact(std::string line) {
    const std::string& key = Current().apiKey;
    if (key.empty()) return line;
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 5))
        line.replace(at, key.size(), "<key>");
    return line;
}

void Wordnik::FinishOrphan() {
    State& s = Current();
    if (!s.inFlight || s.inFlight->polledByRoutine || !s.inFlight->web->IsDone()) return;
    std::shared_ptr<InFlight> flight = std::move(s.inFlight);
    s.inFlight.reset();
    TakeAnswer(flight->word, *flight->web);
}
