#pragma once

#include <functional>

#include "device_link.h"
#include "gyro_frames.h"

// The gyroscope's side of the tool: five-letter requests, their replies, the read time-out
// with its one resend of the read that timed out (a harmless read after a reboot), and the
// function-test poll.
class GyroLink : public DeviceLink {
    Q_OBJECT
public:
    // The sources give the page's current values when a write is pressed or a test poll goes
    // out.
    GyroLink(std::function<GyroParameterRecord()> record, std::function<GyroTestInputs()> test,
             QObject* parent = nullptr);

    void SendReadParameters() override;
    void ReadProductMessage() override;
    void RebootCommand() override;
    bool SendWriteParameters() override;

signals:
    void ParametersRead(const GyroParameterRecord& record);
    void TestValuesRead(const GyroTestValues& values);

private:
    QByteArray TestRequestFrame() override;
    QByteArray SettlingFrame(ToolRequest kind) override;
    PressEnd ReadTimedOut() override;
    bool SendAfterTimeOut();
    void TakeFrame(const ReadFrame& frame) override;
    PressEnd ApplyAnswer(ToolRequest kind, const QByteArray& reply) override;

    void EnqueueRead(ToolRequest kind, const char* letters);

    std::function<GyroParameterRecord()> record;
    std::function<GyroTestInputs()> testInputs;
    QByteArray readRequest;  // the read, product read or reboot under way
    bool retryPending = false;
};
