// The form composer: each change on a small form, and the changes it refuses, in the library
// and through the program the build runs.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "form_compose.h"

namespace {

// A window with a layout, a menu, two actions and a dock.
const QByteArray BaseForm = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Window</class>
 <widget class="QMainWindow" name="Window">
  <property name="geometry"><rect><width>100</width><height>50</height></rect></property>
  <widget class="QWidget" name="Central">
   <layout class="QGridLayout" name="grid">
    <item row="0" column="0">
     <widget class="QLabel" name="label"><property name="text"><string>A</string></property></widget>
    </item>
    <item row="1" column="0">
     <spacer name="spacer"><property name="orientation"><enum>Qt::Vertical</enum></property></spacer>
    </item>
   </layout>
  </widget>
  <widget class="QMenu" name="menu">
   <property name="title"><string>M</string></property>
   <addaction name="one"/>
   <addaction name="separator"/>
   <addaction name="two"/>
  </widget>
  <widget class="QDockWidget" name="dock"/>
  <action name="one"><property name="text"><string>1</string></property></action>
  <action name="two"><property name="text"><string>2</string></property></action>
  <zorder>dock</zorder>
 </widget>
</ui>
)";

QByteArray Changes(const QByteArray& body) { return "<changes>\n" + body + "\n</changes>\n"; }

// `form` as the composer writes it, to compare forms without regard to layout whitespace.
QByteArray Written(const QByteArray& form) {
    // An empty change list makes the composer parse the form and write it back unchanged, so both
    // sides of a comparison pass through the same writer. A parse error is only warned about here,
    // and the empty form it yields then fails the comparison.
    const ComposedForm same = ComposeForm(form, Changes(""));
    if (!same.error.isEmpty()) qWarning() << "expected form:" << same.error;
    return same.form;
}

}  // namespace

