#pragma once

#include <QComboBox>

// A QComboBox that ignores the mouse wheel, so a device parameter never changes because
// the cursor passes over it while the page scrolls.
class ComboBox_T : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox_T(QWidget* parent = nullptr);
    ~ComboBox_T() override;

protected:
    // Swallowed: the event stays accepted, so the value stays and the page does not scroll.
    void wheelEvent(QWheelEvent* event) override;
};
