/*
 * Composes one map into a single tall PNG from its layout JSON, its page pictures and the frames
 * of a shared atlas. Write reads both JSON files first, then paints back to front onto one sheet:
 * pages, soil and flowers, chests, and last the level buttons with their numbers. Layout positions
 * count up from the bottom, so a small lambda turns them into sheet pixels. Pictures loads a PNG
 * on first use and keeps it for the whole drawing, and Draw centres it, or one frame of it, on a
 * point.
 */
#include "tools/artgen/MapSheet.h"

#include <cairo.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

using Json = nlohmann::json;

// Parsing runs with exceptions off, so a missing or malformed file comes back as a discarded value
// that the caller must test before use.
Json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return Json::parse(in, nullptr, false);
}

// Owns the loaded surfaces; callers only borrow them, and they are released with this object. A
// failed load is cached too, as an error surface, so a missing picture is tried once and its
// status must be checked before drawing.
class Pictures {
public:
    explicit Pictures(std::filesystem::path root) : root_(std::move(root)) {}
    ~Pictures() {
        for (auto& [name, surface] : cache_) cairo_surface_destroy(surface);
    }
    cairo_surface_t* Get(const std::string& path) {
        auto it = cache_.find(path);
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = cairo_image_surface_create_from_png((root_ / (path + ".png")).string().c_str());
        return cache_[path] = s;
    }

private:
    std::filesystem::path root_;
    std::map<std::string, cairo_surface_t*> cache_;
};

// Draws a picture (or an atlas frame) centred on (x, y) at its native size.
void Draw(cairo_t* cr, cairo_surface_t* s, double x, double y, const Json* frame = nullptr) {
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return;
    double fx = 0, fy = 0, w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (frame) {
        fx = (*frame)["x"].get<double>();
        fy = (*frame)["y"].get<double>();
        w = (*frame)["w"].get<double>();
        h = (*frame)["h"].get<double>();
    }
    cairo_save(cr);
    cairo_rectangle(cr, x - w / 2, y - h / 2, w, h);
    cairo_clip(cr);
    // Shifts the whole atlas so that the frame lands inside the clip, which hides its neighbours.
    // For a frame at x 100, 80 wide, drawn at 400, the clip starts at 360 and the source at 260,
    // so atlas column 100 falls on 360.
    cairo_set_source_surface(cr, s, x - w / 2 - fx, y - h / 2 - fy);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool MapSheet::Write(const std::filesystem::path& resources, int mapId, int passed,
                     const std::filesystem::path& file, std::string& error) {
    const Json map = ReadJson(resources / "Json" / "CfgMaps" / ("Map" + std::to_string(mapId) + ".json"));
    const Json atlas = ReadJson(resources / "UI" / "LvUI.json");
    if (map.is_discarded() || atlas.is_discarded() || !map.contains("bgs")) {
        error = "cannot read map " + std::to_string(mapId) + " or the LvUI atlas under " + resources.string();
        return false;
    }
    const Json& frames = atlas["frames"];
    const int pages = static_cast<int>(map["bgs"].size());
    const double W = 720, H = 1280 * pages;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(W), static_cast<int>(H));
    {
        Painter p(sheet);
        cairo_t* cr = p.Cr();
        Pictures pictures(resources);
        for (int i = 0; i < pages; ++i) {
            cairo_surface_t* page = pictures.Get("MapBgs/" + map["bgs"][i].get<std::string>());
            // A page that fails to load leaves its stretch black and does not fail the sheet.
            if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS) continue;
            // Page 0 goes to the bottom: with three pages H is 3840, so page 0 starts at 2560 and
            // page 2 at 0.
            cairo_set_source_surface(cr, page, 0, H - 1280.0 * (i + 1));
            cairo_paint(cr);
        }
        // Layout units: x from the centre line, y up from the bottom.
        auto at = [&](const Json& pos, double& x, double& y) {
            x = W / 2 + pos["x"].get<double>();
            y = H - pos["y"].get<double>();
        };
        cairo_surface_t* lvui = pictures.Get("UI/LvUI");
        for (const Json& bed : map["flowers"]) {
            const std::string kind = std::to_string(bed["fId"].get<int>());
            // Sorted as a copy because the map is const; the stable sort keeps file order for
            // plots of equal y.
            std::vector<Json> plots(bed["group"].begin(), bed["group"].end());
            // Farther plots first, as the view draws them.
            std::stable_sort(plots.begin(), plots.end(),
                             [](const Json& a, const Json& b) { return a["pos"]["y"] > b["pos"]["y"]; });
            for (const Json& plot : plots) {
                double x = 0, y = 0;
                at(plot["pos"], x, y);
                Draw(cr, pictures.Get("Flowers/soil"), x, y);
                Draw(cr, pictures.Get("Flowers/flower_" + kind), x, y - 70);
            }
        }
        for (const Json& chest : map["chests"]) {
            double x = 0, y = 0;
            at(chest["pos"], x, y);
            const bool open = chest["unlock"].get<int>() < passed;
            const bool theme = chest["cType"].get<int>() == 1;
            const char* name = theme ? (open ? "gift-2-2" : "gift-2") : (open ? "gift-1-open" : "gift-1");
            Draw(cr, lvui, x, y, &frames[name]);
        }
        for (const Json& lv : map["lvs"]) {
            double x = 0, y = 0;
            at(lv["pos"], x, y);
            const int number = lv["lv"].get<int>();
            // With passed = 5, level 5 shows as passed, 6 as current and 7 onward as locked.
            const char* name =
                number <= passed ? "lv_passed" : (number == passed + 1 ? "lv_current" : "lv_locked");
            Draw(cr, lvui, x, y, &frames[name]);
            p.Text(std::to_string(number), x, y - 4, 34, {1, 1, 1, number > passed + 1 ? 0.35 : 1.0},
                   {0.2, 0.2, 0.2, 0.8}, 3);
            if (lv["lType"].get<int>() == 1) Draw(cr, lvui, x + 40, y - 44, &frames["lv_unlock_badge"]);
        }
    }
    const bool ok = cairo_surface_write_to_png(sheet, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!ok) error = "cannot write " + file.string();
    return ok;
}

}  // namespace artgen
