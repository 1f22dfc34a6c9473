#pragma once

// Scale factors of the visible area against the canvas reference size. Dialog panels scale to
// `min`; widgets pick one of the four.
struct StructWinScale {
    float x = 1;
    float y = 1;
    float min = 1;
    float max = 1;
};
