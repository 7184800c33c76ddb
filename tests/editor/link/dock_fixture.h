/*
 * Builds the main window's generated form on a bare QMainWindow and puts the sensor-setting and
 * IO-simulation controllers on its widgets and on records the fixture owns, so tests can drive
 * both docks without the main window. The controllers are declared last, so they are destroyed
 * first, while the window, form and records they point to still exist. `receive` stands in for a
 * parameter reply reaching the dock, and `list` finds the combo box that shows a given record
 * field.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "editor_resources.h"
#include "io_simulation.h"
#include "sensor_setting.h"
#include "ui_mainwindow.h"

// The main window's form with the two dock controllers built on it as the main window
// builds them.
struct DockFixture {
    SENSOR_PARA para;
    ScanDataBuffers buffers;
    AreaCaseData areaData;
    QMainWindow window;
    Ui::MainWindow ui;
    std::unique_ptr<SENSOR_SETTING> sensorSetting;
    std::unique_ptr<IO_SIMULATION> ioSimulation;

    explicit DockFixture(ConnectType connection = CONNECT_SERIAL) {
        InitEditorResources();
        buffers.connType = connection;
        // setupUi must run before either controller is built, because the widget pointers both
        // take are only created here.
        ui.setupUi(&window);
        sensorSetting.reset(new SENSOR_SETTING(
            &para, &buffers, ui.Para_ControlMode, ui.Para_RS232BaudRate, ui.Para_RS232CommVerify,
            ui.Para_RS232StopBit, ui.Para_RS485IDAddress, ui.Para_RS485BaudRate,
            ui.Para_RS485CommVerify, ui.Para_RS485StopBit, ui.Para_CANIDAddress,
            ui.Para_CANBaudRate, ui.Para_SensorOutputLogic, ui.Para_ScanMotorSpeed,
            ui.Para_ScanSensorAngle, ui.Para_ScanFilterLevel, ui.Para_SensorInstallDir,
            ui.Para_CrossFilterEnable, ui.Para_CrossFilterNumber, ui.Para_SensorEtherMode,
            ui.Para_SensorIPAddress1, ui.Para_SensorIPAddress2, ui.Para_SensorIPAddress3,
            ui.Para_SensorIPAddress4));
        ioSimulation.reset(new IO_SIMULATION(
            &areaData, ui.InportGrouptBox, ui.OutportGrouptBox, ui.FaultGroupBox, ui.InputButton1,
            ui.InputButton2, ui.InputButton3, ui.InputButton4, ui.InputButton5, ui.InputButton6,
            ui.OutputButton1, ui.OutputButton2, ui.OutputButton3, ui.FaultSimuButton,
            ui.InputspinBox, ui.OutputspinBox, ui.CaseSimulationBox, ui.SimDgreeSpinBox,
            ui.SimDgreeSlider, ui.SimSpeedSpinBox, ui.SimSpeedSlider, ui.SimOptionMode));
    }

    // The list widget of a record field; nullptr for the number-box fields.
    QComboBox* list(int field) const {
        // One entry per record field, in the order the sensor-setting controller takes its
        // widgets, with nullptr where a number box stands instead of a list, e.g. index 4 for the
        // RS485 ID address and index 8 for the CAN ID address.
        QComboBox* const lists[SENSOR_PARA::Count] = {ui.Para_ControlMode,
                                                      ui.Para_RS232BaudRate,
                                                      ui.Para_RS232CommVerify,
                                                      ui.Para_RS232StopBit,
                                                      nullptr,
                                                      ui.Para_RS485BaudRate,
                                                      ui.Para_RS485CommVerify,
                                                      ui.Para_RS485StopBit,
                                                      nullptr,
                                                      ui.Para_CANBaudRate,
                                                      ui.Para_SensorOutputLogic,
                                                      ui.Para_ScanMotorSpeed,
                                                      ui.Para_ScanSensorAngle,
                                                      ui.Para_ScanFilterLevel,
                                                      ui.Para_SensorInstallDir,
                                                      ui.Para_CrossFilterEnable,
                                                      ui.Para_CrossFilterNumber,
                                                      ui.Para_SensorEtherMode,
                                                      nullptr,
                                                      nullptr};
        // `field` must lie in 0 to SENSOR_PARA::Count - 1; no range check is made.
        return lists[field];
    }

    // A parameter record arriving from the scanner.
    void receive(const SENSOR_PARA& reply) {
        // The controller holds a pointer to `para`, so the reply is copied in first and the dock
        // then refreshes its widgets from that record.
        para = reply;
        sensorSetting->UpdateParametersToDock();
    }
};
