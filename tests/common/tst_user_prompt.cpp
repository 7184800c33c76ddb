/*
 * Shows real message boxes through ShowPrompt and PromptWarning and answers them from a zero-delay
 * timer. The prompt call blocks in the box's own event loop; the timer callback then finds the box
 * as the active modal widget, records what it shows and clicks a button. One test checks the given
 * button texts, the default button and the returned button; the other checks that the box is wide
 * enough for its bold title plus MessageBoxTitleRoom.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "user_prompt.h"

// The real box, without an answerer: what the user sees and what pressing a button returns.
class TestUserPrompt : public QObject {
    Q_OBJECT
private slots:
    void realBoxShowsTheGivenButtonTexts() {
        PromptRequest request;
        request.icon = QMessageBox::Warning;
        request.title = "警告";
        request.text = "关于应用程序\n您修改了数据直接退出而不保存？";
        request.buttons = QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Save;
        request.buttonTexts = {{QMessageBox::Save, "保存"},
                               {QMessageBox::Close, "关闭"},
                               {QMessageBox::Cancel, "取消"}};
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QMessageBox::StandardButton b :
                 {QMessageBox::Save, QMessageBox::Close, QMessageBox::Cancel}) {
                seen << box->button(b)->text();
            }
            // The default button's text is recorded last, so the expected list ends with Save's
            // text again.
            seen << box->defaultButton()->text();
            box->button(QMessageBox::Close)->click();
        });
        // Clicking Close makes ShowPrompt return Close.
        QCOMPARE(ShowPrompt(request), QMessageBox::Close);
        QCOMPARE(seen, QStringList({"保存", "关闭", "取消", "保存"}));
    }

    // A box with a short text is still wide enough for its whole title in a bold title bar
    // beside the window manager's icon and buttons.
    void shortBoxKeepsRoomForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("Chinese") << "严重错误";
        QTest::newRow("English") << "Write Parameters OverTimer";
    }
    void shortBoxKeepsRoomForItsTitle() {
        QFETCH(QString, title);
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        PromptWarning(nullptr, title, "OK?");
        QFont bold = QApplication::font();
        bold.setBold(true);
        // Width is read before the click closes the box and is printed on failure.
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + MessageBoxTitleRoom,
                 qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestUserPrompt)
#include "tst_user_prompt.moc"
