#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>

#include "device_link_steps.h"
#include "event_wait.h"
#include "relayed_pty_line.h"
#include "socat_pty_pair.h"
#include "tool_test_support.h"
#include "widget_lookup.h"

// Waits until `count` boxes have shown, far above what a loaded machine needs: a failure
// prints those that did.
#define WAIT_FOR_BOXES(count)                                                      \
    QVERIFY2(prompts->WaitForCount((count), RecordedPrompts::ExpectedBoxesWaitMs), \
             qUtf8Printable("boxes shown:" + Listed(prompts->Shown())))

// What a window test of either tool build stands on: an empty settings store, message boxes
// and file dialogs answered, the build's window, built on demand, and the device's serial
// line: a pty pair, or a line the test steers (`line`: held replies, lost requests). The
// checks below are the stories both builds tell alike; each test passes what is its device's
// own (the field it edits, the noise shaped like its replies, its boxes).
template <typename Window>
class ToolWindowFixture {
protected:
    std::unique_ptr<RecordedPrompts> prompts;
    std::unique_ptr<FileChoice> files;
    std::unique_ptr<Window> window;
    std::unique_ptr<SocatPtyPair> pty;
    std::unique_ptr<RelayedPtyLine> line;

    static QSettings Store() {
        return QSettings(QStringLiteral("ConfigParameters"), QStringLiteral("Save"));
    }
    static QString Zh(const char* text) { return QString::fromUtf8(text); }

    // The boxes both builds show, as "title | text".
    static QString ReadBox() { return Zh("读取成功 | 参数读取成功！"); }
    static QString WrittenBox() { return Zh("设置成功 | 参数设置成功,请重启设备生效！"); }
    static QString RebootBox() { return Zh("完成 | 设备重启完成"); }
    static QString ReadFailedBox() { return Zh("错误 | 数据接收超时"); }
    static QString WriteFailedBox() { return Zh("错误 | 参数写入超时"); }

    void SetUpFixture() {
        Store().clear();
        prompts.reset(new RecordedPrompts);
        files.reset(new FileChoice);
    }
    // The window goes first, then the device (`stopDevice`), then its line.
    void TearDownFixture(const std::function<void()>& stopDevice = {}) {
        window.reset();
        files.reset();
        prompts.reset();
        if (stopDevice) stopDevice();
        line.reset();
        pty.reset();
    }

    // The pty pair the device is put on; a recording one keeps every byte that crosses it.
    void StartPtyPair(bool record = false) {
        pty.reset(new SocatPtyPair);
        QVERIFY(pty->Start(60000, record));
    }

    void Start() {
        window.reset(new Window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* W(const char* name) {
        return Child<T>(*window, name);
    }
    QAction* A(const char* name) { return FindAction(window.get(), QString::fromLatin1(name)); }
    QAction* A(const QString& name) { return FindAction(window.get(), name); }
    QString Status() { return window->statusBar()->currentMessage(); }
    // The window's timer of that name ("SendTimer", "ReadTimer", "TestTimer").
    QTimer* Timer(const char* name) {
        return window->template findChild<QTimer*>(QString::fromLatin1(name));
    }
    DeviceLink* Link() { return window->template findChild<DeviceLink*>(); }
    // The status bar's note that presses wait, empty while none does.
    QString WaitingNote() {
        auto* note = window->template findChild<QLabel*>(QStringLiteral("WaitingPresses"));
        return note && note->isVisible() ? note->text() : QString();
    }

    // The window opens at the build's size where the screen is as large (the test screen is
    // smaller), with its frame on the screen.
    void CheckStartGeometry(const QSize& buildSize) {
        const QRect screen = window->screen()->availableGeometry();
        QCOMPARE(
            window->size(),
            buildSize.boundedTo(screen.size().shrunkBy(window->windowHandle()->frameMargins())));
        QVERIFY(screen.contains(window->frameGeometry()));
        QCOMPARE(window->windowTitle(), Zh("柯沃克斯科技  Korvex"));
    }

    // The baud rates the serial settings offer, in order.
    static QStringList BaudRateTexts() {
        auto* bauds = Child<QComboBox>(*TopLevelWidget("SettingsDialog"), "baudRateBox");
        QStringList texts;
        for (int i = 0; i < bauds->count(); ++i) texts << bauds->itemText(i);
        return texts;
    }

    // The connection's parameter read has shown its box; the boxes are counted from here.
    void AwaitConnectionRead() {
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadBox()});
        prompts->requests.clear();
    }

