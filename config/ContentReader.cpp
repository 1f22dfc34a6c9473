/*
 * Turns resource files into typed tables in two layers: the loaders fetch a file's text, parse it
 * and pass the document to Decode, and the JsonDecoder specialisations further down say which
 * members each record reads. The kFiles table ties each path to a loader and a slot of the
 * ContentSet, and ReadAll walks it in order. Errors travel as return values: the first step that
 * fails ends that file's loading, and ReadAll then decides whether it counts as a problem. Nothing
 * is remembered between calls, so a loader can also be used by itself.
 */
#include "config/ContentReader.h"

#include <string>

#include "config/JsonFields.h"
#include "config/LevelListReader.h"
#include "config/TranslationReader.h"
#include "engine/resources/Resources.h"
#include "foundation/EnumExtend.h"

namespace {

using Json = ContentReader::Json;
using Presence = JsonReader::Presence;
// How an absent member is treated: required fails the record, expected keeps the default and
// leaves a note when notes are collected, optional keeps the default without one.
constexpr Presence kRequired = Presence::Required;
constexpr Presence kExpected = Presence::Expected;
constexpr Presence kOptional = Presence::Optional;

// The result's table into `slot`, or its error.
template <class T>
std::optional<ContentError> Into(ContentResult<T> result, std::optional<T>& slot) {
    // The slot is left as it was, so with a fresh ContentSet an unset table means that its file
    // did not decode.
    if (!result) return result.Error();
    slot = std::move(result).Value();
    return std::nullopt;
}

// The pool index is a template argument because File::read is a plain function pointer, which
// cannot carry a captured index. Each difficulty thus gets a function of its own.
template <std::size_t D>
std::optional<ContentError> ReadChallengePool(std::string_view path, ContentSet& into,
                                              ContentReader::Notes* notes) {
    return Into(ContentReader::LoadLevels(path, notes), into.ltChallengeLevels[D]);
}

using R = ContentReader;

// The one list of content files, in the order the checker reports them.
constexpr R::File kFiles[] = {
    {R::kLevelFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         // These lambdas capture nothing, which is what lets them convert to the function pointer
         // in File::read.
         return Into(R::LoadLevels(path, notes), into.ltLevels);
     }},
    {R::kChallengeFiles[0], false, &ReadChallengePool<0>},
    {R::kChallengeFiles[1], false, &ReadChallengePool<1>},
    {R::kChallengeFiles[2], false, &ReadChallengePool<2>},
    {R::kTranslationFile, false,
     [](std::string_view path, ContentSet& into, R::Notes*) {
         // The translation loader takes no notes, so this file adds none even when ReadAll is
         // asked to collect them; only its error can be reported.
         return Into(R::LoadTranslation(path), into.dictEnglishTranslation);
     }},
    {R::kConfigurerFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadConfigurer(path, notes), into.pConfigurer);
     }},
    {R::kStoresFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadStores(path, notes), into.ayStoreData);
     }},
    {R::kThemeFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadThemes(path, notes), into.ltThemes);
     }},
    {R::kMapInfoFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadMapInfo(path, notes), into.pMapInfo);
     }},
    {R::kNotificationFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadNotifications(path, notes), into.ltNotifications);
     }},
    {R::kNotificationMessageFile, false,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadNotificationMessages(path, notes), into.ltNotificationMessages);
     }},
    // The game runs without these two, but the shipped content has them.
    {R::kSignInFile, true,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadSignIn(path, notes), into.ltSignIn);
     }},
    {R::kTurntableFile, true,
     [](std::string_view path, ContentSet& into, R::Notes* notes) {
         return Into(R::LoadTurntable(path, notes), into.ltTurntable);
     }},
};

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const ContentReader::File> ContentReader::Files() {
    return kFiles;
}

