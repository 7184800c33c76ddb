#pragma once

#include <functional>

#include "device_link.h"
#include "encoder_frames.h"

// The encoder's side of the tool: a Modbus RTU master for one encoder. A read that goes
// unanswered scans the device addresses; the reboot takes two writes paced by the read
// time-out. A write or a reboot goes out only to an address where an encoder has answered.
// Each request is one to its address, and a reply is taken only from the address it went to.
class EncoderLink : public DeviceLink {
    Q_OBJECT
public:
    // The source gives the page's current values when a write goes out.
    explicit EncoderLink(std::function<EncoderParameterRecord()> record, QObject* parent = nullptr);

    void LinkOpened() override;
    void SendReadParameters() override;
    void ReadProductMessage() override;
    void RebootCommand() override;
    void ReadTimeout() override;
    void SendTestRequest() override;
    bool SendWriteParameters() override;
    void ParseReplies(QByteArray& buffer) override;

signals:
    void ParametersRead(const EncoderParameterRecord& record);
    void TestValuesRead(const EncoderTestValues& values);

private:
    // Where the reboot stands: its second code goes out on the read time-out after the first
    // was answered, unless another request started in between.
    enum class RebootStep { None, FirstCodeSent, FirstCodeAnswered, SecondCodeSent };

    void Send(ToolRequest kind, const QByteArray& frame);
    void SendRead(ToolRequest kind, const QByteArray& frame, int timeoutMs);
    void StopRead();
    void SendRebootCode(quint16 code);
    bool RefuseUnansweredAddress();
    void ScanNextAddress();
    void ApplyReply(ToolRequest kind, const QByteArray& reply);
    void ApplyParameterReply(const QByteArray& reply);
    void ApplyWriteReply();
    void ApplyProductReply(const QByteArray& reply);
    void ApplyRebootReply();

    std::function<EncoderParameterRecord()> record;
    int modbusAddress = 1;
    RebootStep rebootStep = RebootStep::None;
    bool addressAnswered = false;
    bool readOutstanding = false;
};
