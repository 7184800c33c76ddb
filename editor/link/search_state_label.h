#pragma once

#include <QObject>
#include <QTimer>

#include "display_language.h"
#include "text_pair.h"

class QComboBox;
class QLabel;

// The warnings for a connect with no scanner chosen, in the words of the dialog that shows
// them: each names only the buttons (and menu entries) that lead on from there.
struct NothingChosenTexts {
    TextPair stillSearching;  // while answers may still come
    TextPair noneAnswered;    // once the search is over with an empty list
};

// Says beside an address list what the scanner search found while the list is empty:
// that it is searching until answers are due, then that none answered. The label hides
// once the list holds an address. A combo box's own placeholder text is not painted by
// every Qt 5 release, so the state needs a widget of its own.
class SearchStateLabel : public QObject {
    Q_OBJECT

public:
    // Scanners answer within the search's MX of 1 s; later the label says none was found.
    static constexpr int AnswerWaitMs = 2000;

    // `list` keeps the model it has now; the label follows its rows.
    SearchStateLabel(QLabel* label, QComboBox* list, const NothingChosenTexts& nothingChosen,
                     QObject* parent = nullptr);

    bool IsSearching() const { return answerWait.isActive(); }
    void SetLanguage(DisplayLanguage language);
    // The warning for a connect with no address chosen: which step is missing.
    QString NothingChosenText() const;

public slots:
    // A search went out (`sent`), or could not be sent, so nothing will answer.
    void SearchStarted(bool sent);
    // Later answers are no longer read.
    void SearchEnded();

private:
    void Show();

    QLabel* label;
    QComboBox* list;
    NothingChosenTexts nothingChosen;
    QTimer answerWait;
    DisplayLanguage language = LANGUAGE_CHINESE;
};
