#include "about.h"

#include <QFont>
#include <QPixmap>

#include "regular_file.h"
#include "ui_about.h"

About::About(const Content& content, QWidget* parent)
    : QDialog(parent), ui(new Ui::About), content(content) {
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // A file is read only when it is a regular file; a resource (whose name Qt's reader
    // completes with the picture format) cannot hold the read.
    const bool readable = content.logo.startsWith(':') || IsRegularFile(content.logo);
    ui->label_logo->setPixmap(readable ? QPixmap(content.logo) : QPixmap());
    ui->NoteMessage->setEnabled(content.notesEnabled);
    ui->NoteMessage->setFont(QFont("Times", 10, QFont::Black, false));
    connect(ui->Button_Close, &QPushButton::clicked, this, &About::close);
}

About::~About() { delete ui; }

QString About::MakerUrl() { return QStringLiteral(SUITE_MAKER_URL); }

void About::LanguageDisplayChinese() { showTexts(content.chinese); }

void About::LanguageDisplayEnglish() { showTexts(content.english); }

// There are no Japanese texts; the action keeps whatever is shown.
void About::LanguageDisplayJapanese() {}

void About::showTexts(const Texts& texts) {
    setWindowTitle(texts.windowTitle);
    ui->label_Korvex->setText(texts.product);
    ui->label_Ver->setText(texts.version);
    ui->label_Data->setText(texts.date);
    ui->label_Mail->setText(MakerUrl());
    ui->ReleaseNotes->setTitle(texts.notesTitle);
    ui->NoteMessage->clear();
    for (const QString& paragraph : texts.notes) ui->NoteMessage->append(paragraph);
}
