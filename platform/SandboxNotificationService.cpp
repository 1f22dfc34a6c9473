/*
 * Keeps a list of timed notifications, works out once per frame which have fallen due, and mirrors
 * the list in a JSON file. Initialize has to come first: it reads the file through LoadState, and
 * until then the frame hook does nothing. Scheduling and asking for the last delivered
 * notification just change memory and set dirty_; Update then delivers or expires what is due and
 * writes the frame's changes together, while cancelling writes at once.
 */
#include "platform/SandboxNotificationService.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/DurableFile.h"

using nlohmann::json;

namespace {

constexpr const char* kTag = "notifications: ";

// The keys have to match those NotificationFrom reads: one renamed on a single side makes
// LoadState refuse the whole file.
json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"group", n.group},
            {"badgeNumber", n.badgeNumber},
            {"autoCancel", n.autoCancel},
            {"largeIcon", n.largeIcon}};
}

// Strict: a schedule that is not exactly what this service writes is not a schedule.
LocalNotification NotificationFrom(const json& j) {
    // at() throws on a missing key and get() on a value it cannot convert; LoadState catches both,
    // so one bad field rejects the file.
    LocalNotification n;
    n.id = j.at("id").get<int>();
    n.title = j.at("title").get<std::string>();
    n.body = j.at("body").get<std::string>();
    n.group = j.at("group").get<std::string>();
    n.badgeNumber = j.at("badgeNumber").get<int>();
    n.autoCancel = j.at("autoCancel").get<bool>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    return n;
}

}  // namespace

void SandboxNotificationService::Install(engine::Context& context) {
    context.Install<SandboxNotificationService>();
}

SandboxNotificationService& SandboxNotificationService::Instance() {
    return engine::Context::Current().Get<SandboxNotificationService>();
}

SandboxNotificationService::SandboxNotificationService() {
    hook_ = engine::Runtime::Instance().AddHook(
        engine::Runtime::Phase::LateFrame, [this] { Update(); }, 102);
}

SandboxNotificationService::~SandboxNotificationService() {
    // The hook captured this; left in place it would call Update on a destroyed service.
    engine::Runtime::Instance().RemoveHook(hook_);
}

std::filesystem::path SandboxNotificationService::StateFileFor(const std::filesystem::path& saveFile) {
    std::filesystem::path file = saveFile;
    // Only the last extension is replaced: "slot.1.db" gives "slot.1.notifications.json".
    file.replace_extension(".notifications.json");
    return file;
}

// LoadState begins by clearing the list, so anything scheduled before this call is dropped, even
// when no state file is set.
void SandboxNotificationService::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    initialized_ = true;
    LoadState();
}

PendingNotification& SandboxNotificationService::ScheduleNotification(const LocalNotification& notification,
                                                                      const engine::DateTime& deliveryTime,
                                                                      int64_t repeatSeconds) {
    // Erased and appended rather than overwritten, so a rescheduled id moves to the end: 1, 2, 3
    // become 2, 3, 1 when 1 is scheduled again.
    std::erase_if(scheduled_,
                  [&](const PendingNotification& p) { return p.notification.id == notification.id; });
    dirty_ = true;
    // A negative interval is stored as 0, a one-off; LoadState would reject a file holding a
    // negative one.
    return scheduled_.emplace_back(
        PendingNotification{notification, deliveryTime, repeatSeconds > 0 ? repeatSeconds : 0, false});
}

void SandboxNotificationService::CancelAllNotifications() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    // At once: a cancelled reminder must not come back after a crash.
    SaveState();
}

std::optional<LocalNotification> SandboxNotificationService::GetLastRespondedNotification() {
    if (!lastDelivered_) return std::nullopt;
    std::optional<LocalNotification> last = std::move(lastDelivered_);
    // A moved-from optional still holds a value, so without the reset the next call would return
    // an emptied notification instead of nothing.
    lastDelivered_.reset();
    dirty_ = true;
    return last;
}

