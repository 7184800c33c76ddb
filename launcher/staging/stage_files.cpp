/*
 * Fills a folder with the files the launcher reads, all derived from the catalogue and the
 * launcher's text tables. WriteAll always runs three passes in order: pictures, information texts,
 * manuals. Each pass resolves its relative names under the folder, makes the parent folders, and
 * adds one message per failed file to errorList without stopping. PictureFor chooses what to draw
 * from the file name alone. A name that is an information key gets a device box coloured by its
 * family, and any other unknown name gets a letter disc. The information texts join a key with its
 * family title and program file.
 */
#include "stage_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include "launcher_texts.h"
#include "product_catalogue.h"

namespace {
// Path is relative to the folder. Title and body are UTF-8; the title also becomes the PDF's
// document title.
struct Manual {
    const char* path;
    const char* title;
    const char* body;
};

// A Chinese and an English manual for each of three sets. ManualFiles and WriteManuals both walk
// this array in this order.
const Manual kManuals[] = {
    {"manual/TQA_YG_W7/cn.pdf", "TQA-YG-W7 陀螺仪参数配置软件 使用说明",
     "本文件代替安装包中的产品说明书。"},
    {"manual/TQA_YG_W7/en.pdf", "TQA-YG-W7 gyroscope parameter tool: user manual",
     "This file stands in for the product manual of this installation."},
    {"manual/TQA_RN_ABS/cn.pdf", "TQA-RN-ABS 编码器参数配置软件 使用说明",
     "本文件代替安装包中的产品说明书。"},
    {"manual/TQA_RN_ABS/en.pdf", "TQA-RN-ABS encoder parameter tool: user manual",
     "This file stands in for the product manual of this installation."},
    {"manual/manual_cn.pdf", "激光扫描传感器区域编辑软件 使用说明",
     "本文件代替安装包中的产品说明书。"},
    {"manual/manual_en.pdf", "Laser scanner area editor: user manual",
     "This file stands in for the product manual of this installation."},
};

// Hue is qHash modulo 360, with fixed saturation 150 and value 200. The same name therefore gives
// the same colour every time within a run.
QColor ColourOf(const QString& name) { return QColor::fromHsv(int(qHash(name) % 360), 150, 200); }

// Scans the catalogue by information key and skips rows without one. An unknown key gives nullptr.
const ProductEntry* EntryOfKey(const QString& key) {
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (entry.infoKey && key == QLatin1String(entry.infoKey)) return &entry;
    }
    return nullptr;
}

// Bold text of the given pixel size, centred in the box, in the painter's pen.
void DrawLabel(QPainter& painter, const QRectF& box, int pixelSize, const QString& text) {
    // Starts from the painter's current font, so only size and weight change. The bold font stays
    // set on the painter after the call.
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box, Qt::AlignCenter, text);
}

// A device box in its family's colour with the model name on it.
QImage ProductPicture(const QString& key, const QColor& colour) {
    // 240×120 white canvas. It holds a rounded body (x 20–220, y 14–86), a darker tab under its
    // middle (x 100–140, y 86–100), a white dial of radius 18 at (56, 50), and the key in the
    // bottom band, y 98–120.
    QImage image(240, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 3));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(20, 14, 200, 72), 12, 12);
    painter.setBrush(colour.darker(130));
    painter.drawRect(QRectF(100, 86, 40, 14));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(56, 50), 18, 18);
    painter.setPen(Qt::black);
    DrawLabel(painter, QRectF(0, 98, 240, 22), 16, key);
    return image;
}

// A coloured disc with up to two capitals of the file's name.
QImage IconPicture(const QString& name) {
    // Takes the first two capitals anywhere in the name: "MainIcon" gives "MI", and "MyOwnTool"
    // also gives "MO".
    QString letters;
    for (const QChar c : name) {
        if (c.isUpper() && letters.size() < 2) letters += c;
    }
    // With no capitals, the first character is upper-cased: "about" gives "A". An empty name
    // leaves the disc blank.
    if (letters.isEmpty()) letters = name.left(1).toUpper();
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(name));
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    painter.setPen(Qt::white);
    DrawLabel(painter, QRectF(0, 0, 64, 64), 26, letters);
    return image;
}

