/*
 * Test doubles for the status line, dialogs, headline dialog and printer. Each records every call
 * it gets in public fields that tests read afterwards, and answers questions, file dialogs and
 * headline dialogs from queues that tests fill beforehand. An empty queue gives the answer of an
 * operator who declines or cancels.
 */
#pragma once

#include "link/Feedback.h"
#include "ui/HeadlineDialog.h"
#include "ui/Printer.h"

#include <deque>
#include <string>
#include <vector>

namespace zw::test {

// Keeps every status line text, in order.
class RecordingStatus : public StatusSink {
public:
    void showStatus(std::string_view text) override { texts.emplace_back(text); }
    // Empty string when nothing has been shown yet.
    std::string current() const { return texts.empty() ? std::string() : texts.back(); }
    bool showed(std::string_view text) const
    {
        for (const auto& t : texts)
            if (t == text) return true;
        return false;
    }
    std::vector<std::string> texts;
};

// Answers the operator's questions from a queue and records every message.
class ScriptedDialogs : public DialogService {
public:
    void information(std::string_view text) override { messages.emplace_back(text); }
    bool question(std::string_view text, bool) override
    {
        questions.emplace_back(text);
        // With no queued answer the operator says no; the default answer passed in is ignored.
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    // Open and save share one queue and one request log, so queued names are used in the order the
    // dialogs are asked, whichever kind they are.
    std::optional<std::string> openFileName(const FileDialogRequest& r) override { return nextFile(r); }
    std::optional<std::string> saveFileName(const FileDialogRequest& r) override { return nextFile(r); }
    void setBusyCursor(bool busy) override { this->busy = busy; }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<bool> answers;
    std::deque<std::optional<std::string>> files; // nullopt: the operator cancels
    std::vector<FileDialogRequest> fileRequests;
    bool busy = false;

private:
    std::optional<std::string> nextFile(const FileDialogRequest& r)
    {
        fileRequests.push_back(r);
        // An empty queue acts as a cancelled dialog, the same as a queued nullopt.
        if (files.empty()) return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

// The headline dialog answered at once: with the queued text (OK) or closed by its frame.
class ScriptedHeadline : public HeadlineDialog {
public:
    void open(const std::string& text, const std::string& caption, bool chinese) override
    {
        offered.push_back(text);
        captions.push_back(caption);
        this->chinese = chinese;
        // Reset on each open so an answer from an earlier open never carries over; with nothing
        // queued the dialog counts as closed by its frame.
        confirmed_.reset();
        if (!answers.empty()) {
            confirmed_ = answers.front();
            answers.pop_front();
        }
    }
    // Always closed, because open() answers at once.
    bool isOpen() const override { return false; }
    std::optional<std::string> confirmedText() const override { return confirmed_; }

    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> offered;
    std::vector<std::string> captions;
    bool chinese = false;

private:
    std::optional<std::string> confirmed_;
};

// Keeps every document printed, line by line; a file name makes it a PDF printer, nullopt cancels
// its file dialog.
class RecordingPrinter : public Printer {
public:
    void setup() override { ++setups; }
    void setPortrait() override { portrait = true; }
    bool begin() override
    {
        // With no destination the job does not start and no document is added; line() appends to
        // the last document, so it needs a begin() that returned true.
        if (!destination) return false;
        documents.emplace_back();
        return true;
    }
    void line(std::string_view text) override { documents.back().emplace_back(text); }
    std::optional<PrintedTo> end() override { return destination; }

    // By default a printer job whose name "Office" appears in the status text; a file destination
    // stands for a PDF.
    std::optional<PrintedTo> destination = PrintedTo{false, "Office"};
    std::vector<std::vector<std::string>> documents;
    int setups = 0;
    bool portrait = false;
};

} // namespace zw::test
