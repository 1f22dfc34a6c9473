/*
 * Pins down the order and lifetime rules of DispatcherMgr: event handlers, the per-frame action
 * queue and handlers that return an answer. Most rules are rows of a table. Each row's script
 * registers listeners, emits, and leaves a log that must match exactly. Listeners can also change
 * the bus from inside a call, which is how removal, clearing and nested emission are tested.
 * Separate tests cover destroyed objects, argument conversion, answers and a change of context,
 * since these need more than a log of calls.
 */
#include "foundation/DispatcherMgr.h"

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GameTest.h"

namespace {

constexpr const char* kEvent = "Ping";

struct Harness;

// A handler object that writes its calls into the harness log and then runs `then`, the
// case's side effect (removing itself, clearing the bus, registering more handlers...).
struct Listener {
    std::string name;
    // Points into the harness that made the listener and must be set before any handler runs, as
    // Record does not check it.
    std::vector<std::string>* log = nullptr;
    std::function<void()> then;

    void Hit() { Record(name); }
    void Other() { Record(name + ".Other"); }
    void Value(int v) { Record(name + "(" + std::to_string(v) + ")"); }
    void Pair(int a, int b) { Record(name + "(" + std::to_string(a) + "," + std::to_string(b) + ")"); }
    // The entry is logged before the side effect runs. If the side effect emits again, the nested
    // entries therefore come after this one.
    void Record(const std::string& entry) {
        log->push_back(entry);
        if (then) then();
    }
};

struct Harness {
    std::vector<std::string> log;
    std::deque<Listener> listeners;  // stable addresses

