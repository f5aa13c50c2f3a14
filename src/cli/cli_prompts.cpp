/*
 * Answers the engine's prompts from the command line. Each question gets the answer a flag gave,
 * or a default, and is printed to the error stream with that answer. Texts are first made visible
 * and have their CR LF pairs reduced to LF. A geographic-coordinates question, and any critical
 * message, set errorShown_ for the caller to read.
 */
#include "cli/cli_prompts.h"

#include "core/text.h"

namespace tandrel::cli {

namespace {

// The engine's texts break their lines with CR LF, as message boxes want; a terminal line on this
// system ends in a plain LF. A line feed alone is part of a quoted name, shown visibly.
std::string PlainLines(const std::string& text) {
    const std::string shown = VisibleControls(text);
    std::string out;
    out.reserve(shown.size());
    // Only a CR directly followed by LF is dropped, so "a\r\nb" becomes "a\nb"; a CR anywhere else
    // is kept as VisibleControls left it.
    for (size_t i = 0; i < shown.size(); ++i)
        if (!(shown[i] == '\r' && i + 1 < shown.size() && shown[i + 1] == '\n')) out += shown[i];
    return out;
}

}  // namespace

VisibleControlsBuffer::int_type VisibleControlsBuffer::overflow(int_type c) {
    // An EOF argument asks only for a flush, so returning not_eof reports success without writing
    // anything.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    // A single byte goes through xsputn, so it is escaped the same way as a longer run.
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize VisibleControlsBuffer::xsputn(const char* text, std::streamsize count) {
    std::string shown;
    // The escaped text can be longer than the input, so this reserve is only a lower bound.
    shown.reserve(static_cast<size_t>(count));
    AppendVisibleText(shown, std::string_view(text, static_cast<size_t>(count)));
    const auto size = static_cast<std::streamsize>(shown.size());
    // On success this reports the caller's count, not the longer escaped size. A short write
    // returns 0, which makes ostream::write set badbit.
    return target_->sputn(shown.data(), size) == size ? count : 0;
}

int VisibleControlsBuffer::sync() {
    return target_->pubsync();
}

Answer CliPrompts::Ask(Question question, const std::string& text) {
    std::optional<Answer> given;
    switch (question) {
        case Question::UnitsMismatch:
            given = options_.unitsAnswer;
            break;
        case Question::SlashComments:
            if (options_.slashComments) given = *options_.slashComments ? Answer::Yes : Answer::No;
            break;
        case Question::GeographicCoordinates:
            // Degrees are never computed as lengths on a guess: the file is refused, with the
            // two ways to read it.
            errorShown_ = true;
            err_ << kErrorTitle << ": " << PlainLines(text) << "\n"
                 << WithFlags(options_.crs
                                  // The grid is named: only the columns are not.
                                  ? "To convert them to the grid, name their columns with "
                                    "{Columns} (letters O and A, as PAOZ or POAZ); to read them as "
                                    "grid coordinates, with letters N and E.\n"
                                  : "To convert them, name the grid with {Crs} CODE (and, where no "
                                    "header row names them, their columns with {Columns}, letters "
                                    "O and A); to read them as grid coordinates, choose their "
                                    "columns with {Columns} (letters N and E).\n");
            return Answer::Cancel;
        case Question::ExportOptionsHidden:
        case Question::ClearExclusions:
        case Question::ExitExclusions:
            break;
    }
    // A question with no flag, or whose flag was not given, takes No.
    Answer answer = given.value_or(Answer::No);
    // Only the units flag can give Cancel here, and a yes/no question cannot take it, so it
    // becomes No.
    if (answer == Answer::Cancel && QuestionButtons(question) == Buttons::YesNo)
        answer = Answer::No;
    err_ << QuestionTitle(question) << ": " << PlainLines(text) << "\n-> " << AnswerName(answer)
         << (given ? "" : " (default)") << "\n";
    return answer;
}

void CliPrompts::ShowMessage(const std::string& title, const std::string& text, MessageIcon icon) {
    // Only a critical message marks the run as having shown an error; other messages are just
    // printed.
    if (icon == MessageIcon::Critical) errorShown_ = true;
    err_ << title << ": " << PlainLines(text) << "\n";
}

std::optional<std::string> CliPrompts::ChoosePrefixes(const std::string& path,
                                                      const std::vector<std::string>& found) {
    err_ << "Point Number Prefixes: " << QuotedText(path)
         << " contains point numbers with non-numeric prefixes:";
    for (size_t i = 0; i < found.size(); ++i) err_ << (i ? ", " : " ") << QuotedText(found[i]);
    // The flag's text is returned unparsed; with no flag every prefix is kept.
    if (options_.discardPrefixes) {
        err_ << "\n-> Discard Selected Prefixes: " << *options_.discardPrefixes << "\n";
        return options_.discardPrefixes;
    }
    err_ << "\n-> Keep All Prefixes (default)\n";
    return std::nullopt;
}

}  // namespace tandrel::cli
