#pragma once

namespace engine {
class Context;
}

// Installs the level screen's state into a game context, after the economy. The level screen
// keeps none of its own at present: the lucky-wheel shortcut asks the wheel's rules
// (Global::pTurntable()), which the economy installs.
void InstallWordplayLayer(engine::Context& context);
