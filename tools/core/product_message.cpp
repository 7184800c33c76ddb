#include "product_message.h"

#include "tool_language.h"
#include "wire_fields.h"

ProductRecord DecodeProductRecord(const QByteArray& bytes, int offset) {
    using WireFields::ReadU16;
    ProductRecord product;
    product.productCode = ReadU16(bytes, offset);
    product.firmwareVersion = ReadU16(bytes, offset + 2);
    product.serialNumber = ReadU16(bytes, offset + 4);
    product.year = ReadU16(bytes, offset + 6);
    product.month = ReadU16(bytes, offset + 8);
    product.day = ReadU16(bytes, offset + 10);
    return product;
}

QString ProductMessageText(const QString& modelName, const ProductRecord& product, int language) {
    const QString firmware = QString::number(product.firmwareVersion / 100.0, 'f', 2);
    const QString year = QString::number(product.year);
    const QString month = QString::number(product.month);
    const QString day = QString::number(product.day);
    const QString serial = QString::number(product.serialNumber);
    if (language == LANGUAGE_ENGLISH) {
        return QStringLiteral("Product Name:  ") + modelName + "\nFirmware:  " + firmware +
               "\nSerialNumber:  " + serial + "\nProduction:  " + year + " - " + month + " - " +
               day;
    }
    return QStringLiteral("产品名称:  ") + modelName + QStringLiteral("\n固件版本:  ") + firmware +
           QStringLiteral("\n串行编码  ") + serial + QStringLiteral("\n生产日期:  ") + year +
           QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日");
}
