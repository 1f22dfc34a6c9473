#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Bits for the interfaces that per-frame paths ask about (trigger and collision handlers,
// canvas groups). A component's bits are found once, by dynamic_cast, when it is attached to a
// node, and a node keeps the union of its components' bits: a frame asks a node "does any of
// your components handle this?" with one AND instead of a cast per component.
//
// An interface gets its bit the first time it is named; components attached before that are
// tested again on their next question. At most kMaxInterfaces are tracked; later ones have no
// bit (0), and callers fall back to casting.
class ComponentInterfaces {
public:
    using Mask = uint64_t;
    static constexpr int kMaxInterfaces = 64;

    template <class I>
    static Mask Bit() {
        static const Mask bit = Register(&Implements<I>);
        return bit;
    }
    // Every registered interface's bit that `component` implements.
    static Mask Of(const Component& component);
    // Grows with every registration: a mask computed at an older count may lack bits.
    static uint32_t Generation() { return static_cast<uint32_t>(Tests().size()); }

private:
    using Test = bool (*)(const Component&);
    template <class I>
    static bool Implements(const Component& component) {
        return dynamic_cast<const I*>(&component) != nullptr;
    }
    static Mask Register(Test test);
    static std::vector<Test>& Tests();
};

}  // namespace engine
