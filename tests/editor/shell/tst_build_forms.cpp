// The navigation and YF builds' forms, as composed for the builds, are the base forms with
// the changes each build makes. An object both forms hold is built alike (class, place,
// properties, items, actions) unless the build names it as changed or it lies inside an object
// the build rebuilds; an object only one of them holds is named the same way. So a change file
// that touches more than its build changes fails here.
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <QtTest>

#include "suite_dirs.h"

namespace {

struct FormObject {
    QString kind;        // widget, layout, action or spacer
    QString className;
    QString parent;      // the nearest named object around it
    QString place;       // its layout cell, if it sits in one
    QStringList content; // properties, attributes, list items, actions, canonical
    QStringList ancestors;
};

using Form = QMap<QString, FormObject>;

bool IsObject(const QStringRef& tag) {
    return tag == QLatin1String("widget") || tag == QLatin1String("layout") ||
           tag == QLatin1String("action") || tag == QLatin1String("spacer");
}

// The element the reader stands on, with everything inside it, as one line. A resource
// file is named relative to the form, which differs between the folders: left out.
QString Canonical(QXmlStreamReader& reader) {
    QString text = "<" + reader.name().toString();
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        if (a.name() != QLatin1String("resource"))
            text += " " + a.name().toString() + "=" + a.value().toString();
    }
    text += ">";
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            text += Canonical(reader);
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            text += reader.text().toString();
        } else if (reader.isEndElement()) {
            break;
        }
    }
    return text + "</>";
}

class FormReader {
public:
    explicit FormReader(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            error = "cannot open " + path;
            return;
        }
        QXmlStreamReader reader(&file);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && IsObject(reader.name())) ReadObject(reader, {}, {});
        }
        if (reader.hasError()) error = path + ": " + reader.errorString();
    }

    Form form;
    QString error;

private:
    // Reads the object the reader stands on and the objects inside it.
    void ReadObject(QXmlStreamReader& reader, const QStringList& ancestors, const QString& place) {
        const QString name = reader.attributes().value("name").toString();
        FormObject object;
        object.kind = reader.name().toString();
        object.className = reader.attributes().value("class").toString();
        object.parent = ancestors.value(0);
        object.place = place;
        object.ancestors = ancestors;
        const QStringList inner = QStringList{name} + ancestors;
        int position = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement()) break;
            if (!reader.isStartElement()) continue;
            if (IsObject(reader.name())) {
                ReadObject(reader, inner, QString());
            } else if (object.kind == QLatin1String("layout") &&
                       reader.name() == QLatin1String("item")) {
                ReadLayoutItem(reader, inner, position++);
            } else {
                object.content << Canonical(reader);
            }
        }
        if (!name.isEmpty()) form.insert(name, object);
    }

    // A layout cell: its row and column (in a box layout, its order) place the object it holds.
    void ReadLayoutItem(QXmlStreamReader& reader, const QStringList& ancestors, int position) {
        QStringList cell;
        for (const QXmlStreamAttribute& a : reader.attributes())
            cell << a.name().toString() + "=" + a.value().toString();
        const QString place = cell.isEmpty() ? QString("#%1").arg(position) : cell.join(' ');
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isEndElement()) break;
            if (reader.isStartElement()) {
                if (IsObject(reader.name())) {
                    ReadObject(reader, ancestors, place);
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
    }
};

QString FormPath(const QString& relative) { return SuiteDirs::SourcePath(relative); }

// The forms as composed for the builds, in the build tree.
QString NavFormPath(const QString& name) { return QString(NAV_FORMS_DIR "/") + name; }
QString YfFormPath(const QString& name) { return QString(YF_FORMS_DIR "/") + name; }

// What a build's form changes against the base form: objects it rebuilds whole (the object
// and everything inside it may differ), and objects whose own settings, items or actions it
// changes, adds or leaves out.
struct FormChanges {
    QStringList rebuilt;
    QStringList changed;
};

// The navigation build rebuilds the sensor-parameter dock, the scan-control group and the
// self-check dock; it drops `Laser30`, gives `Laser50` its own texts, and changes the
// starting sizes of the editing dock's panes and the I/O dock's contents, which loses its
// bottom spacer.
const FormChanges NavMainWindowChanges = {
    {"SensorSettingDock", "ScanGroupBox", "SelfCheckDock"},
    {"Laser30", "Laser50", "New", "ParaContents", "CaseContents", "scrollAreaWidgetContents",
     "verticalSpacer_5"}};

