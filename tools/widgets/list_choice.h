#pragma once

#include <QString>
#include <initializer_list>
#include <utility>

class QComboBox;
class QLabel;

// The text of the label of the first list that has no current item (a value read from a
// device or a file that the list cannot show), or an empty text when every list has one.
QString FirstEmptyListLabel(
    std::initializer_list<std::pair<const QComboBox*, const QLabel*>> lists);
