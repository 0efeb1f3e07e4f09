#include "platform/online.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QNetworkInformation>
#include <QThread>

namespace {

QByteArray readProc(const char* path)
{
    QFile f(QString::fromLatin1(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll(); // proc files report size 0: read until the end
}

} // namespace

bool OnlineFromRoutes(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes)
{
    // IPv4: "Iface Destination Gateway Flags ..." with hexadecimal fields; the header line is
    // skipped because its destination is not 00000000.
    for (const QByteArray& line : ipv4Routes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 4 || f.at(0) == "lo")
            continue;
        bool ok = false;
        const uint flags = f.at(3).toUInt(&ok, 16);
        if (f.at(1) == "00000000" && ok && (flags & 0x1)) // RTF_UP
            return true;
    }
    // IPv6: destination, prefix length, ..., flags, device name last.
    for (const QByteArray& line : ipv6Routes.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 10 || f.last() == "lo")
            continue;
        bool ok = false;
        const uint flags = f.at(8).toUInt(&ok, 16);
        const bool reject = ok && (flags & 0x0200); // RTF_REJECT: the kernel's unreachable entries
        if (f.at(0) == QByteArray(32, '0') && f.at(1) == "00" && ok && (flags & 0x1) && !reject)
            return true;
    }
    return false;
}

bool IsOnline()
{
    // The backend lives in the application's thread; elsewhere ask the routes.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()
        && (QNetworkInformation::instance()
            || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))) {
        const auto reach = QNetworkInformation::instance()->reachability();
        if (reach != QNetworkInformation::Reachability::Unknown)
            return reach != QNetworkInformation::Reachability::Disconnected;
    }
    return OnlineFromRoutes(readProc("/proc/net/route"), readProc("/proc/net/ipv6_route"));
}
