#include "loading/format_detection.h"

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/prompts.h"
#include "formats/format_table.h"

namespace tandrel {

bool LooksBinary(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    text = text.substr(0, 4096);
    size_t control = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return true;
        const bool textControl =
            byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f' || byte == 0x1A;
        if ((byte < 0x20 && !textControl) || byte == 0x7F) ++control;
    }
    return control * 10 > text.size();
}

namespace {

// The first line that is not empty and not a "$" line ("$" lines are header or comment lines in
// several formats; a line of blanks is data).
std::optional<std::string_view> FirstDataLine(std::string_view text) {
    LineCursor lines(text);
    std::string_view line;
    while (lines.Next(line))
        if (!line.empty() && line[0] != '$') return line;
    return std::nullopt;
}

// Whether the user settles the row's read option so that the text is read in its format.
bool SettledByTheUser(const FormatDescription& row, const FirstText& first, Prompts& prompts,
                      ReadSettings& settings) {
    const std::optional<ReadOption>& option = row.readOption;
    if (!option || !option->open(first)) return false;
    if (prompts.Ask(option->question, option->text) != Answer::Yes) return false;
    option->take(settings);
    return true;
}

// The first row, in precedence order, that recognises the text; `prompts` null: only the rows of
// formats that say what they are, and no question.
DetectedFormat FirstRecognising(std::string_view text, Prompts* prompts) {
    DetectedFormat found;
    if (LooksBinary(text)) return found;
    const std::optional<std::string_view> line = FirstDataLine(text);
    if (!line) return found;
    const FirstText first{*line, text};
    for (const FormatDescription* row : DetectionOrder()) {
        if (!prompts && !row->identifiesItself) continue;
        ReadSettings settings;
        if (row->identify(first, settings) ||
            (prompts && SettledByTheUser(*row, first, *prompts, settings)))
            return {row, settings};
    }
    return found;
}

}  // namespace

DetectedFormat DetectFormatOfText(Prompts& prompts, std::string_view text) {
    return FirstRecognising(text, &prompts);
}

std::optional<DetectedFormat> DetectFileFormat(Prompts& prompts, const std::string& path) {
    std::string bytes;
    std::string reason;
    if (!ReadTextFile(path, bytes, reason)) return std::nullopt;
    return DetectFormatOfText(prompts, bytes);
}

DetectedFormat FormatUnderLayout(std::string_view text) {
    if (LooksBinary(text)) return {};
    DetectedFormat found = FirstRecognising(text, nullptr);
    if (found.format) return found;
    for (const FormatDescription& row : Formats())
        if (row.readsLayout) found.format = &row;
    return found;
}

}  // namespace tandrel
