/*
 * Holds installed objects in two structures: a table indexed by type key, for lookup, and a list
 * in installation order, for teardown. Constructing a context makes it current and remembers the
 * one before, which the destructor puts back.
 */
#include "engine/core/Context.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

Context::Context() : previous_(current_) {
    current_ = this;
}

Context::~Context() {
    // Runs while this context is still current, so destructors that call Current() still reach it.
    DestroyInstalled();
    current_ = previous_;
}

Context& Context::Current() {
    if (!current_) {
        std::fprintf(stderr, "letterfall: no game context exists\n");
        std::abort();
    }
    return *current_;
}

size_t Context::NextKey() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Context::Store(size_t key, void* object, void (*destroy)(void*)) {
    // Keys are numbered process-wide, so a fresh context may start high: key 5 first makes six
    // slots, five null.
    if (key >= byKey_.size()) byKey_.resize(key + 1, nullptr);
    byKey_[key] = object;
    order_.push_back({key, object, destroy});
}

void Context::DestroyInstalled() {
    while (!order_.empty()) {
        Installed last = order_.back();
        order_.pop_back();
        // Cleared before the destructor runs: what it calls must not find itself again.
        byKey_[last.key] = nullptr;
        last.destroy(last.object);
    }
}

void Context::InstalledTwice(const char* what) {
    std::fprintf(stderr, "letterfall: installed twice in one context: %s\n", what);
    std::abort();
}

void Context::NotInstalled(const char* what) {
    std::fprintf(stderr, "letterfall: not part of the current context: %s\n", what);
    std::abort();
}

}  // namespace engine