// 480×270. The diagonal gradient covers every pixel, so the image needs no fill first. The name is
// drawn in white, 56-pixel bold, centred.
QImage SplashPicture() {
    QImage image(480, 270, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 480, 270);
    gradient.setColorAt(0, QColor(20, 60, 120));
    gradient.setColorAt(1, QColor(10, 140, 170));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    DrawLabel(painter, image.rect(), 56, QStringLiteral("Korvex"));
    return image;
}

// 96×96 transparent image. It shows a disc of diameter 80 with a 6-pixel rim and a white
// round-capped stroke from the centre (48, 48) to (70, 30).
QImage LogoPicture() {
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 60, 120), 6));
    painter.setBrush(QColor(10, 140, 170));
    painter.drawEllipse(QRectF(8, 8, 80, 80));
    painter.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(48, 48), QPointF(70, 30));
    return image;
}

// The order of tests matters. The splash is matched by base name, the about logo by its full
// listed path, then information keys; anything left gets a letter disc. completeBaseName drops
// only the last suffix, so "./images/TQA-KV-C1.png" gives "TQA-KV-C1", which is a key.
QImage PictureFor(const QString& file) {
    const QString name = QFileInfo(file).completeBaseName();
    if (name == QLatin1String("Korvex")) return SplashPicture();
    if (file == QLatin1String(kAboutLogo)) return LogoPicture();
    if (const ProductEntry* entry = EntryOfKey(name)) {
        // The colour comes from the row's group box, so all models of one family share a colour.
        // Every row with an information key also names a group box.
        return ProductPicture(name, ColourOf(QLatin1String(entry->groupBox)));
    }
    return IconPicture(name);
}

// The group box name is looked up among the window texts. An unknown key, or a box without a text,
// gives an empty title. Any language other than English gets the Chinese text.
QString FamilyTitle(const QString& key, DisplayLanguage language) {
    const ProductEntry* entry = EntryOfKey(key);
    const LanguageText* family = entry ? FindWindowText(QLatin1String(entry->groupBox)) : nullptr;
    if (!family) return QString();
    return language == LANGUAGE_ENGLISH ? family->english : family->chinese;
}

// mid(2) cuts the "./" that every program file starts with: "./TQA-VMH1.exe" becomes
// "TQA-VMH1.exe". An unknown key gives an empty string.
QString ProgramOfKey(const QString& key) {
    const ProductEntry* entry = EntryOfKey(key);
    return entry ? QString::fromLatin1(entry->programFile).mid(2) : QString();
}
}  // namespace

// A relative folder is resolved against the working directory each time Path runs, not once here.
StageFiles::StageFiles(const QString& folder) : folder(folder) {}

QStringList StageFiles::InformationKeys() {
    QStringList keys;
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (entry.infoKey) keys << QLatin1String(entry.infoKey);
    }
    // Keeps the first of any repeated key, so the keys stay in catalogue order.
    keys.removeDuplicates();
    return keys;
}

// Three sources: a picture per information key, each row's button picture, and the menu icons plus
// three fixed files.
QStringList StageFiles::PictureFiles() {
    QStringList files;
    for (const QString& key : InformationKeys()) {
        files << QStringLiteral("./images/") + key + QStringLiteral(".png");
    }
    for (const ProductEntry& entry : ProductCatalogue()) {
        if (entry.buttonPicture) files << QLatin1String(entry.buttonPicture);
    }
    for (const IconFile& icon : LauncherMenuIcons()) files << QLatin1String(icon.file);
    files << QLatin1String(kModelActionIcon) << QLatin1String(kSplashPicture)
          << QLatin1String(kAboutLogo);
    // Each button picture in the table equals some key's "./images/<key>.png". For example,
    // HX-E4's is HX-E2's. Removing duplicates therefore means every file is drawn once.
    files.removeDuplicates();
    return files;
}

QStringList StageFiles::ManualFiles() {
    QStringList files;
    for (const Manual& manual : kManuals) files << QLatin1String(manual.path);
    return files;
}

