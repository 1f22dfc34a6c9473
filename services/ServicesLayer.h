#pragma once

namespace engine {
class Context;
}

// Installs the state of the game's service wrappers into a game context, after the platform
// and the foundation: analytics, attribution, the dictionary, adverts, reminders and
// purchases. Each class reaches its state through the current context.
void InstallServicesLayer(engine::Context& context);
