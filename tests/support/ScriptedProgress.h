#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/Progress.h"

namespace zantry::testing {

// A Progress that records what the operation reported and can play the user pressing Cancel.
// The request is raised inside a chosen SetProgress call, as a click handled by the real
// window's message pump would be, and the operation sees it at its next TakeCancel.
class ScriptedProgress : public Progress {
public:
    bool createProgress() override {
        ++creates;
        open = createSucceeds;
        return createSucceeds;
    }
    void setProgressMessage(const QString& text) override {
        noteCall();
        messages.append(text);
    }
    void setProgress(int position) override {
        noteCall();
        positions.append(position);
        if (positions.size() == cancelAtSetProgress) {
            cancelRequest = true;
        }
    }
    bool takeCancel() override {
        noteCall();
        ++takes;
        const bool was = cancelRequest;
        cancelRequest = false;
        return was;
    }
    void closeProgress() override {
        ++closes;
        open = false;
    }

    // Script: the Nth SetProgress (counted from 1, the opening one included) raises a cancel
    // request; 0 never does. A failing CreateProgress plays a window that cannot be shown.
    int cancelAtSetProgress = 0;
    bool createSucceeds = true;
    bool cancelRequest = false;

    // Record.
    int creates = 0;
    int closes = 0;
    int takes = 0;
    // Reports made while no window was open (before CreateProgress or after CloseProgress).
    int callsWhileClosed = 0;
    bool open = false;
    QStringList messages;
    QList<int> positions;

private:
    void noteCall() {
        if (!open) {
            ++callsWhileClosed;
        }
    }
};

// Hands out windows that all report into one shared ScriptedProgress.
class ScriptedProgressFactory : public ProgressFactory {
public:
    std::unique_ptr<Progress> createProgress() override {
        ++made;
        return std::make_unique<Forwarder>(script);
    }

    ScriptedProgress script;
    int made = 0;

private:
    class Forwarder : public Progress {
    public:
        explicit Forwarder(ScriptedProgress& target) : target_(target) {}
        bool createProgress() override { return target_.createProgress(); }
        void setProgressMessage(const QString& text) override { target_.setProgressMessage(text); }
        void setProgress(int position) override { target_.setProgress(position); }
        bool takeCancel() override { return target_.takeCancel(); }
        void closeProgress() override { target_.closeProgress(); }

    private:
        ScriptedProgress& target_;
    };
};

}  // namespace zantry::testing
