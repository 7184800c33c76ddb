/*
 * Checks the exact texts that the free functions of status_texts.h build: the cursor's position in
 * millimetres with its polar form, the self-check's temperature, speed and voltages, the connected
 * and open-failed texts in both languages, and the Ethernet mode read back from its label. Each
 * case compares the whole string, so any change in wording, spacing or number format fails here.
 * No window is made, so the test runs without a GUI.
 */
#include <QtTest>

#include "scan_data_buffers.h"
#include "status_texts.h"

class TestStatusTexts : public QObject {
    Q_OBJECT

private slots:
    // The scene's y axis points the other way, so Y is its negation: (1000, -1000) shows Y 1000, R
    // sqrt(1000² + 1000²) = 1414.21 and Th 45. With six significant digits, R 1234567 turns into
    // 1.23457e+06, while X keeps every digit.
    void cursorText_data() {
        QTest::addColumn<QPoint>("scene");
        QTest::addColumn<QString>("text");
        QTest::newRow("front left")
            << QPoint(1000, -1000) << "X: 1000 [mm], Y: 1000 [mm] | R: 1414.21 [mm], Th: 45 [deg]";
        QTest::newRow("behind") << QPoint(0, 1000)
                                << "X: 0 [mm], Y: -1000 [mm] | R: 1000 [mm], Th: -90 [deg]";
        QTest::newRow("left") << QPoint(-1000, 0)
                              << "X: -1000 [mm], Y: 0 [mm] | R: 1000 [mm], Th: 180 [deg]";
        QTest::newRow("origin") << QPoint(0, 0) << "X: 0 [mm], Y: 0 [mm] | R: 0 [mm], Th: 0 [deg]";
        QTest::newRow("six digits")
            << QPoint(1234567, 0)
            << "X: 1234567 [mm], Y: 0 [mm] | R: 1.23457e+06 [mm], Th: 0 [deg]";
    }
    void cursorText() {
        QFETCH(QPoint, scene);
        QFETCH(QString, text);
        QCOMPARE(CursorStatusText(scene), text);
    }

    // Temperature and voltages come in hundredths and speed as it is: 2534 gives 25.34°, 1250
    // gives 12.50V, and -1 keeps its sign as -0.01°. The signed temperature and unsigned speed and
    // voltages match the casts below, so 65535 is the top of each unsigned field.
    void selfCheckTexts_data() {
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("voltage");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("usual") << 2534 << 600 << 1250
                               << QStringList{"25.34°", "600r/min", "12.50V", "12.50V", "12.50V"};
        QTest::newRow("below zero")
            << -150 << 1200 << 0 << QStringList{"-1.50°", "1200r/min", "0.00V", "0.00V", "0.00V"};
        QTest::newRow("just below zero")
            << -1 << 0 << 65535 << QStringList{"-0.01°", "0r/min", "655.35V", "655.35V", "655.35V"};
        QTest::newRow("zero") << 0 << 65535 << 1
                              << QStringList{"0.00°", "65535r/min", "0.01V", "0.01V", "0.01V"};
    }
    void selfCheckTexts() {
        QFETCH(int, temperature);
        QFETCH(int, speed);
        QFETCH(int, voltage);
        QFETCH(QStringList, texts);
        // One voltage goes into all three voltage arguments, so the three voltage texts in each
        // row are the same.
        QCOMPARE(SelfCheckTexts(short(temperature), ushort(speed), ushort(voltage), ushort(voltage),
                                ushort(voltage)),
                 texts);
    }

    // The port name holds "%2" so that the check fails if the name is substituted into the text as
    // a placeholder. The English Ethernet text has no space after "Connect", and port 8080 is
    // fixed.
    void connectedStatus() {
        const QStringList line = {"115200", "8", "None", "1", "None"};
        QCOMPARE(SerialConnectedStatus(LANGUAGE_ENGLISH, "/tmp/%2/ttyA", line),
                 QString("Connected to /tmp/%2/ttyA : 115200, 8, None, 1, None"));
        QCOMPARE(SerialConnectedStatus(LANGUAGE_CHINESE, "COM3", line),
                 QString::fromUtf8("连接到 COM3 : 115200, 8, None, 1, None"));
        QCOMPARE(EthernetConnectedStatus(LANGUAGE_ENGLISH, "192.168.1.88"),
                 QString("Connect192.168.1.88:8080"));
        QCOMPARE(EthernetConnectedStatus(LANGUAGE_CHINESE, "192.168.1.88"),
                 QString::fromUtf8("连接到192.168.1.88:8080"));
    }

    void serialOpenFailedText() {
        QCOMPARE(SerialOpenFailedText(LANGUAGE_ENGLISH, "/tmp/%2/ttyA"),
                 QString("Serial Open error:\n/tmp/%2/ttyA"));
        QCOMPARE(SerialOpenFailedText(LANGUAGE_CHINESE, "COM3"),
                 QString::fromUtf8("串口打开失败：\nCOM3"));
    }

    // Only "MODE: TCP" and "MODE: UDP", matched exactly, change the mode; lower case, a trailing
    // space or an empty label leave the current mode as it was.
    void ethernetModeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("mode");
        QTest::newRow("tcp") << "MODE: TCP" << int(ETHERNET_UDP) << int(ETHERNET_TCP);
        QTest::newRow("udp") << "MODE: UDP" << int(ETHERNET_TCP) << int(ETHERNET_UDP);
        QTest::newRow("lower case") << "mode: tcp" << int(ETHERNET_UDP) << int(ETHERNET_UDP);
        QTest::newRow("trailing space") << "MODE: UDP " << int(ETHERNET_TCP) << int(ETHERNET_TCP);
        QTest::newRow("empty") << "" << int(ETHERNET_UDP) << int(ETHERNET_UDP);
    }
    void ethernetModeText() {
        QFETCH(QString, text);
        QFETCH(int, current);
        QFETCH(int, mode);
        QCOMPARE(EthernetModeFromText(text, current), mode);
    }
};

QTEST_GUILESS_MAIN(TestStatusTexts)
#include "tst_status_texts.moc"
