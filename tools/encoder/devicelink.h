#pragma once

#include <QByteArray>

#include "tool_context.h"

// The encoder's side of the tool: a Modbus RTU master for one encoder. A read that goes
// unanswered scans the device addresses; the reboot takes two writes paced by the read
// time-out.
class DeviceLink {
public:
    explicit DeviceLink(const ToolContext& context);

    void SendReadParameters();
    void ReadProductMessage();
    void RebootCommand();
    void ReadTimeout();
    void SendTestRequest();

    // Fills the 23-byte write frame from the page; false (after telling the user and
    // starting the search) while the encoder's address is not known.
    bool BuildWriteParameters(QByteArray& frame);

    // Each takes out the replies it recognises and leaves every other byte.
    void ParseDeviceReply(QByteArray& buffer);
    void ParseTestReply(QByteArray& buffer);

private:
    void SendWithReadTimeout(const QByteArray& frame, int timeoutMs);
    void SendRebootStep(quint16 code);
    bool RefuseUnknownAddress();
    void ScanNextAddress();
    void ApplyParameterReply(const QByteArray& reply);
    void ApplyWriteReply();
    void ApplyProductReply(const QByteArray& reply);
    void ApplyRebootReply();
    int Language() const { return *context.language; }

    ToolContext context;
    int modbusAddress = 1;
    int rebootStep = 0;
};
