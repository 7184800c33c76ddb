// Docks, monitoring mode, scan display modes, the manual and the cursor read-out.
#include <algorithm>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>

#include "area_table.h"
#include "editor_records.h"
#include "io_simulation.h"
#include "mainwindow.h"
#include "option_scene.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "serial_comm.h"
#include "status_texts.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"

namespace {

// Width a scroll area needs to show its contents whole, with the vertical bar it gets when
// the contents are taller than the window.
int WholeWidth(const QScrollArea* area) {
    return area->widget()->sizeHint().width() + area->verticalScrollBar()->sizeHint().width() +
           2 * area->frameWidth();
}

// Width a dock needs to show its contents whole; some lines' forms put no scroll area in.
int WholeWidth(const QDockWidget* dock) {
    const auto* area = dock->findChild<QScrollArea*>();
    return area ? WholeWidth(area) : dock->widget()->sizeHint().width();
}

// Width a tab widget needs to show all its tabs and the whole of `page`'s scroll area.
int WholeWidth(const QTabWidget* tabs, const QScrollArea* page) {
    const int frame = 2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return qMax(tabs->tabBar()->sizeHint().width(), WholeWidth(page)) + frame;
}

// A tab widget as tall as its current page: the unused teach pages would otherwise push
// the coordinate tabs out of sight.
void SizeToCurrentPage(QTabWidget* tabs) {
    const auto follow = [tabs](int current) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->widget(i)->setSizePolicy(
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                i == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    };
    follow(tabs->currentIndex());
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, follow);
}

// Keeps a dock's menu entry checked exactly while the dock is open, whatever opened or
// closed it (the entry, a mode, a restored layout, the link), and makes the dock's own close
// do what unchecking the entry does, so the entry never needs a second click and the mode
// the entry sets follows a close by the dock's title bar too. It goes with the entry, which
// the window may destroy before a dock it hides on the way.
class DockEntry : public QObject {
public:
    DockEntry(QDockWidget* dock, QAction* entry) : QObject(entry), dock(dock), entry(entry) {
        dock->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && entry->isChecked()) {
            entry->trigger();
        } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            entry->setChecked(!dock->isHidden());
        }
        return false;
    }

private:
    QDockWidget* dock;
    QAction* entry;
};

// The case table's number and mark columns beside a square thumbnail, and its bar.
int CaseTableWidth(const QTableWidget* table) {
    int columns = table->rowHeight(0);
    for (int column = 0; column < table->columnCount() - 1; ++column)
        columns += table->columnWidth(column);
    return columns + table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth();
}

}  // namespace

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (docksToFit) FitDocksToContents();
    docksToFit = false;
}

// Widths that show every value of the sensor dock and every tab and button of the editing
// dock: the case table pane, the editing pane, the whole editing dock and the sensor dock.
MainWindow::DockWidths MainWindow::WholeDockWidths() const {
    DockWidths widths;
    const QMargins tableMargins = ui->gridLayout_13->contentsMargins();
    widths.area =
        qMax(ui->AreaEditContents->minimumSizeHint().width(),
             CaseTableWidth(ui->AreaTableWidget) + tableMargins.left() + tableMargins.right());
    widths.regions = qMax(WholeWidth(ui->AreaEditTab, ui->scrollAreaOut1),
                          WholeWidth(ui->ParametersEditTab, ui->scrollArea)) +
                     ui->gridLayout_49->contentsMargins().left();
    widths.edition = widths.area + widths.regions + ui->splitter->handleWidth();
    // The lines name the sensor dock's scroll area differently; it has only the one.
    widths.sensor = WholeWidth(ui->SensorSettingDock->findChild<QScrollArea*>());
    if (!ui->DataTableDock->isHidden()) widths.dataTable = ui->DataTableDock->sizeHint().width();
    return widths;
}

