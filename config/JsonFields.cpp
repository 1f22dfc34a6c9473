/*
 * Closes the reading of one object: reports whether it succeeded and, when taking notes, names
 * members that no Field call asked for.
 */
#include "config/JsonFields.h"

#include <algorithm>
#include <span>

bool JsonFields::Done() {
    if (!ok_ || reader_.Failed()) return false;
    if (reader_.TakingNotes()) {
        auto known = std::span(known_).first(count_);
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                reader_.Note(at_, "unknown member \"" + it.key() + "\" (the game ignores it)");
    }
    return true;
}
