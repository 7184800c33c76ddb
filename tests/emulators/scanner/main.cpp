// scanner-emulator: plays the laser scanner on this machine, so the area editor can be
// tried and tested without a device.
//
//   scanner-emulator [--profile base|nav|yf] [--tcp PORT] [--udp PORT] [--serial PATH | --pty]
//                    [--fault SPEC]... [--stream SHAPE] [--discovery tcp|udp] [--verbose]
//                    [--keep-streaming]
//
//   --profile base    the scanner line to play: base (default), nav (the navigation scanner
//                     of area-editor-nav) or yf
//   --tcp 0 --udp 0   listen on 127.0.0.1 (0: any free port); the ports in use are printed as
//                     "tcp 127.0.0.1:PORT" and "udp 127.0.0.1:PORT"
//   --pty             start a socat pty pair and print "serial PATH": type PATH into the
//                     editor's port box
//   --serial PATH     serve an existing serial device (one end of your own socat pair)
//   --fault SPEC      misbehave: TAG:KIND[=VALUE][:skip=N][:count=N], TAG a request tag or *,
//                     KIND silent | badcrc | split[=PIECES] | late=MS | refuse=STATUS |
//                     noise=BYTES (random bytes in front of the reply) | hangup (no reply;
//                     the TCP client is dropped, the serial device closed)
//                     e.g. --fault RPara:silent   --fault WArea:refuse=2:skip=5:count=1
//                     --fault RArea:hangup:skip=20 (the link drops at the 21st chunk)
//   --stream 25,2,10  base: KRVX stream of sweeps per second, points per degree, degrees
//                     per frame
//   --stream 25,300,2 nav: KRVX stream of turns per second, points per segment, frames per
//                     segment
//   --stream 25,270,27,1  yf: Cloud stream of sweeps per second, points per frame, degrees
//                     per frame and frames per write
//   --discovery tcp   answer the editor's discovery search on port 1900 from 127.0.0.1,
//                     naming TCP (or udp: UDP) as the mode; only inside a private network
//                     namespace, where the editor's broadcast stays on loopback
//   --verbose         print every request taken
//   --keep-streaming  the stream goes on after "RAuto" 0, as from a scanner that does not
//                     hear the stop
//
// Example: scanner-emulator --tcp 0 --udp 0 --pty
// The editor's own port is 8080; give --tcp 8080 --udp 8080 to let it connect unchanged.

#include <sys/socket.h>
#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <csignal>
#include <memory>

#include "discovery_answer.h"
#include "scanner_emulator.h"
#include "scanner_endpoints.h"
#include "socat_pty_pair.h"
#include "yf_scanner_emulator.h"

