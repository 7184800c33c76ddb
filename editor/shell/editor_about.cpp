/*
 * Builds the About content from the build's version, date and release notes, filling a Chinese and
 * an English text set in the same order.
 */
#include "editor_about.h"

#include "editor_build.h"

About::Content EditorAboutContent() {
    const QString version = EditorBuild::Version;
    const QString date = EditorBuild::ReleaseDate;
    const EditorReleaseNotes notes = BuildReleaseNotes();
    About::Content editor;
    editor.logo = ":images/radar";
    editor.notesEnabled = false;
    // The notes list opens with a version line ending in a colon, followed by the build's own
    // notes.
    editor.chinese = {"关于",
                      notes.productChinese,
                      "软件版本: " + version,
                      "开发日期: " + date,
                      "版本信息",
                      QStringList{"软件版本: " + version + ":"} + notes.chinese};
    editor.english = {"About",
                      "Zonecraft by Korvex robot Technology Co,LTD.",
                      "Version: " + version,
                      "Data: " + date,
                      "Release Notes",
                      QStringList{"Version: " + version + ":"} + notes.english};
    return editor;
}
