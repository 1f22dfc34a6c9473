/*
 * Builds pointer text by recursing through the parents before adding a step, so index 12 then key
 * "size" gives "/12/size".
 */
#include "config/JsonPath.h"

#include "foundation/JsonPointer.h"

std::string JsonPath::ToString() const {
    std::string out;
    Append(out);
    return out;
}

void JsonPath::Append(std::string& out) const {
    if (step_ == Step::Root) return;
    parent_->Append(out);
    out += '/';
    if (step_ == Step::Index)
        out += std::to_string(index_);
    else
        out += Escape(key_);
}

std::string JsonPath::Escape(std::string_view key) {
    return JsonPointerToken(key);
}
