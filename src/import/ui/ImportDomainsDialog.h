#pragma once

#include <QDialog>

#include "core/Translation.h"
#include "import/DropListCatalog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zantry {

class CommandLayer;

inline constexpr const char* kDomainImportCaption = ZANTRY_TR_NOOP("Import Domains");
inline constexpr const char16_t* kDomainImportPlacement = u"Domain Import Dlg";
inline constexpr const char* kLocalImportNote = ZANTRY_TR_NOOP(
    "To import domains from a local file on your computer click the 'Local File "
    "Import' button above.");
inline constexpr const char* kDownloadNotAvailable = ZANTRY_TR_NOOP(
    "Downloading drop lists is not available in this version yet. To import a list "
    "you have downloaded, use 'Local File Import'.");

// The Import Domains dialog: the catalog of published drop lists with its edits, the import of a
// listed download, and the way to the local file import. Every rule lives in DropListCatalog and
// the import functions; the dialog shows their state.
class ImportDomainsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDomainsDialog(CommandLayer& layer, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;
    void done(int result) override;

private:
    void buildControls();
    void takeFields();
    // Shows the catalog's rows, selection, fields and whether a download may start.
    void showCatalog();
    void showSelection();
    void onRowChanged(int row);
    void onAddNew();
    void onUpdateCurrent();
    void onDeleteSelected();
    void onDownloadAndImport();
    void onLocalFileImport();
    // Fetches the download the fields describe, then imports it.
    void startDownload(const DropListEntry& entry);

    CommandLayer& layer_;
    DropListCatalog catalog_;

    QGroupBox* group_;
    QListWidget* list_;
    QLineEdit* name_;
    QLineEdit* url_;
    QLineEdit* fileName_;
    QPushButton* addNew_;
    QPushButton* deleteSelected_;
    QPushButton* updateCurrent_;
    QLabel* status_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* download_;
    QPushButton* localImport_;
    QLabel* note_;
};

}  // namespace zantry