// Width the view with its lamp strip needs beside docks `leftDocks` wide and the open
// data-table dock.
int MainWindow::WidthBesideTheView(int leftDocks, const DockWidths& widths) const {
    constexpr int ViewWidth = 420;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int dataTable = widths.dataTable > 0 ? widths.dataTable + separator : 0;
    return leftDocks + separator + dataTable +
           qMax(ViewWidth, centralWidget()->minimumSizeHint().width());
}

// Width the two docks and the view with its lamp strip need side by side.
int MainWindow::SideBySideWidth() const {
    const DockWidths widths = WholeDockWidths();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    return WidthBesideTheView(widths.edition + separator + widths.sensor, widths);
}

// The form's size, widened where the screen allows so the view keeps a useful width
// beside docks that show all they hold, and no larger than the screen. A stored geometry
// replaces it.
void MainWindow::FitWindowToDocks() {
    const QSize screenSize = screen()->availableGeometry().size();
    resize(qBound(width(), SideBySideWidth(), screenSize.width()),
           qMin(height(), screenSize.height()));
}

// The docks take their starting widths once the window is shown, since a main window
// places its docks only then and the texts have their final fonts. The window grows to
// the screen's width where that lets both docks stand beside the view; where even that is
// too narrow, the sensor dock becomes a tab behind the editing dock rather than cut both,
// and so does an open data-table dock where the tabs and it still do not fit.
void MainWindow::FitDocksToContents() {
    const DockWidths widths = WholeDockWidths();
    const QRect screenArea = screen()->availableGeometry();
    const int sideBySide = SideBySideWidth();
    if (sideBySide > width() && width() < screenArea.width()) {
        resize(qMin(sideBySide, screenArea.width()), height());
        move(qBound(screenArea.left(), x(), screenArea.right() + 1 - frameGeometry().width()), y());
    }
    ui->splitter->setSizes({widths.area, widths.regions});
    if (sideBySide > width()) {
        const int tabbed = qMax(widths.edition, widths.sensor);
        tabifyDockWidget(ui->EditionControlDock, ui->SensorSettingDock);
        if (widths.dataTable > 0 && WidthBesideTheView(tabbed, widths) > width())
            tabifyDockWidget(ui->EditionControlDock, ui->DataTableDock);
        ui->EditionControlDock->raise();
        resizeDocks({ui->EditionControlDock}, {tabbed}, Qt::Horizontal);
        return;
    }
    resizeDocks({ui->SensorSettingDock}, {widths.sensor}, Qt::Horizontal);
    resizeDocks({ui->EditionControlDock}, {widths.edition}, Qt::Horizontal);
}

QList<QDockWidget*> MainWindow::LinkDocks() const {
    QList<QDockWidget*> docks;
    for (const LinkDock& linkDock : LineLinkDocks()) docks << linkDock.dock;
    return docks;
}

bool MainWindow::LinkDockOpen() const {
    const QList<QDockWidget*> docks = LinkDocks();
    return std::any_of(docks.begin(), docks.end(),
                       [](const QDockWidget* dock) { return !dock->isHidden(); });
}

// A link dock opens as wide as the widest open link dock needs, beside the view where the
// editing dock keeps its width and the view its own; where the window is too narrow for
// that, it becomes a tab beside the editing dock, as the sensor dock does.
void MainWindow::OpenLinkDock(QDockWidget* dock) {
    if (!dock->isHidden()) return;
    if (!LinkDockOpen()) {
        layoutWithoutLinkDocks = saveState(0);
        editionWidthWithoutLinkDocks = ui->EditionControlDock->width();
    }
    dock->show();
    FitLinkDocks(dock);
}

