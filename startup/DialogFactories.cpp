#include "startup/DialogFactories.h"

#include <cstdio>
#include <cstdlib>

void DialogFactories::Missing(const char* name) {
    // Straight to standard error, as the context's own wiring faults are: the log may be muted.
    std::fprintf(stderr, "letterfall: no dialog factory registered for %s\n", name);
    std::abort();
}
