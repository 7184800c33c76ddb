/*
 * Builds the encoder page and its link, parents the link to the page, and wires what the link
 * reads back to the page.
 */
#include "tool_device.h"

#include "encoder_link.h"
#include "encoder_page.h"

ToolDevice CreateToolDevice(QWidget* parent) {
    auto* page = new EncoderPage(parent);
    auto* link = new EncoderLink([page] { return page->Record(); }, page);
    QObject::connect(link, &EncoderLink::ParametersRead, page, &EncoderPage::ShowRecord);
    QObject::connect(link, &EncoderLink::TestValuesRead, page, &EncoderPage::ShowTestValues);
    return {page, link};
}
