#pragma once

#include <string_view>

namespace engine {
class Node;
}
class TutorialsControl;

// The tutorial layer of a screen ("TutorialsObject"): over everything else, the dim layer
// (a guide mask whose button goes on with the script), the hint text, and the scripts of the
// screen's tutorial index.
class TutorialsLayout {
public:
    // Adds the layer as the last child of `screen`, looking targets up under `screen`.
    static TutorialsControl* Build(engine::Node* screen, std::string_view index);
};
