#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "foundation/SceneParam.h"
#include "foundation/StructWinScale.h"

class WaitingDialog;
class CircleDialog;

// Switches between the game's screens (screen templates created under the main root), keeps
// screens alive while another is shown, owns the waiting and circle overlays, and publishes
// the visible area and its scale factors.
class SceneMgr {
public:
    using ProgressCallback = std::function<void(const std::string& info, float progress)>;

    static inline engine::Handle<engine::Node> tfSaveNode;
    static inline engine::Handle<engine::Node> tfMainRoot;
    static inline engine::Handle<engine::Node> tfTopRoot;
    static inline std::string sCurSceneName;
    static inline engine::Handle<WaitingDialog> pWaiting;
    static inline engine::Handle<CircleDialog> pCircle;
    static inline ProgressCallback func_progress;
    static inline std::map<std::string, engine::Handle<engine::Node>, std::less<>> dictScene;
    static inline SceneParam pParam;
    static inline std::any data;
    static inline float width = 720;
    static inline float height = 1280;
    static inline StructWinScale scale;

    // The three layer roots, handed over by the first screen.
    static void SetRoots(engine::Node* saveNode, engine::Node* mainRoot, engine::Node* topRoot);
    // Measures the visible area and fills `scale` against the canvas reference resolution.
    static void SetBasicValues(engine::Node* tfMainCanvas);
    static void InitSceneSize();

    // Switches to the screen of template `s_file`. Without `func_callback` at once; with it,
    // when the new screen reports a progress of exactly 1 through SetProgress.
    static void LoadScene(std::string_view s_file, bool b_destroy = true,
                          ProgressCallback func_callback = nullptr, int n_eff = 0);
    static void SetProgress(const std::string& info, float progress);
    static void SwitchEff();

    // A new instance of `s_file` under the main root, keeping its local placement.
    static engine::Node* AddNode(std::string_view s_file);
    template <class T>
    static T* AddNode(std::string_view s_file) {
        engine::Node* node = AddNode(s_file);
        return node ? node->GetComponent<T>() : nullptr;
    }

    static WaitingDialog* OpenWaiting(float fDestroyTime, float fShowTime, std::function<void()> callback);
    static void CloseWaiting();
    static void OpenCircle(std::function<void()> call);
    static void CloseCircle(std::function<void()> call);

    static void ResetForTests();
};
