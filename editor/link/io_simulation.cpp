/*
 * Turns the IO-simulation dock's widgets into areaData->io. Input and output buttons and the two
 * mask boxes change private masks; ShowMask then redraws the lamps, sets the mask box silently and
 * calls SimulationSignalSlots, which copies every group box state and mask into the shared state.
 * Steering and speed are written straight to the state and mirrored between each spin box and its
 * slider. Checking input simulation turns case simulation off, and checking case simulation turns
 * input simulation off.
 */
#include "io_simulation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {

// Each spin box and its slider get the same range, so a mirrored value is never clamped to
// something the other widget did not show.
constexpr int SteerLimit = 180;  // degrees either way
constexpr int SpeedLimit = 300;

// Sets or clears one bit, for example WithBit(5, 1, true) gives 7 and WithBit(7, 0, false) gives
// 6.
int32_t WithBit(int32_t mask, int bit, bool set) {
    return set ? mask | (1 << bit) : mask & ~(1 << bit);
}

// Reads one bit: BitSet(6, 1) is true, BitSet(6, 0) is false.
bool BitSet(int32_t mask, int bit) { return (mask >> bit) & 1; }

}  // namespace

IO_SIMULATION::IO_SIMULATION(AreaCaseData* areaData, QGroupBox* InportGrouptBox,
                             QGroupBox* OutportGrouptBox, QGroupBox* FaultGroupBox,
                             QPushButton* InputButton1, QPushButton* InputButton2,
                             QPushButton* InputButton3, QPushButton* InputButton4,
                             QPushButton* InputButton5, QPushButton* InputButton6,
                             QPushButton* OutputButton1, QPushButton* OutputButton2,
                             QPushButton* OutputButton3, QPushButton* FaultSimuButton,
                             QSpinBox* InputspinBox, QSpinBox* OutputspinBox,
                             QGroupBox* CaseSimulationBox, QSpinBox* SimDgreeSpinBox,
                             QSlider* SimDgreeSlider, QSpinBox* SimSpeedSpinBox,
                             QSlider* SimSpeedSlider, QComboBox* SimOptionMode)
    : QObject(nullptr),
      areaData(areaData),
      InputspinBox(InputspinBox),
      OutputspinBox(OutputspinBox),
      InportGrouptBox(InportGrouptBox),
      OutportGrouptBox(OutportGrouptBox),
      FaultGroupBox(FaultGroupBox),
      inputButtons{InputButton1, InputButton2, InputButton3,
                   InputButton4, InputButton5, InputButton6},
      outputButtons{OutputButton1, OutputButton2, OutputButton3},
      FaultSimuButton(FaultSimuButton),
      CaseSimulationBox(CaseSimulationBox),
      SimDgreeSpinBox(SimDgreeSpinBox),
      SimDgreeSlider(SimDgreeSlider),
      SimSpeedSpinBox(SimSpeedSpinBox),
      SimSpeedSlider(SimSpeedSlider),
      SimOptionMode(SimOptionMode) {
    SimDgreeSpinBox->setRange(-SteerLimit, SteerLimit);
    SimDgreeSlider->setRange(-SteerLimit, SteerLimit);
    SimSpeedSpinBox->setRange(-SpeedLimit, SpeedLimit);
    SimSpeedSlider->setRange(-SpeedLimit, SpeedLimit);

    // Member-function pointers indexed by bit, so button i is connected to the slot that passes
    // bit i.
    void (IO_SIMULATION::*const inputSlots[InputLampCount])() = {
        &IO_SIMULATION::InputButton1Slots, &IO_SIMULATION::InputButton2Slots,
        &IO_SIMULATION::InputButton3Slots, &IO_SIMULATION::InputButton4Slots,
        &IO_SIMULATION::InputButton5Slots, &IO_SIMULATION::InputButton6Slots};
    for (int bit = 0; bit < InputLampCount; ++bit)
        connect(inputButtons[bit], &QPushButton::clicked, this, inputSlots[bit]);
    void (IO_SIMULATION::*const outputSlots[OutputLampCount])() = {
        &IO_SIMULATION::OutputButton1Slots, &IO_SIMULATION::OutputButton2Slots,
        &IO_SIMULATION::OutputButton3Slots};
    for (int bit = 0; bit < OutputLampCount; ++bit)
        connect(outputButtons[bit], &QPushButton::clicked, this, outputSlots[bit]);
    connect(FaultSimuButton, &QPushButton::clicked, this, &IO_SIMULATION::FaultButtonSlots);
    connect(InputspinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::InputSpinChange);
    connect(OutputspinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::OutputSpinChange);
    // The three boxes share one slot that rewrites the whole IO state, so toggling any one
    // refreshes every flag and mask.
    for (QGroupBox* box : {InportGrouptBox, OutportGrouptBox, FaultGroupBox})
        connect(box, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationSignalSlots);
    connect(CaseSimulationBox, &QGroupBox::clicked, this, &IO_SIMULATION::SimulationCaseSlots);
    connect(SimDgreeSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::DgreeSpinBoxSlots);
    connect(SimDgreeSlider, &QSlider::valueChanged, this, &IO_SIMULATION::DgreeSliderSlots);
    connect(SimSpeedSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
            &IO_SIMULATION::SpeedSpinBoxSlots);
    connect(SimSpeedSlider, &QSlider::valueChanged, this, &IO_SIMULATION::SpeedSliderSlots);
    connect(SimOptionMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &IO_SIMULATION::OptionModeSlots);
}