void MainWindow::FitLinkDocks(QDockWidget* opened) {
    layout()->activate();  // places the dock just shown
    const QList<QDockWidget*> links = LinkDocks();
    int linkWidth = 0;
    int othersBeside = 0;  // the widest other dock in the column the link docks join
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
        if (links.contains(dock)) {
            if (!dock->isHidden()) linkWidth = qMax(linkWidth, WholeWidth(dock));
        } else if (dock->isVisible() && dockWidgetArea(dock) == Qt::RightDockWidgetArea) {
            othersBeside = qMax(othersBeside, dock->width());
        }
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    QDockWidget* edition = ui->EditionControlDock;
    const int left = edition->isHidden() ? 0 : editionWidthWithoutLinkDocks + separator;
    if (WidthBesideTheView(left + qMax(linkWidth, othersBeside), DockWidths()) <= width()) {
        resizeDocks({opened}, {qMax(linkWidth, othersBeside)}, Qt::Horizontal);
    } else if (!edition->isHidden()) {
        tabifyDockWidget(edition, opened);
    }
    if (!edition->isHidden())
        resizeDocks({edition},
                    {qMax(editionWidthWithoutLinkDocks,
                          tabifiedDockWidgets(edition).contains(opened) ? linkWidth : 0)},
                    Qt::Horizontal);
}

// Closing the last link dock brings back the layout from before the first one opened,
// however it closed: a menu action, the dock's own close button or the link closing. The
// other docks stay open or closed as they are now.
void MainWindow::RestoreLayoutAfterLinkDocks() {
    for (QDockWidget* dock : LinkDocks())
        connect(dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
            if (visible || LinkDockOpen() || layoutWithoutLinkDocks.isEmpty()) return;
            const QByteArray layout = layoutWithoutLinkDocks;
            layoutWithoutLinkDocks.clear();
            QList<QPair<QDockWidget*, bool>> open;
            for (QDockWidget* other : findChildren<QDockWidget*>())
                open << qMakePair(other, !other->isHidden());
            restoreState(layout, 0);
            for (const auto& [other, shown] : open) other->setVisible(shown);
        });
}

void MainWindow::FollowDocksWithTheirEntries() {
    new DockEntry(ui->EditionControlDock, ui->Edition);
    new DockEntry(ui->SensorSettingDock, ui->SensorSetting);
    new DockEntry(ui->DataTableDock, ui->DataTable);
    for (const LinkDock& linkDock : LineLinkDocks()) new DockEntry(linkDock.dock, linkDock.action);
}

// The link docks start closed in every run, so the layout kept is the one without them.
QByteArray MainWindow::LayoutToStore() const {
    return LinkDockOpen() && !layoutWithoutLinkDocks.isEmpty() ? layoutWithoutLinkDocks
                                                               : saveState(0);
}

void MainWindow::KeepCoordinateTabsInSight() {
    for (QTabWidget* tabs :
         {ui->TableCoordinatesOut1, ui->TableCoordinatesOut2, ui->TableCoordinatesOut3})
        SizeToCurrentPage(tabs);
}

// Each lamp column as wide as the widest heading above the lamps, so the lamps stand at
// even gaps whatever the language makes of "Input" and "Output"; the language switch calls
// it after the headings change.
void MainWindow::EvenLampSpacing() {
    int widest = 0;
    for (const QWidget* cell :
         {static_cast<QWidget*>(ui->label_Inputs), static_cast<QWidget*>(ui->label_Outputs),
          static_cast<QWidget*>(ui->InputlcdNum)})
        widest = qMax(widest, cell->sizeHint().width());
    for (int column = 1; column <= 10; ++column)
        ui->gridLayout->setColumnMinimumWidth(column, widest);
}

void MainWindow::SetDocumentOpener(DocumentOpener* opener) {
    documentOpener = opener ? opener : &desktopOpener;
}

// A missing manual is named, so the user knows what to put where; one that no viewer
// opens is named too, or the action would seem to do nothing.
void MainWindow::OpenManualFile() {
    const char* manual = language == LANGUAGE_CHINESE   ? "./manual/manual_cn.pdf"
                         : language == LANGUAGE_ENGLISH ? "./manual/manual_en.pdf"
                                                        : nullptr;
    if (!manual) return;
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(manual));
    if (!QFileInfo::exists(path)) {
        PromptWarning(
            this, TextPair{"指南", "Manual"}.In(language),
            TextPair{"未找到用户指南：\n", "The manual was not found:\n"}.In(language) + path);
        return;
    }
    if (!documentOpener->Open(path))
        PromptWarning(this, TextPair{"指南", "Manual"}.In(language),
                      TextPair{"没有程序能打开用户指南，请安装PDF阅读器：\n",
                               "No program opened the manual; install a PDF viewer:\n"}
                              .In(language) +
                          path);
}