    // The device behind a line the test steers, in place of the pty pair: `startDevice` puts
    // it on the line's device end. The window starts with the line's end chosen as its port.
    void StartOnSteeredLine(const std::function<bool(const QString&)>& startDevice) {
        line.reset(new RelayedPtyLine);
        QVERIFY(line->Start());
        QVERIFY(startDevice(line->DeviceEnd()));
        Start();
        ChooseSerialPort(window.get(), line->EditorEnd());
    }

    // StartOnSteeredLine, then connects and waits for the first read's box. The test holds
    // the read's time-out: on a busy machine its resend would bring a second reply, later,
    // among the replies a story holds.
    void ConnectThroughLine(const std::function<bool(const QString&)>& startDevice) {
        StartOnSteeredLine(startDevice);
        if (QTest::currentTestFailed()) return;
        A("Connection")->trigger();
        Timer("ReadTimer")->stop();
        AwaitConnectionRead();
    }

    // The rows of CheckProductMessage: the language, the box's title and text.
    static void AddProductMessageColumns() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
    }
    // The product message in the row's language: its box has no parent window.
    void CheckProductMessage() {
        QFETCH(bool, english);
        QFETCH(QString, title);
        QFETCH(QString, text);
        if (english) A("English")->trigger();
        A("ProductMessage")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{title + " | " + text});
        QCOMPARE(prompts->requests.first().parent, nullptr);
    }

    // A write the device does not answer is reported failed, on the window, once its
    // time-out has run out.
    void CheckWriteReportedAfterItsTimeOut() {
        const qint64 writtenAt = MonotonicMs();
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WriteFailedBox()});
        QVERIFY(prompts->requests.first().atMs - writtenAt >=
                EarliestMs(DeviceLink::kWriteTimeoutMs));
        QCOMPARE(prompts->requests.first().parent, window.get());
    }

    // The user writes; the device's acknowledgement is held on the line and the write's
    // time-out stopped, so the write stays awaited until the test releases the reply.
    void WriteAwaitedWithItsAcknowledgementHeld() {
        line->HoldReplies();
        A("DownLoad")->trigger();
        Timer("SendTimer")->stop();
        QTRY_COMPARE(line->HeldBytes(), 8);
    }

    // Upload, Product Message and ReBoot pressed while a request is awaited: all three wait
    // their turn, and the status bar says so.
    void PressThreeWhileARequestIsAwaited() {
        A("Upload")->trigger();
        A("ProductMessage")->trigger();
        A("ReBoot")->trigger();
        QCOMPARE(WaitingNote(), Zh("等待设备应答, 排队的请求: 3"));
    }

    // Presses while a write is awaited wait their turn, in order, and the status bar says how
    // many wait, in either language; each ends in its own box, in the order pressed: `shown`,
    // the write's first. The test holds the replies and the write's time-out.
    void CheckPressesWhileAWriteIsAwaited(const QStringList& shown) {
        WriteAwaitedWithItsAcknowledgementHeld();
        PressThreeWhileARequestIsAwaited();
        if (QTest::currentTestFailed()) return;
        A("English")->trigger();
        QCOMPARE(WaitingNote(), QString("Waiting for the device, requests queued: 3"));
        A("Chinese")->trigger();
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        QCOMPARE(WaitingNote(), QString());
    }

    // A write awaited while the serial settings reopen the port is answered by its
    // acknowledgement on the reopened port. The test holds the write's time-out.
    void CheckWriteAwaitedAcrossAReopen() {
        WriteAwaitedWithItsAcknowledgementHeld();
        ChooseSerialPort(window.get(), line->EditorEnd());
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WrittenBox()});
    }

    // A slow device: every acknowledgement comes after its write's time-out, and the user
    // writes again, a new value in `field`, after each time-out box. Each write waits for the
    // acknowledgement before it; the device refuses the third, which is never reported
    // written. `refuseThird` runs once that write is pressed and the acknowledgement before it
    // let through: it makes the device refuse the write and returns once the refusal is held.
    void CheckSlowDeviceNeverPassesARefusedWrite(QSpinBox* field,
                                                 const std::function<void()>& refuseThird) {
        line->HoldReplies();
        field->setValue(11);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WriteFailedBox()});
        for (int write = 2; write <= 3; ++write) {
            QTRY_COMPARE(line->HeldBytes(), 8);
            field->setValue(11 * write);
            A("DownLoad")->trigger();
            // The write waits; the reply to the read that settles the line joins the held
            // acknowledgement.
            QTRY_VERIFY(line->HeldBytes() > 8);
            line->ReleaseReplies();
            line->HoldReplies();
            if (write == 3) refuseThird();
            QTRY_COMPARE_BOXES(*prompts, Shown, QVector<QString>(write, WriteFailedBox()).toList());
        }
        COMPARE_LISTS(TitlesAfterReleasing(),
                      (QStringList{Zh("错误"), Zh("错误"), Zh("错误"), Zh("产品信息")}));
    }

    // A write acknowledged only after its time-out was reported failed stays failed: the late
    // acknowledgement shows no box. The write set `field` to `value`.
    void CheckLateWriteAcknowledgementShowsNothing(QSpinBox* field, int value) {
        line->HoldReplies();
        field->setValue(value);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{WriteFailedBox()});
        QTRY_COMPARE(line->HeldBytes(), 8);
        COMPARE_LISTS(TitlesAfterReleasing(), (QStringList{Zh("错误"), Zh("产品信息")}));
    }

    // The acknowledgement of a write that timed out is still owed when the user writes again,
    // `values` in `field`: the next write waits for it, and the status bar says so. Once it
    // has come the next write goes; lost on the line (`secondLost`) with the read that
    // settled the line (`settlingBytes`), it times out in turn. `beforeSecond` runs before
    // the second write is pressed, `heldMs` after the acknowledgement was held: no time makes
    // the link take it as lost. The boxes are `shown`.
    void CheckNextWriteWaitsForTheLateAcknowledgement(QSpinBox* field, const QList<int>& values,
                                                      bool secondLost, int settlingBytes,
                                                      const QStringList& shown,
                                                      const std::function<void()>& beforeSecond,
                                                      int heldMs = 0) {
        line->HoldReplies();
        field->setValue(values.value(0));
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown.mid(0, 1));
        QTRY_COMPARE(line->HeldBytes(), 8);
        QTest::qWait(heldMs);
        field->setValue(values.value(1));
        line->LoseRequests(secondLost);
        beforeSecond();
        A("DownLoad")->trigger();
        QCOMPARE(WaitingNote(), Zh("等待设备应答, 排队的请求: 1"));
        if (secondLost) QTRY_COMPARE(line->LostBytes(), settlingBytes);
        line->ReleaseReplies();
        if (secondLost) QTRY_COMPARE(line->LostBytes(), settlingBytes + 23);
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
        QCOMPARE(WaitingNote(), QString());
    }

    // A read reported failed stays failed: its replies, `heldBytes` of them, change nothing
    // when they come, and `value`, set in `field` before the read, stays.
    void CheckReadReportedFailedStaysFailed(QSpinBox* field, int value, int heldBytes) {
        line->HoldReplies();
        field->setValue(value);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{ReadFailedBox()});
        QTRY_COMPARE(line->HeldBytes(), heldBytes);
        COMPARE_LISTS(TitlesAfterReleasing(), (QStringList{Zh("错误"), Zh("产品信息")}));
        QCOMPARE(field->value(), value);
    }

    // Noise shaped like the replies to a request that timed out settles nothing. The rows of
    // CheckNoiseSettlesNothing: the press, the noise of the build's device, how many bytes
    // of replies the timed-out press is owed, and its time-out box and answered box.
    static void AddNoiseColumns() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<int>("lateBytes");
        QTest::addColumn<QString>("timedOut");
        QTest::addColumn<QString>("answered");
    }

    // The press times out, `field` set to values[0], its replies (`lateBytes`) held; the
    // noise comes; the same press again, `field` set to values[1], is lost on the line with
    // the settling read before it, and only then the late replies come. They may be the
    // first press's, so they answer nothing: the second press ends in its own time-out box
    // and the field keeps values[1]. Had the noise taken the place of the sends it looks like
    // the replies to, the second press would have gone at once and taken the late replies:
    // a success for a request the device never got. The same press once more, `field` set to
    // values[2], the line passing again, waits for a settling read's reply, goes, and its own
    // reply answers it. `sent` gets the frames the window sent from the second press on.
    void CheckNoiseSettlesNothing(QSpinBox* field, const QList<int>& values,
                                  QList<QByteArray>* sent) {
        QFETCH(QString, press);
        QFETCH(QByteArray, noise);
        QFETCH(int, lateBytes);
        QFETCH(QString, timedOut);
        QFETCH(QString, answered);
        line->HoldReplies();
        field->setValue(values.value(0));
        A(press)->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{timedOut});
        QTRY_COMPARE(line->HeldBytes(), lateBytes);
        const QByteArray late = line->Held();
        PassAlone(noise);
        if (QTest::currentTestFailed()) return;

        // The second press has gone out, after the settling read it may wait for, and the
        // line has lost every byte sent for it.
        QSignalSpy frames(Link(), &DeviceLink::FrameReady);
        const int lostBefore = line->LostBytes();
        line->LoseRequests(true);
        field->setValue(values.value(1));
        A(press)->trigger();
        VERIFY_WAIT_UNTIL(WaitingNote().isEmpty() &&
                              line->LostBytes() - lostBefore == Frames(frames).join().size(),
                          RecordedPrompts::ExpectedBoxesWaitMs,
                          QString("%1 bytes lost of %2 sent, waiting note \"%3\"")
                              .arg(line->LostBytes() - lostBefore)
                              .arg(Frames(frames).join().size())
                              .arg(WaitingNote()));
        line->ReplaceHeld(late);
        line->ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{timedOut, timedOut}));
        QCOMPARE(field->value(), values.value(1));

        line->LoseRequests(false);
        field->setValue(values.value(2));
        A(press)->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, (QStringList{timedOut, timedOut, answered}));
        *sent = Frames(frames);
    }

    // Only `bytes` come from the device's side of the line, alone, and the window has read
    // them; replies are held again after them.
    void PassAlone(const QByteArray& bytes) {
        QSignalSpy arrived(window->template findChild<QSerialPort*>(), &QSerialPort::readyRead);
        line->ReplaceHeld(bytes);
        line->ReleaseReplies();
        line->HoldReplies();
        VERIFY_WAIT_UNTIL(!arrived.isEmpty(), RecordedPrompts::ExpectedBoxesWaitMs,
                          QString("nothing"));
    }

    // The frames a spy on DeviceLink::FrameReady caught, in order.
    static QList<QByteArray> Frames(const QSignalSpy& spy) {
        QList<QByteArray> frames;
        for (const QList<QVariant>& frame : spy) frames << frame.at(0).toByteArray();
        return frames;
    }

    // The rows of CheckPressesAfterALostFrame, with the boxes of the build's answered read,
    // write and product read.
    static void AddLostFrameRows(const QString& product) {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("read") << QStringList{"Upload", "ProductMessage"} << false
                              << QStringList{ReadFailedBox(), ReadBox(), product};
        QTest::newRow("write") << QStringList{"DownLoad", "Upload"} << false
                               << QStringList{WriteFailedBox(), WrittenBox(), ReadBox()};
        QTest::newRow("product read") << QStringList{"ProductMessage", "Upload"} << false
                                      << QStringList{ReadFailedBox(), product, ReadBox()};
        QTest::newRow("write, the device unplugged")
            << QStringList{"DownLoad", "Upload"} << true
            << QStringList{WriteFailedBox(), WriteFailedBox(), ReadFailedBox()};
    }

    // A request lost on the line, as when the device is unplugged: the first of `presses`
    // ends in its time-out box, the first of `shown`. Then all of `presses` are pressed, and
    // the line answers again unless `unplugged`: their boxes, the rest of `shown`, come in
    // press order, freed by a reply that settled the line.
    void CheckPressesAfterALostFrame() {
        QFETCH(QStringList, presses);
        QFETCH(bool, unplugged);
        QFETCH(QStringList, shown);
        line->LoseRequests(true);
        A(presses.first())->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown.mid(0, 1));
        line->LoseRequests(unplugged);
        for (const QString& press : presses) A(press)->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
    }

    // The titles of the boxes once the replies the line held are released and read, and the
    // product message asked for behind them has shown: whatever the replies set off shows
    // before it.
    QStringList TitlesAfterReleasing() {
        QSignalSpy arrived(window->template findChild<QSerialPort*>(), &QSerialPort::readyRead);
        line->ReleaseReplies();
        if (!WaitUntil([&] { return !arrived.isEmpty(); }, 30000))
            return {"the released replies were not read"};
        A("ProductMessage")->trigger();
        if (!WaitUntil([&] { return prompts->Titles().contains(Zh("产品信息")); }, 30000))
            return prompts->Titles() << "no product message";
        return prompts->Titles();
    }
};
