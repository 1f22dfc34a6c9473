/*
 * Runs the game from JSON commands, one object per line in and one answer per line out, flushed at
 * once so the other side can wait for it. Run reads the lines, Execute parses each one and looks
 * its "cmd" up in a table filled by the constructor, and the handler found there returns the
 * answer. Run itself ticks no frames: the runtime moves on inside handlers such as advance, tap
 * and drag, in steps of 1/60 second. Handlers that need the driver's own state are methods, the
 * others free functions. Log lines are gathered through a sink between construction and
 * destruction.
 */
#include "app/Driver.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/EventSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/MsgBoxDialog.h"
#include "foundation/SceneMgr.h"
#include "platform/EventSink.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(double seconds) {
    // Rounded to whole frames: 0.5 seconds is 30 frames, and less than half a frame runs none.
    long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) engine::Runtime::Instance().Tick(kFrame);
}

// Multiplies the alpha of the canvas groups from the node upwards, stopping after one that ignores
// its parents, whose own alpha still counts: groups of 0.5 and 0.8 give 0.4.
float EffectiveAlpha(const engine::Node& node) {
    float alpha = 1;
    for (const engine::Node* n = &node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<engine::CanvasGroup>()) {
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return alpha;
}

// A group that is not interactable, on the node or above it, overrides the button's own flag,
// unless a group in between ignores its parents. A node without a Button counts as interactable.
bool EffectiveInteractable(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<engine::CanvasGroup>()) {
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    if (auto* b = node.GetComponent<engine::Button>()) return b->interactable;
    return true;
}

// Tap presses at this point and DescribeNode reports it, so the x and y of a found node can be
// sent back to "tap" as they are.
engine::Vec2 CentreOf(const engine::Node& node) {
    return node.TransformPoint(node.LocalRect().Center());
}

json Tree(const engine::Node& node) {
    json j = {{"name", node.Name()}};
    if (auto* t = node.GetComponent<engine::Text>()) j["text"] = t->GetText();
    json children = json::array();
    // Testing each child's own flag is enough: the walk starts at active roots and never enters an
    // inactive node.
    for (auto& c : node.Children())
        if (c->ActiveSelf() && !c->IsDestroyed()) children.push_back(Tree(*c));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

// Matches the whole label exactly, case included, and skips everything below an inactive or
// destroyed node.
void FindText(const engine::Node& node, const std::string& text, json& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroyed()) return;
    if (auto* t = node.GetComponent<engine::Text>(); t && t->GetText() == text) out.push_back(node.Path());
    for (auto& c : node.Children()) FindText(*c, text, out);
}

bool Number(const json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out);
}

// A text field of the request, or empty when it is missing or not a text.
std::string TextOr(const json& r, const char* key) {
    return r.contains(key) && r[key].is_string() ? r[key].get<std::string>() : "";
}

// The answer comes only after all the frames have run; the upper limit of 86400 seconds means
// 5184000 of them.
json Advance(const json& r) {
    double seconds;
    if (!Number(r, "seconds", seconds) || seconds < 0 || seconds > 24 * 3600)
        return Driver::Error("advance needs \"seconds\" between 0 and 86400");
    RunFrames(seconds);
    return json{{"ok", true}, {"time", engine::Time::GameTime()}};
}

json Tap(const json& r) {
    double x, y;
    // A path wins over coordinates when both are given. The tap goes to the centre of that node,
    // but `hit` names the click target reported by the event system, which need not be the same
    // node, or is null when there is none.
    if (r.contains("path")) {
        if (!r["path"].is_string()) return Driver::Error("\"path\" must be a text");
        auto* node = engine::Runtime::Instance().FindNode(r["path"].get<std::string>());
        if (!node) return Driver::Error("not found");
        engine::Vec2 c = CentreOf(*node);
        x = c.x;
        y = c.y;
    } else if (!Number(r, "x", x) || !Number(r, "y", y)) {
        return Driver::Error("tap needs \"path\" or \"x\" and \"y\"");
    }
    std::string hit = Driver::TapAt(static_cast<float>(x), static_cast<float>(y));
    return json{{"ok", true}, {"hit", hit.empty() ? json(nullptr) : json(hit)}};
}

