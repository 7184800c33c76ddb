#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The scanner's LED text display as "WLedp" writes it: the request carries the display
// mode, the scroll speed and the text; the reply is the tag and its CRC.
struct LedDisplay {
    int mode = 0;   // list index: 0 static, 1 scrolling
    int speed = 0;  // list index 0..3
    QString text;

    bool operator==(const LedDisplay& o) const {
        return mode == o.mode && speed == o.speed && text == o.text;
    }
};

// Where the link reads the display settings at every send: the dock's three widgets in
// the program, a plain value in the tests.
class LedDisplaySource {
public:
    virtual ~LedDisplaySource() = default;
    virtual LedDisplay CurrentLedDisplay() const = 0;
};

namespace LedFrame {
constexpr int TextRoom = 100;  // bytes 7..106: the text and its NUL
constexpr int MaxTextBytes = TextRoom - 1;
}  // namespace LedFrame

// The text as the display's two-byte code (GBK) holds it, cut at the last whole character
// that fits the text room.
QByteArray EncodeLedText(const QString& text);

// The 109-byte request. Mode 1 sends 'I', any other mode 'A'; the speed is kept to 0..3.
QByteArray EncodeLedRequest(const LedDisplay& display);
// The display a request sets; the text is read up to its length byte.
LedDisplay DecodeLedRequest(const QByteArray& frame);
