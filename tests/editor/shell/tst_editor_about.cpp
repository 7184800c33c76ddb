/*
 * Checks that the About dialog built from the editor's about content shows its window title,
 * labels, group title and release notes in English, then in Chinese, and that switching back to
 * English gives the same note paragraphs as before, so no Chinese text is left behind.
 */
#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

#include "editor_about.h"
#include "form_contents.h"
#include "widget_lookup.h"

class TestEditorAbout : public QObject {
    Q_OBJECT
private slots:
    void englishThenChinese() {
        About about(EditorAboutContent());
        // The note text box is disabled as soon as the dialog is built, before any language is
        // chosen.
        QVERIFY(!Child<QTextEdit>(about, "NoteMessage")->isEnabled());
        about.LanguageDisplayEnglish();
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(Child<QLabel>(about, "label_Korvex")->text(),
                 QString("Zonecraft by Korvex robot Technology Co,LTD."));
        QCOMPARE(Child<QLabel>(about, "label_Ver")->text(), QString("Version: 1.1.0"));
        QCOMPARE(Child<QLabel>(about, "label_Data")->text(), QString("Data: 2022-01-12"));
        QCOMPARE(Child<QGroupBox>(about, "ReleaseNotes")->title(), QString("Release Notes"));
        // The English paragraphs are kept so the comparison after the Chinese round trip can use
        // them.
        const QStringList english = NoteParagraphs(about);
        QCOMPARE(english.size(), 3);
        QCOMPARE(english[0], QString("Version: 1.1.0:"));
        QCOMPARE(english[1], QString("    Product Release"));
        QVERIFY(english[2].startsWith("    Modify the IP discovery strategy"));

        // In Chinese the labels change their wording, not only their language, while the version
        // and the date stay the same.
        about.LanguageDisplayChinese();
        QCOMPARE(about.windowTitle(), QString("关于"));
        QCOMPARE(Child<QLabel>(about, "label_Ver")->text(), QString("软件版本: 1.1.0"));
        QCOMPARE(Child<QLabel>(about, "label_Data")->text(), QString("开发日期: 2022-01-12"));
        QCOMPARE(NoteParagraphs(about), QStringList({"软件版本: 1.1.0:", "    产品发布",
                                                     "    修改IP发现策略，自动绑定所有网络设计，"
                                                     "修复找不到传感器的Bug"}));
        // Switching back must rebuild exactly the first English paragraphs.
        about.LanguageDisplayEnglish();
        QCOMPARE(NoteParagraphs(about), english);
    }
};

QTEST_MAIN(TestEditorAbout)
#include "tst_editor_about.moc"
