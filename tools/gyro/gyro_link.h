#pragma once

#include <QByteArray>

#include "tool_context.h"

// The gyroscope's side of the tool: five-letter requests, their replies, the read time-out
// with its one resend, and the function-test poll.
class DeviceLink {
public:
    explicit DeviceLink(const ToolContext& context);

    void SendReadParameters();
    void ReadProductMessage();
    void RebootCommand();
    void ReadTimeout();
    void SendTestRequest();

    // The port was opened; the gyroscope answers at any address, so nothing changes.
    void LinkOpened() {}

    // Fills the 23-byte write frame from the page; the gyroscope always takes it.
    bool BuildWriteParameters(QByteArray& frame);

    // Each takes out the replies it recognises and leaves every other byte.
    void ParseDeviceReply(QByteArray& buffer);
    void ParseTestReply(QByteArray& buffer);

private:
    void SendReadRequest(const char* letters);
    void ApplyParameterReply(const QByteArray& reply);
    void ApplyWriteReply(const QByteArray& reply);
    void ApplyProductReply(const QByteArray& reply);
    void ApplyRebootReply(const QByteArray& reply);
    int Language() const { return *context.language; }

    ToolContext context;
    bool retryPending = false;
};
