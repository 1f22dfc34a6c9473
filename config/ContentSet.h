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

// Every decoded content file (ContentReader::ReadAll fills it). The game context holds the one
// the game plays with, which Global hands out; the content checker holds its own. A table is
// absent when its file could not be decoded (that error is reported once, and rules on it are
// skipped) or, for the optional files, is not there.
struct ContentSet {
    // The daily challenge's pools of difficulty 0, 1 and 2.
    using ChallengePools = std::array<std::optional<std::vector<LevelData>>, 3>;

    std::optional<std::vector<LevelData>> ltLevels;
    ChallengePools ltChallengeLevels;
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
