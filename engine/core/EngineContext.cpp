#include "engine/core/EngineContext.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Keyboard.h"
#include "engine/net/WebWorker.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/FontFiles.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {

EngineContext::EngineContext(Storage storage) : storage_(storage) {
    // Each system may use those above it for its whole life.
    Install<Random>();
    Install<Time>();
    Install<Clock>();
    Install<Resources>();
    Install<Templates>();
    // The save store starts in memory either way; the game opens its file once it knows it.
    Install<PlayerPrefs>();
    Install<Application>();
    Install<Input>();
    Install<Runtime>();
    Install<Screen>();
    Install<FontFiles>();
    // The frame's hooks, in the order they are made: tweens, physics, input, audio.
    Install<TweenManager>();  // tween library's slot: after the runtime, before physics
    Install<PhysicsSystem>();
    Install<Keyboard>();
    Install<EventSystem>();
    Install<AudioDevice>();
    Install<WebWorker>();
    if (storage_ == Storage::InMemory) AudioDevice::OpenNull();
}

EngineContext::~EngineContext() {
    // Tweens first, dropped without running their callbacks, which may reach anything of the
    // scene or of the layers above; then the scene, while everything is still there.
    Tweens::ResetForTests();  // tween library's slot: its own teardown call goes here
    Runtime::Instance().DestroyScene();
    DestroyInstalled();
}

}  // namespace engine
