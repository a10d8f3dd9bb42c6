/*
 * Sets up a project document and a command layer that run without a window. `Face` stands in for
 * the desktop's dialogs, progress, list views and status panes, and passes what is worth showing
 * to the `CliContext`. The constructor wires these together, applies the call's global options
 * over the stored settings, and then starts a new document, so a command finds the layer ready to
 * use.
 */
#include "cli/CliSession.h"

#include "cli/CliContext.h"
#include "cli/TerminalProgress.h"

namespace zantry::cli {

class CliSession::Face : public Interaction,
                         public ProgressFactory,
                         public ListViewState,
                         public StatusPanes {
public:
    explicit Face(CliSession& session) : session_(session) {}

    // Recorded as well as printed, so a command can look at `messages()` afterwards. Notes from
    // `showNote` are printed but not recorded.
    void showMessage(const QString& text) override {
        session_.messages_.append(text);
        session_.ctx_.message(text);
    }
    Answer askYesNoCancel(const QString&) override { return Answer::Yes; }
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<FontSetting> chooseFont(const FontSetting&) override { return std::nullopt; }
    bool openUrlOnDesktop(const QString&) override { return false; }
    void setText(const QString&) override {}

    std::unique_ptr<Progress> createProgress() override {
        return std::make_unique<TerminalProgress>(session_.ctx_.err(),
                                                  session_.ctx_.progressWanted());
    }

    bool hasView(int) const override { return false; }
    int viewRowCount(int) const override { return 0; }
    QList<int> selectedRows(int) const override { return {}; }
    void setSelected(int, const QList<int>&, bool) override {}

    void setTotalText(const QString&) override {}
    void setSelectedText(const QString&) override {}
    // A note the desktop leaves in its status bar is a line on stderr here.
    void showNote(const QString& text) override { session_.ctx_.message(text); }

private:
    CliSession& session_;
};

// `Face` only stores the reference to this session here, as the layer does not exist yet. `layer_`
// is declared last in the class and so is destroyed first, before the face and the document it was
// given.
CliSession::CliSession(CliContext& ctx) : ctx_(ctx), face_(std::make_unique<Face>(*this)) {
    layer_ = std::make_unique<CommandLayer>(doc_, ctx.settings(),
                                            CommandLayer::Seams{*face_, *face_, *face_, *face_});
    if (!ctx.options().dataDir.isEmpty()) {
        layer_->setDataDirectoryOverride(ctx.dataDirectory());
    }
    const GlobalOptions& o = ctx.options();
    if (o.newListOnRun) {
        layer_->setNewListOnRun(*o.newListOnRun);
    }
    // Both flags are set in one call, so a switch that was not given is filled with the layer's
    // present value; `--allow-words` alone leaves the IDN choice as it was.
    layer_->setRecognition(o.allowWords.value_or(layer_->allowWords()),
                           o.allowIdn.value_or(layer_->allowIdn()));
    doc_.onNewDocument();
    layer_->runPosted();
}

// Defined here because `unique_ptr<Face>` needs the complete `Face` to delete it, and the header
// only declares that class.
CliSession::~CliSession() = default;

}  // namespace zantry::cli
