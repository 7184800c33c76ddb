#pragma once

#include <QString>

// How the launcher hands a model's program file to the platform once the file passed the
// presence test. Behind an interface so tests capture the request instead of starting
// anything.
class ProgramOpener {
public:
    virtual ~ProgramOpener() = default;
    // absolutePath names an existing, readable file.
    virtual void Open(const QString& absolutePath) = 0;
};

// The platform's way: an executable file is started detached, by its absolute path, with
// no arguments and the launcher's working directory; any other file goes to the desktop,
// which opens it with the viewer registered for it.
class DesktopProgramOpener : public ProgramOpener {
public:
    enum class Route { StartProcess, DesktopOpen };

    static Route RouteFor(const QString& absolutePath);
    void Open(const QString& absolutePath) override;
};
