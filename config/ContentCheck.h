#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/ContentError.h"
#include "config/ContentSet.h"

// One run of the content checker: the resources folder being checked, what has been decoded
// from it so far, and the problems found. Rules read `content` and call Report.
class ContentCheck {
public:
    explicit ContentCheck(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }

    ContentSet content;
    // Files decoded, for the summary.
    int nFilesRead = 0;

    void Report(std::string_view file, std::string path, std::string reason) {
        violations_.push_back(
            {ContentError::Kind::BadContent, std::string(file), std::move(path), std::move(reason)});
    }
    void Report(ContentError error) { violations_.push_back(std::move(error)); }

    const std::vector<ContentError>& Violations() const { return violations_; }

private:
    std::filesystem::path root_;
    std::vector<ContentError> violations_;
};
