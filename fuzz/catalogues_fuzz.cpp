// The tuning and catalogue files: every catalogue decoder reads the same text (each accepts
// what its own file looks like and reports the rest), then the content checker's rules for
// those files run over whatever decoded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/ContentCheck.h"
#include "config/ContentReader.h"
#include "config/ContentRules.h"
#include "config/NotificationCfg.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

template <class T>
void DecodeInto(std::string_view file, const ContentReader::Json& document, std::optional<T>& into) {
    ContentReader::Notes notes;
    auto result = ContentReader::Decode<T>(file, document, &notes);
    for (auto& note : notes) (void)note.Message();
    if (result)
        into = std::move(result).Value();
    else
        (void)result.Error().Message();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto document = ContentReader::Parse(ContentReader::kConfigurerFile, FuzzEnvironment::Text(data, size));
    if (!document) {
        (void)document.Error().Message();
        return 0;
    }
    const auto& json = document.Value();
    ContentCheck check("");
    ContentSet& c = check.content;
    DecodeInto(ContentReader::kConfigurerFile, json, c.pConfigurer);
    DecodeInto(ContentReader::kStoresFile, json, c.ayStoreData);
    DecodeInto(ContentReader::kThemeFile, json, c.ltThemes);
    DecodeInto(ContentReader::kMapInfoFile, json, c.pMapInfo);
    DecodeInto(ContentReader::kNotificationFile, json, c.ltNotifications);
    DecodeInto(ContentReader::kNotificationMessageFile, json, c.ltNotificationMessages);
    DecodeInto(ContentReader::kSignInFile, json, c.ltSignIn);
    DecodeInto(ContentReader::kTurntableFile, json, c.ltTurntable);

    ContentRules::Tuning(check);
    ContentRules::Stores(check);
    ContentRules::Themes(check);
    ContentRules::MapInfo(check);
    ContentRules::SignIn(check);
    ContentRules::Turntable(check);
    ContentRules::Notifications(check);
    for (auto& violation : check.Violations()) (void)violation.Message();

    // The reminders pick their texts from the decoded messages, as scheduling does.
    if (c.ltNotificationMessages && c.ltNotifications) {
        NotificationMessageCfg::nmlist() = *c.ltNotificationMessages;
        for (auto& cfg : *c.ltNotifications) {
            NotificationCfg copy = cfg;
            (void)copy.GetMessageLang();
        }
        NotificationMessageCfg::nmlist().reset();
    }
    return 0;
}
