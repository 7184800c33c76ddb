#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The device's product information, six 16-bit numbers in this order on the wire.
struct ProductRecord {
    quint16 productCode = 0;
    quint16 firmwareVersion = 0;  // hundredths: 110 is version 1.10
    quint16 serialNumber = 0;
    quint16 year = 0;
    quint16 month = 0;
    quint16 day = 0;
};

// Both devices report product code 36 for the models these tools serve.
constexpr quint16 kToolProductCode = 36;

ProductRecord DecodeProductRecord(const QByteArray& bytes, int offset);

// The four-line product text shown to the user.
QString ProductMessageText(const QString& modelName, const ProductRecord& product, int language);
