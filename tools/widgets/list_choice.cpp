/*
 * Scans the pairs in the caller's order and returns the first label whose list has index -1.
 */
#include "list_choice.h"

#include <QComboBox>
#include <QLabel>

QString FirstEmptyListLabel(
    std::initializer_list<std::pair<const QComboBox*, const QLabel*>> lists) {
    for (const auto& [list, label] : lists) {
        if (list->currentIndex() < 0) return label->text();
    }
    return QString();
}
