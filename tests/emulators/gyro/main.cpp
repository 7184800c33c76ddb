// Runs the gyroscope emulator on a serial device, for trying the tool by hand:
//   socat pty,raw,echo=0,link=/tmp/tool pty,raw,echo=0,link=/tmp/gyro &
//   gyro-emulator /tmp/gyro --angle-step 150
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "gyroemulator.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Gyroscope emulator for the parameter tool");
    parser.addHelpOption();
    parser.addPositionalArgument("device", "serial device to serve");
    const QCommandLineOption silent("silent", "answer nothing");
    const QCommandLineOption badCrc("bad-crc", "spoil the CRC of every reply");
    const QCommandLineOption late("late", "answer after <ms> milliseconds", "ms");
    const QCommandLineOption step("angle-step", "test angle step in hundredths", "hundredths");
    parser.addOptions({silent, badCrc, late, step});
    parser.process(app);
    // Exactly one positional argument, the device, is accepted. Any other count prints the help
    // and ends the program with status 2.
    if (parser.positionalArguments().size() != 1) parser.showHelp(2);

    GyroEmulator gyro;
    // The device is opened before any setting is applied. If it cannot be opened, the program
    // names it on stderr and exits with status 1.
    if (!gyro.open(parser.positionalArguments().first())) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(parser.positionalArguments()[0]));
        return 1;
    }
    // The four settings are applied only once the device is open, each taken straight from its
    // option.
    gyro.setSilent(parser.isSet(silent));
    gyro.setBadCrc(parser.isSet(badCrc));
    gyro.setReplyDelay(parser.value(late).toInt());
    gyro.setAngleStep(parser.value(step).toInt());
    // From here on the event loop does all the serving. The loop's return value becomes the exit
    // status.
    return app.exec();
}
