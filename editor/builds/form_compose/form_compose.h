// A build's form as the shared form with the build's changes applied (see form_compose.cpp for
// the change file's operations).
#pragma once

#include <QByteArray>
#include <QString>

struct ComposedForm {
    QByteArray form;    // the composed .ui; empty when the changes could not be applied
    QString error;      // why not, naming the change
    int errorLine = 0;  // the change file's line the error is about, 0 if none
};

ComposedForm ComposeForm(const QByteArray& baseForm, const QByteArray& changes);