    // The bus is given pointers to these listeners. Adding at the end of a deque does not move
    // existing elements, so earlier references stay valid.
    Listener& Make(const std::string& name) { return listeners.emplace_back(Listener{name, &log, {}}); }
    // Separates emissions in the log, so an expected list shows which emission a call belongs to.
    void Mark() { log.push_back("|"); }
};

// One rule of the bus: a test name, the script that exercises it and the log it must leave.
struct BusCase {
    const char* name;
    std::function<void(Harness&)> script;
    std::vector<std::string> expected;
};

void PrintTo(const BusCase& c, std::ostream* out) {
    *out << c.name;
}

using D = DispatcherMgr;

const BusCase kBusCases[] = {
    {"PersistentHandlersRunNewestFirst",
     [](Harness& h) {
         // Registered as A, B, C and called in reverse.
         for (const char* n : {"A", "B", "C"}) D::On(kEvent, &h.Make(n), &Listener::Hit);
         D::Emit(kEvent);
     },
     {"C", "B", "A"}},
    {"OnTwiceRegistersOnce",
     [](Harness& h) {
         Listener& a = h.Make("A");
         D::On(kEvent, &a, &Listener::Hit);
         D::On(kEvent, &a, &Listener::Hit);
         D::On(kEvent, &a, &Listener::Other);  // another operation of the same object is another handler
         D::Emit(kEvent);
     },
     {"A.Other", "A"}},
    {"OnceTwiceRunsTwiceThenIsGone",
     [](Harness& h) {
         // Unlike On, Once does not drop a repeated registration: both entries run in the first
         // emission and neither is left for the second.
         Listener& a = h.Make("A");
         D::Once(kEvent, &a, &Listener::Hit);
         D::Once(kEvent, &a, &Listener::Hit);
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"A", "A", "|"}},
    {"OnceHandlersRunBeforePersistentOnes",
     [](Harness& h) {
         // Registered first yet run last: one-time handlers form a group ahead of the lasting
         // ones, and each group runs newest first.
         D::On(kEvent, &h.Make("P"), &Listener::Hit);
         D::Once(kEvent, &h.Make("O1"), &Listener::Hit);
         D::Once(kEvent, &h.Make("O2"), &Listener::Hit);
         D::Emit(kEvent);
     },
     {"O2", "O1", "P"}},
    {"HandlersOfAnotherArityAreSkipped",
     [](Harness& h) {
         Listener& a = h.Make("A");
         D::On(kEvent, &a, &Listener::Hit);
         D::On(kEvent, &a, &Listener::Value);
         D::On(kEvent, &a, &Listener::Pair);
         // One argument matches only Value. The handlers taking none or two are passed over
         // without stopping the emission.
         D::Emit(kEvent, 5);
         h.Mark();
         D::Emit(kEvent, {std::any(5), std::any(7)});
     },
     {"A(5)", "|", "A(5,7)"}},
    {"OnceHandlerWithOtherArityStaysUntilItsArityComes",
     [](Harness& h) {
         D::Once(kEvent, &h.Make("A"), &Listener::Value);
         // No argument is given, so the handler is skipped and not used up. It runs at the
         // emission with 1 and is gone by the one with 2.
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent, 1);
         h.Mark();
         D::Emit(kEvent, 2);
     },
     {"|", "A(1)", "|"}},
    {"OffWithAFreshReferenceRemovesOnlyThatHandler",
     [](Harness& h) {
         Listener& a = h.Make("A");
         Listener& b = h.Make("B");
         D::On(kEvent, &a, &Listener::Hit);
         D::On(kEvent, &b, &Listener::Hit);
         // Registers A a second time, now for one run. Off removes only the lasting entry, so A
         // still appears once, ahead of B, and the second emission reaches B alone.
         D::Once(kEvent, &a, &Listener::Hit);
         D::Off(kEvent, &a, &Listener::Hit);    // once lists are not touched
         D::Off(kEvent, &a, &Listener::Other);  // not registered: nothing happens
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"A", "B", "|", "B"}},
    {"OffKeyDropsEveryPersistentHandler",
     [](Harness& h) {
         D::On(kEvent, &h.Make("A"), &Listener::Hit);
         D::On(kEvent, &h.Make("B"), &Listener::Hit);
         D::On("Other", &h.Make("C"), &Listener::Hit);
         // Without a handler, Off empties the whole event, but other events keep theirs, so C
         // still runs.
         D::Off(kEvent);
         D::Emit(kEvent);
         D::Emit("Other");
     },
     {"C"}},
    {"HandlerRemovingItselfRunsOnceAndTheOthersStillRun",
     [](Harness& h) {
         Listener& b = h.Make("B");
         // B leaves the list while it is being walked. A comes after B in calling order and must
         // not be skipped because of the change.
         b.then = [&b] { D::Off(kEvent, &b, &Listener::Hit); };
         D::On(kEvent, &h.Make("A"), &Listener::Hit);
         D::On(kEvent, &b, &Listener::Hit);
         D::On(kEvent, &h.Make("C"), &Listener::Hit);
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"C", "B", "A", "|", "C", "A"}},
    {"ClearInsideAnEmissionEndsItAfterTheCurrentHandler",
     [](Harness& h) {
         Listener& b = h.Make("B");
         Listener& late = h.Make("Late");
         // Like a screen switch: the bus is wiped and the new screen registers the same event.
         b.then = [&late] {
             // C has run and B is running when the bus is wiped, so A is never reached. Late is
             // registered under the same event but must wait for the next emission.
             D::Clear();
             D::On(kEvent, &late, &Listener::Hit);
         };
         D::On(kEvent, &h.Make("A"), &Listener::Hit);
         D::On(kEvent, &b, &Listener::Hit);
         D::On(kEvent, &h.Make("C"), &Listener::Hit);
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"C", "B", "|", "Late"}},
    {"ClearInsideAOnceHandlerSkipsThePersistentOnes",
     [](Harness& h) {
         Listener& o = h.Make("O");
         // O is the newest one-time handler and runs first. Clearing from there drops both the
         // remaining one-time handler and the lasting P, and the second emission finds nothing.
         o.then = [] { D::Clear(); };
         D::On(kEvent, &h.Make("P"), &Listener::Hit);
         D::Once(kEvent, &h.Make("O2"), &Listener::Hit);
         D::Once(kEvent, &o, &Listener::Hit);
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"O", "|"}},
    {"HandlerAppendedDuringAnEmissionWaitsForTheNextOne",
     [](Harness& h) {
         Listener& a = h.Make("A");
         Listener& c = h.Make("C");
         Listener& o = h.Make("O");
         // The first emission calls A alone. In the second, O comes first as a one-time handler,
         // then C as the newest lasting one, then A. Registering C again at that point changes
         // nothing.
         a.then = [&] {
             D::On(kEvent, &c, &Listener::Hit);
             D::Once(kEvent, &o, &Listener::Hit);
         };
         D::On(kEvent, &a, &Listener::Hit);
         D::Emit(kEvent);
         h.Mark();
         D::Emit(kEvent);
     },
     {"A", "|", "O", "C", "A"}},
    {"OnceHandlerEmittingItsOwnEventRunsOnce",
     [](Harness& h) {
         Listener& o = h.Make("O");
         // O has to be taken off the bus before it is called, or this would recurse without end.
         // The inner emission runs P, then the outer one goes on to P as well.
         o.then = [] { D::Emit(kEvent); };
         D::On(kEvent, &h.Make("P"), &Listener::Hit);
         D::Once(kEvent, &o, &Listener::Hit);
         D::Emit(kEvent);
     },
     {"O", "P", "P"}},
    {"TaggedCallablesAreToldApartByOwnerAndTag",
     [](Harness& h) {
         Listener& owner = h.Make("Owner");
         auto* log = &h.log;
         // Two lambdas cannot be compared, so owner and tag together identify the handler. The
         // second "first" counts as a repeat and is dropped, so "duplicate" is never logged.
         D::On(kEvent, &owner, "first", [log](int v) { log->push_back("first" + std::to_string(v)); });
         D::On(kEvent, &owner, "first", [log](int) { log->push_back("duplicate"); });
         D::On(kEvent, &owner, "second", [log](int v) { log->push_back("second" + std::to_string(v)); });
         D::Emit(kEvent, 3);
         // Removal needs just the owner and tag, not the callable. "second" has the same owner and
         // stays.
         D::Off(kEvent, &owner, "first");
         h.Mark();
         D::Emit(kEvent, 4);
     },
     {"second3", "first3", "|", "second4"}},
    {"OnMKeysCountUpAndTheActionRunsEveryFrameUntilOffM",
     [](Harness& h) {
         std::string first = D::OnM([&h] { h.log.push_back("tick"); });
         std::string second = D::OnM([] {});
         // Removing the second action must leave the first in the queue. Its key was already
         // returned, so both names can still be logged.
         D::OffM(second);
         h.log.push_back(first);
         h.log.push_back(second);
         D::EmitToMain();
         D::EmitToMain();
         D::OffM(first);
         // The key was removed just before, so this pass adds no third tick.
         D::EmitToMain();
         h.log.push_back(D::IsHaveM() ? "queued" : "empty");
     },
     {"func0", "func1", "tick", "tick", "empty"}},
    {"EmitToMainRunsTheKeysPresentWhenThePassStarts",
     [](Harness& h) {
         // During the first pass "b" is removed before its turn and does not run, while "c" is
         // added too late for that pass. Only "a" is logged before the mark.
         D::OnM("a", [&h] {
             h.log.push_back("a");
             D::OffM("b");
             D::OnM("c", [&h] { h.log.push_back("c"); });
         });
         D::OnM("b", [&h] { h.log.push_back("b"); });
         D::EmitToMain();
         h.Mark();
         D::OnM("a", [&h] { h.log.push_back("a2"); });  // replaces, keeps its place
         D::EmitToMain();
     },
     {"a", "|", "a2", "c"}},
    {"OnceMRunsExactlyOnce",
     [](Harness& h) {
         D::OnceM([&h] { h.log.push_back("once"); });
         // The action leaves the queue when it runs, so the second pass does nothing and the queue
         // reports empty.
         D::EmitToMain();
         D::EmitToMain();
         h.log.push_back(D::IsHaveM() ? "queued" : "empty");
     },
     {"once", "empty"}},
};