// Monitoring closes the editing dock and shows either the live data table or the
// parameters, as the line watches its scanner; the docks' entries follow them (DockEntry).
void MainWindow::OpenMonitoringMode() {
    monitoring = 1;
    OpenCloseDock(ui->DataTableDock, MonitoringShowsDataTable());
    OpenCloseDock(ui->SensorSettingDock, !MonitoringShowsDataTable());
    OpenCloseDock(ui->EditionControlDock, false);
}

void MainWindow::BarDisplayCoord(QPoint coord) { ShowStatus(CursorStatusText(coord)); }

void MainWindow::OpenCloseSensorDock(bool open) { OpenCloseDock(ui->SensorSettingDock, open); }

void MainWindow::OpenCloseEditionDock(bool open) {
    monitoring = open ? 0 : 1;
    OpenCloseDock(ui->EditionControlDock, open);
}

void MainWindow::OpenCloseDataTableDock(bool open) { OpenCloseDock(ui->DataTableDock, open); }

// A dock an entry opens comes to the front: shown again, it takes its old place, often as a
// tab behind another dock, where the user would see no change. raise() selects its tab.
void MainWindow::OpenCloseDock(QDockWidget* dock, bool open) {
    if (!open) {
        dock->hide();
        return;
    }
    if (LinkDocks().contains(dock))
        OpenLinkDock(dock);
    else
        dock->show();
    dock->raise();
}

// A hidden dock simulates nothing: every simulation box is switched off first.
void MainWindow::OpenCloseIOSimulationDock(bool open) {
    if (!open) {
        for (QGroupBox* box :
             {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox, ui->CaseSimulationBox})
            box->setChecked(false);
        ioSimulation->SimulationSignalSlots();
        ioSimulation->SimulationCaseSlots();
    }
    OpenCloseDock(ui->IOSimulationDock, open);
}

void MainWindow::OpenCloseReadScanf(bool open) {
    const bool reading = open && linkState->IsOpen();
    optionScene->paintOutline->setVisible(reading);
    if (reading)
        serialComm->OpenSendReadScanf();
    else
        serialComm->CloseSendReadScanf();
}

void MainWindow::OpenCloseReadIntensity(bool open) {
    const bool reading = open && linkState->IsOpen();
    optionScene->paintStrength->setVisible(reading);
    if (reading)
        serialComm->OpenSendReadIntensity();
    else
        serialComm->CloseSendReadIntensity();
}

// In monitoring mode the case the scanner reports becomes the current case, and every view
// of the current case follows, so a later edit lands in the case shown.
void MainWindow::MonitorGraphicDisplay(uint in, uint) {
    if (monitoring != 1 || in == lastMonitorInput) return;
    lastMonitorInput = in;
    areaCaseData.currentArea =
        in > uint(AreaCaseData::LastCase) ? AreaCaseData::LastCase : int32_t(in);
    areaTable->RefreshCurrentAreaSlots();
}

void MainWindow::OpenDispGraphSlot() { SetDisplayMode(DISPLAY_GRAPH); }
void MainWindow::OpenDispCloudSlot() { SetDisplayMode(DISPLAY_CLOUD); }
void MainWindow::OpenDispLineSlot() { SetDisplayMode(DISPLAY_LINE); }

// Only the chosen action is checkable, so exactly one of the three shows a check mark.
void MainWindow::SetDisplayMode(int32_t mode) {
    scanDataBuffers.displayMode = mode;
    QAction* const actions[] = {ui->DispGraph, ui->DispCloud, ui->DispLine};
    for (int i = 0; i < 3; ++i) {
        actions[i]->setCheckable(i == mode);
        actions[i]->setChecked(i == mode);
    }
}
