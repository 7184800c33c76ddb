#include "link_progress_dialog.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressDialog>
#include <QScopedValueRollback>

LinkProgressDialog::LinkProgressDialog()
    : progressLabel(new QLabel), progressDialog(new QProgressDialog) {
    // A null text, unlike a null button, also stops the dialog from making its "Cancel"
    // button again on each language change.
    progressDialog->setCancelButtonText(QString());
    progressDialog->setRange(0, Chunks);
    // The last chunk leaves the dialog open: the parameter reply after it closes it.
    progressDialog->setAutoClose(false);
    progressDialog->setAutoReset(false);
    progressLabel->setPixmap(QPixmap(QStringLiteral(":images/ConnectSensor")));
    progressDialog->setLabel(progressLabel);  // the dialog takes the label
    progressDialog->setWindowModality(Qt::ApplicationModal);
    progressDialog->close();  // also stops the dialog from showing itself after a while
    // The close button cancels, Escape only rejects.
    QObject::connect(progressDialog, &QProgressDialog::canceled, [this] {
        if (!closing) Cancel();
    });
    QObject::connect(progressDialog, &QProgressDialog::rejected, [this] {
        if (!closing) Cancel();
    });
}

LinkProgressDialog::~LinkProgressDialog() { delete progressDialog; }

void LinkProgressDialog::Show() { progressDialog->show(); }
void LinkProgressDialog::Close() {
    const QScopedValueRollback<bool> byTheLink(closing, true);
    progressDialog->close();
}
void LinkProgressDialog::SetTitle(const QString& text) {
    title = text;
    progressDialog->setWindowTitle(title);
}

// In the title: the label shows the connect picture.
void LinkProgressDialog::ShowWaiting(const QString& note) {
    progressDialog->setWindowTitle(note.isEmpty() ? title : title + " - " + note);
}
void LinkProgressDialog::SetValue(int chunksDone) { progressDialog->setValue(chunksDone); }
