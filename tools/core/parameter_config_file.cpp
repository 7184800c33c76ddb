/*
 * Saves and loads parameter values as text: the format's header line, then one line per kind. A
 * load must call ReadParameterConfigHeader first, because it consumes that line.
 */
#include "parameter_config_file.h"

#include <QTextStream>
#include <cmath>

void WriteParameterConfig(QTextStream& out, const ParameterConfigFormat& format,
                          const QVector<double>& values) {
    out << format.header << '\n';
    for (int i = 0; i < format.kinds.size(); ++i) {
        // value() yields 0 past the end, so a short values vector writes zeros.
        const double value = values.value(i);
        if (format.kinds[i] == ConfigValueKind::Integer) {
            // Truncates toward zero: 2.7 is written as 2.
            out << static_cast<qint64>(value) << '\n';
        } else {
            out << value << '\n';
        }
    }
}

bool ReadParameterConfigHeader(QTextStream& in, const ParameterConfigFormat& format) {
    return in.readLine() == format.header;
}

QVector<double> ReadParameterConfigValues(QTextStream& in, const ParameterConfigFormat& format) {
    QVector<double> values;
    for (ConfigValueKind kind : format.kinds) {
        const QString line = in.atEnd() ? QString() : in.readLine();
        bool ok = false;
        // An Integer line such as "2.5" fails base-10 toInt; a failed or non-finite parse stores
        // 0.
        const double value =
            kind == ConfigValueKind::Integer ? line.toInt(&ok, 10) : line.toDouble(&ok);
        values << (ok && std::isfinite(value) ? value : 0);
    }
    return values;
}

QString ParameterConfigFileName(const QString& chosen, const ParameterConfigFormat& format) {
    return chosen.endsWith(format.extension, Qt::CaseSensitive) ? chosen
                                                                : chosen + format.extension;
}
