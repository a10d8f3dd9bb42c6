#pragma once

#include <QTabWidget>

#include "ui/TableView.h"

namespace zantry {

class Dictionary;
class DictionaryList;
class SettingsStore;
struct FontSetting;

inline constexpr const char16_t* kDictionaryViewSection = u"Dictionary List";
inline constexpr const char16_t* kDictionaryViewColumns = u"#:w80f,Word:w250";
inline constexpr const char16_t* kDictionaryViewWordTitle = u"Word";
// The odd rows' colours the view starts with on the program's first run (0x00BBGGRR).
inline constexpr quint32 kDictionaryViewFirstBackOdd = 15335420;

// The full-size dictionary view: one tab, "Main", listing the word list with its own colours
// and layout in the "Dictionary List" section.
class DictionaryView : public QTabWidget {
    Q_OBJECT
public:
    // On the first run the view's colours are given their starting values before it reads them.
    DictionaryView(TableView::Services services, const Dictionary& dictionary, bool firstRun,
                   QWidget* parent = nullptr);

    DictionaryList* list() const { return list_; }

    // "Setup Table Font..." reaches this view too: the font becomes the one of its section.
    void applyTableFont(const FontSetting& font);

private:
    SettingsStore& settings_;
    DictionaryList* list_;
};

}  // namespace zantry
