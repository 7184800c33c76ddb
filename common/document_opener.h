#pragma once

#include <QString>

// How a program hands a document (its manual) to the desktop's viewer. Behind an interface,
// like the launcher's program opener, so tests choose the outcome instead of starting a
// viewer.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // absolutePath names an existing file; false when no viewer took it.
    virtual bool Open(const QString& absolutePath) = 0;
};

// The desktop's way: the viewer registered for the file's type.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool Open(const QString& absolutePath) override;
};