namespace {
int signalPipe[2];

void OnSignal(int) {
    const char one = 1;
    (void)!::write(signalPipe[0], &one, 1);
}

// Quits the event loop on SIGINT or SIGTERM, so socat is stopped with us.
void QuitOnSignals(QCoreApplication* app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, &QCoreApplication::quit);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

bool ParseFault(const QString& spec, EmulatorFault* fault) {
    const QStringList parts = spec.split(':');
    if (parts.size() < 2) return false;
    fault->tag = parts[0] == "*" ? QByteArray() : parts[0].toLatin1();
    const QString kind = parts[1].section('=', 0, 0).toLower();
    bool ok = true;
    fault->value = parts[1].contains('=') ? parts[1].section('=', 1).toInt(&ok) : 0;
    if (!ok) return false;
    static const QMap<QString, EmulatorFault::Kind> kinds = {
        {"silent", EmulatorFault::Silent}, {"badcrc", EmulatorFault::BadCrc},
        {"split", EmulatorFault::Split},   {"late", EmulatorFault::Late},
        {"refuse", EmulatorFault::Refuse}, {"noise", EmulatorFault::Noise},
        {"hangup", EmulatorFault::HangUp},
    };
    if (!kinds.contains(kind)) return false;
    fault->kind = kinds.value(kind);
    for (int i = 2; i < parts.size(); ++i) {
        const QString key = parts[i].section('=', 0, 0);
        const int value = parts[i].section('=', 1).toInt(&ok);
        if (!ok || (key != "skip" && key != "count")) return false;
        (key == "skip" ? fault->skip : fault->count) = value;
    }
    return true;
}

QList<int> ParseShape(const QString& text) {
    QList<int> shape;
    for (const QString& part : text.split(',')) {
        bool ok = false;
        shape.append(part.toInt(&ok));
        if (!ok) return {};
    }
    return shape;
}

// The scanner line of the profile, its stream shaped as given; nullptr for an unknown
// profile or a shape that does not fit it.
std::unique_ptr<ScannerPeer> MakeScanner(const QString& profile, const QString& shapeText) {
    const QList<int> shape = ParseShape(shapeText);
    if (profile == "base" || profile == "nav") {
        auto scanner = std::make_unique<ScannerEmulator>();
        if (profile == "nav") {
            scanner->SetLine(ScannerLine::Nav);
            if (shapeText.isEmpty()) scanner->SetStreamShape(25, 300, 2);
        }
        if (shapeText.isEmpty()) return scanner;
        if (shape.size() != 3) return nullptr;
        scanner->SetStreamShape(shape[0], shape[1], shape[2]);
        return scanner;
    }
    if (profile == "yf") {
        auto scanner = std::make_unique<YfScannerEmulator>();
        if (shapeText.isEmpty()) return scanner;
        if (shape.size() != 3 && shape.size() != 4) return nullptr;
        scanner->SetStreamShape(shape[0], shape[1], shape[2], shape.value(3, 1));
        return scanner;
    }
    return nullptr;
}
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays the laser scanner over serial, TCP and UDP on this machine.\n"
        "Fault spec: TAG:KIND[=VALUE][:skip=N][:count=N], TAG a request tag or *, KIND one of\n"
        "silent, badcrc, split[=PIECES], late=MS, refuse=STATUS, noise=BYTES, hangup.\n"
        "Example: --tcp 8080 --udp 8080 --pty --fault WArea:refuse=2:skip=5:count=1");
    parser.addHelpOption();
    const QCommandLineOption profile("profile", "Scanner line to play: base, nav or yf.", "name",
                                     "base");
    const QCommandLineOption tcp("tcp", "Listen for TCP on 127.0.0.1:<port> (0: any).", "port");
    const QCommandLineOption udp("udp", "Listen for UDP on 127.0.0.1:<port> (0: any).", "port");
    const QCommandLineOption serial("serial", "Serve the serial device <path>.", "path");
    const QCommandLineOption pty("pty", "Start a socat pty pair and serve one end.");
    const QCommandLineOption fault("fault", "Misbehave as <spec> says (repeatable).", "spec");
    const QCommandLineOption stream(
        "stream",
        "Stream shape; base: sweeps/s,points/deg,deg/frame (25,2,10); "
        "nav: turns/s,points/segment,frames/segment (25,300,2); "
        "yf: sweeps/s,points/frame,deg/frame[,frames/write] (25,270,27,1).",
        "shape");
    const QCommandLineOption discovery(
        "discovery", "Answer discovery searches, announcing <mode> (tcp or udp).", "mode");
    const QCommandLineOption verbose("verbose", "Print every request taken.");
    const QCommandLineOption keepStreaming("keep-streaming", "Go on streaming after \"RAuto\" 0.");
    parser.addOptions(
        {profile, tcp, udp, serial, pty, fault, stream, discovery, verbose, keepStreaming});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::unique_ptr<ScannerPeer> emulator =
        MakeScanner(parser.value(profile), parser.value(stream));
    if (!emulator) {
        err << "bad --profile " << parser.value(profile) << " or --stream " << parser.value(stream)
            << "\n";
        return 2;
    }
    emulator->keepsStreaming = parser.isSet(keepStreaming);
    ScannerEndpoints endpoints(emulator.get());
    for (const QString& spec : parser.values(fault)) {
        EmulatorFault f;
        if (!ParseFault(spec, &f)) {
            err << "bad --fault " << spec << "\n";
            return 2;
        }
        emulator->AddFault(f);
    }

    std::unique_ptr<SocatPtyPair> pair;
    QString serialPath = parser.value(serial);
    if (parser.isSet(pty)) {
        pair = std::make_unique<SocatPtyPair>();
        if (!pair->Start()) {
            err << "cannot start socat\n";
            return 1;
        }
        serialPath = pair->DeviceEnd();
        QObject::connect(emulator.get(), &ScannerPeer::HangUp, [&pair](int channel) {
            if (channel == ScannerEndpoints::ChannelSerial) pair->Stop();
        });
    }
    if (!serialPath.isEmpty()) {
        if (!endpoints.OpenSerial(serialPath)) {
            err << "cannot open " << serialPath << "\n";
            return 1;
        }
        out << "serial " << (pair ? pair->EditorEnd() : serialPath) << "\n";
    }
    if (parser.isSet(tcp)) {
        if (!endpoints.ListenTcp(static_cast<quint16>(parser.value(tcp).toUInt()))) {
            err << "cannot listen on TCP port " << parser.value(tcp) << "\n";
            return 1;
        }
        out << "tcp 127.0.0.1:" << endpoints.TcpPort() << "\n";
    }
    if (parser.isSet(udp)) {
        if (!endpoints.ListenUdp(static_cast<quint16>(parser.value(udp).toUInt()))) {
            err << "cannot bind UDP port " << parser.value(udp) << "\n";
            return 1;
        }
        out << "udp 127.0.0.1:" << endpoints.UdpPort() << "\n";
    }
    std::unique_ptr<DiscoveryAnswer> answer;
    if (parser.isSet(discovery)) {
        const QString mode = parser.value(discovery).toLower();
        if (mode != "tcp" && mode != "udp") {
            err << "bad --discovery " << parser.value(discovery) << "\n";
            return 2;
        }
        answer = std::make_unique<DiscoveryAnswer>(mode == "tcp" ? DiscoveryAnswer::Tcp
                                                                 : DiscoveryAnswer::Udp);
        if (!answer->Listen()) {
            err << "cannot listen for discovery on UDP port 1900\n";
            return 1;
        }
        out << "discovery 127.0.0.1 MODE: " << mode.toUpper() << "\n";
    }
    out.flush();
    if (parser.isSet(verbose)) {
        QObject::connect(emulator.get(), &ScannerPeer::RequestReceived,
                         [&out](const QByteArray& tag) {
                             out << "request " << tag << "\n";
                             out.flush();
                         });
    }
    QuitOnSignals(&app);
    return app.exec();
}
