#pragma once

#include "config/ContentCheck.h"
#include "config/ContentValidator.h"

// The content checker's rules for the pictures: every atlas the screens draw from is whole, its
// sheet decodes and its frames lie inside it; every theme of "Json/cfg_theme" has its background
// and its icon; and every PNG file of the folder decodes. They read the themes the default rules
// decoded, so they run after them:
//
//   ContentValidator validator = ContentValidator::Default();
//   PictureRules::AddTo(validator);
class PictureRules {
public:
    static void AddTo(ContentValidator& validator);

    static void Atlases(ContentCheck& check);
    static void ThemePictures(ContentCheck& check);
    static void EveryPicture(ContentCheck& check);
};
