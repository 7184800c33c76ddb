/*
 * Builds the SSDP search datagram and reads the interface mode a scanner's reply announces.
 */
#include "discovery_codec.h"

namespace {
// The length of "MODE: TCP" and of "MODE: UDP", so mid takes exactly one announcement.
constexpr int ModeTextLength = 9;
}

QByteArray DiscoverySearchDatagram(const QString& makerDomain) {
    QString target = makerDomain;
    target.replace('.', '-');
    return "M-SEARCH * HTTP/1.1\r\n"
           "HOST: 239.255.255.250:1900\r\n"
           "MAN: \"ssdp:discover\"\r\n"
           "MX: 1\r\n"
           "ST: urn:" +
           target.toLatin1() + ":device:QJ-10:1.0\r\n";
}

QString DiscoveryReplyMode(const QByteArray& reply) {
    const int start = reply.indexOf("MODE:");
    if (start < 0) return QString();
    QByteArray text = reply.mid(start, ModeTextLength);
    // A zero byte inside the nine bytes cuts the text short, so "MODE: T" followed by a zero byte
    // matches neither mode and gives an empty string.
    const int zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    return text == "MODE: TCP" || text == "MODE: UDP" ? QString::fromLatin1(text) : QString();
}
