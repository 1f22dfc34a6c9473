#pragma once

#include <string>

// One problem found in a content file: which file (its resource path, "Json/cfg_level"), where
// in it (a JSON pointer, empty for the whole file) and what is wrong.
struct ContentError {
    enum class Kind {
        MissingFile,  // no such resource; some files are optional and callers skip them
        InvalidJson,  // the text is not JSON
        BadContent,   // JSON of the wrong shape, or a value the game cannot use
    };

    Kind eKind = Kind::BadContent;
    std::string sFile;
    std::string sPath;
    std::string sReason;

    // "file: path: reason", or "file: reason" when the problem concerns the whole file.
    std::string Message() const;

    friend bool operator==(const ContentError&, const ContentError&) = default;
};
