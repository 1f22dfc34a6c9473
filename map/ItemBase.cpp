/*
 * Stores the component's own node in self at creation.
 */
#include "map/ItemBase.h"

void ItemBase::OnCreate() {
    self = GetNode();
}