class DispatcherBusTest : public GameTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(DispatcherBusTest, CallsHandlersInOrder) {
    // Holds the listeners that the bus points to, so it has to outlive every emission in the
    // script.
    Harness harness;
    GetParam().script(harness);
    EXPECT_EQ(harness.log, GetParam().expected);
}

// Each row becomes a test of its own, named after the row, so a broken rule shows up by name.
INSTANTIATE_TEST_SUITE_P(Cases, DispatcherBusTest, ::testing::ValuesIn(kBusCases),
                         [](const auto& info) { return std::string(info.param.name); });

class DispatcherMgrTest : public GameTest {};

// A shared object whose base lets code holding a plain pointer find the owning shared_ptr's count.
// The lifetime test depends on objects of this kind.
struct Component : std::enable_shared_from_this<Component> {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Hit() { log->push_back(name); }
};

// Hands out the same block every time, so a new component lands where a destroyed one was.
template <class T>
struct SameBlockAllocator {
    using value_type = T;
    // Static storage with the strictest standard alignment, so it can hold an object together with
    // its shared_ptr control block.
    alignas(std::max_align_t) static inline unsigned char block[512];
    SameBlockAllocator() = default;
    template <class U>
    SameBlockAllocator(const SameBlockAllocator<U>&) {}
    T* allocate(std::size_t n) {
        // allocate_shared asks for a larger type than T itself, so this checks that the combined
        // block fits in 512 bytes.
        EXPECT_LE(n * sizeof(T), sizeof(block));
        // Each instantiation of the template has its own static block. Naming the char version
        // makes all of them use the same one, even after allocate_shared rebinds the allocator to
        // another type. Only one object may live there at a time.
        return reinterpret_cast<T*>(SameBlockAllocator<char>::block);
    }
    // Nothing to give back, as the memory is static.
    void deallocate(T*, std::size_t) {}
    template <class U>
    bool operator==(const SameBlockAllocator<U>&) const {
        return true;
    }
};

