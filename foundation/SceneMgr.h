#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Context.h"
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

    // The screen manager's state, the current game context's. The layer roots: the inactive
    // node that keeps screens, the screens and dialogs, and what is drawn over everything.
    static engine::Handle<engine::Node>& tfSaveNode() { return S().tfSaveNode; }
    static engine::Handle<engine::Node>& tfMainRoot() { return S().tfMainRoot; }
    static engine::Handle<engine::Node>& tfTopRoot() { return S().tfTopRoot; }
    // The name of the screen shown ("MapScene(Clone)").
    static std::string& sCurSceneName() { return S().sCurSceneName; }
    // The overlays, made on first use.
    static engine::Handle<WaitingDialog>& pWaiting() { return S().pWaiting; }
    static engine::Handle<CircleDialog>& pCircle() { return S().pCircle; }
    // The pending switch's progress report, and the screens kept alive by file.
    static ProgressCallback& func_progress() { return S().func_progress; }
    static std::map<std::string, engine::Handle<engine::Node>, std::less<>>& dictScene() {
        return S().dictScene;
    }
    static SceneParam& pParam() { return S().pParam; }
    static std::any& data() { return S().data; }
    // The visible area in canvas units, and its scale against the reference resolution.
    static float& width() { return S().width; }
    static float& height() { return S().height; }
    static StructWinScale& scale() { return S().scale; }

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

    // Gives `context` its own screen manager: no roots, no screens, the reference size.
    static void Install(engine::Context& context);

private:
    struct State {
        engine::Handle<engine::Node> tfSaveNode;
        engine::Handle<engine::Node> tfMainRoot;
        engine::Handle<engine::Node> tfTopRoot;
        std::string sCurSceneName;
        engine::Handle<WaitingDialog> pWaiting;
        engine::Handle<CircleDialog> pCircle;
        ProgressCallback func_progress;
        std::map<std::string, engine::Handle<engine::Node>, std::less<>> dictScene;
        SceneParam pParam;
        std::any data;
        float width = 720;
        float height = 1280;
        StructWinScale scale;
    };
    static State& S();
};
