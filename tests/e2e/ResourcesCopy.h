#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

// A Resources folder of one test at `dir`: the folders it is going to break are copied from the
// shipped one (the content files, say), every other folder is a link to the shipped one, so the
// game finds its pictures without copying them all for each case.
void MakeResourcesCopy(const std::filesystem::path& dir, std::initializer_list<std::string_view> copied);
