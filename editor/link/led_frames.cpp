/*
 * Builds and reads the LED display request. EncodeLedRequest packs the mode and the speed into one
 * byte, stores the text from EncodeLedText with its byte count, and ends with the CRC.
 * DecodeLedRequest undoes the packing and decodes the text with the same display codec.
 * EncodeLedText cuts the text so it is at most MaxTextBytes long, which leaves one byte of the
 * text room for the NUL.
 */
#include "led_frames.h"

#include <QTextCodec>
#include <QTextEncoder>
#include <memory>

#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
constexpr int ModeByte = 5;
constexpr int LengthByte = 6;
constexpr int FirstTextByte = 7;
constexpr char StaticMode = 'A';
constexpr char ScrollingMode = 'I';
constexpr int ScrollingIndex = 1;
constexpr int FastestSpeed = 3;

// The display's code whatever the locale: its texts count two bytes a Chinese character.
QTextCodec* DisplayCodec() { return QTextCodec::codecForName("GBK"); }
}  // namespace

QByteArray EncodeLedText(const QString& text) {
    const std::unique_ptr<QTextEncoder> encoder(DisplayCodec()->makeEncoder());
    QByteArray bytes;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is encoded as one character, so the cut can never split it; a high
        // surrogate in the last position goes alone.
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = encoder->fromUnicode(text.constData() + i, width);
        // The cut falls before the first character that would overflow. For example, with 98 bytes
        // taken, a two-byte character would make 100, which is more than 99, so the text ends at
        // 98.
        if (bytes.size() + character.size() > LedFrame::MaxTextBytes) break;
        bytes += character;
        i += width;
    }
    return bytes;
}

QByteArray EncodeLedRequest(const LedDisplay& display) {
    // The frame starts zero-filled, so every byte after the text, including its NUL, stays zero.
    QByteArray frame(LedRequestLength, '\0');
    frame.replace(0, TagLength, TagWLedp, TagLength);
    const int speed = qBound(0, display.speed, FastestSpeed);
    const char mode = display.mode == ScrollingIndex ? ScrollingMode : StaticMode;
    // The speed, at most 3 and shifted left by 4, only sets bits 4 and 5, which neither mode
    // letter uses. Scrolling at speed 2 gives 'I' | 0x20.
    frame[ModeByte] = static_cast<char>(mode | (speed << 4));
    const QByteArray text = EncodeLedText(display.text);
    frame[LengthByte] = static_cast<char>(text.size());
    frame.replace(FirstTextByte, text.size(), text);
    StoreFrameCrc(frame);
    return frame;
}

LedDisplay DecodeLedRequest(const QByteArray& frame) {
    const uint8_t mode = static_cast<uint8_t>(frame.at(ModeByte));
    // A length byte larger than the text room is capped, so the text read never runs past byte
    // 106.
    const int length = qMin<int>(static_cast<uint8_t>(frame.at(LengthByte)), LedFrame::TextRoom);
    LedDisplay display;
    display.mode = (mode & 0x0F) == (ScrollingMode & 0x0F) ? ScrollingIndex : 0;
    // Masking with 3 drops the 0x40 bit that both letters carry; 'I' | 0x20 shifts down to 6, and
    // 6 & 3 gives 2.
    display.speed = (mode >> 4) & FastestSpeed;
    display.text = DisplayCodec()->toUnicode(frame.mid(FirstTextByte, length));
    return display;
}
