#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "user_prompt.h"

// The real box (no answerer installed), looked at and answered while it runs.
class TestUserPrompt : public QObject {
    Q_OBJECT

private slots:
    void realBoxShowsOwnButtonTexts() {
        QStringList seen;
        QTimer::singleShot(0, this, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen << box->windowTitle() << box->button(QMessageBox::Ok)->text()
                 << box->button(QMessageBox::Cancel)->text() << box->defaultButton()->text();
            box->button(QMessageBox::Cancel)->click();
        });
        PromptRequest request;
        request.icon = QMessageBox::Warning;
        request.title = QString::fromUtf8("警告");
        request.text = "?";
        request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        request.defaultButton = QMessageBox::Ok;
        request.buttonTexts = {{QMessageBox::Ok, QString::fromUtf8("确定")},
                               {QMessageBox::Cancel, QString::fromUtf8("取消")}};
        QCOMPARE(ShowPrompt(request), QMessageBox::Cancel);
        QCOMPARE(seen, QStringList({QString::fromUtf8("警告"), QString::fromUtf8("确定"),
                                    QString::fromUtf8("取消"), QString::fromUtf8("确定")}));
    }
};

QTEST_MAIN(TestUserPrompt)
#include "tst_user_prompt.moc"
