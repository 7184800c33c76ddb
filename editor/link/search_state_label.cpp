#include "search_state_label.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>

#include "text_pair.h"

namespace {
constexpr TextPair kSearching{"正在查找传感器…", "Searching for scanners…"};
constexpr TextPair kNothingFound{"未找到传感器", "No scanner found"};
constexpr TextPair kStillSearching{"未选择传感器：正在查找传感器，请等它出现在列表中后选择它再连接",
                                   "No scanner chosen: the search is still running; wait for "
                                   "a scanner to appear in the list, choose it, then connect"};
constexpr TextPair kNoneToChoose{
    "未选择传感器：没有传感器应答。请检查传感器的电源和网线，"
    "点击刷新按钮重新查找，从列表中选择传感器后再连接",
    "No scanner chosen: no scanner answered. Check the scanner's "
    "power and cable, press the refresh button to search again, "
    "choose a scanner from the list, then connect"};
}  // namespace

SearchStateLabel::SearchStateLabel(QLabel* label, QComboBox* list, QObject* parent)
    : QObject(parent), label(label), list(list) {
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
    return (IsSearching() ? kStillSearching : kNoneToChoose).In(language);
}

void SearchStateLabel::SearchStarted(bool sent) {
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
    label->setVisible(list->count() == 0);
}
