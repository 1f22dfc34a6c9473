/*
 * A single server thread does the socket work: it polls, accepts, reads a request up to its blank
 * line, asks the handler for an answer and drops closed connections at the end of each round. The
 * test thread reaches it through atomic flags, an atomic counter and a target list behind a mutex.
 * The connection list has no lock, because the destructor joins the thread before it touches that
 * list.
 */
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 (a free port) run by a thread of the test, so the web
// layer is tried against real sockets. Each request's target ("/path?query") is recorded and
// answered by the handler: at once, held until ReleaseHeld, or never (the connection stays
// open and silent until the client gives up or the server stops).
class LocalHttpServer {
public:
    enum class Mode { Reply, Hold, Silent };
    struct Answer {
        int status = 200;
        std::string body;
        Mode mode = Mode::Reply;
        // Without a length the body runs to the end of the connection.
        bool sendLength = true;
    };
    using Handler = std::function<Answer(const std::string& target)>;

    // The handler is called on the server thread. Whatever it captures must outlive the server and
    // be guarded if the test uses it at the same time.
    explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        // On failure the port stays 0 and no thread starts, so Ok() returns false and the
        // destructor has nothing to join.
        if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listen_, 16) != 0) {
            close(listen_);
            listen_ = -1;
            return;
        }
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Comes last, since Run uses the listening socket right away.
        thread_ = std::thread([this] { Run(); });
    }
    ~LocalHttpServer() {
        // The thread sees the flag after its current round, and an idle poll lasts at most 5 ms.
        // Sockets are closed only after the join, as Run may still be using them.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& c : connections_) close(c.fd);
        if (listen_ >= 0) close(listen_);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool Ok() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Returns a copy, so the caller can walk it while the server goes on recording.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }
    size_t RequestCount() const { return Targets().size(); }
    // Connections the client closed while they waited for an answer.
    int AbandonedCount() const { return abandoned_.load(); }

    // Held answers go out now, and later ones at once.
    void ReleaseHeld() { release_ = true; }

private:
    // A connection begins in Reading and either closes with its reply or moves on to Held or
    // Silent. It does not go back to Reading.
    enum class Stage { Reading, Held, Silent };
    struct Connection {
        int fd;
        Stage stage = Stage::Reading;
        std::string request;
        Answer answer;
    };

    // Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that has gone
    // into an error return instead of a SIGPIPE that would end the test process; the rest of the
    // answer is then dropped.
    static void Send(int fd, const Answer& a) {
        std::string head =
            "HTTP/1.1 " + std::to_string(a.status) + " Test\r\nContent-Type: application/json\r\n";
        if (a.sendLength) head += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        std::string all = head + a.body;
        size_t sent = 0;
        while (sent < all.size()) {
            ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    void Run() {
        while (!stop_) {
            std::vector<pollfd> fds;
            // The listening socket takes slot 0, so slot i belongs to connection i - 1.
            fds.push_back({listen_, POLLIN, 0});
            for (auto& c : connections_) fds.push_back({c.fd, POLLIN, 0});
            // The timeout bounds how long an idle server takes to notice the stop and release
            // flags.
            poll(fds.data(), fds.size(), 5);

            if (fds[0].revents & POLLIN) {
                int fd = accept(listen_, nullptr, nullptr);
                // Has no slot in this round's poll list, so it is first read in the next round.
                if (fd >= 0) connections_.push_back(Connection{fd, Stage::Reading, {}, {}});
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                Connection& c = connections_[i - 1];
                char buffer[4096];
                ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
                // The client closed the connection or it failed. This counts as abandoned only if
                // a complete request was waiting.
                if (n <= 0) {
                    if (c.stage != Stage::Reading) ++abandoned_;
                    close(c.fd);
                    // Only marked here: erasing inside the loop would shift the connections
                    // against their poll slots.
                    c.fd = -1;
                    continue;
                }
                // Bytes that arrive after the request are read and thrown away, or poll would
                // report them again every round.
                if (c.stage != Stage::Reading) continue;
                c.request.append(buffer, static_cast<size_t>(n));
                // A request may come in several pieces. Only the headers are waited for, not a
                // body.
                if (c.request.find("\r\n\r\n") == std::string::npos) continue;
                // "GET <target> HTTP/1.1"
                const size_t a = c.request.find(' ');
                // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
                // characters from index 4.
                const size_t b = c.request.find(' ', a + 1);
                const std::string target = c.request.substr(a + 1, b - a - 1);
                {
                    // The lock ends before the handler runs, so a handler may call Targets()
                    // without a deadlock. A client that has its answer will also find its target
                    // recorded.
                    std::lock_guard lock(mutex_);
                    targets_.push_back(target);
                }
                c.answer = handler_(target);
                if (c.answer.mode == Mode::Reply) {
                    Send(c.fd, c.answer);
                    close(c.fd);
                    c.fd = -1;
                } else {
                    c.stage = c.answer.mode == Mode::Hold ? Stage::Held : Stage::Silent;
                }
            }
            // The flag is not reset, and this check follows the reading, so an answer held after
            // the release still goes out in the same round.
            if (release_) {
                for (auto& c : connections_) {
                    if (c.fd < 0 || c.stage != Stage::Held) continue;
                    Send(c.fd, c.answer);
                    close(c.fd);
                    c.fd = -1;
                }
            }
            std::erase_if(connections_, [](const Connection& c) { return c.fd < 0; });
        }
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> release_{false};
    std::atomic<int> abandoned_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::vector<Connection> connections_;
};
