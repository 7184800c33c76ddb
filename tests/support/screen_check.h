#pragma once

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include "suite_dirs.h"

// What a person sees of a window: every text whole, column titles included, every tab
// reachable without scroll arrows, nothing outside the screen. Each finding names the widget
// and what it lacks, so a failing test says which text is cut.
namespace ScreenCheck {

// Widgets scrolled out of sight inside a scroll area can be scrolled into view; anything
// else a parent cuts off is lost to the user.
inline bool InsideScrollArea(const QWidget* widget, const QWidget* window) {
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// A widget placed wholly outside its window is not on show: a dock behind another dock's
// tab, for one. The test brings it forward and looks again.
inline bool OutsideWindow(const QWidget* widget, const QWidget* window) {
    return !QRect(widget->mapTo(window, QPoint()), widget->size()).intersects(window->rect());
}

// The part of `widget` its parent leaves visible, in the widget's own coordinates; a cut
// further up is reported at the ancestor it happens to.
inline QRect UnclippedRect(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent ? widget->rect() & QRect(-widget->pos(), parent->size()) : widget->rect();
}

inline QString Name(const QWidget* widget) {
    const QString name = widget->objectName();
    return QString("%1 \"%2\"")
        .arg(widget->metaObject()->className(),
             name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

inline QString Finding(const QWidget* widget, const QString& text, int needed, int available) {
    return QString("%1 shows \"%2\": needs %3 px, has %4")
        .arg(Name(widget), text)
        .arg(needed)
        .arg(available);
}

inline int TextWidth(const QWidget* widget, const QString& text) {
    QString plain = text;
    plain.remove(QRegularExpression("&(?!&)"));
    return widget->fontMetrics().horizontalAdvance(plain);
}

inline void CheckLabel(const QLabel* label, QStringList* findings) {
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull()) return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    int needed = 0;
    int height = label->fontMetrics().height();
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        needed = qCeil(document.idealWidth());
        height = qCeil(document.size().height());
    } else if (label->wordWrap()) {
        height = label->heightForWidth(label->width());
    } else {
        for (const QString& line : label->text().split('\n'))
            needed = qMax(needed, TextWidth(label, line));
        height *= label->text().count('\n') + 1;
    }
    if (needed > room.width()) *findings << Finding(label, label->text(), needed, room.width());
    if (height > label->height())
        *findings << Finding(label, label->text(), height, label->height()) + " (height)";
}

inline void CheckButton(QAbstractButton* button, QStringList* findings) {
    if (button->text().isEmpty()) return;
    if (auto* tool = qobject_cast<QToolButton*>(button))
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    // Qt's own hint is the space the text and icon need; a button narrower than that cuts.
    const QSize needed = button->minimumSizeHint().expandedTo(
        qobject_cast<QPushButton*>(button) ? QSize() : button->sizeHint());
    if (qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        int width = TextWidth(button, button->text());
        if (!button->icon().isNull()) width += button->iconSize().width() + 4;
        if (width > room.width()) *findings << Finding(button, button->text(), width, room.width());
        return;
    }
    if (needed.width() > button->width())
        *findings << Finding(button, button->text(), needed.width(), button->width());
}

inline void CheckCombo(const QComboBox* combo, QStringList* findings) {
    const QString text =
        combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText();
    if (text.isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    int width = TextWidth(combo, text);
    if (!combo->itemIcon(combo->currentIndex()).isNull()) width += combo->iconSize().width() + 4;
    if (width > room.width()) *findings << Finding(combo, text, width, room.width());
}

// A line edit scrolls its text rather than cutting it, so what counts is that the whole
// text fits the editing area (2 px of inner margin each side).
inline void CheckLineEdit(const QLineEdit* edit, const QWidget* shownAs, QStringList* findings) {
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (text.isEmpty()) return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins margins = edit->textMargins();
    const int room =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit).width() -
        margins.left() - margins.right() - 4;
    const int width = TextWidth(edit, text);
    if (width > room) *findings << Finding(shownAs, text, width, room);
}

inline void CheckTabBar(const QTabBar* tabs, QStringList* findings) {
    const QList<QToolButton*> arrows = tabs->findChildren<QToolButton*>();
    if (std::any_of(arrows.begin(), arrows.end(), [](QToolButton* b) { return b->isVisible(); }))
        *findings << Name(tabs) + " scrolls its tabs: " + Name(tabs->parentWidget()) +
                         " is too narrow";
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        int width = TextWidth(tabs, tabs->tabText(i));
        if (!tabs->tabIcon(i).isNull()) width += tabs->iconSize().width() + 4;
        if (!tabs->rect().contains(tab) || tab.width() < width)
            *findings << Finding(tabs, tabs->tabText(i), width,
                                 tab.intersected(tabs->rect()).width());
    }
}

// The width of a column title the table shows: its section, less what lies beyond the
// table's edges.
inline int ShownSectionWidth(const QHeaderView* header, int section) {
    const int left = header->sectionViewportPosition(section);
    const int right = left + header->sectionSize(section);
    return qMax(0, qMin(right, header->width()) - qMax(left, 0));
}

// A column title needs its text and the style's margin on each side, all of it inside the
// table: a title the table's edge cuts is as unreadable as a narrow one. The finding names
// the table.
inline void CheckHeader(const QHeaderView* header, QStringList* findings) {
    if (header->orientation() != Qt::Horizontal) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section)) continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        const int needed = TextWidth(header, text) + 2 * margin;
        const int shown = ShownSectionWidth(header, section);
        if (needed > shown) *findings << Finding(header->parentWidget(), text, needed, shown);
    }
}

