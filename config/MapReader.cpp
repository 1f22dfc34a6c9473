/*
 * Turns the map JSON files into typed records. The public loaders pick a path and a record type
 * and hand both to Load, which reads the text, parses it and decodes it. The JsonDecoder
 * specializations describe the records field by field, from a whole layout down to its positions
 * and enumeration numbers. A layout gets one more step: once its lists are filled, CheckOrder
 * walks the flat order list against them. Nothing is kept between calls.
 */
#include "config/MapReader.h"

#include "config/JsonFields.h"
#include "foundation/EnumExtend.h"

namespace {

using Json = JsonReader::Json;
using Presence = JsonReader::Presence;
constexpr Presence kRequired = Presence::Required;
constexpr Presence kExpected = Presence::Expected;
constexpr Presence kOptional = Presence::Optional;

// An enumeration stored as its number; `members` lists them for the message.
template <class E>
bool ReadEnum(JsonReader& reader, const Json& j, const JsonPath& at, E& out, std::string_view what,
              std::string_view members) {
    // The number is read into a plain int first, so that a value with no matching member can still
    // be quoted in the message.
    int value = 0;
    if (!reader.Read(j, at, value)) return false;
    const auto member = static_cast<E>(value);
    // An empty name means the enumeration has no member with this number. The test relies on
    // EnumExtend, while the member list in the message is plain text from the caller, so a new
    // member means editing that text too.
    if (EnumExtend::Name(member).empty())
        return reader.Fail(
            at, std::to_string(value) + " is not " + std::string(what) + " (" + std::string(members) + ")");
    out = member;
    return true;
}

// Each record of `order` is whole and names a spot of the map.
bool CheckOrder(JsonReader& reader, const MapSpots& map, const JsonPath& at) {
    // Errors point at the single number at fault inside order, not at the layout as a whole.
    const JsonPath order = at.Key("order");
    std::size_t k = 0, length = 0;
    while (k < map.order.size()) {
        const int type = map.order[k];
        auto record = MapSpots::ReadRecord(map.order, k, &length);
        if (!record) {
            // A record can be missing for two reasons, and the type is tested first because an
            // unknown type has no known length. With a list ending in 2, 0 the type is valid, so
            // the message is that a flower record takes 3 numbers.
            if (type < 0 || type > 2)
                return reader.Fail(order.Index(k),
                                   std::to_string(type) + " is not a spot type (0 level, 1 chest, 2 flower)");
            return reader.Fail(order.Index(k),
                               "the last spot record is cut short: a " +
                                   std::string(type == 2 ? "flower record takes 3" : "record takes 2") +
                                   " numbers");
        }
        // Here where is the position in order of the bad number: k holds the type, k + 1 the index
        // and k + 2 the plot. In 0, 0, 2, 1, 4 the flower record starts at k = 2, so if bed 1 has
        // 4 plots, plot 4 is reported at position 4.
        auto outOfRange = [&](std::size_t where, int index, std::size_t size, std::string_view list) {
            return reader.Fail(order.Index(where), "index " + std::to_string(index) + " is outside " +
                                                       std::string(list) + " (" + std::to_string(size) +
                                                       (size == 1 ? " entry)" : " entries)"));
        };
        // A negative index wraps to a huge value here, so the cases below test the signed original
        // first and use this copy only for the upper bound and for indexing.
        const auto index = static_cast<std::size_t>(record->index);
        switch (record->type) {
            case MapSpotType::Lv:
                if (record->index < 0 || index >= map.lvs.size())
                    return outOfRange(k + 1, record->index, map.lvs.size(), "lvs");
                break;
            case MapSpotType::Chest:
                if (record->index < 0 || index >= map.chests.size())
                    return outOfRange(k + 1, record->index, map.chests.size(), "chests");
                break;
            case MapSpotType::Flower: {
                if (record->index < 0 || index >= map.flowers.size())
                    return outOfRange(k + 1, record->index, map.flowers.size(), "flowers");
                // The bed must be known to exist before its group is read, so the index check has
                // to stay above this line.
                const std::size_t plots = map.flowers[index].group.size();
                if (record->plot < 0 || static_cast<std::size_t>(record->plot) >= plots)
                    return outOfRange(k + 2, record->plot, plots,
                                      "the group of bed " + std::to_string(record->index));
                break;
            }
        }
        // The step is the length ReadRecord gave for this record, so k lands on the next type
        // number. Stepping by a fixed amount would misread the list, since flower records are
        // longer than the others.
        k += length;
    }
    // An empty order passes, as do repeated or unlisted spots.
    return true;
}

}  // namespace

std::string MapReader::MapFile(int id) {
    // The id is written without padding, so 3 ends the path in Map3 and 12 in Map12.
    return std::string(kMapFilePrefix) + std::to_string(id);
}

template <class T>
ContentResult<T> MapReader::Load(std::string_view path, Notes* notes) {
    // Each stage runs only if the one before it succeeded, and its error is returned unchanged.
    // Notes are handed to the decoding stage alone.
    auto text = ContentReader::LoadText(path);
    if (!text) return text.Error();
    auto document = ContentReader::Parse(path, text.Value());
    if (!document) return document.Error();
    return ContentReader::Decode<T>(path, document.Value(), notes);
}

ContentResult<MapSpots> MapReader::LoadMap(int id, Notes* notes) {
    return Load<MapSpots>(MapFile(id), notes);
}

