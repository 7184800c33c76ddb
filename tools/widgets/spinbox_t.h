#pragma once

#include <QSpinBox>

// A QSpinBox that ignores the mouse wheel, so a device parameter never changes because
// the cursor passes over it while the page scrolls.
class SpinBox_T : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinBox_T(QWidget* parent = nullptr);
    ~SpinBox_T() override;

protected:
    // Swallowed: the event stays accepted, so the value stays and the page does not scroll.
    void wheelEvent(QWheelEvent* event) override;
};
