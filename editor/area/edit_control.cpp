/*
 * Binds the case parameter widgets, the shape buttons of three outputs and the output tabs to
 * AreaCaseData's current record. User actions come in through slots: combo and spin box slots
 * write fields and emit EditControlParaChangeSignal, shape clicks pass through ShapeClicked and
 * ChangeOutputShape and may emit EditControlShapeChangeSignal, and a tab click sets the current
 * output. EditControlUpdateEditData goes the other way, setting widgets from the record, and
 * relies on the connected signals firing only for user actions. The constructor already writes
 * into the current record, so AreaCaseData must hold one by then.
 */
#include "edit_control.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "shape_rules.h"

namespace {
// Spin box limits: steering degrees in -180..180, speeds in -300..300; a record value outside
// these is clamped by QSpinBox when shown.
constexpr int SteerLimit = 180;
constexpr int SpeedLimit = 300;
}  // namespace

EDIT_CONTROL::EDIT_CONTROL(
    AreaCaseData* areaData, QTabWidget* AreaEditTab, QComboBox* Area_OpenDelay,
    QComboBox* Area_CloseDelay, QComboBox* Area_Hysteresis, QComboBox* Area_DetectionSize,
    QSpinBox* SteerMinDgree, QSpinBox* SteerMaxDgree, QSpinBox* VehicleMinSpeed,
    QSpinBox* VehicleMaxSpeed, QComboBox* VehicleOptionMode, QToolButton* ButtonPolygonOut1,
    QToolButton* ButtonArcOut1, QToolButton* ButtonRectangleOut1, QToolButton* ButtonStraightOut1,
    QToolButton* ButtonFanOut1, QToolButton* ButtonRatioOut1, QToolButton* ButtonPolygonOut2,
    QToolButton* ButtonArcOut2, QToolButton* ButtonRectangleOut2, QToolButton* ButtonStraightOut2,
    QToolButton* ButtonFanOut2, QToolButton* ButtonRatioOut2, QToolButton* ButtonPolygonOut3,
    QToolButton* ButtonArcOut3, QToolButton* ButtonRectangleOut3, QToolButton* ButtonStraightOut3,
    QToolButton* ButtonFanOut3, QToolButton* ButtonRatioOut3)
    : QObject(nullptr),
      areaData(areaData),
      AreaEditTab(AreaEditTab),
      Area_OpenDelay(Area_OpenDelay),
      Area_CloseDelay(Area_CloseDelay),
      Area_Hysteresis(Area_Hysteresis),
      Area_DetectionSize(Area_DetectionSize),
      SteerMinDgree(SteerMinDgree),
      SteerMaxDgree(SteerMaxDgree),
      VehicleMinSpeed(VehicleMinSpeed),
      VehicleMaxSpeed(VehicleMaxSpeed),
      VehicleOptionMode(VehicleOptionMode),
      shapeButtons{{{ButtonPolygonOut1, ButtonArcOut1, ButtonRectangleOut1, ButtonStraightOut1,
                     ButtonFanOut1, ButtonRatioOut1},
                    {ButtonPolygonOut2, ButtonArcOut2, ButtonRectangleOut2, ButtonStraightOut2,
                     ButtonFanOut2, ButtonRatioOut2},
                    {ButtonPolygonOut3, ButtonArcOut3, ButtonRectangleOut3, ButtonStraightOut3,
                     ButtonFanOut3, ButtonRatioOut3}}} {
    InitEditControl();
}

