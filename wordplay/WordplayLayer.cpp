/*
 * Provides an install step with an empty body, leaving the context unchanged.
 */
#include "wordplay/WordplayLayer.h"

void InstallWordplayLayer(engine::Context&) {}
