#pragma once

namespace engine {
class Context;
}

// Installs the economy's state into a game context, after start-up's models: the piggy bank,
// the store's purchase hold, the piggy-bank view's slot and the daily rewards' rules (lucky
// wheel, sign-in, gift pack); and registers the economy's dialogs (store, reward, piggy bank,
// end-of-level piggy bank, gift pack) with start-up's
// DialogFactories, which must be installed already.
void InstallEconomyLayer(engine::Context& context);
