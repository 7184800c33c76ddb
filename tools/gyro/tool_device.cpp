/*
 * Builds the gyroscope page and its link; the link asks the page for its record and test inputs
 * through callbacks, and shows parsed replies there.
 */
#include "tool_device.h"

#include "gyro_link.h"
#include "gyro_page.h"

ToolDevice CreateToolDevice(QWidget* parent) {
    auto* page = new GyroPage(parent);
    auto* link = new GyroLink([page] { return page->Record(); },
                              [page] { return page->TestInputs(); }, page);
    QObject::connect(link, &GyroLink::ParametersRead, page, &GyroPage::ShowRecord);
    QObject::connect(link, &GyroLink::TestValuesRead, page, &GyroPage::ShowTestValues);
    return {page, link};
}
