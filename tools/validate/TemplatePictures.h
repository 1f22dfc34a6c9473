#pragma once

#include "config/ContentCheck.h"
#include "config/ContentValidator.h"

// The content checker's rule for the pictures the screen and dialog templates name: it builds
// every registered template (detached, so no component wakes up) and reports each picture or
// atlas frame a builder asked for and did not get, under the template's path.
class TemplatePictures {
public:
    static void AddTo(ContentValidator& validator);
    static void Check(ContentCheck& check);
};
