#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QUdpSocket>
#include <QtTest>

#include "discovery_responder.h"
#include "sensor_records.h"
#include "widget_lookup.h"

// The search goes to the limited broadcast address, which a network namespace with only
// loopback up does not route until told: ip route add 255.255.255.255 dev lo src 127.0.0.1
inline bool BroadcastIsRouted() {
    QUdpSocket probe;
    return probe.writeDatagram("probe", QHostAddress::Broadcast, 9) >= 0;
}

// The search datagram, written out line by line for the build's domain.
inline QByteArray ExpectedSearch() {
    return "M-SEARCH * HTTP/1.1\r\n"
           "HOST: 239.255.255.250:1900\r\n"
           "MAN: \"ssdp:discover\"\r\n"
           "MX: 1\r\n"
           "ST: urn:" +
           QByteArray(SUITE_SEARCH_DOMAIN).replace('.', '-') + ":device:QJ-10:1.0\r\n";
}

// The one discovery socket a dialog owns.
inline QUdpSocket* DiscoverySocket(QObject& owner) {
    const QList<QUdpSocket*> sockets = owner.findChildren<QUdpSocket*>();
    if (sockets.size() != 1) qFatal("%d discovery sockets", int(sockets.size()));
    return sockets[0];
}

inline QComboBox* Box(QWidget& dialog, const char* name) { return Child<QComboBox>(dialog, name); }
inline QTabWidget* Tabs(QWidget& dialog) { return Child<QTabWidget>(dialog, "ConnecttabWidget"); }

inline void Click(QWidget& dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// What the label beside the Ethernet list says on screen; empty while it is hidden.
inline QString SearchStateShown(QWidget& dialog) {
    const QLabel* label = Child<QLabel>(dialog, "label_SearchState");
    return label->isVisible() ? label->text() : QString();
}

// The start dialog's warnings name its refresh and connect buttons, the Ethernet dialog's
// its own OK and Cancel.
constexpr const char* CreateStillSearchingZh =
    "未选择传感器：正在查找传感器，请等它出现在列表中后选择它再连接";
constexpr const char* CreateNoneAnsweredEn =
    "No scanner chosen: no scanner answered. Check the scanner's power and cable, press the "
    "refresh button to search again, choose a scanner from the list, then connect";
constexpr const char* EthernetStillSearchingZh =
    "未选择传感器：正在查找传感器，请等它出现在列表中后选择它再点击确定";
constexpr const char* EthernetNoneAnsweredEn =
    "No scanner chosen: no scanner answered. Check the scanner's power and cable, press "
    "Cancel and choose Setting › Ethernet Setting again to search again, then choose a "
    "scanner from the list and press OK";

inline QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

// Records, as text in emission order, what a start dialog of either build emits but its
// hand-over, which the build's test records itself.
template <typename Dialog>
void RecordStartDialog(Dialog& dialog, QObject* receiver, QStringList& events) {
    events.clear();
    QObject::connect(&dialog, &Dialog::QuitSignal, receiver, [&events] { events << "quit"; });
    QObject::connect(&dialog, &Dialog::OpenProjectSignal, receiver,
                     [&events] { events << "open project"; });
    QObject::connect(&dialog, &Dialog::CreateSignal, receiver,
                     [&events](DEVICETYPE* type) { events << QString("type %1").arg(*type); });
    QObject::connect(&dialog, &Dialog::CreateInterface, receiver,
                     [&events](int link) { events << QString("interface %1").arg(link); });
    QObject::connect(&dialog, &Dialog::OpenSerialSignal, receiver,
                     [&events](const QString& port) { events << "serial " + port; });
    QObject::connect(&dialog, &Dialog::OpenEthernetMode, receiver,
                     [&events](const QString& mode) { events << mode; });
}

// Base of the single-socket discovery tests: the responder answers each dialog's search
// from its own 127.0.0.x scanners.
class SingleSocketTestCase : public DiscoveryTestCase {
protected:
    void PrepareSearch() override {
        QVERIFY2(BroadcastIsRouted(), "no route to 255.255.255.255 in this network namespace");
    }

    // Waits for the `count`th search and answers it from each scanner in turn, all before
    // the dialog reads any, so that it finds them pending at one notification.
    void AnswerAtOnce(int count, const QStringList& scanners, const QByteArray& reply) {
        QTRY_COMPARE(responder->searches.size(), count);
        for (const QString& scanner : scanners) responder->Answer(scanner, reply);
    }
};