// Problems are appended to whatever the caller's list already holds. When no file stops the run,
// kChecker answers 13, the whole table, and kStartUp answers 12, because the translation is left
// out.
int ContentReader::ReadAll(ContentSet& into, std::vector<ContentError>& problems, ReadOptions options) {
    int read = 0;
    Notes notes;
    for (const File& file : kFiles) {
        if (!options.bTranslation && file.sPath == kTranslationFile) continue;
        // Counted before the attempt, so a file that is absent or does not decode is still part of
        // the answer.
        ++read;
        // One list serves every file. After the move below it still holds moved-from entries,
        // which would be reported again with the next file if they were not cleared here.
        notes.clear();
        // The null pointer does more than drop the notes: it also lets LoadLevels try its quick
        // reader.
        std::optional<ContentError> error = file.read(file.sPath, into, options.bNotes ? &notes : nullptr);
        // Remembered so that the stop test below looks at this file's problems alone, not at those
        // the caller's list came with.
        const std::size_t before = problems.size();
        problems.insert(problems.end(), std::make_move_iterator(notes.begin()),
                        std::make_move_iterator(notes.end()));
        // Absence is forgiven only if the file is optional, the options allow it and the kind is
        // MissingFile. Under kStartUp an absent Json/SignIn passes, while an absent Json/cfg_level
        // is a problem, and so is a Json/SignIn that holds invalid JSON.
        if (error && !(file.bOptional && options.bOptionalMayBeMissing &&
                       error->eKind == ContentError::Kind::MissingFile))
            problems.push_back(std::move(*error));
        // Compares counts instead of testing the error, so with notes switched on a single note
        // would stop the run too. Tables of the files after the stop are not touched.
        if (options.bStopAtFirstProblem && problems.size() > before) break;
    }
    return read;
}

ContentResult<std::string> ContentReader::LoadText(std::string_view path) {
    // Locate first, so a missing file is told apart from an unreadable one.
    if (!engine::Resources::Locate(path, {".json", ".txt"}))
        return ContentError{ContentError::Kind::MissingFile, std::string(path), {}, "file not found"};
    auto text = engine::Resources::LoadText(path);
    // Has the same kind as the case above, so code that branches on the kind treats both alike;
    // the reason text differs.
    if (!text)
        return ContentError{ContentError::Kind::MissingFile, std::string(path), {}, "cannot read the file"};
    // Moved because returning the dereferenced value would copy the whole file's text.
    return std::move(*text);
}

// Works on text already in memory; the file name serves only to label the error.
ContentResult<Json> ContentReader::Parse(std::string_view file, std::string_view text) {
    // The library reports bad text by throwing. Catching it here keeps the loaders' promise that
    // errors come back as values.
    try {
        return Json::parse(text);
    } catch (const std::exception& e) {
        // The library's message leads with its own code ("[json.exception.parse_error.101] ").
        std::string_view message = e.what();
        if (auto close = message.find("] "); message.starts_with("[json.exception.") && close != message.npos)
            message.remove_prefix(close + 2);
        // The view points into the exception's own text, so it is copied into a string before the
        // handler ends.
        return ContentError{
            ContentError::Kind::InvalidJson, std::string(file), {}, "invalid JSON: " + std::string(message)};
    }
}

// The common route from path to table: text, document, record, with the first error handed back
// unchanged. The template is private and defined in this source file, so it is instantiated
// through the typed loaders below. Levels and translation have routes of their own.
template <class T>
ContentResult<T> ContentReader::Load(std::string_view path, Notes* notes) {
    auto text = LoadText(path);
    if (!text) return text.Error();
    auto document = Parse(path, text.Value());
    if (!document) return document.Error();
    return Decode<T>(path, document.Value(), notes);
}

// Follows the same steps as Load, with a shortcut between the text and the document, and so does
// not call it.
ContentResult<std::vector<LevelData>> ContentReader::LoadLevels(std::string_view path, Notes* notes) {
    auto text = LoadText(path);
    if (!text) return text.Error();
    // With nothing to note, the quick reader takes a file it reads exactly as the strict one.
    if (!notes)
        if (auto levels = LevelListReader::Read(text.Value())) return std::move(*levels);
    // Reached when notes are wanted or the quick reader gave no list. The strict route then either
    // decodes the file or supplies the error with its JSON path, so a refusal by the quick reader
    // is not itself an error.
    auto document = Parse(path, text.Value());
    if (!document) return document.Error();
    return Decode<std::vector<LevelData>>(path, document.Value(), notes);
}

// Hands the raw text to TranslationReader without building a document through Parse.
ContentResult<EnglishTranslation> ContentReader::LoadTranslation(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return text.Error();
    return TranslationReader::Decode(std::string(path), text.Value());
}

// The template argument sets the outer shape the file must have: one record here and in
// LoadMapInfo, a list where the argument is a vector.
ContentResult<Configurer> ContentReader::LoadConfigurer(std::string_view path, Notes* notes) {
    return Load<Configurer>(path, notes);
}

