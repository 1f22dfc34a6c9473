/*
 * Runs the star rating dialog and turns the chosen star into either a store page or a prepared
 * feedback mail. ShowRate creates the dialog and Show stores the callback and the mail's address
 * and subject; Start then wires the stars and buttons. A press on a star goes through
 * UpdateShowStar, which sets starIndex and unlocks the rate button, and OnRateClick later reads
 * that index to pick the way. The static helpers build the addresses from plain text and answer
 * with an empty string when a setting cannot be used, in which case only a warning is logged.
 */
#include "economy/RateUsDialog.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "foundation/SceneMgr.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/SystemLanguage.h"
#include "widgets/MButton.h"
#include "widgets/StarButton.h"

namespace {

constexpr std::string_view kStoreDetailsPath = "/store/apps/details";

// Returns a view into the caller's text, so that text must outlive the result. The casts matter:
// std::isspace is undefined for the negative values a plain char can have.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Only the text is lowered, so the prefix has to be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// What may stand in the store's address as given: letters, digits and the reserved marks of
// a path, but neither a query nor a fragment (the page's own query follows) nor anything that
// would need quoting.
bool IsAddressCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    static constexpr std::string_view kAllowed = "-._~:/@!$&'()*+,;=%";
    return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

void RateUsDialog::RemapRefs(const engine::RefMap& map) {
    DialogBase::RemapRefs(map);
    map.Remap(stars);
    map.Remap(closeButton);
    map.Remap(rateButton);
    for (auto& star : starButtons) map.Remap(star);
}

// Returns null when the node cannot be made; closeCall is then not run, so a caller that waits for
// it must check the result.
RateUsDialog* RateUsDialog::ShowRate(std::function<void()> closeCall) {
    auto* dialog = SceneMgr::AddNode<RateUsDialog>(kTemplate);
    if (dialog) dialog->Show(std::move(closeCall));
    return dialog;
}

void RateUsDialog::Show(std::function<void()> callback) {
    closeCallBack = std::move(callback);
    subject = Subject();
    emailPath = Settings::SupportMail();
    Open(nullptr);
}

void RateUsDialog::Start() {
    // The listeners hold a handle instead of `this`, so a press that arrives after the dialog is
    // gone finds null and does nothing.
    engine::Handle<RateUsDialog> self(this);
    starButtons.clear();
    if (engine::Node* row = stars.Get()) {
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            auto* star = row->Child(i)->GetComponent<StarButton>();
            if (!star) continue;
            // The index is the child's position in the row. It matches the place in starButtons
            // only while every child carries a StarButton, as UpdateShowStar relies on.
            star->index = static_cast<int>(i);
            star->callback = [self](int index) {
                if (RateUsDialog* dialog = self.Get()) dialog->UpdateShowStar(index);
            };
            starButtons.emplace_back(star);
        }
    }
    if (MButton* close = closeButton.Get())
        close->onClick.AddListener([self](MButton* b) {
            if (RateUsDialog* dialog = self.Get()) dialog->OnCloseClick(b);
        });
    if (MButton* rate = rateButton.Get()) {
        rate->onClick.AddListener([self](MButton* b) {
            if (RateUsDialog* dialog = self.Get()) dialog->OnRateClick(b);
        });
        // Nothing to rate until a star is chosen.
        rate->SetInteractable(false);
    }
}

void RateUsDialog::UpdateShowStar(int index) {
    if (MButton* rate = rateButton.Get()) {
        rate->SetInteractable(true);
        rate->GetNode()->SetActive(true);
    }
    if (index < 0 || index >= static_cast<int>(starButtons.size())) return;
    starIndex = index;
    // Every star up to the chosen one shines: index 2 of five lights stars 0, 1 and 2 and leaves 3
    // and 4 normal.
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (StarButton* star = starButtons[i].Get())
            star->ShowStar(static_cast<int>(i) <= index ? shineStar : normalStar);
}

void RateUsDialog::OnCloseClick(MButton*) {
    // The flag is set before anything else happens, so a second press can neither close again nor
    // run the callback twice.
    if (bClosed_) return;
    bClosed_ = true;
    Close(nullptr);
    if (closeCallBack) closeCallBack();
}

