#pragma once

#include <QByteArray>

#include "sensor_records.h"
#include "yf_frames.h"

// The YF line's parameter, product, IO-simulation reply and area request frames, under the
// names the link uses for them in every build.
namespace ScannerFrame {
using YfFrame::ProductReplyLength;
using YfFrame::ReadAreaRequestLength;
using YfFrame::SimuReplyLength;
}  // namespace ScannerFrame

using YfFrame::BuildReadAreaRequest;
using YfFrame::DecodeProductReply;
using YfFrame::DecodeSimuReply;
using YfFrame::EncodeProductReply;
using YfFrame::EncodeSimuReply;
using YfFrame::ProductName;
using YfFrame::SimuReply;

// WPara request and RPara reply of the 22 fields (see YfFrame::EncodeParaFrame).
QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para);
void DecodeParaFrame(const QByteArray& frame, SENSOR_PARA* para);
