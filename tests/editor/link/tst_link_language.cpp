/*
 * Checks both directions of the mapping between the windows' display language and the link's
 * numeric language code: language to code, and code back to the language a link message is shown
 * in. Codes other than 0 and 1 yield no message.
 */
#include <QtTest>

#include "link_language.h"

// Registering DisplayLanguage lets it serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(DisplayLanguage)

// The link's code runs the other way round from the windows' language values, so a slip
// on either side swaps every message of the link.
class TestLinkLanguage : public QObject {
    Q_OBJECT
private slots:
    void windowLanguageToLinkCode_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<int>("code");
        QTest::newRow("English is 0") << LANGUAGE_ENGLISH << 0;
        QTest::newRow("Chinese is 1") << LANGUAGE_CHINESE << 1;
    }
    void windowLanguageToLinkCode() {
        QFETCH(DisplayLanguage, language);
        QTEST(int(LinkLanguageCode(language)), "code");
    }

    void linkCodeToMessageLanguage_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<DisplayLanguage>("language");
        QTest::newRow("0 English") << 0 << true << LANGUAGE_ENGLISH;
        QTest::newRow("1 Chinese") << 1 << true << LANGUAGE_CHINESE;
        // For the silent rows the language column is never compared, because shown is false.
        QTest::newRow("2 silent") << 2 << false << LANGUAGE_CHINESE;
        QTest::newRow("-1 silent") << -1 << false << LANGUAGE_CHINESE;
    }
    void linkCodeToMessageLanguage() {
        QFETCH(int, code);
        QFETCH(bool, shown);
        QFETCH(DisplayLanguage, language);
        const std::optional<DisplayLanguage> message = LinkMessageLanguage(code);
        QCOMPARE(message.has_value(), shown);
        // The optional is dereferenced only when a value is expected, so an empty result is never
        // read.
        if (shown) QCOMPARE(*message, language);
    }
};

QTEST_GUILESS_MAIN(TestLinkLanguage)
#include "tst_link_language.moc"
