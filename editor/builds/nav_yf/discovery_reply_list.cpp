/*
 * Holds the discovery replies as a flat list model. It appends one row per reply, with the sender
 * and the mode decoded from that reply, and empties in a single removal.
 */
#include "discovery_reply_list.h"

#include "discovery_codec.h"

DiscoveryReplyList::DiscoveryReplyList(QObject* parent) : QAbstractListModel(parent) {}

int DiscoveryReplyList::rowCount(const QModelIndex& parent) const {
    // A flat list: child indexes have no rows.
    return parent.isValid() ? 0 : replies.size();
}

QVariant DiscoveryReplyList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= replies.size()) return QVariant();
    const Reply& reply = replies[index.row()];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return reply.address;
    if (role == ModeRole) return reply.mode;
    return QVariant();
}

void DiscoveryReplyList::Clear() {
    // beginRemoveRows needs a non-empty range; an empty list has nothing to remove.
    if (replies.isEmpty()) return;
    beginRemoveRows(QModelIndex(), 0, replies.size() - 1);
    replies.clear();
    endRemoveRows();
}

void DiscoveryReplyList::AddReply(const QString& sender, const QByteArray& reply) {
    // The row is appended at the end, so earlier rows keep their indexes.
    beginInsertRows(QModelIndex(), replies.size(), replies.size());
    replies.append({sender, DiscoveryReplyMode(reply)});
    endInsertRows();
}

QString DiscoveryReplyList::AddressAt(int row) const {
    return row >= 0 && row < replies.size() ? replies[row].address : QString();
}

QString DiscoveryReplyList::ModeAt(int row) const {
    return row >= 0 && row < replies.size() ? replies[row].mode : QString();
}
