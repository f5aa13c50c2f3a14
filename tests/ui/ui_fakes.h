// Scripted stand-ins for the window's file dialogs and printer.
#pragma once

#include <deque>
#include <optional>

#include "ui/file_choosers.h"
#include "ui/report_printing.h"

namespace tandrel::test {

// Answers are taken from the front of the queue, one per dialog, and every call is recorded even
// when it is cancelled.
class ScriptedChoosers : public ui::FileChoosers {
  public:
    struct Call {
        QString title;
        QString initialName;
        QString filters;
    };
    std::deque<QString> answers;  // a null QString, or none left: cancel; LF between files
    std::vector<Call> calls;

    // Splitting on LF lets one answer open several files, so "a.csv\nb.csv" gives two names.
    std::optional<QStringList> OpenFiles(QWidget*, const QString& title, const QString& initial,
                                         const QString& filters) override {
        const auto answer = Next(title, initial, filters);
        if (!answer) return std::nullopt;
        return answer->split('\n');
    }
    // The unnamed bool is ignored, and only the queued answer decides the result.
    std::optional<QString> SaveFile(QWidget*, const QString& title, const QString& initial, bool,
                                    const QString& filters) override {
        return Next(title, initial, filters);
    }

  private:
    // The call is recorded before the queue is checked. Only a null QString cancels; an empty but
    // non-null string is returned as an answer.
    std::optional<QString> Next(const QString& title, const QString& initial,
                                const QString& filters) {
        calls.push_back({title, initial, filters});
        if (answers.empty()) return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isNull()) return std::nullopt;
        return answer;
    }
};

// Without copies set, ChoosePrint cancels. With fail set, PrintJob reports an error and records
// nothing; otherwise each job keeps its pages and document name.
class ScriptedPrinter : public ui::PrintTarget {
  public:
    std::optional<int> copies;  // nothing: the print dialog is cancelled
    int firstPage = 0;          // 0: every page
    int lastPage = 0;
    int pagesOffered = 0;
    bool fail = false;
    std::vector<std::vector<QStringList>> jobs;
    std::vector<QString> documentNames;

    std::optional<ui::PrintChoice> ChoosePrint(QWidget*, int pageCount) override {
        // The page count is kept even when the dialog is cancelled.
        pagesOffered = pageCount;
        if (!copies) return std::nullopt;
        return ui::PrintChoice{*copies, firstPage, lastPage};
    }
    bool PrintJob(const std::vector<QStringList>& pages, const QString& documentName,
                  QString& error) override {
        if (fail) {
            error = "Printer out of paper";
            return false;
        }
        jobs.push_back(pages);
        documentNames.push_back(documentName);
        return true;
    }
};

}  // namespace tandrel::test
