#pragma once

#include <QObject>
#include <array>

#include "area_case_data.h"
#include "io_lamps.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QSlider;
class QSpinBox;

// Turns the IO-simulation dock's buttons, boxes and sliders into the IO-simulation state of
// the area model, which the link sends every 200 ms while a connection is open. It keeps
// the buttons' lamps in step with the masks and lets input simulation and case simulation
// exclude each other: the box switched on last wins. It sends nothing itself.
class IO_SIMULATION : public QObject {
    Q_OBJECT
public:
    IO_SIMULATION(AreaCaseData* areaData, QGroupBox* InportGrouptBox, QGroupBox* OutportGrouptBox,
                  QGroupBox* FaultGroupBox, QPushButton* InputButton1, QPushButton* InputButton2,
                  QPushButton* InputButton3, QPushButton* InputButton4, QPushButton* InputButton5,
                  QPushButton* InputButton6, QPushButton* OutputButton1, QPushButton* OutputButton2,
                  QPushButton* OutputButton3, QPushButton* FaultSimuButton, QSpinBox* InputspinBox,
                  QSpinBox* OutputspinBox, QGroupBox* CaseSimulationBox, QSpinBox* SimDgreeSpinBox,
                  QSlider* SimDgreeSlider, QSpinBox* SimSpeedSpinBox, QSlider* SimSpeedSlider,
                  QComboBox* SimOptionMode);

public slots:
    void SimulationSignalSlots();
    void SimulationCaseSlots();
    void InputButton1Slots();
    void InputButton2Slots();
    void InputButton3Slots();
    void InputButton4Slots();
    void InputButton5Slots();
    void InputButton6Slots();
    void OutputButton1Slots();
    void OutputButton2Slots();
    void OutputButton3Slots();
    void FaultButtonSlots();
    void InputSpinChange(int value);
    void OutputSpinChange(int value);
    void DgreeSpinBoxSlots(int value);
    void DgreeSliderSlots(int value);
    void SpeedSpinBoxSlots(int value);
    void SpeedSliderSlots(int value);
    void OptionModeSlots(int index);

private:
    void UpdateInputLeds();
    void UpdateOutputLeds();
    void InputButtonChanged(int bit);
    void OutputButtonChanged(int bit);
    void ShowMask(int32_t mask, QPushButton* const* buttons, int count,
                  QString (*picture)(int, bool), QSpinBox* maskBox);

    AreaCaseData* areaData;
    QSpinBox* InputspinBox;
    QSpinBox* OutputspinBox;
    QGroupBox* InportGrouptBox;
    QGroupBox* OutportGrouptBox;
    QGroupBox* FaultGroupBox;
    std::array<QPushButton*, InputLampCount> inputButtons;
    std::array<QPushButton*, OutputLampCount> outputButtons;
    QPushButton* FaultSimuButton;
    QGroupBox* CaseSimulationBox;
    QSpinBox* SimDgreeSpinBox;
    QSlider* SimDgreeSlider;
    QSpinBox* SimSpeedSpinBox;
    QSlider* SimSpeedSlider;
    QComboBox* SimOptionMode;
    int32_t faultValue = 0;
    int32_t outputMask = 0;
    int32_t inputMask = 0;
};
