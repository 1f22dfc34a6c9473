/*
 * These tests cover the rating dialog's stars and button, the address it opens for each rating,
 * and the static functions that build the store and mail addresses. The dialog tests run through
 * Open(), a tap on a star and a tap on the rate button, then look at the captured addresses and
 * the close count. The address tests need no fixture, because those functions take all their input
 * as arguments. Two small helpers pick a query value out of an address and decode it.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "economy/RateUsDialog.h"
#include "engine/ui/Image.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "tests/economy/MenusFixture.h"
#include "widgets/MButton.h"
#include "widgets/StarButton.h"

namespace {

// Turns each '%' and the two characters after it back into one byte, so "a%0Ab" becomes a, line
// feed, b. The two characters are taken to be hex digits. A '%' too near the end for that is
// copied as it is, and '+' is not turned into a space.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            // Together with the loop's own step this passes the whole three-character group.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The value of `key` in the query of `url`, still encoded.
std::string QueryValue(const std::string& url, const std::string& key) {
    size_t start = url.find('?');
    while (start != std::string::npos) {
        ++start;
        size_t end = url.find('&', start);
        std::string pair = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The '=' belongs to the prefix, so looking for "sub" does not match "subject=...".
        if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
        // This is the next '&', which the top of the loop steps over, or npos after the last pair,
        // which ends the loop.
        start = end;
    }
    // Tells a key that is absent from one that is present with an empty value.
    return "<none>";
}

// The rating dialog as the map opens it, with the store and the support address set and every
// address the game opens captured instead of started.
class RateUsDialogTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        SetAddresses();
        // The opener records the address and returns true, so the dialog goes on as if it had been
        // opened.
        Device::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Kept apart from SetUp so that the missing-settings test can restore all three values before
    // it clears the next one.
    static void SetAddresses() {
        Settings::Set(std::string(Settings::kStoreUrl), "https://store.example");
        Settings::Set(std::string(Settings::kStorePackageId), "com.example.letterfall");
        Settings::Set(std::string(Settings::kSupportMail), "help@example.com");
    }
    RateUsDialog* Open() {
        RateUsDialog* dialog = RateUsDialog::ShowRate([this] { ++closeCalls; });
        // EXPECT rather than ASSERT, because ASSERT returns without a value and will not compile
        // in a function that returns a pointer.
        EXPECT_NE(dialog, nullptr);
        Advance(0.7);
        return dialog;
    }
    engine::Node* Star(RateUsDialog* dialog, int index) {
        return dialog->stars->Child(static_cast<size_t>(index));
    }
    // Which stars show the shining picture.
    static std::string Shining(RateUsDialog* dialog) {
        std::string s;
        // Gives one character per star from the left, so "**..." means that the stars with index 0
        // and 1 shine.
        for (auto& star : dialog->starButtons) s += star->starImage->sprite == dialog->shineStar ? '*' : '.';
        return s;
    }
    std::vector<std::string> opened;
    int closeCalls = 0;
};

TEST_F(RateUsDialogTest, TheRateButtonStaysDisabledUntilAStarIsChosen) {
    RateUsDialog* dialog = Open();
    engine::Handle<engine::Node> node(dialog->GetNode());
    MButton* rate = dialog->rateButton.Get();
    EXPECT_FALSE(rate->interactable());
    EXPECT_EQ(rate->GetNode()->GetComponent<engine::Image>()->sprite, rate->spDisabled);
    Tap(rate->GetNode());
    // Closing takes no more than 0.6 s in the other tests, so a node still alive after this wait
    // shows that the tap did not start a close.
    Advance(0.6);
    EXPECT_TRUE(node.IsAlive());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(closeCalls, 0);

    Tap(Star(dialog, 1));
    EXPECT_TRUE(rate->interactable());
    EXPECT_EQ(rate->GetNode()->GetComponent<engine::Image>()->sprite, rate->spNormal);
}

TEST_F(RateUsDialogTest, StarsShineUpToTheLastOneTapped) {
    RateUsDialog* dialog = Open();
    ASSERT_EQ(dialog->starButtons.size(), 5u);
    EXPECT_EQ(Shining(dialog), ".....");
    Tap(Star(dialog, 4));
    EXPECT_EQ(Shining(dialog), "*****");
    // Tapping a lower star takes the shine back from those above it: index 4 lit all five, index 1
    // leaves two.
    Tap(Star(dialog, 1));
    EXPECT_EQ(Shining(dialog), "**...");
    EXPECT_EQ(dialog->starIndex, 1);
}

TEST_F(RateUsDialogTest, UpToThreeStarsWriteTheFeedbackMailFromFourOnTheStorePageOpens) {
    // Star indexes count from 0, so 2 is the third star and 3 the fourth, the two sides of the
    // switch from mail to store page.
    struct Case {
        int star;
        const char* opens;
    } cases[] = {{0, "mailto:help@example.com?subject="},
                 {2, "mailto:help@example.com?subject="},
                 {3, "https://store.example/store/apps/details?id=com.example.letterfall"},
                 {4, "https://store.example/store/apps/details?id=com.example.letterfall"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star + 1);
        opened.clear();
        closeCalls = 0;
        RateUsDialog* dialog = Open();
        engine::Handle<engine::Node> node(dialog->GetNode());
        Tap(Star(dialog, c.star));
        Tap(dialog->rateButton->GetNode());
        ASSERT_EQ(opened.size(), 1u);
        // Just the start is compared, since the mail address goes on with the subject and body
        // that the next test checks.
        EXPECT_EQ(opened[0].rfind(c.opens, 0), 0u) << opened[0];
        // The callback has run by the time the tap returns, while the node itself goes away during
        // the next 0.6 s.
        EXPECT_EQ(closeCalls, 1);
        Advance(0.6);
        EXPECT_FALSE(node.IsAlive());
    }
}

TEST_F(RateUsDialogTest, TheFeedbackMailCarriesTheDeviceParticulars) {
    Device::SetModelForTests("Tablet 7");
    const char* previous = std::getenv("LC_ALL");
    // The text is copied because a later setenv may invalidate the pointer from getenv. An empty
    // optional records that the variable was not set, so it is unset again afterwards and not
    // given an empty value.
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    RateUsDialog* dialog = Open();
    Tap(Star(dialog, 0));
    Tap(dialog->rateButton->GetNode());
    // The address was built during the tap, so the locale can go back now. Doing it before the
    // first ASSERT keeps a failure from carrying the French locale into later tests.
    if (saved)
        setenv("LC_ALL", saved->c_str(), 1);
    else
        unsetenv("LC_ALL");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(PercentDecode(QueryValue(opened[0], "subject")), "Letterfall(1.0.0)'s feedback");
    const std::string body = PercentDecode(QueryValue(opened[0], "body"));
    // Model and region follow from what the test set, with fr_FR giving "French". The system
    // version is asked from Device, as it depends on the machine that runs the test.
    const std::string expected =
        "My Suggetion/Feedback is\n\n\n\n\n"
        "Please Dont't delete the information below\n"
        "=========\n"
        "GameName:Letterfall\n"
        "GameVersion:1.0.0\n"
        "Device Model:Tablet 7\n"
        "Platform:Android\n"
        "OSversion:" +
        Device::OperatingSystem() +
        "\n"
        "Region:French\n"
        "=========\n"
        "Please Dont't delete the information above\n";
    EXPECT_EQ(body, expected);
    // Spaces and line breaks must appear only in encoded form, such as %20 and %0A.
    for (char c : opened[0]) EXPECT_FALSE(c == ' ' || c == '\n' || c == '\r') << opened[0];
}

TEST_F(RateUsDialogTest, WithoutTheSettingsNothingIsOpenedAndTheMissingKeyIsNamed) {
    // Each star leads down the path that needs the cleared key: index 1 writes the mail, while 3
    // and 4 open the store page.
    struct Case {
        std::string_view cleared;
        int star;
    } cases[] = {{Settings::kSupportMail, 1}, {Settings::kStorePackageId, 4}, {Settings::kStoreUrl, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cleared));
        SetAddresses();
        Settings::Set(std::string(c.cleared), "");
        opened.clear();
        // Cleared after the settings are changed and before the dialog opens, so the key named in
        // the log comes from this case.
        ClearLog();
        RateUsDialog* dialog = Open();
        Tap(Star(dialog, c.star));
        Tap(dialog->rateButton->GetNode());
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(LogContains(std::string(c.cleared)));
        Advance(0.6);
    }
}

TEST(RateUsAddresses, TheStorePageEscapesThePackageAndRefusesUnusableStores) {
    // An empty result means refused. Accepted stores lose outer white space and trailing slashes
    // but keep their letter case and path. Refused are a missing package or host, schemes other
    // than http and https, and a store with a query, a fragment, an inner space or a quote. In the
    // package '&', '=', '#' and '/' are escaped so that it stays one value, and é becomes its two
    // UTF-8 bytes, %C3%A9.
    struct Case {
        std::string store, package, expected;
    } cases[] = {
        {"https://store.example", "com.example.letterfall",
         "https://store.example/store/apps/details?id=com.example.letterfall"},
        {"https://store.example//", "com.example.game",
         "https://store.example/store/apps/details?id=com.example.game"},
        {"  HTTPS://Store.Example/sub\n", "a b&c=d#e",
         "HTTPS://Store.Example/sub/store/apps/details?id=a%20b%26c%3Dd%23e"},
        {"http://store.example", "com.example/../x?y",
         "http://store.example/store/apps/details?id=com.example%2F..%2Fx%3Fy"},
        {"https://store.example", "caf\xC3\xA9", "https://store.example/store/apps/details?id=caf%C3%A9"},
        {"https://store.example", "", ""},
        {"", "com.example.game", ""},
        {"--help", "com.example.game", ""},
        {"javascript:alert(1)", "com.example.game", ""},
        {"ftp://store.example", "com.example.game", ""},
        {"https://", "com.example.game", ""},
        {"https:///path", "com.example.game", ""},
        {"https://store.example?ref=1", "com.example.game", ""},
        {"https://store.example#top", "com.example.game", ""},
        {"https://store.example/a b", "com.example.game", ""},
        {"https://store.example/\"x\"", "com.example.game", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store + " | " + c.package);
        EXPECT_EQ(RateUsDialog::StorePageUrl(c.store, c.package), c.expected);
    }
}

TEST(RateUsAddresses, TheMailAddressStaysOneRecipientAndEveryFieldIsEncoded) {
    struct Case {
        std::string to, subject, body, expected;
    } cases[] = {
        {"help@example.com", "Hi", "a\nb", "mailto:help@example.com?subject=Hi&body=a%0Ab"},
        {" help@example.com\r\n", "", "", "mailto:help@example.com?subject=&body="},
        {"help@example.com?cc=all@example.com", "s", "",
         "mailto:help%40example.com%3Fcc%3Dall@example.com?subject=s&body="},
        {"a+b@example.com", "x&y=z", "100% sure #1",
         "mailto:a%2Bb@example.com?subject=x%26y%3Dz&body=100%25%20sure%20%231"},
        {"help@exa mple.com", "Re:\r\nBcc: x@example.com", "",
         "mailto:help@exa%20mple.com?subject=Re%3A%0D%0ABcc%3A%20x%40example.com&body="},
        {"help,other@example.com", "", "", "mailto:help%2Cother@example.com?subject=&body="},
        {"no-at-sign", "s", "b", ""},
        {"@example.com", "s", "b", ""},
        {"help@", "s", "b", ""},
        {"", "s", "b", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        EXPECT_EQ(RateUsDialog::MailUrl(c.to, c.subject, c.body), c.expected);
    }
}

}  // namespace
