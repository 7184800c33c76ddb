#pragma once

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QHash>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "create.h"
#include "discovery_responder.h"
#include "editor_build.h"
#include "ethernet_discovery.h"
#include "ethnertsetting.h"
#include "event_wait.h"
#include "mainwindow_fixture.h"
#include "project_file.h"
#include "replies_after_time_outs.h"
#include "scanner_endpoints.h"
#include "scanner_frames.h"
#include "scanner_peer.h"
#include "sensor_setting_layout.h"
#include "serial_comm.h"
#include "settingsdialog.h"
#include "socat_pty_pair.h"

// The main window against the emulated scanner of the build's line, which the test presets
// before it connects.
template <typename Emulator>
struct EmulatedLinkWindow : MainWindowFixture {
    static constexpr quint16 ScannerPort = 8080;
    // The link gives up after its resends, each waiting one reply time-out; the rest is room
    // for a loaded machine.
    static constexpr int GiveUpWaitMs =
        (SERIAL_COMM::MaxRetries + 1) * EditorBuild::ReplyTimeoutMs + 10000;
    // Ends only the wait for a whole transfer or a reply, far above what a loaded machine
    // needs (a read-all takes seconds).
    static constexpr int TransferWaitMs = 120000;

    Emulator emulator;
    ScannerEndpoints endpoints{&emulator};
    std::unique_ptr<SocatPtyPair> pty;
    int parameterReplies = 0;  // counted once AnswerFirstParameterRequestLate is in force

    // A scanner that hangs up on the pty pulls the cable out.
    EmulatedLinkWindow() {
        QObject::connect(&emulator, &ScannerPeer::HangUp, &emulator, [this](int channel) {
            if (channel == ScannerEndpoints::ChannelSerial && pty) pty->Stop();
        });
    }

    // The user picks the pty in the serial settings dialog and confirms.
    bool ConnectSerial() {
        pty = std::make_unique<SocatPtyPair>();
        if (!pty->Start() || !endpoints.OpenSerial(pty->DeviceEnd())) return false;
        return PickSerialPort();
    }

    bool PickSerialPort() {
        Action("SerialSetting")->trigger();
        auto* dialog = TopLevel<SettingsDialog>();
        auto* ports = dialog->findChild<QComboBox*>("serialPortInfoListBox");
        ports->addItem(pty->EditorEnd());
        ports->setCurrentText(pty->EditorEnd());
        QTest::mouseClick(dialog->findChild<QPushButton*>("Enter"), Qt::LeftButton);
        return Action("DisConnection")->isEnabled();
    }

    // The user picks `port` on the start dialog's Serial tab, as typed, and connects; true once
    // the link is open.
    bool ConnectFromStartDialog(const QString& port) {
        Create* start = window->StartDialog();
        auto* ports = start->findChild<QComboBox*>("comboBox_Serial");
        ports->insertItem(0, port);
        ports->setCurrentIndex(0);
        start->findChild<QTabWidget*>("ConnecttabWidget")->setCurrentIndex(0);
        start->findChild<QPushButton*>("Button_Connect")->click();
        return Action("DisConnection")->isEnabled();
    }

    // The serial settings dialog lists, and has chosen, a port no machine has: a connect that
    // takes its choice fails, and never reaches a device of the machine.
    void ListAbsentPortInTheSerialDialog() {
        auto* dialog = TopLevel<SettingsDialog>();
        dialog->SetPortSource([] {
            return QList<QStringList>{
                SettingsDialog::PortEntry("ttyNoSuchPort0", "", "", "", "", 0, 0)};
        });
        dialog->fillPortsInfo();
    }

    // The scanners `responder` answers for, each with the mode it announces, in the order
    // they answer.
    using FoundScanners = QList<QPair<QString, QByteArray>>;

    // Both dialogs' searches go out on loopback: the base build's discovery searches from
    // the local addresses it looks up, which the fixture leaves it none of.
    static void SearchFromLoopback() {
        EthernetDiscovery::SetAddressLookup(
            [] { return QList<QHostAddress>{QHostAddress::LocalHost}; });
    }

    // Once `responder` has taken its `search`th search, each scanner answers it; true once
    // `list`, a dialog's list of found scanners, shows them all in that order.
    static bool FindScanners(DiscoveryResponder& responder, int search,
                             const FoundScanners& scanners, QComboBox* list) {
        if (!WaitUntil([&] { return responder.searches.size() >= search; }, TransferWaitMs))
            return false;
        for (const auto& scanner : scanners)
            DiscoveryResponder::Answer(scanner.first,
                                       "HTTP/1.1 200 OK\r\n" + scanner.second + "\r\n",
                                       responder.searches.at(search - 1));
        QStringList expected;
        for (const auto& scanner : scanners) expected << scanner.first;
        return WaitUntil(
            [&] {
                QStringList listed;
                for (int item = 0; item < list->count(); ++item) listed << list->itemText(item);
                return listed == expected;
            },
            TransferWaitMs);
    }

