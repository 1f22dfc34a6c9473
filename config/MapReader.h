#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/ChestType.h"
#include "config/ContentReader.h"
#include "config/FlowerCfg.h"
#include "config/FlowersOutPut.h"
#include "config/LvType.h"
#include "config/MapSpots.h"
#include "engine/core/Math.h"

// Loads the map files through ContentReader: the map layouts, the flower table and the map
// harvest summary. Like every content loader it answers the record or the first error with
// its file and JSON path, and never throws or logs.
//
// A layout decodes only when every spot record of its `order` is whole and names a spot that
// exists, so the view can walk it without checks; that each spot is listed exactly once is
// left to the content checker.
class MapReader {
public:
    using Notes = ContentReader::Notes;

    static constexpr std::string_view kMapFilePrefix = "Json/CfgMaps/Map";
    static constexpr std::string_view kFlowersOutPutFile = "Json/CfgMaps/FlowersOutPut";
    static constexpr std::string_view kFlowerFile = "Json/cfg_flower";

    // "Json/CfgMaps/Map{id}".
    static std::string MapFile(int id);

    static ContentResult<MapSpots> LoadMap(int id, Notes* notes = nullptr);
    static ContentResult<std::vector<FlowerCfg>> LoadFlowers(Notes* notes = nullptr);
    static ContentResult<std::vector<FlowersOutPut>> LoadFlowersOutPut(Notes* notes = nullptr);

private:
    template <class T>
    static ContentResult<T> Load(std::string_view path, Notes* notes);
};

// A position: {"x": number, "y": number}.
template <>
struct JsonDecoder<engine::Vec2> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, engine::Vec2& out);
};
template <>
struct JsonDecoder<LvType> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, LvType& out);
};
template <>
struct JsonDecoder<ChestType> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, ChestType& out);
};
template <>
struct JsonDecoder<LvSpot> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, LvSpot& out);
};
template <>
struct JsonDecoder<ChestSpot> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, ChestSpot& out);
};
template <>
struct JsonDecoder<FlowerSpot> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, FlowerSpot& out);
};
template <>
struct JsonDecoder<FlowersSpot> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, FlowersSpot& out);
};
template <>
struct JsonDecoder<MapSpots> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, MapSpots& out);
};
template <>
struct JsonDecoder<FlowerCfg> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, FlowerCfg& out);
};
template <>
struct JsonDecoder<FlowersOutPut> {
    static bool Read(JsonReader& reader, const JsonReader::Json& j, const JsonPath& at, FlowersOutPut& out);
};
