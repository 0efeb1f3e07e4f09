/*
 * Fetches one http or https address into memory with libcurl and turns the outcome into a
 * FetchResult. FetchUrlBytes checks the address and initialises libcurl once. It then waits at the
 * process-wide SiteGate until no other transfer for the same scheme, host and port is running, and
 * holds that site until it returns. During the transfer, onData appends chunks to a Transfer
 * record under a byte cap and onProgress polls the caller's cancel flag.
 */
#include "platform/http.h"

#include "common/product.h"

#include <QUrl>
#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <set>

namespace {

// libcurl must be initialised once per process before any handle exists.
void initCurl()
{
    // call_once makes concurrent first callers wait until curl_global_init has finished, so no
    // thread creates a handle before it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer per site at a time, process-wide: the sites ask for polite clients, and the
// page cache and readers never need two copies of one page in flight.
class SiteGate {
public:
    // False when the caller gave up (cancelled) before the site came free.
    bool Enter(const QString& site, const std::atomic<bool>* cancel)
    {
        std::unique_lock lock(mutex_);
        // A loop rather than one wait: Leave wakes every waiter, and only the first to relock sees
        // the site free and claims it, while the others find it busy again and keep waiting.
        while (busy_.count(site)) {
            if (cancel && cancel->load())
                return false;
            // The wait is bounded to 100 ms because nothing signals changed_ when the cancel flag
            // is set, so a waiting caller would otherwise not see it while another transfer holds
            // the site.
            changed_.wait_for(lock, std::chrono::milliseconds(100));
        }
        busy_.insert(site);
        return true;
    }
    void Leave(const QString& site)
    {
        {
            std::lock_guard lock(mutex_);
            busy_.erase(site);
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<QString> busy_;
};

SiteGate& gate()
{
    static SiteGate g;
    return g;
}

struct Transfer {
    QByteArray body;
    qint64 cap = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never exceeds cap: with cap 4194304 and 4194000 bytes
    // held, a 400-byte chunk is refused whole.
    if (t->body.size() + qint64(n) > t->cap) {
        t->tooLarge = true;
        return 0; // aborts the transfer
    }
    t->body.append(data, qsizetype(n));
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    return (t->cancel && t->cancel->load()) ? 1 : 0;
}

} // namespace

QString HttpUserAgent()
{
    return kProductName + QLatin1Char('/') + QString::number(kVersionMajor) + QLatin1Char('.')
        + QString::number(kVersionMinor);
}

QString SiteKeyOf(const QString& address)
{
    const QUrl url(address);
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.scheme() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(url.port(defaultPort));
}

FetchResult FetchUrlBytes(const QString& address, const FetchOptions& options)
{
    FetchResult r;
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        || url.host().isEmpty()) {
        r.error = QStringLiteral("not an http address: ") + address;
        return r;
    }
    initCurl();
    const QString site = SiteKeyOf(address);
    if (!gate().Enter(site, options.cancel)) {
        r.error = QStringLiteral("cancelled");
        return r;
    }
    // Releasing the site in a destructor covers every later return, including the curl_easy_init
    // failure just below.
    struct Leave {
        QString site;
        ~Leave() { gate().Leave(site); }
    } leave{site};

    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = QStringLiteral("curl_easy_init failed");
        return r;
    }
    Transfer t;
    t.cap = options.maxBodyBytes;
    t.cancel = options.cancel;
    const QByteArray addressBytes = url.toEncoded();
    const QByteArray agent = HttpUserAgent().toUtf8();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, addressBytes.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(options.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // every encoding libcurl decodes (gzip, deflate)
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(options.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(options.transferTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // safe in worker threads
    // A size the server announces in advance is refused before the body arrives; onData's cap
    // still catches bodies sent without a declared length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl leaves progress callbacks off by default; without this, onProgress never runs and
    // cancel is not noticed during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* effective = nullptr;
    // Both values are read before curl_easy_cleanup, which frees the string that effective points
    // to.
    curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
    r.status = int(status);
    r.finalAddress = effective ? QString::fromUtf8(effective) : address;
    curl_easy_cleanup(curl);
    r.timedOut = code == CURLE_OPERATION_TIMEDOUT;

    // The cap refusal in onData surfaces from libcurl as a write error, so tooLarge must be tested
    // before the generic curl code; a non-2xx answer with a complete body still ends as not ok.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        r.error = QStringLiteral("page larger than %1 bytes").arg(options.maxBodyBytes);
    else if (code == CURLE_ABORTED_BY_CALLBACK)
        r.error = QStringLiteral("cancelled");
    else if (code != CURLE_OK)
        r.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    else if (status < 200 || status > 299)
        r.error = QStringLiteral("HTTP status %1").arg(status);
    else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    return r;
}
