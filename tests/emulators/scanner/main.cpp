// scanner-emulator: plays the laser scanner on this machine, so the area editor can be
// tried and tested without a device.
//
//   scanner-emulator [--profile base|nav] [--tcp PORT] [--udp PORT] [--serial PATH | --pty]
//                    [--fault SPEC]... [--stream SWEEPS,POINTS_PER_DEGREE,DEGREES_PER_FRAME]
//                    [--discovery tcp|udp] [--verbose]
//
//   --profile nav     play the navigation scanner (area-editor-nav) instead of the base one
//   --tcp 0 --udp 0   listen on 127.0.0.1 (0: any free port); the ports in use are printed as
//                     "tcp 127.0.0.1:PORT" and "udp 127.0.0.1:PORT"
//   --pty             start a socat pty pair and print "serial PATH": type PATH into the
//                     editor's port box
//   --serial PATH     serve an existing serial device (one end of your own socat pair)
//   --fault SPEC      misbehave: TAG:KIND[=VALUE][:skip=N][:count=N], TAG a request tag or *,
//                     KIND silent | badcrc | split[=PIECES] | late=MS | refuse=STATUS
//                     e.g. --fault RPara:silent   --fault WArea:refuse=2:skip=5:count=1
//   --stream 25,2,10  KRVX stream: sweeps per second, points per degree, degrees per frame;
//                     with --profile nav: turns per second, points per segment, frames per
//                     segment (default 25,300,2)
//   --discovery tcp   answer the editor's discovery search on port 1900 from 127.0.0.1,
//                     naming TCP (or udp: UDP) as the mode; only inside a private network
//                     namespace, where the editor's broadcast stays on loopback
//   --verbose         print every request taken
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
        {"refuse", EmulatorFault::Refuse},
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
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Plays the laser scanner over serial, TCP and UDP on this machine.\n"
        "Fault spec: TAG:KIND[=VALUE][:skip=N][:count=N], TAG a request tag or *, KIND one of\n"
        "silent, badcrc, split[=PIECES], late=MS, refuse=STATUS.\n"
        "Example: --tcp 8080 --udp 8080 --pty --fault WArea:refuse=2:skip=5:count=1");
    parser.addHelpOption();
    const QCommandLineOption tcp("tcp", "Listen for TCP on 127.0.0.1:<port> (0: any).", "port");
    const QCommandLineOption udp("udp", "Listen for UDP on 127.0.0.1:<port> (0: any).", "port");
    const QCommandLineOption serial("serial", "Serve the serial device <path>.", "path");
    const QCommandLineOption pty("pty", "Start a socat pty pair and serve one end.");
    const QCommandLineOption fault("fault", "Misbehave as <spec> says (repeatable).", "spec");
    const QCommandLineOption profile("profile", "Scanner line to play: base or nav.", "line",
                                     "base");
    const QCommandLineOption stream("stream",
                                    "Stream shape: sweeps/s,points/deg,deg/frame (nav: "
                                    "turns/s,points/segment,frames/segment).",
                                    "shape");
    const QCommandLineOption discovery(
        "discovery", "Answer discovery searches, announcing <mode> (tcp or udp).", "mode");
    const QCommandLineOption verbose("verbose", "Print every request taken.");
    parser.addOptions({profile, tcp, udp, serial, pty, fault, stream, discovery, verbose});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    ScannerEmulator emulator;
    ScannerEndpoints endpoints(&emulator);
    const QString line = parser.value(profile);
    if (line != "base" && line != "nav") {
        err << "bad --profile " << line << "\n";
        return 2;
    }
    if (line == "nav") emulator.SetLine(ScannerLine::Nav);
    for (const QString& spec : parser.values(fault)) {
        EmulatorFault f;
        if (!ParseFault(spec, &f)) {
            err << "bad --fault " << spec << "\n";
            return 2;
        }
        emulator.AddFault(f);
    }
    const QString defaultShape = line == "nav" ? "25,300,2" : "25,2,10";
    const QStringList shape =
        (parser.isSet(stream) ? parser.value(stream) : defaultShape).split(',');
    if (shape.size() != 3) {
        err << "bad --stream " << parser.value(stream) << "\n";
        return 2;
    }
    emulator.SetStreamShape(shape[0].toInt(), shape[1].toInt(), shape[2].toInt());

    std::unique_ptr<SocatPtyPair> pair;
    QString serialPath = parser.value(serial);
    if (parser.isSet(pty)) {
        pair = std::make_unique<SocatPtyPair>();
        if (!pair->Start()) {
            err << "cannot start socat\n";
            return 1;
        }
        serialPath = pair->DeviceEnd();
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
        QObject::connect(&emulator, &ScannerEmulator::RequestReceived,
                         [&out](const QByteArray& tag) {
                             out << "request " << tag << "\n";
                             out.flush();
                         });
    }
    QuitOnSignals(&app);
    return app.exec();
}
