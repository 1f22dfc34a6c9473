#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Everything one running game owns, as one object: the engine's systems, then whatever the
// layers above install on top of them. Objects are installed in the order they depend on
// each other and destroyed in reverse, so a system may use anything installed before it for
// its whole life. One context is current at a time (the innermost alive); the `Instance()`
// accessors of the systems return the current context's object. A test builds a fresh
// context for each case instead of resetting process state.
//
// Objects are keyed by type: `Install<T>()` makes the context's one T, `Get<T>()` returns it.
// The key needs no complete type, so a header can hand out a T& by forward declaration.
class Context {
public:
    Context();
    virtual ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    static Context& Current();
    static bool Exists() { return current_ != nullptr; }

    template <class T, class... Args>
    T& Install(Args&&... args) {
        const size_t index = KeyOf<T>();
        if (index < byKey_.size() && byKey_[index]) InstalledTwice(__PRETTY_FUNCTION__);
        T* object = new T(std::forward<Args>(args)...);
        Store(index, object, [](void* p) { delete static_cast<T*>(p); });
        return *object;
    }

    template <class T>
    T& Get() const {
        const size_t index = KeyOf<T>();
        if (index >= byKey_.size() || !byKey_[index]) NotInstalled(__PRETTY_FUNCTION__);
        return *static_cast<T*>(byKey_[index]);
    }

    template <class T>
    T* Find() const {
        const size_t index = KeyOf<T>();
        return index < byKey_.size() ? static_cast<T*>(byKey_[index]) : nullptr;
    }

protected:
    // Destroys every installed object, the last installed first. Derived contexts call it
    // from their destructor when their teardown must run while the objects still exist.
    void DestroyInstalled();

private:
    template <class T>
    static size_t KeyOf() {
        static const size_t key = NextKey();
        return key;
    }
    static size_t NextKey();
    void Store(size_t key, void* object, void (*destroy)(void*));
    [[noreturn]] static void InstalledTwice(const char* what);
    [[noreturn]] static void NotInstalled(const char* what);

    struct Installed {
        size_t key;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<void*> byKey_;
    std::vector<Installed> order_;
    Context* previous_ = nullptr;

    // The one process-wide pointer: which context the game's code talks to.
    static inline Context* current_ = nullptr;
};

}  // namespace engine
