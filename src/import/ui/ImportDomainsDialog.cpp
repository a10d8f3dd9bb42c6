#include "import/ui/ImportDomainsDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/Interaction.h"
#include "commands/CommandLayer.h"
#include "import/DownloadedFileImport.h"
#include "import/FtpFetch.h"
#include "import/HttpJob.h"
#include "import/TextImport.h"
#include "import/run/DownloadedFileImportRun.h"
#include "import/run/TextImportRun.h"
#include "ui/WindowPlacement.h"

namespace zantry {

namespace {

// Created without a parent; the layout it is added to passes it to the widget that layout belongs
// to.
QPushButton* makeButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit* makeField(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(QLatin1String(name));
    return field;
}

}  // namespace

ImportDomainsDialog::ImportDomainsDialog(CommandLayer& layer, QWidget* parent)
    : QDialog(parent), layer_(layer), catalog_(layer.settings(), layer.interaction()) {
    setObjectName(QStringLiteral("CDomainImportDlg"));
    setWindowTitle(translated(kDomainImportCaption));
    setSizeGripEnabled(true);
    buildControls();

    connect(list_, &QListWidget::currentRowChanged, this, &ImportDomainsDialog::onRowChanged);
    // The download takes the fields, which the row change has already filled from the clicked row.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { onDownloadAndImport(); });
    connect(addNew_, &QPushButton::clicked, this, &ImportDomainsDialog::onAddNew);
    connect(deleteSelected_, &QPushButton::clicked, this, &ImportDomainsDialog::onDeleteSelected);
    connect(updateCurrent_, &QPushButton::clicked, this, &ImportDomainsDialog::onUpdateCurrent);
    connect(ok_, &QPushButton::clicked, this, &ImportDomainsDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ImportDomainsDialog::reject);
    connect(download_, &QPushButton::clicked, this, &ImportDomainsDialog::onDownloadAndImport);
    connect(localImport_, &QPushButton::clicked, this, &ImportDomainsDialog::onLocalFileImport);

    catalog_.open();
    showCatalog();
    // The default size comes before the restore, so that a stored placement has the last word.
    resize(640, 480);
    restoreWindowPlacement(*this, layer_.settings(), QString::fromUtf16(kDomainImportPlacement));
}

// A download still running is aborted with the dialog.
ImportDomainsDialog::~ImportDomainsDialog() = default;

void ImportDomainsDialog::buildControls() {
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("dropList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("statusLine"));
    status_->setAlignment(Qt::AlignCenter);

    name_ = makeField("nameEdit");
    url_ = makeField("urlEdit");
    fileName_ = makeField("fileNameEdit");
    auto* fields = new QGridLayout;
    const std::pair<QString, QLineEdit*> rows[] = {
        {tr("Name"), name_}, {tr("URL"), url_}, {tr("File Name"), fileName_}};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(rows[i].first);
        label->setBuddy(rows[i].second);
        fields->addWidget(label, i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    fields->setColumnStretch(1, 1);

    addNew_ = makeButton(tr("Add New"), "addNewButton");
    deleteSelected_ = makeButton(tr("Delete Selected"), "deleteSelectedButton");
    updateCurrent_ = makeButton(tr("Update Current"), "updateCurrentButton");
    auto* edits = new QHBoxLayout;
    edits->addWidget(addNew_);
    edits->addWidget(deleteSelected_);
    edits->addWidget(updateCurrent_);
    edits->addStretch();

    group_ = new QGroupBox(tr("Remote Import"));
    group_->setObjectName(QStringLiteral("remoteImportGroup"));
    auto* remote = new QVBoxLayout(group_);
    remote->addWidget(list_, 1);
    remote->addWidget(status_);
    remote->addLayout(fields);
    remote->addLayout(edits);

    ok_ = makeButton(tr("OK"), "okButton");
    // Enter pressed in one of the text fields triggers OK.
    ok_->setDefault(true);
    cancel_ = makeButton(tr("Cancel"), "cancelButton");
    download_ = makeButton(tr("Download and Import"), "downloadButton");
    localImport_ = makeButton(tr("Local File Import"), "localImportButton");
    note_ = new QLabel(translated(kLocalImportNote));
    note_->setObjectName(QStringLiteral("localImportNote"));
    note_->setWordWrap(true);
    // The widest button sets the column: hints of 75, 75, 140 and 120 give 156. The note gets the
    // same fixed width, so its long text wraps instead of widening the column.
    const int width = std::max({ok_->sizeHint().width(), cancel_->sizeHint().width(),
                                download_->sizeHint().width(), localImport_->sizeHint().width()}) +
                      16;
    auto* right = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_)}) {
        w->setFixedWidth(width);
        right->addWidget(w);
    }
    right->addSpacing(16);
    for (QWidget* w : {static_cast<QWidget*>(download_), static_cast<QWidget*>(localImport_),
                       static_cast<QWidget*>(note_)}) {
        w->setFixedWidth(width);
        right->addWidget(w);
    }
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group_, 1);
    layout->addLayout(right);
}