void RateUsDialog::OnRateClick(MButton* button) {
    if (bClosed_) return;
    // The dialog closes first, whichever way follows. starIndex and the mail texts are still read
    // afterwards, so closing must not free the object at once. Index 2 (three stars) goes to the
    // mail, index 3 (four stars) to the store.
    OnCloseClick(button);
    if (starIndex < kStoreFromStar)
        SendMail();
    else
        DoGoStore(false);
}

void RateUsDialog::GoStore() {
    DoGoStore(true);
}

void RateUsDialog::DoGoStore(bool) {
    std::string url = StorePageUrl(Settings::StoreUrl(), Settings::StorePackageId());
    if (url.empty()) {
        engine::Log::Warning("rate: no usable store address or package id in the settings (" +
                             std::string(Settings::kStoreUrl) + ", " +
                             std::string(Settings::kStorePackageId) + ")");
        return;
    }
    Device::OpenUrl(url);
}

void RateUsDialog::SendMail() {
    std::string url = MailUrl(emailPath, subject, MailBody());
    if (url.empty()) {
        engine::Log::Warning("rate: no usable support address in the settings (" +
                             std::string(Settings::kSupportMail) + ")");
        return;
    }
    Device::OpenUrl(url);
}

std::string RateUsDialog::StorePageUrl(std::string_view storeUrl, std::string_view packageId) {
    // Settings may carry stray spaces at either end; without trimming, a leading one would fail
    // the scheme test below.
    storeUrl = Trim(storeUrl);
    packageId = Trim(packageId);
    if (packageId.empty()) return {};
    // What follows the scheme, kept apart only to check that a host is there; the result is built
    // from storeUrl, scheme included.
    std::string_view rest;
    if (StartsWithNoCase(storeUrl, "https://"))
        rest = storeUrl.substr(8);
    else if (StartsWithNoCase(storeUrl, "http://"))
        rest = storeUrl.substr(7);
    else
        return {};
    while (!storeUrl.empty() && storeUrl.back() == '/') storeUrl.remove_suffix(1);
    while (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    // A host is needed, and it must start the address part (no "https:///x" or "https://@x").
    if (rest.empty() || rest.front() == '/' || rest.front() == '@') return {};
    // One character outside the allowed set, such as a space, "?" or "#", rejects the whole
    // address instead of being escaped.
    for (char c : storeUrl)
        if (!IsAddressCharacter(static_cast<unsigned char>(c))) return {};
    return std::string(storeUrl) + std::string(kStoreDetailsPath) +
           "?id=" + engine::Url::EscapeComponent(packageId);
}

std::string RateUsDialog::MailUrl(std::string_view to, std::string_view mailSubject, std::string_view body) {
    to = Trim(to);
    // The last "@" splits the address, so an earlier one falls into the first half and is escaped.
    // Nothing before or after it means no address: for "a@", at + 1 is 2, the full length.
    const size_t at = to.rfind('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == to.size()) return {};
    // The "@" between the two halves stays as it is; everything else that is not plain is
    // escaped, "?", "&", "," and "%" included, so the address stays one recipient.
    return "mailto:" + engine::Url::EscapeComponent(to.substr(0, at)) + "@" +
           engine::Url::EscapeComponent(to.substr(at + 1)) +
           "?subject=" + engine::Url::EscapeComponent(mailSubject) +
           "&body=" + engine::Url::EscapeComponent(body);
}

std::string RateUsDialog::Subject() {
    // Gives "Letterfall(1.0.0)'s feedback".
    return std::string(kProductName) + "(" + std::string(kVersion) + ")'s feedback";
}

std::string RateUsDialog::MailBody() {
    const std::string lb(kLineBreak);
    std::string body;
    body += "My Suggetion/Feedback is" + lb;
    // Together with the break that ends the line above, these leave four empty lines to write in.
    body += lb + lb + lb + lb;
    body += "Please Dont't delete the information below" + lb;
    body += "=========" + lb;
    body += "GameName:" + std::string(kProductName) + lb;
    body += "GameVersion:" + std::string(kVersion) + lb;
    body += "Device Model:" + Device::Model() + lb;
    body += "Platform:Android" + lb;
    body += "OSversion:" + Device::OperatingSystem() + lb;
    // Derived from the device's language setting, not from where the device is.
    body += "Region:" + std::string(SystemLanguageName(SystemLanguageFromCode(Device::Language()))) + lb;
    body += "=========" + lb;
    body += "Please Dont't delete the information above" + lb;
    return body;
}