ContentResult<std::vector<FlowerCfg>> MapReader::LoadFlowers(Notes* notes) {
    return Load<std::vector<FlowerCfg>>(kFlowerFile, notes);
}

ContentResult<std::vector<FlowersOutPut>> MapReader::LoadFlowersOutPut(Notes* notes) {
    return Load<std::vector<FlowersOutPut>>(kFlowersOutPutFile, notes);
}

bool JsonDecoder<engine::Vec2>::Read(JsonReader& reader, const Json& j, const JsonPath& at,
                                     engine::Vec2& out) {
    // Both coordinates are read as double and narrowed to float at the end, so out stays untouched
    // unless x and y were both read.
    double x = 0, y = 0;
    JsonFields fields(reader, j, at);
    fields.Field("x", x, kRequired).Field("y", y, kRequired);
    if (!fields.Done()) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool JsonDecoder<LvType>::Read(JsonReader& reader, const Json& j, const JsonPath& at, LvType& out) {
    return ReadEnum(reader, j, at, out, "a level type", "0 Ordinary, 1 OutputTime");
}

bool JsonDecoder<ChestType>::Read(JsonReader& reader, const Json& j, const JsonPath& at, ChestType& out) {
    return ReadEnum(reader, j, at, out, "a chest type", "0 None, 1 Theme, 2 Gold");
}

bool JsonDecoder<LvSpot>::Read(JsonReader& reader, const Json& j, const JsonPath& at, LvSpot& out) {
    // Fields go straight into out, so a failed read may leave it partly filled; callers should use
    // it only when the result is true.
    JsonFields fields(reader, j, at);
    fields.Field("lv", out.lv, kRequired)
        .Field("lType", out.lType, kExpected)
        .Field("pos", out.pos, kRequired);
    return fields.Done();
}

bool JsonDecoder<ChestSpot>::Read(JsonReader& reader, const Json& j, const JsonPath& at, ChestSpot& out) {
    JsonFields fields(reader, j, at);
    fields.Field("cType", out.cType, kRequired)
        .Field("unlock", out.unlock, kRequired)
        .Field("reward", out.reward, kRequired)
        .Field("pos", out.pos, kRequired);
    return fields.Done();
}

bool JsonDecoder<FlowerSpot>::Read(JsonReader& reader, const Json& j, const JsonPath& at, FlowerSpot& out) {
    JsonFields fields(reader, j, at);
    fields.Field("unlock", out.unlock, kRequired).Field("pos", out.pos, kRequired);
    return fields.Done();
}

bool JsonDecoder<FlowersSpot>::Read(JsonReader& reader, const Json& j, const JsonPath& at, FlowersSpot& out) {
    // The two thresholds are an array of exactly two levels.
    auto readUnlock = [&reader](const Json& v, const JsonPath& p, std::array<int, 2>& value) {
        // The levels go through a vector because the file may hold any number of them. The size
        // test must come before the copy, which reads elements 0 and 1.
        std::vector<int> levels;
        if (!reader.Read(v, p, levels)) return false;
        if (levels.size() != 2)
            return reader.Fail(
                p, "expected two levels (shown after, grown from), got " + std::to_string(levels.size()));
        value = {levels[0], levels[1]};
        return true;
    };
    // Only unlock needs its own reader, passed as the last argument, to enforce the pair.
    JsonFields fields(reader, j, at);
    fields.Field("fId", out.fId, kRequired)
        .Field("unlock", out.unlock, kRequired, readUnlock)
        .Field("group", out.group, kRequired);
    return fields.Done();
}

bool JsonDecoder<MapSpots>::Read(JsonReader& reader, const Json& j, const JsonPath& at, MapSpots& out) {
    JsonFields fields(reader, j, at);
    fields.Field("id", out.id, kRequired)
        .Field("order", out.order, kRequired)
        .Field("bgs", out.bgs, kRequired)
        .Field("lvs", out.lvs, kRequired)
        .Field("chests", out.chests, kOptional)
        .Field("flowers", out.flowers, kOptional);
    // CheckOrder compares order with lvs, chests and flowers, so it may run only after all the
    // fields were read. A map may leave out chests or flowers, but a record in order that points
    // into an empty list is then out of range.
    if (!fields.Done()) return false;
    return CheckOrder(reader, out, at);
}

bool JsonDecoder<FlowerCfg>::Read(JsonReader& reader, const Json& j, const JsonPath& at, FlowerCfg& out) {
    // Each row is decoded on its own; the order of ids across the table is a matter for
    // MapContentRules::Flowers.
    JsonFields fields(reader, j, at);
    fields.Field("id", out.id, kRequired)
        .Field("prefab", out.prefab, kRequired)
        .Field("skin", out.skin, kExpected)
        .Field("price", out.price, kRequired);
    return fields.Done();
}

bool JsonDecoder<FlowersOutPut>::Read(JsonReader& reader, const Json& j, const JsonPath& at,
                                      FlowersOutPut& out) {
    // The summary is not compared with its map here; MapContentRules::Output does that with both
    // files loaded.
    JsonFields fields(reader, j, at);
    fields.Field("id", out.id, kRequired)
        .Field("maxLv", out.maxLv, kRequired)
        .Field("fId", out.fId, kRequired)
        .Field("output", out.output, kRequired);
    return fields.Done();
}