void SandboxNotificationService::Update() {
    if (!initialized_) return;
    const engine::DateTime now = engine::Clock::Now();
    const bool background = engine::Application::IsPaused();
    // Reports may schedule or cancel: work on what was due when the frame began.
    std::vector<PendingNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->deliveryTime > now) {
            ++it;
            continue;
        }
        // Copied before the time moves on, so the reports carry the moment that fell due, not the
        // next one.
        due.push_back(*it);
        // With a due time of 10:00, an hourly repeat and a clock at 12:30, the loop steps through
        // 11:00 and 12:00 to 13:00, and due gets one entry, not three. The interval has to be
        // positive here, or the loop would not end.
        if (it->repeatSeconds > 0) {
            // Missed repeats are not made up for: the next one is the first still ahead.
            while (it->deliveryTime <= now) it->deliveryTime = it->deliveryTime.AddSeconds(it->repeatSeconds);
            ++it;
        } else {
            it = scheduled_.erase(it);
        }
        dirty_ = true;
    }
    for (const PendingNotification& p : due) {
        // If several fall due in one background frame, each is shown and the last in list order
        // stays as lastDelivered_.
        if (background) {
            DesktopNotifier::Instance().Show(p.notification);
            lastDelivered_ = p.notification;
            if (OnNotificationDelivered) OnNotificationDelivered(p);
        } else if (OnNotificationExpired) {
            OnNotificationExpired(p);
        }
    }
    if (dirty_) SaveState();
}

void SandboxNotificationService::LoadState() {
    scheduled_.clear();
    lastDelivered_.reset();
    dirty_ = false;
    if (!stateFile_) return;
    std::error_code ec;
    if (!std::filesystem::exists(*stateFile_, ec)) return;
    std::ifstream in(*stateFile_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    try {
        const json state = json::parse(text);
        // Filled apart from scheduled_ and moved in only after the whole file has been read, so an
        // error in a late entry leaves no partial schedule.
        std::vector<PendingNotification> scheduled;
        for (const json& entry : state.at("scheduled")) {
            PendingNotification p;
            p.notification = NotificationFrom(entry.at("notification"));
            auto when = engine::DateTime::Parse(entry.at("deliveryTime").get<std::string>());
            if (!when) throw std::runtime_error("a delivery time is not \"YYYY-MM-DD HH:MM:SS\"");
            p.deliveryTime = *when;
            p.repeatSeconds = entry.at("repeatSeconds").get<int64_t>();
            if (p.repeatSeconds < 0) throw std::runtime_error("a repeat interval is negative");
            p.reschedule = entry.at("reschedule").get<bool>();
            scheduled.push_back(std::move(p));
        }
        const json& last = state.at("lastDelivered");
        if (!last.is_null()) lastDelivered_ = NotificationFrom(last);
        scheduled_ = std::move(scheduled);
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    lastDelivered_.reset();
    // Kept for a look, out of the way of the next write.
    std::filesystem::path aside = stateFile_->string() + ".bad";
    std::filesystem::rename(*stateFile_, aside, ec);
    engine::Log::Warning(std::string(kTag) + stateFile_->string() + " is not a notification schedule (" +
                         problem + "); set aside as " + aside.filename().string() +
                         ", starting with none scheduled");
}

void SandboxNotificationService::SaveState() {
    dirty_ = false;
    if (!stateFile_) return;
    json scheduled = json::array();
    for (const PendingNotification& p : scheduled_)
        scheduled.push_back({{"notification", ToJson(p.notification)},
                             {"deliveryTime", p.deliveryTime.ToString()},
                             {"repeatSeconds", p.repeatSeconds},
                             {"reschedule", p.reschedule}});
    // lastDelivered is written as null when there is none, since LoadState demands the key.
    json state = {{"scheduled", scheduled},
                  {"lastDelivered", lastDelivered_ ? ToJson(*lastDelivered_) : json()}};
    std::string error;
    if (!DurableFile::Write(*stateFile_, state.dump(1), error))
        engine::Log::Error(std::string(kTag) + "cannot write " + stateFile_->string() + ": " + error);
}
