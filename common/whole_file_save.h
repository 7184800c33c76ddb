#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "display_language.h"

// Replaces the file at `path` with `bytes`, or leaves it as it was and returns false with the
// reason in `error`, in `language` where the reason is one of ours and else as the system
// words it. `mode` adds open flags such as QIODevice::Text.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode,
                   DisplayLanguage language, QString* error);