json Drag(const json& r) {
    double x, y, dx, dy, seconds = 0.3;
    if (!Number(r, "x", x) || !Number(r, "y", y) || !Number(r, "dx", dx) || !Number(r, "dy", dy))
        return Driver::Error("drag needs \"x\", \"y\", \"dx\" and \"dy\"");
    // The default of 0.3 holds only when the field is absent; one that is present but no number is
    // an error.
    if (r.contains("seconds") && (!Number(r, "seconds", seconds) || seconds < 0 || seconds > 60))
        return Driver::Error("\"seconds\" must be between 0 and 60");
    auto& events = engine::EventSystem::Instance();
    // At least one move, so that a drag of 0 seconds still reaches its end point before the
    // release. The default 0.3 seconds gives 18 moves, each with a frame of its own.
    long frames = std::max(1L, std::lround(seconds / kFrame));
    events.PointerDown({static_cast<float>(x), static_cast<float>(y)});
    engine::Runtime::Instance().Tick(kFrame);
    for (long i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        events.PointerMove({static_cast<float>(x + dx * t), static_cast<float>(y + dy * t)});
        engine::Runtime::Instance().Tick(kFrame);
    }
    events.PointerUp({static_cast<float>(x + dx), static_cast<float>(y + dy)});
    engine::Runtime::Instance().Tick(kFrame);
    return Driver::Ok();
}

json FindTextCommand(const json& r) {
    if (!r.contains("text") || !r["text"].is_string()) return Driver::Error("findText needs \"text\"");
    json paths = json::array();
    for (auto& root : engine::Runtime::Instance().Root()->Children())
        FindText(*root, r["text"].get<std::string>(), paths);
    return json{{"ok", true}, {"paths", paths}};
}

json SetClock(const json& r) {
    if (!r.contains("local") || !r["local"].is_string()) return Driver::Error("setClock needs \"local\"");
    auto t = engine::DateTime::Parse(r["local"].get<std::string>());
    if (!t) return Driver::Error("\"local\" must be \"YYYY-MM-DD HH:MM:SS\"");
    engine::Clock::SetFake(*t);
    return Driver::Ok();
}

// Opens the game's message box, the way the game's own dialogs open it.
json MsgBox(const json& r) {
    auto* box = SceneMgr::AddNode<MsgBoxDialog>("Prefab/MsgBoxDialog");
    if (!box) return Driver::Error("no message box template");
    box->Show(TextOr(r, "text"), TextOr(r, "title"));
    return json{{"ok", true}, {"path", box->GetNode()->Path()}};
}

// Analytics and attribution events sent since the last call, oldest first.
json Events(const json&) {
    json events = json::array();
    for (auto& e : EventSink::TakeRecent()) events.push_back(json::parse(e.ToJson(false).dump()));
    return json{{"ok", true}, {"events", events}};
}

}  // namespace

Driver::Driver() {
    logSink_ = engine::Log::AddSink([this](engine::Log::Level level, std::string_view line) {
        // The text is copied because a string_view does not own it. At 10001 lines the oldest 5000
        // go, leaving 5001.
        logLines_.push_back(std::string(engine::Log::LevelName(level)) + ": " + std::string(line));
        // A runaway logger must not grow the buffer without bound between two "log" calls.
        if (logLines_.size() > 10000) logLines_.erase(logLines_.begin(), logLines_.begin() + 5000);
    });
    RegisterBuiltins();
}

Driver::~Driver() {
    // The sink captured `this`: left in place, it would write to a destroyed driver at the next
    // log line.
    engine::Log::RemoveSink(logSink_);
}

json Driver::DescribeNode(const engine::Node& node, bool withChildren) {
    json j;
    j["path"] = node.Path();
    j["active"] = node.ActiveSelf();
    j["activeInHierarchy"] = node.ActiveInHierarchy();
    auto* text = node.GetComponent<engine::Text>();
    j["text"] = text ? json(text->GetText()) : json(nullptr);
    auto* image = node.GetComponent<engine::Image>();
    j["sprite"] = image && image->sprite ? json(image->sprite->name) : json(nullptr);
    engine::Vec2 centre = CentreOf(node);
    engine::Vec2 scale = node.LossyScale();
    engine::Vec2 size = node.Size();
    j["x"] = centre.x;
    j["y"] = centre.y;
    // A mirrored node has a negative scale, and fabs keeps its size positive: 100 wide at scale
    // -0.5 reports 50.
    j["w"] = std::fabs(size.x * scale.x);
    j["h"] = std::fabs(size.y * scale.y);
    j["alpha"] = EffectiveAlpha(node);
    j["interactable"] = EffectiveInteractable(node);
    if (withChildren) {
        // Direct children by name only. Inactive ones are listed too, unlike in Tree.
        json names = json::array();
        for (auto& c : node.Children())
            if (!c->IsDestroyed()) names.push_back(c->Name());
        j["children"] = std::move(names);
    }
    return j;
}

