#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "foundation/DialogBase.h"

class MButton;
class StarButton;

// Asks once for a star rating ("Prefab/RateUsDialog"). Four or five stars lead to the game's
// page in the app store, one to three to a feedback mail to the support address. Both
// addresses come from the settings; nothing of either is built into the game.
class RateUsDialog : public engine::ComponentOf<RateUsDialog, DialogBase> {
public:
    static constexpr const char* kTemplate = "Prefab/RateUsDialog";
    // The product as the feedback mail names it.
    static constexpr std::string_view kProductName = "Letterfall";
    static constexpr std::string_view kVersion = "1.0.0";
    // Ends every line of the mail body.
    static constexpr std::string_view kLineBreak = "\n";
    // From this star on (0-based) the rating goes to the store; below it, to the mail.
    static constexpr int kStoreFromStar = 3;

    std::shared_ptr<engine::Sprite> normalStar;
    std::shared_ptr<engine::Sprite> shineStar;
    // One child per star, in order, each with a StarButton.
    engine::Handle<engine::Node> stars;
    engine::Handle<MButton> closeButton;
    engine::Handle<MButton> rateButton;
    std::function<void()> closeCallBack;
    std::vector<engine::Handle<StarButton>> starButtons;
    // The chosen star, 0-based.
    int starIndex = 0;
    // The support address (settings).
    std::string emailPath;
    std::string subject;

    // The dialog under the main root, shown; the map calls it when a chest is claimed at the
    // rating stage of progress.
    static RateUsDialog* ShowRate(std::function<void()> closeCall);
    void Show(std::function<void()> callback);
    void UpdateShowStar(int index);
    void OnCloseClick(MButton* button);
    void OnRateClick(MButton* button);
    void GoStore();
    void DoGoStore(bool isRateScore);
    void SendMail();

    // "<store>/store/apps/details?id=<package>", the id escaped as a query value; empty when
    // either setting is missing or the store is not an http(s) address.
    static std::string StorePageUrl(std::string_view storeUrl, std::string_view packageId);
    // "mailto:<to>?subject=<subject>&body=<body>", every part percent-encoded so no value can
    // add a header or end the address; empty without a usable address.
    static std::string MailUrl(std::string_view to, std::string_view subject, std::string_view body);
    // The feedback mail's body: room for the player's text, then the device's particulars.
    static std::string MailBody();
    static std::string Subject();

    void RemapRefs(const engine::RefMap& map) override;

protected:
    void Start() override;

private:
    bool bClosed_ = false;
};
