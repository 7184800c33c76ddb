/*
 * Builds the product information text from a decoded record, in English for LANGUAGE_ENGLISH and
 * in Chinese for any other language.
 */
#include "product_message.h"

#include "tool_language.h"

QString ProductMessageText(const QString& modelName, const ProductRecord& product,
                           DisplayLanguage language) {
    // The version is stored in hundredths: 123 shows as "1.23".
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
    // The Chinese text joins the date parts with unit characters instead of " - ".
    return QStringLiteral("产品名称:  ") + modelName + QStringLiteral("\n固件版本:  ") + firmware +
           QStringLiteral("\n串行编码  ") + serial + QStringLiteral("\n生产日期:  ") + year +
           QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日");
}