// Four lines: model, family, program, hint. An unknown key still gives a text, with empty family
// and program fields.
QString StageFiles::ChineseInformation(const QString& key) {
    return QStringLiteral("型号: ") + key + QStringLiteral("\n产品系列: ") +
           FamilyTitle(key, LANGUAGE_CHINESE) + QStringLiteral("\n配置软件: ") + ProgramOfKey(key) +
           QStringLiteral("\n将鼠标移到产品图片上可查看产品信息，单击图片打开配置软件。\n");
}

QString StageFiles::EnglishInformation(const QString& key) {
    return QStringLiteral("Model: ") + key + QStringLiteral("\nProduct series: ") +
           FamilyTitle(key, LANGUAGE_ENGLISH) + QStringLiteral("\nConfiguration program: ") +
           ProgramOfKey(key) +
           QStringLiteral(
               "\nPoint at a product picture to see its information; click it to "
               "open the configuration program.\n");
}

// Clearing first means a second call reports only its own failures. All three passes run even
// after a failure, and the result is true only when no message was added.
bool StageFiles::WriteAll() {
    errorList.clear();
    WritePictures();
    WriteInformationTexts();
    WriteManuals();
    return errorList.isEmpty();
}

QString StageFiles::Path(const QString& relativePath) const {
    // cleanPath turns "./images/a.png" into "images/a.png" before it is joined under the folder.
    return QDir(folder).absoluteFilePath(QDir::cleanPath(relativePath));
}

bool StageFiles::MakeParent(const QString& path) {
    // mkpath(".") on the parent directory makes every missing level. It returns true when the
    // folder already exists.
    if (QFileInfo(path).dir().mkpath(QStringLiteral("."))) return true;
    errorList << QStringLiteral("cannot make the folder of ") + path;
    return false;
}

void StageFiles::WritePictures() {
    for (const QString& file : PictureFiles()) {
        const QString path = Path(file);
        // A file whose folder cannot be made has one message from MakeParent already and is
        // skipped.
        if (!MakeParent(path)) continue;
        if (!PictureFor(file).save(path, "PNG"))
            errorList << QStringLiteral("cannot write ") + path;
    }
}

void StageFiles::WriteText(const QString& relativePath, const QString& text) {
    const QString path = Path(relativePath);
    if (!MakeParent(path)) return;
    QFile file(path);
    // Truncate replaces any existing file completely.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errorList << QStringLiteral("cannot write ") + path;
        return;
    }
    // With a byte-order mark the launcher reads the text right whatever the locale.
    QTextStream stream(&file);
    // The stream is declared after the file, so it is destroyed first and flushes its text before
    // the file closes. Errors during that final write are not reported.
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(true);
    stream << text;
}

// The file names have no extension, for example "information/TQA-RQ-T4-CN" and
// "information/TQA-RQ-T4-EN".
void StageFiles::WriteInformationTexts() {
    for (const QString& key : InformationKeys()) {
        WriteText(QStringLiteral("information/") + key + QStringLiteral("-CN"),
                  ChineseInformation(key));
        WriteText(QStringLiteral("information/") + key + QStringLiteral("-EN"),
                  EnglishInformation(key));
    }
}

void StageFiles::WriteManuals() {
    for (const Manual& manual : kManuals) {
        const QString path = Path(QLatin1String(manual.path));
        if (!MakeParent(path)) continue;
        QPdfWriter writer(path);
        writer.setTitle(QString::fromUtf8(manual.title));
        QPainter painter;
        // begin fails when the PDF cannot be opened for writing. The manual is then skipped with a
        // message.
        if (!painter.begin(&writer)) {
            errorList << QStringLiteral("cannot write ") + path;
            continue;
        }
        QFont font = painter.font();
        font.setPointSize(16);
        painter.setFont(font);
        // The viewport is the page in device pixels. The painter is declared after the writer, so
        // it is destroyed first; its end() finishes the one-page PDF at the end of each iteration.
        const QRect page = painter.viewport();
        // Drops the lower half, so the title is centred in the top half of the page.
        painter.drawText(page.adjusted(0, 0, 0, -page.height() / 2), Qt::AlignCenter,
                         QString::fromUtf8(manual.title));
        font.setPointSize(11);
        painter.setFont(font);
        // Drops the top half, so the body starts at the middle of the page and is centred
        // horizontally.
        painter.drawText(page.adjusted(0, page.height() / 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromUtf8(manual.body));
    }
}
