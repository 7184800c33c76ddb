/*
 * Keeps a label beside the address list saying either "searching" or "none found". The single-shot
 * answerWait timer stands for "still searching". Show runs at construction, on every row change of
 * the list's model, when the timer ends, on a language change and on each search event. It picks
 * the text from whether the timer is running and hides the label whenever the list has rows.
 */
#include "search_state_label.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>

namespace {
constexpr TextPair kSearching{"正在查找传感器…", "Searching for scanners…"};
constexpr TextPair kNothingFound{"未找到传感器", "No scanner found"};
}  // namespace

SearchStateLabel::SearchStateLabel(QLabel* label, QComboBox* list,
                                   const NothingChosenTexts& nothingChosen, QObject* parent)
    : QObject(parent), label(label), list(list), nothingChosen(nothingChosen) {
    // Single-shot, so searching ends once, AnswerWaitMs after the last search that was sent.
    answerWait.setSingleShot(true);
    answerWait.setInterval(AnswerWaitMs);
    connect(&answerWait, &QTimer::timeout, this, &SearchStateLabel::Show);
    const QAbstractItemModel* rows = list->model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &SearchStateLabel::Show);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &SearchStateLabel::Show);
    connect(rows, &QAbstractItemModel::modelReset, this, &SearchStateLabel::Show);
    Show();
}

void SearchStateLabel::SetLanguage(DisplayLanguage newLanguage) {
    language = newLanguage;
    Show();
}

QString SearchStateLabel::NothingChosenText() const {
    return (IsSearching() ? nothingChosen.stillSearching : nothingChosen.noneAnswered).In(language);
}

void SearchStateLabel::SearchStarted(bool sent) {
    // start() on a running timer restarts it, so a fresh search gets the full wait again.
    if (sent)
        answerWait.start();
    else
        answerWait.stop();
    Show();
}

void SearchStateLabel::SearchEnded() {
    answerWait.stop();
    Show();
}

void SearchStateLabel::Show() {
    label->setText((IsSearching() ? kSearching : kNothingFound).In(language));
    // The text is set even while the label is hidden, so it is already correct when the list
    // empties.
    label->setVisible(list->count() == 0);
}
