#pragma once

#include <string>

#include "platform/LocalNotification.h"

struct DBusConnection;
namespace engine {
class Context;
}

// Puts a notification on the desktop through the freedesktop notification service of the
// session bus (org.freedesktop.Notifications). Where there is no session bus, or nothing on it
// shows notifications, the notification is written to the log instead, so a run under CI or
// on a bare console still shows what would have appeared.
class DesktopNotifier {
public:
    // The notifier of the current game context; its bus connection ends with the context.
    static DesktopNotifier& Instance();
    // Each game context makes its own.
    static void Install(engine::Context& context);

    // True when the desktop took it; false when it went to the log.
    bool Show(const LocalNotification& notification);
    // The answer of the desktop to the last notification it took (its own id), 0 if none.
    unsigned LastDesktopId() const { return lastDesktopId_; }

    // The name the desktop shows as the sender.
    static constexpr const char* kAppName = "Letterfall";

    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

private:
    // One per game context, which makes it and ends it.
    friend class engine::Context;
    DesktopNotifier() = default;
    ~DesktopNotifier();
    // The session bus, opened on first use; nullptr with the reason when there is none.
    DBusConnection* Connection(std::string& error);
    void Disconnect();
    bool Send(DBusConnection* connection, const LocalNotification& notification, std::string& error);

    DBusConnection* connection_ = nullptr;
    // The bus address the connection was made to: a new address (a test's private bus) means
    // a new connection.
    std::string address_;
    unsigned lastDesktopId_ = 0;
};
