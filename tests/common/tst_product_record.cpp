/*
 * Checks that ProductRecord reads six 16-bit fields from a reply at a byte offset and writes them
 * back to the same place. Each row puts the same twelve bytes at offset 0, behind a three-byte
 * Modbus head, or behind a five-byte tag.
 */
#include <QtTest>

#include "product_record.h"

namespace {
// Code 36, version 1.10, serial 1234, made 2020-11-23.
const QByteArray kWords = QByteArray::fromHex("0024006E04D207E4000B0017");
}  // namespace

class TestProductRecord : public QObject {
    Q_OBJECT
private slots:
    // The scanners' reply holds the words behind its tag, the encoder's behind its Modbus
    // head; the bytes around them are the reply's own.
    void wordsAtTheirOffset_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("offset");
        QTest::newRow("at the start") << kWords << 0;
        QTest::newRow("behind a Modbus head")
            << QByteArray::fromHex("010418") + kWords + QByteArray::fromHex("AABB") << 3;
        QTest::newRow("behind a tag")
            << QByteArray("RPrda") + kWords + QByteArray::fromHex("CCDD") << 5;
    }
    void wordsAtTheirOffset() {
        QFETCH(QByteArray, reply);
        QFETCH(int, offset);
        const ProductRecord product = ProductRecord::ReadFrom(reply, offset);
        QCOMPARE(product.productCode, uint16_t(36));
        QCOMPARE(product.firmwareVersion, uint16_t(110));
        QCOMPARE(product.serialNumber, uint16_t(1234));
        QCOMPARE(product.year, uint16_t(2020));
        QCOMPARE(product.month, uint16_t(11));
        QCOMPARE(product.day, uint16_t(23));

        // Zero the twelve word bytes and copy the bytes around them (for the tag row, 5 head bytes
        // and 2 tail bytes from offset 17). PutInto must refill the gap so the hex matches, which
        // also catches any write outside it.
        QByteArray written(reply.size(), '\0');
        written.replace(0, offset, reply.left(offset));
        written.replace(offset + kWords.size(), reply.size() - offset - kWords.size(),
                        reply.mid(offset + kWords.size()));
        product.PutInto(written, offset);
        QCOMPARE(written.toHex(' '), reply.toHex(' '));
    }
};

QTEST_APPLESS_MAIN(TestProductRecord)
#include "tst_product_record.moc"
