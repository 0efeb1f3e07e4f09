#pragma once
// HTTP GET into bytes (libcurl): TLS verified, redirects followed up to a limit, gzip accepted,
// a connect time-out and a whole-transfer time-out, a body size cap, and a user agent naming
// the program. At most one transfer per site (scheme, host and port) runs at a time in the
// process; a second caller for the same site waits for the first.
#include <QByteArray>
#include <QString>
#include <atomic>

struct FetchOptions {
    int connectTimeoutMs = 10000;     // TCP and TLS connection
    int transferTimeoutMs = 30000;    // the whole request, redirects included
    qint64 maxBodyBytes = 4 << 20;    // larger bodies are refused, not truncated
    int maxRedirects = 5;
    // Set from another thread to abandon the transfer (checked several times a second).
    const std::atomic<bool>* cancel = nullptr;
};

struct FetchResult {
    bool ok = false;      // a 2xx answer whose whole body arrived
    int status = 0;       // HTTP status, 0 when none arrived
    QByteArray body;      // the body when ok
    QString error;        // why not ok (for the caller's silence or a message)
    QString finalAddress; // after redirects
    bool timedOut = false; // a time-out ended it (no answer, or the body not whole in time)
};

// The user agent sent with every request: "Quorvel/<version>".
QString HttpUserAgent();

// Blocks until the transfer ends. Never throws: a failure comes back as ok == false.
FetchResult FetchUrlBytes(const QString& address, const FetchOptions& options = {});

// The site part that serialises transfers: "scheme://host:port" (port filled in).
QString SiteKeyOf(const QString& address);