inline void CheckGroupTitle(const QGroupBox* box, QStringList* findings) {
    if (box->title().isEmpty()) return;
    int width = TextWidth(box, box->title());
    if (box->isCheckable()) width += box->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
    if (width > box->width()) *findings << Finding(box, box->title(), width, box->width());
}

// The texts of `window` and its visible children that the user cannot read whole.
inline QStringList ClippedTexts(QWidget* window) {
    QStringList findings;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() || widget->window() != window) continue;
        if (OutsideWindow(widget, window)) continue;
        const QRect visible = UnclippedRect(widget);
        const bool scrollable = InsideScrollArea(widget, window);
        if (!visible.isEmpty() && visible.width() < widget->width())
            findings << Name(widget) + " is cut at the side by its parent";
        if (!scrollable && !visible.isEmpty() && visible.height() < widget->height())
            findings << Name(widget) + " is cut at the bottom by its parent";
        if (visible.isEmpty() && scrollable) continue;  // scrolled out of sight, not cut
        if (auto* label = qobject_cast<QLabel*>(widget)) CheckLabel(label, &findings);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) CheckButton(button, &findings);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) CheckCombo(combo, &findings);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            CheckLineEdit(spin->findChild<QLineEdit*>(), spin, &findings);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) &&
                !qobject_cast<QComboBox*>(edit->parentWidget()))
                CheckLineEdit(edit, edit, &findings);
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) CheckTabBar(tabs, &findings);
        if (auto* box = qobject_cast<QGroupBox*>(widget)) CheckGroupTitle(box, &findings);
        if (auto* header = qobject_cast<QHeaderView*>(widget)) CheckHeader(header, &findings);
    }
    return findings;
}

// The window, frame included, lies on the screen's free area.
inline QString OffScreen(const QWidget* window) {
    const QRect screen = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    return screen.contains(frame) ? QString()
                                  : QString("%1 at %2,%3 %4x%5 leaves the screen %6x%7")
                                        .arg(Name(window))
                                        .arg(frame.x())
                                        .arg(frame.y())
                                        .arg(frame.width())
                                        .arg(frame.height())
                                        .arg(screen.width())
                                        .arg(screen.height());
}

// "1366x768" for the screen the test runs on, to tell the pictures of two runs apart.
inline QString ScreenTag() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

// Saves the window's picture as test-artifacts/<name>-<screen>.png in the build folder.
inline bool SaveScreenshot(QWidget* window, const QString& name) {
    return window->grab().save(SuiteDirs::ArtifactPath(name + "-" + ScreenTag() + ".png"));
}

// Shows `window`, saves its picture as `picture` and fails the test where a text is cut
// (each finding goes to the log) or the window leaves the screen.
inline void ShowAndCheck(QWidget* window, const QString& picture) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // A window manager may still move or shrink the window it has just framed.
    QTRY_VERIFY2(OffScreen(window).isEmpty(), qPrintable(OffScreen(window)));
    // The layouts the show and the window manager's last change asked for are carried out
    // before they are judged, however few passes of the event loop have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(SaveScreenshot(window, picture));
    const QStringList clipped = ClippedTexts(window);
    for (const QString& finding : clipped) qWarning().noquote() << finding;
    QVERIFY2(clipped.isEmpty(), qPrintable(picture + " cuts texts (see the warnings)"));
}

}  // namespace ScreenCheck
