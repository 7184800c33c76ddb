// What every build's window does alike against the emulated scanner of its line: a port where
// no scanner answers says so, Connection opens the serial port or the scanner in use again and
// a port that does not open is named, a second connect gives up a pending one, a read-all
// replaces the case on show only once it completes, Undo after it stops at the scanner's case,
// a project's address goes out whole with the next write-all, and (where the data table does
// not list the stream) the stream leaves an open data table alone. What differs between the
// lines is in the block below: the scanner's presets, where "WPara" carries the address and how
// the start dialog hands a found scanner over.
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "area_frames.h"
#include "event_wait.h"
#include "form_contents.h"
#include "line_link_window.h"
#include "replies_after_time_outs.h"
#include "scanner_frames.h"

Q_DECLARE_METATYPE(QVector<int32_t>)

using namespace ScannerFrame;

namespace {

constexpr int TransferMs = 20000;  // read-all of 64 area chunks, with room for a slow build

// Bytes of a frame, `size` of them from `from` on.
struct ByteSpan {
    int from;
    int size;
};

// The window and the scanner of the line, the scanner's parameters as the build's own link
// tests preset them: they differ from the dock's defaults, so the dock shows when the read-all
// has arrived.
struct LineWindow : LineLinkWindow {
    LineWindow();
    bool ReadAllArrived();
    void StoreAddress(int high, int low);
    void SetScannerCase0(const AreaCaseRecord& record);
    AreaCaseRecord ScannerCase0() const;    // as the scanner's chunk orders its points
    void HandOver(const QString& address);  // as the start dialog hands a found scanner over
    bool ConnectTcp();
};

#if defined(EDITOR_LINE_yf)
// "WPara" bytes 39 and 40, then 47 to 50. The scanner's 10.0.0.5 is read as 192.168.1.5
// (no class-C first octet).
const QList<ByteSpan> AddressBytes{{39, 2}, {47, 4}};
const QList<QByteArray> AddressesSent{QByteArray::fromHex("0058C0A80158"),
                                      QByteArray::fromHex("0001C0A80301"),
                                      QByteArray::fromHex("00FEC0A803FE")};

LineWindow::LineWindow() { emulator.HoldNonDefaultParameters(); }

void LineWindow::StoreAddress(int high, int low) {
    YfFrame::ParaFields fields = emulator.Parameters();
    fields[20] = high;
    fields[21] = low;
    emulator.SetParameters(fields);
}
#elif defined(EDITOR_LINE_nav)
// "WPara" bytes 37 to 40
const QList<ByteSpan> AddressBytes{{37, 4}};
const QList<QByteArray> AddressesSent{QByteArray::fromHex("C0A80158"),
                                      QByteArray::fromHex("C0A80301"),
                                      QByteArray::fromHex("C0A803FE")};

// CANopen control, CAN address 42, 200KHz, 30Hz, 50 samples.
LineWindow::LineWindow() {
    emulator.nav.parameters = {2, 127, 0, 0, 0, 42, 0, 0, 3, 4, 50, 0, 1, 0, 60, 0, 0xC0A8, 0x0158};
}

void LineWindow::StoreAddress(int high, int low) {
    emulator.nav.parameters[16] = high;
    emulator.nav.parameters[17] = low;
}

// The line's dialogs hand over the local address that found the scanner.
void LineWindow::HandOver(const QString& address) {
    emit window->StartDialog()->OpenEthernetSignal(address, QHostAddress::LocalHost);
}
#else
// "WPara" bytes 41 to 44
const QList<ByteSpan> AddressBytes{{41, 4}};
const QList<QByteArray> AddressesSent{QByteArray::fromHex("C0A80158"),
                                      QByteArray::fromHex("C0A80301"),
                                      QByteArray::fromHex("C0A803FE")};

LineWindow::LineWindow() {
    emulator.parameters.ControlMode = 2;
    emulator.parameters.CANIDAddress = 42;
}

void LineWindow::StoreAddress(int high, int low) {
    emulator.parameters.SensorIPAddressHigh = high;
    emulator.parameters.SensorIPAddressLow = low;
}
#endif

#if !defined(EDITOR_LINE_nav)
// The line's dialogs hand over the address alone.
void LineWindow::HandOver(const QString& address) {
    emit window->StartDialog()->OpenEthernetSignal(address);
}
#endif

// The YF emulator keeps its frames as bytes; the other lines' emulator reads its own.
#if defined(EDITOR_LINE_yf)
bool LineWindow::ReadAllArrived() {
    return WaitUntil([this] { return Form<QSpinBox>("Para_RS485IDAddress")->value() == 42; },
                     TransferMs);
}

void LineWindow::SetScannerCase0(const AreaCaseRecord& record) {
    emulator.areaChunks[0] = EncodeAreaChunk(TagRArea, 0, record);
}

AreaCaseRecord LineWindow::ScannerCase0() const {
    AreaCaseRecord record;
    DecodeAreaChunk(emulator.areaChunks[0], &record);
    return record;
}
#else
bool LineWindow::ReadAllArrived() {
    return WaitUntil([this] { return Form<QComboBox>("Para_ControlMode")->currentIndex() == 2; },
                     TransferMs);
}

void LineWindow::SetScannerCase0(const AreaCaseRecord& record) { emulator.SetArea(0, record); }

AreaCaseRecord LineWindow::ScannerCase0() const { return emulator.Area(0); }
#endif

bool LineWindow::ConnectTcp() {
    if (!ListenEthernet(ETHERNET_TCP)) return false;
    HandOver("127.0.0.1");
    return LinkOpens();
}

// The cases of `tag` the scanner took, in order.
QList<int> CasesTaken(const ScannerPeer& scanner, const char* tag) {
    QList<int> cases;
    for (const ReceivedRequest& request : scanner.requests)
        if (request.tag == tag) cases << static_cast<uint8_t>(request.frame.at(5));
    return cases;
}

// Every case from `first` to `last`, each `times` times in a row.
QList<int> EachCase(int first, int last, int times = 1) {
    QList<int> cases;
    for (int c = first; c <= last; ++c)
        for (int k = 0; k < times; ++k) cases << c;
    return cases;
}

const QString ReadOk = QString::fromUtf8("参数读取完成");
const QString WriteOk = QString::fromUtf8("参数写入完成");

// The scanner's case 0: a rectangle, with a hysteresis the editor's blank case does not have.
AreaCaseRecord ScannerRectangle() {
    AreaCaseRecord scanner;
    scanner.Hysteresis = 4;
    scanner.Out1Shape = SHAPE_RECTANGLE;
    scanner.Out1Points = {{-400, 0}, {-400, 1200}, {400, 1200}, {400, 0}};
    return scanner;
}

}  // namespace

