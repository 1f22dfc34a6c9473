#pragma once

#include <array>
#include <optional>
#include <vector>

#include "config/Configurer.h"
#include "config/EnglishTranslation.h"
#include "config/LevelData.h"
#include "config/MapInfoData.h"
#include "config/NotificationCfg.h"
#include "config/NotificationMessageCfg.h"
#include "config/SignInData.h"
#include "config/StoreData.h"
#include "config/ThemeData.h"
#include "config/TurntableData.h"

// Every decoded content file, as the content checker holds them; a table is absent when its
// file could not be decoded (that error is reported once, and rules on it are skipped).
struct ContentSet {
    std::optional<std::vector<LevelData>> ltLevels;
    std::array<std::optional<std::vector<LevelData>>, 3> ltChallengeLevels;
    std::optional<EnglishTranslation> dictEnglishTranslation;
    std::optional<Configurer> pConfigurer;
    std::optional<std::vector<StoreData>> ayStoreData;
    std::optional<std::vector<ThemeData>> ltThemes;
    std::optional<MapInfoData> pMapInfo;
    std::optional<std::vector<NotificationCfg>> ltNotifications;
    std::optional<std::vector<NotificationMessageCfg>> ltNotificationMessages;
    std::optional<std::vector<SignInData>> ltSignIn;
    std::optional<std::vector<TurntableData>> ltTurntable;
};
