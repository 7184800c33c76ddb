// Qt's own buttons and dialogs speak the program's language.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "qt_translations.h"

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void standardButtonsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("fileDialogCaption");
        QTest::newRow("Chinese") << int(LANGUAGE_CHINESE) << "取消"
                                 << "打开";
        QTest::newRow("English") << int(LANGUAGE_ENGLISH) << "Cancel"
                                 << "Open";
    }
    void standardButtonsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, cancel);
        QFETCH(QString, fileDialogCaption);
        QVERIFY(UseQtTranslations(static_cast<DisplayLanguage>(language)));
        // The Cancel text comes from Qt's own translation, so it shows which Qt translator is
        // installed.
        QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
        // A lookup in the QFileDialog context checks another part of Qt's catalog directly, with
        // no widget.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), fileDialogCaption);
    }

    // Switching back and forth leaves one translator, not a pile of them.
    void switchingBackRestoresQtsEnglish() {
        // Three Chinese installs, then English: any Chinese translator left installed would still
        // answer the lookup below, so Cancel comes back untranslated only if none remains.
        for (int i = 0; i < 3; ++i) QVERIFY(UseQtTranslations(LANGUAGE_CHINESE));
        QVERIFY(UseQtTranslations(LANGUAGE_ENGLISH));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }
};

// QTEST_MAIN creates a QApplication, which QMessageBox needs.
QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