void EDIT_CONTROL::InitEditControl() {
    SteerMinDgree->setRange(-SteerLimit, SteerLimit);
    SteerMaxDgree->setRange(-SteerLimit, SteerLimit);
    VehicleMinSpeed->setRange(-SpeedLimit, SpeedLimit);
    VehicleMaxSpeed->setRange(-SpeedLimit, SpeedLimit);
    // Polygon, arc and rectangle are checkable on every output, with polygon checked first; these
    // loops rely on the AREA_SHAPE values being array positions, polygon through rectangle first
    // and straight, fan, ratio after.
    for (const ShapeButtons& buttons : shapeButtons) {
        for (int shape = SHAPE_POLYGON; shape <= SHAPE_RECTANGLE; ++shape)
            buttons[shape]->setCheckable(true);
        buttons[SHAPE_POLYGON]->setChecked(true);
    }
    // Output 1 has no output before it to derive from; the ratio shape is not offered.
    for (int shape = SHAPE_STRAIGHT; shape < ShapeCount; ++shape)
        shapeButtons[0][shape]->setEnabled(false);
    // Outputs 2 and 3 make straight, fan and ratio checkable too, but their ratio button starts
    // disabled as well.
    for (int output = 1; output < AreaCaseRecord::OutputCount; ++output) {
        shapeButtons[output][SHAPE_RATIO]->setEnabled(false);
        for (int shape = SHAPE_STRAIGHT; shape < ShapeCount; ++shape)
            shapeButtons[output][shape]->setCheckable(true);
    }
    // Matches the record to the checked polygon buttons, overwriting whatever shapes the current
    // case held when this object was built.
    AreaCaseRecord& area = areaData->current();
    area.Out1Shape = area.Out2Shape = area.Out3Shape = SHAPE_POLYGON;

    // activated fires only on a user choice, so the setCurrentIndex calls in
    // EditControlUpdateEditData do not come back here; the combo index itself is stored as the
    // field value.
    connect(Area_OpenDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::OpenDelayIndexChange);
    connect(Area_CloseDelay, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CloseDelayIndexChange);
    connect(Area_Hysteresis, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::HysteresisIndexChange);
    connect(Area_DetectionSize, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::DetectionSizeIndexChange);
    // editingFinished, not valueChanged, so setValue from the model triggers nothing and typing
    // writes once, on Enter or focus loss.
    for (QSpinBox* range : {SteerMinDgree, SteerMaxDgree, VehicleMinSpeed, VehicleMaxSpeed})
        connect(range, &QSpinBox::editingFinished, this, &EDIT_CONTROL::CaseChannelParameterChange);
    connect(VehicleOptionMode, QOverload<int>::of(&QComboBox::activated), this,
            &EDIT_CONTROL::CaseChannelParameterChange);
    ConnectShapeButtons();
    // tabBarClicked passes -1 for a click beside the tabs; AreaEditTabChannel ignores it.
    connect(AreaEditTab, &QTabWidget::tabBarClicked, this, &EDIT_CONTROL::AreaEditTabChannel);
}

void EDIT_CONTROL::ConnectShapeButtons() {
    using Slot = void (EDIT_CONTROL::*)();
    // Member pointers indexed [output][shape]; output 1's straight, fan and ratio entries are
    // null, so those buttons get no slot at all.
    static const Slot shapeSlots[AreaCaseRecord::OutputCount][ShapeCount] = {
        {&EDIT_CONTROL::PolygonOut1ClickedChange, &EDIT_CONTROL::ArcOut1ClickedChange,
         &EDIT_CONTROL::RectangleOut1ClickedChange, nullptr, nullptr, nullptr},
        {&EDIT_CONTROL::PolygonOut2ClickedChange, &EDIT_CONTROL::ArcOut2ClickedChange,
         &EDIT_CONTROL::RectangleOut2ClickedChange, &EDIT_CONTROL::StraightOut2ClickedChange,
         &EDIT_CONTROL::FanOut2ClickedChange, &EDIT_CONTROL::RatioOut2ClickedChange},
        {&EDIT_CONTROL::PolygonOut3ClickedChange, &EDIT_CONTROL::ArcOut3ClickedChange,
         &EDIT_CONTROL::RectangleOut3ClickedChange, &EDIT_CONTROL::StraightOut3ClickedChange,
         &EDIT_CONTROL::FanOut3ClickedChange, &EDIT_CONTROL::RatioOut3ClickedChange}};
    for (int output = 0; output < AreaCaseRecord::OutputCount; ++output)
        for (int shape = 0; shape < ShapeCount; ++shape)
            if (shapeSlots[output][shape])
                connect(shapeButtons[output][shape], &QToolButton::clicked, this,
                        shapeSlots[output][shape]);
}

// One write-and-notify path for the four combo slots; the signal goes out even when the value did
// not change.
void EDIT_CONTROL::SetParameter(int32_t AreaCaseRecord::*field, int value) {
    areaData->current().*field = value;
    emit EditControlParaChangeSignal();
}

void EDIT_CONTROL::OpenDelayIndexChange(int index) {
    SetParameter(&AreaCaseRecord::OpenDelay, index);
}
void EDIT_CONTROL::CloseDelayIndexChange(int index) {
    SetParameter(&AreaCaseRecord::CloseDelay, index);
}
void EDIT_CONTROL::HysteresisIndexChange(int index) {
    SetParameter(&AreaCaseRecord::Hysteresis, index);
}
void EDIT_CONTROL::DetectionSizeIndexChange(int index) {
    SetParameter(&AreaCaseRecord::DetectionSize, index);
}

