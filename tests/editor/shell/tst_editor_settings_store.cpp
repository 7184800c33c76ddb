/*
 * Checks the editor's settings store against the key names that earlier runs left in users' files.
 * An empty store reads as Chinese with display mode 0 and no layout. A write stores exactly six
 * keys under fixed names and reads back. Normalised turns unknown language and mode values into 0.
 * A store file far too large reads as a first run, and the next write replaces it. init empties
 * the store before each test function, so every test starts from a first run.
 */
#include <QSettings>
#include <QtTest>

#include "editor_settings_store.h"
#include "settings_store_file.h"

// Earlier runs of the editor left these names in the user's store; they are the contract.
class TestEditorSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before each test function, so no test sees what an earlier one wrote.
    void init() { QSettings("DorozIdiDivuro", "Parameters").clear(); }

    void emptyStoreReadsChineseGraphAndNoLayout() {
        const EditorSettingsStore::Values values = EditorSettingsStore::Read();
        QCOMPARE(values.Language(), LANGUAGE_CHINESE);
        QCOMPARE(values.displayMode, 0);
        QVERIFY(values.geometry.isEmpty() && values.windowState.isEmpty());
        QVERIFY(values.splitter.isEmpty() && values.splitter2.isEmpty());
    }

    void writesTheSixKeysUnderTheirNames() {
        EditorSettingsStore::Values values;
        values.language = 1;
        // The explicit lengths keep a leading control byte and an embedded NUL, so the checks show
        // that binary layout values come back byte for byte.
        values.geometry = QByteArray("\x01geometry", 9);
        values.windowState = QByteArray("state\0bytes", 11);
        values.splitter = "left";
        values.splitter2 = "top";
        values.displayMode = 2;
        EditorSettingsStore::Write(values);

        QSettings raw("DorozIdiDivuro", "Parameters");
        // Exactly six keys, spelled as here, must be stored and nothing more, because stores
        // written by earlier runs use these names.
        QCOMPARE(raw.allKeys().size(), 6);
        QCOMPARE(raw.value("Language").toInt(), 1);
        QCOMPARE(raw.value("geometry").toByteArray(), values.geometry);
        QCOMPARE(raw.value("windowState").toByteArray(), values.windowState);
        QCOMPARE(raw.value("splitterSizes").toByteArray(), QByteArray("left"));
        QCOMPARE(raw.value("splitterSizes2").toByteArray(), QByteArray("top"));
        QCOMPARE(raw.value("SaveDispMpde").toInt(), 2);

        const EditorSettingsStore::Values back = EditorSettingsStore::Read();
        // A stored language of 1 reads back as English, and 0 as Chinese.
        QCOMPARE(back.Language(), LANGUAGE_ENGLISH);
        QCOMPARE(back.windowState, values.windowState);
        QCOMPARE(back.displayMode, 2);
    }

    void storedValuesAreOnlyTheKnownOnes_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("displayMode");
        QTest::addColumn<int>("storedLanguage");
        QTest::addColumn<int>("storedDisplayMode");
        QTest::newRow("English, cloud") << 1 << 1 << 1 << 1;
        QTest::newRow("Chinese, line") << 0 << 2 << 0 << 2;
        // Values outside the known ones are stored as 0: language 2 with mode 7 becomes 0 and 0,
        // and so does -1 with -1, while 1 with 1 and 0 with 2 are kept as given.
        QTest::newRow("language 2, mode 7") << 2 << 7 << 0 << 0;
        QTest::newRow("negative") << -1 << -1 << 0 << 0;
    }
    void storedValuesAreOnlyTheKnownOnes() {
        QFETCH(int, language);
        QFETCH(int, displayMode);
        EditorSettingsStore::Values values;
        values.language = language;
        values.displayMode = displayMode;
        const EditorSettingsStore::Values stored = EditorSettingsStore::Normalised(values);
        QTEST(stored.language, "storedLanguage");
        QTEST(stored.displayMode, "storedDisplayMode");
    }

    // A store far beyond any the editor writes reads as a first run, and the next write
    // replaces it with the six keys.
    void oversizedStoreReadsAsFirstRunAndIsReplaced() {
        // Writing the file behind the store directly builds valid keys followed by a comment line
        // of 102400 'x' characters.
        QFile file(SettingsStorePath("DorozIdiDivuro", "Parameters"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\nLanguage=1\nSaveDispMpde=2\n;" + QByteArray(100 * 1024, 'x'));
        file.close();
        const EditorSettingsStore::Values read = EditorSettingsStore::Read();
        // The file holds Language=1 and SaveDispMpde=2, yet its size makes Read ignore them and
        // return the first-run values.
        QCOMPARE(read.Language(), LANGUAGE_CHINESE);
        QCOMPARE(read.displayMode, 0);

        EditorSettingsStore::Values values;
        values.displayMode = 1;
        EditorSettingsStore::Write(values);
        QSettings raw("DorozIdiDivuro", "Parameters");
        // Only the six keys remain after the write, so none of the oversized content survives.
        QCOMPARE(raw.allKeys().size(), 6);
        QCOMPARE(EditorSettingsStore::Read().displayMode, 1);
    }
};

// The store needs no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestEditorSettingsStore)
#include "tst_editor_settings_store.moc"
