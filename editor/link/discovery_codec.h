#pragma once

#include <QByteArray>
#include <QString>

// The SSDP search that finds scanners, and the one thing read from their answers.

// The search datagram for the maker's domain ("example.com" searches the target
// "urn:example-com:device:QJ-10:1.0"): five lines, each ended by CR LF, no zero byte.
QByteArray DiscoverySearchDatagram(const QString& makerDomain);

// The interface mode a reply announces: "MODE: TCP" or "MODE: UDP", taken from the
// first "MODE:" on; empty when the reply announces neither.
QString DiscoveryReplyMode(const QByteArray& reply);
