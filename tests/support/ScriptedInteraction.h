/*
 * Stands in for the user and the desktop, so code that asks, shows or opens something can run
 * without a window. A test fills the queues and fixed choices first; calls then use them up or
 * read them, and record what they were given for the test to inspect.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include "app/Interaction.h"

namespace zantry::testing {

// An Interaction whose answers a test sets in advance and whose messages it reads afterwards.
class ScriptedInteraction : public Interaction {
public:
    void showMessage(const QString& text) override { messages.append(text); }
    // Once the queue is used up, further questions get defaultAnswer, so by default an unscripted
    // question is accepted.
    Answer askYesNoCancel(const QString& text) override {
        questions.append(text);
        if (answers.empty()) {
            return defaultAnswer;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // An empty queue and a queued nullopt both play a cancelled dialog; the latter lets a test
    // cancel between two choices.
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        fileRequests.append(request);
        if (files.empty()) {
            return std::nullopt;
        }
        const bool chosen = files.front().has_value();
        // Copied out before pop_front() destroys the element.
        const QString path = chosen ? *files.front() : QString();
        files.pop_front();
        if (!chosen) {
            return std::nullopt;
        }
        return path;
    }
    // Unlike the queues, this choice isn't used up: each call gets the same one.
    std::optional<FontSetting> chooseFont(const FontSetting& initial) override {
        fontsOffered.append(initial);
        return fontChoice;
    }
    bool openUrlOnDesktop(const QString& url) override {
        openedUrls.append(url);
        return desktopOpens;
    }
    void setText(const QString& text) override { clipboard = text; }

    // Answers and choices, taken in order.
    std::deque<Answer> answers;
    Answer defaultAnswer = Answer::Yes;
    std::deque<std::optional<QString>> files;
    std::optional<FontSetting> fontChoice;
    bool desktopOpens = true;

    // What the code under test showed or asked.
    QStringList messages;
    QStringList questions;
    QList<FileDialogRequest> fileRequests;
    QList<FontSetting> fontsOffered;
    QStringList openedUrls;
    QString clipboard;
};

}  // namespace zantry::testing
