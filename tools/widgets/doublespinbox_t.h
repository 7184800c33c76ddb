#pragma once

#include <QDoubleSpinBox>

// A QDoubleSpinBox that ignores the mouse wheel, so a device parameter never changes because
// the cursor passes over it while the page scrolls.
class DoubleSpinBox_T : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit DoubleSpinBox_T(QWidget* parent = nullptr);
    ~DoubleSpinBox_T() override;

protected:
    // Swallowed: the event stays accepted, so the value stays and the page does not scroll.
    void wheelEvent(QWheelEvent* event) override;
};
