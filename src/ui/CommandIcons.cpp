#include "ui/CommandIcons.h"

#include <QFile>

#include <map>

#include "commands/CommandTable.h"

// Qt's resource initialiser must be called from the global namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace zantry {

namespace {

const std::map<int, const char*>& iconNames() {
    static const std::map<int, const char*> names = {
        {cmd::kNew, "new"},
        {cmd::kOpen, "open"},
        {cmd::kSave, "save"},
        {cmd::kSaveAs, "save-as"},
        {cmd::kExit, "exit"},
        {cmd::kAddDomains, "add"},
        {cmd::kImport, "import"},
        {cmd::kFilterSetup, "filters"},
        {cmd::kPostFilterSetup, "post-proc"},
        {cmd::kRunFilter, "run-filter"},
        {cmd::kRunBatchFilter, "batch-filter"},
        {cmd::kSplitIntoWords, "word-split"},
        {cmd::kMisspell, "misspell"},
        {cmd::kExportList, "export"},
        {cmd::kExportSource, "export-source"},
        {cmd::kRemoveList, "remove-list"},
        {cmd::kDuplicateList, "clone-list"},
        {cmd::kDictionary, "dictionary"},
        {cmd::kLowercase, "lowercase"},
        {cmd::kRemoveSpaces, "remove-spaces"},
        {cmd::kSpacesToHyphens, "insert-hyphens"},
        {cmd::kRemoveHyphens, "remove-hyphens"},
        {cmd::kDeleteAll, "delete-all"},
        {cmd::kDeleteSelected, "delete"},
        {cmd::kRemoveDuplicates, "duplicates"},
        {cmd::kTableFont, "table-font"},
        {cmd::kDropListsHelp, "help"},
        {cmd::kNewListOnRun, "new-list-on-run"},
        {cmd::kAllowWords, "allow-words"},
        {cmd::kAllowIdn, "allow-idn"},
        {32808, "themes"},
        {57636, "find"},
        {2240, "copy"},
        {2241, "copy"},
        {1454, "copy"},
        {1455, "copy"},
        {1456, "select-all"},
        {1453, "open-browser"},
        {32806, "sort"},
    };
    return names;
}

}  // namespace

QIcon namedIcon(const QString& name) {
    static const bool loaded = (initIconResources(), true);
    Q_UNUSED(loaded);
    QIcon icon;
    for (const char* size : {"16", "32"}) {
        const QString path = QStringLiteral(":/icons/%1/%2.png").arg(QLatin1String(size), name);
        if (QFile::exists(path)) {
            icon.addFile(path);
        }
    }
    return icon;
}

QIcon commandIcon(int id) {
    const auto it = iconNames().find(id);
    return it == iconNames().end() ? QIcon() : namedIcon(QString::fromLatin1(it->second));
}

QIcon applicationIcon() {
    return namedIcon(QStringLiteral("app"));
}

}  // namespace zantry
