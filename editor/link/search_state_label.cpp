#include "search_state_label.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>

namespace {
struct StateText {
    const char* chinese;
    const char* english;
};
constexpr StateText kSearching{"正在查找传感器…", "Searching for scanners…"};
constexpr StateText kNothingFound{"未找到传感器", "No scanner found"};
constexpr StateText kStillSearching{
    "未选择传感器：正在查找传感器，请等它出现在列表中后选择它再连接",
    "No scanner chosen: the search is still running; wait for "
    "a scanner to appear in the list, choose it, then connect"};
constexpr StateText kNoneToChoose{
    "未选择传感器：没有传感器应答。请检查传感器的电源和网线，"
    "点击刷新按钮重新查找，从列表中选择传感器后再连接",
    "No scanner chosen: no scanner answered. Check the scanner's "
    "power and cable, press the refresh button to search again, "
    "choose a scanner from the list, then connect"};

QString InLanguage(const StateText& text, DisplayLanguage language) {
    return QString::fromUtf8(language == LANGUAGE_ENGLISH ? text.english : text.chinese);
}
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
    return InLanguage(IsSearching() ? kStillSearching : kNoneToChoose, language);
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
    label->setText(InLanguage(IsSearching() ? kSearching : kNothingFound, language));
    label->setVisible(list->count() == 0);
}
