#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (port chosen by the system) for the tests: it serves
// registered bodies under their paths and queries and plays the faults a real site shows.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    enum class Fault {
        None,
        NotFound,     // 404
        ServerError,  // 500
        NeverAnswer,  // reads the request, then stays silent until the server stops
        CutShort,     // promises the whole body, sends half of it and closes
        RedirectLoop, // 302 back to the same address, for ever
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    QString origin() const; // "http://127.0.0.1:PORT"
    int port() const { return port_; }

    // `target` is the path with its query, exactly as the client sends it.
    void Serve(const QString& target, const QByteArray& body);
    void SetFault(const QString& target, Fault fault);
    // Answers `target` with a 302 to `location` (a path of this server).
    void Redirect(const QString& target, const QString& location);
    // Serves the body compressed ("Content-Encoding: deflate").
    void ServeCompressed(const QString& target, const QByteArray& body);
    // Every target not registered answers 404.

    int RequestCount(const QString& target) const;
    QByteArray LastRequestHead() const; // request line and headers of the last request

    // A loopback port with nothing listening (connection refused).
    static int RefusedPort();

private:
    void acceptLoop();
    void handle(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<QString, QByteArray> bodies_;
    std::map<QString, Fault> faults_;
    std::map<QString, QString> redirects_;
    std::map<QString, bool> compressed_;
    std::map<QString, int> counts_;
    QByteArray lastHead_;
};
