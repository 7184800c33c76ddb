#pragma once

#include <QByteArray>
#include <functional>

// A device the link writes to as to an open port or socket: each write reaches `written` at
// once; nothing is ever read from it, bytes come back through ReceiveBytes.
template <class Device>
class CapturingDevice : public Device {
public:
    explicit CapturingDevice(std::function<void(const QByteArray&)> written)
        : written(std::move(written)) {}
    ~CapturingDevice() override {
        if (plain) this->setOpenMode(QIODevice::NotOpen);
    }
    // Open as a plain device, with no port or connection behind it.
    void OpenPlain() {
        plain = true;
        this->setOpenMode(QIODevice::ReadWrite);
    }

protected:
    qint64 readData(char*, qint64) override { return 0; }
    qint64 writeData(const char* data, qint64 length) override {
        written(QByteArray(data, int(length)));
        return length;
    }

private:
    std::function<void(const QByteArray&)> written;
    bool plain = false;
};
