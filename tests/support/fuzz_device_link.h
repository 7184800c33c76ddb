#pragma once

// For the parameter tools' fuzz targets: the tool window's side of a DeviceLink. Bytes arrive
// in pieces and go to the link's reader, with the window's
// requests and time-outs in between; the CRCs of the replies in a piece are completed when
// the input says so. The decoders every link has are counted by what the link reports.

#include <fuzzer/FuzzedDataProvider.h>

#include "device_link.h"
#include "fuzz_frames.h"
#include "fuzz_reach.h"
#include "tool_messages.h"

// True while the driver hands bytes to the link's parser.
inline bool parsingReplies = false;

// The write reply stops the window's write timer while replies are parsed; the product reply
// is the product box.
inline void WatchDeviceLink(DeviceLink& link, DisplayLanguage language) {
    QObject::connect(&link, &DeviceLink::WriteTimerStop, [] {
        if (parsingReplies) FuzzReach::Reached("write reply");
    });
    QObject::connect(&link, &DeviceLink::Notice,
                     [language](QMessageBox::Icon, bool, const QString& title, const QString&) {
                         if (title == ToolMessages::kProductTitle.In(language))
                             FuzzReach::Reached("product reply");
                     });
}

namespace DeviceLinkFuzz {
enum Action {
    Arrival,
    ArrivalWithCrcs,
    WriteTimeout,
    ReadParameters,
    ReadProduct,
    Reboot,
    ReadTimeout,
    TestRequest,
    WriteParameters,
    LinkOpened,
    LinkClosed,
    ActionCount
};
constexpr int LargestPiece = 1024;
}  // namespace DeviceLinkFuzz

inline void DriveDeviceLink(FuzzedDataProvider& input, DeviceLink& link,
                            const QVector<FuzzFrameKind>& kinds) {
    using namespace DeviceLinkFuzz;
    while (input.remaining_bytes() > 0) {
        const int action = input.ConsumeIntegralInRange(0, 2 * ActionCount);
        switch (action) {
            case WriteTimeout:
                link.WriteTimeout();
                break;
            case ReadParameters:
                link.SendReadParameters();
                break;
            case ReadProduct:
                link.ReadProductMessage();
                break;
            case Reboot:
                link.RebootCommand();
                break;
            case ReadTimeout:
                link.ReadTimeout();
                break;
            case TestRequest:
                link.SendTestRequest();
                break;
            case WriteParameters:
                link.SendWriteParameters();
                break;
            case LinkOpened:
                link.LinkOpened(input.ConsumeBool() ? "A" : "B");
                break;
            case LinkClosed:
                link.LinkClosed();
                break;
            default: {
                const std::string piece =
                    input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, LargestPiece));
                QByteArray bytes(piece.data(), static_cast<int>(piece.size()));
                if (action == ArrivalWithCrcs) CompleteFrameCrcs(bytes, kinds);
                parsingReplies = true;
                link.ParseReplies(bytes);
                parsingReplies = false;
                break;
            }
        }
    }
}
