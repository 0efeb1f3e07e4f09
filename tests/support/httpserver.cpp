/*
 * Serves canned HTTP answers on the loopback interface from an accept thread that starts one
 * thread per connection. Tests register bodies, faults, redirects and compressed bodies per
 * request target in maps guarded by one mutex. A connection that reads a full request line records
 * its head and the target's count under that lock, copies what is registered, then answers outside
 * the lock. A fault wins over a redirect, a redirect over a missing body. The destructor raises
 * the stop flag, which ends the accept loop and any connection still polling, then joins every
 * thread.
 */
#include "support/httpserver.h"

#include <QList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Loops because send may write only part of the buffer; MSG_NOSIGNAL makes a write to a closed
// peer return an error instead of raising SIGPIPE, and any result of zero or less ends with false.
bool sendAll(int fd, const QByteArray& data)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// Content-Length is always the size of `body` and the connection is closed after it; `extra` must
// be whole header lines, each ending in CRLF, as it goes before the blank line.
QByteArray answer(int status, const char* reason, const QByteArray& body, const QByteArray& extra = {})
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: text/html; charset=UTF-8\r\n"
        + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

} // namespace

LoopbackServer::LoopbackServer()
{
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back into port_.
    addr.sin_port = 0;
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    // The flag must be set before joining: the accept loop checks it only between 50 ms polls, and
    // connection threads still reading or holding a NeverAnswer fault watch it too.
    stopping_ = true;
    acceptThread_.join();
    ::close(listenFd_);
    // The list is taken out under the lock only after the accept thread has ended, so no thread
    // can be added while these are joined.
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (std::thread& t : connections)
        t.join();
}

QString LoopbackServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

void LoopbackServer::Serve(const QString& target, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    bodies_[target] = body;
}

void LoopbackServer::SetFault(const QString& target, Fault fault)
{
    std::lock_guard lock(mutex_);
    faults_[target] = fault;
}

void LoopbackServer::Redirect(const QString& target, const QString& location)
{
    std::lock_guard lock(mutex_);
    redirects_[target] = location;
}

void LoopbackServer::ServeCompressed(const QString& target, const QByteArray& body)
{
    std::lock_guard lock(mutex_);
    bodies_[target] = body;
    compressed_[target] = true;
}

int LoopbackServer::RequestCount(const QString& target) const
{
    std::lock_guard lock(mutex_);
    const auto it = counts_.find(target);
    return it == counts_.end() ? 0 : it->second;
}

QByteArray LoopbackServer::LastRequestHead() const
{
    std::lock_guard lock(mutex_);
    return lastHead_;
}

int LoopbackServer::RefusedPort()
{
    // Bind a port, then close it without listening: nothing answers there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

void LoopbackServer::acceptLoop()
{
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 50 ms timeout bounds how long shutdown waits on this loop; timeouts and errors both
        // just check the flag again.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0)
            continue;
        std::lock_guard lock(mutex_);
        // Threads are only added here and joined in the destructor, so the list grows by one for
        // each connection while the server lives.
        connections_.emplace_back([this, fd] {
            handle(fd);
            ::close(fd);
        });
    }
}

void LoopbackServer::handle(int fd)
{
    QByteArray head;
    // Reads only up to the blank line that ends the headers; a request body is never read. A
    // closed or failing peer ends the connection without an answer.
    while (!head.contains("\r\n\r\n") && !stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, n);
    }
    // The target is the second field of the request line, e.g. "GET /a?b=1 HTTP/1.1" gives
    // "/a?b=1", looked up verbatim in the maps.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2)
        return;
    const QString target = QString::fromUtf8(requestLine.at(1));
    Fault fault = Fault::None;
    QByteArray body;
    QString location;
    bool known = false;
    bool compressed = false;
    {
        std::lock_guard lock(mutex_);
        // The head is kept without its final blank line, and the count rises for every target,
        // registered or not and whatever its fault.
        lastHead_ = head.left(head.indexOf("\r\n\r\n"));
        ++counts_[target];
        if (const auto it = faults_.find(target); it != faults_.end())
            fault = it->second;
        if (const auto it = redirects_.find(target); it != redirects_.end())
            location = it->second;
        compressed = compressed_.count(target) > 0;
        if (const auto it = bodies_.find(target); it != bodies_.end()) {
            body = it->second;
            known = true;
        }
    }
    switch (fault) {
    case Fault::NeverAnswer:
        // A poll with no descriptors serves as a 20 ms sleep; the connection stays open with
        // nothing sent until the server stops.
        while (!stopping_)
            ::poll(nullptr, 0, 20);
        return;
    case Fault::NotFound:
        sendAll(fd, answer(404, "Not Found", "<html><body>Not Found</body></html>"));
        return;
    case Fault::ServerError:
        sendAll(fd, answer(500, "Internal Server Error", "<html><body>Error</body></html>"));
        return;
    case Fault::RedirectLoop:
        // Location repeats the request's own target, so a client that follows redirects never
        // reaches a body.
        sendAll(fd, answer(302, "Found", {}, "Location: " + requestLine.at(1) + "\r\n"));
        return;
    case Fault::CutShort: {
        // Content-Length still promises the whole body while its last half is withheld: 50 of a
        // 100-byte body, none of a 1-byte body.
        const QByteArray whole = answer(200, "OK", body);
        sendAll(fd, whole.left(whole.size() - body.size() / 2));
        return;
    }
    // With no fault, a redirect comes before a body and an unregistered target gets 404; a
    // compressed body is sent deflated only when "deflate" appears anywhere in the request head,
    // and qCompress's four-byte length prefix is dropped to leave the bare zlib stream.
    case Fault::None:
        break;
    }
    if (!location.isEmpty())
        sendAll(fd, answer(302, "Found", {}, "Location: " + location.toUtf8() + "\r\n"));
    else if (!known)
        sendAll(fd, answer(404, "Not Found", "<html><body>Not Found</body></html>"));
    else if (compressed && head.contains("deflate"))
        sendAll(fd, answer(200, "OK", qCompress(body).mid(4), "Content-Encoding: deflate\r\n")); // zlib stream
    else
        sendAll(fd, answer(200, "OK", body));
}