// Reads every box each time instead of only the one that was toggled.
void IO_SIMULATION::SimulationSignalSlots() {
    IoSimulationState& io = areaData->io;
    io.InputSimulation = InportGrouptBox->isChecked();
    io.InputMask = inputMask;
    if (io.InputSimulation) {
        // setChecked does not emit QGroupBox::clicked, so this does not re-enter
        // SimulationCaseSlots.
        CaseSimulationBox->setChecked(false);
        io.CaseSimulation = false;
    }
    io.OutputSimulation = OutportGrouptBox->isChecked();
    io.OutputMask = outputMask;
    io.FaultSimulation = FaultGroupBox->isChecked();
    // Only the low byte is kept, and it is 0 while the fault group is unchecked, so a lit fault
    // button has no effect until its group is on.
    io.FaultValue = io.FaultSimulation ? static_cast<uint8_t>(faultValue & 0xFF) : 0;
}

void IO_SIMULATION::SimulationCaseSlots() {
    IoSimulationState& io = areaData->io;
    io.CaseSimulation = CaseSimulationBox->isChecked();
    // Turning case simulation off leaves input simulation off; only switching a box on clears the
    // other.
    if (io.CaseSimulation) {
        InportGrouptBox->setChecked(false);
        io.InputSimulation = false;
    }
}

void IO_SIMULATION::InputButton1Slots() { InputButtonChanged(0); }
void IO_SIMULATION::InputButton2Slots() { InputButtonChanged(1); }
void IO_SIMULATION::InputButton3Slots() { InputButtonChanged(2); }
void IO_SIMULATION::InputButton4Slots() { InputButtonChanged(3); }
void IO_SIMULATION::InputButton5Slots() { InputButtonChanged(4); }
void IO_SIMULATION::InputButton6Slots() { InputButtonChanged(5); }
void IO_SIMULATION::OutputButton1Slots() { OutputButtonChanged(0); }
void IO_SIMULATION::OutputButton2Slots() { OutputButtonChanged(1); }
void IO_SIMULATION::OutputButton3Slots() { OutputButtonChanged(2); }

void IO_SIMULATION::FaultButtonSlots() {
    const bool on = FaultSimuButton->isChecked();
    // The checkable button's state becomes 1 or 0, and the whole state is rewritten with it.
    faultValue = on ? 1 : 0;
    FaultSimuButton->setIcon(QIcon(FaultLampPicture(on)));
    SimulationSignalSlots();
}

void IO_SIMULATION::InputSpinChange(int value) {
    // The box value is the mask itself: 5 lights inputs 1 and 3. Bits above the lamp count stay in
    // the mask but show on no lamp.
    inputMask = value;
    UpdateInputLeds();
}

void IO_SIMULATION::OutputSpinChange(int value) {
    outputMask = value;
    UpdateOutputLeds();
}

// Each widget of a pair follows the other; setting the value it already has emits nothing,
// which ends the exchange.
void IO_SIMULATION::DgreeSpinBoxSlots(int value) {
    // The state is written first; the slider's setValue then calls DgreeSliderSlots once, which
    // writes the same value again.
    areaData->io.SteerDegree = value;
    SimDgreeSlider->setValue(value);
}

void IO_SIMULATION::DgreeSliderSlots(int value) {
    areaData->io.SteerDegree = value;
    SimDgreeSpinBox->setValue(value);
}

void IO_SIMULATION::SpeedSpinBoxSlots(int value) {
    areaData->io.VehicleSpeed = value;
    SimSpeedSlider->setValue(value);
}

void IO_SIMULATION::SpeedSliderSlots(int value) {
    areaData->io.VehicleSpeed = value;
    SimSpeedSpinBox->setValue(value);
}

// The list index itself is stored, not its text.
void IO_SIMULATION::OptionModeSlots(int index) { areaData->io.OptionMode = index; }

void IO_SIMULATION::InputButtonChanged(int bit) {
    // The button's checked state decides the bit: checking button 3 on mask 1 gives 5.
    inputMask = WithBit(inputMask, bit, inputButtons[bit]->isChecked());
    UpdateInputLeds();
}

void IO_SIMULATION::OutputButtonChanged(int bit) {
    outputMask = WithBit(outputMask, bit, outputButtons[bit]->isChecked());
    UpdateOutputLeds();
}

void IO_SIMULATION::UpdateInputLeds() {
    ShowMask(inputMask, inputButtons.data(), InputLampCount, InputLampPicture, InputspinBox);
}

void IO_SIMULATION::UpdateOutputLeds() {
    ShowMask(outputMask, outputButtons.data(), OutputLampCount, OutputLampPicture, OutputspinBox);
}

// Lamps and check marks of the buttons after the mask, the mask's number box without
// calling back, then the state.
void IO_SIMULATION::ShowMask(int32_t mask, QPushButton* const* buttons, int count,
                             QString (*picture)(int, bool), QSpinBox* maskBox) {
    for (int bit = 0; bit < count; ++bit) {
        const bool set = BitSet(mask, bit);
        // setIcon and setChecked do not emit clicked, so the per-button slots are not re-entered.
        buttons[bit]->setIcon(QIcon(picture(bit, set)));
        buttons[bit]->setChecked(set);
    }
    {
        // The blocker stops valueChanged for the length of this block, so InputSpinChange or
        // OutputSpinChange is not called back with the mask just shown.
        const QSignalBlocker quiet(maskBox);
        maskBox->setValue(mask);
    }
    // Runs last, so the state receives the mask the lamps now show.
    SimulationSignalSlots();
}
