#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// The listeners of a UI event (a button's onClick, a scroll view's onValueChanged). Listeners
// may add or remove listeners, or clear the list, while it is being invoked: additions are
// called from the next invocation on, removals take effect at once.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    // A copy (a cloned component) carries the live listeners and none of the invocation state.
    CallbackList(const CallbackList& other) : nextId_(other.nextId_) { other.CopyLiveTo(entries_); }
    CallbackList& operator=(const CallbackList& other) {
        if (this == &other) return *this;
        std::vector<Entry> copy;
        other.CopyLiveTo(copy);
        if (depth_ > 0) {
            // Entries being called must stay where they are until the invocation returns.
            for (auto& e : entries_) e.removed = true;
            added_ = std::move(copy);
        } else {
            entries_ = std::move(copy);
            added_.clear();
        }
        nextId_ = other.nextId_;
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Callback callback) {
        if (!callback) return 0;
        int id = nextId_++;
        (depth_ > 0 ? added_ : entries_).push_back({id, std::move(callback), false});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.removed = true;
        std::erase_if(added_, [id](const Entry& e) { return e.id == id; });
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        added_.clear();
        Compact();
    }
    size_t ListenerCount() const {
        size_t n = added_.size();
        for (auto& e : entries_) n += !e.removed;
        return n;
    }
    bool Empty() const { return ListenerCount() == 0; }

    void Invoke(Args... args) {
        ++depth_;
        // entries_ neither grows nor shrinks while depth_ > 0, so the callables stay in place.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed) entries_[i].fn(args...);
        --depth_;
        Compact();
    }

private:
    struct Entry {
        int id;
        Callback fn;
        bool removed;
    };

    void CopyLiveTo(std::vector<Entry>& out) const {
        for (auto& e : entries_)
            if (!e.removed) out.push_back(e);
        for (auto& e : added_) out.push_back(e);
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        if (!added_.empty()) {
            for (auto& e : added_) entries_.push_back(std::move(e));
            added_.clear();
        }
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
