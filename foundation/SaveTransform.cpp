/*
 * Moves a node to another parent and back.
 */
#include "foundation/SaveTransform.h"

SaveTransform::SaveTransform(engine::Node* tf, engine::Node* parent) : _root(tf) {
    if (!tf) return;
    // Parent and index are read before SetParent, which changes them.
    _parent = tf->Parent();
    _sibling = tf->SiblingIndex();
    tf->SetParent(parent, true);
}

void SaveTransform::Pop() {
    engine::Node* tf = _root.Get();
    engine::Node* parent = _parent.Get();
    if (!tf || !parent) return;
    tf->SetParent(parent, true);
    // The index counts among the old parent's children, so the parent is restored first.
    tf->SetSiblingIndex(_sibling);
}