// Typing alone does not reach the catalog, so this must run before any catalog call that works on
// the fields.
void ImportDomainsDialog::takeFields() {
    catalog_.setFields({name_->text(), url_->text(), fileName_->text()});
}

void ImportDomainsDialog::showCatalog() {
    {
        // Clearing the list and setting its row would signal a row change, and onRowChanged would
        // then alter the catalog's selection before it is read here.
        const QSignalBlocker blocker(list_);
        list_->clear();
        list_->addItems(catalog_.rows());
        list_->setCurrentRow(catalog_.selectedRow());
    }
    // With the signal held back, the fields have to be refreshed by hand.
    showSelection();
}

void ImportDomainsDialog::showSelection() {
    const DropListEntry& fields = catalog_.fields();
    name_->setText(fields.name);
    url_->setText(fields.url);
    fileName_->setText(fields.fileName);
    // A long address shows its start, where the service's name is.
    for (QLineEdit* edit : {name_, url_, fileName_}) {
        edit->setCursorPosition(0);
    }
    download_->setEnabled(catalog_.downloadEnabled());
}

// The row is -1 when nothing is current. Text typed but not yet taken over is replaced by the
// catalog's fields.
void ImportDomainsDialog::onRowChanged(int row) {
    catalog_.select(row);
    showSelection();
}

void ImportDomainsDialog::onAddNew() {
    takeFields();
    catalog_.addNew();
    showCatalog();
}

void ImportDomainsDialog::onUpdateCurrent() {
    takeFields();
    catalog_.updateCurrent();
    showCatalog();
}

void ImportDomainsDialog::onDeleteSelected() {
    // The fields are not taken over first, so the redraw discards what was typed in them.
    catalog_.deleteSelected();
    showCatalog();
}

void ImportDomainsDialog::onDownloadAndImport() {
    if (job_) {
        return;
    }
    // The fields decide what is fetched, whichever row is selected.
    takeFields();
    const DropListEntry entry = catalog_.fields();
    switch (offerRecentDownload(layer_, entry.fileName, QDateTime::currentDateTime())) {
        case DownloadStart::Imported:
            accept();
            return;
        case DownloadStart::Stop:
            return;
        case DownloadStart::Download:
            startDownload(entry);
            return;
    }
}

// Cancel is left out because it is the way to stop a running job. The text fields stay editable as
// well.
void ImportDomainsDialog::setDownloadControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{list_, ok_, addNew_, deleteSelected_,
                                                      updateCurrent_, localImport_}) {
        w->setEnabled(enabled);
    }
    // Switching the controls on does not override the catalog: the button stays off while the
    // catalog allows no download.
    download_->setEnabled(enabled && catalog_.downloadEnabled());
}