// Any of the five widgets rewrites all five fields from the widgets' current values, so one edit
// also stores the others as they are shown.
void EDIT_CONTROL::CaseChannelParameterChange() {
    AreaCaseRecord& area = areaData->current();
    area.SteerMinDegree = SteerMinDgree->value();
    area.SteerMaxDegree = SteerMaxDgree->value();
    area.VehicleMinSpeed = VehicleMinSpeed->value();
    area.VehicleMaxSpeed = VehicleMaxSpeed->value();
    area.VehicleOptionMode = VehicleOptionMode->currentIndex();
    emit EditControlParaChangeSignal();
}

// Checks only the chosen kind's button before the rule runs, so the buttons show the click even
// when ChangeOutputShape returns false and no signal goes out; setChecked does nothing on buttons
// left non-checkable.
void EDIT_CONTROL::ShapeClicked(int output, int32_t shape) {
    AreaCaseRecord& area = areaData->current();
    for (int kind = 0; kind < ShapeCount; ++kind)
        shapeButtons[output][kind]->setChecked(kind == shape);
    if (ChangeOutputShape(area, output, shape)) emit EditControlShapeChangeSignal();
}

void EDIT_CONTROL::PolygonOut1ClickedChange() { ShapeClicked(0, SHAPE_POLYGON); }
void EDIT_CONTROL::PolygonOut2ClickedChange() { ShapeClicked(1, SHAPE_POLYGON); }
void EDIT_CONTROL::PolygonOut3ClickedChange() { ShapeClicked(2, SHAPE_POLYGON); }
void EDIT_CONTROL::ArcOut1ClickedChange() { ShapeClicked(0, SHAPE_ARC); }
void EDIT_CONTROL::ArcOut2ClickedChange() { ShapeClicked(1, SHAPE_ARC); }
void EDIT_CONTROL::ArcOut3ClickedChange() { ShapeClicked(2, SHAPE_ARC); }
void EDIT_CONTROL::RectangleOut1ClickedChange() { ShapeClicked(0, SHAPE_RECTANGLE); }
void EDIT_CONTROL::RectangleOut2ClickedChange() { ShapeClicked(1, SHAPE_RECTANGLE); }
void EDIT_CONTROL::RectangleOut3ClickedChange() { ShapeClicked(2, SHAPE_RECTANGLE); }
void EDIT_CONTROL::StraightOut2ClickedChange() { ShapeClicked(1, SHAPE_STRAIGHT); }
void EDIT_CONTROL::StraightOut3ClickedChange() { ShapeClicked(2, SHAPE_STRAIGHT); }
void EDIT_CONTROL::FanOut2ClickedChange() { ShapeClicked(1, SHAPE_FAN); }
void EDIT_CONTROL::FanOut3ClickedChange() { ShapeClicked(2, SHAPE_FAN); }
void EDIT_CONTROL::RatioOut2ClickedChange() { ShapeClicked(1, SHAPE_RATIO); }
void EDIT_CONTROL::RatioOut3ClickedChange() { ShapeClicked(2, SHAPE_RATIO); }

// The tab index is the output index; anything outside the outputs' range, such as -1, leaves
// currentOutput unchanged.
void EDIT_CONTROL::AreaEditTabChannel(int index) {
    if (index >= 0 && index < AreaCaseRecord::OutputCount) areaData->currentOutput = index;
}

// The shape slot of the kind the record already has only sets the buttons' check states.
void EDIT_CONTROL::EditControlUpdateEditData() {
    // Model to widgets: every call below changes a widget programmatically, which none of the
    // connected signals report.
    const AreaCaseRecord& area = areaData->current();
    Area_OpenDelay->setCurrentIndex(area.OpenDelay);
    Area_CloseDelay->setCurrentIndex(area.CloseDelay);
    Area_Hysteresis->setCurrentIndex(area.Hysteresis);
    Area_DetectionSize->setCurrentIndex(area.DetectionSize);
    SteerMinDgree->setValue(area.SteerMinDegree);
    SteerMaxDgree->setValue(area.SteerMaxDegree);
    VehicleMinSpeed->setValue(area.VehicleMinSpeed);
    VehicleMaxSpeed->setValue(area.VehicleMaxSpeed);
    VehicleOptionMode->setCurrentIndex(area.VehicleOptionMode);
    // Highest kind each output's buttons accept: output 1 stops at rectangle, outputs 2 and 3 go
    // to ratio. Output 2 at SHAPE_FAN checks its fan button; SHAPE_FAN on output 1 is skipped and
    // its buttons keep their states.
    const int32_t lastShape[AreaCaseRecord::OutputCount] = {SHAPE_RECTANGLE, SHAPE_RATIO,
                                                            SHAPE_RATIO};
    for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
        const int32_t shape = area.shape(output);
        if (shape >= SHAPE_POLYGON && shape <= lastShape[output]) ShapeClicked(output, shape);
    }
}
