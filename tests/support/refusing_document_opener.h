#pragma once

#include <QStringList>

#include "document_opener.h"

// A desktop with no viewer for the file: keeps each path handed over and opens none.
class RefusingDocumentOpener : public DocumentOpener {
public:
    bool Open(const QString& absolutePath) override {
        handed << absolutePath;
        return false;
    }
    QStringList handed;
};
