#pragma once

#include "engine/core/Context.h"
#include "engine/core/Handle.h"

// The one component of type T that the current game context treats as live (the audio manager
// of the first screen, the piggy-bank view created last, the open map editor). The component
// sets itself when it wakes and clears itself when it goes; a context without the slot
// installed, or one being torn down, reads as none.
template <class T>
class CurrentComponent {
public:
    static T* Get() {
        Slot* slot = Find();
        return slot ? slot->handle.Get() : nullptr;
    }
    static void Set(T* component) {
        engine::Context::Current().Get<Slot>().handle = engine::Handle<T>(component);
    }
    // Only when `component` is the live one: an older one going leaves the newer in place.
    static void Clear(const T* component) {
        Slot* slot = Find();
        if (slot && slot->handle.Get() == component) slot->handle.Reset();
    }

    static void Install(engine::Context& context) { context.Install<Slot>(); }

private:
    struct Slot {
        engine::Handle<T> handle;
    };
    static Slot* Find() {
        return engine::Context::Exists() ? engine::Context::Current().Find<Slot>() : nullptr;
    }
};
