#pragma once

#include <functional>

#include "device_link.h"
#include "encoder_frames.h"

// The encoder's side of the tool: a Modbus RTU master for one encoder. A read that goes
// unanswered scans the device addresses, as one request that any of the addresses asked may
// answer, until none of them can still answer; the reboot takes two writes paced by the read
// time-out. A write or a reboot goes out only to an address where an encoder has answered.
// Each other request goes to that address, and a reply is taken only from an address a send
// still owed went to. The line may hold several devices, each answering in its own order: a
// reply settles only the sends to its address.
class EncoderLink : public DeviceLink {
    Q_OBJECT
public:
    // The source gives the page's current values when a write is pressed.
    explicit EncoderLink(std::function<EncoderParameterRecord()> record, QObject* parent = nullptr);

    void SendReadParameters() override;
    void ReadProductMessage() override;
    void RebootCommand() override;
    bool SendWriteParameters() override;

signals:
    void ParametersRead(const EncoderParameterRecord& record);
    void TestValuesRead(const EncoderTestValues& values);

private:
    // Where the reboot stands: its second code goes out on the read time-out after the first
    // was answered.
    enum class RebootStep { None, FirstCodeSent, FirstCodeAnswered, SecondCodeSent };

    int RequestWhat() const override { return modbusAddress; }
    QByteArray TestRequestFrame() override;
    QByteArray SettlingFrame(ToolRequest kind) override;
    bool RefusedInTurn(ToolRequest kind) override;
    PressEnd ReadTimedOut() override;
    void TakeFrame(const ReadFrame& frame) override;
    PressEnd ApplyAnswer(ToolRequest kind, const QByteArray& reply) override;
    void PortOpenedAnew() override;
    void PressesEnded() override;
    // The scanning text stays after a scan that found the encoder, showing the last address
    // tried; it goes when a scan gives up.
    void EndScan();

    void SendRead(ToolRequest kind, const QByteArray& frame, int timeoutMs);
    void SendRebootCode(quint16 code);
    void ScanNextAddress();
    void AskAddressAgain();
    void AwaitLastReplies();
    PressEnd GiveUpRead();
    PressEnd ApplyParameterReply(const QByteArray& reply);
    PressEnd ApplyRebootReply();

    std::function<EncoderParameterRecord()> record;
    int modbusAddress = 1;
    int lastAnswered = 1;  // the address an encoder last answered from
    RebootStep rebootStep = RebootStep::None;
    bool addressAnswered = false;
    // After the scan's last address, the replies still owed have one more time-out to come.
    bool lastRepliesAwaited = false;
    bool scanShown = false;  // the status bar shows the scanning text
    // A parameter reply came from the address the scan asks now, and answered nothing.
    bool heardAtAddress = false;
};
