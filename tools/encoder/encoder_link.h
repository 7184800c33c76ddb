#pragma once

#include <functional>

#include "device_link.h"
#include "encoder_frames.h"

// The encoder's side of the tool: a Modbus RTU master for one encoder. A read that goes
// unanswered scans the device addresses; the reboot takes two writes paced by the read
// time-out. A write or a reboot goes out only to an address where an encoder has answered.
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
    void ParseDeviceReply(QByteArray& buffer) override;
    void ParseTestReply(QByteArray& buffer) override;

signals:
    void ParametersRead(const EncoderParameterRecord& record);
    void TestValuesRead(const EncoderTestValues& values);

private:
    void SendRead(const QByteArray& frame, int timeoutMs);
    void StopRead();
    void SendRebootStep(quint16 code);
    bool RefuseUnansweredAddress();
    void ScanNextAddress();
    bool TakeAnswer(QByteArray& buffer, const EncoderReply& expected, QByteArray* reply);
    void ApplyParameterReply(const QByteArray& reply);
    void ApplyWriteReply();
    void ApplyProductReply(const QByteArray& reply);
    void ApplyRebootReply();

    std::function<EncoderParameterRecord()> record;
    int modbusAddress = 1;
    int rebootStep = 0;
    bool addressAnswered = false;
    bool readOutstanding = false;
};
