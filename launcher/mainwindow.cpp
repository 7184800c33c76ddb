/*
 * Runs the launcher window. Construction builds the About dialog, restores settings and language,
 * loads menu, action and model-button pictures from files, and connects each catalogue row's
 * button and action to its open slot. Hovering a model button shows that model's information text
 * and picture. Clicking runs the open rule: it prompts when the program file cannot be opened, and
 * otherwise passes the file's absolute path to the program opener. Every language change is
 * written at once, both to the launcher's own settings and to the YF editor's store.
 */
#include "mainwindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QSettings>
#include <QTextStream>
#include <QToolButton>

#include "frame_on_screen.h"
#include "launcher_about.h"
#include "launcher_texts.h"
#include "product_catalogue.h"
#include "qt_translations.h"
#include "regular_file.h"
#include "settings_store_file.h"
#include "tool_settings_store.h"
#include "tool_window_settings.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"

namespace {
// The YF editor build reads its language from here, so the launcher's choice reaches it.
constexpr const char* kEditorYfOrganisation = "VarevIdirav";
// Together with the organisation, this names the QSettings store that writeSettings also fills.
constexpr const char* kEditorYfApplication = "Parameters";
// Every model button's icon is sized 120 by 60, passed to SetButtonIcons from the constructor.
constexpr int kButtonIconWidth = 120;
constexpr int kButtonIconHeight = 60;

// QIcon keeps a file it cannot read as a non-null icon that draws nothing, which would
// leave a button blank; an empty icon lets the button show its text instead. Only a regular
// file is read, so a FIFO among the pictures cannot hold the start.
QIcon IconFromFile(const char* file) {
    // Converted as Latin-1, so the picture paths in the tables must stay within Latin-1.
    const QString path = QString::fromLatin1(file);
    if (!IsRegularFile(path)) return QIcon();
    const QIcon icon{path};
    // An icon with no available sizes has no readable image behind it, so the empty icon is
    // returned instead.
    return icon.availableSizes().isEmpty() ? QIcon() : icon;
}
}  // namespace

// setupUi must come first, since every later step finds widgets by object name. The About dialog
// must exist before readSettings, because readSettings calls a language slot that updates it and
// writes the settings.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui::MainWindow) {
    ui->setupUi(this);
    about = new About(LauncherAboutContent());
    KeepFrameOnScreen(this);
    readSettings();
    SetMenuIcons();
    SetButtonIcons(kButtonIconWidth, kButtonIconHeight);
    InstallButtonEventFilters();
    CreateConnections();
    setWindowTitle(QStringLiteral("柯沃克斯科技  Korvex"));
}

// Settings are written while ui still exists, before ui and the About dialog are deleted.
MainWindow::~MainWindow() {
    writeSettings();
    delete ui;
    delete about;
}

void MainWindow::SetProgramOpener(ProgramOpener* opener) {
    // Passing null falls back to the built-in desktop opener, so programOpener is never null when
    // a program opens.
    programOpener = opener ? opener : &desktopOpener;
}

// The language is written at once, so the editor store gets the choice without waiting for the
// window to close.
void MainWindow::LanguageToChinese() {
    language = LANGUAGE_CHINESE;
    about->LanguageDisplayChinese();
    ApplyWindowTexts();
    writeSettings();
}

void MainWindow::LanguageToEnglish() {
    language = LANGUAGE_ENGLISH;
    about->LanguageDisplayEnglish();
    ApplyWindowTexts();
    writeSettings();
}

void MainWindow::ApplyWindowTexts() {
    // Qt's own translations switch first, then the window's table texts follow.
    UseQtTranslations(language);
    ApplyLanguageTexts(this, LauncherWindowTexts(), language);
}

void MainWindow::SetMenuIcons() {
    // Each name is looked up first as a menu and then as an action; a name matching neither is
    // skipped, and a missing picture sets an empty icon.
    for (const IconFile& icon : LauncherMenuIcons()) {
        const QString object = QLatin1String(icon.object);
        const QIcon file = IconFromFile(icon.file);
        if (auto* menu = findChild<QMenu*>(object)) {
            menu->setIcon(file);
        } else if (auto* action = findChild<QAction*>(object)) {
            action->setIcon(file);
        }
    }
    // Rows without an action are skipped; every model action gets the same shared icon.
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (!entry.action) continue;
        if (auto* action = findChild<QAction*>(QLatin1String(entry.action))) {
            action->setIcon(IconFromFile(kModelActionIcon));
        }
    }
}

void MainWindow::SetButtonIcons(int width, int height) {
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (!entry.button) continue;
        // findChild searches all descendants by object name; a row whose button is absent from the
        // form is skipped.
        if (auto* button = findChild<QToolButton*>(QLatin1String(entry.button))) {
            button->setIcon(IconFromFile(entry.buttonPicture));
            button->setIconSize(QSize(width, height));
        }
    }
}

// Installed so that eventFilter sees the mouse entering each model button.
void MainWindow::InstallButtonEventFilters() {
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (!entry.button) continue;
        if (auto* button = findChild<QToolButton*>(QLatin1String(entry.button))) {
            button->installEventFilter(this);
        }
    }
}

void MainWindow::CreateConnections() {
    for (const ProductEntry& entry : ProductCatalogue()) {
        // The same text SLOT() makes, so rows connect by slot name like the others.
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + entry.slot + "()";
        if (entry.button) {
            connect(findChild<QToolButton*>(QLatin1String(entry.button)), SIGNAL(clicked()), this,
                    slot.constData());
        }
        if (entry.action) {
            connect(findChild<QAction*>(QLatin1String(entry.action)), SIGNAL(triggered()), this,
                    slot.constData());
        }
    }
    // The language and About actions are not catalogue rows, so they are connected by hand.
    connect(ui->actionChinse, SIGNAL(triggered()), this, SLOT(LanguageToChinese()));
    connect(ui->actionEnglish, SIGNAL(triggered()), this, SLOT(LanguageToEnglish()));
    connect(ui->actionAbout, SIGNAL(triggered()), about, SLOT(show()));
}

