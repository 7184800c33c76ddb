#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "gyroemulator.h"
#include "mainwindow.h"
#include "relayed_pty_line.h"
#include "tool_window_fixture.h"

// The gyroscope build's window on two gyroscopes, each behind a line the test steers: port A
// (the fixture's line) and port B. The serial settings move the window from one to the other
// and back, as a user with two devices does. A reply on one port proves nothing about the
// sends on the other.
class TestGyroWindowPorts : public QObject, ToolWindowFixture<MainWindow> {
    Q_OBJECT

    std::unique_ptr<GyroEmulator> gyroA;
    std::unique_ptr<GyroEmulator> gyroB;
    std::unique_ptr<RelayedPtyLine> lineB;

    static constexpr quint16 kAddressOnB = 7;

    QSpinBox* Address() { return W<QSpinBox>("SensorAddress"); }

    // Connects to A, whose gyroscope holds `addressOnA`, with B's gyroscope on its own line.
    void ConnectToAWithBBeside(quint16 addressOnA) {
        lineB.reset(new RelayedPtyLine);
        QVERIFY(lineB->Start());
        gyroB.reset(new GyroEmulator);
        gyroB->setParameters({1, kAddressOnB, 1, 1, 1, 1, 50, 50});
        QVERIFY(gyroB->open(lineB->DeviceEnd()));
        ConnectThroughLine([this, addressOnA](const QString& deviceEnd) {
            gyroA.reset(new GyroEmulator);
            gyroA->setParameters({1, addressOnA, 1, 1, 1, 1, 50, 50});
            return gyroA->open(deviceEnd);
        });
    }

    // Port B is chosen, and a parameter read there is answered: `shown` are the boxes then.
    void UploadOnB(const QStringList& shown) {
        ChooseSerialPort(window.get(), lineB->EditorEnd());
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        QCOMPARE(Address()->value(), int(kAddressOnB));
    }

    // Back on port A, whose line now loses every request, `press` is pressed; once a byte of
    // it or of a read that settles the line is lost, A's held replies come.
    void PressOnALosingItsRequests(const char* press) {
        ChooseSerialPort(window.get(), line->EditorEnd());
        line->LoseRequests(true);
        A(press)->trigger();
        QTRY_VERIFY(line->LostBytes() > 0);
        line->ReleaseReplies();
    }

private slots:
    void init() { SetUpFixture(); }

    void cleanup() {
        TearDownFixture([this] {
            gyroA.reset();
            gyroB.reset();
            lineB.reset();
        });
    }

    // Save 11 on A, its acknowledgement late; an answered Upload on B; back on A, Save 33,
    // lost on the line. A's late acknowledgement is owed to the first write: the second
    // ends in its time-out box, and A holds 11.
    void lateAcknowledgementOnAAnswersNoWriteAfterB_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("writeFailed");
        QTest::addColumn<QString>("read");
        QTest::newRow("Chinese") << false << WriteFailedBox() << ReadBox();
        QTest::newRow("English") << true << "Error | Write Parameters OverTimer"
                                 << "Successful | Parameters Read Successful";
    }
    void lateAcknowledgementOnAAnswersNoWriteAfterB() {
        QFETCH(bool, english);
        QFETCH(QString, writeFailed);
        QFETCH(QString, read);
        ConnectToAWithBBeside(5);
        if (QTest::currentTestFailed()) return;
        if (english) A("English")->trigger();
        line->HoldReplies();
        Address()->setValue(11);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{writeFailed});
        QTRY_COMPARE(line->HeldBytes(), 8);
        UploadOnB({writeFailed, read});
        if (QTest::currentTestFailed()) return;
        Address()->setValue(33);
        PressOnALosingItsRequests("DownLoad");
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{writeFailed, read, writeFailed}));
        QCOMPARE(gyroA->parameters().at(1), quint16(11));
    }

    // Upload on A, whose gyroscope holds 5, its replies late; Save 11 there, its
    // acknowledgement late behind them; an answered Upload on B; back on A, Upload, lost on
    // the line. A's late replies answer none of it: it ends in its time-out box, and the
    // page keeps what B read, not the 5 A no longer holds.
    void lateParameterRepliesOnAAnswerNoReadAfterB() {
        ConnectToAWithBBeside(5);
        if (QTest::currentTestFailed()) return;
        line->HoldReplies();
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        QTRY_COMPARE(line->HeldBytes(), 2 * 23);
        Address()->setValue(11);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{ReadFailedBox(), WriteFailedBox()}));
        QTRY_COMPARE(line->HeldBytes(), 2 * 23 + 8);
        UploadOnB({ReadFailedBox(), WriteFailedBox(), ReadBox()});
        if (QTest::currentTestFailed()) return;
        PressOnALosingItsRequests("Upload");
        QTRY_COMPARE_BOXES(
            *prompts, Shown,
            (QStringList{ReadFailedBox(), WriteFailedBox(), ReadBox(), ReadFailedBox()}));
        QCOMPARE(Address()->value(), int(kAddressOnB));
        QCOMPARE(gyroA->parameters().at(1), quint16(11));
    }
};

QTEST_MAIN(TestGyroWindowPorts)
#include "tst_gyro_window_ports.moc"
