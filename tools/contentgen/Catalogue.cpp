/*
 * Turns hand-tuned tables of products, rewards, themes and reminders into JSON texts. A list is
 * made by walking a constant table, building one object per row and joining the rows through
 * JsonText, while the general settings form a single object. Nothing is kept between calls, so the
 * order of calls does not matter. Some data is shared: the product table feeds both the store list
 * and the sandbox prices, and reminders are tied to their messages by group number.
 */
#include "tools/contentgen/Catalogue.h"

#include <array>
#include <string_view>
#include <vector>

#include "tools/contentgen/JsonText.h"

namespace contentgen {

namespace {

using Json = JsonText::Json;

// Goods by PropID: 0 Money, 1 WordHint, 2 BallHint, 3 Theme.
struct Product {
    // Stores writes this as sid and SandboxStore as productId, so both lists name a product by the
    // same key.
    std::string_view sid;
    int type;  // ProductType: 0 None, 2 Gift, 3 Ordinary, 4 Pig
    int kind;  // 0 free offer; 1-5 chest skin; 100+ single reward panel
    std::string_view name;
    int money, wordHints, ballHints;
    std::string_view price;  // in the sandbox store, US dollars
    // The price again in millionths of a dollar, typed by hand beside the text: $0.99 goes with
    // 990000. Change the two together.
    long priceMicros;
};

// The free offer comes first: a free offer grants the Money of the catalogue's first product.
constexpr std::array<Product, 9> kProducts = {{
    {"free_coins", 0, 0, "Free Coins", 30, 0, 0, "Free", 0},
    {"coins_small", 3, 1, "Handful of Coins", 600, 0, 0, "$0.99", 990000},
    {"coins_medium", 3, 2, "Pouch of Coins", 1400, 2, 0, "$1.99", 1990000},
    {"coins_large", 3, 3, "Bag of Coins", 3000, 4, 4, "$3.99", 3990000},
    {"coins_huge", 3, 4, "Chest of Coins", 6500, 8, 8, "$7.99", 7990000},
    {"coins_giant", 3, 5, "Treasure Vault", 14000, 15, 15, "$14.99", 14990000},
    {"hint_pack", 3, 100, "Hint Pack", 0, 10, 0, "$1.99", 1990000},
    {"novice_bundle", 2, 1, "Starter Bundle", 1200, 5, 5, "$0.99", 990000},
    // The piggy bank's Money is replaced by the bank's content when it is bought.
    {"gold_pig", 4, 1, "Piggy Bank", 2000, 0, 0, "$2.99", 2990000},
}};

// One entry per day, written as PropID, a bar and an amount, so 2|1 on the third day is one
// BallHint. The gold adds up to 50 + 80 + 120 + 160 + 300 = 710 over the seven days, about 101 a
// day.
constexpr std::array<std::string_view, 7> kSignIn = {"0|50", "0|80", "2|1", "0|120", "1|1", "0|160", "0|300"};

// The weights of the eight sectors add up to 100, so each reads as a percentage. The gold average
// is (20*26 + 50*22 + 100*14 + 200*8 + 500*2) / 100 = 56.2, and the three hint sectors together
// weigh 28. Changing one weight shifts the share of all the others.
struct Sector {
    int id;
    std::string_view reward;
    int weight;
};
// Expected pay-out of a spin: about 56 gold, or now and then a hint.
constexpr std::array<Sector, 8> kSectors = {{
    {1, "0|20", 26},
    {2, "1|1", 10},
    {3, "0|50", 22},
    {4, "2|1", 12},
    {5, "0|100", 14},
    {6, "1|2", 6},
    {7, "0|200", 8},
    {8, "0|500", 2},
}};

// A row carries no number of its own. Themes numbers the rows by position, so a theme inserted in
// the middle changes the themeIndex of those after it.
struct Theme {
    std::string_view name;
    int complete;
};
constexpr std::array<Theme, 8> kThemes = {{
    {"Meadow", 0},
    {"Ocean", 20},
    {"Forest", 45},
    {"Desert", 75},
    {"Snowfall", 110},
    {"Night Sky", 150},
    {"Autumn", 200},
    {"Candyland", 260},
}};

// The groupId has to match rows of kMessages, where each group from 1 to 4 has two messages to
// pick from.
struct Reminder {
    int id;
    bool repeat;
    int startTime;  // hour of the day when repeating, else hours from leaving the game
    int groupId;
};
constexpr std::array<Reminder, 4> kReminders = {{
    {1, true, 12, 1},   // lunch break
    {2, true, 19, 2},   // evening
    {3, false, 24, 3},  // a day away
    {4, false, 72, 4},  // three days away
}};

// The position in both arrays decides the language, in the order in which Inline writes the
// labels. Swapping two texts would put them under the wrong language without any error.
struct Message {
    int groupId;
    std::string_view title[3];  // English, French, Spanish
    std::string_view body[3];
};
// Inline multi-language texts: "|" and "=" may not appear inside a text.
const std::array<Message, 8> kMessages = {{
    {1,
     {"A new puzzle is waiting", "Un nouveau puzzle vous attend", "Un nuevo reto te espera"},
     {"Drop in for a quick round of words.", "Passez pour une petite partie de mots.",
      "Pásate a jugar una ronda rápida de palabras."}},
    {1,
     {"Word break!", "La pause des mots !", "¡Pausa de palabras!"},
     {"Five minutes, a few balls, one happy brain.", "Cinq minutes, quelques boules, un cerveau heureux.",
      "Cinco minutos, unas bolas y un cerebro feliz."}},
    {2,
     {"Unwind with words", "Détendez-vous avec des mots", "Relájate con palabras"},
     {"Relax tonight with a calm level or two.", "Offrez-vous un ou deux niveaux paisibles ce soir.",
      "Disfruta esta noche de uno o dos niveles tranquilos."}},
    {2,
     {"The letters miss you", "Les lettres s'ennuient de vous", "Las letras te echan de menos"},
     {"Come back and spell a few more words tonight.", "Revenez former quelques mots ce soir.",
      "Vuelve y forma unas cuantas palabras esta noche."}},
    {3,
     {"We saved your place", "Votre place est gardée", "Guardamos tu sitio"},
     {"Your next level is ready when you are.", "Votre prochain niveau vous attend quand vous voulez.",
      "Tu próximo nivel te espera cuando quieras."}},
    {3,
     {"A free spin is waiting", "Un tour gratuit vous attend", "Te espera un giro gratis"},
     {"Spin the lucky wheel for a free prize.", "Tournez la roue de la chance pour un cadeau gratuit.",
      "Gira la rueda de la suerte y gana un premio gratis."}},
    {4,
     {"Your flowers have grown", "Vos fleurs ont poussé", "Tus flores han crecido"},
     {"Harvest your garden for free coins.", "Récoltez votre jardin pour gagner des pièces.",
      "Cosecha tu jardín y consigue monedas gratis."}},
    {4,
     {"It's been a while!", "Ça fait longtemps !", "¡Cuánto tiempo!"},
     {"New words are waiting for you. Come and play!", "De nouveaux mots vous attendent. Venez jouer !",
      "Te esperan palabras nuevas. ¡Ven a jugar!"}},
}};

// Joins three texts into one string, such as "English=Word break!|French=La pause des mots
// !|Spanish=¡Pausa de palabras!". Nothing is escaped, which is why the two separators are barred
// from the texts. Taking the array by reference makes the compiler reject one that does not hold
// exactly three.
std::string Inline(const std::string_view (&texts)[3]) {
    return "English=" + std::string(texts[0]) + "|French=" + std::string(texts[1]) +
           "|Spanish=" + std::string(texts[2]);
}

Json Goods(const Product& p) {
    Json item = Json::object();
    // Zero amounts are left out: the hint pack yields just WordHint 10. Money is still written as
    // 0 when there are no hints either, so the item object is never empty.
    if (p.money > 0 || (p.wordHints == 0 && p.ballHints == 0)) item["Money"] = p.money;
    if (p.wordHints > 0) item["WordHint"] = p.wordHints;
    if (p.ballHints > 0) item["BallHint"] = p.ballHints;
    return item;
}

}  // namespace

std::string Catalogue::Configurer(int levelCount) {
    Json j = Json::object();
    j["nTurntableMaxNum"] = 1;
    j["nTurntableFreeNum"] = 1;
    // Rounds up, so that a partly filled last map counts: 100 levels give 119 / 20 = 5 maps, and
    // 101 give 120 / 20 = 6.
    j["nMaxMapNum"] = (levelCount + kLevelsPerMap - 1) / kLevelsPerMap;
    j["nOutputCoolingTime"] = 240.0;  // minutes between harvests
    j["nGiftExiTime"] = 48.0;         // hours the starter bundle stays on offer
    j["nPigCondition"] = 10;
    j["nSignInCondition"] = 3;
    j["nGiftCondition"] = 8;
    j["nStoreCondition"] = 4;
    j["nThemeCondition"] = 15;
    j["nRateCondition"] = 12;
    j["nDailyCondition"] = 20;
    j["nTurntableCondition"] = 6;
    j["nTurntableAdCooolingTime"] = 900.0;  // seconds between advert-paid spins
    j["nInterstitialCondition1"] = 12.0;    // no interstitial before level 13
    j["nInterstitialCondition2"] = 150.0;   // seconds between full-screen adverts
    j["nBannerCondition"] = 5.0;
    return JsonText::Pretty(j);
}

// Records keep the order of kProducts, which matters because the free offer depends on being
// first.
std::string Catalogue::Stores() {
    std::vector<Json> records;
    for (const Product& p : kProducts) {
        Json j = Json::object();
        j["sid"] = p.sid;
        j["type"] = p.type;
        j["kind"] = p.kind;
        j["sPrice"] = "";  // filled at start-up by the purchase service
        j["name"] = p.name;
        j["item"] = Goods(p);
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

// Covers the same rows as Stores, free offer included, with the price text Free and 0 micros.
// Every row is listed as consumable, whatever its own type number is.
std::string Catalogue::SandboxStore() {
    std::vector<Json> records;
    for (const Product& p : kProducts) {
        Json j = Json::object();
        j["productId"] = p.sid;
        j["type"] = "consumable";
        j["price"] = p.price;
        j["currency"] = "USD";
        j["priceMicros"] = p.priceMicros;
        j["title"] = p.name;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string Catalogue::SignIn() {
    std::vector<Json> records;
    for (std::size_t i = 0; i < kSignIn.size(); ++i) {
        Json j = Json::object();
        // Ids and day names count from 1 while the table index counts from 0, so index 2 becomes
        // id 3 and Day 3.
        j["id"] = static_cast<int>(i) + 1;
        j["name"] = "Day " + std::to_string(i + 1);
        j["reward"] = kSignIn[i];
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string Catalogue::Turntable() {
    std::vector<Json> records;
    for (const Sector& s : kSectors) {
        Json j = Json::object();
        j["id"] = s.id;
        // The icon follows from the PropID before the bar: "0|20" gives prop0 and "2|1" gives
        // prop2. The amount does not affect it.
        j["iconN"] = "prop" + std::string(s.reward.substr(0, s.reward.find('|')));
        j["reward"] = s.reward;
        j["weight"] = s.weight;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string Catalogue::Themes() {
    std::vector<Json> records;
    for (std::size_t i = 0; i < kThemes.size(); ++i) {
        Json j = Json::object();
        j["name"] = kThemes[i].name;
        j["complete"] = kThemes[i].complete;
        j["themeIndex"] = static_cast<int>(i) + 1;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string Catalogue::Notifications() {
    std::vector<Json> records;
    for (const Reminder& r : kReminders) {
        Json j = Json::object();
        j["id"] = r.id;
        j["isRepeat"] = r.repeat;
        j["startTime"] = r.startTime;
        // A repeating reminder comes round every 24 hours, which fits its startTime being an hour
        // of the day; a single one gets 0.
        j["repeatTime"] = r.repeat ? 24 : 0;
        j["groupId"] = r.groupId;
        j["date"] = nullptr;
        // The texts and the picture come from a message of the group when scheduled.
        j["titleLang"] = "";
        j["messageLang"] = "";
        j["bg"] = "";
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

std::string Catalogue::NotificationMessages() {
    std::vector<Json> records;
    for (std::size_t i = 0; i < kMessages.size(); ++i) {
        const Message& m = kMessages[i];
        Json j = Json::object();
        // Ids are positions in kMessages counted from 1, so new messages are best added at the end
        // if existing ids are to stay the same.
        j["id"] = static_cast<int>(i) + 1;
        j["groupId"] = m.groupId;
        j["titleLang"] = Inline(m.title);
        // The iOS fields get the same texts as the general ones, for title and body alike.
        j["titleLangIOS"] = Inline(m.title);
        j["messageLang"] = Inline(m.body);
        j["messageLangIOS"] = Inline(m.body);
        j["bg"] = nullptr;
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

}  // namespace contentgen
