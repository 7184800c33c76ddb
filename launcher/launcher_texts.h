#pragma once

#include <vector>

// The launcher window's switched texts and its fixed icon files, as data: the language
// slots and the icon set-up walk these tables instead of naming every widget by hand.

enum class TextKind { Menu, Action, GroupBox };

struct WindowText {
    const char* object;
    TextKind kind;
    const char* chinese;
    const char* english;
};

// In the order the language slots apply them.
const std::vector<WindowText>& LauncherWindowTexts();

// nullptr when the object has no switched text.
const WindowText* FindWindowText(const char* object);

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
