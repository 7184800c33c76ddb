#pragma once

#include <QString>
#include <array>

// One model of the catalogue: the window's open slot, the program it opens, and the
// button, picture, information key and menu action that stand for it. Names are object
// names of the window's form; nullptr where a row has no button or no action.
struct ProductEntry {
    const char* slot;
    const char* programFile;
    const char* button;
    const char* groupBox;
    const char* buttonPicture;
    const char* infoKey;
    const char* action;
};

constexpr int kProductCount = 40;

// In the order the window declares its open slots.
const std::array<ProductEntry, kProductCount>& ProductCatalogue();

// nullptr when no row has this open slot or this button.
const ProductEntry* FindProductBySlot(const char* slot);
const ProductEntry* FindProductByButton(const QString& button);

// "./TQA-RQ-T4.exe" -> "TQA-RQ-T4": the name the not-installed message shows.
QString ProgramModelName(const QString& programFile);
