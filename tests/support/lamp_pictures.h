#pragma once

// The lamp pictures the IO windows must show, bit 0 first, written out picture by picture so
// the tests never take them from the mapping they check.

#include <QString>

inline QString ExpectedInputLamp(int bit, bool set) {
    static const char* const lit[] = {":/images/Green1.png", ":/images/Green2.png",
                                      ":/images/Green3.png", ":/images/Green4.png",
                                      ":/images/Green5.png", ":/images/Green6.png"};
    static const char* const unlit[] = {":/images/Gray1.png", ":/images/Gray2.png",
                                        ":/images/Gray3.png", ":/images/Gray4.png",
                                        ":/images/Gray5.png", ":/images/Gray6.png"};
    return QString(set ? lit[bit] : unlit[bit]);
}

inline QString ExpectedOutputLamp(int bit, bool set) {
    static const char* const lit[] = {":/images/Yellow1.png", ":/images/Orange2.png",
                                      ":/images/Red3.png"};
    static const char* const unlit[] = {":/images/Gray1.png", ":/images/Gray2.png",
                                        ":/images/Gray3.png"};
    return QString(set ? lit[bit] : unlit[bit]);
}
