/*
 * Runs tweens out of a chunked pool of records, driven by two runtime hooks: one list for the
 * frame update, one for the fixed step. Drive moves a record to a new position on its clock, a
 * leaf then computes its value from that position, and a sequence passes the movement on to its
 * linked entries. Killing just sets a flag; slots and list entries are released by Compact, which
 * waits until busy_ is zero, so callbacks may kill and create tweens during a pass. Simple float
 * tweens are stepped from a copy in their list entry, and Settle writes that copy back before a
 * handle reads the record.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

using R = TweenRecord;
constexpr double kForever = std::numeric_limits<double>::infinity();

// End of the record on its own clock, with the delay counted once: delay 1, duration 2 and 3 loops
// give 7. Infinity for endless tweens lets callers clamp and compare without a special case.
double Full(const R& r) {
    return r.loops < 0 ? kForever : r.delay + r.duration * r.loops;
}

// Number of loops finished at pos. With delay 1, duration 2 and 3 loops, pos 4.5 gives floor(1.75)
// = 1. Pos 7 is caught by the end test and gives 3 without a division, so rounding cannot leave
// the last loop uncounted.
int LoopsAt(const R& r, double pos) {
    if (pos < r.delay) return 0;
    if (r.loops >= 0 && pos >= Full(r)) return r.loops;
    if (r.loops == 1) return 0;
    // Avoids dividing by zero: an endless loop without length counts as one finished loop.
    if (r.duration <= 0) return r.loops < 0 ? 1 : r.loops;
    double n = std::floor((pos - r.delay) / r.duration);
    if (r.loops >= 0) n = std::min(n, static_cast<double>(r.loops));
    return static_cast<int>(n);
}

// Sequence time remapping: position x in a loop to the entries' timeline, and back.
double InnerTime(const R& s, double x, bool mirrored) {
    // Linear sequences skip the division altogether. With duration 4, x = 1 in a mirrored loop
    // maps to 3; with another ease, the mirrored progress 0.75 is eased and scaled back by 4.
    const double d = s.duration;
    if (s.ease == Ease::Linear) return mirrored ? d - x : x;
    double lin = x / d;
    if (mirrored) lin = 1 - lin;
    return d * Easing::EvaluateTime(s.ease, lin);
}

// Undoes InnerTime, in the opposite order: first the ease, then the mirroring. NextEvent needs it
// to turn a moment among the entries into a moment on the sequence's own clock.
double OuterTime(const R& s, double inner, bool mirrored) {
    const double d = s.duration;
    if (s.ease == Ease::Linear) return mirrored ? d - inner : inner;
    double lin = Easing::Inverse(s.ease, inner / d);
    if (mirrored) lin = 1 - lin;
    return lin * d;
}

// How many of the start and end floats a kind blends. The integer kinds give 0, because their ends
// live in intStart and intEnd; SetFrom therefore tests Int separately.
int Dims(TweenKind kind) {
    switch (kind) {
        case TweenKind::LocalMove:
        case TweenKind::WorldMove:
        case TweenKind::Scale:
        case TweenKind::PunchScale:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
        case TweenKind::Jump:
        case TweenKind::BlendableScale:
            return 3;
        case TweenKind::AnchorMove:
            return 2;
        case TweenKind::ColorValue:
            return 4;
        case TweenKind::Rotate:
        case TweenKind::GroupAlpha:
        case TweenKind::Float:
        case TweenKind::AlphaValue:
        case TweenKind::VirtualFloat:
            return 1;
        default:
            return 0;
    }
}

// Scatters the input's bits over the whole result with wrapping unsigned arithmetic, so that
// neighbouring point numbers give unrelated values.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Uniform in [0, 1) from the tween's seed and a point number: the shake path is a pure
// function of time, so it needs no stored points.
double Hash01(uint32_t seed, int i) {
    // Seed and point number fill separate halves of the 64-bit input, so no two pairs share one.
    // The shift keeps 53 bits, as many as a double holds exactly, which keeps the scaled result
    // below 1.
    return static_cast<double>(Mix((static_cast<uint64_t>(seed) << 32) ^ static_cast<uint32_t>(i)) >> 11) *
           0x1.0p-53;
}

// count is a rate per second: 10 over half a second gives 5 segments. At least 2, so that a point
// lies between the two resting ends and PunchOffset's division by n - 1 is not by zero.
int Segments(const R& r) {
    return std::max(2, static_cast<int>(static_cast<float>(r.count) * r.duration));
}

// Punch: oscillates around the start, decaying, back to the start at the end. Points alternate
// between +punch and -punch * elasticity with a linearly falling amplitude.
Vec3 PunchOffset(const R& r, float p) {
    if (p <= 0 || p >= 1) return {};
    const int n = Segments(r);
    auto factor = [&](int i) -> float {
        // With n = 5 and strength 0.5, points 0 to 5 get 0, 1, -0.375, 0.5, -0.125 and 0. The
        // zeros at both ends make the path leave from and return to the start.
        if (i <= 0 || i >= n) return 0;
        float amplitude = static_cast<float>(n - i) / static_cast<float>(n - 1);
        return (i % 2 == 1) ? amplitude : -amplitude * r.strength;
    };
    float x = p * static_cast<float>(n);
    // Keeps the last segment when the float product rounds up to n. OutQuad then eases within the
    // segment, so the motion slows down as it reaches each point.
    int seg = std::min(n - 1, static_cast<int>(x));
    float u = Easing::Evaluate(Ease::OutQuad, x - static_cast<float>(seg));
    float f = Lerp(factor(seg), factor(seg + 1), u);
    return {r.end[0] * f, r.end[1] * f, r.end[2] * f};
}

// Shake: a zigzag of random directions (each turning about 180 degrees, give or take the
// randomness), fading out towards the end when asked, back to the start at the end.
Vec3 ShakeOffset(const R& r, float p) {
    if (p <= 0 || p >= 1) return {};
    const int n = Segments(r);
    auto point = [&](int i) -> Vec3 {
        if (i <= 0 || i >= n) return {};
        // Point 0 is at rest, so its random number is free to turn the whole path. Each further
        // point flips by 180 degrees and strays by up to half of strength to either side: 90 means
        // 45 degrees each way.
        double degrees = Hash01(r.seed, 0) * 360.0 + 180.0 * i + (Hash01(r.seed, i) - 0.5) * r.strength;
        double radians = degrees * 3.14159265358979323846 / 180.0;
        // With n = 4, the fading points 1 to 3 get 0.75, 0.5 and 0.25 of the strength.
        float fade = r.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        return {static_cast<float>(std::cos(radians)) * r.end[0] * fade,
                static_cast<float>(std::sin(radians)) * r.end[1] * fade, 0};
    };
    float x = p * static_cast<float>(n);
    int seg = std::min(n - 1, static_cast<int>(x));
    return Lerp(point(seg), point(seg + 1), x - static_cast<float>(seg));
}

float JumpArc(const R& r, double lin) {
    // The whole part of x is the hop and f the way through it. 4f(1 - f) is 0 at both ends of a
    // hop and 1 in the middle: with count 2, lin 0.25 gives f = 0.5 and the full height. At lin 1,
    // f is 0 again, so the jump ends on the ground.
    double x = lin * r.count;
    double f = x - std::floor(x);
    return static_cast<float>(r.strength * 4.0 * f * (1.0 - f));
}

}  // namespace

// ---- pool

TweenManager& TweenManager::Instance() {
    return Context::Current().Get<TweenManager>();
}

TweenManager::TweenManager() {
    chunks_.reserve(1024);
    Grow();
    auto& runtime = Runtime::Instance();
    // Both hooks capture this, which is why the destructor has to remove them.
    hookFrame_ = runtime.AddHook(Runtime::Phase::AfterUpdate,
                                 [this] { UpdateFrame(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    hookFixed_ = runtime.AddHook(Runtime::Phase::FixedStep, [this] { UpdateFixed(Time::FixedDeltaTime()); });
}

TweenManager::~TweenManager() {
    Runtime::Instance().RemoveHook(hookFrame_);
    Runtime::Instance().RemoveHook(hookFixed_);
}

// Adds one chunk. Chunks are allocated separately, so records stay where they are when the pool
// grows; methods here rely on that, holding a record reference across callbacks that may create
// tweens.
void TweenManager::Grow() {
    const int32_t base = static_cast<int32_t>(Capacity());
    chunks_.push_back(std::make_unique<Chunk>());
    const size_t capacity = Capacity();
    free_.reserve(capacity);
    for (auto& list : lists_) list.reserve(capacity);
    // Lowest index on top, so a fresh pool fills in order.
    for (int32_t i = kChunkSize - 1; i >= 0; --i) free_.push_back(base + i);
}

void TweenManager::Reserve(size_t capacity) {
    while (Capacity() < capacity) Grow();
}

int32_t TweenManager::Allocate() {
    // Killed tweens still occupy their slots until a compaction, so that is tried before growing.
    // During a pass it would shift the entries being walked, and the pool grows instead.
    if (free_.empty() && busy_ == 0 && needsCompact_) Compact();
    if (free_.empty()) Grow();
    int32_t index = free_.back();
    free_.pop_back();
    return index;
}

// Returns the slot and, recursively, those of a sequence's entries. The next sibling has to be
// read before the child is freed, as freeing resets its links.
void TweenManager::Free(int32_t index) {
    R& r = Record(index);
    for (int32_t c = r.firstChild; c != kNone;) {
        int32_t next = Record(c).nextSibling;
        Free(c);
        c = next;
    }
    CallbacksOf(index).Clear();
    // A new generation makes old handles to this slot stop matching. 0 is skipped on wrap-around,
    // since it means no tween: 0xFFFFFFFF is followed by 1.
    uint32_t generation = r.generation + 1;
    if (generation == 0) generation = 1;
    r = TweenRecord{};
    r.generation = generation;
    free_.push_back(index);
}

// The record remembers its list and position, and an entry counts only while both point back to
// it. That lets a tween move elsewhere without its old entry being searched for and removed.
void TweenManager::AddToList(int32_t index, int list) {
    R& r = Record(index);
    r.list = static_cast<int8_t>(list);
    r.listPos = static_cast<int32_t>(lists_[list].size());
    ListEntry entry;
    entry.index = index;
    lists_[list].push_back(entry);
}

// Callers must make sure busy_ is zero, as entries move and slots are freed. It packs each list in
// place, which works because kept does not overtake i.
void TweenManager::Compact() {
    needsCompact_ = false;
    for (int list = 0; list < 2; ++list) {
        auto& entries = lists_[list];
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            int32_t index = entries[i].index;
            R& r = Record(index);
            // Entries left behind by a move to the other list or into a sequence are dropped.
            if (r.list != list || r.listPos != static_cast<int32_t>(i)) continue;
            if (r.Has(R::kKilled)) {
                r.list = R::kNoList;
                Free(index);
                continue;
            }
            // The back reference moves along with the entry. In a list A, B, C with B killed, C
            // goes from position 2 to 1 and its listPos becomes 1; otherwise it would look left
            // behind on the next pass.
            r.listPos = static_cast<int32_t>(kept);
            entries[kept++] = entries[i];
        }
        entries.resize(kept);
    }
}

// Calls fn for living top-level tweens and counts how often it returned true. busy_ is raised so
// that a callback run by fn cannot lead to a compaction while positions are being walked.
template <class Fn>
int TweenManager::ForEachTopLevel(Fn&& fn) {
    int count = 0;
    ++busy_;
    for (int list = 0; list < 2; ++list) {
        // Tweens created by the callbacks this runs are not visited.
        const size_t n = lists_[list].size();
        for (size_t i = 0; i < n; ++i) {
            int32_t index = lists_[list][i].index;
            Settle(index);
            R& r = Record(index);
            // Tested at the visit and not up front, because fn may run callbacks that kill or move
            // tweens further down the list.
            if (r.list != list || r.listPos != static_cast<int32_t>(i) || r.Has(R::kKilled)) continue;
            if (fn(index, r)) ++count;
        }
    }
    --busy_;
    return count;
}

size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (int list = 0; list < 2; ++list)
        for (size_t i = 0; i < lists_[list].size(); ++i) {
            const int32_t index = lists_[list][i].index;
            // The high bits of the index choose the chunk, the low bits the slot in it. The match
            // against list and listPos keeps a tween that changed lists from being counted twice.
            const R& r = chunks_[index >> kChunkBits]->hot[index & kChunkMask];
            count += r.list == list && r.listPos == static_cast<int32_t>(i) && !r.Has(R::kKilled);
        }
    return count;
}

// A killed record keeps its generation until Compact frees it, so the flag is tested as well.
// Settling comes first, so that the position and setter held by a fast entry are back in the
// record when the caller gets it.
TweenRecord* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (generation == 0 || index >= Capacity()) return nullptr;
    R& r = Record(static_cast<int32_t>(index));
    if (r.generation == generation) Settle(static_cast<int32_t>(index));
    return r.generation == generation && !r.Has(R::kKilled) ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(uint32_t index, uint32_t generation) const {
    // Settling writes to the record and its entry, so even the const lookup needs the non-const
    // one.
    return const_cast<TweenManager*>(this)->Find(index, generation);
}

TweenRecord* TweenManager::FindTopLevel(uint32_t index, uint32_t generation, const char* operation) {
    R* r = Find(index, generation);
    if (r && r->parent != kNone) {
        Log::Warning(std::string(operation) + ": a tween inside a sequence is driven by its sequence");
        return nullptr;
    }
    return r;
}

// An entry's length and start went into the sequence's duration when it was added, so a later
// change of delay or loops would no longer fit that timeline. A stale handle gives nullptr without
// a warning.
TweenRecord* TweenManager::Editable(uint32_t index, uint32_t generation, const char* operation) {
    R* r = Find(index, generation);
    if (r && r->parent != kNone) {
        Log::Warning(std::string(operation) + ": a tween's settings are fixed once it is in a sequence");
        return nullptr;
    }
    return r;
}

// Negative durations become 0. New tweens go into the frame list, and SetUpdate or a sequence may
// take them out of it; created during a frame pass, they wait for the next one.
int32_t TweenManager::Create(TweenKind kind, float duration, TweenTarget target) {
    int32_t index = Allocate();
    R& r = Record(index);
    r.kind = kind;
    r.duration = std::max(0.0, static_cast<double>(duration));
    r.target = std::move(target);
    switch (kind) {
        case TweenKind::Sequence:
        case TweenKind::Callback:
        case TweenKind::Delay:
        case TweenKind::PunchScale:
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition:
            // Time itself, or a shape that carries its own easing.
            r.ease = Ease::Linear;
            break;
        default:
            r.ease = Easing::kDefault;
    }
    AddToList(index, kFrameList);
    return index;
}

// ---- settings

void TweenManager::SetEase(uint32_t index, uint32_t generation, Ease ease) {
    if (R* r = Editable(index, generation, "SetEase")) r->ease = ease;
}

void TweenManager::SetDelay(uint32_t index, uint32_t generation, float delay) {
    R* r = Editable(index, generation, "SetDelay");
    if (!r) return;
    // The position already counts from the beginning of the delay, so another delay would shift a
    // tween that is under way.
    if (r->Has(R::kEntered)) {
        Log::Warning("SetDelay: the tween is already playing");
        return;
    }
    r->delay = std::max(0.0, static_cast<double>(delay));
}

void TweenManager::SetLoops(uint32_t index, uint32_t generation, int loops, LoopType type) {
    R* r = Editable(index, generation, "SetLoops");
    if (!r) return;
    // Any negative count means forever and is stored as -1; 0 is raised to one play.
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
}

uint64_t TweenManager::HashId(std::string_view id) {
    if (id.empty()) return 0;
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : id) h = (h ^ c) * 1099511628211ull;
    // 0 is what a record without an id has and what KillById refuses, so a real id hashing to 0 is
    // stored as 1.
    return h == 0 ? 1 : h;
}

// Goes through Find, so a sequence's entry can be given an id too, although KillById looks at
// top-level tweens.
void TweenManager::SetId(uint32_t index, uint32_t generation, std::string_view id) {
    // Ids are kept as 64-bit hashes: no string storage, nothing allocated.
    if (R* r = Find(index, generation)) r->idHash = HashId(id);
}

void TweenManager::SetFrom(uint32_t index, uint32_t generation) {
    R* r = Editable(index, generation, "From");
    if (!r) return;
    // Int blends no floats but does have a current value to read, so it is let through.
    if (Dims(r->kind) == 0 && r->kind != TweenKind::Int) {
        Log::Warning("From: this kind of tween has no value to start from");
        return;
    }
    // These kinds do blend floats, yet Capture reads no value for them to swap: the virtual float
    // keeps the ends it was given, and the effects use their end values as strengths.
    if (r->kind == TweenKind::VirtualFloat || r->kind == TweenKind::PunchScale ||
        r->kind == TweenKind::PunchPosition || r->kind == TweenKind::ShakePosition ||
        r->kind == TweenKind::BlendableScale) {
        Log::Warning("From: this kind of tween has no value to start from");
        return;
    }
    // Capture has by then put the ends in their final order, and the flag would come too late.
    if (r->Has(R::kStarted)) {
        Log::Warning("From: the tween has already started");
        return;
    }
    r->flags |= R::kFrom;
}

void TweenManager::SetRelative(uint32_t index, uint32_t generation, bool relative) {
    R* r = Editable(index, generation, "SetRelative");
    if (!r) return;
    if (r->Has(R::kStarted)) {
        Log::Warning("SetRelative: the tween has already started");
        return;
    }
    r->flags = relative ? (r->flags | R::kRelative) : (r->flags & ~R::kRelative);
}

void TweenManager::SetUpdate(uint32_t index, uint32_t generation, UpdateMode mode) {
    R* r = Editable(index, generation, "SetUpdate");
    if (!r) return;
    r->mode = mode;
    int list = mode == UpdateMode::Fixed ? kFixedList : kFrameList;
    // Scaled and unscaled tweens share the frame list, so switching between those two changes just
    // the mode. Editable has settled the record, so no fast entry goes on with the old mode.
    if (r->list != list) {
        // The old entry stays behind until the next compaction, which drops it.
        AddToList(static_cast<int32_t>(index), list);
        needsCompact_ = true;
    }
}

// Accepted for kinds that write through accessors or write nothing. The others read their node or
// component from the target, so replacing it would change what they animate.
void TweenManager::SetTarget(uint32_t index, uint32_t generation, TweenTarget target) {
    R* r = Editable(index, generation, "SetTarget");
    if (!r) return;
    switch (r->kind) {
        case TweenKind::Sequence:
        case TweenKind::Delay:
        case TweenKind::Float:
        case TweenKind::Int:
        case TweenKind::ColorValue:
        case TweenKind::AlphaValue:
        case TweenKind::VirtualFloat:
        case TweenKind::VirtualInt:
            r->target = std::move(target);
            break;
        default:
            Log::Warning("SetTarget: this tween animates its own target");
    }
}

void TweenManager::SetCallback(uint32_t index, uint32_t generation, Event event, TweenCallback callback) {
    R* r = Editable(index, generation, "OnCallback");
    if (!r) return;
    if (r->Has(R::kInUpdate)) {
        // The callable being replaced may be the one running right now.
        Log::Warning("Tween callbacks cannot be replaced while the tween is updating");
        return;
    }
    auto& cb = CallbacksOf(static_cast<int32_t>(index));
    // Asked before the move, after which the callable's state could no longer be relied on. The
    // flag mirrors it in the record, so that updates can skip a missing callback without touching
    // the callbacks array.
    const bool has = static_cast<bool>(callback);
    uint32_t flag = 0;
    switch (event) {
        case Event::Start:
            cb.onStart = std::move(callback);
            flag = R::kHasOnStart;
            break;
        case Event::Update:
            cb.onUpdate = std::move(callback);
            flag = R::kHasOnUpdate;
            break;
        case Event::StepComplete:
            cb.onStep = std::move(callback);
            flag = R::kHasOnStep;
            break;
        case Event::Complete:
            cb.onComplete = std::move(callback);
            flag = R::kHasOnComplete;
            break;
        case Event::Kill:
            cb.onKill = std::move(callback);
            flag = R::kHasOnKill;
            break;
    }
    r->flags = has ? (r->flags | flag) : (r->flags & ~flag);
}

// ---- control

void TweenManager::SetPaused(uint32_t index, uint32_t generation, bool paused) {
    R* r = FindTopLevel(index, generation, paused ? "Pause" : "Play");
    if (!r) return;
    // RunList skips flagged records. A tween on the fast path was settled by the lookup, and
    // TryFast refuses it while the flag is set.
    r->flags = paused ? (r->flags | R::kPaused) : (r->flags & ~R::kPaused);
}

void TweenManager::Kill(uint32_t index, uint32_t generation, bool complete) {
    if (!FindTopLevel(index, generation, "Kill")) return;
    if (complete)
        Complete(index, generation);
    else
        KillRecord(static_cast<int32_t>(index), true);
}

void TweenManager::Complete(uint32_t index, uint32_t generation) {
    R* r = FindTopLevel(index, generation, "Complete");
    if (!r) return;
    if (r->Has(R::kInUpdate)) {
        // Called from one of its own callbacks: its running update finishes the job.
        r->flags |= R::kPendingComplete;
        return;
    }
    CompleteNow(static_cast<int32_t>(index));
}

void TweenManager::CompleteNow(int32_t index) {
    R& r = Record(index);
    ++busy_;
    // Marks the tween as updating, so that a Complete called from one of the callbacks on the way
    // is noted as pending instead of starting a second jump inside this one.
    r.flags |= R::kInUpdate;
    r.flags &= ~R::kPendingComplete;
    // Forever ends with the loop under way.
    if (r.loops < 0) r.loops = LoopsAt(r, r.pos) + 1;
    AdvanceTo(index, Full(r), false);
    if (!r.Has(R::kKilled)) KillRecord(index, true);
    r.flags &= ~R::kInUpdate;
    --busy_;
}

void TweenManager::KillRecord(int32_t index, bool callbacks) {
    R& r = Record(index);
    if (r.Has(R::kKilled)) return;
    // Set before any callback runs, so that a Kill from inside OnKill returns at once. Entries are
    // killed before the sequence's own OnKill fires, and the slots stay in place until Compact.
    r.flags |= R::kKilled;
    needsCompact_ = true;
    // A dead target's callbacks are never run: they may well point into it.
    const bool fire = callbacks && !r.Has(R::kDead);
    for (int32_t c = r.firstChild; c != kNone; c = Record(c).nextSibling) KillRecord(c, fire);
    if (fire && r.Has(R::kHasOnKill)) Fire(index, Event::Kill);
}

void TweenManager::MarkDead(int32_t index) {
    R& r = Record(index);
    r.flags |= R::kDead;
    // A nested record just goes inert and stays linked, so the rest of its sequence plays on; the
    // slot is freed along with the sequence.
    if (r.parent == kNone) KillRecord(index, false);
}

// Callers test the matching flag first, so the callable is known to be set. busy_ keeps the record
// from being freed while the callback runs. On false the caller has to stop working on the tween.
bool TweenManager::Fire(int32_t index, Event event) {
    auto& cb = CallbacksOf(index);
    ++busy_;
    switch (event) {
        case Event::Start:
            cb.onStart();
            break;
        case Event::Update:
            cb.onUpdate();
            break;
        case Event::StepComplete:
            cb.onStep();
            break;
        case Event::Complete:
            cb.onComplete();
            break;
        case Event::Kill:
            cb.onKill();
            break;
    }
    --busy_;
    return !Record(index).Has(R::kKilled | R::kDead);
}

// ---- sequences

TweenRecord* TweenManager::OpenSequence(uint32_t index, uint32_t generation, const char* operation) {
    R* s = Find(index, generation);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence) {
        Log::Error(std::string(operation) + ": not a sequence");
        return nullptr;
    }
    // The lock is set the first time the sequence is advanced. A nested sequence is refused as
    // well, because its length already went into its parent's duration.
    if (s->Has(R::kLocked) || s->parent != kNone) {
        Log::Error(std::string(operation) + ": a sequence takes entries only before it plays or is nested");
        return nullptr;
    }
    return s;
}

// Appends to the doubly linked list of entries. Order matters where entries animate the same
// value: forward play visits them first to last, backward play and rewinding last to first.
void TweenManager::Link(int32_t seq, int32_t child) {
    R& s = Record(seq);
    R& c = Record(child);
    c.parent = seq;
    c.prevSibling = s.lastChild;
    c.nextSibling = kNone;
    if (s.lastChild != kNone)
        Record(s.lastChild).nextSibling = child;
    else
        s.firstChild = child;
    s.lastChild = child;
}

void TweenManager::Add(uint32_t seqIndex, uint32_t seqGeneration, uint32_t index, uint32_t generation,
                       Placement placement, float at) {
    R* s = OpenSequence(seqIndex, seqGeneration, "Sequence");
    if (!s) return;
    R* c = Find(index, generation);
    if (!c) {
        Log::Warning("Sequence: the tween to add is no longer active");
        return;
    }
    // An entered tween has already moved on its own clock, which the sequence expects to begin at
    // 0. One with a parent would end up in two chains of siblings.
    if (index == seqIndex || c->parent != kNone || c->Has(R::kEntered)) {
        Log::Error("Sequence: only a fresh top-level tween can be added (not one playing or nested)");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop forever; it plays once");
        c->loops = 1;
    }
    // Its old list entry no longer matches and is dropped by the next compaction. A pause has to
    // be lifted here, because Play refuses nested tweens and could not lift it later.
    c->list = R::kNoList;  // the sequence drives it now
    c->flags &= ~R::kPaused;
    needsCompact_ = true;
    Link(static_cast<int32_t>(seqIndex), static_cast<int32_t>(index));
    // anchor remembers where the last placed entry begins, for Join. Append A of 2 seconds, then B
    // of 1: B starts at 2 and the duration is 3. Joining C of 4 seconds also starts at 2 and
    // stretches the duration to 6. An Insert at 0.5 moves the anchor, so a following Join starts
    // at 0.5.
    double start = 0;
    switch (placement) {
        case Placement::Append:
            start = s->duration;
            s->anchor = start;
            break;
        case Placement::Join:
            start = s->anchor;
            break;
        case Placement::Insert:
            start = std::max(0.0, static_cast<double>(at));
            s->anchor = start;
            break;
    }
    c->insertAt = start;
    s->duration = std::max(s->duration, start + Full(*c));
}

void TweenManager::AddInterval(uint32_t seqIndex, uint32_t seqGeneration, float seconds) {
    if (R* s = OpenSequence(seqIndex, seqGeneration, "AppendInterval"))
        s->duration += std::max(0.0, static_cast<double>(seconds));
}

void TweenManager::AddCallback(uint32_t seqIndex, uint32_t seqGeneration, TweenCallback callback, bool append,
                               float at) {
    R* s = OpenSequence(seqIndex, seqGeneration, "AppendCallback");
    if (!s) return;
    int32_t index = Allocate();
    R& c = Record(index);
    c.kind = TweenKind::Callback;
    // The callback becomes an entry of its own that sits in no update list, with its function
    // stored as onComplete. Appending places it at the current end without lengthening the
    // sequence, while a later time stretches it. The anchor stays as it was.
    c.insertAt = append ? s->duration : std::max(0.0, static_cast<double>(at));
    if (callback) c.flags |= R::kHasOnComplete;
    CallbacksOf(index).onComplete = std::move(callback);
    s->duration = std::max(s->duration, c.insertAt);
    Link(static_cast<int32_t>(seqIndex), index);
}

// ---- everything at once

int TweenManager::KillById(std::string_view id, bool complete) {
    const uint64_t hash = HashId(id);
    // An empty id must stop here: 0 is also the hash of tweens without an id, and they would
    // match.
    if (hash == 0) return 0;
    int n = ForEachTopLevel([&](int32_t index, R& r) {
        if (r.idHash != hash) return false;
        if (complete)
            Complete(static_cast<uint32_t>(index), r.generation);
        else
            KillRecord(index, true);
        return true;
    });
    // Skipped when this was called from a callback during an update; the running pass then
    // compacts at its end.
    if (busy_ == 0 && needsCompact_) Compact();
    return n;
}

int TweenManager::KillByTarget(const TweenTarget& target, bool complete) {
    if (target.Empty()) return 0;
    int n = ForEachTopLevel([&](int32_t index, R& r) {
        // Compares the top-level record's own target, so a sequence is found by its SetTarget and
        // not by what its entries animate.
        if (!r.target.SameAs(target)) return false;
        if (complete)
            Complete(static_cast<uint32_t>(index), r.generation);
        else
            KillRecord(index, true);
        return true;
    });
    if (busy_ == 0 && needsCompact_) Compact();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = ForEachTopLevel([&](int32_t index, R& r) {
        if (complete)
            Complete(static_cast<uint32_t>(index), r.generation);
        else
            KillRecord(index, true);
        return true;
    });
    if (busy_ == 0 && needsCompact_) Compact();
    return n;
}

int TweenManager::SetPausedAll(bool paused) {
    return ForEachTopLevel([&](int32_t, R& r) {
        r.flags = paused ? (r.flags | R::kPaused) : (r.flags & ~R::kPaused);
        return true;
    });
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    for (int list = 0; list < 2; ++list)
        for (size_t i = 0; i < lists_[list].size(); ++i) {
            const int32_t index = lists_[list][i].index;
            const R& r = chunks_[index >> kChunkBits]->hot[index & kChunkMask];
            // Paused tweens count as well. Entries inside a sequence are in neither list and are
            // not looked at.
            if (r.list == list && r.listPos == static_cast<int32_t>(i) && !r.Has(R::kKilled) &&
                r.target.SameAs(target))
                return true;
        }
    return false;
}

void TweenManager::ResetForTests() {
    if (busy_ != 0) Log::Error("Tweens::ResetForTests called while tweens are updating");
    const int32_t capacity = static_cast<int32_t>(Capacity());
    free_.clear();
    for (auto& list : lists_) list.clear();
    // Keeps the memory but gives each slot a new generation, so handles from before do not match
    // new tweens. Going from the highest index down leaves index 0 on top of the free stack, as in
    // a fresh pool. No callback is run.
    for (int32_t index = capacity - 1; index >= 0; --index) {
        CallbacksOf(index).Clear();
        R& r = Record(index);
        uint32_t generation = r.generation + 1;
        if (generation == 0) generation = 1;
        r = TweenRecord{};
        r.generation = generation;
        free_.push_back(index);
    }
    needsCompact_ = false;
}

// ---- the clock

void TweenManager::UpdateFrame(float scaledDelta, float unscaledDelta) {
    RunList(kFrameList, scaledDelta, unscaledDelta);
}

void TweenManager::UpdateFixed(float fixedDelta) {
    // Passing the same step twice makes the unscaled mode irrelevant for the fixed list.
    RunList(kFixedList, fixedDelta, fixedDelta);
}

void TweenManager::RunList(int list, float scaledDelta, float unscaledDelta) {
    ++busy_;
    // Tweens created during the pass start with the next one.
    const size_t n = lists_[list].size();
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        // By index each time: a callback may add entries and move the list.
        ListEntry& entry = lists_[list][i];
        const double entryDelta = (list == kFrameList && entry.unscaled) ? unscaledDelta : scaledDelta;
        // Fast entries are stepped without touching the record. When StepFast gives false, it has
        // settled the entry without moving it, so the full path below takes the same step from the
        // same position.
        if (entry.fast && StepFast(entry, entryDelta)) continue;
        int32_t index = entry.index;
        if (i + kAhead < n && !lists_[list][i + kAhead].fast) {
            // Records are walked in list order but the callables sit in a second array: fetch
            // both a few records ahead.
            const int32_t next = lists_[list][i + kAhead].index;
            __builtin_prefetch(&Record(next));
            __builtin_prefetch(&CallbacksOf(next));
        }
        R& r = Record(index);
        if (r.list != list || r.listPos != static_cast<int32_t>(i) || r.Has(R::kKilled | R::kPaused))
            continue;
        double delta = (list == kFrameList && r.mode == UpdateMode::Unscaled) ? unscaledDelta : scaledDelta;
        Drive(index, delta);
        // Drive may have run a callback that moved the tween to another list or into a sequence,
        // so the entry is matched again and fetched afresh before it is made fast.
        if (r.list == list && r.listPos == static_cast<int32_t>(i)) TryFast(lists_[list][i]);
    }
    --busy_;
    // Callbacks may start a nested operation, so just the outermost one, back at zero, may move
    // entries.
    if (busy_ == 0 && needsCompact_) Compact();
}

void TweenManager::Drive(int32_t index, double delta) {
    R& r = Record(index);
    if (r.loops < 0 && r.duration <= 0) r.loops = 1;  // forever of nothing is once
    // While this is set, Complete leaves a request in kPendingComplete, which FinishDrive picks
    // up.
    r.flags |= R::kInUpdate;
    AdvanceTo(index, r.pos + delta, false);
    FinishDrive(index);
}

// The order matters: a pending completion runs first, which sets kCompleted on reaching the end,
// and that flag then leads to the kill. Nothing is freed here, so the record can still be written
// afterwards.
void TweenManager::FinishDrive(int32_t index) {
    R& r = Record(index);
    if (!r.Has(R::kKilled) && r.Has(R::kPendingComplete)) {
        r.flags &= ~R::kPendingComplete;
        if (r.loops < 0) r.loops = LoopsAt(r, r.pos) + 1;
        AdvanceTo(index, Full(r), false);
    }
    if (!r.Has(R::kKilled) && r.Has(R::kCompleted)) KillRecord(index, true);
    r.flags &= ~R::kInUpdate;
}

// ---- the fast path

void TweenManager::TryFast(ListEntry& entry) {
    const R& r = Record(entry.index);
    const bool value = r.kind == TweenKind::Float || r.kind == TweenKind::VirtualFloat;
    // Without a target there is no liveness to check, one loop needs no loop arithmetic, and a
    // positive duration can be divided by. Written as a negation, the last test refuses a NaN as
    // well.
    if (!(value || r.kind == TweenKind::Delay) || !r.target.Empty() || r.loops != 1 || !(r.duration > 0))
        return;
    // OnUpdate and OnStepComplete would have to be called from the full path. OnComplete and
    // OnKill do not block, because reaching the end or being killed leaves the fast path anyway.
    constexpr uint32_t kBlocking = R::kKilled | R::kPaused | R::kCompleted | R::kDead | R::kPendingComplete |
                                   R::kInUpdate | R::kHasOnUpdate | R::kHasOnStep;
    if (!r.Has(R::kStarted) || r.Has(kBlocking) || r.parent != kNone || !(r.pos < Full(r))) return;
    entry.set = nullptr;
    // The setter's bytes are copied into the entry so that stepping need not reach into the
    // callbacks array. A setter that does not allow such a copy stays on the full path. A Delay
    // has none, and set stays null.
    if (value && !CallbacksOf(entry.index)
                      .access.Float()
                      .set.CopyTrivially(entry.set, entry.capture, sizeof entry.capture))
        return;
    entry.ease = r.ease;
    entry.unscaled = r.mode == UpdateMode::Unscaled;
    entry.start = r.start[0];
    entry.end = r.end[0];
    entry.pos = r.pos;
    entry.delay = r.delay;
    entry.duration = r.duration;
    entry.fast = true;
}

// Ends the fast path for a record and brings it up to date; calling it on a record that is not
// fast does nothing. Position and setter are the parts that stepping can change, so the other
// copied fields need no way back.
void TweenManager::Settle(int32_t index) {
    R& r = Record(index);
    if (r.list == R::kNoList) return;
    ListEntry& entry = lists_[r.list][static_cast<size_t>(r.listPos)];
    if (!entry.fast || entry.index != index) return;
    entry.fast = false;
    r.pos = entry.pos;
    // The setter ran from the entry's bytes and may have changed what it captured, so the record's
    // callable takes them over.
    if (entry.set) CallbacksOf(index).access.Float().set.Restore(entry.capture);
    if (index == fastRunning_) {
        // Asked about from inside its own setter: that is part of its update, as on the full
        // path (a Complete called now waits for the update to finish).
        fastSettled_ = true;
        r.flags |= R::kInUpdate;
    }
}

bool TweenManager::StepFast(ListEntry& entry, double delta) {
    const double pos = entry.pos + delta;
    // Its end (and every callback with it), or time running backwards: the full path.
    if (!(delta >= 0) || !(pos < entry.delay + entry.duration)) {
        Settle(entry.index);
        return false;
    }
    if (pos == entry.pos) return true;  // no time passed: nothing to apply, as on the full path
    entry.pos = pos;
    if (!entry.set) return true;
    // The full path's arithmetic exactly (ApplyAt and ApplyPhase for one loop, k = 0).
    const double t = std::clamp((pos - entry.delay) / entry.duration, 0.0, 1.0);
    const float e = Easing::Evaluate(entry.ease, static_cast<float>(t));
    // The last term stands for ApplyPhase's loop steps with k = 0, kept so that both paths do the
    // same float operations.
    const float v = (1 - e) * entry.start + e * entry.end + 0.0f * (entry.end - entry.start);
    // The entry does not move meanwhile (EntryList), so the setter runs from its bytes.
    const int32_t index = entry.index;
    // Lets Settle recognise a call coming from inside this very setter.
    fastRunning_ = index;
    fastSettled_ = false;
    float value = v;
    entry.set(entry.capture, std::move(value));
    fastRunning_ = kNone;
    if (fastSettled_) {
        // The setter used its own handle: its callable, as it is now, is the record's again,
        // and its update ends the full way.
        fastSettled_ = false;
        // Settle restored the callable in the middle of the call; the setter may have changed its
        // captures after that, so they are copied once more.
        CallbacksOf(index).access.Float().set.Restore(entry.capture);
        FinishDrive(index);
    }
    return true;
}

// Leaves do not need the arrival: they tell from their own position and flags what is due.
void TweenManager::AdvanceTo(int32_t index, double pos, bool silent, Arrival arrival) {
    if (Record(index).kind == TweenKind::Sequence)
        AdvanceSequence(index, pos, silent, arrival);
    else
        AdvanceLeaf(index, pos, silent);
}

void TweenManager::AdvanceLeaf(int32_t index, double pos, bool silent) {
    R& r = Record(index);
    if (r.Has(R::kKilled | R::kDead)) return;
    const double full = Full(r);
    pos = std::clamp(pos, 0.0, full);
    // kStarted stays set, so the captured ends are kept and OnStart does not fire again. Lowering
    // loopsDone and clearing kCompleted lets those callbacks fire once more when the tween moves
    // forward again.
    if (pos < r.pos) {
        // Played backwards by a yoyo sequence.
        r.pos = pos;
        r.loopsDone = LoopsAt(r, pos);
        r.flags &= ~R::kCompleted;
        if (!r.Has(R::kStarted)) return;
        if (!r.target.Alive()) return MarkDead(index);
        // Back in the delay the tween shows its start value, not nothing: other entries may have
        // to build on it.
        if (pos <= r.delay)
            ApplyPhase(index, 0, 0);
        else
            ApplyAt(index, pos);
        if (r.Has(R::kKilled | R::kDead)) return;
        if (!silent && r.Has(R::kHasOnUpdate)) Fire(index, Event::Update);
        return;
    }
    // A step that does not move is ignored, except for the first visit and for a tween standing at
    // the end of its delay that has yet to start. So a tween without delay starts even when
    // advanced to 0.
    if (pos == r.pos && r.Has(R::kEntered) && (r.Has(R::kStarted) || pos < r.delay)) return;
    r.flags |= R::kEntered;
    r.pos = pos;
    if (!r.Has(R::kStarted)) {
        if (pos < r.delay) return;
        if (!r.target.Alive()) return MarkDead(index);
        Capture(index);
        // Capture may call a user getter, which can kill the tween.
        if (r.Has(R::kKilled | R::kDead)) return;
        r.flags |= R::kStarted;
        if (!silent && r.Has(R::kHasOnStart) && !Fire(index, Event::Start)) return;
    }
    // Checked again because OnStart may have destroyed the target.
    if (!r.target.Alive()) return MarkDead(index);
    ApplyAt(index, pos);
    if (r.Has(R::kKilled | R::kDead)) return;
    const int done = LoopsAt(r, pos);
    if (!silent) {
        if (r.Has(R::kHasOnUpdate) && !Fire(index, Event::Update)) return;
        // One step may finish several loops: from 0.5 to 3.2 with duration 1, OnStepComplete fires
        // three times, while the value is applied and OnUpdate fired once. The counter goes up
        // before each call, so the callback sees its own loop counted.
        while (r.loopsDone < done) {
            ++r.loopsDone;
            if (r.Has(R::kHasOnStep) && !Fire(index, Event::StepComplete)) return;
        }
    }
    // Needed for the silent case, which skips the loop above.
    r.loopsDone = done;
    if (pos >= full && !r.Has(R::kCompleted)) {
        // Set before the callback, so the completion is not reported twice. The kill is left to
        // FinishDrive, since an entry of a sequence must survive its end to be rewound or played
        // back.
        r.flags |= R::kCompleted;
        if (!silent && r.Has(R::kHasOnComplete)) Fire(index, Event::Complete);
    }
}

void TweenManager::AdvanceSequence(int32_t index, double pos, bool silent, Arrival arrival) {
    R& r = Record(index);
    if (r.Has(R::kKilled | R::kDead)) return;
    if (!r.target.Alive()) return MarkDead(index);
    const double full = Full(r);
    pos = std::clamp(pos, 0.0, full);
    // Equal positions count as a retreat when coming from beyond the end: the entries at the very
    // end are then due for the way back.
    if (pos < r.pos || (pos == r.pos && arrival == Arrival::FromBeyond))
        return RetreatSequence(index, pos, silent, arrival);
    // Back from a retreat to its start and entered again from before: its start is due again.
    if (arrival == Arrival::FromBefore && r.Has(R::kStarted)) r.flags |= R::kFresh;
    if (pos == r.pos && r.Has(R::kEntered) && (r.Has(R::kStarted) ? !r.Has(R::kFresh) : pos < r.delay))
        return;
    // From here on no entries can be added, because positions already played depend on the
    // duration.
    r.flags |= R::kEntered | R::kLocked;
    double cur = r.pos;
    while (true) {
        if (!r.Has(R::kStarted)) {
            if (pos < r.delay) {
                r.pos = pos;
                return;
            }
            r.flags |= R::kStarted | R::kFresh;
            cur = r.pos = r.delay;
            // kept apart from kStarted, which rewinding and retreating clear: OnStart is due once,
            // however often the sequence is replayed.
            if (!r.Has(R::kStartFired)) {
                r.flags |= R::kStartFired;
                if (!silent && r.Has(R::kHasOnStart) && !Fire(index, Event::Start)) return;
            }
        }
        const bool fresh = r.Has(R::kFresh);
        // A fresh loop gets its turn even without time left, so that entries sitting at its very
        // start are played.
        if (cur >= pos && !fresh) break;
        r.flags &= ~R::kFresh;
        if (r.duration <= 0) {
            // Everything in it sits at time 0.
            VisitEntries(index, 0, 0, true, silent);
            if (r.Has(R::kKilled | R::kDead)) return;
            r.pos = full;
            r.loopsDone = std::max(1, r.loops);
            if (!silent && r.Has(R::kHasOnStep) && !Fire(index, Event::StepComplete)) return;
            break;
        }
        const int k = r.loopsDone;
        // Example with delay 1, duration 2, three yoyo loops and one done: the loop spans 3 to 5.
        // Going from 3.5 to 6, this round ends at 5, x runs from 0.5 to 2, and mirrored that is
        // 1.5 back to 0 for the entries. The next round covers 5 to 6.
        const bool last = r.loops >= 0 && k >= r.loops - 1;
        const double loopStart = r.delay + k * r.duration;
        const double loopEnd = last ? full : loopStart + r.duration;
        const double segEnd = std::min(pos, loopEnd);
        const bool mirrored = r.loopType == LoopType::Yoyo && (k & 1);
        const double x0 = fresh ? 0.0 : std::clamp(cur - loopStart, 0.0, r.duration);
        // At the loop's end the exact duration is used, since a rounded difference might stop just
        // short of the last entries.
        const double x1 = segEnd == loopEnd ? r.duration : std::clamp(segEnd - loopStart, 0.0, r.duration);
        PlayInner(index, InnerTime(r, x0, mirrored), InnerTime(r, x1, mirrored), fresh, silent);
        if (r.Has(R::kKilled | R::kDead)) return;
        cur = r.pos = segEnd;
        if (segEnd == loopEnd) {
            r.loopsDone = k + 1;
            if (!silent && r.Has(R::kHasOnStep) && !Fire(index, Event::StepComplete)) return;
            if (last) break;
            if (r.loopType != LoopType::Yoyo) {
                // A yoyo turns round where it stands. Other loop types take their entries back to
                // the start and mark the loop fresh, so that entries at time 0 play again.
                RewindEntries(index);
                if (r.Has(R::kKilled | R::kDead)) return;
                r.flags |= R::kFresh;
            }
        }
    }
    // Once per step, however many loops it crossed.
    if (!silent && r.Has(R::kHasOnUpdate) && !Fire(index, Event::Update)) return;
    if (r.pos >= full && !r.Has(R::kCompleted)) {
        r.flags |= R::kCompleted;
        if (!silent && r.Has(R::kHasOnComplete)) Fire(index, Event::Complete);
    }
}

void TweenManager::RetreatSequence(int32_t index, double pos, bool silent, Arrival arrival) {
    R& r = Record(index);
    r.flags &= ~R::kCompleted;
    if (!r.Has(R::kStarted)) {
        r.pos = pos;
        return;
    }
    // A single loop can simply run its entries backwards. Coming from beyond makes the first
    // segment fresh, so a callback placed exactly at the end fires too.
    if (r.loops == 1 && r.duration > 0) {
        const double x0 = std::clamp(r.pos - r.delay, 0.0, r.duration);
        const double x1 = std::clamp(pos - r.delay, 0.0, r.duration);
        r.pos = pos;
        r.loopsDone = 0;
        PlayInner(index, InnerTime(r, x0, false), InnerTime(r, x1, false), arrival == Arrival::FromBeyond,
                  silent);
        if (r.Has(R::kKilled | R::kDead)) return;
        if (!silent && r.Has(R::kHasOnUpdate)) Fire(index, Event::Update);
        return;
    }
    // A looping nested sequence played backwards: replay it silently from its start.
    RewindEntries(index);
    if (r.Has(R::kKilled | R::kDead)) return;
    r.pos = 0;
    r.loopsDone = 0;
    // Clearing kStarted makes AdvanceSequence go through its start again, from position 0.
    // kStartFired stays set, so a later audible advance does not repeat OnStart.
    r.flags &= ~(R::kStarted | R::kFresh);
    AdvanceSequence(index, pos, true, Arrival::Within);
}

void TweenManager::PlayInner(int32_t seq, double from, double to, bool fresh, bool silent) {
    R& s = Record(seq);
    const bool forward = to >= from;
    double cur = from;
    bool first = fresh;
    while (true) {
        // Stop at the next moment anything inside starts, loops, ends or fires, so that
        // moments are handled in time order however long the step.
        double next = to;
        if (cur != to) {
            // best begins at the far end of the interval, so without an event in between the whole
            // rest is played at once. With an entry ending at 1 and a callback at 2, a step from 0
            // to 3 becomes 0 to 1, 1 to 2 and 2 to 3.
            const double lo = forward ? cur : to, hi = forward ? to : cur;
            double best = forward ? hi : lo;
            for (int32_t c = s.firstChild; c != kNone; c = Record(c).nextSibling)
                NextEvent(c, Record(c).insertAt, lo, hi, forward, best);
            next = best;
        }
        VisitEntries(seq, cur, next, first, silent);
        if (s.Has(R::kKilled | R::kDead)) return;
        // The following segments begin where one has just ended, and what sits there has already
        // been handled.
        first = false;
        if (next == to) return;
        cur = next;
    }
}

void TweenManager::VisitEntries(int32_t seq, double from, double to, bool fresh, bool silent) {
    R& s = Record(seq);
    if (to >= from) {
        for (int32_t c = s.firstChild; c != kNone; c = Record(c).nextSibling) {
            R& e = Record(c);
            if (e.kind == TweenKind::Callback) {
                const double t = e.insertAt;
                // A segment includes its end but not its start, unless fresh. A callback at 2 thus
                // fires in the segment 1 to 2 and not again in 2 to 3. On the way back the same
                // rule applies from the other side.
                if ((fresh ? t >= from : t > from) && t <= to && !silent && e.Has(R::kHasOnComplete))
                    Fire(c, Event::Complete);
            } else if (to >= e.insertAt) {
                // Tells a nested sequence that its start is being crossed now, so its own entries
                // at time 0 are due.
                const bool before = from < e.insertAt || (fresh && from == e.insertAt);
                AdvanceTo(c, to - e.insertAt, silent, before ? Arrival::FromBefore : Arrival::Within);
            }
            // The entry's callbacks may have killed the sequence; its remaining entries must then
            // not run.
            if (s.Has(R::kKilled | R::kDead)) return;
        }
    } else {
        for (int32_t c = s.lastChild; c != kNone; c = Record(c).prevSibling) {
            R& e = Record(c);
            if (e.kind == TweenKind::Callback) {
                const double t = e.insertAt;
                if (t >= to && (fresh ? t <= from : t < from) && !silent && e.Has(R::kHasOnComplete))
                    Fire(c, Event::Complete);
            } else if (e.Has(R::kEntered)) {
                // Still beyond its end: nothing changes for it yet.
                const double full = Full(e);
                if (to - e.insertAt <= full)
                    AdvanceTo(c, std::max(0.0, to - e.insertAt), silent,
                              from - e.insertAt > full ? Arrival::FromBeyond : Arrival::Within);
            }
            if (s.Has(R::kKilled | R::kDead)) return;
        }
    }
}

// Narrows best to the nearest moment strictly between lo and hi, in the direction of play. base is
// the record's start on the same timeline as lo and hi. The interval's ends are left out, because
// PlayInner stops there anyway.
void TweenManager::NextEvent(int32_t index, double base, double lo, double hi, bool forward, double& best) {
    const R& r = Record(index);
    auto consider = [&](double x) {
        if (x > lo && x < hi) best = forward ? std::min(best, x) : std::max(best, x);
    };
    if (r.kind == TweenKind::Callback) return consider(base);
    if (r.Has(R::kKilled | R::kDead)) return;
    const double origin = base + r.delay;
    consider(origin);
    if (r.duration <= 0) return;
    const double d = r.duration;
    const int loops = r.loops < 0 ? 1 : r.loops;
    // Its own loop ends; the neighbours too, against rounding.
    const double j = forward ? std::floor((lo - origin) / d) + 1 : std::ceil((hi - origin) / d) - 1;
    for (int step = -1; step <= 1; ++step) {
        const double jj = j + step;
        if (jj >= 1 && jj <= loops) consider(origin + jj * d);
    }
    if (r.kind != TweenKind::Sequence) return;
    // Entries inside the loops that overlap the interval, nearest loop first.
    const int kLo = static_cast<int>(std::clamp(std::floor((lo - origin) / d), 0.0, loops - 1.0));
    const int kHi = static_cast<int>(std::clamp(std::floor((hi - origin) / d), 0.0, loops - 1.0));
    for (int n = 0; n <= kHi - kLo; ++n) {
        const int k = forward ? kLo + n : kHi - n;
        const double loopStart = origin + k * d;
        const double x0 = std::clamp(lo - loopStart, 0.0, d), x1 = std::clamp(hi - loopStart, 0.0, d);
        if (x1 <= x0) continue;
        const bool mirrored = r.loopType == LoopType::Yoyo && (k & 1);
        const double i0 = InnerTime(r, x0, mirrored), i1 = InnerTime(r, x1, mirrored);
        const double innerLo = std::min(i0, i1), innerHi = std::max(i0, i1);
        // In a mirrored loop the inner timeline runs the other way, so the nearest inner event is
        // searched from the opposite side.
        const bool innerForward = forward != mirrored;
        double inner = innerForward ? innerHi : innerLo;
        for (int32_t c = r.firstChild; c != kNone; c = Record(c).nextSibling)
            NextEvent(c, Record(c).insertAt, innerLo, innerHi, innerForward, inner);
        // Still at either bound means nothing was found inside this loop. Otherwise the hit is
        // converted back to outer time, and the search ends, as the loops are tried nearest first.
        if (inner > innerLo && inner < innerHi) {
            consider(loopStart + OuterTime(r, inner, mirrored));
            return;
        }
    }
}

void TweenManager::RewindEntries(int32_t seq) {
    // Last to first, so that entries animating the same value leave the earliest start value.
    for (int32_t c = Record(seq).lastChild; c != kNone; c = Record(c).prevSibling) {
        R& e = Record(c);
        if (e.kind == TweenKind::Callback || e.Has(R::kDead)) continue;
        if (e.kind == TweenKind::Sequence) {
            RewindEntries(c);
            // The nested sequence will start anew, but kStartFired is left alone, so its OnStart
            // is not repeated.
            e.flags &= ~(R::kStarted | R::kEntered | R::kCompleted | R::kFresh);
        } else {
            if (e.Has(R::kStarted)) {
                if (!e.target.Alive()) {
                    MarkDead(c);
                    continue;
                }
                // Shows the start value again. kStarted stays set: the ends captured the first
                // time are reused, and a relative tween does not add its offset again.
                ApplyPhase(c, 0, 0);
            }
            e.flags &= ~R::kCompleted;
        }
        e.pos = 0;
        e.loopsDone = 0;
        // Applying a value may run a user setter that kills the sequence.
        if (Record(seq).Has(R::kKilled)) return;
    }
}

// ---- values

void TweenManager::Capture(int32_t index) {
    R& r = Record(index);
    auto& access = CallbacksOf(index).access;
    Node* node = r.target.AsNode();
    float cur[4] = {};
    auto put = [&](Vec3 v) {
        cur[0] = v.x;
        cur[1] = v.y;
        cur[2] = v.z;
    };
    switch (r.kind) {
        case TweenKind::LocalMove:
        case TweenKind::Jump:
            put(node->LocalPosition());
            break;
        case TweenKind::WorldMove:
            put(node->WorldPosition());
            break;
        case TweenKind::AnchorMove:
            put(node->AnchoredPosition());
            break;
        case TweenKind::Scale:
            put(node->LocalScale());
            break;
        case TweenKind::Rotate:
            cur[0] = node->LocalRotation();
            break;
        case TweenKind::GroupAlpha:
            cur[0] = static_cast<CanvasGroup*>(r.target.AsComponent())->alpha;
            break;
        case TweenKind::Float:
            cur[0] = access.Float().get();
            break;
        case TweenKind::ColorValue: {
            Color c = access.Color().get();
            cur[0] = c.r;
            cur[1] = c.g;
            cur[2] = c.b;
            cur[3] = c.a;
            break;
        }
        case TweenKind::AlphaValue:
            cur[0] = access.Color().get().a;
            break;
        case TweenKind::Int: {
            const int now = access.Int().get();
            // Integer ends are settled here and the function returns, as the float blend below has
            // no part in them. Now 10 and a relative 5 give 10 to 15, or 15 to 10 with From.
            const int given = r.intEnd + (r.Has(R::kRelative) ? now : 0);
            r.intStart = r.Has(R::kFrom) ? given : now;
            r.intEnd = r.Has(R::kFrom) ? now : given;
            return;
        }
        // The effects record just where they begin; end keeps the given strength for each axis, so
        // the swap at the bottom must not be reached.
        case TweenKind::PunchScale: {
            Vec3 s = node->LocalScale();
            r.start[0] = s.x, r.start[1] = s.y, r.start[2] = s.z;
            return;
        }
        case TweenKind::PunchPosition:
        case TweenKind::ShakePosition: {
            Vec3 p = node->LocalPosition();
            r.start[0] = p.x, r.start[1] = p.y, r.start[2] = p.z;
            return;
        }
        case TweenKind::BlendableScale:
            // BlendableScale counts its change from nothing, whatever the scale is now.
            r.prev[0] = r.prev[1] = r.prev[2] = 0;
            return;
        default:
            return;  // virtual values, delays and sequences have nothing to capture
    }
    const int dims = Dims(r.kind);
    for (int i = 0; i < dims; ++i) {
        // Given 5 and current 2 run from 2 to 5, or 2 to 7 when relative; From turns these into 5
        // to 2 and 7 to 2.
        const float given = r.end[i] + (r.Has(R::kRelative) ? cur[i] : 0);
        r.start[i] = r.Has(R::kFrom) ? given : cur[i];
        r.end[i] = r.Has(R::kFrom) ? cur[i] : given;
    }
}

void TweenManager::ApplyAt(int32_t index, double pos) {
    const R& r = Record(index);
    // Turns a position into a loop index and the progress in it. With delay 1, duration 2 and 3
    // loops, 4.5 gives k = 1 and t = 0.75. The end at 7 gives k = 2 and t = 1, not a fourth loop
    // at 0, so the tween rests on its final value.
    int k = 0;
    double t = 1;
    if (r.loops == 1 && r.duration > 0) {
        // Most tweens play once: no loop arithmetic.
        t = pos >= Full(r) ? 1.0 : std::clamp((pos - r.delay) / r.duration, 0.0, 1.0);
    } else if (r.duration > 0 && !(r.loops >= 0 && pos >= Full(r))) {
        const double local = std::max(0.0, pos - r.delay);
        const double n = std::floor(local / r.duration);
        k = static_cast<int>(n);
        t = std::clamp((local - n * r.duration) / r.duration, 0.0, 1.0);
        // Guards against the division rounding up to a loop that does not exist.
        if (r.loops >= 0 && k >= r.loops) k = r.loops - 1, t = 1;
    } else if (r.loops > 0) {
        k = r.loops - 1;
    }
    ApplyPhase(index, k, t);
}

void TweenManager::ApplyPhase(int32_t index, int k, double t) {
    R& r = Record(index);
    // Odd loops of a yoyo run backwards: there t = 0.25 is evaluated as 0.75, so the ease is
    // mirrored too.
    const bool mirrored = r.loopType == LoopType::Yoyo && (k & 1);
    const double lin = mirrored ? 1 - t : t;
    const float e = Easing::Evaluate(r.ease, static_cast<float>(lin));
    // Incremental loops shift by the full distance per finished loop: from 0 to 10 in loop 2, an
    // eased 0.5 gives 5 + 20 = 25.
    const float steps = r.loopType == LoopType::Incremental ? static_cast<float>(k) : 0.0f;
    float v[4] = {};
    const int dims = Dims(r.kind);
    // Two-term blend: exactly the start at 0 and exactly the end at 1.
    for (int i = 0; i < dims; ++i)
        v[i] = (1 - e) * r.start[i] + e * r.end[i] + steps * (r.end[i] - r.start[i]);
    auto& access = CallbacksOf(index).access;
    Node* node = r.target.AsNode();
    const Vec3 v3{v[0], v[1], v[2]};
    const Vec3 start{r.start[0], r.start[1], r.start[2]};
    auto intValue = [&] {
        // In double, because a float cannot hold large ints exactly; lround takes halves away from
        // zero.
        const double d = (1.0 - e) * r.intStart + static_cast<double>(e) * r.intEnd +
                         static_cast<double>(steps) * (static_cast<double>(r.intEnd) - r.intStart);
        return static_cast<int>(std::lround(d));
    };
    switch (r.kind) {
        case TweenKind::LocalMove:
            node->SetLocalPosition(v3);
            break;
        case TweenKind::WorldMove:
            node->SetWorldPosition(v3);
            break;
        case TweenKind::AnchorMove:
            node->SetAnchoredPosition({v[0], v[1]});
            break;
        case TweenKind::Scale:
            node->SetLocalScale(v3);
            break;
        case TweenKind::Rotate:
            node->SetLocalRotation(v[0]);
            break;
        case TweenKind::GroupAlpha:
            static_cast<CanvasGroup*>(r.target.AsComponent())->alpha = v[0];
            break;
        case TweenKind::Float:
            access.Float().set(v[0]);
            break;
        case TweenKind::VirtualFloat:
            access.Float().set(v[0]);
            break;
        case TweenKind::Int:
            access.Int().set(intValue());
            break;
        case TweenKind::VirtualInt:
            access.Int().set(intValue());
            break;
        case TweenKind::ColorValue:
            access.Color().set(Color{v[0], v[1], v[2], v[3]});
            break;
        case TweenKind::AlphaValue: {
            // Only the alpha: the colour itself may be animated by someone else.
            auto& color = access.Color();
            Color c = color.get();
            // The getter may have killed the tween, and its setter must not be called after that.
            if (r.Has(R::kKilled)) break;
            c.a = v[0];
            color.set(c);
            break;
        }
        case TweenKind::PunchScale:
            node->SetLocalScale(start + PunchOffset(r, e));
            break;
        case TweenKind::PunchPosition:
            node->SetLocalPosition(start + PunchOffset(r, e));
            break;
        case TweenKind::ShakePosition:
            node->SetLocalPosition(start + ShakeOffset(r, e));
            break;
        case TweenKind::Jump:
            // The arc uses linear progress, so the hops are evenly timed even when the move is
            // eased.
            node->SetLocalPosition({v[0], v[1] + JumpArc(r, lin), v[2]});
            break;
        case TweenKind::BlendableScale: {
            // Adds its own change since the last update, so that several of these on one
            // target sum up instead of overwriting each other.
            float d[3];
            for (int i = 0; i < 3; ++i) {
                // With end 0.5 and eased going from 0.2 to 0.4, the change grows from 0.1 to 0.2
                // and 0.1 is added. Going backwards the difference is negative and takes the scale
                // off again.
                const float now = r.end[i] * (e + steps);
                d[i] = now - r.prev[i];
                r.prev[i] = now;
            }
            node->SetLocalScale(node->LocalScale() + Vec3{d[0], d[1], d[2]});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
