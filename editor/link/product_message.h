#pragma once

#include <QByteArray>
#include <cstdint>

#include "wire_fields.h"

// The six words of the product reply ("RPrda") at bytes 5 to 16, alike in every scanner
// line; the lines differ in the reply's length and in the product names.
struct ProductMessage {
    uint16_t productCode = 0;
    uint16_t firmwareVersion = 0;  // version x 100
    uint16_t serialNumber = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;

    void PutInto(QByteArray& frame) const {
        for (int k = 0; k < WordCount; ++k)
            WireFields::PutU16(frame, FirstWord + 2 * k, this->*Words[k]);
    }
    static ProductMessage ReadFrom(const QByteArray& frame) {
        ProductMessage m;
        for (int k = 0; k < WordCount; ++k)
            m.*Words[k] = WireFields::ReadU16(frame, FirstWord + 2 * k);
        return m;
    }

private:
    static constexpr int FirstWord = 5;
    static constexpr int WordCount = 6;
    static constexpr uint16_t ProductMessage::*Words[WordCount] = {
        &ProductMessage::productCode,  &ProductMessage::firmwareVersion,
        &ProductMessage::serialNumber, &ProductMessage::year,
        &ProductMessage::month,        &ProductMessage::day};
};
