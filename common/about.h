#pragma once

#include <QDialog>
#include <QStringList>

namespace Ui {
class About;
}

// The About dialog every program of the suite shows: logo, product line, version, date,
// the maker's web address and release notes. The form is shared; each program hands in
// its own logo and texts.
class About : public QDialog {
    Q_OBJECT

public:
    // The texts of one language.
    struct Texts {
        QString windowTitle;
        QString product;  // label_Korvex
        QString version;  // label_Ver
        QString date;     // label_Data
        QString notesTitle;
        QStringList notes;  // one paragraph each
    };

    struct Content {
        QString logo;  // a resource (":images/radar") or a file ("./images/drivetype.png")
        bool notesEnabled = true;
        Texts chinese;
        Texts english;
    };

    explicit About(const Content& content, QWidget* parent = nullptr);
    ~About() override;

    // The maker's web address, a setting of the build; the same in every language.
    static QString MakerUrl();

public slots:
    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();
    void LanguageDisplayJapanese();

private:
    void showTexts(const Texts& texts);

    Ui::About* ui;
    Content content;
};