void ImportDomainsDialog::startDownload(const DropListEntry& entry) {
    const QString target = downloadTarget(layer_.dataDirectory(), entry.fileName);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        return;
    }
    setDownloadControlsEnabled(false);
    if (DropListCatalog::usesFtp(entry.url)) {
        status_->setText(translated(kPleaseWait));
    }
    auto job = std::make_unique<HttpJob>(&layer_.settings());
    job->setTag(QString::fromUtf16(kDropFileTag) + entry.fileName);
    job->setSaveFile(target);
    // The job signals from its worker; with the dialog as context each one arrives queued.
    const quint64 serial = ++jobSerial_;
    connect(job.get(), &HttpJob::statusChanged, this, [this, serial](int, const QString& text) {
        if (serial == jobSerial_) {
            status_->setText(text);
        }
    });
    connect(job.get(), &HttpJob::progressed, this, [this, serial](qint64 bytes) {
        if (serial == jobSerial_) {
            status_->setText(bytesReceivedText(bytes));
        }
    });
    connect(job.get(), &HttpJob::finished, this,
            [this, serial](bool failed) { onDownloadFinished(serial, failed); });
    job_ = std::move(job);
    job_->start(entry.url, httpTimeoutMs(layer_.settings()));
}

void ImportDomainsDialog::onDownloadFinished(quint64 serial, bool failed) {
    if (serial != jobSerial_ || !job_) {
        return;
    }
    const QString tag = job_->tag();
    const QString fileName = tag.mid(tag.indexOf(u"::::") + 4);
    const bool ftp = DropListCatalog::usesFtp(job_->url());
    const QString error = job_->errorText();
    job_.reset();
    setDownloadControlsEnabled(true);
    // A failure says why, as the client words it, where the progress was shown and in a box:
    // the last progress text ("Connection closed") would read like success. A file that is not on
    // an FTP server is only named in the status line, as it always was.
    if (failed) {
        if (!error.isEmpty()) {
            status_->setText(error);
            if (!ftp || error != translated(kNotOnServer)) {
                layer_.interaction().showMessage(error);
            }
        }
        return;
    }
    status_->setText(translated(kDownloadReady));
    if (importDownloadedFile(layer_, fileName, true)) {
        accept();
    } else {
        layer_.interaction().showMessage(translated(kNothingFoundInFile));
    }
}

void ImportDomainsDialog::onLocalFileImport() {
    importLocalFile(layer_);
    // Follows whatever the local import did, so the catalog takes over the fields here too.
    accept();
}

// Reached from OK and after an import. The catalog is told whether a job is running and decides;
// when it declines, the dialog stays open with the fields already taken over.
void ImportDomainsDialog::accept() {
    takeFields();
    if (catalog_.accept(job_ != nullptr)) {
        QDialog::accept();
    }
}

// Also reached by Escape and the window's close button. The selection is stored in either case,
// but with a job running the first call only stops the download and a second one closes the
// dialog.
void ImportDomainsDialog::reject() {
    catalog_.storeSelection();
    if (!job_) {
        QDialog::reject();
        return;
    }
    // Cancel stops the download and keeps the dialog open; the controls return after a pause,
    // while the window goes on answering.
    ++jobSerial_;
    // The raised number makes signals still queued from this job stale: cancelling job 1 moves the
    // counter to 2 and the next job gets 3, so a late signal carrying 1 matches neither.
    job_.reset();
    // As the timer's context, the dialog takes the call with it when it is destroyed. The job is
    // checked again so that a download begun during the pause keeps the controls off.
    QTimer::singleShot(kCancelPause, this, [this] {
        if (!job_) {
            setDownloadControlsEnabled(true);
        }
    });
}

// QDialog's accept and reject both end here, so the placement is saved in one place for either way
// of closing.
void ImportDomainsDialog::done(int result) {
    saveWindowPlacement(*this, layer_.settings(), QString::fromUtf16(kDomainImportPlacement));
    QDialog::done(result);
}

}  // namespace zantry
