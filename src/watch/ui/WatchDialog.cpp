/*
 * Builds the window that collects a WatchRequest and turns it into an index before it closes. The
 * constructor fills the widgets from the request passed in, followSource enables the inputs of the
 * chosen source, and request() reads the widgets back. On OK, done() prepares the index from that
 * reading and keeps it in index_ until takeIndex moves it out, so a caller that sees Accepted can
 * take it once.
 */
#include "watch/ui/WatchDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/Interaction.h"
#include "app/PromptForFile.h"
#include "ui/BusyCursor.h"
#include "ui/DialogButtons.h"

using namespace Qt::Literals::StringLiterals;

namespace zantry {

namespace {

// One check box: its object name and its label, kept untranslated here because the table is
// constexpr and translated when the box is made.
struct KindBox {
    const char* objectName;
    const char* text;
};

// In WatchKind order. The examples show what each kind catches for one brand.
constexpr std::array<KindBox, kWatchKindCount> kKindBoxes{{
    {"tld", ZANTRY_TR_NOOP("Other TL&Ds: the brand's label under another TLD (paypal.net)")},
    {"homograph", ZANTRY_TR_NOOP("&Homographs: characters that look alike (paypa1.com)")},
    {"typo", ZANTRY_TR_NOOP("T&ypos: typing errors (paypall.com, paypla.com)")},
    {"edit", ZANTRY_TR_NOOP("&Edits: a letter or two changed (paypbl.com)")},
    {"split",
     ZANTRY_TR_NOOP("&Splits: cut by hyphens or dots, or run into its TLD (paypalcom-login.com)")},
    {"combo", ZANTRY_TR_NOOP("Co&mbos: the brand inside a longer name (paypal-login.com)")},
}};

}  // namespace

WatchDialog::WatchDialog(const WatchRequest& request, SettingsStore& settings, Interaction& ui,
                         QWidget* parent)
    : QDialog(parent), settings_(settings), ui_(ui) {
    setWindowTitle(translated(kWatchDialogCaption));
    setObjectName(u"WatchDialog"_s);
    setSizeGripEnabled(true);

    typed_ = new QRadioButton(tr("Brands &typed here, one label or domain a line:"));
    typed_->setObjectName(u"typedBrands"_s);
    text_ = new QPlainTextEdit;
    text_->setObjectName(u"brandText"_s);
    // Wrapping would lay out every line of a long paste at once.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setPlaceholderText(tr("paypal.com\nmybank"));
    text_->setPlainText(request.brandText);

    fromFile_ = new QRadioButton(tr("Brands from a brand list &file:"));
    fromFile_->setObjectName(u"fileBrands"_s);
    // Shown with the platform's separators; request() turns them back to '/', so the stored path
    // has one form.
    file_ = new QLineEdit(QDir::toNativeSeparators(request.brandFile));
    file_->setObjectName(u"brandFile"_s);
    browse_ = new QPushButton(tr("&Browse..."));
    browse_->setObjectName(u"browse"_s);
    // Push buttons in a dialog are auto-default, so without this Enter could open the file picker
    // instead of confirming.
    browse_->setAutoDefault(false);
    connect(browse_, &QPushButton::clicked, this, &WatchDialog::browse);
    (request.fromFile ? fromFile_ : typed_)->setChecked(true);
    // Listening to one button is enough: the two end up under the same group box, where radio
    // buttons exclude each other, so typed_ toggles at every switch. The connection comes after
    // the first setChecked, which is why the constructor calls followSource() itself further down.
    connect(typed_, &QRadioButton::toggled, this, &WatchDialog::followSource);

    auto* brands = new QGroupBox(tr("Brands"));
    auto* brandLayout = new QVBoxLayout(brands);
    brandLayout->addWidget(typed_);
    brandLayout->addWidget(text_, 1);
    brandLayout->addWidget(fromFile_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);
    brandLayout->addLayout(fileRow);

    auto* kinds = new QGroupBox(tr("Kinds of look-alike to report"));
    auto* kindLayout = new QVBoxLayout(kinds);
    // The loop index is the WatchKind value in kKindBoxes, in the options and in kinds_ alike, so
    // request() can read the boxes back by the same index.
    for (int k = 0; k < kWatchKindCount; ++k) {
        auto* box = new QCheckBox(translated(kKindBoxes[size_t(k)].text));
        box->setObjectName(QString::fromLatin1(kKindBoxes[size_t(k)].objectName));
        box->setChecked(request.options.has(WatchKind(k)));
        kindLayout->addWidget(box);
        kinds_[size_t(k)] = box;
    }

    QDialogButtonBox* buttons = okCancelButtons(*this);
    confirmFromKeyboard(*this, *buttons, {text_});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(brands, 1);
    layout->addWidget(kinds);
    layout->addWidget(buttons);

    followSource();
    resize(560, 560);
    (request.fromFile ? static_cast<QWidget*>(file_) : text_)->setFocus();
}

WatchDialog::~WatchDialog() = default;

void WatchDialog::followSource() {
    const bool typed = typed_->isChecked();
    text_->setEnabled(typed);
    file_->setEnabled(!typed);
    browse_->setEnabled(!typed);
}

void WatchDialog::browse() {
    // Without a path, the field keeps what it held.
    const std::optional<QString> path = promptForFile(
        settings_, ui_, true, kTextFilesExtension, translated(kTextFilesFilter), tr("Brand List"));
    if (path) {
        file_->setText(QDir::toNativeSeparators(*path));
    }
}

// Returns both the typed text and the file path, whichever source is chosen: a disabled widget
// keeps its content, so switching source and pressing OK loses neither.
WatchRequest WatchDialog::request() const {
    WatchRequest r;
    r.fromFile = fromFile_->isChecked();
    r.brandText = text_->toPlainText();
    r.brandFile = QDir::fromNativeSeparators(file_->text().trimmed());
    for (int k = 0; k < kWatchKindCount; ++k) {
        r.options.set(WatchKind(k), kinds_[size_t(k)]->isChecked());
    }
    return r;
}

// QDialog's accept() and reject() both end here, so returning without calling the base keeps the
// window open. A cancel skips the preparation and goes straight to the base, leaving index_ null.
void WatchDialog::done(int result) {
    if (result == QDialog::Accepted) {
        QString error;
        {
            // A brand list of a million lines takes a moment to read and index.
            const BusyCursor busy;
            index_ = prepareWatch(request(), error);
        }
        // The block has ended, so the busy cursor object is gone before the message appears. A
        // null index means a refusal: for example, with all six kinds unticked, prepareWatch fails
        // before reading any brand, its text is shown, and the user's entries stay in place for
        // another try.
        if (!index_) {
            ui_.showMessage(error);
            return;
        }
    }
    QDialog::done(result);
}

}  // namespace zantry
