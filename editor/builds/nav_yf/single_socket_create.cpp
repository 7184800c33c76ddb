/*
 * Runs the start dialog. It searches for scanners at construction and on every refresh, lists them
 * through the discovery's reply model, and turns each button into a signal before hiding or
 * closing. Connect uses the chosen row's own mode and address. The mode is emitted before the
 * hand-over, and the subclass emits that hand-over together with the local address of the
 * discovery socket.
 */
#include "single_socket_create.h"

#include "create_texts.h"
#include "discovery_reply_list.h"
#include "editor_build.h"
#include "search_state_label.h"
#include "settingsdialog.h"
#include "single_socket_discovery.h"
#include "ui_create.h"
#include "user_prompt.h"

namespace {
constexpr int SerialTab = 0;
}  // namespace

SingleSocketCreate::SingleSocketCreate(QWidget* parent) : QDialog(parent), ui(new Ui::Create) {
    ui->setupUi(this);
    discovery = new SingleSocketDiscovery(this);
    // The combo box shows the model's rows directly, so its current index is the reply row that
    // Connect uses.
    ui->comboBox_Ethernet->setModel(discovery->Replies());
    searchState = new SearchStateLabel(ui->label_SearchState, ui->comboBox_Ethernet,
                                       kCreateNothingChosen, ui->label_SearchState);
    // The label is told whether each search left the socket.
    connect(discovery, &SingleSocketDiscovery::SearchStarted, searchState,
            &SearchStateLabel::SearchStarted);
    // Blocks input to every other window while the dialog is shown, and gives it a title bar
    // without window buttons.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    connect(ui->Button_Quit, &QPushButton::clicked, this, &SingleSocketCreate::QuitButton);
    connect(ui->Button_Create, &QPushButton::clicked, this, &SingleSocketCreate::CreateNewProject);
    connect(ui->Button_Open, &QPushButton::clicked, this, &SingleSocketCreate::OpenProjectFile);
    connect(ui->Button_Connect, &QPushButton::clicked, this,
            &SingleSocketCreate::ConnectToVarevIdirav);
    connect(ui->Button_Refresh, &QPushButton::clicked, this,
            &SingleSocketCreate::UpdateSerialPortSetting);
    connect(ui->Button_Refresh_ETH, &QPushButton::clicked, this,
            &SingleSocketCreate::UpdateEthernetSetting);
    // Fills the port list and sends the first search at once, so replies can arrive before the
    // dialog is shown.
    UpdateSerialPortSetting();
    UpdateEthernetSetting();
}

SingleSocketCreate::~SingleSocketCreate() { delete ui; }

void SingleSocketCreate::LanguageDisplayChinese() {
    ApplyLanguageTexts(this, CreateTexts(), LANGUAGE_CHINESE);
    searchState->SetLanguage(LANGUAGE_CHINESE);
}

void SingleSocketCreate::LanguageDisplayEnglish() {
    ApplyLanguageTexts(this, CreateTexts(), LANGUAGE_ENGLISH);
    searchState->SetLanguage(LANGUAGE_ENGLISH);
}

void SingleSocketCreate::LanguageDisplayJapanese() {}

void SingleSocketCreate::QuitButton() {
    emit QuitSignal();
    close();
}

// The model list starts at the build's default model and goes up one model an entry.
void SingleSocketCreate::CreateNewProject() {
    DEVICETYPE deviceType = EditorBuild::DefaultDeviceType + ui->VarevIdiravType->currentIndex();
    emit CreateSignal(&deviceType);
    emit CreateInterface(ui->ConnecttabWidget->currentIndex());
    hide();
}

void SingleSocketCreate::OpenProjectFile() {
    emit OpenProjectSignal();
    hide();
}

// Connecting keeps the main window's model: only a new project chooses one. With no
// scanner listed the dialog stays open and says what is missing.
void SingleSocketCreate::ConnectToVarevIdirav() {
    if (ui->ConnecttabWidget->currentIndex() != SerialTab) {
        const int chosen = ui->comboBox_Ethernet->currentIndex();
        // The index is -1 when the list is empty or nothing is selected.
        if (chosen < 0) {
            PromptWarning(this, ui->Button_Connect->text(), searchState->NothingChosenText());
            return;
        }
        const QString mode = discovery->Replies()->ModeAt(chosen);
        // A reply without a mode emits no mode signal before the hand-over.
        if (!mode.isEmpty()) emit OpenEthernetMode(mode);
        HandOverEthernet(discovery->Replies()->AddressAt(chosen), discovery->LocalAddress());
    } else {
        emit OpenSerialSignal(ui->comboBox_Serial->currentText());
    }
    hide();
}

void SingleSocketCreate::UpdateSerialPortSetting() {
    SettingsDialog::FillPortList(ui->comboBox_Serial);
}

// Each refresh empties the list and broadcasts again.
void SingleSocketCreate::UpdateEthernetSetting() { discovery->Search(); }

// The discovery also reads replies on its socket's readyRead. This slot reads whatever is still
// pending.
void SingleSocketCreate::ReadEthernetReceiveData() { discovery->ReadReplies(); }
