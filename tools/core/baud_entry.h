#pragma once

// One entry of the serial settings dialog's baud-rate list.
struct BaudEntry {
    const char* text;
    int value;
};