// The YF build rebuilds the sensor-parameter and I/O docks and has no self-check dock or
// action; it has all five model actions, changes the window's menus and tool bars that held
// self-check, and the case panel's vehicle-option row.
const FormChanges YfMainWindowChanges = {
    {"SensorSettingDock", "IOSimulationDock", "SelfCheckDock"},
    {"MainWindow", "menuBar", "Laser05", "Laser10", "Laser20", "Laser30", "Laser50", "New",
     "ViewMode", "Setting", "ViewToolBar", "SelfCheck", "label_VehicleOptionMode",
     "VehicleOptionMode"}};

// Both builds' start dialogs differ from the base one only in the model list and the page
// the connection tabs start on.
const FormChanges StartDialogChanges = {{}, {"VarevIdiravType", "ConnecttabWidget"}};

bool Named(const FormChanges& changes, const QString& name, const FormObject& object) {
    if (changes.rebuilt.contains(name) || changes.changed.contains(name)) return true;
    for (const QString& ancestor : object.ancestors)
        if (changes.rebuilt.contains(ancestor)) return true;
    return false;
}

QString Describe(const FormObject& o) {
    return QString("%1 %2 in %3 at %4: %5")
        .arg(o.kind, o.className, o.parent, o.place, o.content.join(" "));
}

// Every difference between the two forms outside the changed objects, one line each.
QStringList Differences(const Form& base, const Form& build, const FormChanges& changed) {
    QStringList found;
    for (auto it = base.begin(); it != base.end(); ++it) {
        const FormObject& b = it.value();
        if (!build.contains(it.key())) {
            if (!Named(changed, it.key(), b)) found << "missing: " + it.key();
            continue;
        }
        if (Named(changed, it.key(), b)) continue;
        const FormObject& o = build.value(it.key());
        if (b.kind != o.kind || b.className != o.className || b.parent != o.parent ||
            b.place != o.place || b.content != o.content) {
            found << QString("differs: %1\n  base:  %2\n  build: %3")
                         .arg(it.key(), Describe(b), Describe(o));
        }
    }
    for (auto it = build.begin(); it != build.end(); ++it) {
        if (!base.contains(it.key()) && !Named(changed, it.key(), it.value()))
            found << "added: " + it.key();
    }
    return found;
}

}  // namespace

Q_DECLARE_METATYPE(FormChanges)

class TestBuildForms : public QObject {
    Q_OBJECT
private slots:
    void buildFormsAreTheBaseWithTheirChanges_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("build");
        QTest::addColumn<FormChanges>("changes");
        const QString baseWindow = "editor/shell/forms/mainwindow.ui";
        const QString baseStart = "editor/link/forms/create.ui";
        QTest::newRow("navigation main window")
            << baseWindow << NavFormPath("mainwindow.ui") << NavMainWindowChanges;
        QTest::newRow("YF main window")
            << baseWindow << YfFormPath("mainwindow.ui") << YfMainWindowChanges;
        QTest::newRow("navigation start dialog")
            << baseStart << NavFormPath("create.ui") << StartDialogChanges;
        QTest::newRow("YF start dialog")
            << baseStart << YfFormPath("create.ui") << StartDialogChanges;
    }
    void buildFormsAreTheBaseWithTheirChanges() {
        QFETCH(QString, base);
        QFETCH(QString, build);
        QFETCH(FormChanges, changes);
        const FormReader baseForm(FormPath(base));
        const FormReader buildForm(build);
        QVERIFY2(baseForm.error.isEmpty(), qPrintable(baseForm.error));
        QVERIFY2(buildForm.error.isEmpty(), qPrintable(buildForm.error));
        QVERIFY(baseForm.form.size() > 10);
        const QStringList differences = Differences(baseForm.form, buildForm.form, changes);
        for (const QString& difference : differences) qWarning().noquote() << difference;
        QVERIFY2(differences.isEmpty(), "the differences are listed above");
    }

    // The comparison sees a property a copy lacks, as the tab widgets' scroll buttons once
    // were missing from both builds' copies.
    void aMissingPropertyIsFound() {
        const FormReader baseForm(FormPath("editor/shell/forms/mainwindow.ui"));
        Form copy = baseForm.form;
        copy["AreaEditTab"].content.removeAt(0);
        QCOMPARE(Differences(baseForm.form, copy, {}).size(), 1);
        QVERIFY(Differences(baseForm.form, copy, {{}, {"AreaEditTab"}}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBuildForms)
#include "tst_build_forms.moc"