std::string Driver::TapAt(float x, float y) {
    auto& events = engine::EventSystem::Instance();
    // The press gets a frame of its own before the release, and a second frame runs after it, so
    // the click's effects can show before the next command.
    events.PointerDown({x, y});
    engine::Runtime::Instance().Tick(kFrame);
    events.PointerUp({x, y});
    // Named now: a click may destroy the node it landed on by the end of the next frame.
    engine::Node* clicked = events.LastClickTarget();
    std::string path = clicked ? clicked->Path() : std::string();
    engine::Runtime::Instance().Tick(kFrame);
    return path;
}

json Driver::Find(const json& r) {
    if (!r.contains("path") || !r["path"].is_string()) return Error("find needs \"path\"");
    auto* node = engine::Runtime::Instance().FindNode(r["path"].get<std::string>());
    if (!node) return Error("not found");
    json described = DescribeNode(*node, true);
    geometry_.AddTextFields(*node, described);
    return json{{"ok", true}, {"node", described}};
}

// With "rects": true every node also has its on-screen rectangle and every label its laid-out
// text, so rows of one name can be told apart by where they are.
json Driver::TreeCommand(const json& r) {
    const bool rects = r.contains("rects") && r["rects"].is_boolean() && r["rects"].get<bool>();
    json roots = json::array();
    for (auto& root : engine::Runtime::Instance().Root()->Children())
        if (root->ActiveSelf() && !root->IsDestroyed())
            roots.push_back(rects ? geometry_.RectTree(*root) : Tree(*root));
    return json{{"ok", true}, {"tree", roots}};
}

json Driver::LogCommand(const json&) {
    // Copied into the answer before the buffer is cleared, so a line is handed out once.
    json lines = logLines_;
    logLines_.clear();
    return json{{"ok", true}, {"lines", lines}};
}

json Driver::Screenshot(const json& r) {
    if (!r.contains("file") || !r["file"].is_string()) return Error("screenshot needs \"file\"");
    if (!screenshot_) return Error("no renderer");
    std::string error;
    if (!screenshot_(r["file"].get<std::string>(), error))
        return Error(error.empty() ? "screenshot failed" : error);
    return Ok();
}

json Driver::Quit(const json&) {
    // Only sets the flag. Run tests it before reading another line, so the answer to this command
    // is still written.
    quit_ = true;
    return Ok();
}

void Driver::RegisterBuiltins() {
    // The first pair fixes the type of the whole list, so free functions and methods need a loop
    // each. A name used twice would keep only the later command.
    for (auto [name, command] : {std::pair{"advance", &Advance},
                                 {"tap", &Tap},
                                 {"drag", &Drag},
                                 {"findText", &FindTextCommand},
                                 {"setClock", &SetClock},
                                 {"msgbox", &MsgBox},
                                 {"events", &Events}})
        commands_[name] = command;
    // The stored lambdas hold `this`, as the log sink does, so a Driver must stay at its address
    // once built.
    for (auto [name, command] : {std::pair{"find", &Driver::Find},
                                 {"tree", &Driver::TreeCommand},
                                 {"log", &Driver::LogCommand},
                                 {"screenshot", &Driver::Screenshot},
                                 {"quit", &Driver::Quit}})
        commands_[name] = [this, method = command](const json& r) { return (this->*method)(r); };
}

std::string Driver::Execute(std::string_view line) {
    // The last argument turns parse exceptions off: bad JSON yields a discarded value, which the
    // next line tests.
    json request = json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) return Error("not a JSON object").dump();
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string()) return Error("missing \"cmd\"").dump();
    auto it = commands_.find(cmd->get<std::string>());
    if (it == commands_.end()) return Error("unknown command \"" + cmd->get<std::string>() + "\"").dump();
    // A handler that throws a std::exception costs only its own command: the caller gets an error
    // answer and Run goes on.
    try {
        // Invalid UTF-8 in a text must not end the driver: replace it in the answer.
        return it->second(request).dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (const std::exception& e) {
        return Error(std::string("command failed: ") + e.what())
            .dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // Blank lines get no answer, so a caller must not wait for one. The "\r" makes an empty
        // line with a CRLF ending count as blank.
        if (line.empty() || line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Execute(line) << '\n';
        out.flush();
    }
    return 0;
}
