/*
 * Builds a sequence's timeline as a linked list of child records in the pool. Each added tween or
 * callback gets its start in insertAt and the sequence's duration grows to cover it, while an
 * interval only lengthens the duration. The sequence, and a tween to be added, are checked before
 * anything is linked, so a refused call leaves the timeline as it was.
 */
#include "engine/tween/SequenceBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTiming.h"

namespace engine {

using R = TweenRecord;

TweenRecord* SequenceBuilder::OpenSequence(uint32_t index, uint32_t generation, const char* operation) {
    R* s = control_.Find(index, generation);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence) {
        Log::Error(std::string(operation) + ": not a sequence");
        return nullptr;
    }
    // kLocked is set by the first advance. A nested sequence is refused as well because its length
    // has already been counted into its parent's duration, and later growth would not reach it.
    if (s->Has(R::kLocked) || s->parent != TweenPool::kNone) {
        Log::Error(std::string(operation) + ": a sequence takes entries only before it plays or is nested");
        return nullptr;
    }
    return s;
}

TweenRecord* SequenceBuilder::Joinable(uint32_t seqIndex, uint32_t index, uint32_t generation) {
    R* c = control_.Find(index, generation);
    if (!c) {
        Log::Warning("Sequence: the tween to add is no longer active");
        return nullptr;
    }
    // The index test keeps a sequence from becoming its own child, and the parent test keeps a
    // record in one sibling list at a time.
    if (index == seqIndex || c->parent != TweenPool::kNone || c->Has(R::kEntered)) {
        Log::Error("Sequence: only a fresh top-level tween can be added (not one playing or nested)");
        return nullptr;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        c->loops = 1;
    }
    return c;
}

void SequenceBuilder::Link(int32_t seq, int32_t child) {
    R& s = pool_.Record(seq);
    R& c = pool_.Record(child);
    c.parent = seq;
    c.prevSibling = s.lastChild;
    c.nextSibling = TweenPool::kNone;
    if (s.lastChild != TweenPool::kNone)
        pool_.Record(s.lastChild).nextSibling = child;
    else
        s.firstChild = child;
    s.lastChild = child;
}

// Append and Insert move the anchor that Join reuses; intervals and callbacks leave it alone.
// Appending 2 s, then 1 s, then joining gives starts 0, 2 and 2.
double SequenceBuilder::StartOf(TweenRecord& s, Placement placement, float at) {
    switch (placement) {
        case Placement::Append:
            s.anchor = s.duration;
            return s.anchor;
        case Placement::Join:
            return s.anchor;
        case Placement::Insert:
            s.anchor = std::max(0.0, static_cast<double>(at));
            return s.anchor;
    }
    return 0;
}

void SequenceBuilder::Add(uint32_t seqIndex, uint32_t seqGeneration, uint32_t index, uint32_t generation,
                          Placement placement, float at) {
    R* s = OpenSequence(seqIndex, seqGeneration, "Sequence");
    if (!s) return;
    R* c = Joinable(seqIndex, index, generation);
    if (!c) return;
    c->list = R::kNoList;  // the sequence drives it now
    c->flags &= ~R::kPaused;
    pool_.NeedCompaction();
    Link(static_cast<int32_t>(seqIndex), static_cast<int32_t>(index));
    // StartOf has to read the duration before the next line extends it, or an appended tween would
    // start at its own end.
    c->insertAt = StartOf(*s, placement, at);
    s->duration = std::max(s->duration, c->insertAt + TweenTiming::Full(*c));
}

void SequenceBuilder::AddInterval(uint32_t seqIndex, uint32_t seqGeneration, float seconds) {
    if (R* s = OpenSequence(seqIndex, seqGeneration, "AppendInterval"))
        s->duration += std::max(0.0, static_cast<double>(seconds));
}

void SequenceBuilder::AddCallback(uint32_t seqIndex, uint32_t seqGeneration, TweenCallback callback,
                                  bool append, float at) {
    R* s = OpenSequence(seqIndex, seqGeneration, "AppendCallback");
    if (!s) return;
    const int32_t index = pool_.Allocate();
    R& c = pool_.Record(index);
    c.kind = TweenKind::Callback;
    c.insertAt = append ? s->duration : std::max(0.0, static_cast<double>(at));
    // Tested before the move below, after which `callback` may no longer hold anything.
    if (callback) c.flags |= R::kHasOnComplete;
    pool_.CallbacksOf(index).For(TweenEvent::Complete) = std::move(callback);
    s->duration = std::max(s->duration, c.insertAt);
    Link(static_cast<int32_t>(seqIndex), index);
}

}  // namespace engine
