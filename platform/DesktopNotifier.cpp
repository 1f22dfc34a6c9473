/*
 * Sends a notification as a blocking D-Bus call and falls back to the log when any step fails.
 * Show asks Connection for a live bus connection, passes it to Send, and logs the outcome with the
 * reason that the failing step left in the error string. The connection is private to this object
 * and is reused between calls, so it has to be both closed and released here. A failed attempt is
 * not remembered, and the next Show tries again.
 */
#include "platform/DesktopNotifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// The desktop answers at once; a hung bus must not freeze the game for long.
constexpr int kReplyTimeoutMs = 1500;
// The desktop's default expiry.
constexpr int32_t kExpireDefault = -1;

// Adds one key and value to the open hints array. The value is wrapped in a variant that carries
// its own type, here a byte, so hints of different types can share the array. Containers are
// closed from the inside out, since the parent cannot be used while a child is open.
void AppendHint(DBusMessageIter* hints, const char* key, unsigned char value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_BYTE_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BYTE, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(hints, &entry);
}

// Same layout as the byte form, with a string inside the variant. The append call takes the
// address of the char pointer, not the pointer itself.
void AppendHint(DBusMessageIter* hints, const char* key, const char* value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(hints, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, DBUS_TYPE_STRING_AS_STRING, &variant);
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(hints, &entry);
}

}  // namespace

void DesktopNotifier::Install(engine::Context& context) {
    context.Install<DesktopNotifier>();
}

DesktopNotifier& DesktopNotifier::Instance() {
    return engine::Context::Current().Get<DesktopNotifier>();
}

DesktopNotifier::~DesktopNotifier() {
    Disconnect();
}

void DesktopNotifier::Disconnect() {
    if (!connection_) return;
    // A private connection must be closed before its last reference is dropped; libdbus does not
    // close it on release.
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
    address_.clear();
}

DBusConnection* DesktopNotifier::Connection(std::string& error) {
    // Only the address of the environment: libdbus would otherwise try to launch a bus of its
    // own on an X display, which is not ours to start.
    const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string address = env ? env : "";
    // An unset and an empty variable count alike. An earlier connection is dropped too, so it is
    // not used after its address has left the environment.
    if (address.empty()) {
        Disconnect();
        error = "no session bus";
        return nullptr;
    }
    // The cached connection is checked on each call, so a restarted bus or a changed address leads
    // to a fresh connection below.
    if (connection_ && (address != address_ || !dbus_connection_get_is_connected(connection_))) Disconnect();
    if (connection_) return connection_;
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* connection = dbus_connection_open_private(address.c_str(), &err);
    // Opening by address does not introduce the client to the bus; registering does, and the bus
    // expects that before any other message. If it fails, the half-made connection is undone here
    // and the branch below reports the error of whichever step failed.
    if (connection && !dbus_bus_register(connection, &err)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        connection = nullptr;
    }
    if (!connection) {
        error = std::string("no session bus (") + (err.message ? err.message : "cannot connect") + ")";
        dbus_error_free(&err);
        return nullptr;
    }
    // The game decides when it ends, not a lost bus.
    dbus_connection_set_exit_on_disconnect(connection, false);
    // The members are set only after every step has succeeded, so a failure leaves no connection
    // behind.
    connection_ = connection;
    address_ = address;
    return connection_;
}

// Builds the Notify call and waits for the answer. The arguments are positional and together form
// the signature susssasa{sv}i, so neither their order nor their types can change. On failure the
// reason goes to the error string and the last desktop id keeps its earlier value.
bool DesktopNotifier::Send(DBusConnection* connection, const LocalNotification& n, std::string& error) {
    DBusMessage* call = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
    if (!call) {
        error = "out of memory";
        return false;
    }
    const char* appName = kAppName;
    // Zero asks for a new notification instead of replacing one already shown.
    const uint32_t replaces = 0;
    // The large picture names a picture of the game, not an icon of the desktop's theme.
    const char* icon = "";
    const char* summary = n.title.c_str();
    const char* body = n.body.c_str();
    const int32_t expire = kExpireDefault;
    DBusMessageIter args, actions, hints;
    dbus_message_iter_init_append(call, &args);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
    // There are no actions, but the argument is still required, so an empty array is opened and
    // closed.
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions);
    dbus_message_iter_close_container(&args, &actions);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints);
    AppendHint(&hints, "urgency", static_cast<unsigned char>(1));  // normal
    AppendHint(&hints, "desktop-entry", "letterfall");
    AppendHint(&hints, "category", "x-letterfall.reminder");
    dbus_message_iter_close_container(&args, &hints);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expire);

    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, call, kReplyTimeoutMs, &err);
    // The call is released on both paths, before the reply is examined. An error answer from the
    // service also arrives as a null reply, with its text in err.
    dbus_message_unref(call);
    if (!reply) {
        error = err.message ? err.message : "no answer";
        dbus_error_free(&err);
        return false;
    }
    uint32_t desktopId = 0;
    // A reply without a leading uint32 counts as a failure, and the reply still has to be
    // released.
    if (!dbus_message_get_args(reply, &err, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_INVALID)) {
        error = err.message ? err.message : "unexpected answer";
        dbus_error_free(&err);
        dbus_message_unref(reply);
        return false;
    }
    dbus_message_unref(reply);
    lastDesktopId_ = desktopId;
    return true;
}

bool DesktopNotifier::Show(const LocalNotification& n) {
    std::string error;
    DBusConnection* connection = Connection(error);
    if (connection && Send(connection, n, error)) {
        engine::Log::Info("notification " + std::to_string(n.id) + " shown on the desktop (" +
                          std::to_string(lastDesktopId_) + "): " + n.title + " - " + n.body);
        return true;
    }
    engine::Log::Info("notification " + std::to_string(n.id) + " (" + error + "): " + n.title + " - " +
                      n.body);
    return false;
}