TEST_F(DispatcherMgrTest, HandlerOfADestroyedObjectIsNeverCalled) {
    std::vector<std::string> log;
    auto first = std::allocate_shared<Component>(SameBlockAllocator<Component>{});
    first->log = &log;
    first->name = "first";
    Component* address = first.get();
    DispatcherMgr::On(kEvent, first.get(), &Component::Hit);
    DispatcherMgr::Once("Later", first.get(), &Component::Hit);
    DispatcherMgr::Emit(kEvent);
    // Drops the only owner while both registrations are still on the bus. The next two emissions
    // must call neither the lasting handler nor the one-time one.
    first.reset();
    DispatcherMgr::Emit(kEvent);
    DispatcherMgr::Emit("Later");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));

    // A new object at the same address registers the same operation: the dead handler must
    // not make the registration look like a duplicate.
    auto second = std::allocate_shared<Component>(SameBlockAllocator<Component>{});
    // Without the same address the rest would prove nothing, because the new registration could
    // not be mistaken for the old one.
    ASSERT_EQ(second.get(), address);
    second->log = &log;
    second->name = "second";
    DispatcherMgr::On(kEvent, second.get(), &Component::Hit);
    DispatcherMgr::Emit(kEvent);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// One handler for each parameter type, each logging the value as it arrived after conversion.
struct Typed {
    std::vector<std::string>* log = nullptr;
    void Float(float v) { log->push_back("float " + std::to_string(v)); }
    void Text(const std::string& v) { log->push_back("text " + v); }
    void Int(int v) { log->push_back("int " + std::to_string(v)); }
    void Flag(bool v) { log->push_back(v ? "flag true" : "flag false"); }
    // Logs the value before adding one, so an argument of 9 reads "ref 9". The non-const reference
    // needs a real object to bind to.
    void Ref(int& v) { log->push_back("ref " + std::to_string(v++)); }
};