    // The user searches on the start dialog's Ethernet tab, where `scanners` answer, picks
    // `address` and connects; true once the link is open.
    bool ConnectFromStartDialog(DiscoveryResponder& responder, const FoundScanners& scanners,
                                const QString& address) {
        Create* start = window->StartDialog();
        start->findChild<QTabWidget*>("ConnecttabWidget")->setCurrentIndex(1);
        start->findChild<QPushButton*>("Button_Refresh_ETH")->click();
        auto* list = start->findChild<QComboBox*>("comboBox_Ethernet");
        if (!FindScanners(responder, responder.searches.size() + 1, scanners, list)) return false;
        list->setCurrentIndex(list->findText(address));
        start->findChild<QPushButton*>("Button_Connect")->click();
        return LinkOpens();
    }

    // The user opens Setting › Ethernet Setting, where `scanners` answer its search, picks
    // `address` and cancels.
    bool ChooseInTheEthernetDialogAndCancel(DiscoveryResponder& responder,
                                            const FoundScanners& scanners, const QString& address) {
        const int search = responder.searches.size() + 1;
        Action("EthnernetSetting")->trigger();
        auto* dialog = TopLevel<EthnertSetting>();
        auto* list = dialog->findChild<QComboBox*>("Eth_ComboBox");
        if (!FindScanners(responder, search, scanners, list)) return false;
        list->setCurrentIndex(list->findText(address));
        dialog->findChild<QPushButton*>("Cancel")->click();
        return !dialog->isVisible();
    }

    // The emulator listens in `mode` and the window takes that mode, as a discovery reply
    // names it; the caller then opens the link.
    bool ListenEthernet(EthernetMode mode) {
        const bool listening = mode == ETHERNET_TCP ? endpoints.ListenTcp(ScannerPort)
                                                    : endpoints.ListenUdp(ScannerPort);
        window->CreatEthnertModeSignalSlot(mode == ETHERNET_TCP ? "MODE: TCP" : "MODE: UDP");
        return listening;
    }

    bool LinkOpens() {
        return WaitUntil([this] { return Action("DisConnection")->isEnabled(); }, 5000);
    }

    // The link's time-outs come when the test says, never by the clock: its reply timer is set
    // beyond reach, and a request whose reply the scanner keeps back (a Silent or Hold fault)
    // times out as soon as the scanner has taken it, from the event loop as the timer would,
    // if the link still awaits it. A reply held back then comes after its request's time-out
    // however slow the machine, and a give-up takes no seconds of waiting.
    void TimeOutWhatTheScannerKeepsBack() {
        SERIAL_COMM* link = window->findChild<SERIAL_COMM*>();
        TestDecidesTimeOuts(*link);
        QObject::connect(&emulator, &ScannerPeer::ReplyKeptBack, link,
                         [link](const QByteArray& tag) {
                             const PENDING_CMD request = RequestOf(tag);
                             QTimer::singleShot(0, link, [link, request] {
                                 if (request != CMD_NONE && link->PendingCmd() == request)
                                     link->ReadWriteOverTime();
                             });
                         });
    }

    // The request the link awaits once it has sent a frame with `tag`; CMD_NONE for one it
    // awaits no reply to.
    static PENDING_CMD RequestOf(const QByteArray& tag) {
        using namespace ScannerFrame;
        static const QHash<QByteArray, PENDING_CMD> requests = {
            {TagRPrda, CMD_RPRDA}, {TagRScan, CMD_RSCAN}, {TagRStre, CMD_RSTRE},
            {TagRBoot, CMD_RBOOT}, {TagRArea, CMD_RAREA}, {TagWArea, CMD_WAREA},
            {TagRPara, CMD_RPARA}, {TagWPara, CMD_WPARA}, {TagRCase, CMD_RCASE},
            {TagWCase, CMD_WCASE}, {TagWSimu, CMD_WSIMU}, {TagSCtrl, CMD_SCTRL},
            {TagWLedp, CMD_WLEDP}};
        return requests.value(tag, CMD_NONE);
    }

    // The window on screen with the data table's dock open and in front of the docks it
    // may share a tab with; nullptr when the table does not come into view.
    QTableWidget* ShowDataTable() {
        window->show();
        auto* dock = Form<QDockWidget>("DataTableDock");
        dock->show();
        dock->raise();
        auto* table = Form<QTableWidget>("DataTableWidget");
        return WaitUntil([table] { return table->isVisible(); }, 5000) ? table : nullptr;
    }

