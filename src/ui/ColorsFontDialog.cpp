/*
 * Edits working copies of a list's colours and font, loaded from its settings section when the
 * dialog is made. Each colour button changes one field of the copy through a shared chooser
 * routine, the font button replaces the font, and both then redraw the preview. Nothing reaches
 * the settings until accept() writes the copies back, so Cancel only has to close the dialog.
 */
#include "ui/ColorsFontDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "app/FontSettingStore.h"
#include "app/Interaction.h"
#include "ui/DialogRunner.h"
#include "ui/FontConversion.h"

namespace zantry {

namespace {

constexpr int kPreviewRows = 6;

// The button has no parent yet; it gets one when group() puts it into a box's layout. The object
// name lets code find the button independently of its translated text.
QPushButton* colorButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The layout is installed on the box, so adding the buttons makes the box their parent, and the
// dialog's grid later does the same for the box. `second` may be null, which leaves a box with a
// single button, as for the font.
QGroupBox* group(const QString& title, QPushButton* first, QPushButton* second) {
    auto* box = new QGroupBox(title);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(first);
    if (second) {
        layout->addWidget(second);
    }
    return box;
}

}  // namespace

ColorsFontDialog::ColorsFontDialog(SettingsStore& settings, Interaction& ui, DialogRunner& dialogs,
                                   const QString& section, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      ui_(ui),
      dialogs_(dialogs),
      section_(section),
      colors_(loadListColors(settings, section)),
      font_(loadFontSetting(settings, section)) {
    setWindowTitle(translated(kColorsFontCaption));
    setObjectName(QStringLiteral("ColorsFontDlg"));

    preview_ = new QListWidget;
    preview_->setObjectName(QStringLiteral("preview"));
    // Without selection or focus no highlight can cover the row colours being previewed.
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < kPreviewRows; ++i) {
        // One arg() call fills both %1 marks, so each sample row shows its own number twice.
        preview_->addItem(QStringLiteral("%1  example-%1.com").arg(i + 1));
    }

    QPushButton* evenBack = colorButton(tr("Back "), "evenBack");
    QPushButton* evenText = colorButton(tr("Text"), "evenText");
    QPushButton* oddBack = colorButton(tr("Back"), "oddBack");
    QPushButton* oddText = colorButton(tr("Text"), "oddText");
    QPushButton* specialBack = colorButton(tr("Back"), "specialBack");
    QPushButton* specialText = colorButton(tr("Text"), "specialText");
    QPushButton* font = colorButton(tr("Font..."), "font");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));

    auto* grid = new QGridLayout(this);
    // The preview spans four grid rows, one for each group box beside it, and the OK and Cancel
    // buttons take the fifth across both columns.
    grid->addWidget(preview_, 0, 0, 4, 1);
    grid->addWidget(group(tr("Even Row Colors"), evenBack, evenText), 0, 1);
    grid->addWidget(group(tr("Odd Row Colors"), oddBack, oddText), 1, 1);
    grid->addWidget(group(tr("Special Row Colors"), specialBack, specialText), 2, 1);
    grid->addWidget(group(tr("Font Face && Size"), font, nullptr), 3, 1);
    grid->addWidget(buttons, 4, 0, 1, 2);

    // The click handler keeps a reference to the colour, not a copy, so it changes the field of
    // colors_ itself. The argument must therefore live as long as the dialog, as the members
    // passed below do; a local variable would dangle after the constructor.
    const auto wire = [this](QPushButton* button, quint32& color) {
        connect(button, &QPushButton::clicked, this, [this, &color] { chooseColor(color); });
    };
    wire(evenBack, colors_.backEven);
    wire(evenText, colors_.textEven);
    wire(oddBack, colors_.backOdd);
    wire(oddText, colors_.textOdd);
    wire(specialBack, colors_.backSpecial);
    wire(specialText, colors_.textSpecial);
    connect(font, &QPushButton::clicked, this, &ColorsFontDialog::chooseFont);
    connect(buttons, &QDialogButtonBox::accepted, this, &ColorsFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ColorsFontDialog::reject);

    updatePreview();
}

void ColorsFontDialog::chooseColor(quint32& color) {
    QColorDialog chooser(toQColor(color), this);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    if (dialogs_.run(chooser) != QDialog::Accepted) {
        return;
    }
    // The selected colour is set when the chooser itself is confirmed. If it is not valid even
    // though the run was accepted, the colour currently shown is taken instead.
    const QColor chosen =
        chooser.selectedColor().isValid() ? chooser.selectedColor() : chooser.currentColor();
    color = fromQColor(chosen);
    updatePreview();
}

void ColorsFontDialog::chooseFont() {
    // An empty result means no font was chosen, and the font and preview then stay as they are.
    if (const std::optional<FontSetting> chosen = ui_.chooseFont(font_)) {
        font_ = *chosen;
        updatePreview();
    }
}

// Reads only the working copies, so it has to be called after each change to them. It sets the
// font on the whole list and colours the rows in turn: index 0 gets the odd colours, index 1 the
// even ones.
void ColorsFontDialog::updatePreview() {
    preview_->setFont(toQFont(font_));
    for (int i = 0; i < preview_->count(); ++i) {
        QListWidgetItem* item = preview_->item(i);
        // The first row is an "odd" row, as in the list itself.
        const bool odd = i % 2 == 0;
        item->setBackground(toQColor(odd ? colors_.backOdd : colors_.backEven));
        item->setForeground(toQColor(odd ? colors_.textOdd : colors_.textEven));
    }
}

// Both saves come before QDialog::accept(), which closes the dialog and emits accepted(). Whoever
// reloads the list at that point already finds the new values in the section.
void ColorsFontDialog::accept() {
    saveListColors(settings_, section_, colors_);
    saveFontSetting(settings_, font_, section_);
    QDialog::accept();
}

}  // namespace zantry
