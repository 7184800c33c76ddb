#include <QSettings>
#include <QtTest>

#include "tool_settings_store.h"

// The launcher and both parameter tools meet in this store, so its names are the contract.
class TestToolSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init() { QSettings("ConfigParameters", "Save").clear(); }

    void emptyStoreReadsChineseAndNoLayout() {
        const ToolSettingsStore::Values values = ToolSettingsStore::Read();
        QCOMPARE(values.language, 0);
        QVERIFY(!values.english());
        QVERIFY(values.geometry.isEmpty());
        QVERIFY(values.windowState.isEmpty());
    }

    void writesUnderTheSharedNames() {
        ToolSettingsStore::Values values;
        values.language = 1;
        values.geometry = QByteArray("\x01\x02geometry", 10);
        values.windowState = QByteArray("state\0bytes", 11);
        ToolSettingsStore::Write(values);

        QSettings raw("ConfigParameters", "Save");
        QCOMPARE(raw.value("Language").toInt(), 1);
        QCOMPARE(raw.value("geometry").toByteArray(), values.geometry);
        QCOMPARE(raw.value("windowState").toByteArray(), values.windowState);

        const ToolSettingsStore::Values back = ToolSettingsStore::Read();
        QVERIFY(back.english());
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
        QTest::newRow("text") << QVariant("English") << false;
    }
    void onlyOneMeansEnglish() {
        QFETCH(QVariant, stored);
        QFETCH(bool, english);
        QSettings("ConfigParameters", "Save").setValue("Language", stored);
        QCOMPARE(ToolSettingsStore::Read().english(), english);
    }
};

QTEST_GUILESS_MAIN(TestToolSettingsStore)
#include "tst_tool_settings_store.moc"
