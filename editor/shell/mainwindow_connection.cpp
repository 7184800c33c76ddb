// Connecting and disconnecting the link over serial, TCP and UDP.
#include "mainwindow.h"

void MainWindow::OpenSerialPort() {}

void MainWindow::CloseSerialPort() {}

void MainWindow::handleError(QSerialPort::SerialPortError) {}

void MainWindow::CreatOpenSerialPort(QString) {}

void MainWindow::CreatEthernetPort(QString) {}

void MainWindow::ConnectChangeUSARTModeSlot() {}

void MainWindow::ConnectChangeEthernetModeSlot() {}

void MainWindow::CreatConnectTypeSignalSlot(int) {}

void MainWindow::CreatEthnertModeSignalSlot(QString) {}
