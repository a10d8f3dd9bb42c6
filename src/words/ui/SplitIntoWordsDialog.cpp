/*
 * Turns the stored split options into checkboxes, sliders and combo boxes, and back again. The
 * constructor loads the options and sets the controls from them, `values` collects the controls
 * into a new set of options, and `done` saves that set when the dialog is accepted. The read-only
 * number boxes merely mirror the sliders and are not read back. The combo boxes carry meaning by
 * index, so the order of their items must agree with `values`.
 */
#include "words/ui/SplitIntoWordsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace zantry {

using namespace splitdialogtext;

namespace {

// Makes a slider from `lowest` to 5. A stored value outside the range is clamped: with a lowest of
// 1, a stored 0 shows as 1 and a stored 9 as 5, and accepting the dialog then saves the clamped
// number.
QSlider* wordSlider(int lowest, int value, const QString& name) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(lowest, 5);
    // Qt's default page step of 10 would jump across the whole range.
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setValue(value);
    return slider;
}

// Takes its first text from the slider rather than from the stored option, so it shows the value
// after clamping.
QLineEdit* numberBox(const QSlider* slider, const QString& name) {
    auto* box = new QLineEdit(QString::number(slider->value()));
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(40);
    return box;
}

}  // namespace

SplitIntoWordsDialog::SplitIntoWordsDialog(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    const SplitOptions stored = SplitOptions::load(settings);
    setWindowTitle(translated(kCaption));
    setObjectName(u"WordBreakerDlg"_s);
    setSizeGripEnabled(true);

    const auto check = [](const char* text, bool on, const QString& name) {
        auto* box = new QCheckBox(translated(text));
        box->setObjectName(name);
        box->setChecked(on);
        return box;
    };
    hideUnsplit_ = check(kHideUnsplit, stored.hideUnsplit, u"hideUnsplit"_s);
    highlightUnsplit_ = check(kHighlightUnsplit, stored.highlightUnsplit, u"highlightUnsplit"_s);
    showAsKeywords_ = check(kShowAsKeywords, stored.showAsKeywords, u"showAsKeywords"_s);
    showTlds_ = check(kShowTlds, stored.showTlds, u"showTlds"_s);
    minWords_ = wordSlider(1, stored.minWords, u"minWords"_s);
    minWordsBox_ = numberBox(minWords_, u"minWordsBox"_s);
    // Starts at 0, unlike the minimum, because a maximum of zero means no limit.
    maxWords_ = wordSlider(0, stored.maxWords, u"maxWords"_s);
    maxWordsBox_ = numberBox(maxWords_, u"maxWordsBox"_s);
    sort_ = new QComboBox;
    sort_->setObjectName(u"sortAfterSplit"_s);
    sort_->addItems({translated(kNoSort), translated(kSortAscending), translated(kSortDescending)});
    // The index is the stored sort value itself: 0 for no sort, 1 for ascending, 2 for descending.
    // A stored 7 is brought down to 2 and a negative one up to 0, so the box has an item selected.
    sort_->setCurrentIndex(qBound(0, int(stored.sortAfterSplit), 2));
    mode_ = new QComboBox;
    mode_->setObjectName(u"splitMode"_s);
    mode_->addItems({translated(kModeDocumented), translated(kModeRanked)});
    // Ranked is item 1; a mode other than that falls to item 0.
    mode_->setCurrentIndex(stored.mode() == SplitOptions::Ranked ? 1 : 0);

    auto* note = new QLabel(translated(kAccuracyNote));
    note->setObjectName(u"accuracyNote"_s);
    note->setWordWrap(true);

    auto* sliders = new QGridLayout;
    sliders->addWidget(new QLabel(translated(kMinimumWords)), 0, 0);
    sliders->addWidget(minWords_, 0, 1);
    sliders->addWidget(minWordsBox_, 0, 2);
    sliders->addWidget(new QLabel(translated(kMaximumWords)), 1, 0);
    sliders->addWidget(maxWords_, 1, 1);
    sliders->addWidget(maxWordsBox_, 1, 2);
    sliders->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(u"ok"_s);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(u"cancel"_s);

    auto* top = new QVBoxLayout(this);
    top->addWidget(hideUnsplit_);
    top->addWidget(highlightUnsplit_);
    top->addWidget(showAsKeywords_);
    top->addWidget(showTlds_);
    top->addSpacing(8);
    top->addLayout(sliders);
    top->addWidget(note);
    top->addSpacing(8);
    top->addWidget(sort_);
    auto* modeRow = new QHBoxLayout;
    auto* modeLabel = new QLabel(translated(kSplitMode));
    modeLabel->setBuddy(mode_);
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(mode_, 1);
    top->addLayout(modeRow);
    top->addStretch();
    top->addWidget(buttons);

    // `clicked` answers to the user and not to `setChecked`, so the starting state needs the
    // direct call to `applyEnabling` below.
    connect(hideUnsplit_, &QCheckBox::clicked, this, &SplitIntoWordsDialog::applyEnabling);
    // Follows any change of the slider, whether by mouse, wheel or keyboard.
    connect(minWords_, &QSlider::valueChanged, minWordsBox_,
            [this](int value) { minWordsBox_->setText(QString::number(value)); });
    connect(maxWords_, &QSlider::valueChanged, maxWordsBox_,
            [this](int value) { maxWordsBox_->setText(QString::number(value)); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    applyEnabling();
    // Widens to at least 460 and leaves the height to the hint: 380 by 400 becomes 460 by 400.
    resize(sizeHint().expandedTo(QSize(460, 0)));
}

// Highlighting has no use when the unsplit domains are removed. Only the enabling changes, so the
// tick survives, and `values` still reports it while the box is greyed.
void SplitIntoWordsDialog::applyEnabling() {
    highlightUnsplit_->setEnabled(!hideUnsplit_->isChecked());
}

// Reads the controls as they stand and changes nothing, so it can be called before or after the
// dialog is closed.
SplitOptions SplitIntoWordsDialog::values() const {
    SplitOptions options;
    options.hideUnsplit = hideUnsplit_->isChecked();
    options.highlightUnsplit = highlightUnsplit_->isChecked();
    options.showAsKeywords = showAsKeywords_->isChecked();
    options.showTlds = showTlds_->isChecked();
    options.minWords = minWords_->value();
    options.maxWords = maxWords_->value();
    // Stored without translation, so reordering the items would change what a saved value means.
    options.sortAfterSplit = sort_->currentIndex();
    options.splitMode =
        mode_->currentIndex() == 1 ? SplitOptions::Ranked : SplitOptions::Documented;
    return options;
}

// Reached by OK through `accept` and by Cancel through `reject`; the result tells them apart.
void SplitIntoWordsDialog::done(int result) {
    if (result == QDialog::Accepted) {
        values().save(settings_);
    }
    QDialog::done(result);
}

}  // namespace zantry