ContentResult<std::vector<StoreData>> ContentReader::LoadStores(std::string_view path, Notes* notes) {
    return Load<std::vector<StoreData>>(path, notes);
}

ContentResult<std::vector<ThemeData>> ContentReader::LoadThemes(std::string_view path, Notes* notes) {
    return Load<std::vector<ThemeData>>(path, notes);
}

ContentResult<MapInfoData> ContentReader::LoadMapInfo(std::string_view path, Notes* notes) {
    return Load<MapInfoData>(path, notes);
}

ContentResult<std::vector<NotificationCfg>> ContentReader::LoadNotifications(std::string_view path,
                                                                             Notes* notes) {
    return Load<std::vector<NotificationCfg>>(path, notes);
}

ContentResult<std::vector<NotificationMessageCfg>> ContentReader::LoadNotificationMessages(
    std::string_view path, Notes* notes) {
    return Load<std::vector<NotificationMessageCfg>>(path, notes);
}

ContentResult<std::vector<SignInData>> ContentReader::LoadSignIn(std::string_view path, Notes* notes) {
    return Load<std::vector<SignInData>>(path, notes);
}

ContentResult<std::vector<TurntableData>> ContentReader::LoadTurntable(std::string_view path, Notes* notes) {
    return Load<std::vector<TurntableData>>(path, notes);
}

// A ball cannot be made without its text or its size.
bool JsonDecoder<LetterData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, LetterData& out) {
    // The chained Field calls give back the fields object, not a success flag, so the outcome is
    // asked for once, from Done. The other records follow the same pattern.
    JsonFields fields(reader, j, at);
    fields.Field("cr", out.cr, kRequired).Field("size", out.size, kRequired);
    return fields.Done();
}

// A level without a title still loads, but one without words or details fails, and the whole list
// with it, since Decode answers either a full table or an error.
bool JsonDecoder<LevelData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, LevelData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("title", out.title, kExpected)
        .Field("words", out.words, kRequired)
        .Field("details", out.details, kRequired)
        .Field("storages", out.storages, kOptional)
        // Run-time counters: a file may carry them, but they are cleared whenever a play starts.
        .Field("nLetterTipsUseCount", out.nLetterTipsUseCount, kOptional)
        .Field("nBollTipsUseCount", out.nBollTipsUseCount, kOptional)
        .Field("nFindBonusWordCount", out.nFindBonusWordCount, kOptional);
    return fields.Done();
}

// Every tuning value is expected: a missing one silently reads as 0. The two wheel counts are
// not read by the game.
bool JsonDecoder<Configurer>::Read(JsonReader& reader, const Json& j, const JsonPath& at, Configurer& out) {
    JsonFields fields(reader, j, at);
    // The quoted keys must match the file letter for letter, nGiftExiTime included. A member
    // spelled otherwise counts as unknown, and its field keeps the default.
    fields.Field("nTurntableMaxNum", out.nTurntableMaxNum, kOptional)
        .Field("nTurntableFreeNum", out.nTurntableFreeNum, kOptional)
        .Field("nMaxMapNum", out.nMaxMapNum, kExpected)
        .Field("nOutputCoolingTime", out.nOutputCoolingTime, kExpected)
        .Field("nGiftExiTime", out.nGiftExiTime, kExpected)
        .Field("nPigCondition", out.nPigCondition, kExpected)
        .Field("nSignInCondition", out.nSignInCondition, kExpected)
        .Field("nGiftCondition", out.nGiftCondition, kExpected)
        .Field("nStoreCondition", out.nStoreCondition, kExpected)
        .Field("nThemeCondition", out.nThemeCondition, kExpected)
        .Field("nRateCondition", out.nRateCondition, kExpected)
        .Field("nDailyCondition", out.nDailyCondition, kExpected)
        .Field("nTurntableCondition", out.nTurntableCondition, kExpected)
        .Field("nTurntableAdCooolingTime", out.nTurntableAdCooolingTime, kExpected)
        .Field("nInterstitialCondition1", out.nInterstitialCondition1, kExpected)
        .Field("nInterstitialCondition2", out.nInterstitialCondition2, kExpected)
        .Field("nBannerCondition", out.nBannerCondition, kExpected);
    return fields.Done();
}