TEST_F(DispatcherMgrTest, ArgumentsAreConvertedOnlyWhereTheValueSurvives) {
    struct Case {
        const char* event;
        std::any argument;
        const char* expected;  // nullptr: skipped with a warning
    };
    // An integer becomes a float and 7.0 becomes 7 because nothing is lost. 7.5 would lose its
    // fraction, and 2 to the power 40 does not fit a 32-bit int. Numbers and text are not turned
    // into each other, so 12 does not reach Text and "12" does not reach Int.
    const Case cases[] = {
        {"Float", std::any(3), "float 3.000000"},
        {"Float", std::any(2.5), "float 2.500000"},
        {"Int", std::any(7.0), "int 7"},
        {"Int", std::any(7.5), nullptr},
        {"Int", std::any(int64_t{1} << 40), nullptr},
        {"Int", std::any(int64_t{42}), "int 42"},
        {"Int", std::any(true), "int 1"},
        {"Flag", std::any(0), "flag false"},
        {"Text", std::any("literal"), "text literal"},
        {"Text", std::any(std::string("owned")), "text owned"},
        {"Text", std::any(12), nullptr},
        {"Int", std::any(std::string("12")), nullptr},
        {"Ref", std::any(9), "ref 9"},
    };
    std::vector<std::string> log;
    // One object serves every event. The pointers registered below refer to it, so it has to last
    // through the loop.
    Typed typed{&log};
    DispatcherMgr::On("Float", &typed, &Typed::Float);
    DispatcherMgr::On("Text", &typed, &Typed::Text);
    DispatcherMgr::On("Int", &typed, &Typed::Int);
    DispatcherMgr::On("Flag", &typed, &Typed::Flag);
    DispatcherMgr::On("Ref", &typed, &Typed::Ref);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " with " + c.argument.type().name());
        log.clear();
        // Cleared for each row, so a warning from an earlier row can neither satisfy nor break the
        // checks of this one.
        ClearLog();
        DispatcherMgr::Emit(c.event, {c.argument});
        if (c.expected) {
            EXPECT_EQ(log, std::vector<std::string>{c.expected});
            // A converted argument must arrive without any warning, so a quiet success is told
            // apart from a noisy one.
            EXPECT_FALSE(LogContains("skipped"));
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_TRUE(LogContains("warning: DispatcherMgr: skipped a handler of '" + std::string(c.event)));
        }
    }
}

TEST_F(DispatcherMgrTest, AnswerHandlerIsTheFirstRegisteredAndGoneAfterClear) {
    DispatcherMgr::OnB("Double", [](const std::any& v) { return std::any(std::any_cast<int>(v) * 2); });
    // The first answer handler keeps the event. If this one replaced it, the question 21 would
    // bring 0 instead of 42.
    DispatcherMgr::OnB("Double", [](const std::any&) { return std::any(0); });
    DispatcherMgr::OnB("Nothing", [](const std::any&) { return std::any(); });
    EXPECT_EQ(DispatcherMgr::EmitB<int>("Double", 21), 42);
    // The handler returns the int 4, which is converted to the type asked for. The same int cannot
    // become a string, so the next line gets no value.
    EXPECT_EQ(DispatcherMgr::EmitB<double>("Double", 2), 4.0);
    EXPECT_EQ(DispatcherMgr::EmitB<std::string>("Double", 2), std::nullopt);
    // An empty answer and an event with no handler both come back as nullopt, so the caller cannot
    // tell them apart.
    EXPECT_EQ(DispatcherMgr::EmitB<int>("Nothing", 1), std::nullopt);
    EXPECT_EQ(DispatcherMgr::EmitB<int>("Missing", 1), std::nullopt);
    DispatcherMgr::Clear();
    EXPECT_EQ(DispatcherMgr::EmitB<int>("Double", 21), std::nullopt);
}

TEST_F(DispatcherMgrTest, ClearLeavesTheMainThreadQueueAndANewContextRestartsItsKeys) {
    int runs = 0;
    DispatcherMgr::OnM([&runs] { ++runs; });
    // Removes event and answer handlers, but actions queued for the main thread stay and still run
    // in the pass below.
    DispatcherMgr::Clear();
    DispatcherMgr::EmitToMain();
    EXPECT_EQ(runs, 1);
    // The key counter also survives the clear: func0 was given out above, so func1 follows.
    EXPECT_EQ(DispatcherMgr::OnM([] {}), "func1");
    RestartProcess();
    // Queue and counter both belong to the context, so a new one starts with nothing queued and
    // counts from func0 again.
    EXPECT_FALSE(DispatcherMgr::IsHaveM());
    EXPECT_EQ(DispatcherMgr::OnM([] {}), "func0");
}

}  // namespace
