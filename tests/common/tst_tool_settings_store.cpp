/*
 * Checks ToolSettingsStore against the raw QSettings store ConfigParameters/Save: an empty store,
 * writing under the names Language, geometry and windowState, which stored values read as English,
 * that SettingsStorePath names the file QSettings uses, and that an oversized file is skipped on
 * read and replaced on write. init clears the store before every test, so no test sees another's
 * values.
 */
#include <QSettings>
#include <QtTest>

#include "settings_store_file.h"
#include "tool_settings_store.h"

namespace {

// A store that says English, padded with comment lines to `size` bytes.
void WriteEnglishStoreOfSize(int size) {
    // Writes straight to the file QSettings uses, bypassing QSettings so the file size is exact.
    const QString path = SettingsStorePath("ConfigParameters", "Save");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray text = "[General]\nLanguage=1\n";
    while (text.size() < size) text += ";" + QByteArray(62, 'x') + "\n";
    // Each padding line is 64 bytes and left(size) may cut the last one short, so the file has
    // exactly size bytes; the Language line stays first, so reading English shows only that the
    // file was parsed.
    file.write(text.left(size));
}

}  // namespace

// The launcher and both parameter tools meet in this store, so its names are the contract.
class TestToolSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init() { QSettings("ConfigParameters", "Save").clear(); }

    void emptyStoreReadsChineseAndNoLayout() {
        const ToolSettingsStore::Values values = ToolSettingsStore::Read();
        QCOMPARE(values.language, 0);
        QCOMPARE(values.Language(), LANGUAGE_CHINESE);
        QVERIFY(values.geometry.isEmpty());
        QVERIFY(values.windowState.isEmpty());
    }

    void writesUnderTheSharedNames() {
        ToolSettingsStore::Values values;
        values.language = 1;
        // Explicit lengths keep the leading control bytes and the embedded zero byte, so the store
        // must carry arbitrary binary values.
        values.geometry = QByteArray("\x01\x02geometry", 10);
        values.windowState = QByteArray("state\0bytes", 11);
        ToolSettingsStore::Write(values);

        QSettings raw("ConfigParameters", "Save");
        QCOMPARE(raw.value("Language").toInt(), 1);
        QCOMPARE(raw.value("geometry").toByteArray(), values.geometry);
        QCOMPARE(raw.value("windowState").toByteArray(), values.windowState);

        const ToolSettingsStore::Values back = ToolSettingsStore::Read();
        QCOMPARE(back.Language(), LANGUAGE_ENGLISH);
        QCOMPARE(back.geometry, values.geometry);
        QCOMPARE(back.windowState, values.windowState);
    }

    void onlyOneMeansEnglish_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("english");
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("-1") << QVariant(-1) << false;
        // Text, even text naming the language, does not read as English.
        QTest::newRow("text") << QVariant("English") << false;
    }
    void onlyOneMeansEnglish() {
        QFETCH(QVariant, stored);
        QFETCH(bool, english);
        QSettings("ConfigParameters", "Save").setValue("Language", stored);
        QCOMPARE(ToolSettingsStore::Read().Language() == LANGUAGE_ENGLISH, english);
    }

    void storePathIsTheOneQSettingsUses() {
        QCOMPARE(SettingsStorePath("ConfigParameters", "Save"),
                 QSettings("ConfigParameters", "Save").fileName());
    }

    // A store far beyond any the programs write is not parsed, and a write replaces it.
    void oversizedStoreReadsEmptyAndIsReplaced_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("4 KB") << 4 * 1024 << true;
        QTest::newRow("64 KB") << 64 * 1024 << true;
        // 64 KB is the largest file still read; one byte more and the store reads as empty.
        QTest::newRow("64 KB and a byte") << 64 * 1024 + 1 << false;
        QTest::newRow("50 MB") << 50 * 1024 * 1024 << false;
    }
    void oversizedStoreReadsEmptyAndIsReplaced() {
        QFETCH(int, size);
        QFETCH(bool, read);
        WriteEnglishStoreOfSize(size);
        QCOMPARE(ToolSettingsStore::Read().Language() == LANGUAGE_ENGLISH, read);

        ToolSettingsStore::Values values;
        values.language = 1;
        values.geometry = "geometry";
        ToolSettingsStore::Write(values);
        QSettings raw("ConfigParameters", "Save");
        QCOMPARE(raw.value("geometry").toByteArray(), QByteArray("geometry"));
        // After the write the file is below the size limit again.
        QVERIFY(QFileInfo(raw.fileName()).size() < 64 * 1024);
    }
};

QTEST_GUILESS_MAIN(TestToolSettingsStore)
#include "tst_tool_settings_store.moc"
