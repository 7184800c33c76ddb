/*
 * Copies a SENSOR_PARA record to and from the YF wire field array, index by index in the record's
 * Fields order.
 */
#include "device_frames.h"

// Keeps both copy loops within the bounds of the wire array and the record.
static_assert(YfFrame::ParaFieldCount == SENSOR_PARA::Count, "one wire field per record field");

QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para) {
    YfFrame::ParaFields fields{};
    for (int k = 0; k < SENSOR_PARA::Count; ++k) fields[k] = para.at(k);
    return YfFrame::EncodeParaFrame(tag, fields);
}

void DecodeParaFrame(const QByteArray& frame, SENSOR_PARA* para) {
    const YfFrame::ParaFields fields = YfFrame::DecodeParaFrame(frame);
    for (int k = 0; k < SENSOR_PARA::Count; ++k) para->at(k) = fields[k];
}
