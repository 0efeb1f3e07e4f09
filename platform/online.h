#pragma once
// Whether the computer has a network connection of any kind.
#include <QByteArray>

// Asks the system's network information backend; without one (no backend, no application
// object), reads the routing tables: a default route means online.
bool IsOnline();

// The routing-table rule on the text of /proc/net/route and /proc/net/ipv6_route: true when
// either has a default route on an interface other than the loopback.
bool OnlineFromRoutes(const QByteArray& ipv4Routes, const QByteArray& ipv6Routes);
