// The lamps and the input number the scanner reports, and whether a request waits for it.
#include <QPixmap>

#include "io_lamps.h"
#include "mainwindow.h"
#include "status_texts.h"
#include "ui_mainwindow.h"

// The text is set again on each call, so it matches the current language even after a switch.
void MainWindow::ShowWaitingForScanner(bool waiting) {
    waitingLabel->setText(WaitingForScannerStatus(language));
    waitingLabel->setVisible(waiting);
}

// Bit n of `in` drives input lamp n, with bit 0 as the first lamp. For example, in = 5 (binary
// 101) lights lamps 1 and 3. The output lamps follow `out` the same way, and bits beyond the lamp
// counts are not shown.
void MainWindow::IOPortDisplayer(uint in, uint out) {
    ui->InputlcdNum->display(int(in));
    QLabel* const inputs[InputLampCount] = {ui->InputPort1, ui->InputPort2, ui->InputPort3,
                                            ui->InputPort4, ui->InputPort5, ui->InputPort6};
    for (int bit = 0; bit < InputLampCount; ++bit)
        inputs[bit]->setPixmap(QPixmap(InputLampPicture(bit, (in >> bit) & 1)));
    QLabel* const outputs[OutputLampCount] = {ui->OutputPort1, ui->OutputPort2, ui->OutputPort3};
    for (int bit = 0; bit < OutputLampCount; ++bit)
        outputs[bit]->setPixmap(QPixmap(OutputLampPicture(bit, (out >> bit) & 1)));
}
