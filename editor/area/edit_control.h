/*
 * Declares a parentless QObject that holds pointers to widgets of the area form and to
 * AreaCaseData; its slots read or write the record AreaCaseData::current returns, and the tab slot
 * sets currentOutput.
 */
#pragma once

#include <QObject>
#include <array>

#include "area_case_data.h"

// Forward declarations suffice because the header stores only pointers; the source file includes
// the full classes.
class QComboBox;
class QSpinBox;
class QTabWidget;
class QToolButton;

// The case parameters, the shape buttons of the three outputs and the output tabs of the
// current case. It listens only to the user's own actions on the widgets, so a refresh from
// the model never writes back into it.
class EDIT_CONTROL : public QObject {
    Q_OBJECT
public:
    EDIT_CONTROL(AreaCaseData* areaData, QTabWidget* AreaEditTab, QComboBox* Area_OpenDelay,
                 QComboBox* Area_CloseDelay, QComboBox* Area_Hysteresis,
                 QComboBox* Area_DetectionSize, QSpinBox* SteerMinDgree, QSpinBox* SteerMaxDgree,
                 QSpinBox* VehicleMinSpeed, QSpinBox* VehicleMaxSpeed, QComboBox* VehicleOptionMode,
                 QToolButton* ButtonPolygonOut1, QToolButton* ButtonArcOut1,
                 QToolButton* ButtonRectangleOut1, QToolButton* ButtonStraightOut1,
                 QToolButton* ButtonFanOut1, QToolButton* ButtonRatioOut1,
                 QToolButton* ButtonPolygonOut2, QToolButton* ButtonArcOut2,
                 QToolButton* ButtonRectangleOut2, QToolButton* ButtonStraightOut2,
                 QToolButton* ButtonFanOut2, QToolButton* ButtonRatioOut2,
                 QToolButton* ButtonPolygonOut3, QToolButton* ButtonArcOut3,
                 QToolButton* ButtonRectangleOut3, QToolButton* ButtonStraightOut3,
                 QToolButton* ButtonFanOut3, QToolButton* ButtonRatioOut3);

signals:
    // Emitted after each parameter write from the combo or spin box slots, whether or not the
    // value changed.
    void EditControlParaChangeSignal();
    // Emitted only from ShapeClicked when ChangeOutputShape returns true, including calls made
    // during EditControlUpdateEditData.
    void EditControlShapeChangeSignal();

public slots:
    // Widgets from the current record; these writes do not loop back into the record.
    void EditControlUpdateEditData();
    void OpenDelayIndexChange(int index);
    void CloseDelayIndexChange(int index);
    void HysteresisIndexChange(int index);
    void CaseChannelParameterChange();
    void DetectionSizeIndexChange(int index);
    void PolygonOut1ClickedChange();
    void PolygonOut2ClickedChange();
    void PolygonOut3ClickedChange();
    void ArcOut1ClickedChange();
    void ArcOut2ClickedChange();
    void ArcOut3ClickedChange();
    void RectangleOut1ClickedChange();
    void RectangleOut2ClickedChange();
    void RectangleOut3ClickedChange();
    void StraightOut2ClickedChange();
    void StraightOut3ClickedChange();
    void FanOut2ClickedChange();
    void FanOut3ClickedChange();
    void RatioOut2ClickedChange();
    void RatioOut3ClickedChange();
    void AreaEditTabChannel(int index);

private:
    static constexpr int ShapeCount = 6;  // the AREA_SHAPE values, one button each
    using ShapeButtons = std::array<QToolButton*, ShapeCount>;

    void InitEditControl();
    void ConnectShapeButtons();
    // field points to an int32_t member of AreaCaseRecord, so any such field of the current record
    // can be set through it.
    void SetParameter(int32_t AreaCaseRecord::*field, int value);
    void ShapeClicked(int output, int32_t shape);

    AreaCaseData* areaData;
    QTabWidget* AreaEditTab;
    QComboBox* Area_OpenDelay;
    QComboBox* Area_CloseDelay;
    QComboBox* Area_Hysteresis;
    QComboBox* Area_DetectionSize;
    QSpinBox* SteerMinDgree;
    QSpinBox* SteerMaxDgree;
    QSpinBox* VehicleMinSpeed;
    QSpinBox* VehicleMaxSpeed;
    QComboBox* VehicleOptionMode;
    // Buttons indexed [output][shape], in AREA_SHAPE order within each output.
    std::array<ShapeButtons, AreaCaseRecord::OutputCount> shapeButtons;
};