// Each accepted change is checked against BaseForm edited by plain text replacement. Each refused
// change is checked by its message prefix and reported line, and the command-line program by its
// exit code, error output and output file.
class TestFormCompose : public QObject {
    Q_OBJECT
private slots:
    // An empty change list must keep the XML declaration, the text and the separator entry.
    void unchangedFormIsKept() {
        const ComposedForm composed = ComposeForm(BaseForm, Changes(""));
        QVERIFY2(composed.error.isEmpty(), qPrintable(composed.error));
        QVERIFY(composed.form.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // Rewriting the composer's own output gives the same bytes, so its writing is stable under
        // a second pass.
        QCOMPARE(Written(composed.form), composed.form);
        QVERIFY(composed.form.contains("<string>1</string>"));
        QVERIFY(composed.form.contains("<addaction name=\"separator\"/>"));
    }

    // Each row builds its expected form by replace() on BaseForm. Every pattern must match
    // BaseForm byte for byte, indentation included; otherwise replace() leaves the form untouched,
    // and eachChange catches that with expected != BaseForm.
    void eachChange_data() {
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<QByteArray>("expected");
        // Removing the label removes its whole <item> cell, not just the widget, so the grid keeps
        // only the spacer row.
        QTest::newRow("remove a widget in a layout takes its cell")
            << Changes(R"(<remove name="label"/>)")
            << QByteArray(BaseForm).replace(R"(
    <item row="0" column="0">
     <widget class="QLabel" name="label"><property name="text"><string>A</string></property></widget>
    </item>)",
                                            "");
        // Removing an action also strips every <addaction> that names it from the menu; the
        // separator entry stays in place.
        QTest::newRow("remove an action takes its menu entries")
            << Changes(R"(<remove name="two"/>)")
            << QByteArray(BaseForm)
                   .replace("\n   <addaction name=\"two\"/>", "")
                   .replace(
                       "\n  <action name=\"two\"><property name=\"text\"><string>2</string>"
                       "</property></action>",
                       "");
        // A removed dock also drops out of the window's <zorder> list.
        QTest::newRow("remove a dock takes its z-order entry")
            << Changes(R"(<remove name="dock"/>)")
            << QByteArray(BaseForm)
                   .replace("\n  <widget class=\"QDockWidget\" name=\"dock\"/>", "")
                   .replace("\n  <zorder>dock</zorder>", "");
        // Replace swaps only the element inside the existing <item>, so the row and column
        // attributes survive, and the new object may carry a different name.
        QTest::newRow("replace keeps the layout cell")
            << Changes(R"(<replace name="label"><widget class="QLineEdit" name="edit"/></replace>)")
            << QByteArray(BaseForm).replace(
                   R"(<widget class="QLabel" name="label"><property name="text"><string>A</string></property></widget>)",
                   R"(<widget class="QLineEdit" name="edit"/>)");
        // Replacing "one" with "uno" alone would leave the menu's <addaction name="one"> pointing
        // at nothing, which the composer refuses. So this row also rewrites the menu's entries in
        // the same change file.
        QTest::newRow("replace keeps the place among siblings")
            << Changes(R"(<replace name="one"><action name="uno"/></replace>
                          <actions name="menu"><addaction name="uno"/></actions>)")
            << QByteArray(BaseForm)
                   .replace(
                       R"(<action name="one"><property name="text"><string>1</string></property></action>)",
                       R"(<action name="uno"/>)")
                   .replace(R"(<addaction name="one"/>
   <addaction name="separator"/>
   <addaction name="two"/>)",
                            R"(<addaction name="uno"/>)");
        // Inserted objects go directly after the named object's element, in the order given.
        QTest::newRow("insert after an object")
            << Changes(R"(<insert after="one"><action name="a"/><action name="b"/></insert>)")
            << QByteArray(BaseForm).replace(
                   R"(<string>1</string></property></action>)",
                   R"(<string>1</string></property></action><action name="a"/><action name="b"/>)");
        // For a widget inside a layout, "after" means after its enclosing <item>. The new item
        // therefore becomes the next sibling cell, ahead of the spacer row, and not a child of the
        // label's item.
        QTest::newRow("insert after a widget in a layout follows its cell")
            << Changes(R"(<insert after="label">
                            <item row="0" column="1"><widget class="QLabel" name="right"/></item>
                          </insert>)")
            << QByteArray(BaseForm).replace(
                   R"(</widget>
    </item>
    <item row="1" column="0">)",
                   R"(</widget>
    </item>
    <item row="0" column="1"><widget class="QLabel" name="right"/></item>
    <item row="1" column="0">)");
        // Setting a property that already exists replaces the whole property element at its
        // position: height 50 is dropped, not merged with the new width.
        QTest::newRow("set replaces a property in its place")
            << Changes(
                   R"(<set name="Window"><property name="geometry"><rect><width>7</width></rect></property></set>)")
            << QByteArray(BaseForm).replace(R"(<rect><width>100</width><height>50</height></rect>)",
                                            R"(<rect><width>7</width></rect>)");
        // A new property goes after the object's last existing property and before its <addaction>
        // children.
        QTest::newRow("set adds a property after the others")
            << Changes(
                   R"(<set name="menu"><property name="icon"><string>i</string></property></set>)")
            << QByteArray(BaseForm).replace(
                   R"(<property name="title"><string>M</string></property>)",
                   R"(<property name="title"><string>M</string></property><property name="icon"><string>i</string></property>)");
        // An object without properties gets the new one as its first child, ahead of the layout.
        QTest::newRow("set adds the first property before the children")
            << Changes(
                   R"(<set name="Central"><property name="enabled"><bool>false</bool></property></set>)")
            << QByteArray(BaseForm).replace(
                   R"(<widget class="QWidget" name="Central">)",
                   R"(<widget class="QWidget" name="Central"><property name="enabled"><bool>false</bool></property>)");
        // Actions replaces the menu's whole entry list, the separator included, with the given
        // entries in the given order.
        QTest::newRow("actions replace a menu's entries")
            << Changes(
                   R"(<actions name="menu"><addaction name="two"/><addaction name="one"/></actions>)")
            << QByteArray(BaseForm).replace(R"(<addaction name="one"/>
   <addaction name="separator"/>
   <addaction name="two"/>)",
                                            R"(<addaction name="two"/><addaction name="one"/>)");
        // Changes run one after another on the result so far. Removing "two" first frees the name,
        // so replacing "one" with a new "two" does not leave two objects of that name. The final
        // actions list then refers to the new object.
        QTest::newRow("changes apply in order")
            << Changes(R"(<remove name="two"/>
                          <replace name="one"><action name="two"/></replace>
                          <actions name="menu"><addaction name="two"/></actions>)")
            << QByteArray(BaseForm)
                   .replace(R"(<addaction name="one"/>
   <addaction name="separator"/>
   <addaction name="two"/>)",
                            R"(<addaction name="two"/>)")
                   .replace(
                       R"(<action name="one"><property name="text"><string>1</string></property></action>
  <action name="two"><property name="text"><string>2</string></property></action>)",
                       R"(<action name="two"/>)");
    }
    void eachChange() {
        QFETCH(QByteArray, changes);
        QFETCH(QByteArray, expected);
        // This guards against a replace() pattern that failed to match, which would turn the row
        // into an unchanged form.
        QVERIFY(expected != BaseForm);
        const ComposedForm composed = ComposeForm(BaseForm, changes);
        QVERIFY2(composed.error.isEmpty(), qPrintable(composed.error));
        // The expected form keeps BaseForm's indentation while the inserted fragments have none.
        // Rewriting it with Written puts both sides in the composer's layout.
        QCOMPARE(composed.form, Written(expected));
        // The result must also differ from the unchanged rewritten form, so a composer that
        // ignored the changes cannot pass.
        QVERIFY(composed.form != Written(BaseForm));
    }

    // Whitespace between elements is layout; a text of spaces is content.
    void textKeepsItsSpaces() {
        // Whitespace between elements is rewritten freely, but the text of a <string> made of two
        // spaces must come out byte for byte.
        const ComposedForm composed = ComposeForm(
            BaseForm,
            Changes(
                R"(<set name="label"><property name="text"><string>  </string></property></set>)"));
        QVERIFY2(composed.error.isEmpty(), qPrintable(composed.error));
        QVERIFY(composed.form.contains("<string>  </string>"));
    }

    void refusedChange_data() {
        QTest::addColumn<QByteArray>("changes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::newRow("remove an unknown name") << Changes("<remove name=\"gone\"/>")
                                                << "<remove name=\"gone\">: the form has no "
                                                   "object of that name"
                                                << 2;
        QTest::newRow("replace an unknown name")
            << Changes("\n<replace name=\"gone\"><action name=\"x\"/></replace>")
            << "<replace name=\"gone\">: the form has no object of that name" << 3;
        QTest::newRow("insert after an unknown name")
            << Changes("<insert after=\"gone\"><action name=\"x\"/></insert>")
            << "<insert after=\"gone\">: the form has no object of that name" << 2;
        QTest::newRow("set an unknown name")
            << Changes("<set name=\"gone\"><property name=\"text\"/></set>")
            << "<set name=\"gone\">: the form has no object of that name" << 2;
        QTest::newRow("actions of an unknown name")
            << Changes("<actions name=\"gone\"/>")
            << "<actions name=\"gone\">: the form has no object of that name" << 2;
        QTest::newRow("a name twice")
            << Changes(
                   "<insert after=\"label\"><action name=\"x\"/></insert>\n"
                   "<insert after=\"one\"><action name=\"x\"/></insert>\n<remove name=\"x\"/>")
            << "<remove name=\"x\">: the form has 2 objects of that name" << 4;
        QTest::newRow("a composed form with a name twice")
            << Changes("<insert after=\"one\"><action name=\"two\"/></insert>")
            << "the composed form holds two objects named \"two\"" << 0;
        // A dangling menu entry is likewise found only after all changes have been applied.
        QTest::newRow("a menu entry left without its action")
            << Changes("<replace name=\"one\"><action name=\"uno\"/></replace>")
            << "<addaction> names \"one\", which the composed form does not hold" << 0;
        QTest::newRow("unknown change")
            << Changes("<rename name=\"one\"/>") << "unknown change <rename>" << 2;
        QTest::newRow("replace with two objects")
            << Changes("<replace name=\"one\"><action name=\"a\"/><action name=\"b\"/></replace>")
            << "<replace> takes exactly one object" << 2;
        QTest::newRow("set something else than a property")
            << Changes("<set name=\"one\"><item/></set>") << "<set> takes only <property> elements"
            << 2;
        QTest::newRow("actions with something else than entries")
            << Changes("<actions name=\"menu\"><action name=\"a\"/></actions>")
            << "<actions> takes only <addaction> elements" << 2;
        QTest::newRow("change file cut short") << QByteArray("<changes>\n<remove name=\"one\"/>\n")
                                               << "the change file is not well-formed XML" << 3;
        // A well-formed file whose root is not <changes> is refused on its first line.
        QTest::newRow("change file of another kind")
            << QByteArray("<ui>\n</ui>\n") << "the change file's root element is not <changes>"
            << 1;
    }
    void refusedChange() {
        QFETCH(QByteArray, changes);
        QFETCH(QString, message);
        QFETCH(int, line);
        const ComposedForm composed = ComposeForm(BaseForm, changes);
        // startsWith lets the error carry more detail after the fixed message.
        QVERIFY2(composed.error.startsWith(message), qPrintable(composed.error));
        QCOMPARE(composed.errorLine, line);
        // A refused change yields no form at all, not a partly composed one.
        QVERIFY(composed.form.isEmpty());
    }

    void brokenBaseFormIsRefused() {
        // Cutting BaseForm to 200 bytes leaves it inside an element. The error then names the base
        // form, not the change file.
        const ComposedForm composed = ComposeForm(BaseForm.left(200), Changes(""));
        QVERIFY2(composed.error.startsWith("the base form is not well-formed XML"),
                 qPrintable(composed.error));
        QVERIFY(composed.form.isEmpty());
    }

    // The build runs the program: a change the shared form no longer fits fails it with the
    // change file's place, and leaves no form behind; a fitting one writes the form.
    void programFailsTheBuildOnAnUnknownName() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString base = dir.filePath("base.ui");
        const QString changes = dir.filePath("base.changes.xml");
        // The "out" directory does not exist yet. The successful run below shows the program
        // creates it, since the written file can then be opened.
        const QString output = dir.filePath("out/base.ui");
        QVERIFY(WriteFile(base, BaseForm));
        // No object in BaseForm is named "renamed".
        QVERIFY(WriteFile(changes, Changes("<remove name=\"renamed\"/>")));
        QProcess program;
        program.start(FORM_COMPOSE_PATH, {base, changes, output});
        QVERIFY(program.waitForFinished(60000));
        // A normal exit with code 1 separates a refused change from a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(err.startsWith(changes + ":2: error: <remove name=\"renamed\">"), qPrintable(err));
        // The failed run leaves no output file behind.
        QVERIFY(!QFile::exists(output));

        // The same QProcess is started again once the first run has finished.
        QVERIFY(WriteFile(changes, Changes("<remove name=\"two\"/>")));
        program.start(FORM_COMPOSE_PATH, {base, changes, output});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QFile written(output);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray form = written.readAll();
        QVERIFY(form.contains("<action name=\"one\">"));
        // Removing "two" also removed the menu entry, so no name="two" is left anywhere in the
        // form.
        QVERIFY(!form.contains("name=\"two\""));
    }

private:
    // Returns true only if the file opens and every byte is written.
    static bool WriteFile(const QString& path, const QByteArray& data) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
    }
};

// No widgets are involved, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestFormCompose)
#include "tst_form_compose.moc"
