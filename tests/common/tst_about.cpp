/*
 * Drives the About dialog through its form, building it from a Content that holds a logo path, a
 * Chinese and an English set of texts, and a notes-enabled flag. Each test finds children by
 * object name and checks what they show. Until LanguageDisplayEnglish or LanguageDisplayChinese is
 * called, the form's own texts remain. Each such call rewrites the title, labels, group title and
 * notes from that language's set. The mail label shows the same URL in both languages, and the
 * close button keeps its form text throughout.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "about.h"
#include "widget_lookup.h"

namespace {
// Gives the two languages different versions and different numbers of notes lines (three English,
// two Chinese), so every switch is visible in the result.
About::Content SampleContent(const QString& logo) {
    About::Content content;
    content.logo = logo;
    // The order is window title, product label, version, date, notes group title, then the notes
    // lines, which is the order Shown and Paragraphs read them back.
    content.chinese = {"关于",
                       "产品",
                       "软件版本: 1.0.0",
                       "发布日期: 2020-11-23",
                       "版本信息",
                       {"软件版本: 1.0.0:", "  1.0.0 配置软件。"}};
    // The empty product text shows that an empty string still replaces the form's own label text,
    // which is "公司" before any switch.
    content.english = {"About",          "",
                       "Version: 1.1.0", "Release Data: 2020-11-23",
                       "Release Notes",  {"Version: 1.0.0:", "  1.0.0 Config Sowfare", "  third"}};
    return content;
}

// Reads the notes back as one text block per line, so the count tells whether a switch replaced
// the lines or appended to them.
QStringList Paragraphs(QWidget& dialog) {
    QStringList paragraphs;
    const QTextDocument* notes = Child<QTextEdit>(dialog, "NoteMessage")->document();
    for (QTextBlock b = notes->begin(); b.isValid(); b = b.next()) paragraphs << b.text();
    return paragraphs;
}

// Collects six shown texts in a fixed order; the fifth, the mail label, is the only one not taken
// from Content.
QStringList Shown(QWidget& dialog) {
    return {dialog.windowTitle(),
            Child<QLabel>(dialog, "label_Korvex")->text(),
            Child<QLabel>(dialog, "label_Ver")->text(),
            Child<QLabel>(dialog, "label_Data")->text(),
            Child<QLabel>(dialog, "label_Mail")->text(),
            Child<QGroupBox>(dialog, "ReleaseNotes")->title()};
}
}  // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void formTextsUntilALanguageIsSet() {
        About about(SampleContent(QString()));
        QCOMPARE(Shown(about), QStringList({"Dialog", "公司", "版本", "日期", "邮箱", "版本信息"}));
        QCOMPARE(Child<QPushButton>(about, "Button_Close")->text(), QString("关闭"));
        QCOMPARE(Child<QTextEdit>(about, "NoteMessage")->toPlainText(), QString());
    }

    void languagesReplaceEveryText() {
        About about(SampleContent(QString()));
        about.LanguageDisplayEnglish();
        // The mail label shows this build-time URL in either language.
        const QString url = SUITE_MAKER_URL;
        QCOMPARE(Shown(about), QStringList({"About", "", "Version: 1.1.0",
                                            "Release Data: 2020-11-23", url, "Release Notes"}));
        QCOMPARE(Paragraphs(about),
                 QStringList({"Version: 1.0.0:", "  1.0.0 Config Sowfare", "  third"}));

        about.LanguageDisplayChinese();
        QCOMPARE(Shown(about), QStringList({"关于", "产品", "软件版本: 1.0.0",
                                            "发布日期: 2020-11-23", url, "版本信息"}));
        QCOMPARE(Paragraphs(about), QStringList({"软件版本: 1.0.0:", "  1.0.0 配置软件。"}));

        // Two English switches in a row still leave three lines, so the notes are replaced and not
        // appended.
        about.LanguageDisplayEnglish();
        about.LanguageDisplayEnglish();
        QCOMPARE(Paragraphs(about).count(), 3);
        QCOMPARE(Child<QPushButton>(about, "Button_Close")->text(), QString("关闭"));
    }

    // Text typed into the notes is dropped on the next switch, even when the switch is to the same
    // language.
    void typedNotesGoWithTheNextSwitch() {
        About about(SampleContent(QString()));
        about.LanguageDisplayChinese();
        Child<QTextEdit>(about, "NoteMessage")->append("typed by the user");
        about.LanguageDisplayChinese();
        QCOMPARE(Paragraphs(about), QStringList({"软件版本: 1.0.0:", "  1.0.0 配置软件。"}));
    }

    // Content has no Japanese texts, so this switch leaves every shown text and notes line as
    // English left them.
    void japaneseChangesNothing() {
        About about(SampleContent(QString()));
        about.LanguageDisplayEnglish();
        const QStringList before = Shown(about) + Paragraphs(about);
        about.LanguageDisplayJapanese();
        QCOMPARE(Shown(about) + Paragraphs(about), before);
    }

    // The logo label takes the image file's own size, 24x16 here.
    void logoFromAFileOrNone() {
        QTemporaryDir dir;
        const QString file = dir.filePath("drivetype.png");
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(file));

        About withLogo(SampleContent(file));
        QCOMPARE(Child<QLabel>(withLogo, "label_logo")->pixmap(Qt::ReturnByValue).size(),
                 QSize(24, 16));

        // A logo path that does not exist leaves the logo pixmap null, and the language switch
        // still works.
        About without(SampleContent(dir.filePath("images/missing.png")));
        QVERIFY(Child<QLabel>(without, "label_logo")->pixmap(Qt::ReturnByValue).isNull());
        without.LanguageDisplayEnglish();
        QCOMPARE(Child<QLabel>(without, "label_Ver")->text(), QString("Version: 1.1.0"));
    }

    // Reusing one content for both dialogs lets notesEnabled be the only difference between them.
    void notesFontAndEnabledState() {
        About::Content content = SampleContent(QString());
        About enabled(content);
        content.notesEnabled = false;
        About disabled(content);
        QVERIFY(Child<QTextEdit>(enabled, "NoteMessage")->isEnabled());
        QVERIFY(!Child<QTextEdit>(disabled, "NoteMessage")->isEnabled());
        const QFont font = Child<QTextEdit>(enabled, "NoteMessage")->font();
        QCOMPARE(font.family(), QString("Times"));
        QCOMPARE(font.pointSize(), 10);
        QCOMPARE(font.weight(), int(QFont::Black));
        QVERIFY(!font.italic());
    }

    // Close hides the application-modal dialog but keeps the object, so it can be shown again with
    // its English title and three notes lines intact.
    void closeOnlyHidesTheModalDialog() {
        About about(SampleContent(QString()));
        QCOMPARE(about.windowModality(), Qt::ApplicationModal);
        QPointer<About> alive(&about);
        about.LanguageDisplayEnglish();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(Child<QPushButton>(about, "Button_Close"), Qt::LeftButton);
        QVERIFY(!about.isVisible());
        // A QPointer clears itself when its object is deleted, so a non-null pointer here shows
        // that close did not delete the dialog.
        QVERIFY(alive);
        about.show();
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(Paragraphs(about).count(), 3);
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
