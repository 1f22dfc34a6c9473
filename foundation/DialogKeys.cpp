/*
 * Sends keyboard events to the dialog on top. The listener lives from OnEnable to OnDisable and
 * hands each event to HandleKey, which looks the dialog up afresh, so no list of open dialogs has
 * to be kept in step. Buttons are pressed through the event system.
 */
#include "foundation/DialogKeys.h"

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "foundation/DialogBase.h"
#include "foundation/SceneMgr.h"

namespace {

DialogBase* TopIn(engine::Node* root) {
    if (!root || !root->ActiveInHierarchy()) return nullptr;
    const auto& children = root->Children();
    // Goes from the last child down: with three children i is 2, 1, 0, and with none the body
    // never runs.
    for (size_t i = children.size(); i-- > 0;) {
        engine::Node* child = children[i].get();
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        if (auto* dialog = child->GetComponent<DialogBase>()) return dialog;
        // A dialog left behind a screen shown after it is not on top.
        for (auto& [name, screen] : SceneMgr::dictScene())
            if (screen.Get() == child) return nullptr;
    }
    return nullptr;
}

// Depth-first, starting with the node itself; an inactive node hides its whole subtree, so a
// hidden button is never returned.
engine::Node* FindActive(engine::Node* node, std::string_view name) {
    if (!node->ActiveSelf() || node->IsDestroyed()) return nullptr;
    if (node->Name() == name) return node;
    for (auto& child : node->Children())
        if (engine::Node* hit = FindActive(child.get(), name)) return hit;
    return nullptr;
}

}  // namespace

DialogBase* DialogKeys::TopDialog() {
    // The top root is drawn over the main root, and later siblings over earlier ones.
    if (DialogBase* top = TopIn(SceneMgr::tfTopRoot().Get())) return top;
    return TopIn(SceneMgr::tfMainRoot().Get());
}

void DialogKeys::OnEnable() {
    engine::Handle<DialogKeys> self(this);
    listener_ = engine::Keyboard::Instance().AddListener(kPriority, [self](const engine::KeyEvent& e) {
        DialogKeys* keys = self.Get();
        return keys && keys->HandleKey(e);
    });
}

void DialogKeys::OnDisable() {
    engine::Keyboard::Instance().RemoveListener(listener_);
    listener_ = 0;
}

bool DialogKeys::HandleKey(const engine::KeyEvent& event) {
    DialogBase* dialog = TopDialog();
    // With no dialog open the key is reported as unhandled.
    if (!dialog) return false;
    engine::Node* button = nullptr;
    if (event.key == SDLK_RETURN || event.key == SDLK_KP_ENTER) button = dialog->tfKeyDefault.Get();
    if (event.key == SDLK_ESCAPE) {
        button = dialog->tfKeyCancel.Get();
        if (!button) button = FindActive(dialog->GetNode(), "BtnClose");
    }
    // A dialog without a matching button still consumes the key.
    if (button) engine::EventSystem::Instance().ClickNode(button);
    return true;
}
