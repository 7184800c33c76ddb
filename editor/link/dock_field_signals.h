#pragma once

#include <QComboBox>
#include <QObject>
#include <QSpinBox>

// A sensor dock's per-field widgets: one list or one number box for each record field,
// nullptr where the field has no widget of that kind.

// Wires every list and number box of the dock to `slot`, once.
template <class Lists, class Numbers, class Dock>
void ConnectFieldWidgets(const Lists& lists, const Numbers& numbers, Dock* dock,
                         void (Dock::*slot)()) {
    for (QComboBox* list : lists)
        if (list)
            QObject::connect(list, qOverload<int>(&QComboBox::currentIndexChanged), dock, slot,
                             Qt::UniqueConnection);
    for (QSpinBox* number : numbers)
        if (number)
            QObject::connect(number, qOverload<int>(&QSpinBox::valueChanged), dock, slot,
                             Qt::UniqueConnection);
}

// Cuts every connection from the dock's field widgets and its four octet boxes to `dock`.
template <class Lists, class Numbers>
void DisconnectFieldWidgets(const Lists& lists, const Numbers& numbers,
                            std::initializer_list<QSpinBox*> octets, QObject* dock) {
    for (QComboBox* list : lists)
        if (list) QObject::disconnect(list, nullptr, dock, nullptr);
    for (QSpinBox* number : numbers)
        if (number) QObject::disconnect(number, nullptr, dock, nullptr);
    for (QSpinBox* octet : octets) QObject::disconnect(octet, nullptr, dock, nullptr);
}
