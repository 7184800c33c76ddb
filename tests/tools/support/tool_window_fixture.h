#pragma once

#include <QAction>
#include <QLabel>
#include <QSerialPort>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "device_link_steps.h"
#include "event_wait.h"
#include "tool_test_support.h"
#include "widget_lookup.h"

// Waits until `count` boxes have shown, far above what a loaded machine needs: a failure
// prints those that did.
#define WAIT_FOR_BOXES(count)                                                      \
    QVERIFY2(prompts->WaitForCount((count), RecordedPrompts::ExpectedBoxesWaitMs), \
             qUtf8Printable("boxes shown:" + Listed(prompts->Shown())))

// What a window test of either tool build stands on: an empty settings store, message boxes
// and file dialogs answered, and the build's window, built on demand.
template <typename Window>
class ToolWindowFixture {
protected:
    std::unique_ptr<RecordedPrompts> prompts;
    std::unique_ptr<FileChoice> files;
    std::unique_ptr<Window> window;

    static QSettings Store() {
        return QSettings(QStringLiteral("ConfigParameters"), QStringLiteral("Save"));
    }
    static QString Zh(const char* text) { return QString::fromUtf8(text); }

    void SetUpFixture() {
        Store().clear();
        prompts.reset(new RecordedPrompts);
        files.reset(new FileChoice);
    }
    void TearDownFixture() {
        window.reset();
        files.reset();
        prompts.reset();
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
    QString Status() { return window->statusBar()->currentMessage(); }
    // The window's timer of that name ("SendTimer", "ReadTimer", "TestTimer").
    QTimer* Timer(const char* name) {
        return window->template findChild<QTimer*>(QString::fromLatin1(name));
    }
    // The status bar's note that presses wait, empty while none does.
    QString WaitingNote() {
        auto* note = window->template findChild<QLabel*>(QStringLiteral("WaitingPresses"));
        return note && note->isVisible() ? note->text() : QString();
    }

    // The user writes; the device's acknowledgement is held on `line` and the write's
    // time-out stopped, so the write stays awaited until the test releases the reply.
    template <typename Line>
    void WriteAwaitedWithItsAcknowledgementHeld(Line& line) {
        line.HoldReplies();
        A("DownLoad")->trigger();
        Timer("SendTimer")->stop();
        QTRY_COMPARE(line.HeldBytes(), 8);
    }

    // Upload, Product Message and ReBoot pressed while a request is awaited: all three wait
    // their turn, and the status bar says so.
    void PressThreeWhileARequestIsAwaited() {
        A("Upload")->trigger();
        A("ProductMessage")->trigger();
        A("ReBoot")->trigger();
        QCOMPARE(WaitingNote(), Zh("等待设备应答, 排队的请求: 3"));
    }

    // A write awaited while the serial settings reopen the port is answered by its
    // acknowledgement on the reopened port. The test holds the write's time-out.
    template <typename Line>
    void CheckWriteAwaitedAcrossAReopen(Line& line) {
        WriteAwaitedWithItsAcknowledgementHeld(line);
        ChooseSerialPort(window.get(), line.EditorEnd());
        line.ReleaseReplies();
        QTRY_COMPARE_BOXES(*prompts, Shown,
                           QStringList{Zh("设置成功 | 参数设置成功,请重启设备生效！")});
    }

    // A slow device: every acknowledgement comes after its write's time-out, and the user
    // writes again, a new value in `field`, after each time-out box. Each write waits for the
    // acknowledgement before it; the device refuses the third, which is never reported
    // written. `refuseThird` runs once that write is pressed and the acknowledgement before it
    // let through: it makes the device refuse the write and returns once the refusal is held.
    template <typename Line>
    void CheckSlowDeviceNeverPassesARefusedWrite(Line& line, QSpinBox* field,
                                                 const std::function<void()>& refuseThird) {
        const QString timedOut = Zh("错误 | 参数写入超时");
        line.HoldReplies();
        field->setValue(11);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{timedOut});
        for (int write = 2; write <= 3; ++write) {
            QTRY_COMPARE(line.HeldBytes(), 8);
            field->setValue(11 * write);
            A("DownLoad")->trigger();
            // The write waits; the reply to the read that settles the line joins the held
            // acknowledgement.
            QTRY_VERIFY(line.HeldBytes() > 8);
            line.ReleaseReplies();
            line.HoldReplies();
            if (write == 3) refuseThird();
            QTRY_COMPARE_BOXES(*prompts, Shown, QVector<QString>(write, timedOut).toList());
        }
        QCOMPARE(TitlesAfterReleasing(line),
                 (QStringList{Zh("错误"), Zh("错误"), Zh("错误"), Zh("产品信息")}));
    }

