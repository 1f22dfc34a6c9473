#include "foundation/DispatcherMgr.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "foundation/Helper.h"

namespace {

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

template <class V>
using KeyMap = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

}  // namespace

struct DispatcherMgr::Tables {
    struct List {
        // Once lists mark a consumed position by emptying it until the emission compacts them.
        std::vector<HandlerPtr> items;
        // Set when the list leaves its table, so a walk over it stops.
        bool removed = false;
    };
    using ListPtr = std::shared_ptr<List>;

    struct MainAction {
        std::string key;
        // Shared so an action that removes its own key (OnceM) is not destroyed while it runs.
        std::shared_ptr<Action> action;
    };

    std::vector<MainAction> mfuncs;
    int auto_increment = 0;
    KeyMap<ListPtr> methods;
    KeyMap<ListPtr> methods_once;
    KeyMap<Answer> methodsback;
    // Bumped by Clear(): an emission that sees it change ends after the current handler.
    std::uint64_t clears = 0;
    // Reused key snapshot of EmitToMain, so a frame allocates nothing.
    std::vector<std::string> snapshot;

    static ListPtr Find(KeyMap<ListPtr>& table, std::string_view key) {
        auto it = table.find(key);
        return it == table.end() ? nullptr : it->second;
    }
    static void Drop(KeyMap<ListPtr>& table, KeyMap<ListPtr>::iterator it) {
        it->second->removed = true;
        table.erase(it);
    }
    static void DropAll(KeyMap<ListPtr>& table) {
        for (auto& [key, list] : table) list->removed = true;
        table.clear();
    }
    MainAction* FindMain(std::string_view key) {
        for (auto& entry : mfuncs)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    std::string NextMainKey() { return "func" + std::to_string(auto_increment++); }
};

DispatcherMgr::Tables& DispatcherMgr::S() {
    return engine::Context::Current().Get<Tables>();
}

void DispatcherMgr::Install(engine::Context& context) {
    context.Install<Tables>();
}

DispatcherMgr::CallResult DispatcherMgr::Invoke(const Handler& handler, std::string_view key, Params params) {
    // Holding the object for the length of the call keeps it alive even if the handler
    // releases the last other reference.
    std::shared_ptr<const void> keepAlive;
    if (handler.tracked) {
        keepAlive = handler.life.lock();
        if (!keepAlive) return CallResult::Expired;
    }
    std::string error;
    if (!handler.invoke(params, error)) {
        engine::Log::Warning("DispatcherMgr: skipped a handler of '" + std::string(key) + "': " + error);
        return CallResult::Mismatch;
    }
    return CallResult::Called;
}

void DispatcherMgr::AddPersistent(std::string_view key, HandlerPtr handler) {
    auto& s = S();
    auto it = s.methods.find(key);
    if (it == s.methods.end())
        it = s.methods.emplace(std::string(key), std::make_shared<Tables::List>()).first;
    auto& items = it->second->items;
    for (auto pos = items.begin(); pos != items.end(); ++pos) {
        if ((*pos)->id != handler->id) continue;
        // A dead object's handler must not shadow a new object that got the same address.
        if (!(*pos)->tracked || !(*pos)->life.expired()) return;
        items.erase(pos);
        break;
    }
    items.push_back(std::move(handler));
}

void DispatcherMgr::AddOnce(std::string_view key, HandlerPtr handler) {
    auto& s = S();
    auto it = s.methods_once.find(key);
    if (it == s.methods_once.end())
        it = s.methods_once.emplace(std::string(key), std::make_shared<Tables::List>()).first;
    it->second->items.push_back(std::move(handler));
}

void DispatcherMgr::RemovePersistent(std::string_view key, const HandlerId& id) {
    auto& s = S();
    auto it = s.methods.find(key);
    if (it == s.methods.end()) return;
    auto& items = it->second->items;
    auto pos = std::find_if(items.begin(), items.end(), [&](const HandlerPtr& h) { return h->id == id; });
    if (pos == items.end()) return;
    items.erase(pos);
    if (items.empty()) Tables::Drop(s.methods, it);
}

void DispatcherMgr::Off(std::string_view key) {
    auto& s = S();
    auto it = s.methods.find(key);
    if (it != s.methods.end()) Tables::Drop(s.methods, it);
}

void DispatcherMgr::OnB(std::string_view key, Answer function) {
    if (!function) return;
    auto& s = S();
    if (s.methodsback.find(key) != s.methodsback.end()) return;
    s.methodsback.emplace(std::string(key), std::move(function));
}

void DispatcherMgr::Clear() {
    auto& s = S();
    Tables::DropAll(s.methods);
    Tables::DropAll(s.methods_once);
    s.methodsback.clear();
    ++s.clears;
}

void DispatcherMgr::Emit(std::string_view key, Params params) {
    auto& s = S();
    const int count = static_cast<int>(params.size());
    const std::uint64_t clearsAtStart = s.clears;

    // Once handlers, newest first. The walk goes by index from the length the list had when it
    // began, so handlers added meanwhile are left for the next emission.
    if (Tables::ListPtr once = Tables::Find(s.methods_once, key)) {
        for (std::size_t i = once->items.size(); i-- > 0;) {
            if (s.clears != clearsAtStart) return;
            if (once->removed) break;
            if (i >= once->items.size()) continue;
            HandlerPtr& slot = once->items[i];
            if (!slot || slot->paramCount != count) continue;
            // Consumed before the call, so an emission nested in it does not run it again.
            HandlerPtr handler = std::move(slot);
            slot = nullptr;
            Invoke(*handler, key, params);
        }
        if (s.clears != clearsAtStart) return;
        auto it = s.methods_once.find(key);
        if (it != s.methods_once.end()) {
            std::erase(it->second->items, nullptr);
            if (it->second->items.empty()) Tables::Drop(s.methods_once, it);
        }
    }

    if (Tables::ListPtr list = Tables::Find(s.methods, key)) {
        for (std::size_t i = list->items.size(); i-- > 0;) {
            if (list->removed || s.clears != clearsAtStart) return;
            if (i >= list->items.size()) continue;
            HandlerPtr handler = list->items[i];
            if (handler->paramCount != count) continue;
            if (Invoke(*handler, key, params) == CallResult::Expired) {
                // Nothing ran since the handler was read, so it is still at i.
                list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
                if (list->items.empty()) {
                    auto it = s.methods.find(key);
                    if (it != s.methods.end() && it->second == list) Tables::Drop(s.methods, it);
                    return;
                }
            }
        }
    }
}

std::any DispatcherMgr::CallAnswer(std::string_view key, const std::any& obj) {
    auto& s = S();
    auto it = s.methodsback.find(key);
    if (it == s.methodsback.end()) return {};
    Answer answer = it->second;  // a copy: the answer may call Clear()
    return answer(obj);
}

std::string DispatcherMgr::OnM(Action func) {
    std::string key = S().NextMainKey();
    OnM(key, std::move(func));
    return key;
}

void DispatcherMgr::OnM(std::string_view key, Action func) {
    auto& s = S();
    auto action = std::make_shared<Action>(std::move(func));
    if (auto* entry = s.FindMain(key)) {
        entry->action = std::move(action);
    } else {
        s.mfuncs.push_back({std::string(key), std::move(action)});
    }
}

std::string DispatcherMgr::OnceM(Action func) {
    std::string key = S().NextMainKey();
    OnM(key, [key, func = std::move(func)] {
        OffM(key);
        if (func) func();
    });
    return key;
}

void DispatcherMgr::OffM(std::string_view key) {
    auto& s = S();
    std::erase_if(s.mfuncs, [key](const Tables::MainAction& entry) { return entry.key == key; });
}

bool DispatcherMgr::IsHaveM() {
    return !S().mfuncs.empty();
}

void DispatcherMgr::EmitToMain() {
    auto& s = S();
    if (s.mfuncs.empty()) return;
    // Taken out of the tables so that a nested pass gets its own snapshot.
    std::vector<std::string> keys;
    keys.swap(s.snapshot);
    std::size_t count = 0;
    for (const auto& entry : s.mfuncs) {
        if (count < keys.size()) {
            keys[count] = entry.key;  // reuses the string's buffer
        } else {
            keys.push_back(entry.key);
        }
        ++count;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Tables::MainAction* entry = s.FindMain(keys[i]);
        if (!entry) continue;
        std::shared_ptr<Action> action = entry->action;
        if (*action) (*action)();
    }
    if (keys.capacity() >= s.snapshot.capacity()) s.snapshot.swap(keys);
}

std::string DispatcherMgr::DescribeMismatch(std::size_t index, const std::type_info& given,
                                            const std::type_info& expected) {
    return "argument " + std::to_string(index) + " is " +
           (given == typeid(void) ? std::string("empty") : Helper::TypeName(given)) + ", the handler takes " +
           Helper::TypeName(expected);
}

void DispatcherMgr::WarnAnswerType(std::string_view key, const std::type_info& given,
                                   const std::type_info& expected) {
    engine::Log::Warning("DispatcherMgr: the answer of '" + std::string(key) + "' is " +
                         Helper::TypeName(given) + ", asked for " + Helper::TypeName(expected));
}

void DispatcherMgr::WarnNullHandler(std::string_view key) {
    engine::Log::Warning("DispatcherMgr: ignored a handler without object for '" + std::string(key) + "'");
}
