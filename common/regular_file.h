#pragma once

#include <QFile>
#include <QString>

#include "display_language.h"
#include "text_pair.h"

// Every file the programs read (a file the user picks, a settings store, the launcher's texts
// and pictures) is opened only when it is a regular file, links followed: open() on a FIFO
// waits for a writer that may never come, a device or a socket need not ever end, and a
// directory holds no content. The check comes before the open, so nothing can block.

// The reason given where something other than a regular file stands at a path.
constexpr TextPair kNotRegularFile{"不是普通文件", "not a regular file"};

// True when `path` names an existing regular file.
bool IsRegularFile(const QString& path);

// True when something exists at `path` that is not a regular file. A missing path (or a
// link to nothing) is not.
bool IsOtherThanRegularFile(const QString& path);

// Opens `file` with `mode` (read flags) when it is a regular file; anything else is left
// unopened and the call returns false at once.
bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode);

// The text of the box for a file that did not open: "No document" (so in both languages),
// then the path and the reason where something other than a regular file stands there.
QString NoDocumentText(const QString& path, DisplayLanguage language);