    // A write acknowledged only after its time-out was reported failed stays failed: the late
    // acknowledgement shows no box. The write set `field` to `value`.
    template <typename Line>
    void CheckLateWriteAcknowledgementShowsNothing(Line& line, QSpinBox* field, int value) {
        line.HoldReplies();
        field->setValue(value);
        A("DownLoad")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{Zh("错误 | 参数写入超时")});
        QTRY_COMPARE(line.HeldBytes(), 8);
        COMPARE_LISTS(TitlesAfterReleasing(line), (QStringList{Zh("错误"), Zh("产品信息")}));
    }

    // A read reported failed stays failed: its replies, `heldBytes` of them, change nothing
    // when they come, and `value`, set in `field` before the read, stays.
    template <typename Line>
    void CheckReadReportedFailedStaysFailed(Line& line, QSpinBox* field, int value, int heldBytes) {
        line.HoldReplies();
        field->setValue(value);
        A("Upload")->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, QStringList{Zh("错误 | 数据接收超时")});
        QTRY_COMPARE(line.HeldBytes(), heldBytes);
        COMPARE_LISTS(TitlesAfterReleasing(line), (QStringList{Zh("错误"), Zh("产品信息")}));
        QCOMPARE(field->value(), value);
    }

    // The rows of CheckPressesAfterALostFrame, with the boxes of the build's answered read,
    // write and product read.
    static void AddLostFrameRows(const QString& read, const QString& written,
                                 const QString& product) {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<QStringList>("shown");
        const QString readTimedOut = Zh("错误 | 数据接收超时");
        const QString writeTimedOut = Zh("错误 | 参数写入超时");
        QTest::newRow("read") << QStringList{"Upload", "ProductMessage"} << false
                              << QStringList{readTimedOut, read, product};
        QTest::newRow("write") << QStringList{"DownLoad", "Upload"} << false
                               << QStringList{writeTimedOut, written, read};
        QTest::newRow("product read") << QStringList{"ProductMessage", "Upload"} << false
                                      << QStringList{readTimedOut, product, read};
        QTest::newRow("write, the device unplugged")
            << QStringList{"DownLoad", "Upload"} << true
            << QStringList{writeTimedOut, writeTimedOut, readTimedOut};
    }

    // A request lost on the line, as when the device is unplugged: the first of `presses`
    // ends in its time-out box, the first of `shown`. Then all of `presses` are pressed, and
    // the line answers again unless `unplugged`: their boxes, the rest of `shown`, come in
    // press order, freed by a reply that settled the line.
    template <typename Line>
    void CheckPressesAfterALostFrame(Line& line, const QStringList& presses, bool unplugged,
                                     const QStringList& shown) {
        line.LoseRequests(true);
        A(qPrintable(presses.first()))->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown.mid(0, 1));
        line.LoseRequests(unplugged);
        for (const QString& press : presses) A(qPrintable(press))->trigger();
        QTRY_COMPARE_BOXES(*prompts, Shown, shown);
    }

    // The titles of the boxes once the replies `line` held are released and read, and the
    // product message asked for behind them has shown: whatever the replies set off shows
    // before it.
    template <typename Line>
    QStringList TitlesAfterReleasing(Line& line) {
        QSignalSpy arrived(window->template findChild<QSerialPort*>(), &QSerialPort::readyRead);
        line.ReleaseReplies();
        if (!WaitUntil([&] { return !arrived.isEmpty(); }, 30000))
            return {"the released replies were not read"};
        A("ProductMessage")->trigger();
        if (!WaitUntil([&] { return prompts->Titles().contains(Zh("产品信息")); }, 30000))
            return prompts->Titles() << "no product message";
        return prompts->Titles();
    }
};
