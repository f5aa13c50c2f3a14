#include "loading/format_detection.h"

#include "core/file_io.h"
#include "core/line_cursor.h"
#include "core/prompts.h"
#include "core/text.h"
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

FileFormat DetectFormatOfText(Session& session, Prompts& prompts, std::string_view text) {
    if (LooksBinary(text)) return FileFormat::Unrecognized;
    // "$" lines are header or comment lines in several formats; a line of blanks is data.
    LineCursor lines(text);
    std::string_view line;
    bool found = false;
    while (lines.Next(line)) {
        if (!line.empty() && line[0] != '$') {
            found = true;
            break;
        }
    }
    if (!found) return FileFormat::Unrecognized;

    if (line.size() >= 3 && line[2] == ':') return FileFormat::SdmsPoints;
    if (ContainsFolded(line, "Copyright")) return FileFormat::GeopakPrintPoints;
    if (line.find(',') == std::string_view::npos)
        return line.size() >= 80 && line[41] == '.' ? FileFormat::Brevane80Column
                                                    : FileFormat::Unrecognized;
    if (line.find(';') != std::string_view::npos) {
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

}  // namespace tandrel
