/*
 * Lets the user pick a style package, a colour scheme and three toolbar options. Each change is
 * passed on at once to the skin manager, the command bars or the ribbon callback, so closing the
 * dialog has nothing left to apply and nothing to undo. The scheme list depends on the loaded
 * package, so it is filled again whenever the package changes.
 */
#include "ui/skin/ColorSchemeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/PromptForFile.h"
#include "core/Translation.h"
#include "ui/CommandBars.h"
#include "ui/skin/SkinManager.h"

namespace zantry {

namespace {
// Descriptions and patterns alternate, parted by single bars, and a double bar ends the list.
constexpr const char* kStyleFilesFilter = ZANTRY_TR_NOOP(
    "Supported Style Files (*.wvstyles;*.cjstyles)|*.wvstyles;*.cjstyles|"
    "Style Files (*.wvstyles)|*.wvstyles|CJ Style Files (*.cjstyles)|*.cjstyles|"
    "All Files (*.*)|*.*||");
}  // namespace

ColorSchemeDialog::ColorSchemeDialog(Services services, QWidget* parent)
    : QDialog(parent), s_(std::move(services)) {
    setObjectName(QStringLiteral("Select Color Scheme"));
    setWindowTitle(tr("Select Color Scheme"));

    auto* defaultStyle = new QPushButton(tr("Default Style"), this);
    defaultStyle->setObjectName(QStringLiteral("defaultStyle"));
    auto* loadStyle = new QPushButton(tr("Load Style From File..."), this);
    loadStyle->setObjectName(QStringLiteral("loadStyle"));
    auto* prompt = new QLabel(tr("Please select a color scheme from the list below."), this);
    schemes_ = new QComboBox(this);
    schemes_->setObjectName(QStringLiteral("schemes"));
    labels_ = new QCheckBox(tr("Show Toolbar Labels"), this);
    labels_->setObjectName(QStringLiteral("labels"));
    large_ = new QCheckBox(tr("Large Toolbar Buttons"), this);
    large_->setObjectName(QStringLiteral("large"));
    ribbon_ = new QCheckBox(tr("Use Ribbonbar"), this);
    ribbon_->setObjectName(QStringLiteral("ribbon"));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    // Enter presses this button unless another push button has the focus.
    close->setDefault(true);

    // The boxes take their current values before any signal is connected, so opening the dialog
    // does not set the options again.
    labels_->setChecked(s_.bars.toolbarLabels());
    large_->setChecked(s_.bars.largeButtons());
    ribbon_->setChecked(s_.ribbon);
    fillSchemes();
    // Room around the captions, as the dialog's other buttons have.
    for (QPushButton* button : {defaultStyle, loadStyle, close}) {
        button->setMinimumWidth(button->sizeHint().width() + 16);
    }

    auto* styleButtons = new QHBoxLayout;
    styleButtons->addWidget(defaultStyle);
    styleButtons->addWidget(loadStyle);
    styleButtons->addStretch(1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(styleButtons);
    layout->addSpacing(6);
    layout->addWidget(prompt);
    layout->addWidget(schemes_);
    layout->addSpacing(6);
    layout->addWidget(labels_);
    layout->addWidget(large_);
    layout->addWidget(ribbon_);
    layout->addSpacing(6);
    layout->addLayout(closeRow);
    // The dialog keeps to the size its contents ask for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(defaultStyle, &QPushButton::clicked, this, [this] {
        s_.skin.useDefaultStyle();
        fillSchemes();
    });
    connect(loadStyle, &QPushButton::clicked, this, &ColorSchemeDialog::loadStyleFromFile);
    // `activated` comes only from a choice by the user, even of the same row, and not from
    // setCurrentIndex. The row number goes to the skin manager as it is, so the rows must keep the
    // order fillSchemes gives them.
    connect(schemes_, &QComboBox::activated, this,
            [this](int index) { s_.skin.selectScheme(index); });
    connect(labels_, &QCheckBox::toggled, this, [this](bool on) { s_.bars.setToolbarLabels(on); });
    connect(large_, &QCheckBox::toggled, this, [this](bool on) { s_.bars.setLargeButtons(on); });
    connect(ribbon_, &QCheckBox::toggled, this, [this](bool on) {
        // The callback is optional; without one, the box changes only its own check mark.
        if (s_.setRibbonMode) {
            s_.setRibbonMode(on);
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void ColorSchemeDialog::fillSchemes() {
    // Clearing and filling move the current row several times, and none of these steps should look
    // like a change of scheme.
    const QSignalBlocker quiet(schemes_);
    schemes_->clear();
    // The system default always takes row 0, so the package's first scheme is row 1. The selection
    // index read below counts in the same way.
    schemes_->addItem(QString::fromUtf16(kSystemDefaultScheme));
    for (const QString& scheme : s_.skin.package().schemes) {
        schemes_->addItem(schemeDisplayName(scheme), scheme);
    }
    schemes_->setCurrentIndex(s_.skin.schemeSelection());
}

void ColorSchemeDialog::loadStyleFromFile() {
    const std::optional<QString> path =
        promptForFile(s_.settings, s_.interaction, true, QStringLiteral("wvstyles"),
                      translated(kStyleFilesFilter), tr("Load Style From File"));
    // A cancelled prompt gives no path, and a package that is not taken up gives false; in both
    // cases the list stays as it was.
    if (path && s_.skin.usePackage(*path)) {
        fillSchemes();
    }
}

}  // namespace zantry
