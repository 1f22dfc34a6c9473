// The placeholder art and sounds of Letterfall. Regenerate the committed files from the
// repository root with:
//
//   build/tools/artgen/artgen --out Resources
//
// (build/ being any build folder of this tree). Every run writes the same bytes: the atlases
// "UI/GameUI" and "UI/LvUI" (a sheet .png with its .json index each), the theme backgrounds
// "Background/Theme{n}" and icons "UI/ThemeIcon/bg-{n}", the map pages "MapBgs/page_{n}",
// the flower pictures under "Flowers/" with their animation descriptions "Skeletons/Flower*",
// and one "Audio/<name>.wav" per sound of the game's
// table. The list of pictures, with what each shows, is in Manifest.cpp; the clips are in
// SoundBank.cpp.
//
//   artgen --out DIR [--contact DIR]   write everything under DIR, then check it
//                                      (--contact also writes review sheets, not for committing)
//   artgen --check DIR                 only check that DIR holds every picture, entry and clip
//   artgen --map-sheet DIR ID PASSED OUT
//                                      a review picture of map ID from the resources in DIR, as
//                                      seen after PASSED levels (not for committing)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/artgen/ArtWriter.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/FlowerSkeletons.h"
#include "tools/artgen/Manifest.h"
#include "tools/artgen/MapSheet.h"
#include "tools/artgen/ResourceCheck.h"
#include "tools/artgen/SoundBank.h"
#include "tools/artgen/Synth.h"
#include "tools/artgen/WavFile.h"

namespace {

using artgen::SpriteEntry;

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s --out DIR [--contact DIR] | --check DIR | --map-sheet DIR ID PASSED OUT\n", self);
    return 2;
}

bool WriteAll(const std::filesystem::path& out) {
    artgen::ArtWriter writer(out);
    std::string error;
    for (const std::string& atlas : artgen::Manifest::Atlases()) {
        std::vector<const SpriteEntry*> sprites;
        for (const SpriteEntry& s : artgen::Manifest::Sprites())
            if (s.atlas == atlas) sprites.push_back(&s);
        if (!writer.WriteAtlas(atlas, sprites, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return false;
        }
        std::printf("artgen: %s: %zu sprites\n", atlas.c_str(), sprites.size());
    }
    int pictures = 0;
    for (const SpriteEntry& s : artgen::Manifest::Sprites()) {
        if (!s.atlas.empty()) continue;
        if (!writer.WritePicture(s, error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return false;
        }
        ++pictures;
    }
    std::printf("artgen: %d single pictures\n", pictures);
    for (const auto& [path, text] : artgen::FlowerSkeletons::Files()) {
        const auto file = out / path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream << text;
        if (!stream) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            return false;
        }
    }
    std::printf("artgen: %zu animation descriptions\n", artgen::FlowerSkeletons::Files().size());
    for (const auto& clip : artgen::SoundBank::Clips()) {
        const auto file = out / "Audio" / (clip.name + ".wav");
        if (!artgen::WavFile::Write(file, clip.render(), artgen::Synth::kRate)) {
            std::fprintf(stderr, "artgen: cannot write %s\n", file.string().c_str());
            return false;
        }
    }
    std::printf("artgen: %zu sounds\n", artgen::SoundBank::Clips().size());
    return true;
}

bool WriteContactSheets(const std::filesystem::path& dir) {
    std::map<std::string, std::vector<const SpriteEntry*>> groups;
    for (const SpriteEntry& s : artgen::Manifest::Sprites()) {
        std::string group = s.atlas.empty() ? s.name.substr(0, s.name.find('/')) : s.atlas.substr(3);
        if (group == "UI") group = "Background";  // theme icons next to their backgrounds
        groups[group].push_back(&s);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& [group, sprites] : groups) {
        const bool big = group == "Background" || group == "MapBgs";
        const auto file = dir / ("contact_" + group + ".png");
        if (!artgen::ContactSheet::Write(file, sprites, big ? 280 : 200, big ? 4 : 8)) return false;
        std::printf("artgen: review sheet %s\n", file.string().c_str());
    }
    return true;
}

int Check(const std::filesystem::path& root) {
    const auto problems = artgen::ResourceCheck::Run(root);
    for (const auto& line : problems) std::printf("%s\n", line.c_str());
    std::printf("artgen: %s\n", problems.empty() ? "every picture, atlas entry and sound is present"
                                                 : (std::to_string(problems.size()) + " problems").c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, check, contact;
    if (argc == 6 && std::string_view(argv[1]) == "--map-sheet") {
        std::string error;
        if (artgen::MapSheet::Write(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], error))
            return 0;
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        if (arg == "--out")
            out = argv[++i];
        else if (arg == "--check")
            check = argv[++i];
        else if (arg == "--contact")
            contact = argv[++i];
        else
            return Usage(argv[0]);
    }
    if (!check.empty()) return out.empty() ? Check(check) : Usage(argv[0]);
    if (out.empty()) return Usage(argv[0]);
    if (!WriteAll(out)) return 1;
    if (!contact.empty() && !WriteContactSheets(contact)) return 1;
    return Check(out);
}
