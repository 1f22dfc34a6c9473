#include "services/Wordnik.h"

#include <exception>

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

// Clears the in-flight poll flag however the routine ends: finished, stopped or destroyed.
struct PollGuard {
    bool& flag;
    explicit PollGuard(bool& f) : flag(f) { flag = true; }
    ~PollGuard() { flag = false; }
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

void Wordnik::ApplySettings() {
    urlBase = Settings::Get(kSettingUrlBase);
    while (!urlBase.empty() && urlBase.back() == '/') urlBase.pop_back();
    apiKey = Settings::Get(kSettingApiKey);
}

void Wordnik::Awake() {
    ApplySettings();
    defaultAttributes.clear();
    defaultAttributes["useCanonical"] = "false";
    defaultAttributes["api_key"] = apiKey;
}

void Wordnik::Start() {
    // Installed here rather than at creation: a lookup may be made from inside another
    // frame hook (a tap), where adding a hook is not safe.
    EnsureOrphanCheck();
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
    if (lastWord && SameWord(lastWord->word, word)) {
        engine::Log::Info(word + " has recorded as lastword");
        isRequesting = false;
        co_return;
    }
    PerformRequest(word, RequestType::Definitions);
    while (isRequesting) co_await engine::RealSeconds{0.01f};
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
    if (urlBase.empty() || apiKey.empty()) {
        engine::Log::Warning(std::string("Wordnik: no dictionary ") + (urlBase.empty() ? "address" : "key") +
                             " in the settings (" +
                             std::string(urlBase.empty() ? kSettingUrlBase : kSettingApiKey) + "); \"" +
                             word + "\" is not looked up online");
        return;
    }
    // The word is one path segment whatever it holds.
    std::string address = urlBase + "/" + engine::Url::EscapeComponent(ToLower(Trim(word))) + "/" + suffix;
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
    // The running request answers for the whole process; a new word waits for it.
    if (s_request) {
        isRequesting = true;
        co_return;
    }
    if (isRequesting) co_return;
    isRequesting = true;
    std::shared_ptr<engine::WebRequest> web = engine::WebRequest::Get(std::move(request), requestTimeOut);
    s_request = web;
    s_requestWord = word;
    PollGuard polling(s_polledByRoutine);
    while (!web->IsDone()) co_await engine::RealSeconds{0.1f};
    // Nothing to do when a reset dropped the request meanwhile.
    if (s_request != web) co_return;
    s_request.reset();
    TakeAnswer(word, *web);
}

void Wordnik::TakeAnswer(const std::string& word, const engine::WebRequest& request) {
    if (request.GetState() != engine::WebRequest::State::Done)
        engine::Log::Info(Redact("Wordnik: no answer for \"" + word + "\": " + request.Error()));
    const std::string body = Trim(request.Text());
    const std::string notFound = "Did not find definition for word " + word + ".";
    if (body.find("\"statusCode\":404") != std::string::npos) {
        isRequesting = false;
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
            isRequesting = false;
            return;
        case Decoded::Null:
            engine::Log::Error("wordnik words is null");
            isRequesting = false;
            return;
        case Decoded::Words:
            break;
    }
    std::erase_if(words, [](const WordnikWord& w) { return !w.IsUsable(); });
    lastWords = std::move(words);
    if (!lastWords.empty()) lastWord = lastWords.front();
    isRequesting = false;
}

std::string Wordnik::Redact(std::string line) {
    if (apiKey.empty()) return line;
    for (size_t at = line.find(apiKey); at != std::string::npos; at = line.find(apiKey, at + 5))
        line.replace(at, apiKey.size(), "<key>");
    return line;
}

void Wordnik::EnsureOrphanCheck() {
    if (s_orphanHook) return;
    s_orphanHook = engine::Runtime::Instance().AddHook(engine::Runtime::Phase::AfterUpdate, [] {
        if (!s_request || s_polledByRoutine || !s_request->IsDone()) return;
        std::shared_ptr<engine::WebRequest> web = std::move(s_request);
        s_request.reset();
        TakeAnswer(s_requestWord, *web);
    });
}

void Wordnik::ResetForTests() {
    apiKey.clear();
    urlBase.clear();
    isRequesting = false;
    requestTimeOut = 6;
    lastWord.reset();
    lastWords.clear();
    if (s_request) s_request->Cancel();
    s_request.reset();
    s_requestWord.clear();
    s_polledByRoutine = false;
}