    // The user opens, through the start dialog, a 50 m project that holds what the dock shows
    // with `octets` as the scanner's address (the section's last four lines).
    bool OpenProjectWithAddress(const QVector<int32_t>& octets) {
        QVector<int32_t> values;
        for (const SensorSettingLine& line : SensorSettingLayout())
            values << (line.kind == SensorSettingLine::ListIndex
                           ? Form<QComboBox>(line.widget)->currentIndex()
                           : Form<QSpinBox>(line.widget)->value());
        std::copy(octets.begin(), octets.end(), values.end() - octets.size());
        QTemporaryDir dir;
        QFile file(dir.filePath("address.project"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(ProjectFile::Encode(LASER50, values, areaCaseData.areas)) < 0)
            return false;
        file.close();
        RecordingFileNames fileNames;
        fileNames.names.enqueue(file.fileName());
        emit window->StartDialog()->OpenProjectSignal();
        return fileNames.asked.size() == 1;
    }

    // The scanner's stored addresses that the octet boxes cannot show whole, each with the
    // address the project opened afterwards holds; `sent` gives, row by row, the address
    // bytes the line's "WPara" then carries.
    static void AddProjectAddressRows(const QList<QByteArray>& sent) {
        QTest::addColumn<int>("storedHigh");
        QTest::addColumn<int>("storedLow");
        QTest::addColumn<QVector<int32_t>>("inFile");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("stored 10.0.0.5")
            << 0x0A00 << 0x0005 << QVector<int32_t>{192, 168, 1, 88} << sent.at(0);
        QTest::newRow("stored 192.168.3.0")
            << 0xC0A8 << 0x0300 << QVector<int32_t>{192, 168, 3, 1} << sent.at(1);
        QTest::newRow("stored 192.168.3.255")
            << 0xC0A8 << 0x03FF << QVector<int32_t>{192, 168, 3, 254} << sent.at(2);
    }

    // The scanner answers the read-all's first parameter request only once the link has asked
    // again and taken the answer to that: the late reply comes after the read-all has ended,
    // long enough after it for a few edits.
    static constexpr int LateParameterReplyMs = 3000;
    void AnswerFirstParameterRequestLate() {
        emulator.AddFault({ScannerFrame::TagRPara, EmulatorFault::Late,
                           EditorBuild::ReplyTimeoutMs + LateParameterReplyMs, 0, 1});
        QObject::connect(&emulator, &ScannerPeer::Transmit, &emulator,
                         [this](int, const QByteArray& bytes) {
                             parameterReplies += bytes.startsWith(ScannerFrame::TagRPara);
                         });
    }

    // The late reply has gone out once the scanner has sent two parameter replies. A product
    // request sent after it is answered behind it on the same channel, so once the product
    // box shows, the window has taken the late reply.
    bool LateParameterReplyTaken() {
        return WaitUntil([this] { return parameterReplies == 2; },
                         EditorBuild::ReplyTimeoutMs + LateParameterReplyMs + 10000) &&
               ProductBoxComesNext();
    }

    // The user asks for the product information, and its box is the next one. The request
    // leaves on a later pass of the event loop than anything already posted, and the scanner
    // answers behind all it sent before: once the box shows, the window has taken all that.
    // Where another box came, or none, the test fails here naming the boxes since the request.
    bool ProductBoxComesNext() {
        const int boxes = prompts.requests.size();
        Action("SensorInformation")->trigger();
        const bool next =
            WaitUntil([&] { return prompts.requests.size() > boxes; }, TransferWaitMs) &&
            prompts.requests.size() == boxes + 1 &&
            prompts.requests.last().title == QString::fromUtf8("产品信息");
        if (!next) {
            const QStringList seen = prompts.Shown().mid(boxes);
            QTest::qFail(qPrintable("the boxes after the product request: " +
                                    (seen.isEmpty() ? QString("none") : seen.join(" / "))),
                         __FILE__, __LINE__);
        }
        return next;
    }

    // After a read-all that brought `read` into case 0, with its late parameter reply to come
    // (AnswerFirstParameterRequestLate): three edits of the case, the late reply, then Undo
    // until it is disabled. Each case Undo shows is an edit or `read`, the last one `read`.
    void CheckUndoStopsAtTheReadCase(const AreaCaseRecord& read) {
        QVERIFY(!Action("Undo")->isEnabled());
        QList<AreaCaseRecord> shown{read};
        for (const char* shape : {"ButtonArcOut1", "ButtonPolygonOut1", "ButtonRectangleOut1"}) {
            Form<QToolButton>(shape)->click();
            shown << areaCaseData.areas[0];
        }
        QVERIFY2(parameterReplies == 1, "the late parameter reply came before the edits");
        QVERIFY(LateParameterReplyTaken());
        for (int presses = 0; Action("Undo")->isEnabled(); ++presses) {
            QVERIFY2(presses < shown.size(), "Undo stays enabled");
            Action("Undo")->trigger();
            QVERIFY2(shown.contains(areaCaseData.areas[0]),
                     "Undo shows a case neither read nor edited");
        }
        QVERIFY(areaCaseData.areas[0] == read);
    }

    // The first request with `tag` the emulator took; empty when none came.
    QByteArray FirstRequest(const char* tag) const {
        for (const ReceivedRequest& request : emulator.requests)
            if (request.tag == tag) return request.frame;
        return QByteArray();
    }
};
