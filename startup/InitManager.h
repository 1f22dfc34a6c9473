#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

// Sits on the first screen for the whole run: sets the engine options, hands the layer roots
// to the screen manager, brings up the first screen template, and drains the main-thread
// queue every frame.
class InitManager : public engine::ComponentOf<InitManager> {
public:
    engine::Handle<engine::Node> tfSaveNode;
    engine::Handle<engine::Node> tfMainRoot;
    engine::Handle<engine::Node> tfTopRoot;
    std::string sLoadScene;

    void RemapRefs(const engine::RefMap& map) override {
        map.Remap(tfSaveNode);
        map.Remap(tfMainRoot);
        map.Remap(tfTopRoot);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
