#pragma once

#include <QString>
#include <QStringList>

// Writes the files a ready-to-run launcher folder needs beside the programs: every picture
// and icon the launcher reads from images/, a Chinese and an English information text per
// model under information/, and placeholder manuals under manual/ for the suite's
// programs. All pictures are drawn here; nothing is taken from elsewhere.
class StageFiles {
public:
    explicit StageFiles(const QString& folder);

    // False when a file could not be written; errors() then says which.
    bool WriteAll();
    QStringList errors() const { return errorList; }

    // Every information key of the catalogue, each once.
    static QStringList InformationKeys();
    // Every picture file the launcher reads, as the launcher names it ("./images/...").
    static QStringList PictureFiles();
    // Manuals the suite's programs open, relative to the folder.
    static QStringList ManualFiles();

    static QString ChineseInformation(const QString& key);
    static QString EnglishInformation(const QString& key);

private:
    void WritePictures();
    void WriteInformationTexts();
    void WriteManuals();
    void WriteText(const QString& relativePath, const QString& text);
    QString Path(const QString& relativePath) const;
    bool MakeParent(const QString& path);

    QString folder;
    QStringList errorList;
};
