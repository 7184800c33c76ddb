#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

// A way for the emulated scanner to misbehave on the requests it matches.
struct EmulatorFault {
    enum Kind {
        Silent,  // no reply at all
        BadCrc,  // the reply's last byte is damaged
        Split,   // the reply goes out in `value` pieces (0: 2 to 8 at random), 3 ms apart
        Late,    // the reply goes out after `value` ms
        Refuse,  // a write (WPara, WArea, WCase) is not stored; the reply carries status `value`
        Noise,   // `value` random bytes go out in front of the reply, in the same write
        HangUp,  // no reply: the scanner ends the connection (TCP, serial) as it loses its link
        // The reply waits until the test calls ScannerPeer::ReleaseHeld(), and every later
        // reply on its channel waits behind it, as a scanner that answers in order would.
        Hold,
    };
    QByteArray tag;  // the request's tag; empty matches every request
    Kind kind = Silent;
    int value = 0;
    int skip = 0;    // matching requests answered normally before the fault starts
    int count = -1;  // requests it applies to; -1: all that follow
};

// Milliseconds on the monotonic clock every QElapsedTimer of this process shares.
qint64 MonotonicMs();

// One request the emulator took, in arrival order.
struct ReceivedRequest {
    QByteArray tag;
    QByteArray frame;
    qint64 atMs = 0;  // monotonic clock (MonotonicMs)
    int channel = 0;
};

// What every emulated scanner line does on the wire: it takes request frames from any number
// of channels (one per transport), skips bytes that start no request and drops requests with
// a bad CRC, keeps the requests it took, and sends each reply on the channel its request came
// from, misbehaving as the faults say; "RAuto" switches its scan stream. A scanner line says
// how long its requests are, what it answers and what a sweep of its stream is. Transports feed
// Receive() and send what Transmit() hands them (see ScannerEndpoints).
class ScannerPeer : public QObject {
    Q_OBJECT
public:
    explicit ScannerPeer(QObject* parent = nullptr);

    void Receive(int channel, const QByteArray& bytes);

    void AddFault(const EmulatorFault& fault);
    void ClearFaults();  // replies already held stay held

    // Sends every held reply, oldest first on each channel, whole and at once (a Split or Late
    // fault of a held reply is spent by the wait), and ends the holds; returns how many went
    // out. Called on RequestReceived, it sends them ahead of that request's reply.
    int ReleaseHeld();
    int HeldReplies() const;

    QList<ReceivedRequest> requests;
    QList<QByteArray> RequestTags() const;

    bool Streaming() const { return streamTimer.isActive(); }
    // A scanner that does not hear "RAuto" 0: its stream goes on until the editor goes.
    bool keepsStreaming = false;
    // One complete sweep as the stream sends it, frame by frame.
    virtual QList<QByteArray> SweepFrames() const = 0;

signals:
    void Transmit(int channel, const QByteArray& bytes);
    void RequestReceived(const QByteArray& tag);
    // A Silent or Hold fault keeps back the reply to the request with `tag` just taken: the
    // editor awaits it past its time-out, or for ever.
    void ReplyKeptBack(const QByteArray& tag);
    // The scanner ends its connection on `channel` (a HangUp fault).
    void HangUp(int channel);

protected:
    // How the faults treat one request's reply.
    struct Delivery {
        bool silent = false;
        bool badCrc = false;
        int pieces = 1;
        int delayMs = 0;
        int refuseStatus = -1;
        int noiseBytes = 0;
        bool hangUp = false;
        bool hold = false;
    };

    // Length of the request a tag starts; 0 for bytes that start no request.
    virtual int RequestLength(const QByteArray& tag) const = 0;
    // The reply to a request with a good CRC; empty for none.
    virtual QByteArray Answer(int channel, const QByteArray& frame, const Delivery& delivery) = 0;
    // The writes every scanner line stores: parameters, area chunks, case record.
    static bool IsWrite(const QByteArray& tag);
    // "RAuto" 1 streams sweeps on the request's channel (unless its reply is to stay
    // silent), "RAuto" 0 stops them (unless keepsStreaming).
    void SwitchStream(int channel, const QByteArray& request, const Delivery& delivery);
    // Sweeps per second, and the frames of a sweep that go out in one write.
    void SetStreamTiming(int sweepsPerSecond, int framesPerWrite);

private:
    void TakeRequests(int channel);
    void Handle(int channel, const QByteArray& frame);
    Delivery PlanDelivery(const QByteArray& tag);
    void Deliver(int channel, QByteArray reply, const Delivery& delivery);
    void TransmitPiece(int channel, const QByteArray& piece, bool first, bool last);
    QByteArray Noise(int size);
    void SendSweep();

    QList<QByteArray> buffers;  // per channel
    QList<EmulatorFault> faults;
    struct HeldReply {
        QByteArray reply;
        Delivery delivery;
    };
    QHash<int, QList<HeldReply>> held;  // per channel, in the order of their requests
    QRandomGenerator random{20240601u};
    QTimer streamTimer;
    int streamChannel = 0;
    int framesPerWrite = 1;
    QHash<int, int> repliesUnderWay;  // per channel: first piece sent, last not yet
    bool sweepHeld = false;
};
