/*
 * Puts file, path and reason on one line for reports.
 */
#include "config/ContentError.h"

std::string ContentError::Message() const {
    std::string out = sFile;
    out += ": ";
    if (!sPath.empty()) {
        out += sPath;
        out += ": ";
    }
    out += sReason;
    return out;
}
