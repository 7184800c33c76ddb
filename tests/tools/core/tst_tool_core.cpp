/*
 * Pins the parameter tool's shared core. It checks the exact text each build's configuration file
 * is written as, that reading gives back what was written, and how damaged lines and wrong headers
 * are read. It also checks the name a chosen path is saved under and the product text shown in
 * each language. Write and Read wrap the file functions the way the tool uses them: a text stream
 * over a string, with the header read before the values.
 */
#include <QtTest>

#include "config_formats.h"
#include "parameter_config_file.h"
#include "product_message.h"
#include "tool_language.h"

// Needed so QTest::addColumn and QFETCH can carry the language enum in productText's table.
Q_DECLARE_METATYPE(DisplayLanguage)

namespace {
const ParameterConfigFormat& kGyro = ConfigFormats::Gyro;
const ParameterConfigFormat& kEncoder = ConfigFormats::Encoder;

// Runs the writer into a string; the flush moves what the stream still buffers into `text` before
// it is returned.
QString Write(const ParameterConfigFormat& format, const QVector<double>& values) {
    QString text;
    QTextStream out(&text);
    WriteParameterConfig(out, format, values);
    out.flush();
    return text;
}

// Reads a file's text the way the tool does; an empty result means the header was refused.
QVector<double> Read(const ParameterConfigFormat& format, QString text) {
    // The header must be read first: it leaves the stream at the first value line, where
    // ReadParameterConfigValues starts.
    QTextStream in(&text);
    if (!ReadParameterConfigHeader(in, format)) return {};
    return ReadParameterConfigValues(in, format);
}
}  // namespace

class TestToolCore : public QObject {
    Q_OBJECT
private slots:
    // The header line and then one line per value, eight for the gyroscope build, so nine in all;
    // the decimal value is written as 0.05, the whole numbers with no fraction.
    void gyroDefaultsWriteNineLines() {
        QCOMPARE(Write(kGyro, {0, 127, 0, 0, 0, 0, 0.05, 0}),
                 QString("TQA-YG-W7\n0\n127\n0\n0\n0\n0\n0.05\n0\n"));
    }

    // Six whole numbers under the encoder header make seven lines.
    void encoderWritesSevenLines() {
        QCOMPARE(Write(kEncoder, {5, 4, 2, 1, 3, 16383}),
                 QString("TQA-RN-ABS\n5\n4\n2\n1\n3\n16383\n"));
    }

    void roundTrip_data() {
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("defaults") << QVector<double>{0, 127, 0, 0, 0, 0, 0.05, 0};
        QTest::newRow("interval 2.35") << QVector<double>{4, 1, 4, 2, 2, 3, 2.35, 160};
        QTest::newRow("interval 5") << QVector<double>{1, 64, 3, 1, 1, 2, 5, 80};
        // Negative whole numbers must come back unchanged as well.
        QTest::newRow("empty list") << QVector<double>{-1, 12, 0, -1, 0, 0, 0.1, 3};
    }
    void roundTrip() {
        QFETCH(QVector<double>, values);
        QCOMPARE(Read(kGyro, Write(kGyro, values)), values);
    }

    // The seventh value, at index 6, is the decimal one; a plain "3" there still reads as 3.0.
    void decimalLineWithoutFraction() {
        QCOMPARE(Read(kGyro, "TQA-YG-W7\n0\n1\n0\n0\n0\n0\n3\n0\n").at(6), 3.0);
    }

    void windowsLineEndsLoad() {
        QCOMPARE(Read(kGyro, "TQA-YG-W7\r\n2\r\n9\r\n1\r\n0\r\n0\r\n0\r\n0.5\r\n7\r\n"),
                 (QVector<double>{2, 9, 1, 0, 0, 0, 0.5, 7}));
    }

    // Each row expects all eight values: missing lines, words and "inf" read as 0, and lines past
    // the eighth are not read. For "five lines", the four values present are kept and the last
    // four become 0.
    void damagedLinesReadAsZero_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<double>>("values");
        QTest::newRow("five lines") << "TQA-YG-W7\n1\n2\n3\n4\n"
                                    << QVector<double>{1, 2, 3, 4, 0, 0, 0, 0};
        QTest::newRow("words") << "TQA-YG-W7\nx\n2\n3\n4\n5\n6\nseven\n8\n"
                               << QVector<double>{0, 2, 3, 4, 5, 6, 0, 8};
        QTest::newRow("not finite") << "TQA-YG-W7\n1\n2\n3\n4\n5\n6\ninf\n8\n"
                                    << QVector<double>{1, 2, 3, 4, 5, 6, 0, 8};
        QTest::newRow("extra lines ignored") << "TQA-YG-W7\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n"
                                             << QVector<double>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    void damagedLinesReadAsZero() {
        QFETCH(QString, text);
        QFETCH(QVector<double>, values);
        QCOMPARE(Read(kGyro, text), values);
    }

    // Only the exact header line is taken: a trailing blank, another case, the other build's
    // header and an empty line are all refused.
    void headerMustMatchExactly_data() {
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("trailing blank") << "TQA-YG-W7 ";
        QTest::newRow("lower case") << "tqa-yg-w7";
        QTest::newRow("encoder file") << "TQA-RN-ABS";
        QTest::newRow("empty") << "";
    }
    void headerMustMatchExactly() {
        QFETCH(QString, firstLine);
        QString text = firstLine + "\n0\n127\n0\n0\n0\n0\n0.05\n0\n";
        QTextStream in(&text);
        QVERIFY(!ReadParameterConfigHeader(in, kGyro));
    }

    // The extension is added unless the path already ends in ".YGW7" with that exact case, so
    // "a.ygw7" becomes "a.ygw7.YGW7" and another build's extension is kept in front of it.
    void extensionAddedUnlessPresentExactly_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/a"
                                      << "/tmp/a.YGW7";
        QTest::newRow("extension") << "/tmp/a.YGW7"
                                   << "/tmp/a.YGW7";
        QTest::newRow("other case") << "/tmp/a.ygw7"
                                    << "/tmp/a.ygw7.YGW7";
        QTest::newRow("other extension") << "/tmp/a.RN"
                                         << "/tmp/a.RN.YGW7";
    }
    void extensionAddedUnlessPresentExactly() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(ParameterConfigFileName(chosen, kGyro), saved);
    }

    void productText_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << LANGUAGE_ENGLISH
                                 << "Product Name:  TQA-YG-W7\nFirmware:  1.10\n"
                                    "SerialNumber:  1234\nProduction:  2020 - 11 - 23";
        QTest::newRow("Chinese") << LANGUAGE_CHINESE
                                 << QString::fromUtf8(
                                        "产品名称:  TQA-YG-W7\n固件版本:  1.10\n"
                                        "串行编码  1234\n生产日期:  2020年11月23日");
    }
    void productText() {
        QFETCH(DisplayLanguage, language);
        QFETCH(QString, text);
        // One wire record, read from offset 0, gives both texts; the languages differ in labels
        // and in how the production date is laid out.
        const QByteArray wire = QByteArray::fromHex("0024006e04d207e4000b0017");
        QCOMPARE(ProductMessageText("TQA-YG-W7", ProductRecord::ReadFrom(wire, 0), language), text);
    }
};

QTEST_GUILESS_MAIN(TestToolCore)
#include "tst_tool_core.moc"
