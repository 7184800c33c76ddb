#include "io_lamps.h"

namespace {

// Unlit lamps are grey and carry their number; outputs 1 to 3 light yellow, orange and red.
QString GreyLamp(int bit) { return QString(":/images/Gray%1.png").arg(bit + 1); }

}  // namespace

QString InputLampPicture(int bit, bool set) {
    return set ? QString(":/images/Green%1.png").arg(bit + 1) : GreyLamp(bit);
}

QString OutputLampPicture(int bit, bool set) {
    static const char* const lit[OutputLampCount] = {":/images/Yellow1.png", ":/images/Orange2.png",
                                                     ":/images/Red3.png"};
    return set ? QString(lit[bit]) : GreyLamp(bit);
}

QString FaultLampPicture(bool set) {
    return set ? QStringLiteral(":/images/GreenFault.png")
               : QStringLiteral(":/images/GrayFault.png");
}
