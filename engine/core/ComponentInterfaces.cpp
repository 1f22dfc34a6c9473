/*
 * Keeps the list of interface tests, where a test's position is its bit, and runs them all to
 * build a component's mask.
 */
#include "engine/core/ComponentInterfaces.h"

#include <cstddef>

namespace engine {

std::vector<ComponentInterfaces::Test>& ComponentInterfaces::Tests() {
    static std::vector<Test> tests;
    return tests;
}

ComponentInterfaces::Mask ComponentInterfaces::Register(Test test) {
    auto& tests = Tests();
    if (tests.size() >= kMaxInterfaces) return 0;
    tests.push_back(test);
    // The first test gets 1, the third 4, so entries must keep their order.
    return Mask{1} << (tests.size() - 1);
}

ComponentInterfaces::Mask ComponentInterfaces::Of(const Component& component) {
    Mask mask = 0;
    const auto& tests = Tests();
    for (size_t i = 0; i < tests.size(); ++i)
        if (tests[i](component)) mask |= Mask{1} << i;
    return mask;
}

}  // namespace engine
