// The map files: a layout ("Json/CfgMaps/Map{id}"), the flower table ("Json/cfg_flower") and the
// harvest summary ("Json/CfgMaps/FlowersOutPut"). Each decoder reads the same text; a layout
// that decodes is walked the way the map view and its rules walk it (every spot record, every
// level, chest, bed and plot with its state).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/ContentReader.h"
#include "config/MapReader.h"
#include "fuzz/FuzzEnvironment.h"
#include "map/MapRules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzEnvironment::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = MapReader::MapFile(1);
    auto document = ContentReader::Parse(file, FuzzEnvironment::Text(data, size));
    if (!document) {
        (void)document.Error().Message();
        return 0;
    }
    ContentReader::Notes notes;
    auto flowers =
        ContentReader::Decode<std::vector<FlowerCfg>>(MapReader::kFlowerFile, document.Value(), &notes);
    if (!flowers) (void)flowers.Error().Message();
    auto output = ContentReader::Decode<std::vector<FlowersOutPut>>(MapReader::kFlowersOutPutFile,
                                                                    document.Value(), &notes);
    if (!output) (void)output.Error().Message();
    auto map = ContentReader::Decode<MapSpots>(file, document.Value(), &notes);
    for (auto& note : notes) (void)note.Message();
    if (!map) {
        (void)map.Error().Message();
        return 0;
    }

    const MapSpots& spots = map.Value();
    (void)spots.Records();
    (void)spots.PlotCount();
    (void)spots.LoadSteps();
    (void)spots.RegisteredBeds();
    const int top = spots.MaxLv();
    for (int next : {0, 1, top / 2, top, top + 1}) {
        for (const LvSpot& lv : spots.lvs) {
            (void)MapRules::LvState(lv.lv, next);
            (void)MapRules::LvFunctionKey(lv);
            (void)MapRules::ShowsUnlockBadge(lv);
            (void)spots.FindLv(lv.lv);
        }
        for (const ChestSpot& chest : spots.chests) {
            (void)MapRules::ChestState(chest, next);
            (void)MapRules::ChestGold(chest);
            (void)MapRules::ChestTheme(chest);
            (void)spots.FindChest(chest.unlock);
        }
        for (const FlowersSpot& bed : spots.flowers) {
            FlowerGroupStatus state = MapRules::BedState(bed, next);
            for (const FlowerSpot& plot : bed.group) {
                (void)MapRules::PlotState(plot, state, false, next);
                (void)MapRules::PlotState(plot, state, true, next);
            }
        }
    }
    return 0;
}
