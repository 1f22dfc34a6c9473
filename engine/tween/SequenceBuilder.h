#pragma once

#include <cstdint>

#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenControl;
class TweenPool;

// Puts entries on a sequence's timeline before it first plays: tweens (which the sequence
// drives from then on), intervals and callbacks.
class SequenceBuilder {
public:
    enum class Placement { Append, Join, Insert };

    SequenceBuilder(TweenPool& pool, TweenControl& control) : pool_(pool), control_(control) {}

    void Add(uint32_t seqIndex, uint32_t seqGeneration, uint32_t index, uint32_t generation,
             Placement placement, float at);
    void AddInterval(uint32_t seqIndex, uint32_t seqGeneration, float seconds);
    void AddCallback(uint32_t seqIndex, uint32_t seqGeneration, TweenCallback callback, bool append,
                     float at);

private:
    // The sequence, when it still takes entries (logged when not).
    TweenRecord* OpenSequence(uint32_t index, uint32_t generation, const char* operation);
    // The tween, when it may join a sequence (logged when not).
    TweenRecord* Joinable(uint32_t seqIndex, uint32_t index, uint32_t generation);
    // Where on the timeline the placement puts the next entry.
    static double StartOf(TweenRecord& s, Placement placement, float at);
    void Link(int32_t seq, int32_t child);

    TweenPool& pool_;
    TweenControl& control_;
};

}  // namespace engine
