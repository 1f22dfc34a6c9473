#pragma once

// Kept for the shape of the records; no file is decoded into it and nothing reads it.
struct BallData {
    int size = 0;
};
