#pragma once

#include "link_progress.h"

class QLabel;
class QProgressDialog;

// The link's progress as an application-modal QProgressDialog without a cancel button,
// whose label shows the connect picture. Its close button and Escape cancel the transfer.
class LinkProgressDialog : public LinkProgress {
public:
    LinkProgressDialog();
    ~LinkProgressDialog() override;
    LinkProgressDialog(const LinkProgressDialog&) = delete;
    LinkProgressDialog& operator=(const LinkProgressDialog&) = delete;

    void Show() override;
    void Close() override;
    void SetTitle(const QString& title) override;
    void SetValue(int chunksDone) override;
    void ShowWaiting(const QString& note) override;

private:
    QLabel* progressLabel;
    QProgressDialog* progressDialog;
    bool closing = false;  // the link closes it: no cancel
    QString title;
};