class TestLineMainWindowLink : public QObject {
    Q_OBJECT

private slots:
    // A port where no scanner answers: once the link gives up, the status line says so
    // instead of claiming a connection; the port stays open.
    void silentSerialPortSaysTheScannerDidNotAnswer_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("warning");
        QTest::newRow("Chinese") << false << QString::fromUtf8("传感器在 %1 上无应答")
                                 << QString::fromUtf8(
                                        "读写参数超时,请检查连接\n读取未完成, "
                                        "区域数据保持读取前的状态");
        QTest::newRow("English") << true << "No answer from the scanner on %1"
                                 << "Connect OverTimer, Check Connect\nThe read did not "
                                    "complete; the cases are as before it";
    }
    void silentSerialPortSaysTheScannerDidNotAnswer() {
        QFETCH(bool, english);
        QFETCH(QString, status);
        QFETCH(QString, warning);
        LineWindow f;
        if (english) f.window->LanguageToEnglish();
        f.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        f.TimeOutWhatTheScannerKeepsBack();
        QVERIFY(f.ConnectSerial());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {warning});
        QCOMPARE(f.Status(), status.arg(f.pty->EditorEnd()));
        QVERIFY(f.Action("DisConnection")->isEnabled());
    }

    // Connected from the start dialog to a port the serial settings dialog does not list, then
    // disconnected: Connection opens that port again with the line settings it had, not the
    // settings dialog's choice, also where that dialog was changed and cancelled in between.
    void connectionReopensThePortInUse_data() {
        QTest::addColumn<bool>("dialogCancelled");
        QTest::newRow("start dialog's port") << false;
        QTest::newRow("serial dialog changed and cancelled") << true;
    }
    void connectionReopensThePortInUse() {
        QFETCH(bool, dialogCancelled);
        LineWindow f;
        f.pty = std::make_unique<SocatPtyPair>();
        QVERIFY(f.pty->Start() && f.endpoints.OpenSerial(f.pty->DeviceEnd()));
        f.ListAbsentPortInTheSerialDialog();
        QVERIFY(f.ConnectFromStartDialog(f.pty->EditorEnd()));
        const QString connected = f.Status();
        QVERIFY2(connected.contains(f.pty->EditorEnd()), qPrintable(connected));
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        const int areaRequests = f.emulator.RequestTags().count(TagRArea);

        f.Action("DisConnection")->trigger();
        if (dialogCancelled) {
            f.Action("SerialSetting")->trigger();
            auto* dialog = TopLevel<SettingsDialog>();
            auto* bauds = dialog->findChild<QComboBox*>("baudRateBox");
            bauds->setCurrentIndex(bauds->findText("9600"));
            QCOMPARE(dialog->settings().baudRate, 9600);
            dialog->findChild<QPushButton*>("Cancel")->click();
        }
        f.Action("Connection")->trigger();
        QCOMPARE(f.Status(), connected);
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk, ReadOk});
        QCOMPARE(f.emulator.RequestTags().count(TagRArea), 2 * areaRequests);
    }

    // A port that does not open is named in the box, in the window's language: the start
    // dialog's port, and the same port again when Connection retries it.
    void failedSerialOpenNamesThePort_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("Chinese") << false << QString::fromUtf8("串口打开失败：\n%1")
                                 << QString::fromUtf8("打开错误");
        QTest::newRow("English") << true << "Serial Open error:\n%1"
                                 << "Open error";
    }
    void failedSerialOpenNamesThePort() {
        QFETCH(bool, english);
        QFETCH(QString, text);
        QFETCH(QString, status);
        LineWindow f;
        if (english) f.window->LanguageToEnglish();
        f.ListAbsentPortInTheSerialDialog();
        const QTemporaryDir dir;
        const QString port = dir.filePath("ttyGone");
        QVERIFY(!f.ConnectFromStartDialog(port));
        QTRY_COMPARE_BOXES(f.prompts, Texts, {text.arg(port)});
        f.Action("Connection")->trigger();
        QTRY_COMPARE_BOXES(f.prompts, Texts, {text.arg(port), text.arg(port)});
        QCOMPARE(f.Status(), status);
    }

    // Two scanners answer discovery, each in its own mode; the start dialog's Ethernet tab
    // connects to the one the emulator serves, then DisConnection: Connection opens that
    // scanner again in its mode, not the Ethernet dialog's choice (none before it searches),
    // also where that dialog found both, the other was chosen and the dialog cancelled.
    void connectionReopensTheScannerInUse_data() {
        QTest::addColumn<bool>("udp");
        QTest::addColumn<bool>("otherChosenAndCancelled");
        QTest::newRow("TCP, start dialog's scanner") << false << false;
        QTest::newRow("UDP, start dialog's scanner") << true << false;
        QTest::newRow("TCP, Ethernet dialog's other one cancelled") << false << true;
        QTest::newRow("UDP, Ethernet dialog's other one cancelled") << true << true;
    }
    void connectionReopensTheScannerInUse() {
        QFETCH(bool, udp);
        QFETCH(bool, otherChosenAndCancelled);
        const QString inUse = "127.0.0.1";  // where the emulator serves
        const LineWindow::FoundScanners scanners{{ScannerA, udp ? "MODE: TCP" : "MODE: UDP"},
                                                 {inUse, udp ? "MODE: UDP" : "MODE: TCP"}};
        LineWindow f;
        QVERIFY(udp ? f.endpoints.ListenUdp(LineWindow::ScannerPort)
                    : f.endpoints.ListenTcp(LineWindow::ScannerPort));
        DiscoveryResponder responder;
        QVERIFY(responder.Listen());
        f.SearchFromLoopback();
        QVERIFY(f.ConnectFromStartDialog(responder, scanners, inUse));
        const QString connected = f.Status();
        QCOMPARE(connected, QString::fromUtf8("连接到127.0.0.1:8080"));
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        const int areaRequests = f.emulator.RequestTags().count(TagRArea);

        f.Action("DisConnection")->trigger();
        if (otherChosenAndCancelled)
            QVERIFY(f.ChooseInTheEthernetDialogAndCancel(responder, scanners, ScannerA));
        f.Action("Connection")->trigger();
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk, ReadOk});
        QCOMPARE(f.Status(), connected);
        QCOMPARE(f.emulator.RequestTags().count(TagRArea), 2 * areaRequests);
    }

    // Connect pressed again while the first TCP connect is pending: the first is given up
    // and the second opens the link, without a box.
    void secondConnectAbandonsAPendingTcpConnect_data() {
        QTest::addColumn<QString>("firstAddress");
        QTest::newRow("same scanner") << "127.0.0.1";
        QTest::newRow("another scanner") << "127.0.0.2";
    }
    void secondConnectAbandonsAPendingTcpConnect() {
        QFETCH(QString, firstAddress);
        LineWindow f;
        QVERIFY(f.ListenEthernet(ETHERNET_TCP));
        f.HandOver(firstAddress);
        f.HandOver("127.0.0.1");
        QVERIFY(f.LinkOpens());
        QVERIFY(f.ReadAllArrived());
        QCOMPARE(f.Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        QTRY_COMPARE_BOXES(f.prompts, Texts, {QString::fromUtf8("参数读取完成")});
    }

    // The read-all replaces the case on show: its table, panel and handles follow, so an
    // edit afterwards lands on the scanner's outline, not on the one shown before. A read-all
    // the link gives up midway, even after all its cases, replaces nothing.
    void readAllRefreshesTheViewsOfTheCurrentCase_data() {
        QTest::addColumn<QByteArray>("silentTag");  // the scanner stops answering it; empty: none
        QTest::addColumn<int>("answeredFirst");
        QTest::newRow("finished") << QByteArray() << 0;
        QTest::newRow("given up after case 0") << QByteArray(TagRArea) << 1;
        QTest::newRow("given up at the parameters") << QByteArray(TagRPara) << 0;
    }
    void readAllRefreshesTheViewsOfTheCurrentCase() {
        QFETCH(QByteArray, silentTag);
        QFETCH(int, answeredFirst);
        const bool completes = silentTag.isEmpty();
        LineWindow f;
        f.SetScannerCase0(ScannerRectangle());
        if (!silentTag.isEmpty()) {
            f.emulator.AddFault({silentTag, EmulatorFault::Silent, 0, answeredFirst, -1});
            f.TimeOutWhatTheScannerKeepsBack();
        }
        areaCaseData.areas[0].Out1Points = {{5, 5}, {7, 900}, {-600, 40}};
        areaCaseData.areas[0].Hysteresis = 9;
        emit f.Form<QTableWidget>("AreaTableWidget")->cellClicked(1, 0);
        emit f.Form<QTableWidget>("AreaTableWidget")->cellClicked(0, 0);
        QCOMPARE(f.Form<QTableWidget>("CoordTableWidgetOut1")->item(0, 1)->text(), QString("5"));
        const AreaCaseRecord before = areaCaseData.areas[0];
        QVERIFY(f.ScannerCase0().Out1Points != before.Out1Points);
        const QTableWidget* table = f.Form<QTableWidget>("CoordTableWidgetOut1");
        const QStringList cells = CellTexts(table);
        QVERIFY(f.ConnectSerial());
        if (completes)
            QVERIFY(f.ReadAllArrived());
        else
            QTRY_COMPARE_WITH_TIMEOUT(f.PromptsTitled(QString::fromUtf8("警告")), 1, TransferMs);

        if (!completes) {
            QVERIFY(areaCaseData.areas[0] == before);
            QCOMPARE(CellTexts(table), cells);
            QCOMPARE(f.Form<QComboBox>("Area_Hysteresis")->currentIndex(), before.Hysteresis);
            return;  // the histories stay as well (see tst_cut_short_transfer)
        }
        const AreaCaseRecord expected = f.ScannerCase0();
        QCOMPARE(areaCaseData.areas[0].Out1Points, expected.Out1Points);
        QCOMPARE(table->rowCount(), expected.Out1Points.size());
        for (int row = 0; row < expected.Out1Points.size(); ++row) {
            QCOMPARE(table->item(row, 1)->text(), QString::number(expected.Out1Points[row].x()));
            QCOMPARE(table->item(row, 2)->text(), QString::number(expected.Out1Points[row].y()));
        }
        QCOMPARE(f.Form<QComboBox>("Area_Hysteresis")->currentIndex(), expected.Hysteresis);

        // The case read is where one Undo after the next edit returns to.
        const AreaCaseRecord read = areaCaseData.areas[0];
        f.Form<QToolButton>("ButtonArcOut1")
            ->click();  // neither the rectangle read nor the polygon
        QVERIFY(areaCaseData.areas[0] != read);
        f.Action("Undo")->trigger();
        QVERIFY(areaCaseData.areas[0] == read);
    }

    // One Undo after the first edit returns to the cases the scanner gave, not to the blank
    // ones shown before the read; Undo goes no further back, also after a parameter reply
    // that comes once the read-all has ended.
    void undoAfterAReadAllReturnsToTheScannersCase() {
        LineWindow f;
        f.SetScannerCase0(ScannerRectangle());
        f.AnswerFirstParameterRequestLate();
        QVERIFY(f.ConnectTcp());
        QVERIFY(f.ReadAllArrived());
        const AreaCaseRecord read = areaCaseData.areas[0];
        QCOMPARE(read.Out1Points, f.ScannerCase0().Out1Points);
        QCOMPARE(read.Out1Points.size(), ScannerRectangle().Out1Points.size());

        f.Form<QToolButton>("ButtonArcOut1")->click();  // the scanner's case 0 is a rectangle
        QVERIFY(areaCaseData.areas[0] != read);
        f.Action("Undo")->trigger();
        QVERIFY(areaCaseData.areas[0] == read);
        QCOMPARE(f.Form<QTableWidget>("CoordTableWidgetOut1")->item(0, 1)->text(),
                 QString::number(read.Out1Points[0].x()));
        f.CheckUndoStopsAtTheReadCase(read);
    }

    // A project's address goes out whole with the next write-all, also where the boxes
    // already showed the file's octets in place of stored bytes they cannot show.
    void projectAddressIsWrittenWhole_data() { LineWindow::AddProjectAddressRows(AddressesSent); }
    void projectAddressIsWrittenWhole() {
        QFETCH(int, storedHigh);
        QFETCH(int, storedLow);
        QFETCH(QVector<int32_t>, inFile);
        QFETCH(QByteArray, sent);
        LineWindow f;
        f.StoreAddress(storedHigh, storedLow);
        QVERIFY(f.ConnectTcp());
        QVERIFY(f.ReadAllArrived());
        QVERIFY(f.OpenProjectWithAddress(inFile));
        f.Action("WriteAllSetting")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!f.FirstRequest(TagWPara).isEmpty(), TransferMs);
        const QByteArray frame = f.FirstRequest(TagWPara);
        QByteArray address;
        for (const ByteSpan& span : AddressBytes) address += frame.mid(span.from, span.size);
        QCOMPARE(address.toHex(), sent.toHex());
    }

    // Product pressed again after the scanner left every send of it unanswered waits for the
    // line to settle, and the status bar says so until the request goes; the read that settles
    // the line is kept back meanwhile. Its reply lets the request go, and its box comes.
    void heldPressShowsThatItWaits() {
        LineWindow f;
        QVERIFY(f.ConnectTcp());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        f.TimeOutWhatTheScannerKeepsBack();
        f.emulator.AddFault({TagRPrda, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
        f.Action("SensorInformation")->trigger();
        const QString product = QString::fromUtf8("产品信息");
        QTRY_COMPARE_BOXES(f.prompts, Titles,
                           {QString::fromUtf8("参数"), QString::fromUtf8("警告")});
        auto* waiting = f.window->findChild<QLabel*>("WaitingForScanner");
        QVERIFY(waiting && waiting->isHidden());

        // The connection's read-all asked for the case record already.
        const int caseReads = f.emulator.RequestTags().count(TagRCase);
        f.emulator.AddFault({TagRCase, EmulatorFault::Hold, 0, 0, 1});
        f.Action("SensorInformation")->trigger();
        VERIFY_WAIT_UNTIL(f.emulator.RequestTags().count(TagRCase) > caseReads,
                          RecordedPrompts::ExpectedBoxesWaitMs, ListText(f.emulator.RequestTags()));
        QTRY_VERIFY_WITH_TIMEOUT(!waiting->isHidden(), RecordedPrompts::ExpectedBoxesWaitMs);
        QCOMPARE(waiting->text(), QString::fromUtf8("等待扫描仪应答"));
        QCOMPARE(f.emulator.RequestTags().count(TagRPrda), SERIAL_COMM::MaxRetries + 1);
        QCOMPARE(f.emulator.ReleaseHeld(), 1);
        QTRY_COMPARE_BOXES(f.prompts, Titles,
                           {QString::fromUtf8("参数"), QString::fromUtf8("警告"), product});
        QVERIFY(waiting->isHidden());
    }

    // Product pressed again after the scanner left every send of it unanswered waits, and the
    // status bar says so; the scanner answers nothing more. The note goes with the wait: when the
    // product request goes itself, its settling read unanswered for a time-out, or with
    // DisConnection; the warning comes at most four time-outs after the press, before the
    // request could go a fourth time. Real time-outs.
    void heldPressTakesItsNoteAlong_data() {
        QTest::addColumn<bool>("disconnect");
        QTest::newRow("the warning") << false;
        QTest::newRow("DisConnection") << true;
    }
    void heldPressTakesItsNoteAlong() {
        QFETCH(bool, disconnect);
        LineWindow f;
        QVERIFY(f.ConnectTcp());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        f.emulator.AddFault({TagRPrda, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
        f.Action("SensorInformation")->trigger();
        const QStringList givenUp = {QString::fromUtf8("参数"), QString::fromUtf8("警告")};
        QTRY_COMPARE_BOXES(f.prompts, Titles, givenUp);
        auto* waiting = f.window->findChild<QLabel*>("WaitingForScanner");
        QVERIFY(waiting && waiting->isHidden());

        f.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
        f.Action("SensorInformation")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!waiting->isHidden(), RecordedPrompts::ExpectedBoxesWaitMs);
        if (disconnect) {
            f.Action("DisConnection")->trigger();
            QVERIFY(waiting->isHidden());
            return;
        }
        QTRY_COMPARE_BOXES(f.prompts, Titles, givenUp + QStringList{QString::fromUtf8("警告")});
        QVERIFY(waiting->isHidden());
        const int afterThePress =
            f.emulator.RequestTags().count(TagRPrda) - (SERIAL_COMM::MaxRetries + 1);
        QVERIFY2(afterThePress >= 1 && afterThePress <= SERIAL_COMM::MaxRetries,
                 qPrintable(ListText(f.emulator.RequestTags())));
    }

    // A scanner that answers every request only after its time-out, in order: the read-all
    // on connecting and the Write All after it each complete in one pass, every request sent
    // twice and answered by its first send's reply, each with one box. The test brings each
    // time-out as the scanner takes the request.
    void slowScannerCompletesReadAllAndWriteAll_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("serial") << "serial";
        QTest::newRow("tcp") << "tcp";
    }
    void slowScannerCompletesReadAllAndWriteAll() {
        QFETCH(QString, line);
        LineWindow f;
        SERIAL_COMM& link = *f.window->findChild<SERIAL_COMM*>();
        TestDecidesTimeOuts(link);
        RepliesAfterTheirTimeOuts(f.emulator, link);
        QVERIFY(line == "tcp" ? f.ConnectTcp() : f.ConnectSerial());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        QCOMPARE(CasesTaken(f.emulator, TagRArea), EachCase(0, AreaCaseData::LastCase, 2));

        f.Action("WriteAllSetting")->trigger();
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk, WriteOk});
        QVERIFY(f.ProductBoxComesNext());
        QCOMPARE(CasesTaken(f.emulator, TagWArea), EachCase(0, AreaCaseData::LastCase, 2));
        QCOMPARE(f.emulator.RequestTags().count(TagWPara), 2);
    }

    // Two chunks of a Write All are answered after their time-outs, and the scanner refuses a
    // later case: the box names the case the scanner refused, the last one included, and
    // never says the write is complete.
    void refusalAfterLateChunkRepliesNamesItsCase_data() {
        QTest::addColumn<int>("refused");
        QTest::newRow("case 40") << 40;
        QTest::newRow("case 63") << int(AreaCaseData::LastCase);
    }
    void refusalAfterLateChunkRepliesNamesItsCase() {
        QFETCH(int, refused);
        LineWindow f;
        QVERIFY(f.ConnectTcp());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        SERIAL_COMM& link = *f.window->findChild<SERIAL_COMM*>();
        TestDecidesTimeOuts(link);
        RepliesAfterTheirTimeOuts(f.emulator, link, TagWArea, {10, 11});
        f.emulator.AddFault({TagWArea, EmulatorFault::Refuse, STATUS_SETTING_ERROR, refused + 2, 1});
        f.Action("WriteAllSetting")->trigger();
        QTRY_COMPARE_BOXES(f.prompts, Texts,
                           {ReadOk, QString::fromUtf8("区域%1: 参数设置异常").arg(refused)});
        QVERIFY(f.ProductBoxComesNext());
        QCOMPARE(CasesTaken(f.emulator, TagWArea),
                 EachCase(0, 10) + EachCase(10, 11) + EachCase(11, refused));
    }

    // A product request is lost on the line, and the user opens File › Save and cancels it
    // before the request's time-out: the request still times out and goes out again, and the
    // Read All pressed next completes.
    void readAllAfterALostRequestAndACancelledSave() {
        LineWindow f;
        QVERIFY(f.ConnectSerial());
        QTRY_COMPARE_BOXES(f.prompts, Texts, {ReadOk});
        f.emulator.AddFault({TagRPrda, EmulatorFault::Silent, 0, 0, 1});
        f.Action("SensorInformation")->trigger();
        VERIFY_WAIT_UNTIL(f.emulator.RequestTags().contains(TagRPrda), LineWindow::TransferWaitMs,
                          ListText(f.emulator.RequestTags()));
        {
            RecordingFileNames cancelled;
            f.Action("Save")->trigger();
            QCOMPARE(cancelled.asked.size(), 1);
        }
        f.Action("ReadAllSetting")->trigger();
        QTRY_COMPARE_BOXES(f.prompts, Titles,
                           {QString::fromUtf8("参数"), QString::fromUtf8("产品信息"),
                            QString::fromUtf8("参数")});
        QTRY_COMPARE(f.prompts.Texts().last(), ReadOk);
    }

#if !defined(EDITOR_LINE_yf)  // the YF table lists the stream (tst_yf_mainwindow_link)
    // The stream feeds the view only: an open data table keeps what it listed before the
    // link (nothing here) and makes no items for the sweeps.
    void ethernetStreamLeavesTheDataTableAlone() {
        LineWindow f;
        QTableWidget* table = f.ShowDataTable();
        QVERIFY(table);
        QSignalSpy changed(table->model(), &QAbstractItemModel::dataChanged);
        QVERIFY(f.ConnectTcp());
        QTRY_VERIFY_WITH_TIMEOUT(scanDataBuffers.sweepCount > 0, TransferMs);
        QVERIFY(f.ProductBoxComesNext());  // behind the sweeps the window has had
        QCOMPARE(changed.size(), 0);
        QVERIFY(!table->item(0, 1) && !table->item(0, 2));
    }
#endif
};

QTEST_MAIN(TestLineMainWindowLink)
#include "tst_line_mainwindow_link.moc"