void MainWindow::readSettings() {
    // Any value other than English, a first start included, leads to Chinese; either slot also
    // applies the texts and writes the settings.
    if (RestoreToolWindowSettings(this) == LANGUAGE_ENGLISH) {
        LanguageToEnglish();
    } else {
        LanguageToChinese();
    }
}

void MainWindow::writeSettings() {
    // The value the launcher stored is copied under the shared language key. If the editor store
    // cannot be prepared, only the launcher's own settings are written.
    const int stored = SaveToolWindowSettings(this, language);
    if (!PrepareSettingsStoreForWrite(kEditorYfOrganisation, kEditorYfApplication)) return;
    QSettings editorStore(kEditorYfOrganisation, kEditorYfApplication);
    editorStore.setValue(ToolSettingsStore::kLanguageKey, stored);
}

// Only Enter events are used, and every event still goes to the base class, so none is consumed
// here.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // Objects that are not catalogue buttons are ignored, including the window itself.
        if (const ProductEntry* entry = FindProductByButton(watched->objectName())) {
            ShowProductInformation(QLatin1String(entry->infoKey));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::ShowProductInformation(const QString& key) {
    const bool english = language == LANGUAGE_ENGLISH;
    // For an info key X, the English file is ./information/X-EN, and the Chinese one is X-CN.
    const QString suffix = english ? QStringLiteral("-EN") : QStringLiteral("-CN");
    QFile file(QStringLiteral("./information/") + key + suffix);
    // Text mode turns CR LF line ends into LF, and only a regular file is read.
    if (OpenRegularFile(file, QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        QStringList lines;
        // readLine returns a null string at the end of the file; joining with '\n' drops the final
        // line end.
        for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine()) {
            lines << line;
        }
        ui->ProductInformation->setPlainText(lines.join(QLatin1Char('\n')));
    } else {
        // When the file will not open, the box names the key and suffix it looked for, in the
        // window's language.
        ui->ProductInformation->setPlainText(english ? QStringLiteral("not find  ") + key + suffix +
                                                           QStringLiteral(" Product information")
                                                     : QStringLiteral("未找到") + key + suffix +
                                                           QStringLiteral("的产品信息"));
    }

    const QString picture = QStringLiteral("./images/") + key + QStringLiteral(".png");
    // The picture is read only when it is a regular file; otherwise the image stays null and the
    // text branch runs.
    const QImage image = IsRegularFile(picture) ? QImage(picture) : QImage();
    // Cleared first, so the previous model's picture or text never stays alongside the new one.
    ui->ProductPixmap->clear();
    if (image.isNull()) {
        ui->ProductPixmap->setText(
            key + (english ? QStringLiteral("  Image not find") : QStringLiteral("  图片未找到")));
        return;
    }
    // Scaled to the image widget's current size with the aspect ratio kept, so a later resize does
    // not rescale it.
    ui->ProductPixmap->setPixmap(QPixmap::fromImage(image.scaled(
        ui->ProductImageWidget->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ui->ProductPixmap->show();
}

void MainWindow::OpenCatalogueProgram(const char* slot) {
    // A slot name with no catalogue row does nothing.
    if (const ProductEntry* entry = FindProductBySlot(slot)) {
        OpenProgramFile(QLatin1String(entry->programFile));
    }
}

void MainWindow::OpenProgramFile(const QString& programFile) {
    // The presence test: a file that cannot be opened for reading counts as not installed,
    // and so does anything else than a regular file.
    QFile presence(programFile);
    // The QFile closes when it goes out of scope; it only checks that the file can be opened and
    // is never read.
    if (!OpenRegularFile(presence, QIODevice::ReadOnly)) {
        PromptRequest request;
        request.parent = this;
        request.title = QStringLiteral("错误");
        // The prompt is always Chinese, whatever the window language.
        request.text =
            QStringLiteral("未安装") + ProgramModelName(programFile) + QStringLiteral("应用程序");
        ShowPrompt(request);
        return;
    }
    // The absolute path keeps the opener independent of the working directory that the relative
    // catalogue paths rely on.
    programOpener->Open(QFileInfo(programFile).absoluteFilePath());
}

// Every open slot runs the open rule on its own catalogue row.
#define CATALOGUE_OPEN_SLOT(name) \
    void MainWindow::name() { OpenCatalogueProgram(#name); }

// Each macro use stringises its own name, so OpenTQA_RQ_Solts calls
// OpenCatalogueProgram("OpenTQA_RQ_Solts"); that text must equal a catalogue row's slot field for
// the click to open anything.
CATALOGUE_OPEN_SLOT(OpenTQA_RQ_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_ZB_A1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_ZB_A2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C3_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C4_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C3_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C4_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_TG_D1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_TG_D2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_HX_E1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_WTG_D1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_JY_F1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_HX_E2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_HX_E4_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G1_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G2_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G3_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PS_G3_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_KVR_C5_NC_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_UC_K1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_UC_K2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_LASER_05_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_LASER_100_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_ZB_B3_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_ZB_B1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_ZB_B2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_QM_xxx_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_VQJ1_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_VQJ2_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_VQJ3_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_WD_xxx_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_PB_xxx_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_RN_ABS_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_YG_W7_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_GK_xxx_Solts)
CATALOGUE_OPEN_SLOT(OpenTQA_VR_xxx_Solts)
