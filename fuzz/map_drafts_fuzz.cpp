// A map draft of the map authoring tool (DIR/Map{n}.json for contentgen --map-drafts). A draft
// that decodes is laid onto a short map and a full one of the shipped plan, and the layout it
// gives is written out, as the generator does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzEnvironment.h"
#include "tools/contentgen/DifficultyCurve.h"
#include "tools/contentgen/MapDrafts.h"

namespace {

const std::vector<contentgen::PlannedMap>& Plan() {
    static const std::vector<contentgen::PlannedMap> maps = [] {
        contentgen::Rng rng(20261223);
        return contentgen::MapBuilder::Build(contentgen::DifficultyCurve::kNormalLevels + 7, rng);
    }();
    return maps;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    (void)Plan();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto draft =
        contentgen::MapDrafts::Parse(std::string(FuzzEnvironment::Text(data, size)), "Map1.json", &error);
    if (!draft) return 0;
    // The first map is full; the last holds the 7 levels left over.
    for (const contentgen::PlannedMap& planned : {Plan().front(), Plan().back()}) {
        contentgen::PlannedMap map = planned;
        draft->id = map.id;
        if (contentgen::MapDrafts::Apply(*draft, map, &error)) (void)contentgen::MapBuilder::MapFile(map);
    }
    return 0;
}
