#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/Configurer.h"
#include "config/ContentError.h"
#include "config/ContentResult.h"
#include "config/ContentSet.h"
#include "config/EnglishTranslation.h"
#include "config/JsonReader.h"
#include "config/LetterData.h"
#include "config/LevelData.h"
#include "config/MapInfoData.h"
#include "config/NotificationCfg.h"
#include "config/NotificationMessageCfg.h"
#include "config/ProductType.h"
#include "config/SignInData.h"
#include "config/StoreData.h"
#include "config/ThemeData.h"
#include "config/TurntableData.h"

// Loads the level, tuning and catalogue files from the resources (engine::Resources) into
// their records. Every loader answers the decoded table or the first error with its file and
// JSON path ("Json/cfg_level: /12/details/CAT/0/size: expected an integer, got a string");
// none throws, logs or keeps state, so start-up decides how to report and tools can reuse them.
// ReadAll reads the whole list into a ContentSet: start-up and the content checker both read
// the content through it.
//
// The optional notes list collects what the game would quietly read as defaults: unknown
// members and missing ones a record expects (the content checker reports them).
class ContentReader {
public:
    using Json = JsonReader::Json;
    using Notes = std::vector<ContentError>;

    static constexpr std::string_view kLevelFile = "Json/cfg_level";
    // Daily-challenge pools of difficulty 0, 1 and 2.
    static constexpr std::array<std::string_view, 3> kChallengeFiles = {
        "Json/cfg_challenge1", "Json/cfg_challenge2", "Json/cfg_challenge3"};
    static constexpr std::string_view kTranslationFile = "Json/EnglishTranslation";
    static constexpr std::string_view kConfigurerFile = "Json/Configurer";
    static constexpr std::string_view kStoresFile = "Json/Stores";
    static constexpr std::string_view kThemeFile = "Json/cfg_theme";
    static constexpr std::string_view kMapInfoFile = "Json/map_info";
    static constexpr std::string_view kNotificationFile = "Json/cfbt_notification";
    static constexpr std::string_view kNotificationMessageFile = "Json/cfbt_notificationMessage";
    // These two may be absent (ContentError::Kind::MissingFile): their managers then skip them.
    static constexpr std::string_view kSignInFile = "Json/SignIn";
    static constexpr std::string_view kTurntableFile = "Json/Turntable";

    // One content file: its resource path, whether the game runs without it, and how it is
    // decoded into its table of a ContentSet (the error when it does not decode).
    struct File {
        std::string_view sPath;
        bool bOptional;
        std::optional<ContentError> (*read)(std::string_view path, ContentSet& into, Notes* notes);
    };
    // Every content file, in the order ReadAll reads them.
    static std::span<const File> Files();

    // How ReadAll treats problems.
    struct ReadOptions {
        // Stop at the first problem (start-up) rather than read every file (the checker).
        bool bStopAtFirstProblem;
        // An optional file that is absent is no problem: its table stays unset.
        bool bOptionalMayBeMissing;
        // Collect the notes (unknown and missing members) of every file as problems.
        bool bNotes;
        // Read the translation file too (start-up decodes it apart, on a worker thread: see
        // InitBaseData).
        bool bTranslation;
    };
    static constexpr ReadOptions kStartUp{true, true, false, false};
    static constexpr ReadOptions kChecker{false, false, true, true};
    // Reads every file of Files(), in order, into `into`: a table is set when its file decodes.
    // The problems go to `problems` in file order, a file's notes before its error. Answers how
    // many files it read.
    static int ReadAll(ContentSet& into, std::vector<ContentError>& problems, ReadOptions options);

    // A level file: normal levels in play order, or one challenge pool. Without notes to take,
    // a file LevelListReader reads as the strict reader does is read by it, with no document.
    static ContentResult<std::vector<LevelData>> LoadLevels(std::string_view path, Notes* notes = nullptr);
    static ContentResult<EnglishTranslation> LoadTranslation(std::string_view path);
    static ContentResult<Configurer> LoadConfigurer(std::string_view path, Notes* notes = nullptr);
    static ContentResult<std::vector<StoreData>> LoadStores(std::string_view path, Notes* notes = nullptr);
    static ContentResult<std::vector<ThemeData>> LoadThemes(std::string_view path, Notes* notes = nullptr);
    static ContentResult<MapInfoData> LoadMapInfo(std::string_view path, Notes* notes = nullptr);
    static ContentResult<std::vector<NotificationCfg>> LoadNotifications(std::string_view path,
                                                                         Notes* notes = nullptr);
    static ContentResult<std::vector<NotificationMessageCfg>> LoadNotificationMessages(
        std::string_view path, Notes* notes = nullptr);
    static ContentResult<std::vector<SignInData>> LoadSignIn(std::string_view path, Notes* notes = nullptr);
    static ContentResult<std::vector<TurntableData>> LoadTurntable(std::string_view path,
                                                                   Notes* notes = nullptr);

    // The building blocks of the loaders.
    // The text of "<path>.json" (or ".txt"); MissingFile when there is none.
    static ContentResult<std::string> LoadText(std::string_view path);
    // InvalidJson, with the library's line and column, for text that is not JSON.
    static ContentResult<Json> Parse(std::string_view file, std::string_view text);
    // Reads a whole document into `out`, whose type is a record or a list of records.
    template <class T>
    static ContentResult<T> Decode(std::string_view file, const Json& document, Notes* notes = nullptr) {
        JsonReader reader{std::string(file), notes};
        T out{};
        if (!reader.Read(document, JsonPath{}, out)) return reader.Error();
        return out;
    }

private:
    template <class T>
    static ContentResult<T> Load(std::string_view path, Notes* notes);
};

// Each record's reading (see JsonReader). Members follow the records' fields; the ones the game
// needs to work at all are required, the rest read as defaults when absent.
template <>
struct JsonDecoder<LetterData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, LetterData& out);
};
template <>
struct JsonDecoder<LevelData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, LevelData& out);
};
template <>
struct JsonDecoder<Configurer> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, Configurer& out);
};
template <>
struct JsonDecoder<ProductType> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, ProductType& out);
};
template <>
struct JsonDecoder<StoreData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, StoreData& out);
};
template <>
struct JsonDecoder<ThemeData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, ThemeData& out);
};
template <>
struct JsonDecoder<MapInfoData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, MapInfoData& out);
};
template <>
struct JsonDecoder<SignInData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, SignInData& out);
};
template <>
struct JsonDecoder<TurntableData> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, TurntableData& out);
};
template <>
struct JsonDecoder<NotificationCfg> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, NotificationCfg& out);
};
template <>
struct JsonDecoder<NotificationMessageCfg> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at,
                     NotificationMessageCfg& out);
};
