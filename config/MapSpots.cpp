/*
 * Turns a map's flat number list into typed spot records and answers counts and look-ups over its
 * spot lists. Records walks `order` by calling ReadRecord at each offset and moving on by the
 * length that call reports. RegisteredBeds builds on Records, while the counts and look-ups use
 * the spot lists alone and never read `order`.
 */
#include "config/MapSpots.h"

#include <algorithm>

std::optional<SpotRecord> MapSpots::ReadRecord(const std::vector<int>& order, std::size_t at,
                                               std::size_t* length) {
    if (at >= order.size()) return std::nullopt;
    const int type = order[at];
    // An unknown type is given 2 here and refused by the next test. With `order` {2, 0} a flower
    // record needs 3 numbers, 0 + 3 > 2, so there is no record.
    const std::size_t need = type == static_cast<int>(MapSpotType::Flower) ? 3 : 2;
    if (type < static_cast<int>(MapSpotType::Lv) || type > static_cast<int>(MapSpotType::Flower) ||
        at + need > order.size())
        return std::nullopt;
    if (length) *length = need;
    SpotRecord record{static_cast<MapSpotType>(type), order[at + 1], 0};
    if (need == 3) record.plot = order[at + 2];
    return record;
}

std::vector<SpotRecord> MapSpots::Records() const {
    std::vector<SpotRecord> out;
    std::size_t at = 0, length = 0;
    // {0, 4, 2, 1, 3} gives records at 0 and 2, then stops at 5. A record takes at least 2
    // numbers, so the loop moves forward each time.
    while (auto record = ReadRecord(order, at, &length)) {
        out.push_back(*record);
        at += length;
    }
    return out;
}

int MapSpots::PlotCount() const {
    int count = 0;
    for (const FlowersSpot& bed : flowers) count += static_cast<int>(bed.group.size());
    return count;
}

int MapSpots::LoadSteps() const {
    return static_cast<int>(bgs.size() + lvs.size() + chests.size()) + PlotCount();
}

int MapSpots::MaxLv() const {
    int most = 0;
    for (const LvSpot& spot : lvs) most = std::max(most, spot.lv);
    return most;
}

const LvSpot* MapSpots::FindLv(int lv) const {
    for (const LvSpot& spot : lvs)
        if (spot.lv == lv) return &spot;
    return nullptr;
}

const ChestSpot* MapSpots::FindChest(int unlock) const {
    for (const ChestSpot& spot : chests)
        if (spot.unlock == unlock) return &spot;
    return nullptr;
}

std::vector<std::size_t> MapSpots::RegisteredBeds() const {
    std::vector<std::size_t> beds;
    for (const SpotRecord& record : Records()) {
        // ReadRecord leaves indices unchecked, so the range test must come before `flowers` is
        // indexed.
        if (record.type != MapSpotType::Flower || record.index < 0 ||
            record.index >= static_cast<int>(flowers.size()))
            continue;
        const int kind = flowers[static_cast<std::size_t>(record.index)].fId;
        // Kinds 5, 7, 5 in beds 0, 1, 2, listed as 2, 1, 0, give {2, 1}: bed 0 repeats the kind of
        // bed 2.
        const bool known =
            std::any_of(beds.begin(), beds.end(), [&](std::size_t g) { return flowers[g].fId == kind; });
        if (!known) beds.push_back(static_cast<std::size_t>(record.index));
    }
    return beds;
}
