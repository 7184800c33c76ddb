#pragma once

#include <QByteArray>
#include <cstdint>

#include "wire_fields.h"

// A device's product information, as every scanner line and both tools' devices report
// it: six 16-bit words in this order, high byte first, where each reply puts them.
struct ProductRecord {
    uint16_t productCode = 0;
    uint16_t firmwareVersion = 0;  // hundredths: 110 is version 1.10
    uint16_t serialNumber = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;

    void PutInto(QByteArray& bytes, int offset) const {
        for (int k = 0; k < WordCount; ++k)
            WireFields::PutU16(bytes, offset + 2 * k, this->*Words[k]);
    }
    static ProductRecord ReadFrom(const QByteArray& bytes, int offset) {
        ProductRecord record;
        for (int k = 0; k < WordCount; ++k)
            record.*Words[k] = WireFields::ReadU16(bytes, offset + 2 * k);
        return record;
    }

private:
    static constexpr int WordCount = 6;
    static constexpr uint16_t ProductRecord::*Words[WordCount] = {
        &ProductRecord::productCode, &ProductRecord::firmwareVersion, &ProductRecord::serialNumber,
        &ProductRecord::year,        &ProductRecord::month,           &ProductRecord::day};
};
