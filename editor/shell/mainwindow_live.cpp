// The lamps and the input number the scanner reports.
#include <QPixmap>

#include "io_lamps.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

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
