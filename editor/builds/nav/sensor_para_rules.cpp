/*
 * Derives the dock's angle result from the record's frequency, motor speed and sample count.
 */
#include "sensor_para_rules.h"

double AngleResolution(const SENSOR_PARA& para) {
    // Example: indexes 0 and 0 with 1 sample give 50000 Hz and 10 turns, so 360 / 5000 = 0.072°.
    const double frequencyHz = (double(para.SensorScanFerq) + 1) * 50000;
    const double turnsPerSecond = double(para.ScanMotorSpeed) * 5 + 10;
    return 360 / ((frequencyHz / turnsPerSecond) / double(para.ScanFilterNumber));
}

QString AngleResolutionText(const SENSOR_PARA& para) {
    return QString::number(AngleResolution(para), 'f', 6);
}
