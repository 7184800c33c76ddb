#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QString>
#include <QVector>

// The scanners that answered the latest search, one row a reply in arrival order, shown
// by an address list. Each row keeps the interface mode its own reply announced, so the
// scanner chosen is opened in its own mode whatever the others announced.
class DiscoveryReplyList : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int ModeRole = Qt::UserRole;  // "MODE: TCP", "MODE: UDP" or empty

    explicit DiscoveryReplyList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Clear();
    // Lists the sender of `reply` again even when it answered before.
    void AddReply(const QString& sender, const QByteArray& reply);
    // Empty for a row that does not exist (an empty list).
    QString AddressAt(int row) const;
    QString ModeAt(int row) const;

private:
    struct Reply {
        QString address;
        QString mode;
    };
    QVector<Reply> replies;
};
