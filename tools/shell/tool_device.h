#pragma once

class DeviceLink;
class DevicePage;
class QWidget;

// The device side of one tool build: its pages and its link, joined where only they
// understand each other (the parameter record, the test values).
struct ToolDevice {
    DevicePage* page;  // a child of the parent given
    DeviceLink* link;  // a child of the page
};

// Each build defines it in its own folder.
ToolDevice CreateToolDevice(QWidget* parent);
