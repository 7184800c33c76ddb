#pragma once

#include <QString>

// The file behind a program's QSettings store (organisation, application), checked before
// QSettings parses it: the programs write stores of a few hundred bytes, and a file far
// larger (one picked by mistake, or damaged) would take seconds to parse and to write back.
// Something other than a regular file there (a FIFO, a socket, a device, a directory) would
// hold QSettings' open for good; such a store counts as absent.

// Where QSettings keeps the store of `organisation` and `application` for this user.
QString SettingsStorePath(const QString& organisation, const QString& application);

// True when the store is there to be read: a regular file no larger than any store the
// programs write.
bool IsReadableSettingsStore(const QString& organisation, const QString& application);

// Clears the way for the next write: removes an oversized store's file, or whatever else
// than a regular file stands at the store's path (a link itself, never what it points to).
// Returns false when the path still holds something QSettings must not open (a directory,
// which is not removed); the store is then not written.
bool PrepareSettingsStoreForWrite(const QString& organisation, const QString& application);
