/*
 * Lets a test see what really goes over D-Bus without touching the user's desktop. The constructor
 * launches the daemon and reads its address and process id; StartService then connects, takes the
 * notification name and starts a thread that runs Serve. That thread hands Notify calls to Record,
 * which appends to a list the test reads through Calls under the same mutex. Started must be
 * checked before the address is used, and the destructor ends the thread first and the daemon
 * after it.
 */
#pragma once

#include <dbus/dbus.h>
#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A session bus of the test's own (a private dbus-daemon) with a stand-in desktop notification
// service on it that records every Notify call and answers it as a desktop would.
class PrivateSessionBus {
public:
    struct Shown {
        std::string appName, summary, body;
        unsigned char urgency = 255;
    };

    PrivateSessionBus() {
        // With --fork the launched process exits once the daemon is up, so pclose does not wait
        // for the daemon itself. If the program is missing no lines arrive, and Started stays
        // false.
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) return;
        char line[512];
        if (std::fgets(line, sizeof line, out)) address_ = Trim(line);
        if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        ::pclose(out);
    }
    ~PrivateSessionBus() {
        StopService();
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }
    bool Started() const { return !address_.empty() && pid_ > 0; }
    const std::string& Address() const { return address_; }

    // Claims org.freedesktop.Notifications and answers calls on a thread of its own.
    bool StartService() {
        DBusError err;
        dbus_error_init(&err);
        connection_ = dbus_connection_open_private(address_.c_str(), &err);
        if (!connection_ || !dbus_bus_register(connection_, &err)) return Fail(err);
        // Without queueing, a name that is already taken gives another reply at once and the start
        // fails. The connection is then left for StopService to close.
        int r = dbus_bus_request_name(connection_, "org.freedesktop.Notifications",
                                      DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
        if (r != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) return Fail(err);
        // Set before the thread starts, or Serve could see false and return at once.
        running_ = true;
        thread_ = std::thread([this] { Serve(); });
        return true;
    }
    void StopService() {
        running_ = false;
        // Serve uses the connection, so it must have ended before the connection is closed. A
        // second call finds nothing left to do.
        if (thread_.joinable()) thread_.join();
        if (connection_) {
            dbus_connection_close(connection_);
            dbus_connection_unref(connection_);
            connection_ = nullptr;
        }
    }
    std::vector<Shown> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }
    bool Fail(DBusError& err) {
        dbus_error_free(&err);
        return false;
    }
    void Serve() {
        uint32_t next = 41;
        while (running_) {
            // Waits at most 20 milliseconds for traffic, so the loop soon notices when running_ is
            // cleared.
            dbus_connection_read_write(connection_, 20);
            while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    // Recorded before the reply goes out, so a caller that has its answer will
                    // find the call in Calls.
                    Record(m);
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    uint32_t id = ++next;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(connection_, reply, nullptr);
                    dbus_connection_flush(connection_);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(m);
            }
        }
    }
    void Record(DBusMessage* m) {
        Shown shown;
        DBusMessageIter it;
        dbus_message_iter_init(m, &it);
        // Reads one string argument and steps past it. An argument of another type gives an empty
        // string but is still passed, which keeps the later ones in step.
        auto text = [&]() {
            const char* s = "";
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) dbus_message_iter_get_basic(&it, &s);
            dbus_message_iter_next(&it);
            return std::string(s);
        };
        shown.appName = text();
        dbus_message_iter_next(&it);  // replaces id
        text();                       // icon
        shown.summary = text();
        shown.body = text();
        dbus_message_iter_next(&it);  // actions
        DBusMessageIter hints;
        dbus_message_iter_recurse(&it, &hints);
        while (dbus_message_iter_get_arg_type(&hints) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry, variant;
            dbus_message_iter_recurse(&hints, &entry);
            const char* key = "";
            dbus_message_iter_get_basic(&entry, &key);
            dbus_message_iter_next(&entry);
            dbus_message_iter_recurse(&entry, &variant);
            // The type is checked because get_basic writes as many bytes as the value has, and
            // urgency has room for one.
            if (std::string(key) == "urgency" && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BYTE)
                dbus_message_iter_get_basic(&variant, &shown.urgency);
            dbus_message_iter_next(&hints);
        }
        std::lock_guard lock(mutex_);
        calls_.push_back(shown);
    }

    std::string address_;
    // Stays -1 when no daemon started. The destructor must not pass that to kill, where -1 means
    // every process it may signal.
    pid_t pid_ = -1;
    DBusConnection* connection_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Shown> calls_;
};
