/*
 * Tests DiscoveryReplyList, a list model of discovery replies. Each AddReply appends a row holding
 * the sender's address as display text and the mode marker found in the reply under ModeRole.
 * AddressAt and ModeAt read a row directly, and Clear empties the list. The helpers read rows back
 * through data() as a view would, and signal spies check the insert and remove notifications that
 * views depend on.
 */
#include <QSignalSpy>
#include <QtTest>

#include "discovery_reply_list.h"

namespace {
// Collects each row's address through the model interface, in row order.
QStringList Addresses(const DiscoveryReplyList& list) {
    QStringList addresses;
    for (int row = 0; row < list.rowCount(); ++row)
        addresses << list.data(list.index(row), Qt::DisplayRole).toString();
    return addresses;
}

// Collects each row's mode through the custom ModeRole; rows without a marker give empty strings.
QStringList Modes(const DiscoveryReplyList& list) {
    QStringList modes;
    for (int row = 0; row < list.rowCount(); ++row)
        modes << list.data(list.index(row), DiscoveryReplyList::ModeRole).toString();
    return modes;
}
}  // namespace

class TestDiscoveryReplyList : public QObject {
    Q_OBJECT

private slots:
    // Every reply is a row of its own, in arrival order, with the mode its own datagram
    // announced; a scanner that answers twice is listed twice.
    void everyReplyIsListedWithItsOwnMode() {
        DiscoveryReplyList list;
        list.AddReply("192.168.1.88", "HTTP/1.1 200 OK\r\nMODE: UDP\r\n");
        list.AddReply("192.168.1.89", "HTTP/1.1 200 OK\r\nMODE:TCP\r\n");
        list.AddReply("192.168.1.88", "HTTP/1.1 200 OK\r\nMODE: TCP\r\n");
        list.AddReply("192.168.1.90", QByteArray());
        QCOMPARE(Addresses(list),
                 QStringList({"192.168.1.88", "192.168.1.89", "192.168.1.88", "192.168.1.90"}));
        // Only "MODE: " followed by a mode counts, and it is stored as the marker without its line
        // ending. The blank-less "MODE:TCP" and the empty reply give empty modes, but their rows
        // are still listed.
        QCOMPARE(Modes(list), QStringList({"MODE: UDP", "", "MODE: TCP", ""}));
        // Row 2 is the second reply from .88, so AddressAt and ModeAt read by row, not by the
        // first match for an address.
        QCOMPARE(list.AddressAt(2), QString("192.168.1.88"));
        QCOMPARE(list.ModeAt(2), QString("MODE: TCP"));
    }

    void rowsThatDoNotExistAreEmpty_data() {
        QTest::addColumn<int>("replies");
        QTest::addColumn<int>("row");
        // Row -1 is what a combo box reports when nothing is current.
        QTest::newRow("empty list, no current row") << 0 << -1;
        QTest::newRow("empty list, row 0") << 0 << 0;
        QTest::newRow("past the end") << 1 << 1;
    }
    void rowsThatDoNotExistAreEmpty() {
        QFETCH(int, replies);
        QFETCH(int, row);
        DiscoveryReplyList list;
        for (int i = 0; i < replies; ++i) list.AddReply("192.168.1.88", "MODE: TCP");
        QCOMPARE(list.AddressAt(row), QString());
        QCOMPARE(list.ModeAt(row), QString());
        // index() of a missing row is invalid, and data() on it gives a null QVariant.
        QCOMPARE(list.data(list.index(row), Qt::DisplayRole), QVariant());
    }

    // A view follows every change: rows come in one at a time and go all at once.
    void viewsAreToldOfEveryChange() {
        DiscoveryReplyList list;
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        // Clearing an empty list emits no rowsRemoved.
        list.Clear();
        QCOMPARE(removed.count(), 0);
        list.AddReply("192.168.1.88", "MODE: TCP");
        list.AddReply("192.168.1.89", "MODE: UDP");
        QCOMPARE(inserted.count(), 2);
        // rowsInserted carries (parent, first, last); mid(1) drops the parent, leaving the second
        // reply inserted alone at row 1.
        QCOMPARE(inserted[1].mid(1), QVariantList({1, 1}));
        list.Clear();
        QCOMPARE(removed.count(), 1);
        // Clear removes rows 0 to 1 with one signal rather than one per row.
        QCOMPARE(removed[0].mid(1), QVariantList({0, 1}));
        QCOMPARE(list.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDiscoveryReplyList)
#include "tst_discovery_reply_list.moc"
