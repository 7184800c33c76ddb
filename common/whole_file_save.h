#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Replaces the file at `path` with `bytes`, or leaves it as it was and returns false with the
// reason in `error`. `mode` adds open flags such as QIODevice::Text.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode,
                   QString* error);
