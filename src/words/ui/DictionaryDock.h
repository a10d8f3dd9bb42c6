#pragma once

#include <QDockWidget>

#include "app/Setting.h"
#include "core/Translation.h"

namespace zantry {

class DictionaryList;

inline constexpr const char* kDictionaryPaneTitle = ZANTRY_TR_NOOP("Dictionary List");
// Whether the dictionary pane is open; it opens again at the next start when it was.
inline constexpr Setting<bool> kDictionaryPaneSetting{kSettingsSection, u"Dictionary List", false};
// The pane's column layout; the number column keeps its width and the words fill the rest.
inline constexpr const char16_t* kDictionaryPaneSection = u"Dictionary Pane";
inline constexpr const char16_t* kDictionaryPaneColumns = u"#:w50f,Words:w200";
inline constexpr const char16_t* kDictionaryPaneWordTitle = u"Words";

// The dockable "Dictionary List" pane around its list. Closing it with its own button is told
// through `closed`, as the Dictionary command's check mark must follow.
class DictionaryDock : public QDockWidget {
    Q_OBJECT
public:
    explicit DictionaryDock(DictionaryList* list, QWidget* parent = nullptr);

    DictionaryList* list() const { return list_; }
    QSize sizeHint() const override { return {250, 120}; }

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DictionaryList* list_;
};

}  // namespace zantry