// Reads a plain integer first, then accepts it only if the enum has a name for it.
bool JsonDecoder<ProductType>::Read(JsonReader& reader, const Json& j, const JsonPath& at, ProductType& out) {
    int value = 0;
    // The reader already holds the error for a value that is not an integer, so there is nothing
    // to add here.
    if (!reader.Read(j, at, value)) return false;
    auto type = static_cast<ProductType>(value);
    // The cast above checks nothing; the name lookup does. 3 passes as Ordinary, while a number
    // with no name, such as -1, is refused. The list in the message is written by hand, so a new
    // product type has to be added there as well.
    if (EnumExtend::Name(type).empty())
        return reader.Fail(at, std::to_string(value) +
                                   " is not a product type (0 None, 1 FreeAd, 2 Gift, 3 Ordinary, 4 Pig)");
    // Assigned last, so a refused value leaves the caller's record as it was.
    out = type;
    return true;
}

// No member is required: a product without a price loads with the default one, and only the notes
// show the gap. A member that is present but of the wrong shape still fails the list.
bool JsonDecoder<StoreData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, StoreData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("sid", out.sid, kExpected)
        .Field("type", out.type, kExpected)
        .Field("kind", out.kind, kExpected)
        .Field("sPrice", out.sPrice, kExpected)
        .Field("name", out.name, kExpected)
        .Field("item", out.item, kExpected);
    return fields.Done();
}

bool JsonDecoder<ThemeData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, ThemeData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("name", out.name, kExpected)
        .Field("complete", out.complete, kExpected)
        .Field("themeIndex", out.themeIndex, kExpected);
    return fields.Done();
}

// A file with neither member still decodes, to a map with default contents.
bool JsonDecoder<MapInfoData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, MapInfoData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("chest", out.chest, kExpected).Field("reap", out.reap, kExpected);
    return fields.Done();
}

// A missing reward is noted; a missing id passes without a note.
bool JsonDecoder<SignInData>::Read(JsonReader& reader, const Json& j, const JsonPath& at, SignInData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("id", out.id, kOptional)
        .Field("name", out.name, kExpected)
        .Field("reward", out.reward, kExpected);
    return fields.Done();
}

// An entry without a weight is not rejected: the field keeps the record's default, and the notes
// are what reveal it.
bool JsonDecoder<TurntableData>::Read(JsonReader& reader, const Json& j, const JsonPath& at,
                                      TurntableData& out) {
    JsonFields fields(reader, j, at);
    fields.Field("id", out.id, kOptional)
        .Field("iconN", out.iconN, kOptional)
        .Field("reward", out.reward, kExpected)
        .Field("weight", out.weight, kExpected);
    return fields.Done();
}

// The texts and the picture normally come from the chosen message, so they may be absent.
bool JsonDecoder<NotificationCfg>::Read(JsonReader& reader, const Json& j, const JsonPath& at,
                                        NotificationCfg& out) {
    JsonFields fields(reader, j, at);
    // Members are read one by one and nothing here ties them together, so an entry with isRepeat
    // set and no repeatTime decodes without a note.
    fields.Field("id", out.id, kExpected)
        .Field("isRepeat", out.isRepeat, kExpected)
        .Field("startTime", out.startTime, kExpected)
        .Field("repeatTime", out.repeatTime, kOptional)
        .Field("groupId", out.groupId, kExpected)
        .Field("date", out.date, kOptional)
        .Field("titleLang", out.titleLang, kOptional)
        .Field("messageLang", out.messageLang, kOptional)
        .Field("_title", out._title, kOptional)
        .Field("_message", out._message, kOptional)
        .Field("bg", out.bg, kOptional);
    return fields.Done();
}

bool JsonDecoder<NotificationMessageCfg>::Read(JsonReader& reader, const Json& j, const JsonPath& at,
                                               NotificationMessageCfg& out) {
    JsonFields fields(reader, j, at);
    // The two general texts are expected, while the iOS ones may be left out without a note and
    // then keep their defaults. This decoder does not fill them from the general texts.
    fields.Field("id", out.id, kOptional)
        .Field("groupId", out.groupId, kExpected)
        .Field("titleLang", out.titleLang, kExpected)
        .Field("titleLangIOS", out.titleLangIOS, kOptional)
        .Field("messageLang", out.messageLang, kExpected)
        .Field("messageLangIOS", out.messageLangIOS, kOptional)
        .Field("bg", out.bg, kOptional);
    return fields.Done();
}
