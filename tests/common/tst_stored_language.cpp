#include <QtTest>

#include "stored_language.h"

Q_DECLARE_METATYPE(DisplayLanguage)

// The editor, both tools and the launcher read and write each other's "Language": earlier
// runs and other programs may have left any integer there.
class TestStoredLanguage : public QObject {
    Q_OBJECT
private slots:
    void storedValueToLanguage_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<DisplayLanguage>("language");
        QTest::newRow("1 is English") << 1 << LANGUAGE_ENGLISH;
        QTest::newRow("0 is Chinese") << 0 << LANGUAGE_CHINESE;
        QTest::newRow("2 is Chinese") << 2 << LANGUAGE_CHINESE;
        QTest::newRow("-1 is Chinese") << -1 << LANGUAGE_CHINESE;
    }
    void storedValueToLanguage() {
        QFETCH(int, stored);
        QTEST(LanguageFromStored(stored), "language");
    }

    void languageToStoredValue_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<int>("stored");
        QTest::newRow("English writes 1") << LANGUAGE_ENGLISH << 1;
        QTest::newRow("Chinese writes 0") << LANGUAGE_CHINESE << 0;
    }
    void languageToStoredValue() {
        QFETCH(DisplayLanguage, language);
        QTEST(StoredLanguage(language), "stored");
    }
};

QTEST_GUILESS_MAIN(TestStoredLanguage)
#include "tst_stored_language.moc"
