#pragma once

// The meta features' tuning ("Json/Configurer"). Unlock conditions are compared with the
// number of normal levels completed; a member missing from the file stays 0.
struct Configurer {
    int nTurntableMaxNum = 0;
    int nTurntableFreeNum = 0;
    int nMaxMapNum = 0;
    double nOutputCoolingTime = 0;  // minutes between two flower harvests
    double nGiftExiTime = 0;        // hours the gift pack stays on offer
    int nPigCondition = 0;
    int nSignInCondition = 0;
    int nGiftCondition = 0;
    int nStoreCondition = 0;
    int nThemeCondition = 0;
    int nRateCondition = 0;
    int nDailyCondition = 0;
    int nTurntableCondition = 0;
    double nTurntableAdCooolingTime = 0;  // seconds between two advert-paid wheel spins
    double nInterstitialCondition1 = 0;
    double nInterstitialCondition2 = 0;  // seconds since the last full-screen advert
    double nBannerCondition = 0;
};
