#pragma once

#include <QString>
#include <QVector>

class QTextStream;

// How one value line of a configuration file is written and read.
enum class ConfigValueKind {
    Integer,  // a list index or a spin-box value, decimal
    Decimal,  // a decimal spin-box value in the stream's default real format
};

// The configuration file of one tool build: a model header line, then one value per line.
struct ParameterConfigFormat {
    QString header;     // first line, compared exactly
    QString extension;  // added on save when the name lacks it (case-sensitive)
    QVector<ConfigValueKind> kinds;
};

// A configuration file holds well under 100 bytes; a larger file than this is refused.
constexpr qint64 kMaxParameterConfigFileSize = 4 * 1024;

// Writes the header line and then each value on its own line.
void WriteParameterConfig(QTextStream& out, const ParameterConfigFormat& format,
                          const QVector<double>& values);

// Reads the first line; true when it is exactly the format's header.
bool ReadParameterConfigHeader(QTextStream& in, const ParameterConfigFormat& format);

// Reads the value lines after the header. A missing or unreadable line gives 0; lines
// after the last value are ignored.
QVector<double> ReadParameterConfigValues(QTextStream& in, const ParameterConfigFormat& format);

// The name to save under: the extension is appended unless the name ends with it exactly.
QString ParameterConfigFileName(const QString& chosen, const ParameterConfigFormat& format);
