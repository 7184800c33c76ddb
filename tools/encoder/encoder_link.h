#pragma once

#include <QByteArray>

#include "tool_context.h"

struct EncoderReply;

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

    // The port was opened: no encoder has answered on this line yet.
    void LinkOpened();

    // Fills the 23-byte write frame from the page; false (after telling the user) until an
    // encoder has answered at the address.
    bool BuildWriteParameters(QByteArray& frame);

    // Each takes out the replies it recognises and leaves every other byte.
    void ParseDeviceReply(QByteArray& buffer);
    void ParseTestReply(QByteArray& buffer);

private:
    void SendWithReadTimeout(const QByteArray& frame, int timeoutMs);
    void SendRebootStep(quint16 code);
    bool RefuseUnansweredAddress();
    bool TakeAnswer(QByteArray& buffer, const EncoderReply& expected, QByteArray* reply);
    void ScanNextAddress();
    void ApplyParameterReply(const QByteArray& reply);
    void ApplyWriteReply();
    void ApplyProductReply(const QByteArray& reply);
    void ApplyRebootReply();
    int Language() const { return *context.language; }

    ToolContext context;
    int modbusAddress = 1;
    int rebootStep = 0;
    bool addressAnswered = false;
};
