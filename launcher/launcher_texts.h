#pragma once

#include <vector>

#include "language_texts.h"

// The launcher window's switched texts and its fixed icon files, as data: the language
// slots and the icon set-up walk these tables instead of naming every widget by hand.

// Menu titles, the About action and the group-box titles, in the order the language
// slots apply them. Model buttons, model actions and the window title never change.
const LanguageTextTable& LauncherWindowTexts();

// nullptr when the object has no switched text.
const LanguageText* FindWindowText(const QString& object);

struct IconFile {
    const char* object;
    const char* file;
};

// Menus and the language and About actions; model actions all use kModelActionIcon.
const std::vector<IconFile>& LauncherMenuIcons();
constexpr const char* kModelActionIcon = "./images/Drivetype.png";

// Pictures the launcher reads besides the catalogue's own.
constexpr const char* kSplashPicture = "./images/Korvex.png";
constexpr const char* kAboutLogo = "./images/drivetype.png";
