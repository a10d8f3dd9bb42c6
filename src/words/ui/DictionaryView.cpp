/*
 * Hosts the word list in a tab, with its colours and font kept in a settings section of its own.
 * Both reach the list by way of the settings: they are stored first, and the list then reads them
 * when it is built or told to reload.
 */
#include "words/ui/DictionaryView.h"

#include "app/FontSettingStore.h"
#include "app/SettingsStore.h"
#include "commands/ListColors.h"
#include "words/ui/DictionaryList.h"

namespace zantry {

namespace {

// Returns the services it was given so that the call can stand among the list's constructor
// arguments, which are evaluated before that constructor runs. The colours are loaded first, so
// those not set here are saved back with their loaded values.
TableView::Services withFirstRunColors(TableView::Services services, bool firstRun) {
    if (firstRun) {
        const QString section = QString::fromUtf16(kDictionaryViewSection);
        ListColors colors = loadListColors(services.settings, section);
        colors.textOdd = 0;
        colors.backOdd = kDictionaryViewFirstBackOdd;
        saveListColors(services.settings, section, colors);
    }
    return services;
}

}  // namespace

DictionaryView::DictionaryView(TableView::Services services, const Dictionary& dictionary,
                               bool firstRun, QWidget* parent)
    : QTabWidget(parent),
      settings_(services.settings),
      list_(new DictionaryList(withFirstRunColors(services, firstRun), dictionary,
                               QString::fromUtf16(kDictionaryViewSection),
                               QString::fromUtf16(kDictionaryViewColumns),
                               QString::fromUtf16(kDictionaryViewWordTitle))) {
    setObjectName(QStringLiteral("DomainDictionaryView"));
    addTab(list_, tr("Main"));
}

void DictionaryView::applyTableFont(const FontSetting& font) {
    // The view keeps its font in its own section, as "Colors && Fonts..." sets it; the colour
    // stored there stays the view's own.
    const QString section = QString::fromUtf16(kDictionaryViewSection);
    saveFontSetting(settings_, font, section, loadFontSetting(settings_, section).color);
    list_->reloadColorsAndFont();
}

}  // namespace zantry
