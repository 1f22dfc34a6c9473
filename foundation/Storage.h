#pragma once

#include <string>

// Names of the save keys that several classes share. Keys used in one place only are
// written where they are used; composite keys are built from these by concatenation,
// e.g. Storage::LvFunction + "_" + level + "_" + type.
class Storage {
public:
    static inline const std::string MaxLevel = "MaxLevel";
    static inline const std::string PropBonusWord = "PropBonusWord";
    static inline const std::string ChooseThemeID = "ChooseThemeID";
    static inline const std::string UnlockTheme = "UnlockTheme";
    static inline const std::string UnlockFunc = "UnlockFunction";
    static inline const std::string ChallengePrefs = "ChallengePrefs";
    static inline const std::string MaxMapId = "MaxMapId";
    // A prefix: see above.
    static inline const std::string LvFunction = "LvFunction";
    static inline const std::string OutputTime = "OutputTime";
    static inline const std::string GiftExiTime = "GiftExiTime";
    static inline const std::string GiftReceived = "GiftReceived";

    Storage() = delete;
};
