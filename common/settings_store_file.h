#pragma once

#include <QString>

// The file behind a program's QSettings store (organisation, application), checked before
// QSettings parses it: the programs write stores of a few hundred bytes, and a file far
// larger (one picked by mistake, or damaged) would take seconds to parse and to write back.

// Where QSettings keeps the store of `organisation` and `application` for this user.
QString SettingsStorePath(const QString& organisation, const QString& application);

// True when the store's file is far larger than any store the programs write.
bool IsOversizedSettingsStore(const QString& organisation, const QString& application);

// Removes an oversized store's file, so that the next write starts a fresh store.
void RemoveOversizedSettingsStore(const QString& organisation, const QString& application);
