/*
 * Holds the interface texts in three languages as one static table and turns them into a JSON
 * array with one record a line. File() walks Entries() from top to bottom, so the order of the
 * rows is the order of the file; nothing is sorted or checked on the way. The accented letters
 * must reach the JSON library as UTF-8: its dump writes them unescaped and, by default, throws on
 * invalid bytes.
 */
#include "tools/contentgen/LangTable.h"

#include "tools/contentgen/JsonText.h"

namespace contentgen {

// Returns the one table, built on the first call and shared by all later ones; the language makes
// that first construction thread-safe. The fields of a row are filled by position: id, English,
// French, Spanish. Two swapped texts would still compile, and a row with its last text left out
// would compile too and give an empty Spanish entry.
const std::vector<LangEntry>& LangTable::Entries() {
    // Ids are unique and rise from row to row, but no code enforces this: a repeated id would give
    // two records with the same "id". The fields are views of string literals, which live as long
    // as the program; a view of a temporary string would dangle. A "{0}" has to stand in all three
    // texts of a row, as in 115: "Level {0}", "Niveau {0}", "Nivel {0}". The line break in 205 is
    // a real one in memory, and dump escapes it again, so the record still takes one line.
    static const std::vector<LangEntry> entries = {
        // Buttons and captions.
        {101, "OK", "OK", "Aceptar"},
        {102, "Cancel", "Annuler", "Cancelar"},
        {103, "Close", "Fermer", "Cerrar"},
        {104, "Claim", "Récupérer", "Reclamar"},
        {105, "Continue", "Continuer", "Continuar"},
        {106, "Play", "Jouer", "Jugar"},
        {107, "Play now!", "Jouer !", "¡A jugar!"},
        {108, "WATCH", "REGARDER", "VER"},
        {109, "Free", "Gratuit", "Gratis"},
        {110, "Buy", "Acheter", "Comprar"},
        {111, "Loading", "Chargement", "Cargando"},
        {112, "Level", "Niveau", "Nivel"},
        {113, "Next", "Suivant", "Siguiente"},
        {114, "Claim x2", "Récupérer x2", "Reclamar x2"},
        {115, "Level {0}", "Niveau {0}", "Nivel {0}"},
        {116, "Day {0}", "Jour {0}", "Día {0}"},
        {117, "Coins", "Pièces", "Monedas"},
        {118, "Menu", "Menu", "Menú"},
        {119, "Quit", "Quitter", "Salir"},
        {120, "Hint", "Indice", "Pista"},
        {121, "Word Hint", "Indice de lettre", "Pista de letra"},
        {122, "Ball Hint", "Indice de boule", "Pista de bola"},
        {123, "Shuffle", "Mélanger", "Mezclar"},
        {124, "Easy", "Facile", "Fácil"},
        {125, "Normal", "Normal", "Normal"},
        {126, "Hard", "Difficile", "Difícil"},
        // Message boxes.
        {201, "The video is preparing.", "La vidéo se prépare.", "El vídeo se está preparando."},
        {202, "Get extra 1 hints.", "Obtenez 1 indice de plus.", "Consigue 1 pista extra."},
        {203, "Daily challenge is unlocked.", "Le défi du jour est débloqué.",
         "El desafío diario está desbloqueado."},
        {204, "CHALLENGE", "DÉFI", "DESAFÍO"},
        {205, "Complete\nLevel {0}", "Terminez\nle niveau {0}", "Completa\nel nivel {0}"},
        {206, "Not enough coins.", "Pas assez de pièces.", "No tienes suficientes monedas."},
        {207, "Searching the dictionary...", "Recherche dans le dictionnaire...",
         "Buscando en el diccionario..."},
        {208, "No definition found.", "Aucune définition trouvée.",
         "No se ha encontrado ninguna definición."},
        {209, "Level Complete!", "Niveau terminé !", "¡Nivel completado!"},
        {210, "Limited offer", "Offre limitée", "Oferta limitada"},
        // Feature dialogs.
        {301, "Store", "Boutique", "Tienda"},
        {302, "Daily Reward", "Récompense du jour", "Recompensa diaria"},
        {303, "Lucky Wheel", "Roue de la chance", "Rueda de la suerte"},
        {304, "Spin", "Tourner", "Girar"},
        {305, "Free Spin", "Tour gratuit", "Giro gratis"},
        {306, "Piggy Bank", "Tirelire", "Hucha"},
        {307, "Save {0} coins to break it open!", "Économisez {0} pièces pour la casser !",
         "¡Ahorra {0} monedas para romperla!"},
        {308, "Starter Bundle", "Pack de départ", "Pack de inicio"},
        {309, "Themes", "Thèmes", "Temas"},
        {310, "Bonus Words", "Mots bonus", "Palabras extra"},
        {311, "Daily Challenge", "Défi du jour", "Desafío diario"},
        {312, "Settings", "Réglages", "Ajustes"},
        {313, "Music", "Musique", "Música"},
        {314, "Sound", "Son", "Sonido"},
        {315, "Dictionary", "Dictionnaire", "Diccionario"},
        {316, "Rate Us", "Notez-nous", "Valóranos"},
        {317, "Enjoying Letterfall? Tell us with a rating!", "Vous aimez Letterfall ? Donnez-nous une note !",
         "¿Te gusta Letterfall? ¡Danos tu valoración!"},
        {318, "Feedback", "Votre avis", "Comentarios"},
        {319, "Harvest", "Récolter", "Cosechar"},
        {320, "Find bonus words to fill the jar and win coins.",
         "Trouvez des mots bonus pour remplir le pot et gagner des pièces.",
         "Encuentra palabras extra para llenar el tarro y ganar monedas."},
        {321, "Privacy Policy", "Politique de confidentialité", "Política de privacidad"},
        {322, "Contact Us", "Nous contacter", "Contacto"},
        // Tutorial hints.
        {401, "Tap the balls in order to spell a word.",
         "Touchez les boules dans l'ordre pour écrire un mot.",
         "Toca las bolas en orden para formar una palabra."},
        {402, "Spell every word to finish the level.", "Écrivez tous les mots pour terminer le niveau.",
         "Forma todas las palabras para terminar el nivel."},
        {403, "Stuck? A hint shows you the next letter.",
         "Bloqué ? Un indice vous montre la lettre suivante.",
         "¿Atascado? Una pista te muestra la siguiente letra."},
        {404, "The ball hint marks a ball of the next word.",
         "L'indice de boule marque une boule du prochain mot.",
         "La pista de bola marca una bola de la siguiente palabra."},
        {405, "Shuffle stirs up the balls.", "Mélanger remue les boules.", "Mezclar remueve las bolas."},
        {406, "Keep going: tap the next letter.", "Continuez : touchez la lettre suivante.",
         "Sigue: toca la siguiente letra."},
        {407, "One more ball to finish the word.", "Encore une boule pour finir le mot.",
         "Una bola más para terminar la palabra."},
        {408, "Tap level 1 to start playing.", "Touchez le niveau 1 pour commencer à jouer.",
         "Toca el nivel 1 para empezar a jugar."},
        {409, "The daily challenge is open: tap here to play.",
         "Le défi du jour est ouvert : touchez ici pour jouer.",
         "El desafío diario está abierto: toca aquí para jugar."},
        {410, "The lucky wheel is open! Spin it once a day for free.",
         "La roue de la chance est ouverte ! Tournez-la gratuitement une fois par jour.",
         "¡La rueda de la suerte está abierta! Gírala gratis una vez al día."},
        {411, "A reward every day! Tap today's box to open it.",
         "Une récompense chaque jour ! Touchez la boîte du jour pour l'ouvrir.",
         "¡Un premio cada día! Toca la caja de hoy para abrirla."},
    };
    return entries;
}

// Returns the file's text and leaves the writing to the caller. The records are built anew on each
// call. The first row becomes {"id":"101","English":"OK","French":"OK","Spanish":"Aceptar"}.
std::string LangTable::File() {
    std::vector<JsonText::Json> records;
    for (const LangEntry& e : Entries()) {
        JsonText::Json j = JsonText::Json::object();
        // Every value is a text, the id too: the table is read as text-to-text maps.
        j["id"] = std::to_string(e.id);
        // The members come out in the order they are added here, because Json is the
        // insertion-ordered kind; moving these lines would change the bytes of every record.
        j["English"] = e.english;
        j["French"] = e.french;
        j["Spanish"] = e.spanish;
        // Moving avoids a copy of the texts; `j` is not used again, as each pass of the loop makes
        // its own.
        records.push_back(std::move(j));
    }
    return JsonText::RecordsPerLine(records);
}

}  // namespace contentgen
