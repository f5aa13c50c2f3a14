#include "loading/format_detection.h"

#include <optional>

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/prompts.h"
#include "core/text.h"
#include "formats/delimited_layout.h"
#include "model/session.h"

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

FileFormat DetectFileFormat(Session& session, Prompts& prompts, const std::string& path) {
    std::string bytes;
    std::string reason;
    if (!ReadTextFile(path, bytes, reason)) return FileFormat::CannotOpen;
    return DetectFormatOfText(session, prompts, bytes);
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

// The formats whose first data line says what they are.
FileFormat SelfIdentified(std::string_view line) {
    if (line.size() >= 3 && line[2] == ':') return FileFormat::SdmsPoints;
    if (ContainsFolded(line, "Copyright")) return FileFormat::GeopakPrintPoints;
    if (line.find(',') == std::string_view::npos && line.size() >= 80 && line[41] == '.')
        return FileFormat::Brevane80Column;
    return FileFormat::Unrecognized;
}

}  // namespace

FileFormat DetectFormatOfText(Session& session, Prompts& prompts, std::string_view text) {
    if (LooksBinary(text)) return FileFormat::Unrecognized;
    const std::optional<std::string_view> first = FirstDataLine(text);
    if (!first) return FileFormat::Unrecognized;
    const std::string_view line = *first;

    if (const FileFormat format = SelfIdentified(line); format != FileFormat::Unrecognized)
        return format;
    // A header row naming the columns says which column is which: read as a layout of columns
    // named by a header row reads it, never in an order assumed.
    if (NamesColumns(line)) return FileFormat::DelimitedLayout;
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return FileFormat::Unrecognized;
    const size_t semicolon = line.find(';');
    // Semicolon-separated text, often with decimal commas ("11;91515,44;2815,22"): its layout
    // must be chosen.
    if (semicolon < comma) return FileFormat::Unrecognized;
    if (semicolon != std::string_view::npos) {
        session.GeopakDelimiter = ';';
        return FileFormat::GeopakDelimited;
    }
    if (line.find('/') != std::string_view::npos) {
        const Answer answer = prompts.Ask(
            Question::SlashComments,
            "This appears to be a comma-delimited Geopak file\r\nusing '/' as the comment "
            "delimiter.\r\n\r\nIs this correct?");
        if (answer == Answer::Yes) {
            session.GeopakDelimiter = '/';
            return FileFormat::GeopakDelimited;
        }
    }
    return FileFormat::CommaDelimited;
}

FileFormat FormatUnderLayout(std::string_view text) {
    if (LooksBinary(text)) return FileFormat::Unrecognized;
    const std::optional<std::string_view> first = FirstDataLine(text);
    const FileFormat format = first ? SelfIdentified(*first) : FileFormat::Unrecognized;
    return format != FileFormat::Unrecognized ? format : FileFormat::DelimitedLayout;
}

}  // namespace tandrel
